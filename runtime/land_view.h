#pragma once
// The battle screen's land view: the ground drawn strip by strip into the battle view image with
// the objects of both render lists between the strips by their depth keys, the pick under the
// mouse and the ground point under it.
#include <cstdint>

#include "engine/platform/surface.h"

extern int32_t gMouseGroundX;
extern int32_t gMouseGroundY;

constexpr int32_t kLandViewStrips = 28;
constexpr int32_t kLandViewWidth = 608;
constexpr int32_t kLandViewHeight = 576;

void Render_DrawLandView(const ClipRect& view);
// Finds gPickedObject and the ground point under the mouse as the view's draw does, without
// showing the picture: a click acts on what lies under the pointer where it was made, which the
// last frame may not have drawn it over. Call under gUiLock, as the draw runs.
void Render_PickLandView(const ClipRect& view);
