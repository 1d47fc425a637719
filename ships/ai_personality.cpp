/*
 * Gives a ship with a captain its personality: four drawn bytes, then AI bytes reset for its fleet
 * type, then for traders and pirates an aggression drawn from the first personality byte.
 * Ai_InitPersonality runs the byte setup first and then overwrites the aggression byte that the
 * reset had set to neutral. Ai_AdjustMood later moves that byte and the second mood byte within
 * 0..255.
 */
#include "ships/ai_personality.h"

#include <algorithm>

#include "engine/core/random.h"
#include "ships/ai_codes.h"
#include "ships/fleet_type.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"

namespace {
constexpr uint8_t kMoodNeutral = 128;

uint8_t ByteWithin(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

uint8_t ByTypeValue(uint8_t type) {
    switch (type) {
        case FLEET_TRADE: return 40;
        case FLEET_GUARD: return 140;
        case FLEET_PATROL: return 150;
        case FLEET_PIRATE: return 200;
        case FLEET_PIRATEHUNTER: return 240;
        default: return 0;
    }
}

// Ranges: p[0] is 100..131, p[1] is 140..171 and p[3] is 100..163; p[2] adds 0..63 to p[1], so it
// is 140..234 and never wraps the byte.
void DrawPersonality(ShipObject* ship) {
    auto& p = ship->personality;
    p[0] = static_cast<uint8_t>(100 + (Rand_Next() & 31));
    p[1] = static_cast<uint8_t>(140 + (Rand_Next() & 31));
    p[2] = static_cast<uint8_t>(p[1] + (Rand_Next() & 63));
    p[3] = static_cast<uint8_t>(100 + (Rand_Next() & 63));
}

void ResetAiBytes(ShipObject* ship) {
    auto& ai = ship->aiBytes;
    ai[0] = 0;
    // A controlled fleet has only byte 0 cleared; its other AI bytes keep their earlier values.
    if (ship->fleetType == FLEET_CONTROLLED) return;
    ai[kAiByteAggression] = kMoodNeutral;
    ai[kAiByteSecondMood] = kMoodNeutral;
    ai[kAiByteByType] = ByTypeValue(ship->fleetType);
    // Clears the bytes between the type byte and the drawn byte; the drawn byte then gets 0..10.
    std::fill(ai.begin() + kAiByteByType + 1, ai.begin() + kAiByteDrawn, uint8_t{0});
    ai[kAiByteDrawn] = static_cast<uint8_t>(Rand_Next() % 11);
}
}  // namespace

void Ai_InitPersonalityBytes(ShipObject* ship) {
    if (!ship || !Ship_FindCaptain(ship)) return;
    DrawPersonality(ship);
    ResetAiBytes(ship);
    ship->aiFlags = 0;
}

void Ai_InitPersonality(ShipObject* ship) {
    if (!ship) return;
    Ai_InitPersonalityBytes(ship);
    uint8_t& aggression = ship->aiBytes[kAiByteAggression];
    const int32_t first = ship->personality[0];
    switch (ship->fleetType) {
        // A trader takes the first byte less 0..15, so 120 gives 105..120. A pirate takes it plus
        // 0..63 less 16, so 120 gives 104..167. A mission fleet keeps what the reset left, and
        // every other type gets 0.
        case FLEET_TRADE: aggression = ByteWithin(first - (Rand_Next() & 15)); break;
        case FLEET_PIRATE: aggression = ByteWithin(first + (Rand_Next() & 63) - 16); break;
        case FLEET_MISSION: break;
        default: aggression = 0; break;
    }
}

ShipObject* Ai_AdjustMood(ShipObject* ship, int32_t deltaA, int32_t deltaB) {
    if (!ship) return ship;
    uint8_t& aggression = ship->aiBytes[kAiByteAggression];
    uint8_t& mood = ship->aiBytes[kAiByteSecondMood];
    // Widened to 64 bits so a large delta cannot overflow before the clamp; 250 + 20 stays at 255.
    aggression = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{aggression} + deltaA, 0, 255));
    mood = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{mood} + deltaB, 0, 255));
    return ship;
}
