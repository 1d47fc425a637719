#include "runtime/camera.h"

int32_t gCameraX = 0;
int32_t gCameraY = 0;
int32_t gCameraGoalX = 0;
int32_t gCameraGoalY = 0;
