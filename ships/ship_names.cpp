/*
 * Builds each nation's ship-name list once, on first use, and serves names from it by index or at
 * random. A list holds its recipe's fixed names first. It then adds each noun paired with every
 * adjective, noun by noun, converted to Windows-1252 bytes, and stops at the recipe's count.
 * Nations 1 and 2 get the French and Spanish lists, 3 and 4 share the German list, and every other
 * value falls to English.
 */
#include "ships/ship_names.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/text.h"

namespace {
// Each list opens with a few set names and goes on with "noun adjective" (or "adjective noun")
// pairs until it has its length.
struct NameRecipe {
    // This is a cap on the list's length. English has 3 fixed names plus 30 × 30 pairs, which
    // gives 903 candidates cut at 850.
    size_t count;
    std::vector<std::string_view> first;
    std::vector<std::string_view> nouns;
    std::vector<std::string_view> adjectives;
    // When true a pair reads "Happy Rover", and when false it reads "Rôdeur Heureux".
    bool adjectiveFirst;
};

const NameRecipe kEnglish{
    850,
    {"Happy Rover", "Rebecca's Pearl", "Griffin"},
    {"Rover", "Pearl", "Griffin", "Rhino",  "Hawk",      "Falcon",  "Gull",    "Dolphin", "Mermaid", "Lion",
     "Swan",  "Raven", "Star",    "Crown",  "Rose",      "Fortune", "Venture", "Dragon",  "Serpent", "Tiger",
     "Wolf",  "Eagle", "Heron",   "Osprey", "Albatross", "Unicorn", "Stag",    "Badger",  "Marlin",  "Shark"},
    {"Happy",   "Golden", "Silver", "Black", "Red",      "Swift", "Bold",  "Proud", "Royal",    "Lucky",
     "Gallant", "Brave",  "Merry",  "Grey",  "White",    "Blue",  "Green", "Wild",  "Faithful", "Noble",
     "Fair",    "Dark",   "Iron",   "Ready", "Restless", "Jolly", "Stout", "Sea",   "Storm",    "Northern"},
    true};

const NameRecipe kFrench{
    381,
    {"Rôdeur Heureux", "Griffon", "Rhinocéros"},
    {"Rôdeur", "Griffon", "Faucon", "Dauphin",  "Lion",     "Cygne",   "Corbeau", "Dragon",  "Tigre",    "Loup",
     "Aigle",  "Héron",   "Requin", "Marsouin", "Cormoran", "Vautour", "Renard",  "Taureau", "Sanglier", "Lévrier"},
    {"Heureux", "Doré", "Noir",  "Rouge", "Rapide", "Hardi",   "Fier",   "Royal", "Vaillant", "Brave",
     "Joyeux",  "Gris", "Blanc", "Bleu",  "Vert",   "Sauvage", "Fidèle", "Noble", "Sombre",   "Intrépide"},
    false};

const NameRecipe kSpanish{
    433,
    {"Vagabundo Feliz", "Grifo", "Rinoceronte"},
    {"Vagabundo", "Grifo",  "Halcón", "Delfín",  "León",    "Cisne",   "Cuervo", "Dragón",
     "Tigre",     "Lobo",   "Águila", "Garza",   "Tiburón", "Toro",    "Zorro",  "Jabalí",
     "Galgo",     "Marlín", "Buitre", "Caballo", "Lucero",  "Centauro"},
    {"Feliz",  "Dorado", "Negro",  "Rojo", "Veloz", "Audaz",   "Orgulloso", "Real",  "Valiente", "Bravo",
     "Alegre", "Gris",   "Blanco", "Azul", "Verde", "Salvaje", "Fiel",      "Noble", "Oscuro",   "Intrépido"},
    false};

// The Dutch and Danish lists hold the same German-language names.
const NameRecipe kGerman{
    339,
    {"Fröhlicher Rover", "Nashorn", "Greif"},
    {"Rover", "Greif", "Falke", "Delphin", "Löwe", "Schwan", "Rabe", "Drache", "Tiger", "Wolf", "Adler", "Reiher",
     "Hai", "Stier", "Fuchs", "Keiler", "Hirsch", "Bär", "Sperber"},
    {"Fröhlicher", "Goldener", "Schwarzer", "Roter", "Schneller", "Kühner", "Stolzer", "Königlicher", "Tapferer",
     "Lustiger", "Grauer", "Weißer", "Blauer", "Grüner", "Wilder", "Treuer", "Edler", "Dunkler"},
    true};

std::vector<std::string> Build(const NameRecipe& recipe) {
    std::vector<std::string> names;
    names.reserve(recipe.count);
    // Build reads names[0] to names[2] below, so every recipe needs at least three fixed names.
    for (std::string_view name : recipe.first) names.push_back(Text_ToCp1252(name));
    for (std::string_view noun : recipe.nouns) {
        for (std::string_view adjective : recipe.adjectives) {
            // The check comes before a pair is made, so the list ends exactly at count even in the
            // middle of a noun's adjectives.
            if (names.size() == recipe.count) return names;
            std::string name = recipe.adjectiveFirst ? std::string(adjective) + " " + std::string(noun)
                                                     : std::string(noun) + " " + std::string(adjective);
            std::string bytes = Text_ToCp1252(name);
            // Bytes are compared after conversion, so a pair that spells a fixed name, such as
            // "Happy" + "Rover", is not listed twice. Only the three fixed names are checked.
            if (bytes != names[0] && bytes != names[1] && bytes != names[2]) names.push_back(bytes);
        }
    }
    return names;
}

const std::vector<std::string>& ListFor(uint8_t nation) {
    // As a function-local static, all four lists are built together on the first call and shared
    // after that.
    static const std::array<std::vector<std::string>, 4> lists = {Build(kEnglish), Build(kFrench), Build(kSpanish),
                                                                  Build(kGerman)};
    switch (nation) {
        case 1: return lists[1];
        case 2: return lists[2];
        case 3:
        case 4: return lists[3];
        default: return lists[0];
    }
}
}  // namespace

size_t Ship_NameCount(uint8_t nation) { return ListFor(nation).size(); }

// at() throws std::out_of_range for an index at or past the count.
const std::string& Ship_NameAt(uint8_t nation, size_t index) { return ListFor(nation).at(index); }

const std::string& Ship_PickName(uint8_t nation) {
    const std::vector<std::string>& list = ListFor(nation);
    // The modulo keeps the draw in range. The list is never empty because the fixed names always
    // go in first.
    return list[static_cast<size_t>(Rand_Next()) % list.size()];
}
