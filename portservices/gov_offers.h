#pragma once
// The offers the player makes the governor (a tone, a threat, a bribe, a present) and his
// reaction to them: the tables that weigh an offer and the reaction step every offer ends with.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "portservices/gov_talk_state.h"

struct GovernorYearRecord;
struct TownRecord;

using GovTermRow = std::array<int8_t, kGovKinds>;
constexpr int kGovReactionMost = 24;
constexpr int kGovReplyLevels = 10;
constexpr int kGovReplyColumns = 4;

// Terms by governor kind, rows as the tables' titles say.
extern const std::array<GovTermRow, 14> GovFameTermTable;    // reaction fame level
extern const std::array<GovTermRow, 11> GovInfamyTermTable;  // infamy level
extern const std::array<GovTermRow, 5> GovToneTable;         // tone 1..5 at row 0..4
extern const std::array<GovTermRow, 5> GovThreatTable;       // threat 1..5 at row 0..4
extern const std::array<GovTermRow, 18> GovStrengthTable;    // cannons / 12
extern const std::array<GovTermRow, 8> GovBribeTable;        // bribe level; below 0: accepted
extern const std::array<GovTermRow, 6> GovShipGiftTable;     // class c at row c - 1, a galleon at 0
extern const std::array<GovTermRow, 3> GovShareTable;        // offer 1..3 at row 0..2
extern const std::array<GovTermRow, 9> GovGoodsGiftTable;    // tons / 50
extern const std::array<GovTermRow, 5> GovCannonGiftTable;   // cannons / 12

struct GovReaction {
    int8_t reactionClass;  // 1 arrest .. 6 the best offer
    int8_t amount;
};
extern const std::array<GovReaction, kGovReactionMost + 1> GovReactionPairs;
// Reply kinds by level, columns governor, soldier, pirate, leader.
using GovReplyRow = std::array<int8_t, kGovReplyColumns>;
extern const std::array<GovReplyRow, kGovReplyLevels> GovOfferReplyTable;  // reaction class 5
extern const std::array<GovReplyRow, kGovReplyLevels> GovBestReplyTable;   // reaction class 6
// The mood clip's ending by reaction class (0 unused).
extern const std::array<const char*, 7> GovMoodClips;

// A table's row; a row past the table is its last, one below it its first.
template <typename Row, size_t N>
const Row& GovTable_Row(const std::array<Row, N>& table, int64_t row) {
    const int64_t last = static_cast<int64_t>(N) - 1;
    return table[static_cast<size_t>(row < 0 ? 0 : row > last ? last : row)];
}
// A term of a table: the row held to the table, the governor kind held to 0..8.
int8_t GovTable_Term(std::span<const GovTermRow> table, int64_t row, int kind);

int GovOffer_FameLevel(uint32_t fame);   // 0..13
int GovOffer_BribeLevel(int64_t pesos);  // 0..7
// The row of a ship present's class.
int GovOffer_ShipGiftRow(uint8_t shipClass);

// The cannons of the quay and of every ship of the player's fleet.
int32_t GovOffer_FleetCannons();
// The current town's record and this year's governor there; null away from a town.
TownRecord* GovOffer_Town();
GovernorYearRecord* GovOffer_Governor();
// An int8 moved by an amount, held to the int8 range.
int8_t GovOffer_Saturate(int32_t value);

// The reaction to an offer of term t; extra is a threat's strength term or a ship's 3. The panel
// shows panelText (null: the governor's written line for his reaction) until the reply gives a
// text of its own.
void GovTalk_React(int32_t term, int32_t extra = 0, const char* panelText = nullptr);

// Closes the offer windows (tone, threat, bribe, present and its ship, share, goods and cannon
// windows), all but the one given (-1: all).
void GovOffer_CloseWindows(int32_t keep = -1);
