/*
 * Lays out the demo shipyard's three windows as element templates (a repair panel, a trading panel
 * with a row per arms kind, and the shipwright's bill) and paints the port bank frames they show.
 * DemoShipyard_AddWindows registers the templates in a LayoutDesc, and DemoShipyard_BankFrames
 * answers per entry number. The pictures in BuyShip and RepairShip name the same entry constants
 * the bank switch serves, and the slider and gauge elements have the sizes of the frames made for
 * them, so the two halves must change together.
 */
#include "tools/demo_shipyard.h"

#include <array>
#include <cstdio>

#include "portservices/shipyard_panels.h"
#include "tools/demo_port.h"
#include "tools/demo_port_elements.h"
#include "tools/demo_sprites.h"

namespace {
using namespace demo_port;
// Corners are inclusive, so the bill is 649 - 150 + 1 = 500 wide and 449 - 150 + 1 = 300 high, as
// ShipwrightBill computes.
constexpr ClipRect kYardBillRect = {150, 150, 649, 449};
// One BuyShip row and one slider frame per kind; at more than five, AddArmsRow's id ranges collide
// (1 + 5 equals 6 + 0).
constexpr int32_t kYardArmsKinds = 5;
constexpr int32_t kYardTrackWidth = 150;
constexpr int32_t kYardTrackHeight = 14;

constexpr int32_t kWealthIconSide = 32;
constexpr int32_t kWealthFrames = 6;
constexpr uint8_t kCoinColour = 235;
constexpr uint8_t kCoinRimColour = 150;
constexpr uint8_t kHouseColour = 180;
constexpr uint8_t kRoofColour = 110;

// The gold icon: a pile of coins on a clear ground, one coin more for each step of wealth.
std::vector<RleFrameImage> CoinPiles() {
    std::vector<RleFrameImage> frames;
    // Six frames; frame f shows f + 1 coins.
    for (int32_t f = 0; f < kWealthFrames; ++f) {
        DemoCanvas canvas(kWealthIconSide, kWealthIconSide);
        for (int32_t coin = 0; coin <= f; ++coin) {
            // Coins stack upward from the bottom: coin 0 spans rows 26..30 and coin 5 rows 6..10.
            // Each coin sits 4 rows higher, so its rim rectangle overdraws the top row of the coin
            // below.
            const int32_t top = kWealthIconSide - 6 - coin * 4;
            // Rim first, then a face one texel narrower on each side over its top three rows,
            // leaving the rim showing at the sides and bottom.
            canvas.Rect(8, top, 23, top + 4, kCoinRimColour);
            canvas.Rect(9, top, 22, top + 2, kCoinColour);
        }
        frames.push_back(canvas.Frame());
    }
    return frames;
}

// The town's wealth: a row of houses on a clear ground, one house more for each level.
std::vector<RleFrameImage> Houses() {
    std::vector<RleFrameImage> frames;
    for (int32_t f = 0; f < kWealthFrames; ++f) {
        DemoCanvas canvas(kWealthIconSide, kWealthIconSide);
        for (int32_t house = 0; house <= f; ++house) {
            // Three houses per row at lefts 1, 11 and 21. The first three stand on the lower row
            // (top 20, body down to row 31), the next three on the upper row (top 6).
            const int32_t left = (house % 3) * 10 + 1;
            const int32_t top = house < 3 ? 20 : 6;
            // The body starts right under the roof, which is one texel narrower on each side.
            canvas.Rect(left, top + 4, left + 8, top + 11, kHouseColour);
            canvas.Rect(left + 1, top, left + 7, top + 3, kRoofColour);
        }
        frames.push_back(canvas.Frame());
    }
    return frames;
}

// Backdrop takes an inclusive rectangle, hence the - 1 on both sides.
ElementTemplate PanelBackdrop(int32_t width, int32_t height) { return Backdrop({0, 0, width - 1, height - 1}); }

std::vector<ElementTemplate> RepairShip() {
    std::vector<ElementTemplate> e = {PanelBackdrop(610, 600)};
    e.push_back(Base(25, At(20, 20, 570, 260), 0));
    e.push_back(Button(23, At(20, 290, 40, 22), "<"));
    e.push_back(Button(24, At(550, 290, 40, 22), ">"));
    e.push_back(Button(21, At(70, 290, 40, 22), "<<"));
    e.push_back(Button(20, At(500, 290, 40, 22), ">>"));
    e.push_back(Base(19, At(120, 290, 370, 22), kFont | EF_CENTRE_X | EF_CENTRE_Y | EF_TEXT_FIELD));
    // A 2 x 2 grid of captions with ids 300..303: n = 0 at (320, 330), n = 1 at (410, 330), n = 2
    // at (320, 440), n = 3 at (410, 440). The second caption is empty.
    const char* captions[] = {"Co\xFBt", "", "Butin", "Jours"};
    for (int32_t n = 0; n < 4; ++n)
        e.push_back(Base(300 + n, At(320 + 90 * (n % 2), 330 + 110 * (n / 2), 90, 20), kFont, captions[n]));
    const int32_t toggles[] = {6, 7, 8};
    const int32_t costs[] = {16, 17, 18};
    // Three rows 30 pixels apart (y 355, 385, 415), each pairing toggle 6..8 on the left with cost
    // label 16..18 on the right.
    for (int32_t n = 0; n < 3; ++n) {
        e.push_back(Button(toggles[n], At(20, 355 + 30 * n, 290, 24), "", kItemFlags));
        e.push_back(Label(costs[n], At(320, 355 + 30 * n, 170, 24)));
    }
    e.push_back(Label(2, At(320, 470, 170, 24)));
    e.push_back(Button(5, At(20, 470, 290, 24), "COMMANDER"));
    e.push_back(Button(1, At(20, 520, 290, 24), ""));
    e.push_back(Picture(26, At(500, 520, 32, 32), kYardGoldEntry));
    e.push_back(Label(22, At(320, 520, 170, 24)));
    return e;
}

// The yard's side of a row (its stock and what it asks) stands in the left half under "CHANTIER
// NAVAL", the fleet's (what it holds and what the yard pays) in the right half under "FLOTTE"; the
// slider between them grows toward the fleet as the fleet buys.
void AddArmsRow(std::vector<ElementTemplate>& e, int32_t k) {
    // Rows are 36 pixels apart, from top 330 for k = 0 to 474 for k = 4. The second-line labels
    // sit 16 below. Each id family adds k, so five kinds take 1..5, 6..10, 20..24, 25..29 and so
    // on without meeting BuyShip's other ids.
    const int32_t top = 330 + 36 * k;
    e.push_back(Label(1 + k, At(10, top, 90, 16)));
    e.push_back(Label(25 + k, At(100, top, 40, 16)));
    e.push_back(Label(65 + k, At(100, top + 16, 60, 16)));
    e.push_back(Button(30 + k, At(160, top, 24, 22), "-"));
    // The track is kYardTrackWidth x kYardTrackHeight, the size of the slider frames, spanning x
    // 190..339 between the "-" and "+" buttons.
    e.push_back(Base(100 + k, At(190, top + 4, kYardTrackWidth, kYardTrackHeight), EF_CLICKABLE));
    e.push_back(Button(40 + k, At(345, top, 24, 22), "+"));
    e.push_back(Label(6 + k, At(375, top, 40, 16)));
    e.push_back(Label(59 + k, At(375, top + 16, 60, 16)));
    e.push_back(Label(20 + k, At(440, top, 90, 16)));
}

std::vector<ElementTemplate> BuyShip() {
    std::vector<ElementTemplate> e = {PanelBackdrop(610, 600)};
    e.push_back(Base(203, At(10, 8, 290, 20), kFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(Base(204, At(310, 8, 290, 20), kFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(Base(57, At(10, 32, 290, 160), 0));
    e.push_back(Base(58, At(310, 32, 290, 160), 0));
    e.push_back(Button(53, At(10, 196, 30, 22), "<"));
    e.push_back(Base(45, At(44, 196, 180, 22), kFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(Button(54, At(228, 196, 30, 22), ">"));
    e.push_back(Label(87, At(262, 196, 40, 22)));
    e.push_back(Button(51, At(310, 196, 30, 22), "<"));
    e.push_back(Base(46, At(344, 196, 180, 22), kFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(Button(52, At(528, 196, 30, 22), ">"));
    e.push_back(Label(88, At(562, 196, 40, 22)));
    e.push_back(Label(55, At(10, 226, 140, 22)));
    e.push_back(Button(70, At(160, 226, 140, 22), ""));
    e.push_back(Label(56, At(310, 226, 140, 22)));
    e.push_back(Button(71, At(460, 226, 140, 22), ""));
    e.push_back(Picture(200, At(10, 260, 32, 32), kYardTownWealthEntry));
    e.push_back(Label(86, At(50, 260, 120, 32)));
    e.push_back(Picture(201, At(310, 260, 32, 32), kYardGoldEntry));
    e.push_back(Label(85, At(350, 260, 120, 32)));
    // 20 x 176, the size of the gauge frame in DemoShipyard_BankFrames, spanning y 330..505 beside
    // the five arms rows.
    e.push_back(Base(202, At(560, 330, 20, 176), 0));
    for (int32_t k = 0; k < kYardArmsKinds; ++k) AddArmsRow(e, k);
    e.push_back(Button(300, At(10, 560, 200, 26), ""));
    return e;
}

std::vector<ElementTemplate> ShipwrightBill() {
    const int32_t width = kYardBillRect.right - kYardBillRect.left + 1;
    const int32_t height = kYardBillRect.bottom - kYardBillRect.top + 1;
    std::vector<ElementTemplate> e = {PanelBackdrop(width, height)};
    // Five header cells laid edge to edge (10..110, 110..200, 200..290, 290..390, 390..490) with
    // ids 10..14, inside the 500-pixel width.
    const int32_t lefts[] = {10, 110, 200, 290, 390};
    const int32_t widths[] = {100, 90, 90, 100, 100};
    for (int32_t n = 0; n < 5; ++n)
        e.push_back(Base(10 + n, At(lefts[n], 10, widths[n], 18), kFont | EF_CENTRE_X | EF_CENTRE_Y));
    e.push_back(Base(9, At(10, 220, width - 20, 20), kFont | EF_CENTRE_X | EF_CENTRE_Y));
    // Buttons are placed from the bottom: with height 300 they stand at y 266..290.
    e.push_back(Button(1, At(10, height - 34, 100, 24), "OK"));
    e.push_back(Button(2, At(120, height - 34, 100, 24), "Annuler"));
    return e;
}
}  // namespace

// Both trading and repair panels use the port panel rectangle; only the bill has its own.
void DemoShipyard_AddWindows(LayoutDesc& layout) {
    Ui_AddLayoutWindow(layout, "BuyShip", 0, kDemoPortPanelRect, BuyShip());
    Ui_AddLayoutWindow(layout, "RepairShip", 0, kDemoPortPanelRect, RepairShip());
    Ui_AddLayoutWindow(layout, "ShipwrightBill", 0, kYardBillRect, ShipwrightBill());
}

std::vector<RleFrameImage> DemoShipyard_BankFrames(int entry) {
    // Only the frames are kept; the entry name "yard" is dropped.
    const auto frames = [](int32_t count, int32_t width, int32_t height, uint8_t colour) {
        return DemoSprites_Frames("yard", count, width, height, colour).rleFrames;
    };
    switch (entry) {
        // One frame per arms kind, coloured 120..124, sized like the track elements.
        case kYardArmsSliderEntry: return frames(kYardArmsKinds, kYardTrackWidth, kYardTrackHeight, 120);
        case kYardTownWealthEntry: return Houses();
        case kYardGoldEntry: return CoinPiles();
        case kYardGaugeEntry: return frames(1, 20, 176, 150);
        default: return {};
    }
}
