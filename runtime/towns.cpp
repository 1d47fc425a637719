/*
 * Holds the town records and the text tables indexed by town, good and nation. It answers
 * questions about a town: its attitude level, its size and wealth classes, its picture level, the
 * nearest town to a point, and the order of its goods by stock. Econ_BuildGoodTables turns the
 * tuning block's integer values and yearly rates into float tables, so it must run after gTuning
 * is filled. Town_TakeStock keeps a town's goodsOrder in step with its stock by resorting after
 * each change. The town searches cover only the first kCaribbeanTownCount records and skip any
 * record whose size is 0.
 */
#include "runtime/towns.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/math.h"
#include "runtime/tuning.h"

// Value-initialised, so every record starts with size 0. The size, wealth and picture queries read
// that as unknown. The searches skip such a town, and Town_LacksGood never reports it as lacking.
// Town_GetAttitudeLevel does not check size.
std::array<TownRecord, kTownCount> gTowns{};

// The texts are Windows-1252 bytes, as the bitmap fonts index glyphs by byte.
const std::array<const char*, kTownCount + 1> gTownNames = {"Andross",
                                                            "Anguilla",
                                                            "Antigua",
                                                            "Araya",
                                                            "Aruba",
                                                            "la Barbade",
                                                            "Bayaha",
                                                            "Bayamo",
                                                            "Belize",
                                                            "Bermuda",
                                                            "Biloxi",
                                                            "Bonaire",
                                                            "Borburata",
                                                            "Campeche",
                                                            "Cap Fran\xE7"
                                                            "ais",
                                                            "Caracas",
                                                            "Carthag\xE8"
                                                            "ne",
                                                            "Iles Ca\xEF"
                                                            "man",
                                                            "Charles Town",
                                                            "Coro",
                                                            "Cumana",
                                                            "Cura\xE7"
                                                            "ao",
                                                            "Dominica",
                                                            "Eleuthera",
                                                            "Florida Channel",
                                                            "Florida Keys",
                                                            "Gibraltar",
                                                            "Grande Grenade",
                                                            "Grande Bahama",
                                                            "Grenade",
                                                            "Guadeloupe",
                                                            "la Havane",
                                                            "Kingston",
                                                            "La Vega",
                                                            "Leogane",
                                                            "Maracaibo",
                                                            "Margarita",
                                                            "Martinique",
                                                            "Matanzas",
                                                            "Monte Christi",
                                                            "Montserrat",
                                                            "Nassau",
                                                            "Nevis Nord",
                                                            "Panama",
                                                            "Sint Maarten",
                                                            "Pensacola",
                                                            "Petit Goave",
                                                            "Port de Paix",
                                                            "Port Royal",
                                                            "Santa Catalina",
                                                            "Puerto Bello",
                                                            "Puerto Cabello",
                                                            "St. Kitts Sud",
                                                            "Puerto Principe",
                                                            "Puerto Santo",
                                                            "Rio de la Hacha",
                                                            "Roatan",
                                                            "Saba",
                                                            "Ste. Augustine",
                                                            "Ste. Croix",
                                                            "St. Eustatius",
                                                            "St. Kitts Nord",
                                                            "Ste. Lucia",
                                                            "St. Martin",
                                                            "St. Thomas",
                                                            "St. Vincent",
                                                            "San Andres",
                                                            "San Juan",
                                                            "Santo Domingo",
                                                            "Santa Marta",
                                                            "Santiago",
                                                            "Santiago de la Vega",
                                                            "Sisal",
                                                            "Tampico",
                                                            "Tobago",
                                                            "la Tortue",
                                                            "Trinidad",
                                                            "Vera Cruz",
                                                            "Villa Hermosa",
                                                            "Nevis Sud",
                                                            "Angleterre",
                                                            "France",
                                                            "Espagne",
                                                            "Hollande",
                                                            "Danemark",
                                                            "Europe"};

// Plain-ASCII names, one per town index. Unlike gTownNames, it has no extra last entry.
const std::array<const char*, kTownCount> gTownFileNames = {"Andross",         "Anguilla",
                                                            "Antigua",         "Araya",
                                                            "Aruba",           "Barbados",
                                                            "Bayaha",          "Bayamo",
                                                            "Belize",          "Bermuda",
                                                            "Biloxi",          "Bonaire",
                                                            "Borburata",       "Campeche",
                                                            "Cap Francais",    "Caracas",
                                                            "Cartegena",       "Cayman Islands",
                                                            "Charles Town",    "Coro",
                                                            "Cumana",          "Curacao",
                                                            "Dominica",        "Eleuthera",
                                                            "Florida Channel", "Florida Keys",
                                                            "Gibraltar",       "Gran Granada",
                                                            "Grand Bahama",    "Grenada",
                                                            "Guadeloupe",      "Havana",
                                                            "Kingston",        "La Vega",
                                                            "Leogane",         "Maracaibo",
                                                            "Margarita",       "Martinique",
                                                            "Matanzas",        "Monte Christi",
                                                            "Montserrat",      "Nassau",
                                                            "Nevis North",     "Panama",
                                                            "Sint Maarten",    "Pensacola",
                                                            "Petit Goave",     "Port de Paix",
                                                            "Port Royal",      "Santa Catalina",
                                                            "Puerto Bello",    "Puerto Cabello",
                                                            "St. Kitts South", "Puerto Principe",
                                                            "Puerto Santo",    "Rio de la Hacha",
                                                            "Roatan",          "Saba",
                                                            "St. Augustine",   "St. Croix",
                                                            "St. Eustatius",   "St. Kitts North",
                                                            "St. Lucia",       "St. Martin",
                                                            "St. Thomas",      "St. Vincent",
                                                            "San Andres",      "San Juan",
                                                            "Santo Domingo",   "Santa Marta",
                                                            "Santiago",        "Santiago de la Vega",
                                                            "Sisal",           "Tampico",
                                                            "Tobago",          "Tortuga",
                                                            "Trinidad",        "Vera Cruz",
                                                            "Villa Hermosa",   "Nevis South",
                                                            "England",         "France",
                                                            "Spain",           "Holland",
                                                            "Denmark"};

const std::array<const char*, kGoodCount> gGoodNames = {"Rations",
                                                        "Rhum",
                                                        "Sucre",
                                                        "Tabac",
                                                        "Cacao",
                                                        "Fruits",
                                                        "B\xE9"
                                                        "tail",
                                                        "Coton",
                                                        "Sel",
                                                        "Epices",
                                                        "Bois",
                                                        "Peaux",
                                                        "Bijoux",
                                                        "Produits de luxe"};
// The same as gGoodNames except that the last good's name is shortened.
const std::array<const char*, kGoodCount> gGoodShortNames = {"Rations",
                                                             "Rhum",
                                                             "Sucre",
                                                             "Tabac",
                                                             "Cacao",
                                                             "Fruits",
                                                             "B\xE9"
                                                             "tail",
                                                             "Coton",
                                                             "Sel",
                                                             "Epices",
                                                             "Bois",
                                                             "Peaux",
                                                             "Bijoux",
                                                             "Prod. de luxe"};
const std::array<const char*, kNationCount> gNationAdjectives = {"britannique",
                                                                 "fran\xE7"
                                                                 "ais",
                                                                 "espagnol",
                                                                 "hollandais",
                                                                 "danois",
                                                                 "compatriote",
                                                                 "pirate",
                                                                 "local"};

// Both good tables stay zero until Econ_BuildGoodTables runs.
std::array<float, kGoodCount> gGoodBaseValue{};
std::array<float, kGoodCount> gGoodDailyRate{};
// Indexed [a][b]. Town_FindNearestFriendlyTo reads [town's nation][asked nation] and treats 3 or
// more as friendly.
NationRelationMatrix gNationRelations{};
NationRelationMatrix gPrevNationRelations{};

namespace {
// 1/365 as the single-precision constant the yearly rates are scaled by.
constexpr float kDaysPerYearInverse = 0.002739726f;

// A limit of 0 means no limit; otherwise the limit is exclusive. For example, with limit 5000, a
// town at distance 5000 is rejected. The first town within the limit is always taken, because best
// is still kNoTown. After that, only a strictly shorter distance replaces it, so ties keep the
// lower index.
bool IsNearer(int32_t distance, uint32_t limit, uint8_t best, int32_t bestDistance) {
    if (limit != 0 && static_cast<uint32_t>(distance) >= limit) {
        return false;
    }
    return best == kNoTown || static_cast<uint32_t>(distance) < static_cast<uint32_t>(bestDistance);
}
}  // namespace

void Econ_BuildGoodTables() {
    for (int g = 0; g < kGoodCount; ++g) {
        gGoodBaseValue[g] = static_cast<float>(gTuning.goodBaseValue[g]);
        // The yearly rate is divided over 365 days. For example, a yearly rate of 365 gives a
        // daily rate of about 1.
        gGoodDailyRate[g] = static_cast<float>(gTuning.goodYearlyRate[g]) * kDaysPerYearInverse;
    }
}

int8_t Town_GetAttitudeLevel(uint8_t town) {
    // Base and adjustment are summed, then clamped to 0..5. For example, base 4 with adjustment 3
    // gives 5, and base 1 with adjustment -3 gives 0.
    const int sum = gTowns[town].attitudeBase + gTowns[town].attitudeAdjust;
    return static_cast<int8_t>(std::clamp(sum, 0, 5));
}

uint8_t Town_GetAttitudeClass(uint8_t town) {
    // Levels 4-5 give class 1, levels 2-3 give class 0, and levels 0-1 give class 2.
    const int level = Town_GetAttitudeLevel(town);
    if (level >= 4) {
        return 1;
    }
    return level >= 2 ? 0 : 2;
}

int32_t Town_GetSizeClass(uint8_t town) {
    // Larger towns get lower numbers: size 1..500 gives 2, 501..1000 gives 1, and anything above
    // gives 0. Size 0 gives kUnknownClass.
    const uint16_t size = gTowns[town].size;
    if (size == 0) {
        return kUnknownClass;
    }
    if (size <= 500) {
        return 2;
    }
    return size <= 1000 ? 1 : 0;
}

int32_t Town_GetWealthClass(uint8_t town) {
    const float wealth = gTowns[town].wealth;
    // Written as !(>=) so that a NaN wealth also reads as unknown, along with anything below 1.
    if (!(wealth >= 1.0f)) {
        return kUnknownClass;
    }
    // This runs opposite to the size class, with richer towns getting higher numbers: 1..10000
    // gives 0, up to 30000 gives 1, and above that gives 2.
    if (wealth <= 10000.0f) {
        return 0;
    }
    return wealth <= 30000.0f ? 1 : 2;
}

uint8_t Town_GetPictureLevel(uint8_t town) {
    if (gTowns[town].size == 0) {
        return 255;
    }
    // A town gets the first level whose bound its wealth does not exceed. For example, wealth 5000
    // gives level 2. Wealth above 20000 or NaN fails every comparison and falls through to 255,
    // the same answer as a missing town.
    constexpr std::array<float, 6> kBounds = {1000, 4000, 8000, 12000, 16000, 20000};
    for (size_t level = 0; level < kBounds.size(); ++level) {
        if (gTowns[town].wealth <= kBounds[level]) {
            return static_cast<uint8_t>(level);
        }
    }
    return 255;
}

// Returns kNoTown when no town passes the filters. Town_FindNearest passes kNoTown as except. The
// limit check and the tie rule live in IsNearer.
uint8_t Town_FindNearestExcept(uint8_t except, int32_t x, int32_t y, uint32_t limit) {
    uint8_t best = kNoTown;
    int32_t bestDistance = 0;
    for (int t = 0; t < kCaribbeanTownCount; ++t) {
        if (t == except || gTowns[t].size == 0) {
            continue;
        }
        const int32_t distance = Math_ApproxDistance(x, y, gTowns[t].x, gTowns[t].y);
        if (IsNearer(distance, limit, best, bestDistance)) {
            best = static_cast<uint8_t>(t);
            bestDistance = distance;
        }
    }
    return best;
}

uint8_t Town_FindNearest(int32_t x, int32_t y, uint32_t limit) { return Town_FindNearestExcept(kNoTown, x, y, limit); }

// There is no distance limit here. A nation out of range rejects every town, so the result is
// kNoTown. The relation is read from the town's nation toward the given nation, so the matrix's
// order matters if it is not symmetric. On equal distances, the lower index wins.
uint8_t Town_FindNearestFriendlyTo(int32_t x, int32_t y, uint8_t nation) {
    uint8_t best = kNoTown;
    int32_t bestDistance = 0;
    for (int t = 0; t < kCaribbeanTownCount; ++t) {
        const TownRecord& town = gTowns[t];
        if (town.size == 0 || town.nation >= kNationCount || nation >= kNationCount ||
            gNationRelations[town.nation][nation] < 3) {
            continue;
        }
        const int32_t distance = Math_ApproxDistance(x, y, town.x, town.y);
        if (best == kNoTown || distance < bestDistance) {
            best = static_cast<uint8_t>(t);
            bestDistance = distance;
        }
    }
    return best;
}

void Town_TakeStock(uint8_t good, float amount, uint8_t town) {
    // A zero amount changes nothing and skips the resort. A negative amount adds stock. Stock may
    // drop below zero, which Town_LacksGood then reports as a lack.
    if (amount == 0.0f) {
        return;
    }
    gTowns[town].stock[good] -= amount;
    // The resort keeps goodsOrder matching the new stock.
    Town_SortGoodsByStock(town, gTowns[town].goodsOrder);
}

void Town_SortGoodsByStock(uint8_t town, std::array<uint8_t, kGoodCount>& order) {
    // The order is reset to 0..n-1 first because stable_sort only permutes what is already there.
    // Equal stocks then stay in good-index order.
    for (int g = 0; g < kGoodCount; ++g) {
        order[g] = static_cast<uint8_t>(g);
    }
    const auto& stock = gTowns[town].stock;
    std::stable_sort(order.begin(), order.end(), [&stock](uint8_t a, uint8_t b) {
        // Sorts by descending stock, with NaN stocks placed after every number. For example,
        // stocks {5, 9, 5, NaN} give the order 1, 0, 2, 3.
        return !std::isnan(stock[a]) && (std::isnan(stock[b]) || stock[a] > stock[b]);
    });
}

int32_t Town_LacksGood(uint8_t town, uint8_t good) {
    // Only a negative stock counts as lacking, and only for a town whose size is not 0. The result
    // is 1 or 0.
    return gTowns[town].stock[good] < 0.0f && gTowns[town].size != 0 ? 1 : 0;
}
