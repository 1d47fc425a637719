#include "ships/combat_seams.h"

#include "ships/ship_object.h"

void Ai_UpdateFleet(ShipObject*) {}

void Ai_InitPersonalityBytes(ShipObject*) {}
