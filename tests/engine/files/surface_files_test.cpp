/*
 * Checks saving 8-bit surfaces as BMP and raw files and loading them back. The fixture builds a
 * 3×2 surface holding pixels 1 to 6, plus a palette where entry i has red i, green 255−i and blue
 * i/2. BMP files are checked byte by byte for the bottom-up layout with rows padded to 4 bytes.
 * Raw files are two little-endian int32 dimensions followed by unpadded rows. Other bit depths and
 * lost surfaces are refused without writing, and malformed raw files are rejected with the output
 * pointer set to null.
 */
#include "engine/files/surface_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/platform/backend.h"
#include "engine/platform/headless_backend.h"
#include "tests/support/temp_folder.h"

namespace {
class SurfaceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        File_SetGameFolder(folder.path());
        surface = Surface_Create(3, 2, 8);
        const uint8_t rows[2][3] = {{1, 2, 3}, {4, 5, 6}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) surface->memory[y * surface->pitch + x] = rows[y][x];
        for (int i = 0; i < 256; ++i)
            palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0};
    }
    void TearDown() override { Surface_Release(surface); }

    TempFolder folder;
    Surface* surface = nullptr;
    Palette palette{};
};

TEST_F(SurfaceFilesTest, SavedBmpHasTheStandardBottomUpLayout) {
    ASSERT_TRUE(File_SaveSurfaceBmp(surface, "shot.bmp", palette));
    std::vector<uint8_t> file = folder.read("shot.bmp");
    // 1078 is the 14-byte file header, plus the 40-byte info header, plus 256 palette entries of 4
    // bytes. Each 3-byte row is padded to 4, giving 8 bytes for 2 rows.
    ASSERT_EQ(file.size(), 1078u + 2 * 4);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // The file size is 1078 + 8 = 1086, and the next four bytes are reserved and must be zero.
    EXPECT_EQ(Wire_LoadU32(&file[2]), 1086u);
    EXPECT_EQ(Wire_LoadU32(&file[6]), 0u);
    // These fields are the offset to the pixels, the info header size, and a positive height,
    // meaning rows are stored bottom-up.
    EXPECT_EQ(Wire_LoadU32(&file[10]), 1078u);
    EXPECT_EQ(Wire_LoadU32(&file[14]), 40u);
    EXPECT_EQ(Wire_LoadU32(&file[18]), 3u);
    EXPECT_EQ(Wire_LoadU32(&file[22]), 2u);
    // One plane and 8 bits per pixel, no compression, an image size of 8 bytes, and 256 colours
    // used.
    EXPECT_EQ(Wire_LoadU16(&file[26]), 1u);
    EXPECT_EQ(Wire_LoadU16(&file[28]), 8u);
    EXPECT_EQ(Wire_LoadU32(&file[30]), 0u);
    EXPECT_EQ(Wire_LoadU32(&file[34]), 8u);
    EXPECT_EQ(Wire_LoadU32(&file[46]), 256u);
    // Colour 200 as blue, green, red, 0.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54 + 800, file.begin() + 54 + 804),
              (std::vector<uint8_t>{100, 55, 200, 0}));
    // The bottom row 4,5,6 comes first, then the top row 1,2,3, each followed by one pad byte.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 1078, file.end()), (std::vector<uint8_t>{4, 5, 6, 0, 1, 2, 3, 0}));
}

TEST_F(SurfaceFilesTest, SavedBmpLoadsBackAsTheSameSurface) {
    ASSERT_TRUE(File_SaveSurfaceBmp(surface, "shot.bmp", palette));
    Surface* loaded = nullptr;
    Palette back{};
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(File_LoadBmpSurface("SHOT.BMP", &loaded, &back, &width, &height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // The whole pixel buffers are compared, not just the 6 visible pixels.
    EXPECT_EQ(loaded->memory, surface->memory);
    // Only the three colour channels are compared, because the fourth palette byte is not checked.
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(back[i].red, palette[i].red);
        EXPECT_EQ(back[i].green, palette[i].green);
        EXPECT_EQ(back[i].blue, palette[i].blue);
    }
    Surface_Release(loaded);
}

TEST_F(SurfaceFilesTest, SavingAnotherDepthShowsAnErrorAndWritesNothing) {
    HeadlessBackend backend;
    // The headless backend records message boxes so the test can inspect them.
    Sys_SetBackend(&backend);
    Surface* wide = Surface_Create(3, 2, 16);
    EXPECT_FALSE(File_SaveSurfaceBmp(wide, "shot.bmp", palette));
    EXPECT_FALSE(File_SaveSurfaceRaw(wide, "shot.raw"));
    Surface_Release(wide);
    // The backend is cleared before the local one goes out of scope.
    Sys_SetBackend(nullptr);
    EXPECT_FALSE(folder.exists("shot.bmp"));
    EXPECT_FALSE(folder.exists("shot.raw"));
    std::vector<HeadlessBackend::RecordedMessage> messages = backend.Messages();
    // Across both failed saves, exactly one message is recorded.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unsupported surface bit depth.");
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].kind, MessageBoxKind::Error);
}

TEST_F(SurfaceFilesTest, RawFileHoldsSizeAndUnpaddedRows) {
    ASSERT_TRUE(File_SaveSurfaceRaw(surface, "pic.raw"));
    // Width 3 and height 2 are little-endian int32 values, followed by the 6 pixel bytes without
    // padding.
    EXPECT_EQ(folder.read("pic.raw"), (std::vector<uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6}));
    Surface* loaded = nullptr;
    ASSERT_TRUE(File_LoadRawSurface(&loaded, "Pic.Raw"));
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->memory, surface->memory);
    Surface_Release(loaded);
}

TEST_F(SurfaceFilesTest, HostileRawFilesAreRefused) {
    // Builds a raw file with the given header and that many zero pixel bytes.
    auto raw = [](int32_t width, int32_t height, size_t pixels) {
        Writer out;
        out.i32(width);
        out.i32(height);
        out.zeros(pixels);
        return out.take();
    };
    // The cases are: 5 bytes, which is shorter than the 8-byte header; 5 pixel bytes where 3 × 2 =
    // 6 are needed; zero and negative sizes; and sizes whose product 65536 × 65536 = 2^32 or whose
    // width INT32_MAX cannot be matched by 16 bytes.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"short header", {3, 0, 0, 0, 2}},     {"rows cut short", raw(3, 2, 5)},
        {"zero width", raw(0, 2, 0)},          {"negative height", raw(3, -2, 6)},
        {"huge width", raw(INT32_MAX, 1, 16)}, {"product overflow", raw(65536, 65536, 16)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        folder.write("bad.raw", bytes);
        // The non-null starting value proves the loader resets the output pointer on failure.
        Surface* loaded = reinterpret_cast<Surface*>(1);
        EXPECT_FALSE(File_LoadRawSurface(&loaded, "bad.raw"));
        EXPECT_EQ(loaded, nullptr);
    }
    Surface* loaded = nullptr;
    EXPECT_FALSE(File_LoadRawSurface(&loaded, "missing.raw"));
}

TEST_F(SurfaceFilesTest, LostSurfaceIsNotSaved) {
    // Once marked lost, the surface is refused by both save formats.
    Surface_MarkLost(surface);
    EXPECT_FALSE(File_SaveSurfaceBmp(surface, "shot.bmp", palette));
    EXPECT_FALSE(File_SaveSurfaceRaw(surface, "shot.raw"));
    EXPECT_FALSE(folder.exists("shot.bmp"));
}
}  // namespace
