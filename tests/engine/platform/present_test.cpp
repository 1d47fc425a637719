// The present step: the 8-bit picture through the palette into 32-bit pixels (exact words), the
// rows that changed since the last frame, and the texture that keeps the last picture matching
// SDL's own conversion after partial updates and palette changes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/present.h"
#include "engine/platform/sdl_reference_present.h"
#include "tests/engine/platform/present_pictures.h"

namespace {
uint32_t Argb(const PaletteEntry& e) {
    return 0xFF000000u | (uint32_t{e.red} << 16) | (uint32_t{e.green} << 8) | e.blue;
}

void SetRow(Surface& s, int32_t y, uint8_t value) {
    for (int32_t x = 0; x < s.width; ++x) s.memory[static_cast<size_t>(y * s.pitch + x)] = value;
}
}  // namespace

TEST(Present, ConvertsEveryPixelThroughThePaletteAndWritesNothingElse) {
    const uint32_t kUntouched = 0x12345678;
    Palette palette = PresentTest_Colours(5);
    // Widths around the eight-pixel steps; output starts at every 4-byte offset from 16-byte
    // alignment, so rows start on and off the 8-byte words that pixel pairs are stored to.
    for (int32_t width : {1, 7, 8, 13, 37}) {
        for (int32_t shift : {0, 1, 2, 3}) {
            Surface picture = PresentTest_Picture(width, 3, static_cast<uint8_t>(width));
            const int32_t outWords = width + 3;
            std::vector<uint32_t> out(static_cast<size_t>(outWords * 3 + 8), kUntouched);
            uint32_t* first = out.data() + shift;
            Present_ConvertRows(picture, Present_Lookup(palette), {0, 3}, first, outWords * 4);
            for (int32_t y = 0; y < 3; ++y) {
                for (int32_t x = 0; x < outWords; ++x) {
                    uint32_t got = first[y * outWords + x];
                    uint32_t want = x < width
                                        ? Argb(palette[picture.memory[static_cast<size_t>(y * picture.pitch + x)]])
                                        : kUntouched;
                    ASSERT_EQ(got, want) << "width " << width << " shift " << shift << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(Present, ConvertRowsWritesTheSpanFromItsFirstRow) {
    Surface picture = PresentTest_Picture(8, 5, 1);
    Palette palette = PresentTest_Colours(0);
    std::vector<uint32_t> out(16, 0);
    Present_ConvertRows(picture, Present_Lookup(palette), {3, 2}, out.data(), 8 * 4);
    for (int32_t k = 0; k < 16; ++k)
        EXPECT_EQ(out[static_cast<size_t>(k)],
                  Argb(palette[picture.memory[static_cast<size_t>(3 * picture.pitch + k)]]));
}

TEST(Present, ChangedRowsAreCopiedAndJoinedIntoSpans) {
    Surface shown;
    Surface front = PresentTest_Picture(10, 8, 3);
    EXPECT_EQ(Present_TakeChangedRows(shown, front), (std::vector<RowSpan>{{0, 8}}));
    EXPECT_EQ(shown.memory, front.memory);
    EXPECT_TRUE(Present_TakeChangedRows(shown, front).empty());

    SetRow(front, 2, 200);
    SetRow(front, 3, 201);
    front.memory[static_cast<size_t>(7 * front.pitch + 9)] ^= 1;  // last pixel of the last row
    EXPECT_EQ(Present_TakeChangedRows(shown, front), (std::vector<RowSpan>{{2, 2}, {7, 1}}));
    EXPECT_EQ(shown.memory, front.memory);
    EXPECT_TRUE(Present_TakeChangedRows(shown, front).empty());

    // Bytes past the width pad the rows and are never shown.
    front.memory[static_cast<size_t>(4 * front.pitch + 10)] ^= 1;
    EXPECT_TRUE(Present_TakeChangedRows(shown, front).empty());

    Surface taller = PresentTest_Picture(10, 9, 3);
    EXPECT_EQ(Present_TakeChangedRows(shown, taller), (std::vector<RowSpan>{{0, 9}}));
    EXPECT_EQ(shown.height, 9);
}

TEST(Present, PalettesCompareByColourOnly) {
    Palette a = PresentTest_Colours(0), b = PresentTest_Colours(0);
    b[9].flags ^= 0xFF;
    EXPECT_TRUE(Present_SameColours(a, b));
    b[200].blue ^= 1;
    EXPECT_FALSE(Present_SameColours(a, b));
}

// The texture after a run of partial updates and a palette change holds exactly what SDL's own
// conversion of the final picture gives.
TEST(Present, TextureAfterPartialUpdatesMatchesSdlsConversion) {
    Palette palette = PresentTest_Colours(0), other = PresentTest_Colours(40);
    Surface final = PresentTest_Picture(64, 48, 9);
    SdlPresentReference present(final, palette);
    Surface start = PresentTest_Picture(64, 48, 77);
    Surface fewRows = final;
    SetRow(fewRows, 0, 1);
    SetRow(fewRows, 20, 2);
    SetRow(fewRows, 21, 3);
    SetRow(fewRows, 47, 4);
    std::vector<uint32_t> ours, sdl;
    ASSERT_TRUE(present.OurPresent(start, palette));
    ASSERT_TRUE(present.OurPresent(fewRows, other));  // new palette: every row again
    ASSERT_TRUE(present.OurPresent(fewRows, other));  // nothing changed
    ASSERT_TRUE(present.OurPresent(final, palette));  // palette back, four rows restored
    ASSERT_TRUE(present.ReadTexture(ours));
    ASSERT_TRUE(present.SdlPresent());
    ASSERT_TRUE(present.ReadTexture(sdl));
    EXPECT_EQ(ours, sdl);

    ASSERT_TRUE(present.OurPresent(fewRows, palette));  // only the four rows
    ASSERT_TRUE(present.ReadTexture(ours));
    for (int32_t y : {0, 20, 21, 47})
        EXPECT_EQ(ours[static_cast<size_t>(y * 64 + 5)],
                  Argb(palette[fewRows.memory[static_cast<size_t>(y * fewRows.pitch)]]));
    EXPECT_EQ(ours[static_cast<size_t>(10 * 64 + 5)], sdl[static_cast<size_t>(10 * 64 + 5)]);
}

TEST(Present, PictureFillsTheOutputWithItsAspectKeptAndBarsOnTheLongSide) {
    struct Case {
        int32_t outputWidth, outputHeight;
        PictureRect shown;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},      {1600, 1200, {0, 0, 1600, 1200}}, {1200, 600, {200, 0, 800, 600}},
        {1600, 1300, {0, 50, 1600, 1200}}, {1001, 600, {100, 0, 800, 600}},  {0, 600, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Present_FitPicture(c.outputWidth, c.outputHeight, 800, 600), c.shown)
            << c.outputWidth << "x" << c.outputHeight;
}

TEST(Present, OutputPointNamesThePixelShownThereAndBarsGiveTheNearestEdge) {
    struct Case {
        PictureRect shown;
        int32_t x, y;
        bool onPicture;
        int32_t pictureX, pictureY;
    };
    const PictureRect doubled{0, 50, 1600, 1200};  // 1600 x 1300: bars of 50 above and below
    const PictureRect barred{200, 0, 800, 600};    // 1200 x 600: bars of 200 left and right
    const Case cases[] = {
        {doubled, 801, 651, true, 400, 300},
        {doubled, 0, 50, true, 0, 0},
        {doubled, 1599, 1249, true, 799, 599},
        {doubled, 10, 20, false, 5, 0},
        {doubled, 1599, 1250, false, 799, 599},
        {barred, 200, 0, true, 0, 0},
        {barred, 199, 300, false, 0, 300},
        {barred, 999, 599, true, 799, 599},
        {barred, 1000, 10, false, 799, 10},
        {barred, -40, -3, false, 0, 0},
        {{}, 5, 5, false, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t x = -1;
        int32_t y = -1;
        EXPECT_EQ(Present_OutputToPicture(c.shown, 800, 600, c.x, c.y, &x, &y), c.onPicture) << c.x << "," << c.y;
        EXPECT_EQ(x, c.pictureX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.pictureY) << c.x << "," << c.y;
    }
}

TEST(Present, GlDriversThatDrawOnTheProcessorAreKnownByTheirRendererName) {
    const struct {
        const char* name;
        bool onProcessor;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) HD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Present_RasterisesOnProcessor(c.name), c.onProcessor) << c.name;
}
