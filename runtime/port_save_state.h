#pragma once
// The port screen's state, which outlives the screen and is saved with the game, and the record of
// what the player bought since the prize court last settled, saved beside it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/goods.h"

constexpr size_t kPortStateSize = 56;
constexpr size_t kPrizeCourtSize = 108;

// Side-bar items that the activity word names.
enum PortActivity : int32_t {
    PORT_ACT_SHIPYARD = 10,
    PORT_ACT_RECRUIT = 11,
    PORT_ACT_GOVERNOR = 12,
    PORT_ACT_FLEET = 13,
    PORT_ACT_MARKET = 14,
    PORT_ACT_PLUNDER = 15,
    PORT_ACT_TREASURE = 16,
    PORT_ACT_PICTURE = 18,
    PORT_ACT_YARD_PURCHASES = 19,
    PORT_ACT_LEAVE_BATTLE = 400,
    PORT_ACT_LEAVE_MAP = 401,
    PORT_ACT_LEAVE_SAILING = 402,
};

// Memory keeps the saved order; the save's field table writes each field at its offset and
// carries the reserved bytes as read.
struct PortState {
    int32_t plunderLock = 0;  // the share-out opens only while 0
    int32_t activity = 0;     // PortActivity of the service last used
    std::array<uint8_t, 15> reserved8{};
    uint8_t waitDays = 0;  // days of waiting still to run
    std::array<uint8_t, 4> reserved24{};
    int16_t arrivalTown = 0;
    int16_t advisorSteps = 0;  // port steps toward the first mate's comment
    uint16_t flags = 0;        // bit 0: the arrival comment was given
    std::array<uint8_t, 6> reserved34{};
    int16_t repairDays = 0;  // -1: no repair runs
    std::array<uint8_t, 2> reserved42{};
    int32_t rumourKind = 0;  // -1 none, else the rumour table the town information quotes
    int32_t rumourIndexA = 0;
    int32_t rumourIndexB = 0;
};

// What the player bought since the letter of marque or the court's last settlement: the court
// deducts it from new loot. Saved as 27 words; words 14..19 are written 0.
struct PrizeCourtBlock {
    std::array<float, kGoodCount> goods{};  // tons bought at the market
    int32_t cannons = 0;                    // arms bought at the shipyard
    int32_t muskets = 0;
    int32_t pistols = 0;
    int32_t grenades = 0;
    float munitions = 0;  // 1/2048 ton
    int32_t boats = 0;    // rowing boats bought at the shipyard
    int32_t pesos = 0;
};

extern PortState gPortState;
extern PrizeCourtBlock gPrizeCourt;

// The record's count of an arms kind bought (0 cannons .. 3 grenades); null for another kind.
int32_t* PrizeCourt_ArmsBought(PrizeCourtBlock& record, size_t kind);
// Adds to a count of the record, wrapping as the saved int32 word does.
void PrizeCourt_AddCount(int32_t& count, int32_t amount);

// The prize court's records of a letter of marque, for the governor who grants one: the baseline
// of the current town's nation (nothing while the court is exempt), and the newly-captured mark of
// every ship of the player's fleet cleared. The port screen defines them.
void Prize_RecordBaseline();
void Prize_ClearCaptureFlags();
// The rumour kind under the name the start-up and the sailing screen use.
extern int32_t& gPortRumourSelector;

// The rumour the town information quotes: its table (-1 none, 0..3) and two indices into it.
struct PortRumour {
    int32_t kind;
    int32_t indexA;
    int32_t indexB;
};
PortRumour Port_Rumour();
void Port_SetRumour(const PortRumour& rumour);
