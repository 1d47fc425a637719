// Video elements: the surface drawn like a picture, and the unbinding when such an element goes.
#include "engine/ui/ui_video.h"

#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "engine/platform/clip_decoder.h"
#include "engine/video/smacker_writer.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
// A screen-sized backdrop with a small window over it, for clipping by the window.
class VideoElementTest : public GuiFixture {
protected:
    // The video table is emptied before and after each test, so every test starts with no element
    // bound.
    VideoElementTest() {
        gUiVideoTable.fill(nullptr);
        WindowTemplate t = MakeTemplate(WF_BACKDROP, {-4, -4, 803, 603}, 800, 600);
        window = Ui_CreateWindow(&t, nullptr);
        client = Ui_FindWindowElement(window, UIID_CLIENT);
        Ui_OpenWindow(window, PLACE_UNCHANGED);
        // Background index 0; the window test expects 0 wherever its video does not show.
        Gfx_ClearSurface(gBackBuffer, 0);
    }
    ~VideoElementTest() override { gUiVideoTable.fill(nullptr); }

    UiElement* AddVideo(UiElement* parent, ClipRect rect, uint32_t flags) {
        UiElement* e = Ui_NewChild(parent);
        e->rect = rect;
        e->flags = flags;
        Ui_SetImageKinds(e, IMG_VIDEO);
        return e;
    }

    // A surface of 8 x 6 whose pixel (x, y) is VideoPixel(x, y), keyed on 0.
    static Surface* PatternSurface() {
        Surface* surface = Surface_Create(8, 6);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 8; ++x)
                surface->memory[static_cast<size_t>(y * surface->pitch + x)] = VideoPixel(x, y);
        // Index 0 is the key, so the zero diagonal is left out when keying is in use.
        Surface_SetColourKey(surface, 0, 0);
        return surface;
    }
    // Zero when x + y is a multiple of 4, otherwise 10y + x; for example (0, 0) gives 0 and (1, 2)
    // gives 21.
    static uint8_t VideoPixel(int32_t x, int32_t y) { return static_cast<uint8_t>((x + y) % 4 == 0 ? 0 : 10 * y + x); }

    static ClipDecoder* WrittenClip() {
        SmackerClip clip;
        clip.width = 8;
        clip.height = 4;
        // A single frame of 32 pixels, all index 5, fills the 8 by 4 clip.
        clip.frames.push_back({std::vector<uint8_t>(32, 5), Palette{}, {}});
        std::vector<uint8_t> bytes = Smk_Write(clip);
        return Clip_OpenMemory(bytes, false);
    }

    UiWindow* window = nullptr;
    UiElement* client = nullptr;
};
}  // namespace

TEST_F(VideoElementTest, TheClipsPartOfTheSurfaceIsDrawnAtTheElementCutToTheClip) {
    struct Case {
        const char* name;
        ClipRect rect;
        uint32_t flags;
        int32_t width, height;  // the clip's size recorded in the element
    };
    const Case cases[] = {
        {"whole, keyed", {100, 50, 139, 89}, EF_REMAP, 8, 6},
        {"clip smaller than the surface", {100, 50, 139, 89}, EF_REMAP, 5, 4},
        {"unkeyed copies index 0", {100, 50, 139, 89}, 0, 8, 6},
        {"clip larger than the surface", {100, 50, 139, 89}, EF_REMAP, 30, 30},
        {"cut by the screen's edge", {795, 597, 799, 599}, EF_REMAP, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gfx_ClearSurface(gBackBuffer, 77);
        UiElement* e = AddVideo(client, c.rect, c.flags);
        // A surface with no clip, plus the clip size recorded in the element. The shown part is
        // the smaller of this size and the surface's 8 by 6.
        e->video = {PatternSurface(), nullptr, c.width, c.height};
        Ui_DrawAllWindows();
        int32_t shownWidth = std::min(c.width, 8);
        int32_t shownHeight = std::min(c.height, 6);
        // The checked area starts one pixel before the element and runs past the surface, stopping
        // at the screen's 800 by 600.
        for (int32_t y = c.rect.top - 1; y <= c.rect.top + 7 && y < 600; ++y)
            for (int32_t x = c.rect.left - 1; x <= c.rect.left + 9 && x < 800; ++x) {
                int32_t vx = x - c.rect.left;
                int32_t vy = y - c.rect.top;
                bool inside = vx >= 0 && vy >= 0 && vx < shownWidth && vy < shownHeight;
                uint8_t expected = 77;
                // With EF_REMAP, key pixels leave the background at 77; without it, index 0 is
                // copied like any other.
                if (inside && (VideoPixel(vx, vy) != 0 || !(c.flags & EF_REMAP))) expected = VideoPixel(vx, vy);
                ASSERT_EQ(BackPixel(x, y), expected) << x << "," << y;
            }
        Ui_DestroyElement(e);
    }
}

TEST_F(VideoElementTest, AWindowCutsTheVideoAndNoTextIsDrawn) {
    // A backdrop's client area lies 4 pixels inside its rectangle: here (200, 200) to (203, 202).
    WindowTemplate t = MakeTemplate(WF_BACKDROP, {196, 196, 207, 206}, 4, 3);
    UiWindow* small = Ui_CreateWindow(&t, nullptr);
    // The video is 8 by 6 at the client's origin, but the client is only 4 by 3, so the window
    // shows just its top-left corner.
    UiElement* e = AddVideo(Ui_FindWindowElement(small, UIID_CLIENT), {0, 0, 7, 5}, 0);
    Ui_SetElementText(e, "video", false);
    e->video = {PatternSurface(), nullptr, 8, 6};
    Ui_OpenWindow(small, PLACE_UNCHANGED);
    Ui_DrawAllWindows();
    for (int32_t y = 198; y < 210; ++y)
        for (int32_t x = 198; x < 210; ++x) {
            bool inside = x >= 200 && x <= 203 && y >= 200 && y <= 202;
            // Flags are 0, so the pattern's zeros are copied too. Outside the client the backdrop
            // clear of 0 remains, so any drawn text would show.
            ASSERT_EQ(BackPixel(x, y), inside ? VideoPixel(x - 200, y - 200) : 0) << x << "," << y;
        }
}

TEST_F(VideoElementTest, StoppingUnbindsClosesTheClipAndReleasesTheSurfaceUnlessKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // EF_WRAP_TEXT on a video element keeps the surface when the video stops.
        UiElement* e = AddVideo(client, {0, 0, 7, 3}, keep ? uint32_t{EF_WRAP_TEXT} : 0u);
        UiElement* other = AddVideo(client, {0, 0, 7, 3}, 0);
        e->video = {PatternSurface(), WrittenClip(), 8, 4};
        ASSERT_NE(e->video.clip, nullptr);
        // e is bound in slots 1 and 3 and other in slot 2, so stopping e must clear only e's
        // slots.
        gUiVideoTable = {nullptr, e, other, e, nullptr, nullptr, nullptr, nullptr};
        Surface* surface = e->video.surface;
        Ui_StopVideoInElement(e);
        EXPECT_EQ(gUiVideoTable,
                  (std::array<UiElement*, 8>{nullptr, nullptr, other, nullptr, nullptr, nullptr, nullptr, nullptr}));
        EXPECT_EQ(e->video.clip, nullptr);
        EXPECT_EQ(e->video.surface, keep ? surface : nullptr);
        Ui_DestroyElement(e);
        Ui_DestroyElement(other);
        gUiVideoTable.fill(nullptr);
    }
    // Null is accepted and does nothing.
    Ui_StopVideoInElement(nullptr);
}

TEST_F(VideoElementTest, DestroyingAVideoElementReleasesEverythingEvenWhenAskedToKeepTheSurface) {
    UiElement* parent = Ui_NewChild(client);
    UiElement* kept = AddVideo(parent, {0, 0, 7, 3}, EF_WRAP_TEXT);
    kept->video = {PatternSurface(), WrittenClip(), 8, 4};
    UiElement* neverPlayed = AddVideo(parent, {0, 0, 7, 3}, 0);
    neverPlayed->video.surface = PatternSurface();
    UiElement* other = AddVideo(client, {0, 0, 7, 3}, 0);
    // kept holds the first and last slots; neverPlayed holds none and has only a surface to
    // release.
    gUiVideoTable = {kept, nullptr, other, nullptr, nullptr, nullptr, nullptr, kept};
    // The children go with their parent; the leak checker of the sanitizer build sees anything kept.
    Ui_DestroyElement(parent);
    // Both of kept's bindings are gone once its parent is destroyed, while other keeps slot 2.
    EXPECT_EQ(gUiVideoTable,
              (std::array<UiElement*, 8>{nullptr, nullptr, other, nullptr, nullptr, nullptr, nullptr, nullptr}));
    Ui_DestroyElement(other);
}
