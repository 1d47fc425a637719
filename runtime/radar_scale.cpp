#include "runtime/radar_scale.h"

int32_t gRadarScale = 512;
