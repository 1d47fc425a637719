/*
 * Builds and writes the demo sailing screen's files: the layout of the screen and its popups, the
 * sprite and animation banks, the tile sheets as BMP files, the font, the sounds and one coast
 * chunk around kDemoCoastTown. It also gives the settings a new demo game starts from. Local
 * makers place pictures by bank entry and frame. LayoutBuilder adds windows and can append child
 * records after them. DemoSailing_WriteFiles reads the town coordinates file before WriteCoast
 * places its chunk by gTowns, then writes each group in turn and stops at the first failure.
 */
#include "tools/demo_sailing.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "economy/econ_tables.h"
#include "engine/audio/wav_file.h"
#include "engine/files/bmp.h"
#include "engine/files/file_library.h"
#include "engine/ui/ui_layout.h"
#include "runtime/towns.h"
#include "seamap/geo_chunks.h"
#include "tools/demo_data.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_sailing_art.h"

namespace {
// Buttons are 20-pixel squares; placing them 24 pixels apart leaves 4-pixel gaps.
constexpr int32_t kSide = 20;
constexpr uint32_t kPopup = WF_TITLE | WF_CLOSABLE | WF_KEEP_ON_SCREEN;
// The sea view: as wide and high as the sailing camera's view, 544 pixels, so that the flagship the
// camera centres lies at the dial's centre; it fits the 592-pixel sea surface at any scroll of 16..31.
constexpr ClipRect kView = {6, 6, 549, 549};
// The right-hand column runs from x 578 to 795, clear of the view, which ends at 549.
constexpr int32_t kColumn = 578;
constexpr uint32_t kHold = EF_CLICKABLE | EF_HOLD;

ElementTemplate Blank(int32_t id, ClipRect rect, uint32_t flags = 0, const char* text = "") {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    std::snprintf(t.name, sizeof t.name, "%s", text);
    return t;
}

ElementTemplate Picture(int32_t id, ClipRect rect, uint16_t entry, uint16_t frame, uint32_t flags = 0) {
    ElementTemplate t = Blank(id, rect, flags);
    t.kinds.fill(IMG_SPRITE);
    // Each image value packs the entry in its low 16 bits and the frame in its high 16 bits.
    t.images.fill(entry | (static_cast<uint32_t>(frame) << 16));
    return t;
}

// A button showing `frame` of the button entry, frame 1 while pressed or selected, and its caption
// when the frame shows no picture of its own. A hold button answers when it is let go, the others
// when pressed.
ElementTemplate Button(int32_t id, int32_t x, int32_t y, uint16_t frame = 0, uint32_t flags = EF_CLICKABLE,
                       const char* caption = "") {
    ElementTemplate t =
        Picture(id, {x, y, x + kSide - 1, y + kSide - 1}, DEMOSS_BUTTONS, frame, flags | EF_CENTRE_X | EF_CENTRE_Y);
    std::snprintf(t.name, sizeof t.name, "%s", caption);
    const uint32_t pressed = DEMOSS_BUTTONS | (1u << 16);
    // Only state slot 2 of the four is switched to frame 1 of the button entry; the other slots
    // keep `frame`.
    t.images[2] = pressed;
    return t;
}

// A 13-row text line.
ClipRect Line(int32_t left, int32_t top, int32_t right) { return {left, top, right, top + 12}; }

class LayoutBuilder {
public:
    void Window(const char* name, uint32_t flags, ClipRect rect, const std::vector<ElementTemplate>& elements) {
        Ui_AddLayoutWindow(layout_, name, flags, rect, elements);
    }
    // Appends records that elements already added name as their children; their first index.
    int32_t Children(const std::vector<ElementTemplate>& elements) {
        // Called with an empty list it appends nothing and returns the current count, which lets a
        // caller find the last element added.
        const auto first = static_cast<int32_t>(layout_.elements.size());
        layout_.elements.insert(layout_.elements.end(), elements.begin(), elements.end());
        return first;
    }
    // A reference into the element vector: it is valid only until the next append.
    ElementTemplate& Element(size_t index) { return layout_.elements[index]; }
    std::vector<uint8_t> Bytes() const { return Ui_WriteLayout(layout_); }

private:
    LayoutDesc layout_;
};

// The panel that holds the wind elements and, once the screen makes them, the dial markers: it
// spans the screen so that the markers can sit round the view, and passes the mouse through where
// it has nothing.
std::vector<ElementTemplate> WindPanelChildren() {
    return {Blank(74, Line(kColumn, 300, 795)), Blank(77, Line(kColumn, 316, 795)),
            Picture(90, {kColumn, 334, kColumn + 15, 414}, DEMOSS_GAUGE, 0)};
}

std::vector<ElementTemplate> ScreenElements() {
    std::vector<ElementTemplate> e;
    e.push_back(Picture(5000, {0, 0, 799, 599}, DEMOSS_BACKDROP, 0));
    // The sea view takes both left and right clicks.
    e.push_back(Blank(50, kView, EF_CLICKABLE | EF_RIGHT_CLICKABLE));
    // Three pairs of 71-pixel lines, 74 pixels apart: ids 5..7 at row 4 and 16..18 at row 18.
    for (int32_t k = 0; k < 3; ++k) {
        e.push_back(Blank(5 + k, Line(kColumn + 74 * k, 4, kColumn + 74 * k + 70)));
        e.push_back(Blank(16 + k, Line(kColumn + 74 * k, 18, kColumn + 74 * k + 70)));
    }
    // Five flag boxes, 44 pixels apart from x 578. Only boxes 2 and 3 (ids 11 and 12) are
    // clickable.
    for (int32_t box = 0; box < 5; ++box) {
        const int32_t x = kColumn + 44 * box;
        e.push_back(Blank(9 + box, {x, 34, x + kDemoFlagBoxWidth - 1, 34 + kDemoFlagBoxHeight - 1},
                          box == 2 || box == 3 ? static_cast<uint32_t>(EF_CLICKABLE) : 0u));
    }
    e.push_back(Blank(20, Line(kColumn, 108, 684)));
    e.push_back(Blank(22, Line(688, 108, 795)));
    e.push_back(Blank(14, {kColumn, 124, kColumn + 75, 219}));
    e.push_back(Picture(80, {658, 124, 658 + kDemoChartWidth - 1, 124 + kDemoChartHeight - 1}, DEMOSS_CHART, 0));
    e.push_back(Picture(81, {658, 124, 662, 128}, DEMOSS_POSITION, 0));
    const int32_t signals[] = {40, 41, 42, 43, 23, 24, 25};
    for (int32_t k = 0; k < 7; ++k) {
        // Ids 40..43 map to signals 5..8 and ids 23..25 to 9..11, and each button shows frame 2 +
        // signal: id 40 shows frame 7 and id 25 frame 13. The seven buttons end at x 722.
        const int32_t signal = signals[k] >= 40 ? signals[k] - 35 : signals[k] - 14;
        e.push_back(Button(signals[k], kColumn + 24 * k, 226, static_cast<uint16_t>(2 + signal)));
    }
    for (int32_t nation = 0; nation < 5; ++nation)
        e.push_back(Button(30 + nation, kColumn + 24 * nation, 250, static_cast<uint16_t>(2 + nation)));
    e.push_back(Button(15, kColumn + 24 * 6, 250, 0, EF_CLICKABLE, "Jnl"));
    e.push_back(Button(92, kColumn, 274, 0, EF_CLICKABLE, "+"));
    e.push_back(Button(93, kColumn + 24, 274, 0, EF_CLICKABLE, "-"));
    const char* const leave[] = {"Bat", "Prt", "Car"};
    // The three leave buttons hold, so they answer on release; they start 72 pixels into the
    // column.
    for (int32_t k = 0; k < 3; ++k) e.push_back(Button(82 + k, kColumn + 72 + 24 * k, 274, 0, kHold, leave[k]));
    // Nine lines from row 424, 14 apart; the last, 1009, runs from 536 to 548.
    for (int32_t id = 1001; id <= 1009; ++id) e.push_back(Blank(id, Line(kColumn, 424 + 14 * (id - 1001), 795)));
    // The screen-wide panel element comes last, which is how DemoSailing_Layout finds it as the
    // last record.
    e.push_back(Blank(-19, {0, 0, 799, 599}, EF_PIXEL_HIT));
    return e;
}

std::vector<ElementTemplate> ParleyElements() {
    return {Blank(1, {8, 24, 231, 70}, EF_WRAP_TEXT), Button(2, 8, 76, 0, EF_CLICKABLE, "Oui"),
            Button(3, 40, 76, 0, EF_CLICKABLE, "Non")};
}

// Element 1 the target's picture and 2 the question; 3 and 4 the answers, captioned by the screen.
std::vector<ElementTemplate> ConfirmElements() {
    return {Picture(1, {8, kDemoQuestionTop, 47, kDemoQuestionTop + 39}, DEMOSS_PICTURES, 2),
            Blank(2, {56, kDemoQuestionTop, 231, kDemoQuestionBottom}, EF_WRAP_TEXT),
            Button(3, 56, kDemoAnswerTop, 0, kHold), Button(4, 88, kDemoAnswerTop, 0, kHold)};
}

// Element 1 the place; buttons 2, 4, 6 with their captions 3, 5, 7 beside them.
std::vector<ElementTemplate> ArrivalElements() {
    // Buttons at rows 42, 66 and 90; each caption line sits 4 rows lower, level with its button's
    // middle.
    std::vector<ElementTemplate> e = {Blank(1, Line(8, 24, 231))};
    for (int32_t k = 0; k < 3; ++k) {
        e.push_back(Button(2 + 2 * k, 8, 42 + 24 * k, 0, kHold));
        e.push_back(Blank(3 + 2 * k, Line(32, 46 + 24 * k, 231)));
    }
    return e;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && File_Write(path, bytes);
}

bool WriteTiles() {
    if (!File_CreateFolder("gfx/ss/tiles")) return false;
    const Palette palette = DemoData_Palette();
    // Each sheet's size comes back through the layout's width and height. All sheets share the
    // demo palette and are written under gfx/ss with the name DemoSailing_TileName gives.
    for (int32_t sheet = 0; sheet < kDemoTileSheets; ++sheet) {
        BmpLayout layout;
        const std::vector<uint8_t> pixels = DemoSailing_TileSheet(sheet, &layout.width, &layout.height);
        if (!WriteBytes("gfx/ss/" + DemoSailing_TileName(sheet), Bmp_Write(layout, palette, pixels))) return false;
    }
    return true;
}

bool WriteBanks() {
    // Every byte list is built before any write; the files are then written in the listed order
    // and stop at the first failure.
    const struct {
        const char* path;
        std::vector<uint8_t> bytes;
    } files[] = {
        {"gfx/ss/ss.spb", DemoSailing_ScreenBank()},
        {"gfx/ss/flags.spb", DemoSailing_FlagSprites()},
        {"gfx/ss/flags.anb", DemoSailing_FlagAnims()},
        {"gfx/ss/ships.spb", DemoSailing_ShipSprites()},
        {"gfx/ss/ships.anb", DemoSailing_ShipAnims()},
        {"gfx/ss/main.spb", DemoSailing_MainSprites()},
        {"gfx/ss/main.anb", DemoSailing_MainAnims()},
        {"gfx/ss/mountains.spb", DemoSailing_MountainSprites()},
        {"gfx/ss/mountains.anb", DemoSailing_MountainAnims()},
        {"gfx/ss/town icons.spb", DemoSailing_TownIconSprites()},
        {"gfx/ss/town icons.anb", DemoSailing_TownIconAnims()},
        {"gfx/ss/fonts.spb", DemoFont_GlyphBank()},
        {"gfx/ss/ss.fst", DemoFont_Table()},
        {"gfx/ss/ss.kxt", DemoSailing_Layout()},
    };
    for (const auto& file : files)
        if (!WriteBytes(file.path, file.bytes)) return false;
    return true;
}

// A quarter second of a soft square wave, or of rumbling noise for the thunder.
std::vector<uint8_t> Wave(int32_t period, bool noise) {
    // Square waves have 5512 samples and noise has 22050, one second at 22050 Hz.
    std::vector<uint8_t> samples(noise ? 22050 : 5512);
    uint32_t state = 1;
    for (size_t i = 0; i < samples.size(); ++i) {
        // The generator steps on every sample even for the square wave. The square wave divides by
        // period, so period 0 is used only with noise.
        state = state * 214013u + 2531011u;
        if (noise)
            samples[i] = static_cast<uint8_t>(0x60 + (state >> 16) % 64);
        else
            samples[i] = (static_cast<int32_t>(i) / period) % 2 ? 0x90 : 0x70;
    }
    return Wav_Write({1, 22050, 8}, samples);
}

bool WriteSounds() {
    if (!File_CreateFolder("Audio/Music") || !File_CreateFolder("Audio/Ambient") || !File_CreateFolder("Audio/Effects"))
        return false;
    // Period 50 gives a 100-sample cycle, 220.5 Hz. The collision and the three thunders are the
    // same noise.
    return WriteBytes("Audio/Music/Shipwrk.wav", Wave(50, false)) &&
           WriteBytes("Audio/Effects/Collision3.wav", Wave(0, true)) &&
           WriteBytes("Audio/Ambient/Sea4_Thunder1.wav", Wave(0, true)) &&
           WriteBytes("Audio/Ambient/Sea4_Thunder3.wav", Wave(0, true)) &&
           WriteBytes("Audio/Ambient/Sea4_Thunder4.wav", Wave(0, true));
}

// A ring of points round (x, y) whose radius swells and shrinks a little along the coast.
VfPolygon Ring(uint16_t code, int32_t x, int32_t y, double rx, double ry, double jag) {
    VfPolygon polygon;
    polygon.code = code;
    constexpr int32_t kPoints = 48;
    for (int32_t k = 0; k < kPoints; ++k) {
        // The bracket stays within -1..1, so every radius keeps within jag of its size: jag 0.1
        // gives 0.9 to 1.1 times rx or ry.
        const double a = 6.283185307179586 * k / kPoints;
        const double swell = 1 + jag * (std::sin(3 * a) * 0.6 + std::sin(7 * a + 1) * 0.4);
        polygon.asRead.push_back(
            {x + static_cast<int32_t>(rx * swell * std::cos(a)), y + static_cast<int32_t>(ry * swell * std::sin(a))});
    }
    // The working points start as a copy of the points as read.
    polygon.working = polygon.asRead;
    return polygon;
}

bool WriteCoast() {
    const TownRecord& town = gTowns[kDemoCoastTown];
    // Chunks are numbered row by row: the column is town.x / kChunkSize, plus kChunkColumns for
    // each row of town.y / kChunkSize.
    const int32_t chunk = town.x / kChunkSize + kChunkColumns * (town.y / kChunkSize);
    return File_CreateFolder("Data/MapBits") &&
           Geo_SaveShape(Geo_ChunkPath(chunk, kNoChunkYear), DemoSailing_CoastShape(town.x, town.y));
}
}  // namespace

std::vector<uint8_t> DemoSailing_Layout() {
    LayoutBuilder b;
    b.Window("SailingScreen", WF_BACKDROP, {0, 0, 799, 599}, ScreenElements());
    // The empty call returns the element count, so panel is the last record, the screen-wide
    // element -19 that ScreenElements adds last. The wind elements are then appended after it, and
    // the panel names them as its three children.
    const size_t panel = static_cast<size_t>(b.Children({})) - 1;
    const int32_t children = b.Children(WindPanelChildren());
    b.Element(panel).firstChild = children;
    b.Element(panel).childCount = 3;
    // An empty window that takes no hits, over the nine fleet lines' area.
    b.Window("FleetInfo", WF_NO_HIT, {kColumn, 424, 795, 549}, {});
    // The three popups share one layout: text 1 with "Oui" (2) and "Non" (3).
    for (const char* name : {"FoodPopup", "EscortPopup", "InfoPopup"})
        b.Window(name, kPopup, {0, 0, 239, 129}, ParleyElements());
    b.Window("LeavingConfirm", kPopup, {0, 0, 239, 129}, ConfirmElements());
    b.Window("OnArrival", kPopup, {0, 0, 239, 149}, ArrivalElements());
    return b.Bytes();
}

VfShape DemoSailing_CoastShape(int32_t townX, int32_t townY) {
    // The island's south shore passes some 150,000 units north of the town.
    const int32_t x = townX;
    // Three nested rings with codes 8, 88 and 92 share one centre 720,000 north of the town,
    // 1,050,000, 900,000 and 600,000 wide in x. Two small rings make an islet 560,000 east and
    // 140,000 south of the town.
    const int32_t y = townY - 720000;
    VfShape shape;
    shape.polygons = {Ring(8, x, y, 1050000, 680000, 0.06), Ring(88, x, y, 900000, 560000, 0.08),
                      Ring(92, x, y, 600000, 360000, 0.1), Ring(8, x + 560000, townY + 140000, 150000, 130000, 0.05),
                      Ring(88, x + 560000, townY + 140000, 100000, 90000, 0.05)};
    return shape;
}

bool DemoSailing_WriteFiles() {
    Econ_ReadTownCoords(kTownCoordsPath);
    // Every step runs only after the one before it succeeds.
    return File_CreateFolder("gfx/ss") && WriteBanks() && WriteTiles() && WriteSounds() && WriteCoast();
}

NewGameSettings DemoSailing_NewGameSettings() {
    // Value-initialised, then given the start year, the coast town as home and the two names.
    NewGameSettings settings{};
    settings.startYear = 1660;
    settings.homeTown = kDemoCoastTown;
    std::strcpy(settings.captainName, "Anne Bonny");
    std::strcpy(settings.flagshipName, "Revenge");
    return settings;
}
