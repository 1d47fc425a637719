/*
 * Builds the demo port screen's files in memory and writes them into the game folder: one layout
 * holding every port window, the port sprite bank, the town pictures, the portraits, the framed
 * text and the music. The element makers of demo_port lay out each window in its own coordinates,
 * and LayoutBuilder collects the windows into one LayoutDesc, which Ui_WriteLayout turns into
 * bytes. Windows from the treasure, governor, recruit, fleet, market, shipyard and offer makers
 * join the same LayoutDesc. DemoPort_WriteFiles creates the folders first, then writes the files
 * in turn and stops at the first one that fails.
 */
#include "tools/demo_port.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/wav_file.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "portservices/shipyard_panels.h"
#include "tools/demo_fleet.h"
#include "tools/demo_governor_offers.h"
#include "tools/demo_governor_windows.h"
#include "tools/demo_market.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_port_elements.h"
#include "tools/demo_recruit_windows.h"
#include "tools/demo_share_out.h"
#include "tools/demo_shipyard.h"
#include "tools/demo_sprites.h"
#include "tools/demo_treasure.h"

namespace {
using namespace demo_port;
// Rectangles are inclusive on both edges, so kBoxRect is 400 x 150, kConfirmRect 400 x 93,
// kTallBoxRect 500 x 240 and kShipInfoRect 310 x 520.
constexpr ClipRect kBoxRect = {200, 200, 599, 349};
constexpr ClipRect kConfirmRect = {200, 250, 599, 342};
constexpr ClipRect kTallBoxRect = {150, 180, 649, 419};
constexpr ClipRect kShipInfoRect = {150, 40, 459, 559};
// Forty harbour pictures (entries 0..39 of pics.spb) and 64 portraits. kConfirmPictures is the
// port bank entry that the question box's picture shows, which DemoPort_Bank fills with 48-pixel
// frames to match it.
constexpr int32_t kPictureCount = 40;
constexpr int32_t kPortraitCount = 64;
constexpr uint16_t kConfirmPictures = 12;
// The boxes whose text is element 0 keep that id for the text: their fill takes one no handler uses.
constexpr int32_t kBoxBackdropId = 30000;
// Up to the shipyard's entries, the last of the bank.
constexpr int kBankEntries = kYardGaugeEntry + 1;

// The side bar's elements, in coordinates local to its 190-pixel width. Three captions have value
// labels 101..103 beside them. Label 40, six small pictures 41..46 of entry 6 and a larger picture
// 47 of entry 5 follow. Then come the nine menu items, the row of four leave items, "MER" (17) and
// the wrapped text 6666 at the foot.
std::vector<ElementTemplate> SideBar() {
    std::vector<ElementTemplate> e = {Backdrop({0, 0, 189, 599})};
    const char* captions[] = {
        "C\xC9L\xC9"
        "BRIT\xC9",
        "INFAMIE", "BUTIN"};
    for (int32_t n = 0; n < 3; ++n) {
        // Rows 20 pixels apart, at tops 8, 28 and 48: caption 1+n on the left, value 101+n from x
        // 100.
        e.push_back(Label(1 + n, Row(10, 8 + 20 * n, 99, 16), captions[n]));
        e.push_back(Label(101 + n, Row(100, 8 + 20 * n, 179, 16)));
    }
    e.push_back(Label(40, Row(10, 72, 179, 16)));
    // Each picture is 24 x 24, and they stand 28 pixels apart, matching the six 24-pixel frames of
    // entry 6. Picture 47 spans 170 x 113, which is the size of entry 5's single frame.
    for (int32_t n = 0; n < 6; ++n) e.push_back(Picture(41 + n, Row(10 + 28 * n, 96, 33 + 28 * n, 24), 6));
    e.push_back(Picture(47, {10, 128, 179, 240}, 5));
    const int32_t items[] = {10, 11, 12, 13, 14, 15, 16, 18, 200};
    const char* labels[] = {"CHANTIER NAVAL", "RECRUTER", "GOUVERNEUR", "FLOTTE",  "COMMERCE",
                            "BUTIN",          "TRESOR",   "PORT",       "ATTENDRE"};
    for (int32_t n = 0; n < 9; ++n) {
        // Items are stacked every kDemoPortItemStep from kDemoPortItemTop. The ninth ("ATTENDRE",
        // id 200) starts at 250 + 8 * 26 = 458 and ends at 479, above the leave row at 490.
        const int32_t top = kDemoPortItemTop + n * kDemoPortItemStep;
        e.push_back(Item(items[n], Row(kDemoPortItemLeft, top, 179, kDemoPortItemHeight), labels[n]));
    }
    const int32_t leaves[] = {400, 401, 402, 500};
    const char* leaveLabels[] = {"TERRE", "CARTE", "VIGIE", "JOURNAL"};
    // Four items 40 pixels wide and 43 apart, from x 10 to 49 up to 139 to 178.
    for (int32_t n = 0; n < 4; ++n)
        e.push_back(Item(leaves[n], Row(10 + 43 * n, 490, 49 + 43 * n, 22), leaveLabels[n]));
    e.push_back(Item(17, Row(10, 518, 179, 18), "MER"));
    e.push_back(Text(6666, Row(10, 542, 179, 50)));
    return e;
}

// Element 1 shows the town's picture, which the panel's handler sets on opening; 100 the text.
std::vector<ElementTemplate> PicturePanel() {
    std::vector<ElementTemplate> e = {Base(kDemoPortTownPictureId, {0, 0, 609, 599}, 0)};
    e.push_back(Text(100, {330, 40, 589, 560}));
    return e;
}

// A message with one text and buttons at the foot, ids as the port's handlers name them.
std::vector<ElementTemplate> Box(ClipRect rect, int32_t textId, std::initializer_list<int32_t> buttons,
                                 const char* firstCaption = "OK") {
    // Inclusive edges: kBoxRect gives 400 x 150. The text keeps a 10-pixel margin and leaves the
    // bottom 42 rows for the buttons.
    const int32_t width = rect.right - rect.left + 1;
    const int32_t height = rect.bottom - rect.top + 1;
    std::vector<ElementTemplate> e = {Backdrop({0, 0, width - 1, height - 1}, kBoxBackdropId),
                                      Text(textId, {10, 10, width - 11, height - 42})};
    int32_t left = 10;
    for (int32_t id : buttons) {
        // Buttons are 90 wide, 100 apart and 32 pixels above the bottom. Only the first gets
        // firstCaption; the rest start empty. With {1, 2, 3} in a 150-high box they sit at x 10,
        // 110 and 210, from y 118 to 139. An empty list adds no buttons.
        e.push_back(Button(id, Row(left, height - 32, left + 89, 22), id == *buttons.begin() ? firstCaption : ""));
        left += 100;
    }
    return e;
}

std::vector<ElementTemplate> TimeSkip() {
    // The box is 400 wide and its backdrop 150 high. The three waiting items 1..3 stand at tops
    // 36, 68 and 100, each 24 high, so the last ends at 123.
    const int32_t width = kBoxRect.right - kBoxRect.left + 1;
    std::vector<ElementTemplate> e = {Backdrop({0, 0, width - 1, 149}),
                                      Label(4, Row(10, 10, width - 11, 18), "ATTENDRE")};
    const char* waits[] = {"Attendre 1 jour", "Attendre 4 jours", "Attendre 1 semaine"};
    for (int32_t n = 0; n < 3; ++n) e.push_back(Item(1 + n, Row(10, 36 + 32 * n, width - 11, 24), waits[n]));
    return e;
}

// The question box shrinks to its text, at least 93 pixels high: its answers lie within those.
std::vector<ElementTemplate> Confirm() {
    // With the 93-pixel height, the answers run from row 52 to 73. The 48 x 48 picture matches the
    // 48-pixel frames of entry kConfirmPictures.
    const int32_t width = kConfirmRect.right - kConfirmRect.left + 1;
    const int32_t height = kConfirmRect.bottom - kConfirmRect.top + 1;
    return {Backdrop({0, 0, width - 1, height - 1}), Picture(1, {10, 8, 57, 55}, kConfirmPictures),
            Text(2, {70, 8, width - 11, 46}), Button(3, Row(70, 52, 159, 22), "Oui"),
            Button(4, Row(170, 52, 259, 22), "Non")};
}

// A ship's contents (list 20000) under its "Vaisseau amiral" button (11111), in a titled window.
std::vector<ElementTemplate> ShipInfo() {
    // The window is 310 x 520. The list element 20000 has no flags and fills the space under the
    // button, 10 pixels from each edge.
    const int32_t width = kShipInfoRect.right - kShipInfoRect.left + 1;
    const int32_t height = kShipInfoRect.bottom - kShipInfoRect.top + 1;
    return {Backdrop({0, 0, width - 1, height - 1}), Button(11111, Row(10, 8, width - 11, 22), "Vaisseau amiral"),
            Base(20000, {10, 40, width - 11, height - 11}, 0)};
}

// Holds the one LayoutDesc that every window is appended to. Window always passes flags 0, so
// windows that need flags call Ui_AddLayoutWindow on desc directly.
struct LayoutBuilder {
    LayoutDesc desc;
    void Window(const char* name, ClipRect rect, const std::vector<ElementTemplate>& elements) {
        Ui_AddLayoutWindow(desc, name, 0, rect, elements);
    }
};

// Names the entry "SB" followed by at least two digits (index 7 becomes "SB07"). The 8-byte buffer
// leaves room for up to five digits before snprintf cuts the name.
SpriteEntryImage Entry(int index, std::vector<RleFrameImage> frames) {
    SpriteEntryImage entry;
    char name[8];
    std::snprintf(name, sizeof name, "SB%02d", index);
    entry.name = name;
    entry.rleFrames = std::move(frames);
    return entry;
}

// Square solid frames whose colour steps by 7 per frame. Frames(6, 24, 140) gives colours 140,
// 147, ..., 175; the sum is cast back to 8 bits.
std::vector<RleFrameImage> Frames(int count, int32_t size, uint8_t firstColour) {
    std::vector<RleFrameImage> frames;
    for (int n = 0; n < count; ++n)
        frames.push_back(DemoSprites_Solid(size, size, static_cast<uint8_t>(firstColour + n * 7)));
    return frames;
}

// The harbour's colours: the palette is a grey ramp, tinted blue from index 128.
constexpr uint8_t kHillColour = 84;
constexpr uint8_t kShoreColour = 104;
constexpr uint8_t kWallColour = 196;
constexpr uint8_t kRoofColour = 36;
constexpr uint8_t kQuayColour = 90;
constexpr uint8_t kStoneColour = 60;
constexpr uint8_t kHullColour = 28;
constexpr uint8_t kMastColour = 18;
constexpr uint8_t kSailColour = 236;
constexpr uint8_t kWaveColour = 170;
// The port writes the date over the picture's top rows and the repairs over its bottom rows.
constexpr uint8_t kBandColour = 24;
// Heights in rows of the 600-row picture, painted last so that they cover whatever was drawn
// beneath them.
constexpr int32_t kTopBand = 20;
constexpr int32_t kBottomBand = 20;
// The hills end at row 250, where the sea begins. The shore strip runs from 280 to 324, and the
// quay runs from 470 to the picture's bottom.
constexpr int32_t kHorizon = 250;
constexpr int32_t kShoreTop = 280;
constexpr int32_t kQuayTop = 470;
// The town and its ships keep to the picture's left part: the information text covers the right.
constexpr int32_t kTownRight = 310;

// Hills along the horizon, their crests rising and falling with the town's picture.
void DrawHills(DemoCanvas& canvas, int index) {
    // Each column is filled from its crest down to the horizon. The two sines keep the crest
    // between 3 and 77 pixels high, and the index shifts their phases so that every picture's
    // skyline differs.
    for (int32_t x = 0; x < canvas.width; ++x) {
        const double crest = 40 + 25 * std::sin((x + 37 * index) / 70.0) + 12 * std::sin((x + 11 * index) / 23.0);
        canvas.Rect(x, kHorizon - static_cast<int32_t>(crest), x, kHorizon, kHillColour);
    }
}

// A house: its wall, a roof stepped to a ridge, and a dark door; a church has a tower.
void DrawHouse(DemoCanvas& canvas, int32_t left, int32_t width, int32_t height, bool tower) {
    // Houses stand on row 320, inside the shore strip. Each roof step narrows by one pixel on each
    // side, and two steps share a row, so the roof narrows by 4 pixels per row up to its ridge.
    const int32_t foot = kShoreTop + 40;
    const int32_t top = foot - height;
    canvas.Rect(left, top, left + width - 1, foot, kWallColour);
    for (int32_t step = 0; step < width / 2; ++step)
        canvas.Rect(left + step, top - 1 - step / 2, left + width - 1 - step, top - 1 - step / 2, kRoofColour);
    // The door is 5 pixels wide and 10 high, centred on the wall and drawn in the roof's colour.
    canvas.Rect(left + width / 2 - 2, foot - 9, left + width / 2 + 2, foot, kRoofColour);
    if (!tower) return;
    // The tower is 10 pixels wide and rises 36 rows above the wall's top at the house's right end,
    // with a 6 x 7 opening.
    canvas.Rect(left + width - 10, top - 36, left + width - 1, top, kWallColour);
    canvas.Rect(left + width - 8, top - 30, left + width - 3, top - 24, kRoofColour);
}

// The town on the shore, a stone quay below it, and a ship or two moored at the quay.
void DrawTown(DemoCanvas& canvas, int index) {
    canvas.Rect(0, kShoreTop, kTownRight + 20, kShoreTop + 44, kShoreColour);
    // The first house starts 6 to 10 pixels from the left. Houses are 26 to 37 wide with 8-pixel
    // gaps, and no house starts once its left edge plus 30 reaches kTownRight. The church is house
    // 2 + index % 3.
    int32_t left = 6 + index % 5;
    for (int32_t house = 0; left + 30 < kTownRight; ++house) {
        const int32_t width = 26 + (house * 7 + index) % 12;
        DrawHouse(canvas, left, width, 18 + (house * 5 + index) % 14, house == 2 + index % 3);
        left += width + 8;
    }
    canvas.Rect(0, kQuayTop, kTownRight, canvas.height - 1, kQuayColour);
    // Stone slabs 20 pixels wide and 4 high, every 24 pixels along the quay's top.
    for (int32_t x = 4; x < kTownRight; x += 24) canvas.Rect(x, kQuayTop, x + 19, kQuayTop + 3, kStoneColour);
}

// A ship seen abeam: its hull on the water, masts and square sails above it.
void DrawShip(DemoCanvas& canvas, int32_t left, int32_t length, int32_t masts) {
    // The waterline lies two rows above the quay. Over its 18 rows the hull's left end moves in by
    // row / 2 and its right end by row / 3.
    const int32_t waterline = kQuayTop - 2;
    for (int32_t row = 0; row < 18; ++row)
        canvas.Rect(left + row / 2, waterline - row, left + length - 1 - row / 3, waterline - row, kHullColour);
    for (int32_t m = 0; m < masts; ++m) {
        // Masts divide the hull evenly. With 3 masts on a 150-pixel hull they stand at left + 37,
        // 75 and 112.
        const int32_t x = left + length * (m + 1) / (masts + 1);
        canvas.Rect(x - 1, waterline - 110, x, waterline - 18, kMastColour);
        canvas.Rect(x - 14, waterline - 100, x + 14, waterline - 70, kSailColour);
        canvas.Rect(x - 12, waterline - 62, x + 12, waterline - 34, kSailColour);
    }
}

// A harbour: sky, hills, the sea with its waves, the town and its quay with ships moored, between
// dark bands for the port's status lines. The port copies and shades it as a whole surface, so the
// entry holds its pixels rather than runs.
SpriteEntryImage Harbour(int index) {
    // The sky's colour is 186..193 and the sea's 136..141, both picked by the index, so
    // neighbouring pictures differ.
    DemoCanvas canvas(611, 600, static_cast<uint8_t>(186 + index % 8));
    DrawHills(canvas, index);
    canvas.Rect(0, kHorizon + 1, canvas.width - 1, canvas.height - 1, static_cast<uint8_t>(136 + index % 6));
    // Wave strokes are 15 pixels long, every 17 rows and every 60 pixels. Each row's start is
    // offset by the row and the index.
    for (int32_t y = kHorizon + 12; y < canvas.height; y += 17)
        for (int32_t x = (y * 7 + index * 13) % 60; x + 14 < canvas.width; x += 60)
            canvas.Rect(x, y, x + 14, y, kWaveColour);
    DrawTown(canvas, index);
    // The large three-master stands at x 20, 26, 32 or 38. Even-numbered pictures add a two-master
    // at 190.
    DrawShip(canvas, 20 + index % 4 * 6, 150, 3);
    if (index % 2 == 0) DrawShip(canvas, 190, 100, 2);
    canvas.Rect(0, 0, canvas.width - 1, kTopBand - 1, kBandColour);
    canvas.Rect(0, canvas.height - kBottomBand, canvas.width - 1, canvas.height - 1, kBandColour);
    SpriteEntryImage entry = Entry(index, {});
    // A raw entry: the width x height pixels are stored as they are, with no RLE frames.
    entry.rle = false;
    entry.width = canvas.width;
    entry.height = canvas.height;
    entry.pixels = std::move(canvas.pixels);
    return entry;
}

std::vector<uint8_t> Wave(int32_t period) {
    // 5512 samples of 8-bit mono at 22050 Hz make a quarter second. The level flips between 0x90
    // and 0x70 every period samples, so period 35 gives a 70-sample cycle, 315 Hz.
    std::vector<uint8_t> samples(5512);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (static_cast<int32_t>(i) / period) % 2 ? 0x90 : 0x70;
    return Wav_Write({1, 22050, 8}, samples);
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    // An empty byte list counts as a failure and writes nothing.
    return !bytes.empty() && File_Write(path, bytes);
}
}  // namespace

// Windows are appended in this order to one description, the other makers adding theirs in
// between.
std::vector<uint8_t> DemoPort_Layout() {
    LayoutBuilder b;
    // The side bar's pictures tell what they show only by their tooltips, which come on entering.
    Ui_AddLayoutWindow(b.desc, "SideBar", UIEV_ELEMENT_ENTER, kDemoPortSideBarRect, SideBar());
    DemoTreasure_AddWindows(b.desc);
    DemoGovernor_AddWindows(b.desc);
    b.Window("Recruit", kDemoPortPanelRect, DemoRecruit_RecruitElements());
    b.Window("Plunder", kDemoPortPanelRect, DemoRecruit_PlunderElements());
    b.Window("PlunderSure", kTallBoxRect, DemoRecruit_QuestionElements(kTallBoxRect, true));
    b.Window("PlunderNot", kTallBoxRect, DemoRecruit_QuestionElements(kTallBoxRect, false));
    DemoFleet_AddWindows(b.desc);
    DemoMarket_AddWindows(b.desc);
    DemoShipyard_AddWindows(b.desc);
    DemoGovernorOffers_AddWindows(b.desc);
    b.Window("PortPicture", kDemoPortPanelRect, PicturePanel());
    // Boxes with text 0 and button 1 and boxes with text 1 and button 2 follow the ids their
    // handlers name. The dock boxes give only their first button a caption.
    b.Window("LastShip", kBoxRect, Box(kBoxRect, 0, {1}));
    b.Window("NoTradeHere", kBoxRect, Box(kBoxRect, 1, {2}));
    b.Window("DockMessageBox", kBoxRect, Box(kBoxRect, 0, {1, 2, 3}, "Embarquer"));
    b.Window("DockMessageBox1", kBoxRect, Box(kBoxRect, 0, {1, 3}, "Laisser"));
    b.Window("MissionHalfDone", kTallBoxRect, Box(kTallBoxRect, 1, {2}));
    b.Window("TimeSkip", kBoxRect, TimeSkip());
    b.Window("LeavingConfirm", kConfirmRect, Confirm());
    // These five windows share one layout: tall box, text 1, single button 2 captioned "OK".
    const char* boxes[] = {"MessageBox", "EndTextWindow", "MessageWindow", "FleetMessageBox", "PlunderMessageBox"};
    for (const char* name : boxes) b.Window(name, kTallBoxRect, Box(kTallBoxRect, 1, {2}));
    // The title is set on the window record that Ui_AddLayoutWindow returns; WF_TITLE makes the
    // window show it.
    Ui_AddLayoutWindow(b.desc, "ShipInfo", WF_TITLE | WF_CLOSABLE, kShipInfoRect, ShipInfo()).title = "Navire";
    return Ui_WriteLayout(b.desc);
}

// Each index from 0 to kBankEntries - 1 takes the first non-empty result of the fleet, market,
// shipyard, governor and offer makers. The switch then replaces indices 5 to 12 whatever those
// gave, and any index still empty gets an 8 x 8 solid.
std::vector<uint8_t> DemoPort_Bank() {
    std::vector<SpriteEntryImage> entries;
    for (int i = 0; i < kBankEntries; ++i) {
        std::vector<RleFrameImage> frames = DemoFleet_BankFrames(i);
        if (frames.empty()) frames = DemoMarket_BankFrames(i);
        if (frames.empty()) frames = DemoShipyard_BankFrames(i);
        if (frames.empty()) frames = DemoGovernor_BankFrames(i);
        if (frames.empty()) frames = DemoGovernorOffers_BankFrames(i);
        switch (i) {
            case 5: frames = {DemoSprites_Solid(170, 113, 60)}; break;
            case 6: frames = Frames(6, 24, 140); break;
            case 7: frames = Frames(3, 24, 150); break;
            case 8:
            // Entry 8 starts at colour 140 and entry 9 at 145; entries 10 and 11 start at 40 and
            // 41.
            case 9: frames = Frames(6, 24, static_cast<uint8_t>(100 + i * 5)); break;
            case 10:
            case 11: frames = Frames(14, 24, static_cast<uint8_t>(30 + i)); break;
            case kConfirmPictures: frames = Frames(4, 48, 170); break;
            default:
                if (frames.empty()) frames = {DemoSprites_Solid(8, 8, static_cast<uint8_t>(70 + i))};
                break;
        }
        entries.push_back(Entry(i, std::move(frames)));
    }
    std::vector<std::pair<uint16_t, SpriteEntryImage>> placed = DemoShareOut_PortBankEntries();
    for (auto& treasure : DemoTreasure_PortBankEntries()) placed.push_back(std::move(treasure));
    // The share-out's and treasure's placed entries replace entries by index, so they win over
    // everything above. The list grows when an index lies past its end.
    for (auto& [index, entry] : placed) {
        if (entries.size() <= index) entries.resize(index + 1u, Entry(static_cast<int>(entries.size()), {}));
        entries[index] = entry;
    }
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> DemoPort_Pictures() {
    std::vector<SpriteEntryImage> entries;
    // Picture i is harbour i, so a town's picture index selects both its look and its ships.
    for (int i = 0; i < kPictureCount; ++i) entries.push_back(Harbour(i));
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> DemoPort_Portraits() {
    std::vector<SpriteEntryImage> entries;
    for (int i = 0; i < kPortraitCount; ++i)
        entries.push_back(Entry(i, {DemoSprites_Solid(60, 72, static_cast<uint8_t>(40 + i * 3))}));
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> DemoPort_FramedText() {
    constexpr std::string_view kText = "Bienvenue au port. Le capitaine de port vous salue.\n";
    // The text's bytes with its final line feed and no terminator.
    return {kText.begin(), kText.end()};
}

bool DemoPort_WriteFiles() {
    // Every folder the writes below use is created first; a failure there writes nothing.
    if (!File_CreateFolder("gfx/fp") || !File_CreateFolder("data/towndata/texts") || !File_CreateFolder("Audio/Music"))
        return false;
    bool ok = WriteBytes("gfx/fp/fp.kxt", DemoPort_Layout()) && WriteBytes("gfx/fp/fp.spb", DemoPort_Bank()) &&
              WriteBytes("gfx/fp/pics.spb", DemoPort_Pictures()) &&
              WriteBytes("gfx/fp/fonts.spb", DemoFont_GlyphBank()) &&
              WriteBytes("gfx/fp/fonts.fst", DemoFont_Table()) &&
              WriteBytes("data/towndata/texts/havana.txt", DemoPort_FramedText()) && DemoMarket_WriteFiles();
    // The portraits are written only when no officers bank exists, so an existing one is kept.
    if (ok && !File_Exists("gfx/officers.spb")) ok = WriteBytes("gfx/officers.spb", DemoPort_Portraits());
    // Three tracks, InPort1..3, with periods 35, 40 and 45. The loop stops as soon as a write
    // fails.
    for (int track = 1; ok && track <= 3; ++track) {
        const std::string path = "Audio/Music/InPort" + std::to_string(track) + ".wav";
        ok = WriteBytes(path.c_str(), Wave(30 + track * 5));
    }
    return ok;
}
