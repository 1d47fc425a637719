/*
 * Builds the demo port's buried-treasure screens. It adds four layout windows: the treasure panel
 * and its bury, dig and sell windows, each element placed by fixed pixel rectangles. It also
 * builds one sprite entry whose frames the pictures and slider tracks point into. Each window lays
 * out its content from its own origin, so each backdrop takes its window's width and height from
 * the constant rectangles. The frame index constants decide which picture each element shows.
 */
#include "tools/demo_treasure.h"

#include "portservices/treasure.h"
#include "tools/demo_port.h"
#include "tools/demo_port_elements.h"
#include "tools/demo_sprites.h"

namespace {
using namespace demo_port;
// Screen rectangles of the three pop-up windows, inclusive on both edges: the bury window is 490
// by 320, the dig window 390 by 200 and the sell window 530 by 500.
constexpr ClipRect kBuryRect = {60, 140, 549, 459};
constexpr ClipRect kDigRect = {110, 200, 499, 399};
constexpr ClipRect kSellRect = {40, 60, 569, 559};
// The slider track's size; Frame() draws both track frames at this size.
constexpr int32_t kTrackWidth = 300;
constexpr int32_t kTrackHeight = 18;
// One map row of the sell list; Sell() sizes the list from this width.
constexpr int32_t kMapRowWidth = 480;
constexpr int32_t kMapRowHeight = 166;
constexpr int32_t kToggleWidth = 42;
constexpr int32_t kToggleHeight = 31;

// Edges are inclusive, so left 60 and right 549 give a width of 490.
int32_t Width(ClipRect rect) { return rect.right - rect.left + 1; }
int32_t Height(ClipRect rect) { return rect.bottom - rect.top + 1; }

ElementTemplate Number(int32_t id, ClipRect rect) { return Base(id, rect, kFont | EF_CENTRE_X | EF_CENTRE_Y); }

// A clickable picture whose image in every state packs the entry index into the low 16 bits and
// the frame above them, so every state shows the same track frame. EF_CLICKABLE alone replaces the
// flags Picture() set.
ElementTemplate Track(int32_t id, ClipRect rect, uint16_t frame) {
    ElementTemplate t = Picture(id, rect, kTreasureEntry);
    t.flags = EF_CLICKABLE;
    t.images.fill(kTreasureEntry | static_cast<uint32_t>(frame) << 16);
    return t;
}

std::vector<ElementTemplate> Panel() {
    std::vector<ElementTemplate> e = {Backdrop(kDemoPortPanelRect)};
    e.push_back(Label(TR_TITLE, Row(20, 24, 589, 18), "TRESOR"));
    const int32_t labels[] = {TR_BURY_LABEL, TR_DIG_LABEL, TR_SELL_LABEL};
    const int32_t buttons[] = {TR_BURY, TR_DIG, TR_SELL};
    const char* captions[] = {"ENTERRER", "D\xC9TERRER", "VENDRE"};
    // Three rows of a label and a button, 60 pixels apart from 80: tops 80, 140 and 200.
    for (int32_t n = 0; n < 3; ++n) {
        const int32_t top = 80 + 60 * n;
        e.push_back(Label(labels[n], Row(20, top, 379, 22)));
        e.push_back(Button(buttons[n], Row(400, top, 569, 24), captions[n]));
    }
    // The shown picture's 570 by 300 matches the size of frame 0 in Frame().
    e.push_back(Picture(TR_SHOWN, At(20, 280, 570, 300), kTreasureEntry));
    return e;
}

// A row of one kind: the amount held, a step back, the slider, a step more, the amount to bury.
void AddBuryRow(std::vector<ElementTemplate>& e, int32_t top, const char* caption, int32_t held, int32_t back,
                int32_t slider, int32_t more, int32_t toBury, uint16_t track) {
    // The caption takes the row's top; the controls start 26 pixels lower and the amount to bury
    // 52 pixels lower.
    e.push_back(Label(0, Row(20, top, 469, 18), caption));
    e.push_back(Number(held, At(20, top + 26, 70, 22)));
    e.push_back(Button(back, At(94, top + 26, 26, 22), "-"));
    e.push_back(Track(slider, At(124, top + 28, kTrackWidth, kTrackHeight), track));
    e.push_back(Button(more, At(428, top + 26, 26, 22), "+"));
    e.push_back(Number(toBury, At(380, top + 52, 74, 20)));
}

std::vector<ElementTemplate> Bury() {
    std::vector<ElementTemplate> e = {Backdrop({0, 0, Width(kBuryRect) - 1, Height(kBuryRect) - 1})};
    AddBuryRow(e, 20, "PESOS", TB_PESOS_HELD, TB_PESO_BACK, TB_PESO_SLIDER, TB_PESO_MORE, TB_PESOS_TO_BURY,
               kTreasurePesosTrackFrame);
    AddBuryRow(e, 120, "BIJOUX", TB_JEWELS_HELD, TB_JEWEL_BACK, TB_JEWEL_SLIDER, TB_JEWEL_MORE, TB_JEWELS_TO_BURY,
               kTreasureJewelsTrackFrame);
    // The buttons sit 36 pixels above the window's bottom: 320 - 36 = 284.
    const int32_t foot = Height(kBuryRect) - 36;
    e.push_back(Button(TB_BURY, At(20, foot, 140, 24), "ENTERRER"));
    e.push_back(Button(TB_CLOSE, At(Width(kBuryRect) - 160, foot, 140, 24), "FERMER"));
    return e;
}

std::vector<ElementTemplate> Dig() {
    std::vector<ElementTemplate> e = {Backdrop({0, 0, Width(kDigRect) - 1, Height(kDigRect) - 1})};
    e.push_back(Text(TD_MESSAGE, Row(20, 16, Width(kDigRect) - 21, 40)));
    e.push_back(Label(TD_FOUND_FIRST, At(20, 70, 120, 20), "BIJOUX"));
    e.push_back(Label(TD_FOUND_SECOND, At(20, 100, 120, 20), "PESOS"));
    e.push_back(Number(TD_JEWELS, At(150, 70, 120, 20)));
    e.push_back(Number(TD_PESOS, At(150, 100, 120, 20)));
    // Same footing as the bury window: 200 - 36 = 164.
    e.push_back(Button(TD_CLOSE, At(20, Height(kDigRect) - 36, 120, 24), "OK"));
    return e;
}

std::vector<ElementTemplate> Sell() {
    std::vector<ElementTemplate> e = {Backdrop({0, 0, Width(kSellRect) - 1, Height(kSellRect) - 1})};
    e.push_back(Text(TS_INSTRUCTION, Row(20, 12, Width(kSellRect) - 21, 36)));
    // The list is 20 pixels wider than a map row and leaves 110 pixels under it for the sell
    // button: 500 - 110 = 390 high.
    e.push_back(Base(TS_LIST, At(20, 56, kMapRowWidth + 20, Height(kSellRect) - 110), 0));
    e.push_back(Button(TS_SELL, At(20, Height(kSellRect) - 40, 140, 24), "VENDRE"));
    return e;
}

RleFrameImage Frame(uint16_t frame) {
    switch (frame) {
        case 0: return DemoSprites_Solid(570, 300, 58);
        case kTreasureMapRowFrame: return DemoSprites_Solid(kMapRowWidth, kMapRowHeight, 96);
        case kTreasureMapSelectedFrame: return DemoSprites_Solid(kToggleWidth, kToggleHeight, 200);
        case kTreasurePesosTrackFrame:
        // Both tracks share the slider's size and differ only in colour, 66 plus the frame index.
        case kTreasureJewelsTrackFrame: return DemoSprites_Solid(kTrackWidth, kTrackHeight, 66 + frame);
        // Any frame index not named above gets an 8 by 8 square in a colour of its own.
        default: return DemoSprites_Solid(8, 8, static_cast<uint8_t>(110 + frame));
    }
}
}  // namespace

void DemoTreasure_AddWindows(LayoutDesc& layout) {
    Ui_AddLayoutWindow(layout, "Treasure", 0, kDemoPortPanelRect, Panel());
    Ui_AddLayoutWindow(layout, "BuryWindow", 0, kBuryRect, Bury());
    Ui_AddLayoutWindow(layout, "DigWindow", 0, kDigRect, Dig());
    Ui_AddLayoutWindow(layout, "SellWindow", 0, kSellRect, Sell());
}

std::vector<std::pair<uint16_t, SpriteEntryImage>> DemoTreasure_PortBankEntries() {
    SpriteEntryImage entry;
    entry.name = "treasure";
    // Frames are built in order from 0 up to the jewel track's index, so each frame's position in
    // the vector equals the frame index the elements ask for.
    for (uint16_t frame = 0; frame <= kTreasureJewelsTrackFrame; ++frame) entry.rleFrames.push_back(Frame(frame));
    return {{kTreasureEntry, entry}};
}
