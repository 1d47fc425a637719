#include "tools/demo_shipyard.h"

#include <array>
#include <cstdio>

#include "portservices/shipyard_panels.h"
#include "tools/demo_port.h"
#include "tools/demo_sprites.h"

namespace {
constexpr uint32_t kYardFont = 4u << kElementFontShift;
constexpr uint32_t kYardButtonFlags = EF_CLICKABLE | EF_HOLD | EF_CENTRE_X | EF_CENTRE_Y | kYardFont;
constexpr uint32_t kYardToggleFlags = EF_CLICKABLE | EF_CENTRE_X | EF_CENTRE_Y | kYardFont;
constexpr std::array<uint32_t, 4> kYardButtonColours = {40, 64, 96, 20};
constexpr uint32_t kYardPanelColour = 12;
constexpr ClipRect kYardBillRect = {150, 150, 649, 449};
constexpr int32_t kYardArmsKinds = 5;
constexpr int32_t kYardTrackWidth = 150;
constexpr int32_t kYardTrackHeight = 14;

ElementTemplate YardBase(int32_t id, ClipRect rect, uint32_t flags, const char* caption = "") {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    std::snprintf(t.name, sizeof t.name, "%s", caption);
    return t;
}

ClipRect YardAt(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {left, top, left + width - 1, top + height - 1};
}

ElementTemplate YardButton(int32_t id, ClipRect rect, const char* caption, uint32_t flags = kYardButtonFlags) {
    ElementTemplate t = YardBase(id, rect, flags, caption);
    t.kinds.fill(IMG_COLOUR);
    t.images = kYardButtonColours;
    return t;
}

ElementTemplate YardLabel(int32_t id, ClipRect rect, uint32_t flags = kYardFont | EF_CENTRE_Y) {
    return YardBase(id, rect, flags);
}

ElementTemplate YardIcon(int32_t id, ClipRect rect, uint16_t entry) {
    ElementTemplate t = YardBase(id, rect, 0);
    t.kinds.fill(IMG_SPRITE);
    t.images.fill(entry);
    return t;
}

ElementTemplate YardBackdrop(int32_t width, int32_t height) {
    ElementTemplate t = YardBase(0, {0, 0, width - 1, height - 1}, 0);
    t.kinds.fill(IMG_COLOUR);
    t.images.fill(kYardPanelColour);
    return t;
}

std::vector<ElementTemplate> RepairShip() {
    std::vector<ElementTemplate> e = {YardBackdrop(610, 600)};
    e.push_back(YardLabel(25, YardAt(20, 20, 570, 260), 0));
    e.push_back(YardButton(23, YardAt(20, 290, 40, 22), "<"));
    e.push_back(YardButton(24, YardAt(550, 290, 40, 22), ">"));
    e.push_back(YardButton(21, YardAt(70, 290, 40, 22), "<<"));
    e.push_back(YardButton(20, YardAt(500, 290, 40, 22), ">>"));
    e.push_back(YardBase(19, YardAt(120, 290, 370, 22), kYardFont | EF_CENTRE_X | EF_CENTRE_Y | EF_TEXT_FIELD));
    const char* captions[] = {"Co\xFBt", "", "Butin", "Jours"};
    for (int32_t n = 0; n < 4; ++n)
        e.push_back(YardBase(300 + n, YardAt(320 + 90 * (n % 2), 330 + 110 * (n / 2), 90, 20), kYardFont, captions[n]));
    const int32_t toggles[] = {6, 7, 8};
    const int32_t costs[] = {16, 17, 18};
    for (int32_t n = 0; n < 3; ++n) {
        e.push_back(YardButton(toggles[n], YardAt(20, 355 + 30 * n, 290, 24), "", kYardToggleFlags));
        e.push_back(YardLabel(costs[n], YardAt(320, 355 + 30 * n, 170, 24)));
    }
    e.push_back(YardLabel(2, YardAt(320, 470, 170, 24)));
    e.push_back(YardButton(5, YardAt(20, 470, 290, 24), "COMMANDER"));
    e.push_back(YardButton(1, YardAt(20, 520, 290, 24), ""));
    e.push_back(YardIcon(26, YardAt(500, 520, 32, 32), kYardGoldEntry));
    e.push_back(YardLabel(22, YardAt(320, 520, 170, 24)));
    return e;
}

void AddArmsRow(std::vector<ElementTemplate>& e, int32_t k) {
    const int32_t top = 330 + 36 * k;
    e.push_back(YardLabel(1 + k, YardAt(10, top, 90, 16)));
    e.push_back(YardLabel(20 + k, YardAt(10, top + 16, 90, 16)));
    e.push_back(YardLabel(6 + k, YardAt(100, top, 40, 16)));
    e.push_back(YardLabel(59 + k, YardAt(100, top + 16, 60, 16)));
    e.push_back(YardButton(30 + k, YardAt(160, top, 24, 22), "-"));
    e.push_back(YardBase(100 + k, YardAt(190, top + 4, kYardTrackWidth, kYardTrackHeight), EF_CLICKABLE));
    e.push_back(YardButton(40 + k, YardAt(345, top, 24, 22), "+"));
    e.push_back(YardLabel(65 + k, YardAt(375, top, 60, 16)));
    e.push_back(YardLabel(25 + k, YardAt(440, top, 40, 16)));
}

std::vector<ElementTemplate> BuyShip() {
    std::vector<ElementTemplate> e = {YardBackdrop(610, 600)};
    e.push_back(YardLabel(203, YardAt(10, 8, 290, 20), kYardFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(YardLabel(204, YardAt(310, 8, 290, 20), kYardFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(YardLabel(57, YardAt(10, 32, 290, 160), 0));
    e.push_back(YardLabel(58, YardAt(310, 32, 290, 160), 0));
    e.push_back(YardButton(53, YardAt(10, 196, 30, 22), "<"));
    e.push_back(YardLabel(45, YardAt(44, 196, 180, 22), kYardFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(YardButton(54, YardAt(228, 196, 30, 22), ">"));
    e.push_back(YardLabel(87, YardAt(262, 196, 40, 22)));
    e.push_back(YardButton(51, YardAt(310, 196, 30, 22), "<"));
    e.push_back(YardLabel(46, YardAt(344, 196, 180, 22), kYardFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(YardButton(52, YardAt(528, 196, 30, 22), ">"));
    e.push_back(YardLabel(88, YardAt(562, 196, 40, 22)));
    e.push_back(YardLabel(55, YardAt(10, 226, 140, 22)));
    e.push_back(YardButton(70, YardAt(160, 226, 140, 22), ""));
    e.push_back(YardLabel(56, YardAt(310, 226, 140, 22)));
    e.push_back(YardButton(71, YardAt(460, 226, 140, 22), ""));
    e.push_back(YardIcon(200, YardAt(10, 260, 32, 32), kYardTownWealthEntry));
    e.push_back(YardLabel(86, YardAt(50, 260, 120, 32)));
    e.push_back(YardIcon(201, YardAt(310, 260, 32, 32), kYardGoldEntry));
    e.push_back(YardLabel(85, YardAt(350, 260, 120, 32)));
    e.push_back(YardLabel(202, YardAt(560, 330, 20, 176), 0));
    for (int32_t k = 0; k < kYardArmsKinds; ++k) AddArmsRow(e, k);
    e.push_back(YardButton(300, YardAt(10, 560, 200, 26), ""));
    return e;
}

std::vector<ElementTemplate> ShipwrightBill() {
    const int32_t width = kYardBillRect.right - kYardBillRect.left + 1;
    const int32_t height = kYardBillRect.bottom - kYardBillRect.top + 1;
    std::vector<ElementTemplate> e = {YardBackdrop(width, height)};
    const int32_t lefts[] = {10, 110, 200, 290, 390};
    const int32_t widths[] = {100, 90, 90, 100, 100};
    for (int32_t n = 0; n < 5; ++n)
        e.push_back(YardLabel(10 + n, YardAt(lefts[n], 10, widths[n], 18), kYardFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(YardLabel(9, YardAt(10, 220, width - 20, 20), kYardFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(YardButton(1, YardAt(10, height - 34, 100, 24), "OK"));
    e.push_back(YardButton(2, YardAt(120, height - 34, 100, 24), "Annuler"));
    return e;
}
}  // namespace

void DemoShipyard_AddWindows(LayoutDesc& layout) {
    Ui_AddLayoutWindow(layout, "BuyShip", 0, kDemoPortPanelRect, BuyShip());
    Ui_AddLayoutWindow(layout, "RepairShip", 0, kDemoPortPanelRect, RepairShip());
    Ui_AddLayoutWindow(layout, "ShipwrightBill", 0, kYardBillRect, ShipwrightBill());
}

std::vector<RleFrameImage> DemoShipyard_BankFrames(int entry) {
    const auto frames = [](int32_t count, int32_t width, int32_t height, uint8_t colour) {
        return DemoSprites_Frames("yard", count, width, height, colour).rleFrames;
    };
    switch (entry) {
        case kYardArmsSliderEntry: return frames(kYardArmsKinds, kYardTrackWidth, kYardTrackHeight, 120);
        case kYardTownWealthEntry: return frames(6, 32, 32, 130);
        case kYardGoldEntry: return frames(6, 32, 32, 140);
        case kYardGaugeEntry: return frames(1, 20, 176, 150);
        default: return {};
    }
}
