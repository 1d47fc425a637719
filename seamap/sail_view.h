#pragma once
// The sailing screen's sea view (element 50): the pre-drawn sea blitted at the camera's offset,
// the glints on the water, the world objects, and the circles round the nearby town.
#include <cstdint>

struct ClipRect;
struct UiElement;

constexpr int32_t kSailViewSide = 592;
constexpr uint8_t kNearbyTownCircleColour = 58;

// Where the glints take the column of each pixel pair; tests put a fixed source here.
using SparkleCounter = uint32_t (*)();
extern SparkleCounter gSailSparkleCounter;
// The town the circles go round, 255 none: set by the panels when the town entry is selected.
extern uint8_t gSailCircledTown;

// The view's source offset for a camera coordinate: one pixel per 2,560 world units, 16..31.
int32_t Sail_ViewOffset(int32_t camera);
// Draw routine of element 50.
void Sail_DrawView(UiElement* element, const ClipRect* clip, const ClipRect* rect);
// The glints of the effects that ask for them, on the back buffer.
void Sail_DrawSparkles();
// The two circles round the town's icon position, clipped to the view.
void Sail_DrawTownCircles(uint8_t town);
