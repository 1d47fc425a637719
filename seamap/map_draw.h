#pragma once
// The chart element's drawing: the chart picture, wind, the fleet's trail and route, the markers
// and the hover name, and the zoomed view following the fleet.
#include <cstdint>

#include "engine/platform/surface.h"

struct UiElement;

// Colours of the trail behind the fleet and of its planned route.
constexpr uint32_t kMapTrailColour = 180;
constexpr uint32_t kMapRouteColour = 56;
// The drawn offsets of the zoomed chart stay within 0 down to these.
constexpr int32_t kMapScrollMinX = -849;
constexpr int32_t kMapScrollMinY = -464;

// Draw routine of the chart element 1000.
void Map_DrawMap(UiElement* element, const ClipRect* clip, const ClipRect* rect);
// Chooses each town marker's frame by the panel's filters, the found town and the destination.
void Map_HighlightTowns();
// The trail and the route, drawn into the back buffer within the clip.
void Map_DrawTrail(const ClipRect& clip);
void Map_DrawRoute(const ClipRect& clip);
// The zoomed view: following the flagship while under way, else the scroll position.
void Map_PlaceZoomedView();
