// The logbook's fleet, ship information and crew pages on the demo layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "economy/econ_tables.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook.h"
#include "frontend/logbook_pages.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/tuning.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_contents_list.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "ships/unit_kinds.h"
#include "tests/support/gui_fixture.h"
#include "tools/demo_frontend_logbook.h"

namespace {
class LogbookFleetTest : public GuiFixture {
protected:
    // Builds only the fleet, crew and ship information windows straight from the demo layout,
    // without opening the logbook, after clearing objects, tuning, campaign and dock pool. The
    // flagship is made while flagship is still null, so it joins no fleet and later ships join it.
    LogbookFleetTest() {
        DemoLogbook_WriteFiles();
        Logbook_LoadResources();
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gCampaign = CampaignState{};
        Spoils_Reset(gDockPool, 0);
        layout = DemoLogbook_Layout();
        // Each window is created under its page's layout name and handler, and the call is also
        // given the address where the result is then stored.
        for (size_t page : {size_t{LOGBOOK_FLEET}, size_t{LOGBOOK_CREW}, size_t{LOGBOOK_SHIP_INFORMATION}}) {
            LogbookPage& row = gLogbookPages[page];
            row.window = Ui_CreateWindowFromLayout(layout, row.name, row.handler, gLogbookBank, &row.window);
        }
        flagship = AddShip(CLASS_BRIG, "Belle Poule");
        gPlayerFlagship = &flagship->header;
    }
    ~LogbookFleetTest() override {
        Ui_DestroyAllWindows();
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gCampaign = CampaignState{};
        Spoils_Reset(gDockPool, 0);
        Logbook_FreeResources();
    }

    ShipObject* AddShip(uint32_t shipClass, const char* name) {
        ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
        std::snprintf(ship->name.data(), ship->name.size(), "%s", name);
        // Every ship after the flagship joins the flagship's fleet, which is what fills the fleet
        // page's later slots.
        if (flagship) Fleet_Join(ship, flagship);
        return ship;
    }
    static UiWindow* Page(int32_t page) { return gLogbookPages[static_cast<size_t>(page)].window; }
    static UiWindow* OpenPage(int32_t page) {
        Ui_OpenWindow(Page(page), PLACE_LAYOUT);
        return Page(page);
    }
    static UiElement* Element(int32_t page, int32_t id) { return Ui_FindLayoutElement(Page(page), id); }
    static std::string Text(int32_t page, int32_t id) { return std::string(Ui_ElementText(Element(page, id))); }
    // The information page's element 20000 holds a container whose children are one row per
    // category; its childCount rows are scanned for the id, giving null when that category is
    // absent.
    static UiElement* Category(int32_t id) {
        UiElement* container = Element(LOGBOOK_SHIP_INFORMATION, 20000)->firstChild;
        UiElement* row = container->firstChild;
        for (int32_t i = 0; i < container->childCount; ++i, row = row->next)
            if (row->id == id) return row;
        return nullptr;
    }
    // The gauge's rows drawn in its colour on a cleared back buffer.
    static int32_t GaugeRowsDrawn(int32_t slot) {
        UiElement* gauge = Element(LOGBOOK_FLEET, 110 + 10 * slot);
        ClipRect rect;
        EXPECT_TRUE(Ui_ElementRect(gauge, &rect));
        Gfx_ClearSurface(gBackBuffer, 0);
        const ClipRect clip = rect;
        Logbook_FleetGaugeDraw(gauge, &clip, &rect);
        int32_t rows = 0;
        for (int32_t y = rect.top; y <= rect.bottom; ++y)
            rows +=
                gBackBuffer->memory[static_cast<size_t>(y * gBackBuffer->pitch + rect.left)] == kDemoLogbookGaugeColour;
        return rows;
    }

    std::vector<uint8_t> layout;
    ShipObject* flagship = nullptr;
};

// Per slot n, ids are n for the slot button, 107 + 10n for its name, 108 + 10n for its picture and
// 110 + 10n for its gauge; slots 1 to 12 stand empty here.
TEST_F(LogbookFleetTest, AFleetOfOneFillsTheFirstSlotAndHidesTheOthers) {
    flagship->condition = 100;
    OpenPage(LOGBOOK_FLEET);
    EXPECT_EQ(Text(LOGBOOK_FLEET, 107), "Belle Poule");
    EXPECT_FALSE(Element(LOGBOOK_FLEET, 0)->flags & (EF_REMAP | EF_DISABLED));
    const UiElement* picture = Element(LOGBOOK_FLEET, 108);
    EXPECT_EQ(picture->images[0].sprite.entry, kDemoLogbookWornShipEntry) << "a worn ship";
    EXPECT_EQ(picture->images[0].sprite.frame, CLASS_BRIG);
    // Slot 0's gauge is drawn by a function rather than shown as an image.
    EXPECT_EQ(Element(LOGBOOK_FLEET, 110)->kinds[0], IMG_DRAW_FN);
    for (int32_t slot = 1; slot < 13; ++slot) {
        EXPECT_TRUE(Element(LOGBOOK_FLEET, slot)->flags & EF_DISABLED) << slot;
        EXPECT_EQ(Text(LOGBOOK_FLEET, 107 + 10 * slot), " ");
        EXPECT_TRUE(Element(LOGBOOK_FLEET, 108 + 10 * slot)->flags & EF_HIDDEN);
        EXPECT_TRUE(Element(LOGBOOK_FLEET, 110 + 10 * slot)->flags & EF_HIDDEN);
    }
}

TEST_F(LogbookFleetTest, TheGaugeFillsFromTheBottomAsTheLoadFillsTheHold) {
    // Capacity in load units: the class's hold in tons times kLoadPerTon, the same unit
    // flagship->load is set in.
    const int32_t capacity = gTuning.holdCapacity[CLASS_BRIG] * kLoadPerTon;
    struct Case {
        int32_t load;
        int32_t capacityTons;
        int32_t rows;
    };
    const int32_t h = kDemoLogbookGaugeHeight;
    // An empty hold draws no rows and a full one the whole height, while half a hold draws half of
    // it. A load of INT32_MAX is held to the full height and a negative load to none, and a
    // zero-ton hold draws nothing even with a full load.
    for (const Case c :
         {Case{0, gTuning.holdCapacity[CLASS_BRIG], 0}, Case{capacity, gTuning.holdCapacity[CLASS_BRIG], h},
          Case{capacity / 2, gTuning.holdCapacity[CLASS_BRIG], h / 2},
          Case{0x7fffffff, gTuning.holdCapacity[CLASS_BRIG], h}, Case{-5000, gTuning.holdCapacity[CLASS_BRIG], 0},
          Case{capacity, 0, 0}}) {
        gTuning.holdCapacity[CLASS_BRIG] = c.capacityTons;
        flagship->load = c.load;
        OpenPage(LOGBOOK_FLEET);
        EXPECT_EQ(GaugeRowsDrawn(0), c.rows) << c.load << " of " << c.capacityTons;
        // Restores holdCapacity, which the case just overwrote, before the next case reads it.
        Tune_SetDefaults();
    }
}

// The right press on 128, slot 2's picture, finds no ship there; the press on 120, slot 1's gauge,
// opens Mouette's page. The test then reads the officer and loot categories off that page.
TEST_F(LogbookFleetTest, ARightPressOnAShipOpensItsInformationPage) {
    ShipObject* second = AddShip(CLASS_SLOOP, "Mouette");
    second->pesos = 250;
    WorldObject* officer = Obj_Create(OBJ_LAND_UNIT);
    Land_AsUnit(officer)->kind = kUnitPirateOfficer;
    std::snprintf(Land_AsUnit(officer)->name, kLandUnitNameBytes, "%s", "Jean Dupont");
    officer->side = kSidePlayer;
    Ship_AddPerson(second, officer);
    WorldObject* mate = Obj_Create(OBJ_LAND_UNIT);
    Land_AsUnit(mate)->kind = kKindSoldierOfficer;
    mate->side = kSidePlayer;
    Ship_AddPerson(second, mate);
    Ship_MakeCaptain(officer);
    UiWindow* fleet = OpenPage(LOGBOOK_FLEET);
    Ui_SendEvent(fleet, Element(LOGBOOK_FLEET, 128), UIEV_RIGHT_PRESS);
    EXPECT_FALSE(Page(LOGBOOK_SHIP_INFORMATION)->flags & WF_OPEN) << "slot 2 holds no ship";
    Ui_SendEvent(fleet, Element(LOGBOOK_FLEET, 120), UIEV_RIGHT_PRESS);
    ASSERT_TRUE(Page(LOGBOOK_SHIP_INFORMATION)->flags & WF_OPEN);
    EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(Page(LOGBOOK_SHIP_INFORMATION), UIID_TITLE)), "Mouette");
    UiElement* officers = Category(SC_OFFICERS);
    ASSERT_EQ(officers->childCount, 2);
    // The officers' row order is not fixed by this test, so the captain's row is picked by its
    // text and the mate's row is the other one.
    UiElement* captainRow =
        Ui_ElementText(officers->firstChild) == "Jean Dupont" ? officers->firstChild : officers->firstChild->next;
    UiElement* mateRow = captainRow == officers->firstChild ? officers->firstChild->next : officers->firstChild;
    EXPECT_EQ(Ui_ElementText(captainRow), "Jean Dupont");
    EXPECT_EQ(captainRow->firstChild->kinds[0], IMG_SPRITE) << "the captain's mark";
    EXPECT_EQ(captainRow->firstChild->images[0].sprite.entry, kDemoLogbookCaptainEntry);
    EXPECT_EQ(mateRow->firstChild->kinds[0], IMG_NONE) << "aboard, but no captain";
    // The loot category's first row carries the ship's pesos, 250 written as $250.
    EXPECT_EQ(Ui_ElementText(Category(SC_LOOT)->firstChild->firstChild), "$250");
    // Passengers and prisoners show even when they have no rows, while no objects category is made
    // at all.
    EXPECT_EQ(Category(SC_PASSENGERS)->childCount, 0) << "the header stands without rows";
    EXPECT_NE(Category(SC_PRISONERS), nullptr);
    EXPECT_EQ(Category(SC_OBJECTS), nullptr);
    Ui_SendEvent(Page(LOGBOOK_SHIP_INFORMATION), nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(Page(LOGBOOK_SHIP_INFORMATION)->flags & WF_OPEN);
}

// With 33 men aboard and 32 on the quay, the crew page shows the totals, morale split, food levels
// and loyalty.
TEST_F(LogbookFleetTest, TheCrewPageCountsTheMenOnTheQuayAndTheLoyalty) {
    flagship->sailors = 20;
    flagship->troops = 5;
    flagship->gunners = 7;
    flagship->officers = 1;
    gDockPool.sailors = 30;
    gDockPool.officers = 2;
    flagship->cargo[kGoodRations] = 100.0f;
    gPlayConsum = {4, 2, 2, 3};
    struct Case {
        int32_t standing;
        const char* loyalty;
    };
    // The loyalty cases fit four percent per point of standing held at 100: 10 gives 40, while 25
    // gives 100 and 30 would give 120 but also shows 100.
    for (const Case c : {Case{25, "100 Pour cent"}, Case{10, "40 Pour cent"}, Case{30, "100 Pour cent"}}) {
        gCampaign.standing = c.standing;
        gCampaign.morale = 70;
        UiWindow* crew = OpenPage(LOGBOOK_CREW);
        EXPECT_EQ(Text(LOGBOOK_CREW, 16), c.loyalty) << c.standing;
        Ui_CloseWindow(crew);
    }
    EXPECT_EQ(Text(LOGBOOK_CREW, 1), "1");
    EXPECT_EQ(Text(LOGBOOK_CREW, 2), "65") << "20 + 5 + 7 + 1 aboard, 30 + 2 on the quay";
    EXPECT_EQ(Text(LOGBOOK_CREW, 3), "50");
    EXPECT_EQ(Text(LOGBOOK_CREW, 6), "3");
    // Morale 70 shows as 70 percent on id 7 and its remainder, 30, on id 8.
    EXPECT_EQ(Text(LOGBOOK_CREW, 7), "70 Pour cent");
    EXPECT_EQ(Text(LOGBOOK_CREW, 8), "30 Pour cent");
    EXPECT_EQ(Text(LOGBOOK_CREW, 9), "Haut") << "100 t last 65 men more than 14 days at 4 units a day";
    EXPECT_EQ(Text(LOGBOOK_CREW, 10), "Bas") << "no fruit";
    EXPECT_EQ(Text(LOGBOOK_CREW, 800), "Racol\xE9s");
    EXPECT_EQ(Text(LOGBOOK_CREW, 15), "$0");
}
}  // namespace
