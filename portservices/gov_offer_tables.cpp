// The tables that weigh an offer to the governor, and the levels they are read at.
#include <algorithm>

#include "portservices/gov_offers.h"
#include "portservices/gov_reply.h"

// Each row is a level and each of the nine columns a governor kind, read through GovTable_Term;
// this table is read at GovOffer_FameLevel of the campaign's fame, and its term is added to the
// reaction value.
const std::array<GovTermRow, 14> GovFameTermTable = {{
    {0, -5, 0, 0, 0, 0, 0, 0, 0},
    {0, -4, 0, 0, 0, 1, 0, 0, 1},
    {0, -3, 0, -1, 0, 2, 0, 0, 2},
    {0, -2, 0, -2, 0, 3, 0, 0, 3},
    {0, -1, 0, -3, 0, 4, 0, 0, 4},
    {1, 0, -1, -4, 0, 5, -1, 1, 5},
    {1, 0, -1, -5, 0, 6, -1, 1, 6},
    {1, 0, -1, -6, 0, 7, -1, 1, 7},
    {2, 2, -2, -7, 0, 8, -2, 2, 8},
    {2, 4, -2, -8, 0, 9, -2, 2, 9},
    {2, 6, -2, -9, 0, 10, -2, 2, 10},
    {3, 8, -3, -10, 0, 10, -3, 3, 10},
    {3, 10, -3, -11, 0, 10, -3, 3, 15},
    {3, 10, -3, -12, 0, 10, -3, 3, 15},
}};

// Read at GovTalk_InfamyLevel of the campaign's infamy, and added to the reaction value like the
// fame term.
const std::array<GovTermRow, 11> GovInfamyTermTable = {{
    {0, 0, 0, 0, 0, -3, 0, 0, -5},
    {1, 0, 0, -1, 0, -2, -1, 1, -4},
    {2, 0, 0, -2, 0, -1, -2, 2, -3},
    {3, 0, 0, -3, 0, 0, -3, 3, -2},
    {4, 0, 0, -4, 0, 1, -4, 4, -1},
    {5, 1, -1, -5, 1, 2, -5, 5, 2},
    {6, 1, -1, -6, 1, 3, -6, 6, 4},
    {7, 2, -2, -7, 2, 4, -7, 7, 6},
    {8, 2, -2, -8, 2, 5, -8, 8, 8},
    {9, 3, -3, -9, 3, 6, -9, 9, 10},
    {10, 3, -4, -10, 3, 7, -10, 10, 10},
}};

// Rows follow the five tone choices in the order the tone window lists them.
const std::array<GovTermRow, 5> GovToneTable = {{
    {20, 5, 1, 5, 13, 10, 5, 5, 8},
    {16, 5, 10, 8, 10, 10, 15, 12, 15},
    {11, 12, 12, 15, 10, 10, 12, 10, 10},
    {11, 10, 13, 11, 15, 15, 10, 13, 12},
    {11, 20, 15, 11, 15, 10, 5, 12, 11},
}};

// Rows follow the five threat choices; the threat term goes to the reaction together with a
// strength term.
const std::array<GovTermRow, 5> GovThreatTable = {{
    {20, 8, 3, 1, 6, 5, 12, 5, 1},
    {15, 6, 5, 1, 4, 5, 3, 15, 1},
    {17, 3, 3, 1, 8, 5, 7, 5, 8},
    {13, 6, 6, 5, 1, 5, 5, 5, 12},
    {13, 4, 1, 5, 6, 7, 5, 5, 15},
}};

// Read at the fleet's cannons divided by 12 and clamped to the last row, so 204 or more cannons
// all read row 17; the term is passed as the reaction's extra.
const std::array<GovTermRow, 18> GovStrengthTable = {{
    {0, -5, 0, 0, 0, -5, -10, 0, 0},
    {0, -4, 0, 0, 0, -4, -9, 0, 0},
    {0, -3, 0, 0, 0, -3, -8, 0, 0},
    {3, -1, -3, 0, 0, -2, -7, 3, -3},
    {4, -1, -4, 1, 1, -1, -6, 4, -4},
    {4, 0, -4, 1, 1, 0, -5, 4, -4},
    {5, 0, -5, 1, 1, 0, -4, 5, -5},
    {5, 0, -5, 2, 2, 0, -3, 5, -5},
    {6, 0, -6, 2, 2, 1, -2, 6, -6},
    {6, 0, -6, 2, 2, 2, -1, 6, -6},
    {7, 0, -7, 3, 3, 3, 0, 7, -7},
    {7, 0, -7, 3, 3, 4, 1, 7, -7},
    {8, 0, -8, 3, 3, 5, 2, 8, -8},
    {8, 0, -8, 4, 4, 6, 3, 8, -8},
    {9, 0, -9, 4, 4, 7, 4, 9, -9},
    {9, 0, -9, 4, 4, 8, 5, 9, -9},
    {10, 0, -10, 5, 5, 9, 6, 10, -10},
    {10, 0, -10, 6, 6, 10, 7, 10, -10},
}};

// The sign carries acceptance: a negative entry accepts the bribe, and GiveBribe passes its
// absolute value as the term.
const std::array<GovTermRow, 8> GovBribeTable = {{
    {-12, 8, -11, 5, 11, -12, 5, -5, 2},
    {-13, 9, -12, 4, 11, -13, 5, -5, 3},
    {-14, 10, -13, 3, 11, -14, 5, -5, 4},
    {-15, -17, -14, 2, -18, -15, 5, -6, 5},
    {-16, -18, -15, 1, -20, -16, 5, -7, -12},
    {-17, -19, -16, 1, -20, -17, 5, -8, -13},
    {-18, -20, -17, 1, -20, -18, 5, -9, -14},
    {-19, -20, -18, 1, -20, -19, 5, -10, -15},
}};

// Read at the ship's class minus one, with class 0 sharing row 0.
const std::array<GovTermRow, 6> GovShipGiftTable = {{
    {17, 13, 19, 6, 15, 15, 10, 12, 20},
    {17, 13, 18, 6, 15, 15, 10, 12, 20},
    {12, 7, 5, 6, 11, 11, 10, 12, 5},
    {15, 11, 10, 6, 11, 11, 10, 12, 10},
    {13, 5, 5, 6, 10, 11, 10, 12, 5},
    {19, 5, 5, 6, 9, 11, 10, 12, 5},
}};

// One row per share choice, in the share window's order.
const std::array<GovTermRow, 3> GovShareTable = {{
    {15, 15, 11, 6, 16, 20, 15, 15, 20},
    {14, 10, 11, 6, 10, 17, 5, 10, 10},
    {13, 5, 11, 6, 5, 15, 5, 10, 1},
}};

// Read at tons divided by 50; gifts of 400 tons or more read the last row.
const std::array<GovTermRow, 9> GovGoodsGiftTable = {{
    {12, 3, 8, 6, 3, 12, 5, 6, 5},
    {13, 4, 9, 6, 4, 13, 5, 6, 5},
    {14, 5, 10, 6, 5, 14, 5, 6, 5},
    {15, 11, 11, 6, 16, 15, 10, 7, 5},
    {16, 12, 12, 6, 17, 16, 10, 8, 5},
    {17, 13, 13, 6, 18, 17, 10, 9, 10},
    {18, 14, 14, 6, 19, 18, 10, 10, 15},
    {19, 15, 15, 6, 20, 19, 10, 11, 16},
    {20, 20, 20, 20, 20, 20, 20, 12, 17},
}};

// Read at cannons divided by 12; gifts of 48 or more cannons read the last row.
const std::array<GovTermRow, 5> GovCannonGiftTable = {{
    {10, 11, 15, 6, 11, 11, 8, 12, 5},
    {11, 11, 16, 6, 11, 11, 9, 13, 5},
    {12, 11, 17, 6, 11, 11, 10, 14, 5},
    {13, 11, 18, 6, 12, 11, 11, 15, 15},
    {14, 11, 19, 6, 13, 11, 12, 16, 15},
}};

// Indexed by the clamped reaction value 0..kGovReactionMost; each pair is a reaction class from 1
// to 6 and an amount. The class also picks the mood clip, so these pairs never reach GovMoodClips'
// first entry.
const std::array<GovReaction, kGovReactionMost + 1> GovReactionPairs = {{
    {1, -100}, {1, -100}, {1, -100}, {1, -100}, {1, -100}, {2, -5}, {2, -4}, {2, -3}, {2, -2},
    {2, -1},   {3, 0},    {3, 0},    {3, 0},    {3, 0},    {3, 0},  {4, 1},  {4, 2},  {4, 3},
    {5, 10},   {5, 11},   {5, 12},   {5, 13},   {5, 14},   {6, 20}, {6, 21},
}};

// Rows are reply levels from ReplyLevel and the four columns are reply columns; a class 5 reaction
// reads this table.
const std::array<GovReplyRow, kGovReplyLevels> GovOfferReplyTable = {{
    {1, 1, 2, 2},
    {1, 1, 2, 2},
    {1, 1, 2, 2},
    {2, 2, 2, 2},
    {2, 2, 2, 2},
    {2, 2, 2, 2},
    {3, 4, 6, 8},
    {3, 4, 2, 8},
    {4, 5, 6, 8},
    {4, 5, 11, 12},
}};

// Read the same way by a class 6 reaction.
const std::array<GovReplyRow, kGovReplyLevels> GovBestReplyTable = {{
    {1, 1, 2, 2},
    {2, 2, 2, 2},
    {2, 2, 2, 2},
    {3, 5, 2, 2},
    {3, 5, 6, 2},
    {4, 5, 6, 8},
    {4, 5, 6, 8},
    {4, 5, 6, 8},
    {9, 10, 11, 12},
    {9, 10, 11, 12},
}};

const std::array<const char*, 7> GovMoodClips = {"neut.smk", "ang.smk",   "cont.smk", "host.smk",
                                                 "fre.smk",  "host2.smk", "jov.smk"};

const GovTitlePay GovTitlePayTable[kGovOfficeCount] = {
    {12500, 1600}, {10000, 1500}, {8000, 2500}, {5000, 2000}, {4000, 1000}, {3000, 500}, {2000, 400},
    {1000, 300},   {500, 200},    {100, 100},   {200, 50},    {150, 80},    {75, 125},   {300, 10},
    {10, 250},     {60, 30},      {110, 90},    {1000, 10},   {750, 60},    {400, 25},
};

// Clamps both row and column into range, so an out-of-range level reads the nearest edge; an empty
// table gives 0. Row 20 in the five-row cannon table reads row 4.
int8_t GovTable_Term(std::span<const GovTermRow> table, int64_t row, int kind) {
    if (table.empty()) return 0;
    const auto last = static_cast<int64_t>(table.size()) - 1;
    const auto at = static_cast<size_t>(std::clamp<int64_t>(row, 0, last));
    return table[at][static_cast<size_t>(std::clamp(kind, 0, static_cast<int>(kGovKinds) - 1))];
}

// Counts the thresholds that fame has passed, and fame equal to a threshold stays below it: 1000
// gives 1, 1001 gives 2, and over 10000 gives 13, the fame table's last row.
int GovOffer_FameLevel(uint32_t fame) {
    constexpr uint32_t kTops[] = {500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
    int level = 0;
    for (uint32_t top : kTops) {
        if (fame <= top) return level;
        ++level;
    }
    return level;
}

// Uses the same scheme: 0 to 100 pesos is level 0, and over 20000 is level 7, the bribe table's
// last row.
int GovOffer_BribeLevel(int64_t pesos) {
    constexpr int64_t kTops[] = {100, 250, 500, 1000, 5000, 10000, 20000};
    int level = 0;
    for (int64_t top : kTops) {
        if (pesos <= top) return level;
        ++level;
    }
    return level;
}

// Classes 0 and 1 both read row 0.
int GovOffer_ShipGiftRow(uint8_t shipClass) { return shipClass == 0 ? 0 : shipClass - 1; }

// Clamps into int8, so sums of attitude or disposition stop at the ends instead of wrapping.
int8_t GovOffer_Saturate(int32_t value) { return static_cast<int8_t>(std::clamp<int32_t>(value, INT8_MIN, INT8_MAX)); }
