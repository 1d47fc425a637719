#include "tools/demo_seamap.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "economy/demo_world.h"
#include "economy/econ_tables.h"
#include "engine/audio/wav_file.h"
#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"
#include "runtime/campaign_map.h"
#include "runtime/towns.h"
#include "runtime/world_size.h"
#include "seamap/beaches.h"
#include "seamap/map_bank.h"
#include "seamap/scenery.h"
#include "tools/demo_campaign.h"
#include "tools/demo_data.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_sprites.h"
#include "tools/demo_startup.h"

namespace {
constexpr uint32_t kButton = EF_CLICKABLE;
constexpr int32_t kSide = 20;
// The markers' colours, as their entries of the screen bank draw them, and the legend's ground.
constexpr uint8_t kLegendTownColour = 230;
constexpr uint8_t kLegendFleetColour = 240;
constexpr uint8_t kLegendTreasureColour = 210;
constexpr uint8_t kLegendGround = 24;
constexpr int32_t kRowStep = 22;
// The legend stands at a fixed place over the unzoomed chart: it keeps narrow enough to end west of
// Havana, the demo town nearest that corner.
constexpr int32_t kLegendWidth = 100;

// Images of a button: normal, hover, pressed (selected) and disabled; its caption centred on them.
ElementTemplate Button(int32_t id, ClipRect rect, uint32_t flags = kButton, const char* caption = "") {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags | EF_CENTRE_X | EF_CENTRE_Y;
    std::snprintf(t.name, sizeof t.name, "%s", Text_ToCp1252(caption).c_str());
    t.kinds.fill(IMG_SPRITE);
    const uint32_t normal = MAPBANK_BUTTONS | (14u << 16);
    const uint32_t pressed = MAPBANK_BUTTONS | (15u << 16);
    t.images = {normal, normal, pressed, normal};
    return t;
}

ElementTemplate Blank(int32_t id, ClipRect rect, uint32_t flags = 0, const char* text = "") {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    std::snprintf(t.name, sizeof t.name, "%s", text);
    return t;
}

ElementTemplate Picture(int32_t id, ClipRect rect, uint16_t entry, uint16_t frame) {
    ElementTemplate t = Blank(id, rect);
    t.kinds.fill(IMG_SPRITE);
    t.images.fill(entry | (static_cast<uint32_t>(frame) << 16));
    return t;
}

ClipRect Square(int32_t x, int32_t y) { return {x, y, x + kSide - 1, y + kSide - 1}; }

class LayoutBuilder {
public:
    void Window(const char* name, const char* title, uint32_t flags, ClipRect rect,
                const std::vector<ElementTemplate>& elements) {
        Ui_AddLayoutWindow(layout_, name, flags, rect, elements).title = title;
    }
    std::vector<uint8_t> Bytes() const { return Ui_WriteLayout(layout_); }

private:
    LayoutDesc layout_;
};

// A filter button with its choices stacked above it, hidden until the list opens; captions are
// short forms of the tooltips, which the screen gives in full.
void AddFilter(std::vector<ElementTemplate>& out, int32_t id, const std::vector<const char*>& captions, int32_t x) {
    out.push_back(Button(id, Square(x, 500), kButton | EF_RIGHT_CLICKABLE, captions[0]));
    for (size_t k = 1; k < captions.size(); ++k) {
        const auto row = static_cast<int32_t>(k);
        out.push_back(Button(id + row, Square(x, 488 - row * kSide), kButton | EF_HIDDEN, captions[k]));
    }
}

std::vector<ElementTemplate> PanelElements() {
    std::vector<ElementTemplate> e;
    e.push_back(Picture(5000, {0, 0, 799, 599}, MAPBANK_BACKDROP, 0));
    e.push_back(Blank(999, {8, 8, 8 + kMapChartWidth - 1, 8 + kMapChartHeight - 1}));
    e.push_back(Blank(1000, {8, 8, 8 + kMapChartWidth - 1, 8 + kMapChartHeight - 1}, kButton | EF_RIGHT_CLICKABLE));
    // The date sits in the free row under the chart, wide enough for the longest ("30 septembre 1700").
    e.push_back(Blank(1001, {480, 500, 595, 514}, EF_RIGHT, "1 janvier 1660"));
    // The first mate's picture, in the room right of the chart.
    e.push_back(Blank(86, {732, 30, 799, 125}));
    const std::vector<const char*> goods = {"Rhu", "Suc", "Tab", "Cac", "Fru", "Bét", "Cot",
                                            "Sel", "Epi", "Boi", "Pea", "Bij", "Lux"};
    std::vector<const char*> imports = {"Imp"};
    std::vector<const char*> exports = {"Exp"};
    imports.insert(imports.end(), goods.begin(), goods.end());
    exports.insert(exports.end(), goods.begin(), goods.end());
    AddFilter(e, 10, imports, 8);
    AddFilter(e, 30, exports, 32);
    AddFilter(e, 50, {"Ric", "Moy", "Bas"}, 56);
    AddFilter(e, 60, {"Att", "Ami", "Hos"}, 80);
    AddFilter(e, 70, {"Pop", "Moy", "Bas"}, 104);
    AddFilter(e, 80, {"Nat", "Fr", "Esp", "Hol", "Dan", "Pir"}, 128);
    const std::array<std::pair<int32_t, const char*>, 5> lookouts = {
        {{3000, "10"}, {3001, "5"}, {3003, "+"}, {3004, "-"}, {3005, "!"}}};
    for (size_t i = 0; i < lookouts.size(); ++i)
        e.push_back(
            Button(lookouts[i].first, Square(8 + 24 * static_cast<int32_t>(i), 530), kButton, lookouts[i].second));
    const std::array<const char*, kMapFlagCount> flags = {"GB", "Fr", "Esp", "Hol", "Dan"};
    for (int32_t n = 0; n < kMapFlagCount; ++n)
        e.push_back(Button(4000 + n, Square(8 + 24 * n, 560), kButton, flags[static_cast<size_t>(n)]));
    const std::array<const char*, 9> views = {"+", "-", "Nid", "Bat", "Prt", "Vil", "Lég", "Mét", "Tré"};
    for (int32_t id = 1002; id <= 1010; ++id) {
        const bool hold = id >= 1004 && id <= 1006;
        e.push_back(Button(id, Square(160 + 24 * (id - 1002), 530),
                           kButton | (hold ? static_cast<uint32_t>(EF_HOLD) : 0u),
                           views[static_cast<size_t>(id - 1002)]));
    }
    e.push_back(Button(87, Square(160, 560), kButton, "App"));
    e.push_back(Button(88, Square(184, 560), kButton, "Arr"));
    e.push_back(Button(2003, Square(208, 560), kButton, "Jnl"));
    for (int32_t g = 0; g < 5; ++g) {
        const ClipRect rect = {600 + 24 * g, 500, 615 + 24 * g, 580};
        e.push_back(Picture(190 + g, rect, MAPBANK_BUTTONS, 14));
        e.push_back(Blank(90 + g, rect));
    }
    return e;
}

// Element 0 the question (when the window has one) and the answers 1..count in rows below it, wide
// enough for the longest caption the screen gives them.
std::vector<ElementTemplate> Buttons(int32_t count, int32_t y, bool text) {
    std::vector<ElementTemplate> e;
    if (text) e.push_back(Blank(0, {8, 24, 231, y - 8}, EF_WRAP_TEXT));
    for (int32_t id = 1; id <= count; ++id)
        e.push_back(Button(id, {8, y + kRowStep * (id - 1), 231, y + kRowStep * (id - 1) + 17}));
    return e;
}

// The bottom of a window whose count answer rows start at y below the title bar.
int32_t ButtonsBottom(int32_t count, int32_t y) { return y + kRowStep * count + 24; }

// Element 2 the question, 3 and 4 the answers side by side; the screen writes all three and sizes
// the box to its question. The answers act when let go.
std::vector<ElementTemplate> ConfirmElements() {
    return {Picture(1, {8, kDemoQuestionTop, 47, kDemoQuestionTop + 39}, kDemoMapConfirmPictures, 1),
            Blank(2, {56, kDemoQuestionTop, 231, kDemoQuestionBottom}, EF_WRAP_TEXT),
            Button(3, {56, kDemoAnswerTop, 108, kDemoAnswerTop + 17}, kButton | EF_HOLD),
            Button(4, {112, kDemoAnswerTop, 164, kDemoAnswerTop + 17}, kButton | EF_HOLD)};
}

std::vector<ElementTemplate> TownInfoElements() {
    std::vector<ElementTemplate> e;
    e.push_back(Blank(100, {8, 24, 231, 40}));
    e.push_back(Picture(101, {8, 48, 31, 63}, MAPBANK_FLAGS, 0));
    for (int32_t id = 102; id <= 107; ++id)
        e.push_back(Picture(id, Square(40 + 24 * (id - 102), 72), MAPBANK_BUTTONS, 0));
    return e;
}

constexpr uint32_t kPopup = WF_TITLE | WF_CLOSABLE | WF_KEEP_ON_SCREEN;

// The chart at the given size: the sea mask's islands as land, each demo town a small square.
SpriteEntryImage Chart(const char* name, int32_t width, int32_t height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t cx = static_cast<int32_t>(static_cast<int64_t>(x) * kSeaMaskWidth / width);
            const int32_t cy = static_cast<int32_t>(static_cast<int64_t>(y) * kSeaMaskHeight / height);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                DemoCampaign_IsLand(cx, cy) ? kDemoChartLand : kDemoChartSea;
        }
    }
    for (uint8_t town : kDemoPlaces) {
        const int32_t tx = static_cast<int32_t>(static_cast<int64_t>(gTowns[town].x) * width / kWorldWidth);
        const int32_t ty = static_cast<int32_t>(static_cast<int64_t>(gTowns[town].y) * height / kWorldHeight);
        for (int32_t y = std::max(0, ty - 2); y <= std::min(height - 1, ty + 2); ++y)
            for (int32_t x = std::max(0, tx - 2); x <= std::min(width - 1, tx + 2); ++x)
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = kDemoChartTown;
    }
    SpriteEntryImage entry;
    entry.name = name;
    entry.rleFrames.push_back({width, height, Sprite_EncodeRle(pixels, width, height, 0)});
    return entry;
}

// The chart's key: each marker the chart draws, in its colour, beside its name.
SpriteEntryImage Legend() {
    struct Key {
        uint8_t colour;
        int32_t side;
        const char* name;
    };
    const Key keys[] = {{kLegendTownColour, 5, "Ville"},
                        {kLegendFleetColour, 7, "Votre flotte"},
                        {kLegendTreasureColour, 5, "Tr\xE9sor"},
                        {kDemoChartLand, 7, "Terre"},
                        {kDemoChartSea, 7, "Mer"}};
    constexpr int32_t kRow = 14;
    const int32_t height = 6 + kRow * static_cast<int32_t>(std::size(keys));
    DemoCanvas canvas(kLegendWidth, height, kLegendGround);
    for (size_t k = 0; k < std::size(keys); ++k) {
        const int32_t top = 4 + kRow * static_cast<int32_t>(k);
        const int32_t inset = (7 - keys[k].side) / 2;
        canvas.Rect(6 + inset, top + 2 + inset, 6 + inset + keys[k].side - 1, top + 2 + inset + keys[k].side - 1,
                    keys[k].colour);
        DemoFont_Write(canvas.pixels, canvas.width, canvas.height, 20, top, keys[k].name);
    }
    SpriteEntryImage entry;
    entry.name = "legend";
    entry.rleFrames.push_back(canvas.Frame());
    return entry;
}

// A town marker's four frames (plain, lit, found, destination) in one colour; the town found
// through "Trouver une ville" wears a ring, since the demo's grey ramp cannot tell it by colour.
SpriteEntryImage TownMarkers(const char* name, int32_t side, uint8_t colour) {
    SpriteEntryImage entry = DemoSprites_Frames(name, 4, side, side, colour);
    const int32_t ringSide = side + 8;
    DemoCanvas found(ringSide, ringSide);
    found.Rect(0, 0, ringSide - 1, ringSide - 1, colour);
    found.Rect(2, 2, ringSide - 3, ringSide - 3, 0);
    found.Rect(4, 4, ringSide - 5, ringSide - 5, colour);
    entry.rleFrames[2] = found.Frame();
    return entry;
}
}  // namespace

std::vector<uint8_t> DemoSeamap_ScreenBank() {
    std::vector<SpriteEntryImage> entries;
    entries.push_back(Chart("chart", kMapChartWidth, kMapChartHeight));
    entries.push_back(Chart("chartzoom", kMapZoomedWidth, kMapZoomedHeight));
    entries.push_back(Legend());
    entries.push_back(DemoSprites_Frames("gauges", 5, 16, 81, 60));
    entries.push_back(DemoSprites_Frames("flags", 7, 24, 16, 100));
    entries.push_back(DemoSprites_Frames("fleet", 2, 7, 7, kLegendFleetColour));
    entries.push_back(TownMarkers("town", 5, kLegendTownColour));
    entries.push_back(TownMarkers("town9", 7, 220));
    entries.push_back(DemoSprites_Frames("treasure", 2, 5, 5, kLegendTreasureColour));
    entries.push_back(DemoSprites_Frames("markers", 50, 9, 9, 160));
    entries.push_back(DemoSprites_Frames("buttons", 16, kSide, kSide, kDemoMapButtonColour));
    entries.push_back(DemoSprites_Frames("backdrop", 1, 800, 600, kDemoMapBackdropColour));
    while (entries.size() < kDemoMapConfirmPictures) entries.push_back(DemoSprites_Frames("unused", 1, 1, 1, 1));
    // The confirmation's targets: port, sea map, sailing screen, battle.
    entries.push_back(DemoSprites_Frames("confirm", 4, 40, 40, 180));
    return Sprite_WriteBank01(entries);
}

namespace {

// Animations 0..5: one per ship class, two frames; 6..10: the five waving flags.
constexpr int32_t kAnimCount = kMapFlagAnimFirst + kMapFlagCount;

std::vector<uint8_t> AnimSprites() {
    std::vector<SpriteEntryImage> entries;
    entries.push_back(DemoSprites_Frames("ships", 2 * kMapFlagAnimFirst, 7, 7, 170));
    entries.push_back(DemoSprites_Frames("flags", 2 * kMapFlagCount, kSide, kSide, 100));
    return Sprite_WriteBank01(entries);
}

// Animation a: node a, its two frames at kAnimCount + 2a and + 1, their leaves after those.
std::vector<uint8_t> AnimBankFile() {
    constexpr size_t kFrames = 2 * kAnimCount;
    AnimBank bank;
    bank.nodes.assign(kAnimCount + 2 * kFrames, AnimNode{});
    bank.animCount = kAnimCount;
    AnimNode* nodes = bank.nodes.data();
    for (size_t a = 0; a < kAnimCount; ++a) {
        AnimNode& anim = nodes[a];
        anim.next = anim.prev = &anim;
        anim.firstChild = &nodes[kAnimCount + 2 * a];
        anim.childCount = 2;
        anim.ticks = 1;
        anim.flags = ANIM_LOOP;
        for (size_t f = 0; f < 2; ++f) {
            AnimNode& frame = nodes[kAnimCount + 2 * a + f];
            frame.next = frame.prev = &nodes[kAnimCount + 2 * a + (1 - f)];
            frame.firstChild = &nodes[kAnimCount + kFrames + 2 * a + f];
            frame.childCount = 1;
            frame.ticks = 4;
            AnimNode& leaf = nodes[kAnimCount + kFrames + 2 * a + f];
            leaf.next = leaf.prev = &leaf;
            leaf.flags = ANIM_KIND_LEAF | ANIM_UNRESOLVED;
            const bool ship = a < static_cast<size_t>(kMapFlagAnimFirst);
            leaf.entryIndex = ship ? 0 : 1;
            leaf.frameIndex = static_cast<uint16_t>(2 * (ship ? a : a - kMapFlagAnimFirst) + f);
            leaf.x = -3;
            leaf.y = -3;
        }
    }
    return Anim_WriteBank(bank, ANIM_MAGIC_AB01);
}

// A quarter second of a soft square wave, enough for the mixer to loop.
std::vector<uint8_t> ShortWave(int32_t period) {
    std::vector<uint8_t> samples(5512);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (static_cast<int32_t>(i) / period) % 2 ? 0x90 : 0x70;
    return Wav_Write({1, 22050, 8}, samples);
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && File_Write(path, bytes);
}

// Beaches and mountains on the demo islands' coasts, each inhabited demo town as a scenery town.
bool WriteScenery() {
    constexpr int32_t kCell = kWorldWidth / kSeaMaskWidth;
    const std::vector<SceneryRecord> beaches = {{199 * kCell, 200 * kCell, 1, 0, SCENERY_BEACH},
                                                {1199 * kCell, 900 * kCell, 2, 0, SCENERY_BEACH}};
    const std::vector<SceneryRecord> mountains = {{300 * kCell, 200 * kCell, 0, 1, SCENERY_MOUNTAIN},
                                                  {1350 * kCell, 900 * kCell, 1, 1, SCENERY_MOUNTAIN}};
    std::vector<SceneryRecord> towns;
    for (uint8_t town : kDemoPlaces) towns.push_back({gTowns[town].x, gTowns[town].y, town, 0, SCENERY_TOWN});
    const std::array<std::array<int32_t, 3>, 2> landings = {
        {{1, 190 * kCell, 200 * kCell}, {2, 1190 * kCell, 900 * kCell}}};
    const std::string text = Beach_FormatLandingText(landings);
    return WriteBytes(kBeachesPath, Scenery_WriteList(beaches)) &&
           WriteBytes(kMountainsPath, Scenery_WriteList(mountains)) &&
           WriteBytes(kSceneryTownsPath, Scenery_WriteList(towns)) &&
           WriteBytes(kBeachLandingPath, {text.begin(), text.end()});
}

bool WriteSounds() {
    if (!File_CreateFolder("Audio/Music") || !File_CreateFolder("Audio/Ambient")) return false;
    return WriteBytes("Audio/Music/!tallshi.wav", ShortWave(40)) &&
           WriteBytes("Audio/Ambient/Sails1.wav", ShortWave(7)) &&
           WriteBytes("Audio/Ambient/Sails2.wav", ShortWave(9)) &&
           WriteBytes("Audio/Ambient/Sails3.wav", ShortWave(11));
}
}  // namespace

std::vector<uint8_t> DemoSeamap_Layout() {
    LayoutBuilder b;
    b.Window("MainBackDrop", "", WF_BACKDROP, {0, 0, 799, 599}, PanelElements());
    b.Window("FindTown", "Trouver une ville", kPopup | WF_VSCROLL, {0, 0, 199, 299}, {});
    b.Window("TownInfo", "", kPopup, {0, 0, 239, 99}, TownInfoElements());
    b.Window("TownName", "", WF_NO_HIT, {0, 0, 159, 23},
             {Picture(1, {2, 2, 25, 17}, MAPBANK_FLAGS, 0), Blank(2, {30, 2, 157, 21})});
    b.Window("OnArrival", "", kPopup, {0, 0, 239, ButtonsBottom(4, 32)}, Buttons(4, 32, false));
    // The screen titles the town windows and the arrival at a town; the others keep these.
    b.Window("OnArrival2", "Arr\xEAt", kPopup, {0, 0, 239, ButtonsBottom(3, 32)}, Buttons(3, 32, false));
    b.Window("DockWarning", "Appareiller", kPopup, {0, 0, 239, ButtonsBottom(3, 112)}, Buttons(3, 112, true));
    b.Window("ShipsInDock", "Appareiller", kPopup, {0, 0, 239, ButtonsBottom(2, 72)}, Buttons(2, 72, true));
    b.Window("LeavingConfirm", "", kPopup, {0, 0, 239, 99}, ConfirmElements());
    return b.Bytes();
}

bool DemoSeamap_WriteFiles() {
    Econ_ReadTownCoords(kTownCoordsPath);
    return File_CreateFolder("gfx/ms2") && WriteBytes(kMapLayoutPath, DemoSeamap_Layout()) &&
           WriteBytes(kMapBankPath, DemoSeamap_ScreenBank()) && WriteBytes(kMapAnimSpritesPath, AnimSprites()) &&
           WriteBytes(kMapAnimBankPath, AnimBankFile()) && WriteBytes(kMapGlyphsPath, DemoStartup_FontBank()) &&
           WriteBytes(kMapFontTablePath, DemoStartup_FontTable()) && WriteSounds() && WriteScenery();
}
