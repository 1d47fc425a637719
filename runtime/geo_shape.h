#pragma once
// Vector land shapes: polygon sets read from ".VF" files (map chunks and building outlines), their
// writer, snapping, the fine and coarse transforms into map pixels, and clipping.
//
// ".VF": "VF00", a pointer slot (ignored), bounds (4 x i32), i32 polygon count, then per polygon a
// 40-byte record (two pointer slots, i32 point count, u16 code, u16, box 4 x i32, i32, i32 detail
// flag) followed by its points (i32 x, i32 y).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/gfx/math.h"
#include "runtime/terrain_map.h"

// Code of a building outline's base polygon.
constexpr uint16_t kBaseOutlineKind = 87;

struct VfPolygon {
    uint16_t code = 0;
    uint16_t word14 = 0;             // carried as read
    WorldRect box{};                 // right and bottom inclusive
    int32_t word32 = 0;              // carried as read
    int32_t detail = 0;              // non-zero: not snapped, not drawn on the coarse map
    std::vector<MathPoint> working;  // transformed copy that is drawn
    std::vector<MathPoint> asRead;   // the file's points after snapping
};

struct VfShape {
    WorldRect bounds{};
    std::vector<VfPolygon> polygons;  // empty: an empty shape
};

// Reads a map chunk; with snap the points of polygons whose detail flag is 0 snap to the
// 40,960-unit grid offset by 20,480. A missing file gives false quietly; a file that is not a
// shape leaves the shape as it was; a hostile one is refused with one diagnostic line and leaves
// the shape empty.
bool Geo_LoadShape(std::string_view path, VfShape* shape, bool snap);
bool Geo_ParseShape(std::span<const uint8_t> bytes, std::string_view name, VfShape* shape, bool snap);
// Reads a building outline: points relative to the first polygon's box, bounds of the base outline.
bool Geo_ReadBaseShape(std::string_view path, VfShape* shape);
bool Geo_ParseBaseShape(std::span<const uint8_t> bytes, std::string_view name, VfShape* shape);
// The file image of a shape (its as-read points).
std::vector<uint8_t> Geo_WriteShape(const VfShape& shape);
bool Geo_SaveShape(std::string_view path, const VfShape& shape);
void Geo_FreeShape(VfShape* shape);

int32_t Geo_SnapCoordinate(int32_t value);
// A coarse map coordinate rounded to the nearest multiple of 16 (a remainder of 8 rounds up).
int32_t Geo_RoundCoarse(int32_t value);
void Geo_TransformFine(VfShape* shape, int32_t originX, int32_t originY);
void Geo_TransformCoarse(VfShape* shape, int32_t originX, int32_t originY);

// Edge bits of a point against a rectangle: 0x100 right of it, else 0x1000 left; plus 0x1 below,
// else 0x10 above.
uint32_t Geo_EdgeCode(int32_t x, int32_t y, const WorldRect& rect);
// Clips the polygon's working points to the rectangle (edges inclusive) into out; returns the count.
size_t Geo_ClipPolygon(const VfPolygon& polygon, std::vector<MathPoint>& out, const WorldRect& rect);
