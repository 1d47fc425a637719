#pragma once
// The computer fleet's state machine, run by the fleet leader every tick: the lookout, the
// pirate-flag reaction, the decision by fleet type, the player's capture, and the states' enter,
// update (every 16 updates) and exit routines.
#include <array>
#include <cstdint>

#include "ships/ai_codes.h"

struct ShipObject;

using AiStateRoutine = void (*)(ShipObject* leader);

// By state: a null routine is skipped.
struct AiStateTable {
    std::array<AiStateRoutine, kAiStateCount> enter;
    std::array<AiStateRoutine, kAiStateCount> update;
    std::array<AiStateRoutine, kAiStateCount> exit;
};
extern const AiStateTable gAiStateTable;

// The percent chance that the fleet strikes at the sight of the player's pirate flag (5..95), or 0
// when the player's fame does not outweigh his infamy and the threshold.
int32_t Ai_PirateFlagStrikeChance(const ShipObject* leader);

// The AI step; nothing unless the ship leads its fleet and is not in port.
void Ai_UpdateFleet(ShipObject* ship);
