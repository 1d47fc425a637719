/*
 * Tests the code colour tables. Geo_InitCodeColours fills gTerrainCodeColours through code 143 and
 * leaves later entries as they were, and Geo_SetCodePalette turns the table into gCodePalette
 * entries. Geo_PaintedByte chooses the byte a polygon of a given code writes, namely the lowest
 * code with the same colour. Sea_BuildPalette derives gSeaCodeColours by copying terrain colours
 * from other codes.
 */
#include "seamap/geo_colours.h"

#include <gtest/gtest.h>

#include "seamap/sea_palette.h"

namespace {

// Prefilling with 0x123456 shows which entries are written: entry 144 keeps it, and codes 83 and
// 136 share one colour. The table is then zeroed and filled again, so later tests see a zero tail.
TEST(CodeColours, TableEntriesAndTheUntouchedTail) {
    gTerrainCodeColours.fill(0x123456);
    Geo_InitCodeColours();
    EXPECT_EQ(gTerrainCodeColours[0], 0x000000u);
    EXPECT_EQ(gTerrainCodeColours[7], 0xFF0000u);
    EXPECT_EQ(gTerrainCodeColours[83], 0x808080u);
    EXPECT_EQ(gTerrainCodeColours[136], 0x808080u);
    EXPECT_EQ(gTerrainCodeColours[143], 0xFF8080u);
    EXPECT_EQ(gTerrainCodeColours[109], 0x3C46C0u);
    EXPECT_EQ(gTerrainCodeColours[144], 0x123456u);
    gTerrainCodeColours.fill(0);
    Geo_InitCodeColours();
}

TEST(CodeColours, PaletteEntryBytesAreRedGreenBlueFlags) {
    const PaletteEntry entry = Geo_PaletteEntry(0x12, 0x34, 0x56);
    EXPECT_EQ(entry.red, 0x12);
    EXPECT_EQ(entry.green, 0x34);
    EXPECT_EQ(entry.blue, 0x56);
    EXPECT_EQ(entry.flags, 0);
}

// Code 7 holds 0xFF0000, yet its palette entry has red 0 and blue 0xFF, so red comes from the low
// byte and blue from the high byte.
TEST(CodeColours, CodePaletteTakesRedFromTheLowByte) {
    Geo_InitCodeColours();
    Geo_SetCodePalette();
    EXPECT_EQ(gCodePalette[7].red, 0x00);
    EXPECT_EQ(gCodePalette[7].blue, 0xFF);
    EXPECT_EQ(gCodePalette[63].red, 0x00);
    EXPECT_EQ(gCodePalette[63].green, 0xFF);
    EXPECT_EQ(gCodePalette[63].blue, 0x50);
}

// A polygon paints the lowest byte whose colour equals its code's, as colour matching did.
TEST(CodeColours, PaintedByteIsTheLowestOfItsColour) {
    // Code 136 paints 83 and 143 paints 137, each sharing that lower code's colour. Codes 144 and
    // 255 hold colour 0, the same as code 0, so they paint 0.
    Geo_InitCodeColours();
    const struct {
        int code;
        int painted;
    } cases[] = {{0, 0}, {83, 83}, {136, 83}, {137, 137}, {143, 137}, {144, 0}, {255, 0}, {100, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(Geo_PaintedByte(gTerrainCodeColours, static_cast<uint8_t>(c.code)), c.painted) << c.code;
    }
}

// Entries 48 and 56 copy code 40's colour, 55 and 63 copy 41's, and 120 to 135 copy 64's, while 80
// to 87 and 136 upward stay 0. Sea_BuildPalette also writes gCodePalette, as the check on entry 48
// shows.
TEST(SeaPalette, FoldsTheWaterHeights) {
    gSeaCodeColours.fill(0);
    Sea_BuildPalette();
    const struct {
        int entry;
        int source;  // -1: stays 0
    } cases[] = {{0, 0},     {39, 39},   {40, 40},   {48, 40},  {56, 40},  {41, 41},  {55, 41}, {63, 41},
                 {64, 64},   {72, 64},   {79, 65},   {80, -1},  {87, -1},  {88, 88},  {96, 88}, {103, 89},
                 {104, 104}, {112, 104}, {119, 105}, {120, 64}, {135, 64}, {136, -1}, {255, -1}};
    for (const auto& c : cases) {
        const uint32_t expected = c.source < 0 ? 0u : gTerrainCodeColours[static_cast<size_t>(c.source)];
        EXPECT_EQ(gSeaCodeColours[static_cast<size_t>(c.entry)], expected) << c.entry;
    }
    EXPECT_EQ(gCodePalette[48].green, 0x08);
}

// Matching by lowest byte over the folded table sends 48 and 56 to 40, and 72, 120 and 130 to 64.
// Codes 80 and 87 hold colour 0, so they go to byte 0.
TEST(SeaPalette, PaintedBytesOnTheSailingMap) {
    Sea_BuildPalette();
    const struct {
        int code;
        int painted;
    } cases[] = {{48, 40}, {56, 40}, {50, 41}, {80, 0}, {87, 0}, {72, 64}, {120, 64}, {130, 64}, {12, 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(Geo_PaintedByte(gSeaCodeColours, static_cast<uint8_t>(c.code)), c.painted) << c.code;
    }
}

}  // namespace
