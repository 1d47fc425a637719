// The advisor picture: the idle still chosen at random from the idle bank, and its drawing onto a
// surface.
#include "engine/files/game_folder.h"
#include "engine/gfx/sprite_bank_file.h"
#include "tests/engine/video/fake_clips.h"
#include "tests/support/temp_folder.h"

using fake_clips::AdvisorTest;

namespace {
// The idle bank is read from this path under the game folder.
constexpr const char* kIdleBank = "gfx/ad/addef.spb";

// Frame k of the idle entry: 3 x 2 pixels of value 10 (k + 1) with a transparent middle column.
std::vector<uint8_t> IdlePixels(int32_t k) {
    // For example, frame 0 holds value 10 and frame 1 holds value 20, so each drawn pixel shows
    // which frame was picked.
    uint8_t v = static_cast<uint8_t>(10 * (k + 1));
    return {v, 0, v, v, 0, v};
}

SpriteEntryImage IdleEntry(int32_t frames) {
    SpriteEntryImage entry;
    entry.name = "_idle.spe";
    // Each frame is RLE-encoded at 3 x 2.
    for (int32_t k = 0; k < frames; ++k) entry.rleFrames.push_back({3, 2, Sprite_EncodeRle(IdlePixels(k), 3, 2, 0)});
    entry.width = 3;
    entry.height = 2;
    return entry;
}

class AdvisorPictureTest : public AdvisorTest {
protected:
    void SetUp() override {
        AdvisorTest::SetUp();
        // Points the game folder at the temp folder, so the bank each test writes is the one the
        // advisor loads.
        File_SetGameFolder(folder.path());
        // Fills the picture with 99, so any pixel the draw leaves alone reads 99.
        gAdvisorPicture.fill(99);
    }
    void WriteIdleBank(const std::vector<SpriteEntryImage>& entries) {
        folder.write(kIdleBank, Sprite_WriteBank01(entries));
    }

    // The first number the generator gives after the seed.
    static int NextDrawAfter(uint32_t seed) {
        Rand_Seed(seed);
        return Rand_Next();
    }

    TempFolder folder;
};
}  // namespace

TEST_F(AdvisorPictureTest, TheIdleStillIsARandomFrameOfTheFirstEntryOverThePicture) {
    WriteIdleBank({IdleEntry(3), IdleEntry(1)});
    for (uint32_t seed : {1u, 2u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        // The expected frame is the first random number after the seed, taken modulo the first
        // entry's frame count of 3. The second entry, with its single frame, is never used.
        int32_t k = NextDrawAfter(seed) % 3;
        gAdvisorPicture.fill(99);
        Rand_Seed(seed);
        Advisor_ShowIdlePicture();
        std::vector<uint8_t> pixels = IdlePixels(k);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x) {
                uint8_t drawn = pixels[static_cast<size_t>(y * 3 + x)];
                EXPECT_EQ(gAdvisorPicture[static_cast<size_t>(y * kAdvisorPictureWidth + x)], drawn ? drawn : 99)
                    << x << "," << y << ": transparent pixels keep what the picture held";
            }
        // Index 3 is the fourth pixel of row 0, just past the 3-pixel-wide frame, so it must keep
        // 99.
        EXPECT_EQ(gAdvisorPicture[3], 99);
        EXPECT_EQ(gAdvisorPicture.back(), 99);
    }
    // The bank list is empty again after the draw, so the bank is not kept loaded.
    EXPECT_TRUE(gSpriteBanks.banks.empty()) << "the bank is freed after the draw";
}

TEST_F(AdvisorPictureTest, WithoutAnIdleFrameThePictureStaysAndNoNumberIsDrawn) {
    struct Case {
        const char* what;
        bool write;
        std::vector<SpriteEntryImage> entries;
    };
    // The case with no bank file has to come first, because the later cases leave their bank
    // written in the folder.
    const Case cases[] = {
        {"no bank file", false, {}},
        {"a bank without entries", true, {}},
        {"a first entry without frames", true, {IdleEntry(0), IdleEntry(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.write) WriteIdleBank(c.entries);
        Rand_Seed(77);
        Advisor_ShowIdlePicture();
        int after = Rand_Next();
        // The next random number matches the first one after seeding 77, so when there is no idle
        // frame, no random number is taken.
        EXPECT_EQ(after, NextDrawAfter(77));
        EXPECT_EQ(gAdvisorPicture[0], 99);
    }
}

TEST_F(AdvisorPictureTest, AResetShowsAnIdleStillAndFreesEverySlot) {
    WriteIdleBank({IdleEntry(1)});
    fake_clips::gLibrary.clips["gfx/ad/qm/qrum.smk"] = {4, 50, 10};
    Request("gfx/ad/qm/qrum.smk");
    ASSERT_TRUE(Advisor_StartNextClip());
    Request("gfx/ad/qm/qyes.smk");
    // The reset happens while qrum is playing and qyes is queued.
    Advisor_Reset();
    EXPECT_TRUE(Advisor_IsIdle());
    // The idle entry's single frame has value 10, so pixel 0 going from 99 to 10 shows that the
    // reset drew the idle still.
    EXPECT_EQ(gAdvisorPicture[0], 10);
}

namespace {
// A picture whose pixels tell their place, with transparent (0) pixels here and there.
uint8_t AdvisorPicturePixel(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 5 + y * 3) % 11); }

std::vector<uint8_t> ExpectedSurface(int32_t width, int32_t height, int32_t left, int32_t top) {
    std::vector<uint8_t> expected(static_cast<size_t>(width * height), 200);
    for (int32_t y = 0; y < kAdvisorPictureHeight; ++y)
        for (int32_t x = 0; x < kAdvisorPictureWidth; ++x) {
            // The sums are widened to 64 bits because a place such as INT32_MAX would overflow
            // int32 when added to x.
            int64_t tx = int64_t{left} + x, ty = int64_t{top} + y;
            if (tx < 0 || ty < 0 || tx >= width || ty >= height || AdvisorPicturePixel(x, y) == 0) continue;
            expected[static_cast<size_t>(ty * width + tx)] = AdvisorPicturePixel(x, y);
        }
    return expected;
}
}  // namespace

TEST_F(AdvisorPictureTest, DrawingCopiesOpaquePixelsClippedToTheSurface) {
    for (int32_t y = 0; y < kAdvisorPictureHeight; ++y)
        for (int32_t x = 0; x < kAdvisorPictureWidth; ++x)
            gAdvisorPicture[static_cast<size_t>(y * kAdvisorPictureWidth + x)] = AdvisorPicturePixel(x, y);
    struct Place {
        int32_t left, top;
    };
    // The places cover: inside the surface, partly off each edge, only the corner pixel on, just
    // off the right or bottom edge, off to the left, and the int32 extremes.
    const Place places[] = {{0, 0},    {12, 3},  {-10, -20}, {60, 30}, {-75, -95},
                            {119, 79}, {120, 0}, {0, 80},    {-76, 0}, {INT32_MAX, INT32_MIN}};
    for (Place p : places) {
        SCOPED_TRACE(testing::Message() << p.left << "," << p.top);
        Surface* surface = Surface_Create(120, 80);
        ASSERT_NE(surface, nullptr);
        std::fill(surface->memory.begin(), surface->memory.end(), 200);
        Advisor_DrawPicture(surface, p.left, p.top);
        std::vector<uint8_t> expected = ExpectedSurface(120, 80, p.left, p.top);
        std::vector<uint8_t> got;
        // Rows are copied using the surface's pitch, so any padding past the 120 columns is never
        // compared.
        for (int32_t y = 0; y < 80; ++y)
            got.insert(got.end(), surface->memory.begin() + y * surface->pitch,
                       surface->memory.begin() + y * surface->pitch + 120);
        EXPECT_EQ(got, expected);
        Surface_Release(surface);
    }
}

TEST_F(AdvisorPictureTest, ALostSurfaceGetsNothing) {
    gAdvisorPicture.fill(9);
    Surface* surface = Surface_Create(80, 100);
    Surface_MarkLost(surface);
    Advisor_DrawPicture(surface, 0, 0);
    Surface_Restore(surface);
    // Pixel 0 reads 0 after the restore, not the picture's 9, so nothing was drawn onto the lost
    // surface.
    EXPECT_EQ(surface->memory[0], 0);
    Surface_Release(surface);
}
