#include "tools/demo_governor_windows.h"

#include <array>

#include "engine/ui/ui_windows.h"
#include "tools/demo_port.h"
#include "tools/demo_port_elements.h"
#include "tools/demo_sprites.h"

namespace {
using namespace demo_port;
constexpr ClipRect kScrollRect = {120, 80, 539, 479};
constexpr uint16_t kStillPortraitEntry = 57;
constexpr uint16_t kFlagEntry = 59;
// The side bar's wealth picture serves as the audience's wealth icon.
constexpr uint16_t kWealthIconEntry = 6;
constexpr int32_t kFlagFrames = 6;
constexpr int32_t kPortraitWidth = 160;
constexpr int32_t kPortraitHeight = 140;
// The audience writes no caption over the wealth icons: the layout names them itself, under an id
// its handler leaves alone.
constexpr int32_t kWealthCaptionId = 30;
constexpr int32_t kWealthIconsTop = 136;

// The menu and the farewell are words that light up under the pointer: the audience writes them
// when the governor receives the captain and blanks them when he refuses or has answered.
ElementTemplate AudienceWord(int32_t id, ClipRect rect) {
    ElementTemplate t = Coloured(id, rect, kButtonFlags | EF_HOVER_HIGHLIGHT, kButtonColours);
    t.kinds[0] = IMG_NONE;
    t.kinds[3] = IMG_NONE;
    return t;
}

std::vector<ElementTemplate> Audience() {
    std::vector<ElementTemplate> e = {Backdrop({0, 0, 609, 599}), Label(1, Row(20, 16, 589, 18), "GOUVERNEUR")};
    e.push_back(Picture(2, At(20, 44, kPortraitWidth, kPortraitHeight), kStillPortraitEntry));
    for (int32_t n = 0; n < 4; ++n) e.push_back(AudienceWord(3 + n, Row(200, 44 + 30 * n, 339, 24)));
    e.push_back(Picture(7, At(360, 44, 48, 32), kFlagEntry));
    e.push_back(Label(8, Row(360, 84, 589, 18), "Nom du gouverneur"));
    e.push_back(Label(kWealthCaptionId, Row(360, 112, 589, 18), "Richesse de la ville"));
    for (int32_t n = 0; n < 8; ++n)
        e.push_back(Picture(10 + n, At(360 + 28 * n, kWealthIconsTop, 24, 24), kWealthIconEntry));
    e.push_back(Text(9, {20, 200, 589, 519}));
    e.push_back(AudienceWord(20, Row(20, 540, 179, 24)));
    e.push_back(Button(21, Row(220, 540, 379, 24), "ACCEPTER"));
    e.push_back(Button(22, Row(420, 540, 579, 24), "REFUSER"));
    return e;
}

// The parchment's title bar pushes its content down by this much: the signature stays above the
// frame's foot.
constexpr int32_t kTitleBarDrop = 14;

std::vector<ElementTemplate> Scroll() {
    const int32_t width = kScrollRect.right - kScrollRect.left + 1;
    const int32_t height = kScrollRect.bottom - kScrollRect.top + 1 - kTitleBarDrop;
    return {Backdrop({0, 0, width - 1, height - 1}), Label(2, Row(10, 10, width - 11, 18), "TITRE DU DOCUMENT"),
            Text(10, {10, 36, width - 11, height - 41}), Label(4, Row(10, height - 32, width - 11, 18), "Signature")};
}
}  // namespace

void DemoGovernor_AddWindows(LayoutDesc& layout) {
    Ui_AddLayoutWindow(layout, "Governor2", 0, kDemoPortPanelRect, Audience());
    Ui_AddLayoutWindow(layout, "ScrollWindow2", WF_TITLE | WF_CLOSABLE, kScrollRect, Scroll()).title = "Parchemin";
}

std::vector<RleFrameImage> DemoGovernor_BankFrames(int entry) {
    if (entry == kStillPortraitEntry) return {DemoSprites_Solid(kPortraitWidth, kPortraitHeight, 52)};
    if (entry != kFlagEntry) return {};
    std::vector<RleFrameImage> flags;
    for (int32_t n = 0; n < kFlagFrames; ++n)
        flags.push_back(DemoSprites_Solid(48, 32, static_cast<uint8_t>(180 + 9 * n)));
    return flags;
}
