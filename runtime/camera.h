#pragma once
// The camera of the world views and the conversions between screen pixels and world units.
#include <cstdint>

// The world point at the view's top-left corner, and where the camera is to go.
extern int32_t gCameraX;
extern int32_t gCameraY;
extern int32_t gCameraGoalX;
extern int32_t gCameraGoalY;

// Half the battle view and half the sailing view in world units: a point is centred by putting the
// camera goal this far up and left of it.
constexpr int32_t kBattleHalfViewX = 4768;
constexpr int32_t kBattleHalfViewY = 9184;
