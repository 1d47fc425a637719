// The advisor picture shown through a GUI element: the element's draw routine and its clipping.
#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "engine/video/advisor.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
// Pixel values run from 0 to 10. A value is 0, which is transparent, wherever 5x + 3y is a
// multiple of 11, for example at (0, 0) and at (1, 2).
uint8_t PicturePixel(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 5 + y * 3) % 11); }

class AdvisorElementTest : public GuiFixture {
protected:
    // Fills the global picture with PicturePixel, so every drawn pixel shows where in the picture
    // it came from.
    AdvisorElementTest() {
        for (int32_t y = 0; y < kAdvisorPictureHeight; ++y)
            for (int32_t x = 0; x < kAdvisorPictureWidth; ++x)
                gAdvisorPicture[static_cast<size_t>(y * kAdvisorPictureWidth + x)] = PicturePixel(x, y);
    }
    // Zeroes the global picture again, so no other test sees this fixture's content.
    ~AdvisorElementTest() override { gAdvisorPicture.fill(0); }

    // A backdrop whose client area is the given screen rectangle (a backdrop's client lies four
    // pixels inside it), holding one element at rect.
    UiElement* PictureElement(ClipRect clientArea, ClipRect rect) {
        // The backdrop's outer rect is 4 pixels larger on every side, so its client area lands
        // exactly on the requested screen rectangle.
        ClipRect outer{clientArea.left - 4, clientArea.top - 4, clientArea.right + 4, clientArea.bottom + 4};
        // The content size is set to the client area's inclusive size, so the content neither
        // scrolls nor leaves spare room.
        WindowTemplate t = MakeTemplate(WF_BACKDROP, outer, clientArea.right - clientArea.left + 1,
                                        clientArea.bottom - clientArea.top + 1);
        UiWindow* window = Ui_CreateWindow(&t, nullptr);
        UiElement* e = Ui_NewChild(Ui_FindWindowElement(window, UIID_CLIENT));
        e->rect = rect;
        // The draw routine is attached before the window opens, so the first draw already uses it.
        Advisor_AttachToElement(e);
        Ui_OpenWindow(window, PLACE_UNCHANGED);
        return e;
    }
};
}  // namespace

TEST_F(AdvisorElementTest, AttachingGivesEveryStateTheDrawRoutine) {
    UiElement* e = PictureElement({0, 0, 799, 599}, {0, 0, 75, 95});
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(e->kinds[static_cast<size_t>(slot)], IMG_DRAW_FN);
        EXPECT_NE(e->images[static_cast<size_t>(slot)].draw, nullptr);
    }
    Advisor_AttachToElement(nullptr);
}

TEST_F(AdvisorElementTest, ThePictureIsDrawnAtTheElementCutToItsWindowAndTheScreen) {
    struct Case {
        const char* name;
        ClipRect clientArea;  // screen pixels
        ClipRect rect;        // the element, relative to the client area (negative counts from the far edge)
    };
    // The element is 76 x 96. The cases place it whole, overhanging a 40 x 30 client area, past
    // the right and bottom of the screen, and in a client area that starts above and to the left
    // of the screen.
    const Case cases[] = {
        {"whole", {0, 0, 799, 599}, {100, 40, 175, 135}},
        {"cut by a small window", {300, 300, 339, 329}, {10, 5, 85, 100}},
        {"cut by the screen's far edges", {0, 0, 799, 599}, {760, 550, 835, 645}},
        {"cut by the screen's near edges", {-30, -20, 99, 89}, {0, 0, 75, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no windows and a back buffer filled with 200, so any pixel left at
        // 200 was not drawn.
        Ui_DestroyAllWindows();
        Gfx_ClearSurface(gBackBuffer, 200);
        PictureElement(c.clientArea, c.rect);
        Ui_DrawAllWindows();
        int32_t left = c.clientArea.left + c.rect.left;
        int32_t top = c.clientArea.top + c.rect.top;
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) {
                int32_t px = x - left;
                int32_t py = y - top;
                bool inWindow = x >= c.clientArea.left && x <= c.clientArea.right && y >= c.clientArea.top &&
                                y <= c.clientArea.bottom;
                bool onPicture = px >= 0 && py >= 0 && px < kAdvisorPictureWidth && py < kAdvisorPictureHeight;
                uint8_t expected = 200;
                // A pixel takes the picture's value only if it is inside the client area, on the
                // picture, and non-zero; transparent pixels leave the 200 background.
                if (inWindow && onPicture && PicturePixel(px, py) != 0) expected = PicturePixel(px, py);
                ASSERT_EQ(BackPixel(x, y), expected) << x << "," << y;
            }
    }
}
