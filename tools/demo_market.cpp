/*
 * Builds the demo port's market and prize court windows from element templates, and draws the port
 * bank frames those windows show. DemoMarket_AddWindows registers the four windows, each built by
 * one local function that places elements under the ids their handlers use. DemoMarket_BankFrames
 * draws one strip and one picture per good, in gGoodNames order, naming the good in the pixel
 * font. DemoMarket_WriteFiles writes the market ambience as a generated sound.
 */
#include "tools/demo_market.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/audio/wav_file.h"
#include "engine/files/file_library.h"
#include "port/prize_court.h"
#include "portservices/market.h"
#include "portservices/shipyard_panels.h"
#include "runtime/towns.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_port_elements.h"
#include "tools/demo_sprites.h"

namespace {
using namespace demo_port;
// Captions the handlers fill use the panel font, centred both ways in their box.
constexpr uint32_t kLabelFlags = kFont | EF_CENTRE_X | EF_CENTRE_Y;
// The rows' figures stand on the market's pale ground: they take the dark font.
constexpr uint32_t kRowFigureFlags =
    (static_cast<uint32_t>(kDemoInkFont) << kElementFontShift) | EF_CENTRE_X | EF_CENTRE_Y;
constexpr uint8_t kStripColour = 36;
constexpr uint8_t kPictureColour = 24;
// AddTradeRow gives each slider the same 370 by 16, so a good's strip fills it exactly.
constexpr int32_t kStripWidth = 370;
constexpr int32_t kStripHeight = 16;
constexpr int32_t kPictureSide = 64;
// Used by Trade and both prize court windows, inclusive edges, so each backdrop spans 610 by 600.
constexpr ClipRect kPanelRect = {0, 0, 609, 599};
constexpr ClipRect kBillRect = {120, 60, 679, 539};
// The market hears the mouse entering its elements.
constexpr uint32_t kElementEnterEvents = 0x8000000;

// A text centred both ways.
ElementTemplate Centred(int32_t id, ClipRect rect) { return Base(id, rect, kLabelFlags); }

// Each element's id is its kind's base plus the row, so row 2's buy price is MK_BUY_PRICE + 2. Row
// n starts at 120 + 60n. The four figures sit under the headings at lefts 20, 110, 400 and 490,
// and the slider lies 26 below the row's top.
void AddTradeRow(std::vector<ElementTemplate>& e, int32_t row) {
    const int32_t top = kDemoMarketRowTop + row * kDemoMarketRowStep;
    e.push_back(Base(MK_BUY_PRICE + row, At(20, top, 80, 20), kRowFigureFlags));
    e.push_back(Base(MK_TOWN_AMOUNT + row, At(110, top, 80, 20), kRowFigureFlags));
    e.push_back(Base(MK_PLAYER_AMOUNT + row, At(400, top, 80, 20), kRowFigureFlags));
    e.push_back(Base(MK_SELL_PRICE + row, At(490, top, 80, 20), kRowFigureFlags));
    e.push_back(Button(MK_SELL + row, At(200, top, 30, 20), "-"));
    e.push_back(Button(MK_BUY + row, At(360, top, 30, 20), "+"));
    e.push_back(Picture(MK_SLIDER + row, At(110, top + 26, 370, 16), kMarketGoodsStripEntry));
}

std::vector<ElementTemplate> Trade() {
    std::vector<ElementTemplate> e = {Backdrop(kPanelRect)};
    e.push_back(Base(MK_BACKDROP, At(10, 110, 590, 362), 0));
    e.push_back(Base(MK_HIGHLIGHT, At(104, 140, 382, 28), 0));
    e.push_back(Centred(MK_TOWN_NAME, At(20, 24, 570, 20)));
    e.push_back(Picture(MK_PICTURE, At(20, 480, 64, 64), kMarketGoodsPictureEntry));
    e.push_back(Base(MK_GOOD_NAME, At(90, 500, 200, 20), kFont | EF_CENTRE_Y));
    const std::array<std::pair<int32_t, int32_t>, 4> headings = {
        {{MK_HEADING_BUY, 20}, {MK_HEADING_TOWN, 110}, {MK_HEADING_FLEET, 400}, {MK_HEADING_SELL, 490}}};
    for (const auto& [id, left] : headings) e.push_back(Centred(id, At(left, 80, 80, 20)));
    // The four ids after MK_HEADING_SELL are small captions at lefts 200, 240, 280 and 320,
    // between the town and fleet columns.
    for (int32_t id = MK_HEADING_SELL + 1; id <= MK_HEADING_SELL + 4; ++id)
        e.push_back(Centred(id, At(200 + 40 * (id - MK_HEADING_SELL - 1), 80, 36, 20)));
    for (int32_t row = 0; row < kMarketRows; ++row) AddTradeRow(e, row);
    e.push_back(Button(MK_SCROLL_UP, At(560, 110, 40, 24), "^"));
    e.push_back(Button(MK_SCROLL_DOWN, At(560, 448, 40, 24), "v"));
    e.push_back(Base(MK_GAUGE, At(575, 150, 20, 280), 0));
    e.push_back(Centred(MK_TOWN_CASH, At(300, 490, 120, 20)));
    e.push_back(Centred(MK_MONEY, At(440, 490, 120, 20)));
    e.push_back(Picture(MK_WEALTH_ICON, At(300, 520, 32, 32), kYardTownWealthEntry));
    e.push_back(Picture(MK_GOLD_ICON, At(440, 520, 32, 32), kYardGoldEntry));
    return e;
}

// The window is 560 by 480 from kBillRect's inclusive edges. The last column starts at 10 + 108 *
// 4 = 442, the total sits at 400 and the buttons at 440, with Annuler at 560 - 130 = 430.
std::vector<ElementTemplate> TradeBill() {
    const int32_t width = kBillRect.right - kBillRect.left + 1;
    const int32_t height = kBillRect.bottom - kBillRect.top + 1;
    std::vector<ElementTemplate> e = {Backdrop({0, 0, width - 1, height - 1})};
    const int32_t columns[] = {MB_CARGO, MB_BOUGHT, MB_SOLD, MB_PROFIT, MB_PRICE};
    for (int32_t n = 0; n < 5; ++n) e.push_back(Centred(columns[n], At(10 + 108 * n, 10, 104, 20)));
    e.push_back(Centred(MB_TOTAL, At(10, height - 80, width - 20, 20)));
    e.push_back(Button(MB_OK, At(10, height - 40, 120, 26), "OK"));
    e.push_back(Button(MB_CANCEL, At(width - 130, height - 40, 120, 26), "Annuler"));
    return e;
}

// Id 8 lies between ids 3 and 4 on screen, so the ids do not follow top-to-bottom order.
std::vector<ElementTemplate> CourtFront() {
    std::vector<ElementTemplate> e = {Backdrop(kPanelRect)};
    e.push_back(Centred(1, At(20, 20, 570, 24)));
    e.push_back(Base(2, At(20, 60, 570, 90), kFont | EF_WRAP_TEXT));
    e.push_back(Base(3, At(20, 160, 570, 40), kFont | EF_WRAP_TEXT));
    e.push_back(Base(8, At(20, 210, 570, 40), kFont | EF_WRAP_TEXT));
    e.push_back(Base(4, At(20, 260, 570, 60), kFont | EF_WRAP_TEXT));
    e.push_back(Button(5, At(20, 340, 180, 26), "Marchandises"));
    e.push_back(Button(6, At(215, 340, 180, 26), "Navires"));
    e.push_back(Button(7, At(410, 340, 180, 26), "OK"));
    return e;
}

std::vector<ElementTemplate> CourtList() {
    std::vector<ElementTemplate> e = {Backdrop(kPanelRect)};
    const int32_t lefts[] = {2, 205, 305, 405};
    const int32_t rights[] = {200, 300, 400, 475};
    for (int32_t n = 0; n < 4; ++n) e.push_back(Centred(1 + n, {lefts[n], 10, rights[n], 30}));
    e.push_back(Button(7, At(20, 560, 180, 26), "OK"));
    e.push_back(Button(8, At(410, 560, 180, 26), "Retour"));
    return e;
}

// (i * 7) % 23 runs through 0..22, so every sample lies in 117..139 around the 8-bit midpoint 128,
// and the pattern repeats every 23 samples: i = 0 gives 117, i = 3 gives 138. Adding 128 before
// subtracting 11 keeps the unsigned sum from wrapping.
std::vector<uint8_t> Murmur() {
    std::vector<uint8_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(128 + ((i * 7) % 23) - 11);
    return Wav_Write({1, 22050, 8}, samples);
}

// A text in the pixel font's ink, from (left, top), cut at the canvas's edge.
void WriteGoodName(DemoCanvas& canvas, int32_t left, int32_t top, const std::string& text) {
    DemoFont_Write(canvas.pixels, canvas.width, canvas.height, left, top, text);
}

// Each good's strip names it on one line, so that a row says what it trades.
std::vector<RleFrameImage> NamedStrips() {
    std::vector<RleFrameImage> frames;
    for (const char* name : gGoodNames) {
        DemoCanvas canvas(kStripWidth, kStripHeight, kStripColour);
        // The text is centred vertically at (16 - kDemoFontHeight) / 2.
        WriteGoodName(canvas, 4, (kStripHeight - kDemoFontHeight) / 2, name);
        frames.push_back(canvas.Frame());
    }
    return frames;
}

// Each good's picture names it a word a line, the words being longer than the picture is wide.
std::vector<RleFrameImage> NamedPictures() {
    std::vector<RleFrameImage> frames;
    for (const char* name : gGoodNames) {
        DemoCanvas canvas(kPictureSide, kPictureSide, kPictureColour);
        std::string words = name;
        int32_t top = 4;
        // When no space is left, find returns npos and min turns it into the name's end. start
        // then passes the end and the loop stops. Two spaces in a row give an empty word that
        // still takes a line, while a trailing space adds none.
        for (size_t start = 0; start < words.size(); top += kDemoFontHeight + 2) {
            const size_t end = std::min(words.find(' ', start), words.size());
            WriteGoodName(canvas, 4, top, words.substr(start, end - start));
            start = end + 1;
        }
        frames.push_back(canvas.Frame());
    }
    return frames;
}
}  // namespace

void DemoMarket_AddWindows(LayoutDesc& layout) {
    Ui_AddLayoutWindow(layout, "Trade", kElementEnterEvents, kPanelRect, Trade());
    Ui_AddLayoutWindow(layout, "TradeBill", 0, kBillRect, TradeBill());
    Ui_AddLayoutWindow(layout, "PrizeCourtFront", 0, kPanelRect, CourtFront());
    Ui_AddLayoutWindow(layout, "PrizeCourtGoods", 0, kPanelRect, CourtList());
}

// Only these three entries get frames here.
std::vector<RleFrameImage> DemoMarket_BankFrames(int entry) {
    switch (entry) {
        case kMarketGoodsPictureEntry: return NamedPictures();
        case kMarketGoodsStripEntry: return NamedStrips();
        case kPrizeButtonEntry: return DemoSprites_Frames("", 2, 128, 20, 40).rleFrames;
        default: return {};
    }
}

bool DemoMarket_WriteFiles() {
    return File_CreateFolder("Audio/Ambient") && File_Write("Audio/Ambient/Market_ambience.wav", Murmur());
}
