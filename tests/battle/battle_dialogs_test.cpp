#include "battle/battle_dialogs.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/display_device.h"
#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"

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
