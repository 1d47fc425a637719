#pragma once
// The camera of the world views and the conversions between screen pixels and world units.
#include <cstdint>

#include "engine/platform/surface.h"

struct WorldObject;

// The world view's rectangle in screen pixels, set by the screen from its world-view element.
extern ClipRect gViewRect;
// The world point at the view's top-left corner, and where the camera is to go.
extern int32_t gCameraX;
extern int32_t gCameraY;
extern int32_t gCameraGoalX;
extern int32_t gCameraGoalY;

// Half the battle view and half the sailing view in world units: a point is centred by putting the
// camera goal this far up and left of it.
constexpr int32_t kBattleHalfViewX = 4768;
constexpr int32_t kBattleHalfViewY = 9184;
constexpr int32_t kSailingHalfView = 696320;
// How far the battle view's centre may stray from the player's nearest force.
constexpr int32_t kKeepInViewDistance = 81920;

void Render_ScreenToWorld(int32_t screenX, int32_t screenY, int32_t* x, int32_t* y);
void Render_WorldToScreen(int32_t x, int32_t y, int32_t* screenX, int32_t* screenY);

struct WorldPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};
void Render_ScreenToWorldPoint(int32_t screenX, int32_t screenY, WorldPoint* point);

void Render_CentreOn(const WorldObject* object);
void Render_CentreOnPoint(int32_t x, int32_t y);
void Render_ScrollView(uint8_t angle);
void Render_FollowFocus();
void Render_KeepShipInView();
