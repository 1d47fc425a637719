#pragma once
// The object draw routines of the sea map's markers (also used for the sailing screen's scenery).
#include <cstdint>

struct WorldObject;

// The fleet marker: frame 0 while cruising, 1 at anchor, only while the fleet is under way.
void Map_DrawFleetMarker(WorldObject* object, int32_t x, int32_t y);
// Town and treasure markers, less the frame's hot-spot; treasures only while they are shown.
void Map_DrawTownMarker(WorldObject* object, int32_t x, int32_t y);
// The object's composite frame at (x, y), clipped to the view.
void Map_DrawComposite(WorldObject* object, int32_t x, int32_t y);
// The object's frame centred on (x, y), clipped to the view; nothing without a frame.
void Map_DrawCentred(WorldObject* object, int32_t x, int32_t y);
