#include "ships/combat_seams.h"

#include "ships/ship_object.h"

void Combat_RunAttackPath(ShipObject*) {}


void Combat_UpdateFire(ShipObject*) {}

void Ai_UpdateFleet(ShipObject*) {}

void Ai_InitPersonalityBytes(ShipObject*) {}
