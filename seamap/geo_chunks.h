#pragma once
// The map chunks around the view: the 30 x 20 grid of 8,192,000-unit chunk files, the yearly
// variants of their coastlines, the four slots kept around the terrain map, and their drawing
// into the terrain-code map.
//
// "Data/MapYearData.dat": i32 entry count, then per entry i16 chunk id, i32 year count n and
// n x i16 year.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geo_shape.h"
#include "seamap/geo_colours.h"

constexpr const char* kMapYearPath = "Data/MapYearData.dat";

constexpr int32_t kChunkSize = 8192000;
constexpr int32_t kChunkColumns = 30;
constexpr int32_t kNoChunkYear = -1;

struct MapYearEntry {
    int16_t chunkId = 0;
    std::vector<int16_t> years;  // file order
};

// Slot 0 chunk (cx, cy), 1 (cx + 1, cy), 2 (cx, cy + 1), 3 (cx + 1, cy + 1).
extern std::array<VfShape, 4> gMapChunkSlots;
extern std::array<int32_t, 4> gMapChunkIds;
extern std::vector<MapYearEntry> gMapYearList;

// The year whose variant a chunk uses in the given campaign year (kNoChunkYear: the base file).
int32_t Geo_ChunkYear(int32_t chunkId, int32_t campaignYear);
std::string Geo_ChunkPath(int32_t chunkId, int32_t year);
// Keeps the slots holding the 2 x 2 chunks whose top-left chunk contains (x, y).
void Geo_StreamChunks(int32_t x, int32_t y);
void Geo_FreeChunkSlots();

// False when the file is missing (quietly) or refused (one diagnostic line; the list stays empty).
bool Geo_LoadMapYearData();
bool Geo_ParseMapYearData(std::span<const uint8_t> bytes);
std::vector<uint8_t> Geo_WriteMapYearData(std::span<const MapYearEntry> entries);
void Geo_FreeMapYearData();

// Mode 0 coarse (detail polygons left out), 1 fine; any other mode draws nothing. The rectangle
// is in map pixels; each polygon paints the lowest byte sharing its code's colour in the table.
void Geo_DrawPolygons(const SurfaceDesc* desc, const VfShape& shape, const WorldRect& rect, int mode,
                      const CodeColourTable& table);
void Geo_DrawChunks(const SurfaceDesc* desc, const WorldRect& rect, int mode, int32_t originX, int32_t originY,
                    const CodeColourTable& table);
// Stream and draw the chunks into gTerrainMap for the sailing (coarse) or battle (fine) map; the
// fine drawing then marks steep ground.
void Geo_DrawCoarse(const WorldRect& rect, int32_t originX, int32_t originY);
void Geo_DrawFine(const WorldRect& rect, int32_t originX, int32_t originY);
// Rewrites the 4 x 4 blocks of a 640 x 640 battle map where the ground steps by two levels or more.
void Geo_MarkSteepGround(const SurfaceDesc* desc);
