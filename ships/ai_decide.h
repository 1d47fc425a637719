#pragma once
// What a computer fleet decides by its type each AI step: traders cruise, parley, attack or
// strike; guards and pirate hunters attack when provoked; every other type attacks on sight.
struct ShipObject;

// Moves the leader along the approach ladder by the distance to the player; false once the fleet
// is close (within 2 miles).
bool Ai_CheckApproach(ShipObject* leader);
void Ai_DecideTrader(ShipObject* leader);
void Ai_DecideGuard(ShipObject* leader);
void Ai_DecideHunter(ShipObject* leader);
// The decision for the leader's fleet type.
void Ai_DecideByType(ShipObject* leader);
