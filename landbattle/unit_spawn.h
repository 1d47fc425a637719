#pragma once
// Placing land units on the battlefield: free spots near a point, the search around a group's
// point and the ring of the landing party's guns.
#include <cstdint>

// A free dry spot of open ground near the point (at most 50 tries); false, the point unchanged,
// when none.
bool Unit_FindFreeSpotNear(int32_t* x, int32_t* y);
