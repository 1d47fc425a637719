/*
 * Keeps the four map chunks around a point loaded and picks each chunk's yearly coastline variant
 * from the map-year list. It paints their polygons into a map surface as terrain-code bytes.
 * Geo_DrawCoarse and Geo_DrawFine first stream the 2 x 2 chunks around the origin into
 * gMapChunkSlots. They then move each slot's shape to the origin and fill the polygons that
 * overlap the rectangle. The fine path afterwards rewrites steep 4 x 4 blocks from corner heights
 * sampled off the painted map. The map-year list is read and written in one binary layout, and a
 * refused file leaves the list empty.
 */
#include "seamap/geo_chunks.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/gfx/draw.h"
#include "runtime/clock.h"
#include "runtime/terrain_sample.h"
#include "seamap/sea_palette.h"

std::array<VfShape, 4> gMapChunkSlots{};
std::array<int32_t, 4> gMapChunkIds{};
std::vector<MapYearEntry> gMapYearList;

namespace {
// Caps both the entry count and each year count, so a corrupt count cannot size a huge list.
constexpr int32_t kMaxYearCount = 32767;

// Edges that only touch do not count: a box whose right edge equals the rectangle's left edge is
// left out.
bool OverlapsStrictly(const WorldRect& box, const WorldRect& rect) {
    return box.right > rect.left && box.bottom > rect.top && box.left < rect.right && box.top < rect.bottom;
}

// Clears the list so that a refused file never leaves part of its entries behind.
bool RefuseYearData(const char* what) {
    Debug_Printf("Map-year file '%s': %s.\n", kMapYearPath, what);
    gMapYearList.clear();
    return false;
}

// The byte written over each cell of a 4 x 4 block, by the cell's column and row.
enum class SteepFill { kNothing, kWhole, kSouthEast, kSouthWest, kNorthEast, kNorthWest };

// A value equal to the pivot lies on neither side, so (2, 3) about pivot 2 gives false.
bool OppositeSides(int32_t a, int32_t b, int32_t pivot) { return (a < pivot && b > pivot) || (a > pivot && b < pivot); }

// When three corners equal nw, the fourth decides alone: its triangle is filled when it lies two
// or more levels from nw. For example nw = ne = sw = 3 and se = 5 give kSouthEast. Otherwise the
// block is filled whole, in its north-west part, or not at all. For example nw = 1, ne = sw = 2
// and se = 3 reach the last test and give kNorthWest, since se - nw = 2.
SteepFill ChooseSteepFill(int32_t nw, int32_t ne, int32_t sw, int32_t se) {
    const auto steep = [nw](int32_t corner) { return std::abs(corner - nw) >= 2; };
    if (nw == ne && nw == sw) return steep(se) ? SteepFill::kSouthEast : SteepFill::kNothing;
    if (nw == ne && nw == se) return steep(sw) ? SteepFill::kSouthWest : SteepFill::kNothing;
    if (nw == sw && nw == se) return steep(ne) ? SteepFill::kNorthEast : SteepFill::kNothing;
    if (nw == ne) return OppositeSides(se, sw, nw) || steep(se) ? SteepFill::kWhole : SteepFill::kNothing;
    if (nw == sw) return OppositeSides(se, ne, nw) || steep(se) ? SteepFill::kWhole : SteepFill::kNothing;
    if (OppositeSides(ne, sw, nw)) return SteepFill::kWhole;
    // Here ne and sw both lie below nw, because sw == nw was handled above. So an se at or above
    // nw fills the whole block.
    if (nw > ne) {
        if (se >= nw) return SteepFill::kWhole;
        return nw - se >= 2 ? SteepFill::kNorthWest : SteepFill::kNothing;
    }
    // Here ne and sw both lie above nw, so an se at or below nw fills the whole block.
    if (se <= nw) return SteepFill::kWhole;
    return se - nw >= 2 ? SteepFill::kNorthWest : SteepFill::kNothing;
}

// Column and row each run 0..3. The triangles differ in size: kSouthEast and kSouthWest fill 6
// cells, while kNorthEast and kNorthWest fill 10.
bool CellFilled(SteepFill fill, int column, int row) {
    switch (fill) {
        case SteepFill::kWhole: return true;
        case SteepFill::kSouthEast: return column + row >= 4;
        case SteepFill::kSouthWest: return row > column;
        case SteepFill::kNorthEast: return column >= row;
        case SteepFill::kNorthWest: return column + row <= 3;
        case SteepFill::kNothing: return false;
    }
    return false;
}

BlockHeights Sample(const SurfaceDesc* desc, int32_t x, int32_t y) {
    BlockHeights heights;
    Terrain_SampleBlockHeights(desc, &heights, x, y);
    return heights;
}

// The samples of three rows of blocks: the row above the block being marked, its own, the one below.
struct BlockRows {
    std::vector<BlockHeights> above;
    std::vector<BlockHeights> here;
    std::vector<BlockHeights> below;
};

// Takes one sample per 4-pixel block across the width: a width of 640 gives 160 samples at x = 0,
// 4, ..., 636.
void SampleRow(const SurfaceDesc* desc, int32_t y, std::vector<BlockHeights>& row) {
    row.resize(static_cast<size_t>(desc->width / 4));
    for (size_t block = 0; block < row.size(); ++block) row[block] = Sample(desc, static_cast<int32_t>(4 * block), y);
}

// Marks the block at (x, y) from its and its eight neighbours' samples; true when it wrote any.
bool MarkSteepBlock(const SurfaceDesc* desc, int32_t x, int32_t y, const BlockRows& rows) {
    // Reads the blocks left and right of at, so at must be at least 1 and less than the row size
    // minus one. The walk in Geo_MarkSteepGround keeps x within 4..width - 8 to meet this.
    const size_t at = static_cast<size_t>(x / 4);
    const BlockHeights& own = rows.here[at];
    const BlockHeights& aboveLeft = rows.above[at - 1];
    const BlockHeights& above = rows.above[at];
    const BlockHeights& aboveRight = rows.above[at + 1];
    const BlockHeights& left = rows.here[at - 1];
    const BlockHeights& right = rows.here[at + 1];
    const BlockHeights& belowLeft = rows.below[at - 1];
    const BlockHeights& below = rows.below[at];
    const BlockHeights& belowRight = rows.below[at + 1];
    // Each corner's height is the highest of the four blocks that meet there, so a step shows on
    // whichever side of the corner it lies.
    const int32_t nw = Terrain_MaxOf4(own.corner[kCornerNW], aboveLeft.corner[kCornerSE], above.corner[kCornerSW],
                                      left.corner[kCornerNE]);
    const int32_t ne = Terrain_MaxOf4(own.corner[kCornerNE], above.corner[kCornerSE], aboveRight.corner[kCornerSW],
                                      right.corner[kCornerNW]);
    const int32_t sw = Terrain_MaxOf4(own.corner[kCornerSW], left.corner[kCornerSE], belowLeft.corner[kCornerNE],
                                      below.corner[kCornerNW]);
    const int32_t se = Terrain_MaxOf4(own.corner[kCornerSE], right.corner[kCornerSW], below.corner[kCornerNE],
                                      belowRight.corner[kCornerNW]);
    const SteepFill fill = ChooseSteepFill(nw, ne, sw, se);
    if (fill == SteepFill::kNothing) return false;
    // Every written cell gets the same byte: the high bit set over the lower of the block's west
    // and east edge values.
    const uint8_t byte = static_cast<uint8_t>(0x80 | std::min(own.edge[kWest], own.edge[kEast]));
    for (int row = 0; row < 4; ++row) {
        uint8_t* line = desc->pixels + static_cast<size_t>(y + row) * static_cast<size_t>(desc->pitch);
        for (int column = 0; column < 4; ++column) {
            if (CellFilled(fill, column, row)) line[x + column] = byte;
        }
    }
    return true;
}
}  // namespace

int32_t Geo_ChunkYear(int32_t chunkId, int32_t campaignYear) {
    // Searches every entry with this chunk id, and a later entry with a matching year replaces an
    // earlier one's result. Each list is walked from its end, so the year kept is the first one in
    // file order that is not after campaignYear. For example, years {1800, 1750, 1700} and
    // campaign year 1760 keep 1700 and then 1750, giving 1750. When no year qualifies,
    // kNoChunkYear stays.
    int32_t year = kNoChunkYear;
    for (const MapYearEntry& entry : gMapYearList) {
        if (entry.chunkId != chunkId) continue;
        for (auto it = entry.years.rbegin(); it != entry.years.rend(); ++it) {
            if (*it <= campaignYear) year = *it;
        }
    }
    return year;
}

std::string Geo_ChunkPath(int32_t chunkId, int32_t year) {
    char path[64];
    if (year == kNoChunkYear) {
        // Chunk 37 with no variant gives "Data/MapBits/MapChunk37.VF"; with year 1750 it gives
        // "Data/MapBits/MapChunk37_1750.VF".
        std::snprintf(path, sizeof path, "Data/MapBits/MapChunk%d.VF", chunkId);
    } else {
        std::snprintf(path, sizeof path, "Data/MapBits/MapChunk%d_%d.VF", chunkId, year);
    }
    return path;
}

void Geo_StreamChunks(int32_t x, int32_t y) {
    // For example x = 20,000,000 and y = 9,000,000 give column 2, row 1 and id 32, so the slots
    // want chunks 32, 33, 62 and 63.
    const int32_t column = x / kChunkSize;
    const int32_t row = y / kChunkSize;
    // Past these limits the slots are left as they were.
    if (column > kChunkColumns || row + 1 > kChunkColumns) return;
    const int32_t id = column + kChunkColumns * row;
    const std::array<int32_t, 4> ids = {id, id + 1, id + kChunkColumns, id + kChunkColumns + 1};
    for (size_t slot = 0; slot < ids.size(); ++slot) {
        // A slot whose chunk changed is emptied first. Any empty slot, whether new or left empty
        // by a failed load, is loaded again on every call.
        if (ids[slot] != gMapChunkIds[slot]) Geo_FreeShape(&gMapChunkSlots[slot]);
        if (!gMapChunkSlots[slot].polygons.empty()) continue;
        const int32_t year = Geo_ChunkYear(ids[slot], gDate.year);
        Geo_LoadShape(Geo_ChunkPath(ids[slot], year), &gMapChunkSlots[slot], true);
    }
    // The ids are stored even for slots whose load left them empty.
    gMapChunkIds = ids;
}

void Geo_FreeChunkSlots() {
    for (VfShape& slot : gMapChunkSlots) Geo_FreeShape(&slot);
}

bool Geo_ParseMapYearData(std::span<const uint8_t> bytes) {
    // Cleared first, so a failed parse never mixes old and new entries.
    gMapYearList.clear();
    Reader in(bytes);
    const int32_t entries = in.i32();
    if (!in.ok()) return RefuseYearData("cut short in its header");
    if (entries < 0 || entries > kMaxYearCount) return RefuseYearData("bad entry count");
    for (int32_t i = 0; i < entries; ++i) {
        MapYearEntry entry;
        entry.chunkId = in.i16();
        const int32_t years = in.i32();
        if (!in.ok()) return RefuseYearData("cut short in an entry");
        // Each year takes two bytes, so a count above half the remaining bytes is refused before
        // the resize. This also ensures the year reads below have their bytes.
        if (years < 0 || years > kMaxYearCount || static_cast<size_t>(years) > in.remaining() / 2) {
            return RefuseYearData("bad year count");
        }
        entry.years.resize(static_cast<size_t>(years));
        for (int16_t& year : entry.years) year = in.i16();
        gMapYearList.push_back(std::move(entry));
    }
    // Any bytes after the last entry are ignored.
    return true;
}

bool Geo_LoadMapYearData() {
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(kMapYearPath);
    // A missing file is quiet: no diagnostic is printed, and the list is left empty.
    if (!bytes) {
        gMapYearList.clear();
        return false;
    }
    return Geo_ParseMapYearData(*bytes);
}

// Writes the same layout that Geo_ParseMapYearData reads, so parsing this output gives back the
// same entries.
std::vector<uint8_t> Geo_WriteMapYearData(std::span<const MapYearEntry> entries) {
    Writer out;
    out.i32(static_cast<int32_t>(entries.size()));
    for (const MapYearEntry& entry : entries) {
        out.i16(entry.chunkId);
        out.i32(static_cast<int32_t>(entry.years.size()));
        for (int16_t year : entry.years) out.i16(year);
    }
    return out.take();
}

void Geo_FreeMapYearData() {
    gMapYearList.clear();
    // shrink_to_fit gives back the list's capacity as well as its entries.
    gMapYearList.shrink_to_fit();
}

void Geo_DrawPolygons(const SurfaceDesc* desc, const VfShape& shape, const WorldRect& rect, int mode,
                      const CodeColourTable& table) {
    if (mode != 0 && mode != 1) return;
    // One buffer is reused by every call, so its capacity survives across polygons and frames.
    static std::vector<MathPoint> clipped;
    for (const VfPolygon& polygon : shape.polygons) {
        if (mode == 0 && polygon.detail != 0) continue;
        if (!OverlapsStrictly(polygon.box, rect)) continue;
        // A clip with fewer than two points has nothing to fill.
        if (Geo_ClipPolygon(polygon, clipped, rect) < 2) continue;
        Gfx_FillPolygon(desc, nullptr, clipped, Geo_PaintedByte(table, static_cast<uint8_t>(polygon.code)));
    }
}

void Geo_DrawChunks(const SurfaceDesc* desc, const WorldRect& rect, int mode, int32_t originX, int32_t originY,
                    const CodeColourTable& table) {
    if (!desc || !desc->pixels) return;
    for (VfShape& slot : gMapChunkSlots) {
        if (slot.polygons.empty()) continue;
        // Each call moves the slot's shape to the origin in place, using the fine or coarse
        // transform to match the drawing.
        if (mode == 1) {
            Geo_TransformFine(&slot, originX, originY);
        } else {
            Geo_TransformCoarse(&slot, originX, originY);
        }
        // mode & 1 draws even modes as coarse and odd modes as fine.
        if (OverlapsStrictly(slot.bounds, rect)) Geo_DrawPolygons(desc, slot, rect, mode & 1, table);
    }
}

void Geo_DrawCoarse(const WorldRect& rect, int32_t originX, int32_t originY) {
    Geo_StreamChunks(originX, originY);
    Geo_DrawChunks(&gTerrainMapDesc, rect, 0, originX, originY, gSeaCodeColours);
}

void Geo_DrawFine(const WorldRect& rect, int32_t originX, int32_t originY) {
    Geo_StreamChunks(originX, originY);
    Geo_DrawChunks(&gTerrainMapDesc, rect, 1, originX, originY, gTerrainCodeColours);
    // Runs after the chunks are drawn, because it samples the codes they painted.
    Geo_MarkSteepGround(&gTerrainMapDesc);
}

// A block's marks change its own sample only, so each block is sampled once and again after it is
// marked: the blocks before it in the walk are read as marked, those after it as drawn.
void Geo_MarkSteepGround(const SurfaceDesc* desc) {
    if (!desc || !desc->pixels) return;
    BlockRows rows;
    SampleRow(desc, 0, rows.above);
    SampleRow(desc, 4, rows.here);
    // Border blocks are never marked. For a height of 640, y runs from 4 to 632, leaving out the
    // first and last block rows; columns are treated the same way.
    for (int32_t y = 4; y + 8 <= desc->height; y += 4) {
        SampleRow(desc, y + 4, rows.below);
        for (int32_t x = 4; x + 8 <= desc->width; x += 4) {
            if (MarkSteepBlock(desc, x, y, rows)) rows.here[static_cast<size_t>(x / 4)] = Sample(desc, x, y);
        }
        // Moves the rows up by one: the marked row becomes above, and the old above buffer becomes
        // below, which SampleRow refills on the next pass.
        std::swap(rows.above, rows.here);
        std::swap(rows.here, rows.below);
    }
}
