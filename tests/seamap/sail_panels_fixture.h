/*
 * Builds a sailing-screen test world from scratch. The constructor first clears global objects,
 * campaign, towns and flag boxes, writes two sprite banks as files and loads them into the
 * screen's bank globals, and creates the player's brig. It then builds, opens and fills the main
 * window from a layout held in memory. The helpers read that window back by element id, so a test
 * can compare text, visibility and screen rectangles after calling the sailing code. The
 * destructor clears the same globals again, closing windows before it destroys objects and frees
 * the banks.
 */
#pragma once
// The sailing screen's main window made from a small layout of its panel elements, the screen and
// "main" banks written by our bank writer, and a flagship at a fixed point among empty towns.
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/sail_panels.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_screen_state.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/map_towns.h"

// The window's client area starts 4 pixels in; the sea view (element 50) is 200 x 200 at
// (100, 40) of it, so the dial's centre is 100 pixels further and its radius 100.
constexpr int32_t kClient = 4;
constexpr int32_t DialCx() { return kClient + 200; }
constexpr int32_t DialCy() { return kClient + 140; }
// Fixed so every test measures fleets and markers from one known point; AddFleet offsets from
// these.
constexpr int32_t kFlagshipX = 100'000'000;
constexpr int32_t kFlagshipY = 80'000'000;
// Strip frame f of the screen bank is 30 + f pixels wide; the bank has six.
constexpr int32_t kStripFrames = 6;

class SailPanelsTest : public GuiFixture {
protected:
    // Globals are reset before anything is built because earlier tests leave them set, and the
    // seed makes any random draws repeat the same way on each run.
    SailPanelsTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        TestTowns_Clear();
        gCampaign = CampaignState{};
        gSailFlagBoxes.fill(0);
        gDialMarkers = {};
        gSailDialAim = {};
        gNearbyIndex = 0;
        gSailSelectedFleet = nullptr;
        Rand_Seed(1);
        // The banks must exist as files before Sprite_LoadBank reads them back under the same
        // names.
        File_Write("ss.spb", ScreenBank());
        File_Write("main.spb", MainBank());
        gSailScreenBank = Sprite_LoadBank("ss.spb", true);
        gSailMainSprites = Sprite_LoadBank("main.spb", true);
        flagship = Ship_Create(CLASS_BRIG, kSidePlayer);
        flagship->header.x = kFlagshipX;
        flagship->header.y = kFlagshipY;
        gPlayerFlagship = Ship_Object(flagship);
        const std::vector<uint8_t> layout = Layout();
        // The window is built against the screen bank, whose entries 2, 3 and 4 match the 4 x 12,
        // 7 x 7 and 5 x 3 rectangles the layout uses for elements 90, 76 and 81.
        gScreenRootWindow = Ui_CreateWindowFromLayout(layout, "SailingScreen", nullptr, gSailScreenBank, nullptr);
        Ui_OpenWindow(gScreenRootWindow, PLACE_LAYOUT);
        // The town list is built last, once the flagship is placed and the window is open.
        Sail_BuildTownList();
    }
    // Each global pointer is nulled once its target is gone, so the next test never sees a freed
    // window, object or selection.
    ~SailPanelsTest() override {
        Ui_DestroyAllWindows();
        gScreenRootWindow = nullptr;
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gSailSelectedFleet = nullptr;
        Sprite_FreeBankRef(&gSailScreenBank);
        Sprite_FreeBankRef(&gSailMainSprites);
        TestTowns_Clear();
        gCampaign = CampaignState{};
        gSailFlagBoxes.fill(0);
    }

    // Each row of sizes holds width, height, frame count and grow flag. Entry e is named "e" plus
    // its index, and every pixel of it holds 10 + e. For the strip row {30, 8, 6, 1}, frame 2 is
    // 32 x 8 filled with 11, and the row's frames run from 30 to 35 pixels wide.
    static std::vector<uint8_t> Bank(const std::vector<std::vector<int32_t>>& sizes) {
        std::vector<SpriteEntryImage> entries;
        for (size_t e = 0; e < sizes.size(); ++e) {
            SpriteEntryImage entry;
            entry.name = "e" + std::to_string(e);
            for (int32_t f = 0; f < sizes[e][2]; ++f) {
                const int32_t w = sizes[e][0] + (sizes[e][3] ? f : 0);
                const int32_t h = sizes[e][1];
                std::vector<uint8_t> pixels(static_cast<size_t>(w * h), static_cast<uint8_t>(10 + e));
                entry.rleFrames.push_back({w, h, Sprite_EncodeRle(pixels, w, h, 0)});
            }
            entries.push_back(std::move(entry));
        }
        return Sprite_WriteBank01(entries);
    }
    // Width, height, frames, and whether the width grows by one a frame.
    static std::vector<uint8_t> ScreenBank() {
        // Entry 1 holds the wind strips and entry 2 a ten-frame gauge sized like element 90. Entry
        // 3 is a 7 x 7 marker with 256 frames, so every byte direction has its own frame. Entry 4
        // is the 5 x 3 position marker, and entry 0 is a one-pixel filler.
        return Bank({{1, 1, 1, 0}, {30, 8, kStripFrames, 1}, {4, 12, 10, 0}, {7, 7, 256, 0}, {5, 3, 1, 0}});
    }
    static std::vector<uint8_t> MainBank() {
        // Entries not set below stay one-pixel single frames; only 2, 3, 4 and 12 carry 256
        // frames, as squares of side 5, 7, 9 and 11.
        std::vector<std::vector<int32_t>> sizes(13, {1, 1, 1, 0});
        sizes[2] = {5, 5, 256, 0};
        sizes[3] = {7, 7, 256, 0};
        sizes[4] = {9, 9, 256, 0};
        sizes[12] = {11, 11, 256, 0};
        return Bank(sizes);
    }

    // The default sprite value means no image; any other value sets every image kind to a sprite
    // and every image slot to that bank entry.
    static ElementTemplate Element(int32_t id, ClipRect rect, uint32_t sprite = 0xFFFFFFFF) {
        ElementTemplate t;
        t.id = id;
        t.rect = rect;
        if (sprite != 0xFFFFFFFF) {
            t.kinds.fill(IMG_SPRITE);
            t.images.fill(sprite);
        }
        return t;
    }
    static std::vector<uint8_t> Layout() {
        std::vector<ElementTemplate> e;
        for (int32_t id : {16, 17, 18, 20, 74, 77}) e.push_back(Element(id, {10, 10 * id, 90, 10 * id + 9}));
        for (int32_t id = 1001; id <= 1009; ++id) e.push_back(Element(id, {400, id - 1000, 590, id - 1000}));
        e.push_back(Element(50, {100, 40, 299, 239}));
        e.push_back(Element(80, {600, 400, 699, 459}));
        // Elements 81 and 76 start with empty rectangles; the tests expect the marker code to move
        // them and give them the size of their sprite frame.
        e.push_back(Element(81, {0, 0, 0, 0}, 4));
        e.push_back(Element(76, {0, 0, 0, 0}, 3));
        e.push_back(Element(90, {700, 100, 703, 111}, 2));
        LayoutDesc layout;
        Ui_AddLayoutWindow(layout, "SailingScreen", WF_BACKDROP, {0, 0, 799, 599}, e);
        return Ui_WriteLayout(layout);
    }

    // A computer fleet leader at (dx, dy) from the flagship, with more ships of the classes given.
    ShipObject* AddFleet(int32_t dx, int32_t dy, uint8_t nation, std::vector<uint32_t> classes = {CLASS_SLOOP}) {
        // classes must hold at least one entry. The first is the leader's class, and each later
        // one becomes a ship placed on the leader's point and joined to its fleet.
        ShipObject* leader = Ship_Create(classes[0], nation);
        leader->header.x = kFlagshipX + dx;
        leader->header.y = kFlagshipY + dy;
        for (size_t i = 1; i < classes.size(); ++i) {
            ShipObject* member = Ship_Create(classes[i], nation);
            member->header.x = leader->header.x;
            member->header.y = leader->header.y;
            Fleet_Join(member, leader);
        }
        return leader;
    }

    static UiElement* Find(int32_t id) { return Ui_FindWindowElement(gScreenRootWindow, id); }
    static std::string Text(int32_t id) {
        const UiElement* e = Find(id);
        // An unknown id yields "<missing>", so a failed lookup shows up in the assertion text
        // instead of crashing.
        return e ? std::string(Ui_ElementText(e)) : std::string("<missing>");
    }
    static bool Hidden(int32_t id) {
        const UiElement* e = Find(id);
        return !e || (e->flags & EF_HIDDEN);
    }
    static ClipRect ScreenRect(int32_t id) {
        // Zeroed first so the result is defined even if the lookup writes nothing.
        ClipRect r{};
        Ui_ElementRectById(gScreenRootWindow, id, &r);
        return r;
    }
    // The information panel's lines 1001..1009.
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (int32_t id = 1001; id <= 1009; ++id) lines.push_back(Text(id));
        return lines;
    }

    ShipObject* flagship = nullptr;
};
