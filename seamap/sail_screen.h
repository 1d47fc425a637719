#pragma once
// The sailing screen.
void Sail_Enter();
// Redraws the wind panel from the fleet's wind (a loaded game on the sailing screen).
void Sail_UpdateWindPanel();
// Start-up: the beach table (not read yet).
void Sail_LoadBeaches();

struct WorldObject;
// The fleet selected on the sailing screen (its leader), or null.
extern WorldObject* gSailSelectedFleet;
// Shows the sailing screen's free-sailing element (the screen has no windows yet).
void Sail_ShowFreeSailing();
