#include "landbattle/land_ground.h"

void Land_LockGroundMap() {}
void Land_UnlockGroundMap() {}
uint8_t Land_GroundClassAt(int32_t, int32_t) { return kGroundOpen; }
bool Land_IsWaterAt(int32_t, int32_t) { return false; }
LandUnit* Unit_FindAt(const LandUnit*, int32_t, int32_t) { return nullptr; }
uint8_t Unit_HeadingTo(int32_t, int32_t, int32_t, int32_t) { return 0; }
