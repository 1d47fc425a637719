// The window surface as the copy of the last picture: every output pixel is the picture pixel the
// pointer's mapping names there (the picture enlarged, shrunk or as it is, bars black), in the
// surface's own pixel layout, and a frame that changed a few rows rewrites and reports only them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/present.h"
#include "engine/platform/sdl_present.h"  // brings SDL's surface
#include "tests/engine/platform/present_pictures.h"

namespace {
uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch +
                                              x * 4);
}

// Every pixel of the surface against the picture under it, or black on a bar.
void ExpectShows(const SDL_Surface* surface, const Surface& picture, const Palette& palette) {
    const PictureRect shown = Present_FitPicture(surface->w, surface->h, picture.width, picture.height);
    int wrong = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            int32_t px = 0;
            int32_t py = 0;
            const bool on = Present_OutputToPicture(shown, picture.width, picture.height, x, y, &px, &py);
            const PaletteEntry& e = palette[picture.memory[static_cast<size_t>(py * picture.pitch + px)]];
            const uint32_t want =
                on ? SDL_MapRGB(surface->format, e.red, e.green, e.blue) : SDL_MapRGB(surface->format, 0, 0, 0);
            wrong += PixelAt(surface, x, y) != want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

void FillRow(Surface& s, int32_t y, uint8_t value) {
    for (int32_t x = 0; x < s.width; ++x) s.memory[static_cast<size_t>(y * s.pitch + x)] = value;
}
}  // namespace

TEST(SdlPresentSurface, EveryOutputPixelIsThePixelThePointerNamesThere) {
    struct Case {
        int width, height;
        Uint32 format;
    };
    const Case cases[] = {
        {64, 48, SDL_PIXELFORMAT_RGB888},     // as it is
        {160, 90, SDL_PIXELFORMAT_RGB888},    // enlarged, bars left and right
        {50, 70, SDL_PIXELFORMAT_ARGB8888},   // shrunk, bars above and below
        {128, 96, SDL_PIXELFORMAT_ABGR8888},  // another layout of the words
    };
    const Palette palette = PresentTest_Colours(5);
    const Surface picture = PresentTest_Picture(64, 48, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 9, 9, 9));
        SdlPresentSurface present;
        const std::vector<SDL_Rect> rects = present.Update(surface, picture, palette, {});
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].w, c.width);
        EXPECT_EQ(rects[0].h, c.height);
        ExpectShows(surface, picture, palette);
        SDL_FreeSurface(surface);
    }
}

TEST(SdlPresentSurface, AFrameRewritesAndReportsOnlyTheRowsThatChanged) {
    const Palette palette = PresentTest_Colours(0);
    const Palette other = PresentTest_Colours(40);
    Surface picture = PresentTest_Picture(64, 48, 1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 96, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    SdlPresentSurface present;
    present.Update(surface, picture, palette, {});
    const std::vector<RowSpan> none;
    EXPECT_TRUE(present.Update(surface, picture, palette, none).empty()) << "nothing changed";

    FillRow(picture, 10, 200);
    FillRow(picture, 11, 201);
    const std::vector<RowSpan> two = {{10, 2}};
    const std::vector<SDL_Rect> rects = present.Update(surface, picture, palette, two);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].y, 20) << "twice enlarged: picture row 10 is output row 20";
    EXPECT_EQ(rects[0].h, 4);
    ExpectShows(surface, picture, palette);

    EXPECT_EQ(present.Update(surface, picture, other, none).size(), 1u) << "a new palette redraws it all";
    ExpectShows(surface, picture, other);
    present.Invalidate();
    SDL_FillRect(surface, nullptr, 0);
    EXPECT_EQ(present.Update(surface, picture, other, none).size(), 1u) << "an exposed window is drawn again";
    ExpectShows(surface, picture, other);
    SDL_FreeSurface(surface);
}

// The output rows that show a span of picture rows, enlarged and shrunk.
TEST(SdlPresentSurface, OutputRowsOfAPictureSpan) {
    struct Case {
        int32_t shownHeight, pictureHeight;
        RowSpan rows, want;
    };
    const Case cases[] = {
        {48, 48, {5, 3}, {5, 3}}, {96, 48, {5, 3}, {10, 6}}, {72, 48, {1, 1}, {2, 1}},
        {24, 48, {5, 1}, {3, 0}}, {24, 48, {4, 2}, {2, 1}},  {96, 48, {47, 1}, {94, 2}},
    };
    for (const Case& c : cases) {
        const PictureRect shown{0, 7, 10, c.shownHeight};
        EXPECT_EQ(Present_OutputRows(shown, c.pictureHeight, c.rows), c.want)
            << c.shownHeight << " " << c.rows.first << "+" << c.rows.count;
    }
}
