/*
 * Builds the fleet panel's window layouts from element templates and supplies solid placeholder
 * frames for the port bank entries the panel draws. DemoFleet_AddWindows appends five windows to
 * the caller's layout, each filled by one builder function below. The "Fleet" window has a control
 * column on the left and a three-by-four grid of ship slots; every slot repeats the same elements,
 * with their ids offset by ten per slot. DemoFleet_BankFrames is asked once per bank entry and
 * returns nothing for entries it has no frames for.
 */
#include "tools/demo_fleet.h"

#include <array>
#include <cstdio>

#include "tools/demo_port_elements.h"
#include "tools/demo_sprites.h"

namespace {
using namespace demo_port;

// Arrow buttons are ordinary buttons that also repeat while held; the "-" and "+" buttons use the
// plain flags.
constexpr uint32_t kArrowFlags = kButtonFlags | EF_AUTO_REPEAT;
// The slot frame's four images; only the third differs from the rest.
constexpr std::array<uint32_t, 4> kSlotColours = {18, 18, 30, 18};
// Every window built here uses this id for its backdrop element.
constexpr int32_t kBackdropId = 20000;
// Rects are inclusive, so {0, 0, 609, 599} is 610 by 600 pixels, the size Fleet() gives its
// backdrop.
constexpr ClipRect kFleetRect = {0, 0, 609, 599};
constexpr ClipRect kToolTipRect = {0, 0, 159, 29};
constexpr ClipRect kChoiceRect = {250, 240, 549, 339};
constexpr ClipRect kDestroyRect = {150, 180, 649, 419};
// Frames in each class picture entry (30 and 62).
constexpr int32_t kClassFrames = 7;

// A text element of the given alignment.
ElementTemplate Field(int32_t id, ClipRect rect, uint32_t flags = kFont | EF_CENTRE_Y) { return Base(id, rect, flags); }

// The backdrop starts at the window's origin; width and height must match the window's rect.
ElementTemplate Backdrop(int32_t width, int32_t height) {
    return demo_port::Backdrop(At(0, 0, width, height), kBackdropId);
}

// The slot index picks a column (slot % 3) and a row (slot / 3). For slot 4 that is column 1, row
// 1: x = 240 + 123 = 363 and y = 24 + 141 = 165, with ids 141..148 and 150 (b = 40). The frame's
// id is the slot itself, so inner ids stay between 101 and 220 and never meet the column's 99, 100
// or 109.
void AddSlot(std::vector<ElementTemplate>& e, int32_t slot) {
    const int32_t x = kDemoFleetSlotLeft + (slot % 3) * kDemoFleetSlotStepX;
    const int32_t y = kDemoFleetSlotTop + (slot / 3) * kDemoFleetSlotStepY;
    const int32_t b = 10 * slot;
    e.push_back(Coloured(slot, At(x, y, kDemoFleetSlotWidth, kDemoFleetSlotHeight), EF_CLICKABLE, kSlotColours));
    e.push_back(Field(107 + b, At(x + 4, y + 2, kDemoFleetSlotWidth - 8, 14)));
    e.push_back(Picture(108 + b, At(x + 4, y + 18, 60, 40), 62));
    // Flags 0: unlike the other fields, this one gets no font and no vertical centring.
    e.push_back(Field(110 + b, At(x + 70, y + 18, 10, 60), 0));
    e.push_back(Picture(25001 + slot, At(x + 86, y + 18, 16, 16), 13));
    e.push_back(Field(105 + b, At(x + 4, y + 80, kDemoFleetSlotWidth - 8, 14)));
    e.push_back(Field(106 + b, At(x + 4, y + 96, kDemoFleetSlotWidth - 8, 14)));
    e.push_back(Button(101 + b, At(x + 4, y + 112, 24, 22), ">", kArrowFlags));
    e.push_back(Button(102 + b, At(x + 31, y + 112, 24, 22), "<", kArrowFlags));
    e.push_back(Button(103 + b, At(x + 62, y + 112, 24, 22), "-"));
    e.push_back(Button(104 + b, At(x + 89, y + 112, 24, 22), "+"));
}

std::vector<ElementTemplate> Fleet() {
    std::vector<ElementTemplate> e = {Backdrop(610, 600)};
    e.push_back(Picture(11000, At(10, 24, 220, 24), 13));
    e.push_back(Field(1111, At(10, 24, 220, 24), kFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(Button(10001, At(10, 52, 106, 20), "+"));
    e.push_back(Button(10002, At(124, 52, 106, 20), "-"));
    e.push_back(Field(10000, At(10, 76, 220, 440), 0));
    e.push_back(Button(100, At(10, 522, 220, 20), ""));
    e.push_back(Button(109, At(10, 546, 220, 20), ""));
    e.push_back(Button(99, At(10, 570, 220, 20), ""));
    // Twelve slots make four rows of three; the last ends at x = 240 + 246 + 117 = 603 and y = 24
    // + 423 + 135 = 582, inside the 610 by 600 window.
    for (int32_t slot = 0; slot < 12; ++slot) AddSlot(e, slot);
    return e;
}

// Five fields 28 wide on a 31-pixel pitch from x = 4; the fifth ends at 4 + 124 + 27 = 155, inside
// the 160-wide tip.
std::vector<ElementTemplate> ToolTip() {
    std::vector<ElementTemplate> e = {Backdrop(kToolTipRect.right + 1, kToolTipRect.bottom + 1)};
    for (int32_t n = 0; n < 5; ++n)
        e.push_back(Field(1 + n, At(4 + 31 * n, 4, 28, 22), kFont | EF_CENTRE_X | EF_CENTRE_Y));
    return e;
}

std::vector<ElementTemplate> Choice() {
    // Both transfer windows share this 300 by 100 pair of buttons, the size of kChoiceRect.
    return {Backdrop(300, 100), Button(1, At(10, 14, 280, 30), ""), Button(2, At(10, 56, 280, 30), "")};
}

std::vector<ElementTemplate> Destroy() {
    return {Backdrop(500, 240), Base(1, At(10, 10, 480, 190), kFont | EF_WRAP_TEXT), Button(2, At(10, 208, 90, 22), ""),
            Button(3, At(110, 208, 90, 22), "")};
}

// The colour steps by 9 per frame: seven frames from 150 give 150, 159, ..., 204.
std::vector<RleFrameImage> Solid(int32_t count, int32_t width, int32_t height, uint8_t colour) {
    std::vector<RleFrameImage> frames;
    for (int32_t n = 0; n < count; ++n)
        frames.push_back(DemoSprites_Solid(width, height, static_cast<uint8_t>(colour + 9 * n)));
    return frames;
}
}  // namespace

void DemoFleet_AddWindows(LayoutDesc& layout) {
    // The panel hears right presses, and the mouse entering and leaving its elements.
    constexpr uint32_t kFleetEvents = 0x4000000 | 0x8000000 | 0x10000000;
    // Only the "Fleet" window takes events; the other four windows are given 0.
    Ui_AddLayoutWindow(layout, "Fleet", kFleetEvents, kFleetRect, Fleet());
    Ui_AddLayoutWindow(layout, "OfficerToolTip", 0, kToolTipRect, ToolTip());
    Ui_AddLayoutWindow(layout, "FleetToDock", 0, kChoiceRect, Choice());
    Ui_AddLayoutWindow(layout, "DockToFleet", 0, kChoiceRect, Choice());
    Ui_AddLayoutWindow(layout, "DestroyDock", 0, kDestroyRect, Destroy());
}

std::vector<RleFrameImage> DemoFleet_BankFrames(int entry) {
    // Entries 30 and 62 hold seven 60 by 40 frames each, the size of the slot picture that uses
    // entry 62.
    switch (entry) {
        case 30: return Solid(kClassFrames, 60, 40, 150);
        case 33: return Solid(1, 10, 60, 200);
        case 62: return Solid(kClassFrames, 60, 40, 110);
        case 66: return Solid(2, 200, 15, 50);
        case 72: return Solid(1, 220, 24, 90);
        case 78: return Solid(2, 16, 16, 170);
        case 79: return Solid(2, 200, 27, 60);
        case 80: return Solid(1, 12, 12, 230);
        case 90: return Solid(1, 10, 60, 249);
        default: return {};
    }
}
