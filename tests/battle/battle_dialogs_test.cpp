#include "battle/battle_dialogs.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/town_dialogs.h"
#include "engine/gfx/display_device.h"
#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/clock.h"

namespace {
constexpr int32_t kSide = 8;

std::vector<uint8_t> Pixels(Surface* surface) {
    SurfaceDesc desc{};
    std::vector<uint8_t> pixels;
    if (Surface_Lock(surface, &desc) != SURFACE_OK) return pixels;
    for (int32_t y = 0; y < kSide; ++y)
        pixels.insert(pixels.end(), desc.pixels + y * desc.pitch, desc.pixels + y * desc.pitch + kSide);
    Surface_Unlock(surface);
    return pixels;
}
}  // namespace

// The element's rectangle, cut to the clip, takes colour 187 on the back buffer; nothing else moves.
TEST(BattlePanelFill, FillsTheElementWithinItsClip) {
    Surface* back = Surface_Create(kSide, kSide);
    ASSERT_NE(back, nullptr);
    gBackBuffer = back;
    UiElement element;
    const ClipRect rect{1, 2, 6, 5};
    const ClipRect clip{3, 0, 7, 3};
    Battle_DrawPanelFill(&element, &clip, &rect);
    std::vector<uint8_t> expected(kSide * kSide, 0);
    for (int32_t y = 2; y <= 3; ++y)
        for (int32_t x = 3; x <= 6; ++x) expected[static_cast<size_t>(y * kSide + x)] = 187;
    EXPECT_EQ(Pixels(back), expected);
    gBackBuffer = nullptr;
    Surface_Release(back);
}

// The town's terms window and the second release question are never opened by the game: their
// handlers only close them, on the close box or a released button, and touch nothing else.
TEST(BattleNeverOpenedWindows, OnlyClose) {
    for (UiHandler handler : {Battle_OfferTermsHandler, Battle_ReleaseAndLeaveConfirm2Handler}) {
        WindowTemplate tmpl;
        tmpl.rect = {0, 0, 99, 49};
        tmpl.flags = WF_TITLE | WF_CLOSABLE;
        tmpl.handler = handler;
        UiWindow* window = Ui_CreateWindow(&tmpl, nullptr);
        ASSERT_NE(window, nullptr);
        for (int32_t code : {UIEV_ACTIVATED, UIEV_CLOSE_REQUEST}) {
            Ui_OpenWindow(window, PLACE_LAYOUT);
            gSceneMode = 0;
            Ui_SendEvent(window, nullptr, code);
            EXPECT_EQ((window->flags & WF_OPEN) == 0, code == UIEV_CLOSE_REQUEST) << code;
            EXPECT_EQ(gSceneMode, 0) << code;
        }
        Ui_DestroyWindow(window);
    }
}
