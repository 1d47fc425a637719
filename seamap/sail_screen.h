#pragma once
// The sailing screen.
void Sail_Enter();
// Redraws the wind panel from the fleet's wind (a loaded game on the sailing screen).
void Sail_UpdateWindPanel();

struct WorldObject;
// The fleet selected on the sailing screen (its leader), or null.
extern WorldObject* gSailSelectedFleet;
// Shows the sailing screen's free-sailing element (the screen has no windows yet).
void Sail_ShowFreeSailing();

#include "engine/platform/surface.h"
struct AnimBank;
// The sailing screen's scenery pictures and the sea view's rectangle; the screen that loads them
// has not landed, so they stay empty.
extern AnimBank* gSailMountainAnims;
extern AnimBank* gSailTownIconAnims;
extern ClipRect gSailViewRect;
