#pragma once
// What the orders and modes call of gunnery, fire on board and the fleet AI,
// which have not landed. Each does the least its callers rely on.
#include <cstdint>

struct ShipObject;

// The attack path's step for this tick; the paths have not landed, so a ship has none.
void Combat_RunAttackPath(ShipObject* ship);
void Combat_UpdateFire(ShipObject* ship);

// The fleet AI's step and the personality bytes of a trader leaving port.
void Ai_UpdateFleet(ShipObject* ship);
void Ai_InitPersonalityBytes(ShipObject* ship);
