#pragma once
// What the orders, modes, screens and parley call of the fleet AI. Until the AI lands each does
// the least its callers rely on.
#include <cstdint>

#include "ships/ai_parley.h"
#include "ships/parley_popups.h"

struct ShipObject;

// The fleet AI's step and the personality bytes of a trader leaving port.
void Ai_UpdateFleet(ShipObject* ship);
void Ai_InitPersonality(ShipObject* ship);
void Ai_InitPersonalityBytes(ShipObject* ship);

// Whether the fleet now treats the player as hostile, its attitude frozen. The fleet AI has not
// landed: the answer is gAttitudeSeamHostile and nothing is frozen.
bool Ai_DecideAttitude(ShipObject* ship);
extern bool gAttitudeSeamHostile;

// Adds two signed deltas to the ship's two mood bytes, each held within 0..255.
ShipObject* Ai_AdjustMood(ShipObject* ship, int32_t deltaA, int32_t deltaB);

// Every ship of the ship's fleet strikes its colours.
void Fleet_StrikeAll(ShipObject* ship);
