#pragma once
// The town's mortars on their fort towers: each watches the arc its firing heading opens, lobs
// bombs at the landing party and fires at the player's ships near the town once the town has been
// attacked. Its tick is the callback table's Unit_MortarTick (ships/land_objects.h).
#include "runtime/land_records.h"

// The nearest pirate or gun of the landing party (not dying) within 9,600 whose bearing lies within
// 32 of the mortar's firing heading becomes its enemy, in sight at the engage distance; none clears
// them.
void Mortar_ScanTargets(LandUnit* mortar);
