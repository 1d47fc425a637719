#include "ships/combat_seams.h"

#include "ships/ship_object.h"

void Ai_UpdateFleet(ShipObject*) {}

void Ai_InitPersonalityBytes(ShipObject*) {}

bool gAttitudeSeamHostile = false;

bool Ai_DecideAttitude(ShipObject*) { return gAttitudeSeamHostile; }
