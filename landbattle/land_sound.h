#pragma once
// The land battle's sounds: an effect of the battle screen's table played at a world point, full volume.
#include <cstdint>

void Land_PlaySound(int32_t group, int32_t x, int32_t y);
