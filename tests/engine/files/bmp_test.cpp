/*
 * Checks two BMP readers against files made by Bmp_Write, patched headers and hand-written RLE8
 * streams. File_LoadBmp returns 8-bit indices in top-down rows and can fill a palette;
 * File_LoadBmpSurface builds a Surface. Through LoadBoth most cases require both readers to accept
 * the same files and give the same pixels. The tests cover row order, palette conversion, RLE8
 * escapes and overruns, a size limit tied to the stream's length, 1-bit rows and bad headers.
 */
#include "engine/files/bmp.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/files/surface_files.h"
#include "tests/support/temp_folder.h"

namespace {
// Three colours of four bytes each make a 12-byte colour table, which is why pixel rows start 3 x
// 4 bytes after the headers.
const std::vector<PaletteEntry> kColours = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}};

class BmpTest : public ::testing::Test {
protected:
    void SetUp() override { File_SetGameFolder(folder.path()); }

    // Loads through both readers and checks that they agree; nullopt when either refuses.
    std::optional<std::vector<uint8_t>> LoadBoth(const std::vector<uint8_t>& file) {
        folder.write("pic.bmp", file);
        int32_t width = -1;
        int32_t height = -1;
        std::optional<std::vector<uint8_t>> pixels = File_LoadBmp("pic.bmp", nullptr, &width, &height);
        // The surface pointer starts as a non-null marker, so a refusal is seen to reset it to
        // null.
        Surface* surface = reinterpret_cast<Surface*>(1);
        bool loaded = File_LoadBmpSurface("pic.bmp", &surface);
        EXPECT_EQ(loaded, pixels.has_value());
        if (!loaded) {
            EXPECT_EQ(surface, nullptr);
            return std::nullopt;
        }
        EXPECT_EQ(surface->width, width);
        EXPECT_EQ(surface->height, height);
        // Surface rows are pitch bytes apart while the returned pixels are packed at width bytes a
        // row, so each pixel is compared through its own index.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                EXPECT_EQ(surface->memory[y * surface->pitch + x], (*pixels)[y * width + x]);
        Surface_Release(surface);
        return pixels;
    }

    TempFolder folder;
};

// Wraps a raw RLE8 stream in an 8-bit file with the three test colours, stored bottom-up unless
// topDown is set.
std::vector<uint8_t> Rle8(int32_t width, int32_t height, std::vector<uint8_t> stream, bool topDown = false) {
    return Bmp_Write({width, height, 8, topDown, BMP_RLE8}, kColours, stream);
}

TEST_F(BmpTest, RowOrderFollowsTheSignOfTheHeight) {
    const std::vector<uint8_t> rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown);
        std::vector<uint8_t> file = Bmp_Write({5, 3, 8, topDown, BMP_UNCOMPRESSED}, kColours, rows);
        // Offset 22 is the height field: -3 marks top-down storage and 3 bottom-up.
        EXPECT_EQ(Wire_LoadU32(&file[22]), static_cast<uint32_t>(topDown ? -3 : 3));
        // Stored rows are padded to 8 bytes; the first stored one is the bottom row when
        // the picture is bottom-up.
        const size_t first = kBmpHeadersSize + 3 * 4;
        ASSERT_EQ(file.size(), first + 3 * 8);
        // The rows are 1 to 5, 6 to 10 and 11 to 15, each stored in 8 bytes. Bottom-up storage
        // puts 11 first and 1 last, and byte 5 of a stored row is padding (0).
        EXPECT_EQ(file[first], topDown ? 1 : 11);
        EXPECT_EQ(file[first + 8], 6);
        EXPECT_EQ(file[first + 16], topDown ? 11 : 1);
        EXPECT_EQ(file[first + 5], 0);
        EXPECT_EQ(LoadBoth(file), rows);
    }
}

TEST_F(BmpTest, PaletteIsConvertedForTheColoursUsedOnly) {
    const std::vector<uint8_t> pixel = {0};
    folder.write("pic.bmp", Bmp_Write({1, 1, 8, false, BMP_UNCOMPRESSED}, kColours, pixel));
    Palette palette;
    palette.fill({1, 1, 1, 1});
    ASSERT_TRUE(File_LoadBmp("pic.bmp", &palette));
    // Entries 0 to 2 come from the file's table, so entry 2's flags are 0 rather than the fill
    // value 1. Entry 3 is beyond the table and keeps the fill.
    EXPECT_EQ(palette[1].red, 40);
    EXPECT_EQ(palette[1].green, 50);
    EXPECT_EQ(palette[1].blue, 60);
    EXPECT_EQ(palette[2].flags, 0);
    EXPECT_EQ(palette[3].red, 1);
}

TEST_F(BmpTest, Rle8EscapesEndRowsEndThePictureAndSkipDeltas) {
    // Stored bottom-up: the first row is the picture's last.
    std::vector<uint8_t> stream = {
        2, 7, 0, 0,                          // bottom row: 7 7, then end of row (rest kept)
        0, 2, 5, 5, 0, 3, 1, 2, 3, 0, 0, 0,  // delta skipped, odd literal padded, end of row
        0, 4, 4, 5, 6, 8,                    // top row: even literal
        0, 1,                                // end of picture
        4, 9,                                // never reached
    };
    // Returned top-down: 4 5 6 8, then 1 2 3 and a pixel never written, then 7 7 0 0. Unwritten
    // pixels stay 0, and the delta of 5, 5 is ignored, since the literal after it still lands at
    // the start of the middle row.
    EXPECT_EQ(LoadBoth(Rle8(4, 3, stream)), (std::vector<uint8_t>{4, 5, 6, 8, 1, 2, 3, 0, 7, 7, 0, 0}));
}

TEST_F(BmpTest, Rle8OverrunsStayInsideThePicture) {
    struct Case {
        const char* name;
        bool topDown;
        std::vector<uint8_t> stream;
        std::vector<uint8_t> expected;
    };
    // Each picture is 4 x 2. Runs and literals stop at the row end rather than wrapping, and
    // pixels in rows beyond the picture or in an unfinished pair are dropped. A literal longer
    // than the remaining input writes none of its bytes (1 and 2 never appear), and a stream with
    // no end marker still gives the picture.
    const Case cases[] = {
        {"run past the row end", false, {6, 1, 0, 0, 1, 2}, {2, 0, 0, 0, 1, 1, 1, 1}},
        {"run past the top row's end", true, {6, 1, 0, 1}, {1, 1, 1, 1, 0, 0, 0, 0}},
        {"literal past the row end", false, {0, 5, 1, 2, 3, 4, 5, 0}, {0, 0, 0, 0, 1, 2, 3, 4}},
        {"literal past the top row's end", true, {0, 5, 1, 2, 3, 4, 5, 0}, {1, 2, 3, 4, 0, 0, 0, 0}},
        {"rows past the picture", false, {0, 0, 0, 0, 0, 0, 3, 3, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"stream ends mid-pair", false, {2, 5, 0, 0, 3}, {0, 0, 0, 0, 5, 5, 0, 0}},
        {"literal past the input", false, {1, 6, 0, 9, 1, 2}, {0, 0, 0, 0, 6, 0, 0, 0}},
        {"no end marker", false, {1, 6}, {0, 0, 0, 0, 6, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadBoth(Rle8(4, 2, c.stream, c.topDown)), c.expected);
    }
}

// A compressed picture is only as large as its stream can fill: one pair covers at most a row,
// counted as 255 pixels for narrow pictures. A few bytes claiming 16,384 x 16,384 pixels are
// refused before 256 MB are set aside for them.
TEST_F(BmpTest, Rle8PictureLargerThanItsStreamCanFillIsRefused) {
    struct Case {
        int32_t width;
        int32_t height;
        size_t pairs;
        bool accepted;
    };
    // Worked limits: 2048 x 2048 needs 2048 pairs and 255 x 4 needs 4. A 16-wide picture counts
    // 255 a pair, so 16 x 15 = 240 fits one pair but 16 x 16 = 256 does not. 300 x 2 = 600 fits
    // two pairs of 300, and 300 x 3 = 900 does not.
    const Case cases[] = {
        {16384, 16384, 1, false}, {2048, 2048, 2047, false}, {2048, 2048, 2048, true},
        {255, 4, 3, false},       {255, 4, 4, true},         {16, 15, 1, true},
        {16, 16, 1, false},       {300, 2, 2, true},         {300, 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", pairs " + std::to_string(c.pairs));
        // Every row ends at once, the last pair ends the picture: all zeros.
        std::vector<uint8_t> stream(2 * c.pairs, 0);
        // Each pair is 0, 0 (end of row) except the last, which becomes 0, 1 and ends the picture.
        stream.back() = 1;
        std::vector<uint8_t> file = Rle8(c.width, c.height, stream);
        folder.write("pic.bmp", file);
        int32_t width = 0;
        std::optional<std::vector<uint8_t>> pixels = File_LoadBmp("pic.bmp", nullptr, &width);
        EXPECT_EQ(pixels.has_value(), c.accepted);
        if (pixels) {
            // An accepted picture is returned in full, width x height bytes, even though the
            // stream wrote none of them.
            EXPECT_EQ(pixels->size(), static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
        }
        Surface* surface = nullptr;
        EXPECT_EQ(File_LoadBmpSurface("pic.bmp", &surface), c.accepted);
        Surface_Release(surface);
    }
}

TEST_F(BmpTest, OneBitRowsKeepTheirStoredWidth) {
    // 33 pixels: 5 packed bytes a row, stored (and returned) as 8.
    const std::vector<uint8_t> rows = {0xFF, 0x00, 0xAA, 0x55, 0x80, 0x01, 0x02, 0x03, 0x04, 0x00};
    folder.write("mask.bmp", Bmp_Write({33, 2, 1, false, BMP_UNCOMPRESSED},
                                       std::vector<PaletteEntry>{{0, 0, 0, 0}, {255, 255, 255, 0}}, rows));
    int32_t width = 0;
    int32_t height = 0;
    Palette palette{};
    // Rows come back as the packed bytes plus 3 padding bytes each, while the reported width stays
    // 33 pixels, so callers must step by the padded stride rather than the width.
    EXPECT_EQ(File_LoadBmp("mask.bmp", &palette, &width, &height),
              (std::vector<uint8_t>{0xFF, 0x00, 0xAA, 0x55, 0x80, 0, 0, 0,  //
                                    0x01, 0x02, 0x03, 0x04, 0x00, 0, 0, 0}));
    EXPECT_EQ(width, 33);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(palette[1].red, 0);  // the colour table of a 1-bit picture is not handed back

    Surface* surface = nullptr;
    // The surface reader refuses this 1-bit picture and sets the pointer to null.
    EXPECT_FALSE(File_LoadBmpSurface("mask.bmp", &surface));
    EXPECT_EQ(surface, nullptr);
}

TEST_F(BmpTest, HostileHeadersAreRefused) {
    const std::vector<uint8_t> good =
        Bmp_Write({4, 3, 8, false, BMP_UNCOMPRESSED}, kColours, std::vector<uint8_t>(12, 1));
    const std::vector<uint8_t> oneBit =
        Bmp_Write({8, 2, 1, false, BMP_UNCOMPRESSED}, std::vector<PaletteEntry>(2), std::vector<uint8_t>(2));
    using Patch = std::function<void(std::vector<uint8_t>&)>;
    // Each builder writes one little-endian field at a file offset. The 14-byte file header is
    // followed by the info header: 14 holds its size, 18 the width, 22 the height, 26 the planes,
    // 28 the bits, 30 the compression and 46 the colours used.
    auto u16At = [](size_t offset, uint16_t v) {
        return Patch([=](std::vector<uint8_t>& f) { Wire_StoreU16(&f[offset], v); });
    };
    auto u32At = [](size_t offset, uint32_t v) {
        return Patch([=](std::vector<uint8_t>& f) { Wire_StoreU32(&f[offset], v); });
    };
    struct Case {
        const char* name;
        const std::vector<uint8_t>* base;
        Patch patch;
    };
    // Each case changes one thing in a file that loads. INT32_MIN is the one height with no
    // positive counterpart. 200 colours need 800 table bytes, far more than the file holds, and a
    // 1-bit picture has room for only 2 colours.
    const Case cases[] = {
        {"truncated header", &good, [](std::vector<uint8_t>& f) { f.resize(30); }},
        {"empty file", &good, [](std::vector<uint8_t>& f) { f.clear(); }},
        {"not BM", &good, [](std::vector<uint8_t>& f) { f[1] = 'A'; }},
        {"header size 12", &good, u32At(14, 12)},
        {"width 0", &good, u32At(18, 0)},
        {"negative width", &good, u32At(18, static_cast<uint32_t>(-4))},
        {"huge width", &good, u32At(18, 0x7FFFFFFF)},
        {"height 0", &good, u32At(22, 0)},
        {"lowest height", &good, u32At(22, static_cast<uint32_t>(INT32_MIN))},
        {"huge height", &good, u32At(22, 20000)},
        {"two planes", &good, u16At(26, 2)},
        {"4 bits", &good, u16At(28, 4)},
        {"24 bits", &good, u16At(28, 24)},
        {"compression 2", &good, u32At(30, 2)},
        {"compression 3", &good, u32At(30, 3)},
        {"RLE8 at 1 bit", &oneBit, u32At(30, BMP_RLE8)},
        {"300 colours", &good, u32At(46, 300)},
        {"3 colours at 1 bit", &oneBit, u32At(46, 3)},
        {"colour table past the end", &good, u32At(46, 200)},
        {"pixel rows cut short", &good, [](std::vector<uint8_t>& f) { f.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = *c.base;
        c.patch(file);
        EXPECT_FALSE(LoadBoth(file));
    }
    // The unpatched file still loads, so each refusal above comes from its patch alone.
    EXPECT_TRUE(LoadBoth(good));
}

TEST_F(BmpTest, MissingFileIsRefused) {
    int32_t width = 5;
    // A missing file leaves width at 5, so the outputs are written only when loading succeeds.
    EXPECT_FALSE(File_LoadBmp("missing.bmp", nullptr, &width));
    EXPECT_EQ(width, 5);
}
}  // namespace
