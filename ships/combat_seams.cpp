#include "ships/combat_seams.h"

#include "ships/ship_object.h"

void Ai_UpdateFleet(ShipObject*) {}

void Ai_InitPersonalityBytes(ShipObject*) {}

bool gAttitudeSeamHostile = false;

bool Ai_DecideAttitude(ShipObject*) { return gAttitudeSeamHostile; }

void Ai_InitPersonality(ShipObject*) {}

ShipObject* Ai_AdjustMood(ShipObject* ship, int32_t, int32_t) { return ship; }

void Fleet_StrikeAll(ShipObject*) {}
