#pragma once
// Placing land units on the battlefield: the search for free ground around a group's point, the
// ring of the guns, free spots near a point, and the landing party's split and landing. The group
// spawning and the landing steps are declared with the landing (ships/land_landing.h), the town
// people's scatter with the land objects (ships/land_objects.h).
#include <cstdint>

// A free dry spot of open ground near the point (at most 50 tries); false, the point unchanged,
// when none.
bool Unit_FindFreeSpotNear(int32_t* x, int32_t* y);
