#pragma once
// The town's ground map: an 8-bit map of 640 x 640 pixels of 128 x 128 world units, pixel (0, 0)
// at the scene origin, in which every building's outline is painted as polygons of ground classes
// that the land units read. Painting a footprint also records the building's door points, inner
// and passage points and rectangle.
#include <cstdint>

#include "engine/gfx/math.h"
#include "engine/platform/surface.h"
#include "runtime/land_records.h"

constexpr int32_t kGroundMapSide = 640;
constexpr int32_t kGroundPixelShift = 7;
// From the town's map position to the map's corner: the map spans 81,920 units around the town.
constexpr int32_t kSceneOriginOffset = 40'960;

// The map pixel of a rotated outline point of the building.
MathPoint Bldg_MapPixel(const Building* building, MathPoint rotated);

// Allocates the building's door arrays (one entry per door polygon of its outline) and its
// blocked-area arrays (one per polygon of class 133), with new[]; the building's clean-up frees
// them with delete[]. Arrays it held before are freed first.
void Bldg_AllocateEntrances(Building* building);

// Paints the building's polygons into the map, each filled and outlined in its own class (class 0
// is not painted), and records its door points, rectangle, inner point and passage point.
void Bldg_DrawFootprint(Surface* surface, Building* building);
// Repaints every polygon of the building as open passage (class 92).
void Bldg_EraseFootprint(Surface* surface, Building* building);
// The inner, passage and first door points again, from points 0 and 2 of the polygons.
void Bldg_StorePolygonPoints(Building* building);
// The base extent (leftmost and rightmost base corners and their y range) and the sort bounds.
void Bldg_ComputeBounds(Building* building);

// What placing the footprints asks of the land units; unset, a powder barrel leaves no keg.
struct FootprintHooks {
    // A powder keg carried by the barrel building, at its position.
    void (*placeKeg)(WorldObject* carrier, int32_t x, int32_t y) = nullptr;
};
extern FootprintHooks gFootprintHooks;

// After the layout: the scene origin from the loaded town, every footprint painted into the
// ground map, powder barrels turned into kegs, then the wall chains linked.
void Bldg_PlaceFootprints();
// A restored scene's ground map: every footprint painted again; the buildings stay as saved.
void Bldg_RedrawFootprints();

// The first building in list order whose rectangle (edges included) holds the point and whose
// type the filter accepts (null: any type); the building `except` is passed over.
Building* Bldg_FindAtPoint(int32_t x, int32_t y, bool (*accept)(uint32_t type), const Building* except);
