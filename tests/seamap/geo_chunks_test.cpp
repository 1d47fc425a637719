/*
 * Tests the chunk layer of the sea map. It covers the year list that picks which version of a
 * chunk file to load, the streaming of a two-by-two window of chunk files into gMapChunkSlots, and
 * the drawing of slot polygons into an 8-bit surface on the coarse and fine maps. It also covers
 * the rewriting of blocks around a 4 by 4 block of another code. The year list, the slots and the
 * chunk ids are globals, so tests and fixtures free them when they finish. ChunkFolderTest saves
 * chunk files into a temporary game folder before streaming, and ChunkDrawTest paints into a
 * buffer prefilled with 0xEE so that untouched pixels show.
 */
#include "seamap/geo_chunks.h"

#include <gtest/gtest.h>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "runtime/clock.h"
#include "seamap/sea_palette.h"
#include "shape_fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

// Geo_ChunkYear scans a chunk's years in file order and returns the first one not later than the
// campaign year. For 1680, 1650, 1630 and campaign 1660 it skips 1680 and returns 1650, although
// 1630 also qualifies. When no year qualifies, the list is empty or the id is absent (9), it
// returns kNoChunkYear.
TEST(MapYears, FirstYearInFileOrderNotAfterTheCampaign) {
    const struct {
        std::vector<int16_t> years;
        int32_t campaign;
        int32_t chosen;
    } cases[] = {
        {{1680, 1650, 1630}, 1660, 1650},
        {{1630, 1650, 1680}, 1660, 1630},
        {{1680, 1650, 1630}, 1620, kNoChunkYear},
        {{1650}, 1650, 1650},
        {{}, 1700, kNoChunkYear},
    };
    for (const auto& c : cases) {
        // Entry 8 sits beside entry 7, so a lookup of 7 has to match on the id rather than take
        // the first entry.
        gMapYearList = {MapYearEntry{7, c.years}, MapYearEntry{8, {1600}}};
        EXPECT_EQ(Geo_ChunkYear(7, c.campaign), c.chosen) << c.campaign;
    }
    EXPECT_EQ(Geo_ChunkYear(9, 1700), kNoChunkYear);
    Geo_FreeMapYearData();
}

// The expected size gives the layout: a 4-byte entry count, then for each entry a 2-byte id, a
// 4-byte year count and 2 bytes per year. That makes 4 + (6 + 4) + 6 + (6 + 2) = 28 bytes for
// these three entries. The id -3 comes back signed, and writing the parsed list reproduces the
// same bytes.
TEST(MapYears, FileRoundTripAndLayout) {
    const std::vector<MapYearEntry> entries = {{12, {1680, 1650}}, {-3, {}}, {599, {1700}}};
    const std::vector<uint8_t> bytes = Geo_WriteMapYearData(entries);
    ASSERT_EQ(bytes.size(), 4u + (6 + 4) + 6 + (6 + 2));
    EXPECT_EQ(Wire_LoadU16(bytes.data() + 4), 12u);
    EXPECT_EQ(Wire_LoadU32(bytes.data() + 6), 2u);
    EXPECT_EQ(Wire_LoadU16(bytes.data() + 10), 1680u);
    ASSERT_TRUE(Geo_ParseMapYearData(bytes));
    ASSERT_EQ(gMapYearList.size(), 3u);
    EXPECT_EQ(gMapYearList[0].years, (std::vector<int16_t>{1680, 1650}));
    EXPECT_EQ(gMapYearList[1].chunkId, -3);
    EXPECT_EQ(Geo_WriteMapYearData(gMapYearList), bytes);
    Geo_FreeMapYearData();
}

// Every proper prefix of a valid file is refused and leaves gMapYearList empty, so a failed parse
// keeps neither partial entries nor those of an earlier parse. The patched cases overwrite the
// entry count at offset 0, or the first entry's year count at offset 6, with negative, oversized
// or mismatching values, and each one is refused.
TEST(MapYears, CutsAndBadCountsAreRefused) {
    const std::vector<uint8_t> bytes =
        Geo_WriteMapYearData(std::vector<MapYearEntry>{{12, {1680, 1650}}, {13, {1700}}});
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_FALSE(Geo_ParseMapYearData(cut)) << length;
        EXPECT_TRUE(gMapYearList.empty()) << length;
    }
    const struct {
        size_t offset;
        int32_t value;
    } cases[] = {{0, -1}, {0, 32768}, {0, 3}, {6, -1}, {6, 0x7FFFFFFF}, {6, 3}};
    for (const auto& c : cases) {
        std::vector<uint8_t> patched = bytes;
        PatchI32(patched, c.offset, c.value);
        EXPECT_FALSE(Geo_ParseMapYearData(patched)) << c.offset << " " << c.value;
        EXPECT_TRUE(gMapYearList.empty());
    }
}

// Each test starts with zeroed chunk ids and empty slots, and Data/MapBits is created before any
// chunk file is written. TearDown also frees the year list that some tests load.
class ChunkFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        File_SetGameFolder(folder.path());
        File_CreateFolder("Data/MapBits");
        gMapChunkIds = {};
        Geo_FreeChunkSlots();
    }
    void TearDown() override {
        Geo_FreeChunkSlots();
        Geo_FreeMapYearData();
    }
    // The code of a slot's first polygon, -1 for an empty slot.
    static int CodeOf(size_t slot) {
        return gMapChunkSlots[slot].polygons.empty() ? -1 : gMapChunkSlots[slot].polygons[0].code;
    }
    // Each saved file holds one triangle whose code tells which file ended up in a slot. A failed
    // ASSERT here ends only this helper, not the calling test.
    static void Save(int32_t id, int32_t year, uint16_t code) {
        ASSERT_TRUE(Geo_SaveShape(Geo_ChunkPath(id, year), MakeShape({MakePolygon(code, {{0, 0}, {1, 0}, {1, 1}})})));
    }
    TempFolder folder;
};

// The position lies in column 2 and row 3, and the window holds that chunk with its east, south
// and south-east neighbours: 92, 93, 122, 123, ids stepping by 30 per row. Chunk 92 has no year
// entry and loads its yearless file (code 8). For 93 the year 1660 picks the 1650 file (code 16)
// over the yearless one (24). Chunk 122 has no file, so slot 2 stays empty.
TEST_F(ChunkFolderTest, StreamsTheTwoByTwoChunksAndKeepsThem) {
    ASSERT_TRUE(
        File_Write("Data/MapYearData.dat", Geo_WriteMapYearData(std::vector<MapYearEntry>{{93, {1680, 1650, 1630}}})));
    ASSERT_TRUE(Geo_LoadMapYearData());
    gDate.year = 1660;
    Save(92, kNoChunkYear, 8);
    Save(93, 1650, 16);
    Save(93, kNoChunkYear, 24);
    Save(123, kNoChunkYear, 32);
    Geo_StreamChunks(2 * kChunkSize + 5, 3 * kChunkSize + 7);
    EXPECT_EQ(gMapChunkIds, (std::array<int32_t, 4>{92, 93, 122, 123}));
    EXPECT_EQ(gMapChunkSlots[0].polygons.size(), 1u);
    EXPECT_EQ(CodeOf(0), 8);
    EXPECT_EQ(CodeOf(1), 16);
    EXPECT_TRUE(gMapChunkSlots[2].polygons.empty());
    EXPECT_EQ(CodeOf(3), 32);

    // The second call loads nothing: the files may go and the year may pass.
    File_Delete(Geo_ChunkPath(92, kNoChunkYear));
    // At 1690 chunk 93 would now choose its 1680 version, and chunk 92's file is gone. Neither
    // matters, because slots that already hold a chunk are not reloaded for an unchanged window.
    gDate.year = 1690;
    Geo_StreamChunks(2 * kChunkSize, 3 * kChunkSize);
    EXPECT_EQ(CodeOf(0), 8);
    EXPECT_EQ(CodeOf(1), 16);
    // An empty slot is tried again.
    Save(122, kNoChunkYear, 40);
    // The window is unchanged, yet the empty slot 2 now picks up the newly saved file for chunk
    // 122 (code 40).
    Geo_StreamChunks(2 * kChunkSize, 3 * kChunkSize);
    EXPECT_EQ(CodeOf(2), 40);

    // One chunk east: the old slots are emptied and reloaded in their new places.
    gDate.year = 1660;
    // The year is set back to 1660 before moving, so chunk 93 reloads its 1650 file (16) into slot
    // 0. Chunk 123 reloads into slot 2 (32), and chunk 94 has no file, so slot 1 is empty.
    Geo_StreamChunks(3 * kChunkSize, 3 * kChunkSize);
    EXPECT_EQ(gMapChunkIds, (std::array<int32_t, 4>{93, 94, 123, 124}));
    EXPECT_EQ(CodeOf(0), 16);
    EXPECT_EQ(CodeOf(2), 32);
    EXPECT_TRUE(gMapChunkSlots[1].polygons.empty());
}

// A window reaching past the last row (y at 30 chunks) or past the last column (x at 31 chunks)
// leaves gMapChunkIds as it was, so the slots keep their chunks.
TEST_F(ChunkFolderTest, NothingHappensPastTheLastRows) {
    gMapChunkIds = {1, 2, 3, 4};
    Geo_StreamChunks(kChunkSize, 30 * kChunkSize);
    EXPECT_EQ(gMapChunkIds, (std::array<int32_t, 4>{1, 2, 3, 4}));
    Geo_StreamChunks(31 * kChunkSize, 0);
    EXPECT_EQ(gMapChunkIds, (std::array<int32_t, 4>{1, 2, 3, 4}));
}

// Setting the 32-bit value at offset 24 of a valid shape file to 1000 makes the load fail, and
// slot 0 stays empty instead of holding part of the shape.
TEST_F(ChunkFolderTest, ARefusedChunkLeavesItsSlotEmpty) {
    std::vector<uint8_t> bytes = Geo_WriteShape(MakeShape({MakePolygon(8, {{0, 0}, {1, 0}, {1, 1}})}));
    PatchI32(bytes, 24, 1000);
    ASSERT_TRUE(File_Write(Geo_ChunkPath(0, kNoChunkYear), bytes));
    Geo_StreamChunks(0, 0);
    EXPECT_TRUE(gMapChunkSlots[0].polygons.empty());
}

// The sea palette is built before drawing. The 64 by 64 buffer, 64 bytes per row, is filled with
// 0xEE so that any pixel a draw leaves alone still reads 0xEE.
class ChunkDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Geo_FreeChunkSlots();
        Sea_BuildPalette();
        pixels.assign(64 * 64, 0xEE);
        desc = SurfaceDesc{64, 64, 64, 8, pixels.data()};
    }
    void TearDown() override { Geo_FreeChunkSlots(); }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y * 64 + x)]; }
    std::vector<uint8_t> pixels;
    SurfaceDesc desc;
};

// Code 136 shares its colour with code 83 in gTerrainCodeColours, so byte 83 is painted. In mode 1
// a pixel is 256 units: (102048 - 100000) / 256 = 8 and (104096 - 100000) / 256 = 16. That sets
// columns and rows 8 to 15.
TEST_F(ChunkDrawTest, FinePolygonPaintsTheLowestByteOfItsColour) {
    // Map pixels 8..16 from the origin (100,000, 200,000): right and bottom edges stay out.
    gMapChunkSlots[1] =
        MakeShape({MakePolygon(136, {{102048, 202048}, {104096, 202048}, {104096, 204096}, {102048, 204096}})});
    Geo_DrawChunks(&desc, WorldRect{0, 0, 64, 64}, 1, 100000, 200000, gTerrainCodeColours);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 8 && x < 16 && y >= 8 && y < 16;
            ASSERT_EQ(At(x, y), inside ? 83 : 0xEE) << x << "," << y;
        }
    }
}

// In mode 0 the polygon made with the extra argument 1 is skipped, and code 48 paints byte 40
// through gSeaCodeColours. In mode 1 both polygons are drawn in list order, so the small one (48)
// overwrites the detail one (88) at pixels 0 to 15. The detail polygon spans (40960 - 16384) / 256
// = 96 pixels and covers the rest of the surface.
TEST_F(ChunkDrawTest, DetailPolygonsOnlyOnTheFineMapAndLaterPolygonsOnTop) {
    const VfPolygon detail = MakePolygon(88, {{0, 0}, {40960, 0}, {40960, 40960}, {0, 40960}}, 1);
    const VfPolygon small = MakePolygon(48, {{0, 0}, {20480, 0}, {20480, 20480}, {0, 20480}});
    gMapChunkSlots[0] = MakeShape({detail, small});
    Geo_DrawChunks(&desc, WorldRect{0, 0, 64, 64}, 0, 0, 0, gSeaCodeColours);
    EXPECT_EQ(At(0, 0), 40);  // 20,480 units is 8 coarse pixels, rounded up to 16
    EXPECT_EQ(At(15, 15), 40);
    EXPECT_EQ(At(16, 0), 0xEE);  // the detail polygon is left out
    pixels.assign(pixels.size(), 0xEE);
    // Fine pixels are 256 units: from this origin the small polygon covers pixels 0..15.
    Geo_DrawChunks(&desc, WorldRect{0, 0, 64, 64}, 1, 16384, 16384, gTerrainCodeColours);
    EXPECT_EQ(At(0, 0), 48);
    EXPECT_EQ(At(15, 15), 48);
    EXPECT_EQ(At(16, 15), 88);
    EXPECT_EQ(At(63, 63), 88);
    EXPECT_EQ(At(63, 0), 88);
}

// The triangle ends exactly at x = 0, and right edges are left out, so it sets no pixel.
// Geo_DrawPolygons draws a shape given directly rather than the slots, and with mode 2 it draws
// nothing.
TEST_F(ChunkDrawTest, PolygonsOutsideTheRectangleOrOtherModesDrawNothing) {
    gMapChunkSlots[0] = MakeShape({MakePolygon(8, {{-40960, 0}, {0, 0}, {0, 40960}})});
    Geo_DrawChunks(&desc, WorldRect{0, 0, 64, 64}, 1, 0, 0, gTerrainCodeColours);
    Geo_DrawPolygons(&desc, MakeShape({MakePolygon(8, {{0, 0}, {40, 0}, {40, 40}})}), WorldRect{0, 0, 64, 64}, 2,
                     gTerrainCodeColours);
    for (uint8_t pixel : pixels) ASSERT_EQ(pixel, 0xEE);
}

// A map of one code with a single 4 x 4 block of another height at (200, 200).
struct SteepCase {
    uint8_t ground;
    uint8_t raised;
    int fill;  // -1: nothing is rewritten
};

// Builds the 640 by 640 map, and when fill is not -1 also the fill the eight surrounding 4 by 4
// blocks should receive. The corner triangles differ in size: the top-left block takes the 6 cells
// with column + row >= 4, while the bottom-right block takes the 10 cells with column + row <= 3.
std::vector<uint8_t> ExpectedRing(const SteepCase& c) {
    std::vector<uint8_t> map(640 * 640, c.ground);
    const auto set = [&map](int x, int y, uint8_t v) { map[static_cast<size_t>(y * 640 + x)] = v; };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) set(200 + column, 200 + row, c.raised);
    }
    if (c.fill < 0) return map;
    const uint8_t fill = static_cast<uint8_t>(c.fill);
    // Edge neighbours whole, corner neighbours the triangle that faces the raised block.
    const struct {
        int x;
        int y;
        bool (*inside)(int, int);
    } blocks[] = {
        {196, 196, [](int col, int row) { return col + row >= 4; }},
        {200, 196, [](int, int) { return true; }},
        {204, 196, [](int col, int row) { return row > col; }},
        {196, 200, [](int, int) { return true; }},
        {204, 200, [](int, int) { return true; }},
        {196, 204, [](int col, int row) { return col >= row; }},
        {200, 204, [](int, int) { return true; }},
        {204, 204, [](int col, int row) { return col + row <= 3; }},
    };
    for (const auto& block : blocks) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                if (block.inside(column, row)) set(block.x + column, block.y + row, fill);
            }
        }
    }
    return map;
}

// Each case starts from the unmarked map and compares the whole result with ExpectedRing. The
// pairs 96/98 and 8/15 ring the block with 0x80, and 97/99 with 0x81. The pairs 96/97 and 100/100
// must leave the map untouched.
TEST(SteepGround, ARaisedBlockIsRingedByMarks) {
    const SteepCase cases[] = {{96, 98, 0x80}, {97, 99, 0x81}, {96, 97, -1}, {100, 100, -1}, {8, 15, 0x80}};
    for (const SteepCase& c : cases) {
        std::vector<uint8_t> map = ExpectedRing(SteepCase{c.ground, c.raised, -1});
        SurfaceDesc desc{640, 640, 640, 8, map.data()};
        Geo_MarkSteepGround(&desc);
        EXPECT_TRUE(map == ExpectedRing(c)) << int{c.ground} << " " << int{c.raised};
    }
}

// Columns 0 to 3 hold 99 on every row, on the left edge of the map, while every other cell holds
// 96.
TEST(SteepGround, TheOuterBorderStaysAsDrawn) {
    std::vector<uint8_t> map(640 * 640, 96);
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 4; ++x) map[static_cast<size_t>(y * 640 + x)] = 99;
    }
    const std::vector<uint8_t> before = map;
    SurfaceDesc desc{640, 640, 640, 8, map.data()};
    Geo_MarkSteepGround(&desc);
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 4; ++x) ASSERT_EQ(map[static_cast<size_t>(y * 640 + x)], 99);
    }
    // The column of blocks beside the raised border is marked whole, below the top border.
    EXPECT_EQ(map[static_cast<size_t>(100 * 640 + 5)], 0x80);
    EXPECT_EQ(map[static_cast<size_t>(2 * 640 + 5)], 96);
    // Fails if nothing was rewritten, so the border checks above cannot pass on a map that was
    // never touched.
    EXPECT_NE(map, before);
}

}  // namespace
