/*
 * Builds the French lines of each governor text table and writes every table to its file.
 * DemoGovernor_Texts chooses the lines by table kind, one line per slot that kGovTextFiles
 * declares for that table. DemoGovernor_WriteFiles then encodes each table's lines with
 * GovTalk_EncodeTexts and writes them to the table's path, in table order.
 */
#include "tools/demo_governor_texts.h"

#include <array>

#include "engine/files/game_folder.h"
#include "portservices/gov_talk.h"
#include "runtime/text_scan.h"

namespace {
constexpr std::array<const char*, 20> kTitles = {
    "Gouverneur",     "Vice-roi",      "Capitaine general", "Lieutenant",  "Intendant", "Alcade",
    "Corregidor",     "Commandant",    "Chef du conseil",   "Maire",       "Seigneur",  "Amiral",
    "Marechal",       "Conseiller",    "Chancelier",        "Commissaire", "President", "Juge",
    "Chef de guerre", "Chef de tribu",
};

// Slot k is the reply of kind k. Some are the start of a sentence the audience completes: the
// information names its addressee, the amnesty and the office their nation and pay, the rumour
// a good.
constexpr std::array<const char*, 13> kReplies = {
    "Le gouverneur vous remercie de votre visite, capitaine.",
    "Le gouverneur vous recommande par lettre \xE0 l'attention de : ",
    "Le gouverneur a une mission \xE0 vous confier.",
    "Le gouverneur vous accorde l'amnistie dans les ",
    "Le gouverneur vous offre une lettre de marque contre les ennemis de sa nation.",
    "Le gouverneur vous propose un contrat d'armement.",
    "Le gouverneur vous confie la carte d'un tr\xE9sor.",
    "Le gouverneur a entendu dire que l'on manque de ",
    "Le gouverneur signe avec vous un accord de commerce.",
    ". La charge vous rapporte ",
    "Le gouverneur met douze soldats \xE0 votre disposition sur le quai.",
    "Le gouverneur vous fait don d'une maison dans sa ville.",
    "Le gouverneur vous fait citoyen d'honneur de sa ville.",
};

// Slot c - 1 is what the governor says at a reaction of class c, from his anger to his delight.
constexpr std::array<const char*, 6> kReactions = {
    "Le gouverneur entre dans une violente col\xE8re.",
    "Le gouverneur se montre plus froid envers vous.",
    "Le gouverneur reste de marbre.",
    "Le gouverneur se montre plus aimable envers vous.",
    "Le gouverneur vous sourit.",
    "Le gouverneur est ravi.",
};

// Numbering counts from one: the stem with i = 0 gives "stem 1.".
std::string Numbered(const char* stem, size_t i) { return std::string(stem) + " " + std::to_string(i + 1) + "."; }

// Every table from kGovTextFirstReactions to kGovTextPirateReactions, with both ends included,
// shares the same six reaction lines.
bool IsReactionTable(int table) { return table >= kGovTextFirstReactions && table <= kGovTextPirateReactions; }
}  // namespace

// table must lie in 0 .. kGovTextTableCount - 1. The slot counts of the titles, replies and
// reaction tables must not exceed 20, 13 and 6, the sizes of the arrays read here by unchecked
// index.
std::vector<std::string> DemoGovernor_Texts(int table) {
    const GovTextFile& file = kGovTextFiles[static_cast<size_t>(table)];
    std::vector<std::string> lines;
    for (size_t i = 0; i < file.slots; ++i) {
        if (table == kGovTextTitles) {
            lines.emplace_back(kTitles[i]);
        } else if (table == kGovTextReplies) {
            lines.emplace_back(kReplies[i]);
        } else if (IsReactionTable(table)) {
            lines.emplace_back(kReactions[i]);
        } else {
            // Any other table gets placeholder lines numbered by slot, so every slot holds a
            // distinct line.
            lines.push_back(Numbered("Bienvenue, capitaine, parole", i));
        }
    }
    return lines;
}

bool DemoGovernor_WriteFiles() {
    // The results of creating these folders are ignored, so only the writes decide the return
    // value.
    File_CreateFolder("Data");
    File_CreateFolder("Data/GovernorText");
    for (int t = 0; t < kGovTextTableCount; ++t) {
        const std::vector<std::string> lines = DemoGovernor_Texts(t);
        // Stops at the first table that fails to write; files already written are left in place.
        if (!Econ_WriteText(kGovTextFiles[static_cast<size_t>(t)].path, GovTalk_EncodeTexts(lines))) return false;
    }
    return true;
}
