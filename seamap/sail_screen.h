#pragma once
// The sailing screen.
void Sail_Enter();

struct WorldObject;
// The fleet selected on the sailing screen (its leader), or null.
extern WorldObject* gSailSelectedFleet;
