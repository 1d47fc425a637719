#pragma once
// A computer fleet's personality: the captain's four drawn bytes, the AI bytes reset for the
// fleet's type, the aggression drawn for traders and pirates, and the moods the sailing screen
// nudges.
#include <cstdint>

struct ShipObject;

void Ai_InitPersonality(ShipObject* ship);
void Ai_InitPersonalityBytes(ShipObject* ship);
// Adds two signed deltas to the aggression byte and the second mood byte, each held within 0..255.
ShipObject* Ai_AdjustMood(ShipObject* ship, int32_t deltaA, int32_t deltaB);
