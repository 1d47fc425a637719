// The victory screen's captured ships: steal, kill and sink with their refusals, and the message
// boxes, on windows built here and fleets made of real ship records.
#include "battle/victory_ships.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle/victory_state.h"
#include "engine/core/flags.h"
#include "engine/gfx/font.h"
#include "engine/ui/ui_element.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/tuning.h"
#include "ships/ai_codes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_view_picture.h"
#include "ships/spoils_pool.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
constexpr int32_t kPrizeMinimum = 11;  // a brig's sailors to sail
constexpr uint8_t kStruckListedSide = 7;

class VictoryShipsTest : public GuiFixture {
protected:
    VictoryShipsTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gPlayerFlagship = nullptr;
        gNextScreenInit = nullptr;
        gCampaign.infamy = 0;
        Pillage_ResetState();
        gVictory.selected = -1;
        glyphs_ = LoadSolidBank(std::vector<std::pair<int32_t, int32_t>>(94, {3, 10}));
        fonts_[0].glyphs = &glyphs_->entries[0];
        gDisplay->fontTable = fonts_.data();
        gVictoryBank = glyphs_;
        MakeWindows();
    }
    ~VictoryShipsTest() override {
        Ui_DestroyAllWindows();
        gDisplay->fontTable = nullptr;
        gVictoryBank = nullptr;
        gScreenRootWindow = gActivePanel = nullptr;
        gTownSurrendered = 0;
        gShipViewShip = {};
        Obj_DestroyAll();
        Pillage_ResetState();
        gPlayerFlagship = nullptr;
        gNextScreenInit = nullptr;
        gFlags = 0;
    }

    static UiWindow* Window(VictoryWindow slot, UiHandler handler, std::initializer_list<int32_t> ids) {
        WindowTemplate tmpl = MakeTemplate(0, {200, 200, 599, 299}, 400, 100);
        tmpl.handler = handler;
        UiWindow* window = Ui_CreateWindow(&tmpl, &gVictoryWindows[slot]);
        gVictoryWindows[slot] = window;
        UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
        int32_t left = 0;
        for (int32_t id : ids) {
            UiElement* element = Ui_NewChild(client);
            element->id = id;
            element->rect = {left, 0, left + (id == 2 ? 359 : 9), 20};
            left += id == 2 ? 360 : 10;
        }
        return window;
    }
    static void MakeWindows() {
        for (const auto& [slot, handler] : std::initializer_list<std::pair<VictoryWindow, UiHandler>>{
                 {VW_NO_SAILORS_MESSAGE, Pillage_NoSailorsMessageHandler},
                 {VW_NO_OFFICER_MESSAGE, Pillage_NoOfficerMessageHandler},
                 {VW_SUNK_SHIPS_MESSAGE, Pillage_SunkShipsMessageHandler},
                 {VW_NO_MORE_SHIPS_MESSAGE, Pillage_NoMoreShipsMessageHandler},
                 {VW_FLEET_FULL_MESSAGE, Pillage_FleetFullMessageHandler}})
            Window(slot, handler, {1, 2, 3, 4});
        Window(VW_CASH_POPUP, nullptr, {1});
        Window(VW_SEA_PILLAGE, Pillage_SeaPillageHandler, {1, 2, 3, 4, 5, 6, 17, 21, 50, 51, 52, 53, 54, 55, 56, 57});
        gScreenRootWindow = Window(VW_RIGHT_SIDE, nullptr, {10, 13, 16, 17, 18, 19, 20, 21});
        gActivePanel = gVictoryWindows[VW_SEA_PILLAGE];
    }

    static ShipObject* Ship(uint8_t side, int32_t sailors) {
        ShipObject* ship = Ship_Create(CLASS_BRIG, side);
        ship->sailors = sailors;
        ship->gunners = ship->troops = 0;
        return ship;
    }
    static void Officer(ShipObject* ship) {
        WorldObject* person = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(person)->kind = kUnitPirateOfficer;
        person->side = ship->header.side;
        Ship_AddPerson(ship, person);
    }
    // The player's fleet of brigs at their minimum crew, the officers on the flagship.
    static ShipObject* Fleet(int32_t ships, int32_t officers) {
        ShipObject* flagship = Ship(kSidePlayer, kPrizeMinimum);
        gPlayerFlagship = Ship_Object(flagship);
        Fleet_MakeLeader(flagship);
        for (int32_t i = 1; i < ships; ++i) Fleet_Join(Ship(kSidePlayer, kPrizeMinimum), flagship);
        for (int32_t i = 0; i < officers; ++i) Officer(flagship);
        return flagship;
    }
    static ShipObject* Listed(int32_t sailors) {
        ShipObject* ship = Ship(2, sailors);
        gVictory.captured[static_cast<size_t>(gVictory.captureCount++)] = Obj_MakeRef(Ship_Object(ship));
        gVictory.selected = 0;
        return ship;
    }
    static LootRow& Row(int32_t kind, float amount, float taken) {
        LootRow& row = gVictory.rows[static_cast<size_t>(gVictory.rowCount++)];
        row.kind = kind;
        row.amount[0] = amount;
        row.taken[0] = taken;
        row.total = amount + taken;
        row.totalTaken = taken;
        return row;
    }

    static int Send(VictoryWindow slot, int32_t code, int32_t id = 0) {
        UiWindow* window = gVictoryWindows[slot];
        UiEvent event;
        event.code = code;
        event.window = window;
        event.element = id ? Ui_FindWindowElement(window, id) : nullptr;
        return window->handler(&event);
    }
    static bool IsOpen(VictoryWindow slot) { return gVictoryWindows[slot]->flags & WF_OPEN; }
    static std::string Text(VictoryWindow slot, int32_t id) {
        return std::string(Ui_ElementText(Ui_FindWindowElement(gVictoryWindows[slot], id)));
    }

    std::array<FontEntry, kFontCount> fonts_{};
    SpriteBank* glyphs_ = nullptr;
};

// The only listed ship is stolen even in all-ships mode: it joins the fleet under one officer,
// the list empties and the empty sea is told; its "OK" fades out to the sea map.
TEST_F(VictoryShipsTest, StealingTheOnlyShipActsOnItAndEmptiesTheSea) {
    ShipObject* flagship = Fleet(1, 2);
    ShipObject* prize = Listed(kPrizeMinimum);
    gShipViewShip = Obj_MakeRef(Ship_Object(prize));
    gVictory.singleShip = 0;
    EXPECT_EQ(Send(VW_SEA_PILLAGE, UIEV_RELEASED, 55), 1);
    EXPECT_EQ(Fleet_LeaderOf(prize), flagship);
    EXPECT_EQ(prize->header.side, kSidePlayer);
    EXPECT_TRUE(prize->header.flags & OF_NEW_PRIZE);
    EXPECT_EQ(prize->officers, 1) << "one officer commands the prize";
    EXPECT_EQ(Fleet_CountFreeOfficers(flagship), 1);
    EXPECT_EQ(gVictory.captureCount, 0);
    EXPECT_EQ(gVictory.selected, -1);
    EXPECT_EQ(Obj_Resolve(gShipViewShip), nullptr);
    ASSERT_TRUE(IsOpen(VW_NO_MORE_SHIPS_MESSAGE));
    EXPECT_EQ(Text(VW_NO_MORE_SHIPS_MESSAGE, 2), "Il n'y a plus de navires \xE0 piller dans les environs.");
    EXPECT_TRUE(gScreenRootWindow->flags & WF_NO_HIT);
    EXPECT_TRUE(gActivePanel->flags & WF_NO_HIT);
    EXPECT_EQ(Send(VW_NO_MORE_SHIPS_MESSAGE, UIEV_RELEASED, 4), 1);
    EXPECT_FALSE(IsOpen(VW_NO_MORE_SHIPS_MESSAGE));
    EXPECT_FALSE(gScreenRootWindow->flags & WF_NO_HIT);
    EXPECT_FALSE(gActivePanel->flags & WF_NO_HIT);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
}

// With a surrendered town the empty sea goes back to the town's panels, not to the sea map.
TEST_F(VictoryShipsTest, TheEmptySeaOfASurrenderedTownLeadsNowhere) {
    gTownSurrendered = 1;
    Pillage_OpenMessage(VW_NO_MORE_SHIPS_MESSAGE);
    EXPECT_EQ(Send(VW_NO_MORE_SHIPS_MESSAGE, UIEV_RELEASED, 4), 1);
    EXPECT_FALSE(Flags_Any(FLAG_FADING_OUT));
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
}

// A fleet holds 12 ships: one steal is refused at 12 and allowed at 11; stealing both of two
// listed ships is refused at 10 and allowed at 9.
TEST_F(VictoryShipsTest, TheFleetTakesTwelveShipsAtMost) {
    struct Case {
        int32_t fleet;
        int32_t listed;
        bool stolen;
    };
    for (const Case c : {Case{12, 1, false}, Case{11, 1, true}, Case{10, 2, false}, Case{9, 2, true}}) {
        ShipObject* flagship = Fleet(c.fleet, c.listed);
        for (int32_t i = 0; i < c.listed; ++i) Listed(kPrizeMinimum);
        gVictory.singleShip = c.listed == 1 ? 1 : 0;
        Send(VW_SEA_PILLAGE, UIEV_RELEASED, 55);
        EXPECT_EQ(Fleet_CountShips(flagship), c.stolen ? c.fleet + c.listed : c.fleet) << c.fleet;
        EXPECT_EQ(gVictory.captureCount, c.stolen ? 0 : c.listed) << c.fleet;
        EXPECT_EQ(IsOpen(VW_FLEET_FULL_MESSAGE), !c.stolen) << c.fleet;
        Ui_DestroyAllWindows();
        Obj_DestroyAll();
        Pillage_ResetState();
        MakeWindows();
    }
}

// Stealing all asks the fleet for the sailors the short ships lack (a ship above its minimum makes
// up for none); a ship at its minimum takes none.
TEST_F(VictoryShipsTest, StealingAllAsksTheFleetForTheSailorsShort) {
    struct Case {
        int32_t firstSailors;
        int32_t spare;
        bool stolen;
        int32_t spareAfter;
    };
    for (const Case c :
         {Case{kPrizeMinimum - 5, 4, false, 4}, Case{kPrizeMinimum - 5, 5, true, 0}, Case{kPrizeMinimum, 3, true, 3}}) {
        ShipObject* flagship = Fleet(2, 2);
        flagship->nextInFleet->sailors += c.spare;
        ShipObject* first = Listed(c.firstSailors);
        Listed(kPrizeMinimum + 20);
        Send(VW_SEA_PILLAGE, UIEV_RELEASED, 55);
        EXPECT_EQ(gVictory.captureCount, c.stolen ? 0 : 2) << c.spare;
        EXPECT_EQ(IsOpen(VW_NO_SAILORS_MESSAGE), !c.stolen) << c.spare;
        EXPECT_EQ(Fleet_SumSpareSailors(flagship), c.spareAfter + (c.stolen ? 20 : 0)) << c.spare;
        if (c.stolen) {
            EXPECT_EQ(first->sailors, kPrizeMinimum) << c.spare;
        }
        Ui_DestroyAllWindows();
        Obj_DestroyAll();
        Pillage_ResetState();
        MakeWindows();
    }
}

// 10 sailors of which 4 are marked: the 4 are pressed, the 6 die, and the infamy is
// trunc(killed x 6) / 4 + trunc(taken x 4) / 4 at the rates of the fleet's kind of victim.
TEST_F(VictoryShipsTest, KillingACrewPressesTheMarkedMenAndAddsInfamyByVictimKind) {
    struct Case {
        uint32_t aiFlags;
        uint32_t infamy;
    };
    for (const Case c : {Case{0, 8 * 6 / 4 + 4 * 4 / 4}, Case{AIF_PIRATE_FLAG_ALARM, 2 * 6 / 4 + 0},
                         Case{AIF_PIRATE_FLAG_ALARM | AIF_STRUCK_AT_FLAG, 20 * 6 / 4 + 12 * 4 / 4}}) {
        gCampaign.infamy = 0;
        ShipObject* ship = Listed(10);
        ship->aiFlags = c.aiFlags;
        ship->troops = 3;
        LootRow& row = Row(LOOT_SAILORS, 6, 4);
        SpoilsPool pool;
        Pillage_KillCapturedCrew(pool, 0);
        EXPECT_EQ(pool.sailors, 4u) << c.aiFlags;
        EXPECT_EQ(ship->sailors, 0) << c.aiFlags;
        EXPECT_EQ(ship->troops, 0) << "the men of no row die too";
        EXPECT_EQ(gCampaign.infamy, c.infamy) << c.aiFlags;
        EXPECT_EQ(row.total, 0.0f);
        EXPECT_EQ(row.totalTaken, 0.0f);
        EXPECT_EQ(row.inFleet, 4.0f);
        EXPECT_EQ(row.amount[0] + row.taken[0], 0.0f);
        EXPECT_EQ(gVictory.captureCount, 1) << "the ship stays listed";
        Obj_DestroyAll();
        Pillage_ResetState();
    }
}

// Sinking a ship with 3.5 tons of a good marked gives the fleet the 3.5 tons; the rest goes down.
TEST_F(VictoryShipsTest, SinkingTakesTheMarkedLootOnly) {
    ShipObject* flagship = Fleet(1, 0);
    const float before = flagship->cargo[0];
    ShipObject* ship = Listed(kPrizeMinimum);
    ship->cargo[0] = 10.0f;
    const LootRow& row = Row(0, 6.5f, 3.5f);
    gVictory.singleShip = 1;
    EXPECT_EQ(Send(VW_SEA_PILLAGE, UIEV_RELEASED, 57), 1);
    EXPECT_FLOAT_EQ(flagship->cargo[0], before + 3.5f);
    EXPECT_EQ(gVictory.captureCount, 0);
    EXPECT_TRUE(ship->header.flags & OF_DESTROYED);
    EXPECT_FLOAT_EQ(row.total, 0.0f);
    EXPECT_FLOAT_EQ(row.inFleet, 3.5f);
    EXPECT_TRUE(IsOpen(VW_NO_MORE_SHIPS_MESSAGE));
}

// A struck ship's two officers of its nation, counted before the strike changed its side: each of
// the three actions leaves every count at what the ship's people chain holds, none below zero.
TEST_F(VictoryShipsTest, ActionsOnAStruckShipWithOfficersKeepItsCountsToItsChain) {
    struct Case {
        const char* what;
        int32_t button;
        int32_t officers;  // the fleet's officer who commands a stolen ship
    };
    for (const Case c :
         {Case{"DEROBER NAVIRE", 55, 1}, Case{"TUER CET EQUIPAGE", 56, 0}, Case{"COULER LE NAVIRE", 57, 0}}) {
        Fleet(1, 2);
        ShipObject* prize = Listed(kPrizeMinimum);
        for (int i = 0; i < 2; ++i) {
            WorldObject* officer = Obj_Create(OBJ_LAND_UNIT);
            Land_AsUnit(officer)->kind = kKindSoldierOfficer;
            officer->side = prize->header.side;
            Ship_AddPerson(prize, officer);
        }
        ASSERT_EQ(prize->officers, 2) << c.what;
        prize->header.side = kStruckListedSide;
        gVictory.singleShip = 1;
        Send(VW_SEA_PILLAGE, UIEV_RELEASED, c.button);
        EXPECT_EQ(prize->officers, c.officers) << c.what;
        EXPECT_EQ(prize->passengers, 0) << c.what;
        EXPECT_EQ(prize->prisoners, 0) << c.what;
        EXPECT_EQ(Ship_CountPeople(prize), c.officers) << c.what;
        Ui_DestroyAllWindows();
        Obj_DestroyAll();
        Pillage_ResetState();
        MakeWindows();
    }
}

// Each box shows its icon of entry 14 and its text in the player's encoding, by the mode.
TEST_F(VictoryShipsTest, MessageBoxesShowTheirIconAndText) {
    struct Case {
        VictoryWindow slot;
        uint32_t single;
        int32_t sunk;
        int32_t icon;
        const char* text;
    };
    const Case cases[] = {
        {VW_NO_SAILORS_MESSAGE, 1, 0, 8, "Vous n'avez pas assez de marins pour r\xE9quisitionner ce navire."},
        {VW_NO_SAILORS_MESSAGE, 0, 0, 8,
         "Vous n'avez pas suffisamment de marins pour r\xE9quisitionner tous ces navires. Vous devez s\xE9lectionner "
         "les navires que vous souhaitez r\xE9quisitionner individuellement."},
        {VW_NO_OFFICER_MESSAGE, 1, 0, 7, "Vous n'avez pas d'officier pour commander ce vaisseau."},
        {VW_FLEET_FULL_MESSAGE, 0, 0, 9, "Vous ne pouvez plus ajouter de navires \xE0 votre flotte."},
        {VW_SUNK_SHIPS_MESSAGE, 0, 1, -1, "1 navire coul\xE9 avant que vous ne puissiez l'atteindre."},
        {VW_SUNK_SHIPS_MESSAGE, 0, 3, -1, "3 navires ont sombr\xE9 avant que vous ne puissiez les atteindre."},
    };
    for (const Case& c : cases) {
        gVictory.singleShip = c.single;
        gVictory.captureCount = 2;
        gVictory.sunkCount = c.sunk;
        Pillage_OpenMessage(c.slot);
        EXPECT_EQ(Text(c.slot, 2), c.text);
        EXPECT_EQ(Text(c.slot, 4), "OK");
        EXPECT_TRUE(Ui_FindWindowElement(gVictoryWindows[c.slot], 3)->flags & EF_HIDDEN);
        const SpriteRef icon = Ui_FindWindowElement(gVictoryWindows[c.slot], 1)->images[0].sprite;
        EXPECT_EQ(icon.bank != nullptr, c.icon >= 0) << c.text;
        if (c.icon >= 0) {
            EXPECT_EQ(icon.entry, kVictoryMessageIconEntry);
            EXPECT_EQ(icon.frame, c.icon) << c.text;
        }
        Send(c.slot, UIEV_RELEASED, 4);
        EXPECT_FALSE(IsOpen(c.slot));
    }
}

// The sunk-ships box: with nothing sunk it gives way to the salvage pop-up at once; its "OK"
// opens the pop-up when the wrecks left money, else it only settles the ship buttons.
TEST_F(VictoryShipsTest, TheSunkShipsBoxLeadsToTheSalvagePopupWhenThereIsMoney) {
    Pillage_OpenMessage(VW_SUNK_SHIPS_MESSAGE);
    EXPECT_FALSE(IsOpen(VW_SUNK_SHIPS_MESSAGE));
    EXPECT_TRUE(IsOpen(VW_CASH_POPUP));
    EXPECT_FALSE(gScreenRootWindow->flags & WF_NO_HIT);
    Ui_CloseWindow(gVictoryWindows[VW_CASH_POPUP]);
    for (const uint32_t pesos : {0u, 40u}) {
        gVictory.sunkCount = 2;
        gVictory.wreckPesos = pesos;
        Listed(kPrizeMinimum);
        Pillage_OpenMessage(VW_SUNK_SHIPS_MESSAGE);
        Send(VW_SUNK_SHIPS_MESSAGE, UIEV_RELEASED, 4);
        EXPECT_EQ(gVictory.sunkCount, 0);
        EXPECT_EQ(IsOpen(VW_CASH_POPUP), pesos != 0) << pesos;
    }
}
}  // namespace
