/*
 * Checks the fixed byte layout of the sea map panel's saved block and the functions that move the
 * map's globals into and out of it. Map_PanelBlockFields lists each field's name, offset and
 * width. Map_EncodePanelBlock writes the current globals as little-endian bytes, and
 * Map_DecodePanelBlock loads them back. Map_ResetPanelBlock gives the new-game values. Each test
 * starts and ends with Map_ResetState, so globals set by one test never reach the next.
 */
#include "seamap/map_panel_block.h"

#include <gtest/gtest.h>

#include "engine/core/wire.h"
#include "seamap/map_state.h"

namespace {

class MapPanelBlockTest : public ::testing::Test {
protected:
    void SetUp() override { Map_ResetState(); }
    void TearDown() override { Map_ResetState(); }
};

TEST_F(MapPanelBlockTest, FieldsSitAtTheirOffsetsWithinTheBlock) {
    struct Expected {
        const char* name;
        uint32_t offset;
        uint32_t width;
    };
    // The table is in block order, so any gap between one entry's end and the next offset is
    // padding; for example lookoutMode ends at 2 and courseFlags starts at 4, leaving bytes 2 and
    // 3 unused.
    const Expected expected[] = {
        {"lookoutMode", 0, 2},
        {"courseFlags", 4, 4},
        {"scrollX", 8, 4},
        {"scrollY", 12, 4},
        {"scrollOffsetX", 16, 4},
        {"scrollOffsetY", 20, 4},
        {"remarkTicks", 24, 4},
        {"mateRemarkFlags", 28, 2},
        {"filterMask", 30, 2},
        {"filterImport", 32, 1},
        {"filterExport", 33, 1},
        {"filterWealth", 34, 1},
        {"filterWealthChoice", 35, 1},
        {"filterAttitude", 36, 1},
        {"filterPopulation", 37, 1},
        {"filterNation", 38, 1},
        {"infoTown", 40, 2},
        {"foundTown", 44, 4},
        {"gaugeScales", 48, 16},
        {"gaugeCrew", 64, 2},
        {"arrivalChoice", 68, 4},
        {"foundTownRow", 72, 4},
    };
    const auto fields = Map_PanelBlockFields();
    // Comparing the sizes first keeps the indexed loop below from reading past either list.
    ASSERT_EQ(fields.size(), std::size(expected));
    uint32_t end = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_STREQ(fields[i].name, expected[i].name);
        EXPECT_EQ(fields[i].offset, expected[i].offset) << expected[i].name;
        EXPECT_EQ(fields[i].width, expected[i].width) << expected[i].name;
        // Because end holds the previous field's offset plus width, this check also proves that
        // the offsets only ascend.
        EXPECT_GE(fields[i].offset, end) << "overlaps the field before: " << expected[i].name;
        end = fields[i].offset + fields[i].width;
    }
    // The last field ends at 72 + 4 = 76, inside the 104-byte block, so bytes 76 to 103 are spare.
    EXPECT_LE(end, kSeaPanelBlockSize);
    EXPECT_EQ(kSeaPanelBlockSize, 104u);
}

TEST_F(MapPanelBlockTest, EncodesTheGlobalsLittleEndianAndZeroesTheRest) {
    gLookoutMode = LOOKOUT_CRUISING;
    gCourseFlags = 0x00110980;
    gMapScrollX = -2;
    gMapFilterValues[FILTER_NATION] = 5;
    gInfoTown = 84;
    gGaugeCapacity.goods[1] = 1.5f;
    gGaugeCapacity.crew = 300;
    gFoundTownRow = 7;
    const auto block = Map_EncodePanelBlock();
    // LOOKOUT_CRUISING is expected to be stored as 128 in the two bytes at offset 0.
    EXPECT_EQ(Wire_LoadU16(&block[0]), 128u);
    EXPECT_EQ(Wire_LoadU32(&block[4]), 0x00110980u);
    // -2 in two's complement is 0xFFFFFFFE, so a negative scroll is kept as its bit pattern.
    EXPECT_EQ(Wire_LoadU32(&block[8]), 0xFFFFFFFEu);
    EXPECT_EQ(block[38], 5);
    // Map_ResetState leaves the filter values at -1, which a single signed byte stores as 0xFF.
    EXPECT_EQ(block[32], 0xFF);  // never chosen
    EXPECT_EQ(Wire_LoadU16(&block[40]), 84u);
    // goods[1] lies at 48 + 1 * 4 = 52, and 0x3FC00000 is the IEEE-754 single-precision pattern of
    // 1.5f.
    EXPECT_EQ(Wire_LoadU32(&block[52]), 0x3FC00000u);
    EXPECT_EQ(Wire_LoadU16(&block[64]), 300u);
    EXPECT_EQ(Wire_LoadU32(&block[72]), 7u);
    // These are the padding bytes between fields, which encoding must leave zero even when the
    // fields beside them are set.
    for (size_t i : {2u, 3u, 39u, 42u, 43u, 66u, 67u}) EXPECT_EQ(block[i], 0) << i;
    for (size_t i = 76; i < kSeaPanelBlockSize; ++i) EXPECT_EQ(block[i], 0) << i;
}

TEST_F(MapPanelBlockTest, DecodeRestoresWhatEncodeWrote) {
    gLookoutMode = LOOKOUT_5_MILES;
    gCourseFlags = COURSE_ZOOMED | COURSE_UNDER_WAY;
    gMapScrollOffsetY = -464;
    gMapRemarkTicks = 99999;
    gMateRemarkFlags = 0x2010;
    gMapFilterMask = 0x42;
    gMapFilterValues = {3, 1, 2, 0, 1, 2, 5};
    gFoundTown = 12;
    gGaugeCapacity.goods = {10.f, 20.f, 30.f, 40.f};
    gArrivalChoice = 3;
    const auto block = Map_EncodePanelBlock();
    // Resetting between encode and decode proves that the values come from the block and are not
    // left over in the globals.
    Map_ResetState();
    Map_DecodePanelBlock(block);
    EXPECT_EQ(gLookoutMode, LOOKOUT_5_MILES);
    EXPECT_EQ(gCourseFlags, COURSE_ZOOMED | COURSE_UNDER_WAY);
    EXPECT_EQ(gMapScrollOffsetY, -464);
    EXPECT_EQ(gMapRemarkTicks, 99999);
    EXPECT_EQ(gMateRemarkFlags, 0x2010);
    EXPECT_EQ(gMapFilterMask, 0x42);
    EXPECT_EQ(gMapFilterValues, (std::array<int8_t, kMapFilterCount>{3, 1, 2, 0, 1, 2, 5}));
    EXPECT_EQ(gFoundTown, 12);
    EXPECT_EQ(gGaugeCapacity.goods[3], 40.f);
    EXPECT_EQ(gArrivalChoice, 3);
    // Re-encoding must give the same bytes, so decoding restores every field the encoder wrote,
    // not only the ones checked above.
    EXPECT_EQ(Map_EncodePanelBlock(), block);
}

TEST_F(MapPanelBlockTest, NewGameBlockLeavesFiltersNeverChosen) {
    gMapFilterValues.fill(2);
    gLookoutMode = LOOKOUT_WEAKER;
    gCourseFlags = COURSE_UNDER_WAY;
    gInfoTown = 4;
    // Every global is first moved away from its new-game value, so each assertion shows that the
    // reset wrote it.
    Map_ResetPanelBlock();
    for (int8_t value : gMapFilterValues) EXPECT_EQ(value, -1);
    EXPECT_EQ(gLookoutMode, 0);
    EXPECT_EQ(gCourseFlags, 0u);
    EXPECT_EQ(gInfoTown, 0);
}

}  // namespace
