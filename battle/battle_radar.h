#pragma once
// Pieces of the battle screen's radar (element 50) and world view (element 100) that draw on the
// locked back buffer: where a world point falls on the radar, the view rings, the drag rectangle
// and the time-speed marks.
#include <cstdint>

#include "engine/gfx/math.h"
#include "engine/platform/surface.h"
#include "runtime/radar_scale.h"

struct SpriteBankEntry;
struct SpriteFrame;

// The radar pixel of the world point within the element whose top-left is (left, top); false when
// the point lies outside the shown square, left of or above the origin included.
bool Battle_RadarPoint(MathPoint world, MathPoint origin, int32_t left, int32_t top, MathPoint* out);
// The two rings of the view's reach around the element's centre, radius 10,240 / gRadarScale:
// colour 0 at the centre, then colour 253 one pixel up and left.
void Battle_DrawRadarRings(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect);
// What the radar marks over its land picture, into the locked back buffer: a 5 x 5 marker centred
// on every ship not carried (frame 0 of the markers for the player's side, 4 for the others), one
// pixel per lifeboat (255 the player's side, 58 the others), one per land unit on the field (kinds
// up to 18, active, not carried, taken aboard or inside a building), the buildings' outlines, then
// the rings.
void Battle_DrawRadarMarks(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect, MathPoint origin,
                           const SpriteBankEntry* markers);
// The four sides of the rectangle from the drag start to the mouse.
void Battle_DrawDragRectangle(const SurfaceDesc& desc, const ClipRect* clip, MathPoint from, MathPoint to,
                              uint8_t colour);
// One mark per bit up to the highest set bit of the steps per frame (none at one step), from 3 px
// inside the element's top-left corner, 5 px apart.
int32_t Battle_TimeMarkCount(uint32_t stepsPerFrame);
void Battle_DrawTimeMarks(const SurfaceDesc& desc, const ClipRect* clip, const SpriteFrame* mark, const ClipRect& rect,
                          uint32_t stepsPerFrame);

struct UiElement;
// Draw routine of element 50: the land picture, the marks of ships, boats, men and buildings, the
// rings.
void Battle_DrawRadar(UiElement* element, const ClipRect* clip, const ClipRect* rect);
// Draw routine of element 100: the land view, the drag rectangle and the time-speed marks.
void Battle_DrawView(UiElement* element, const ClipRect* clip, const ClipRect* rect);
