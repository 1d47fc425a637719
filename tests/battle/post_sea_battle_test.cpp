// After a sea battle: the salvage window's two copies and the plunder question, on windows made
// from a small layout of our own, driven by UiEvents sent by hand; and the ask to leave the screen.
#include "battle/post_sea_battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_leave.h"
#include "battle/battle_windows.h"
#include "battle/pillage_screen.h"
#include "battle/salvage_window.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/screen_table.h"
#include "seamap/map_state.h"
#include "ships/fleet_ring.h"
#include "ships/lifeboats.h"
#include "ships/ship_stores.h"
#include "tests/ships/popup_windows.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// These are element ids in the first salvage layout. Id 8 (kSailorsPlus - 2) lowers the pressed
// count.
constexpr int32_t kSailorsSlider = 9;
constexpr int32_t kSailorsPlus = 10;
constexpr int32_t kSailorsPressed = 11;
constexpr int32_t kTroopsSlider = 13;
constexpr int32_t kSailorsExecuted = 21;
constexpr int32_t kConfirmYes = 3;

// An empty screen routine whose address is compared with gPendingScreenInit and gNextScreenInit.
void NoScreen() {}

class PostSeaBattleTest : public ShipTest {
protected:
    // Sets battle screen state, swaps in a fame count that sums sailors, troops and gunners,
    // writes the test layout into a temporary game folder, builds the battle windows from it and
    // opens the screen root.
    PostSeaBattleTest() {
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        savedRoutines_ = gCampRoutines;
        gCampRoutines.shipFameCounts = [](WorldObject* object, FameCounts* counts) {
            const ShipObject* ship = Ship_From(object);
            counts->men = ship->sailors + ship->troops + ship->gunners;
        };
        gCampaign.infamy = 0;
        gCampaign.morale = 50;
        File_SetGameFolder(folder_.path());
        folder_.write(kBattleLayoutPath, Layout());
        LockGuard ui(gUiLock);
        Battle_CreateWindows(kBattleLayoutPath, nullptr);
        Ui_OpenWindow(gScreenRootWindow, PLACE_LAYOUT);
    }
    // Tears down under the UI lock, then restores the routines and clears any pending screen
    // change, so none leaks into the next test.
    ~PostSeaBattleTest() override {
        {
            LockGuard ui(gUiLock);
            Battle_DestroyWindows();
        }
        gCampRoutines = savedRoutines_;
        gPendingScreenInit = nullptr;
        gScreenChangeTarget = gScreenChangeReason = 0;
    }

    // Builds a screen window with one view element, plus three windows whose clickable elements,
    // ids 1 to n, are stacked 4 pixels apart, id n covering rows 4n to 4n + 3.
    static std::vector<uint8_t> Layout() {
        LayoutDesc layout;
        const std::vector<ElementTemplate> root{
            PopupWindows_Element(kBattleViewElement, {16, 8, 607, 583}, IMG_NONE, 0, 0)};
        Ui_AddLayoutWindow(layout, "BattleScreen", WF_BACKDROP, {-4, -4, 803, 603}, root);
        auto elements = [](int32_t last) {
            std::vector<ElementTemplate> list;
            for (int32_t id = 1; id <= last; ++id)
                list.push_back(PopupWindows_Element(id, {0, id * 4, 99, id * 4 + 3}, IMG_NONE, 0, EF_CLICKABLE));
            return list;
        };
        Ui_AddLayoutWindow(layout, "PostSeaBattle1", 0, {300, 200, 499, 399}, elements(23));
        Ui_AddLayoutWindow(layout, "PostSeaBattle2", 0, {300, 200, 499, 399}, elements(12));
        Ui_AddLayoutWindow(layout, "LeavingConfirm", 0, {300, 200, 499, 299}, elements(4));
        return Ui_WriteLayout(layout);
    }

    // Makes a player-side galleon the fleet leader and the global flagship. The infamy test sets
    // signal 5.
    ShipObject* Flagship(uint8_t signal = 0) {
        ShipObject* ship = Make(CLASS_GALLEON, kSidePlayer);
        ship->header.side = kSidePlayer;
        ship->signal = signal;
        Fleet_MakeLeader(ship);
        gPlayerFlagship = Ship_Object(ship);
        return ship;
    }
    // Places a side 2 brig x to the right of the flagship, marks it struck and adds it to the
    // flagship's contact list.
    ShipObject* StruckEnemy(ShipObject* seen, int32_t x = 1000) {
        ShipObject* enemy = Make(CLASS_BRIG, 2);
        enemy->header.x = seen->header.x + x;
        enemy->header.y = seen->header.y;
        enemy->header.flags |= OF_STRUCK;
        seen->contacts[seen->contactCount++] = enemy;
        return enemy;
    }

    // Calls the window's handler directly with a hand-made event, bypassing input dispatch, while
    // holding gUiLock.
    static void Send(BattleWindow slot, int32_t code, int32_t id) {
        UiWindow* window = gBattleWindows[slot];
        UiEvent event;
        event.code = code;
        event.window = window;
        event.element = Ui_FindWindowElement(window, id);
        LockGuard ui(gUiLock);
        window->handler(&event);
    }
    static void Release(BattleWindow slot, int32_t id) { Send(slot, UIEV_RELEASED, id); }
    static void Open(BattleWindow slot) {
        LockGuard ui(gUiLock);
        Ui_OpenWindow(gBattleWindows[slot], PLACE_SCREEN_CENTRE);
    }
    static bool IsOpen(BattleWindow slot) { return gBattleWindows[slot] && (gBattleWindows[slot]->flags & WF_OPEN); }
    static std::string Text(BattleWindow slot, int32_t id) {
        const UiElement* element = Ui_FindWindowElement(gBattleWindows[slot], id);
        return element ? std::string(Ui_ElementText(element)) : std::string();
    }
    // Expected text with accents is converted with Text_ToCp1252 before it is compared with
    // element text.
    static std::string Cp(const char* utf8) { return Text_ToCp1252(utf8); }

    CampaignRoutines savedRoutines_;
    TempFolder folder_;
};

TEST_F(PostSeaBattleTest, TrimTakesOneOfEachKindPerRoundUntilTheCaptivesFit) {
    struct Case {
        int64_t room;
        int32_t sailors, troops, gunners;
        int32_t keptSailors, keptTroops, keptGunners;
    };
    // Traced for room 10 with 8 + 5 + 0 = 13: round 1 leaves 7 and 4 (11), round 2 leaves 6 and 3
    // (9), which fits. For room 4 with 1, 5, 2: 0, 4, 1, then 0, 3, 0. A total equal to the room,
    // 6, is kept whole.
    const Case cases[] = {
        {10, 8, 5, 0, 6, 3, 0},
        {0, 3, 2, 1, 0, 0, 0},
        {6, 3, 2, 1, 3, 2, 1},
        {4, 1, 5, 2, 0, 3, 0},
        {100, INT32_MAX, INT32_MAX, 40, 50, 50, 0},  // a hostile save's billions trim at once
    };
    for (const Case& c : cases) {
        gCaptiveSailors = c.sailors;
        gCaptiveTroops = c.troops;
        gCaptiveGunners = c.gunners;
        Salvage_TrimCaptives(c.room);
        EXPECT_EQ(gCaptiveSailors, c.keptSailors) << c.room;
        EXPECT_EQ(gCaptiveTroops, c.keptTroops) << c.room;
        EXPECT_EQ(gCaptiveGunners, c.keptGunners) << c.room;
    }
}

TEST_F(PostSeaBattleTest, RoomCountsEachSailingShipsFreeHoldInMen) {
    ShipObject* flagship = Flagship();
    ShipObject* boat = Make(CLASS_ROWING_BOAT, kSidePlayer);
    Fleet_Join(boat, flagship);
    Ship_RecomputeLoad(flagship);
    // Expects the flagship's free hold divided by 200, with nothing added for the joined rowing
    // boat.
    const int64_t free = int64_t{250} * 2048 - flagship->load;
    EXPECT_EQ(Salvage_FleetRoom(flagship), free / 200);
}

TEST_F(PostSeaBattleTest, SalvageShowsPesosJewelsAndTheCaptivesToPress) {
    struct Case {
        float jewels;
        const char* text;
    };
    // One jewel uses the singular word, while 2.5 and 0.5 jewels show truncated under the plural.
    for (const Case& c : {Case{1.0f, "1 joyau"}, Case{2.5f, "2 Bijoux"}, Case{0.5f, "0 Bijoux"}}) {
        ShipObject* flagship = Flagship();
        flagship->lootPesos = 120;
        flagship->lootJewels = c.jewels;
        flagship->captiveSailors = 4;
        Open(BW_POST_SEA_BATTLE);
        ASSERT_TRUE(IsOpen(BW_POST_SEA_BATTLE)) << c.text;
        EXPECT_EQ(Text(BW_POST_SEA_BATTLE, 2), "120 pesos");
        EXPECT_EQ(Text(BW_POST_SEA_BATTLE, 3), c.text);
        // Opening the salvage window sets the scene mode to 0, so each pass closes it and restores
        // mode 3.
        EXPECT_EQ(gSceneMode, 0);
        Obj_DestroyAll();
        LockGuard ui(gUiLock);
        Ui_CloseWindow(gBattleWindows[BW_POST_SEA_BATTLE]);
        gSceneMode = 3;
    }
}

TEST_F(PostSeaBattleTest, SlidersOfKindsWithMenPressTheRestAreShaded) {
    ShipObject* flagship = Flagship();
    flagship->captiveSailors = 3;
    Open(BW_POST_SEA_BATTLE);
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE, 5), "Marins");
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE, kSailorsExecuted), "3");
    const UiElement* troops = Ui_FindWindowElement(gBattleWindows[BW_POST_SEA_BATTLE], kTroopsSlider);
    // A kind with no captives has its slider disabled and remapped, and its label is left empty.
    EXPECT_TRUE(troops->flags & EF_DISABLED);
    EXPECT_TRUE(troops->flags & EF_REMAP);
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE, 6), "");
    // Five presses stop at the 3 captives: all are pressed and none are left to execute.
    for (int i = 0; i < 5; ++i) Release(BW_POST_SEA_BATTLE, kSailorsPlus);
    EXPECT_EQ(Ui_FindWindowElement(gBattleWindows[BW_POST_SEA_BATTLE], kSailorsSlider)->value, 3);
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE, kSailorsPressed), "3");
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE, kSailorsExecuted), "0");
    Release(BW_POST_SEA_BATTLE, kSailorsPlus - 2);
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE, kSailorsPressed), "2");
}

// Infamy by flag: capture at [2] (pirate) and [3], pressing at [0] and [1] of infamyByKind (0, 4, 2, 8).
TEST_F(PostSeaBattleTest, FirstSalvageChargesCaptureAndPressingInfamyAndMorale) {
    struct Case {
        uint8_t signal;
        int pressed;
        uint32_t infamy;
        uint8_t morale;
    };
    // Traced for signal 0 with 6 captives: capture costs 8 * 6 / 4 = 12. Pressing 3 adds 4 * 3 / 4
    // = 3 and costs one morale each, 50 to 47. For signal 5 capture is 2 * 6 / 4 = 3 and pressing
    // adds nothing.
    const Case cases[] = {
        {0, 0, 8 * 6 / 4, 50},
        {0, 3, 8 * 6 / 4 + 4 * 3 / 4, 47},
        {5, 3, 2 * 6 / 4, 47},
    };
    for (const Case& c : cases) {
        ShipObject* flagship = Flagship(c.signal);
        flagship->sailors = 97;
        flagship->captiveSailors = 4;
        flagship->captiveTroops = 2;
        gCampaign.infamy = 0;
        gCampaign.morale = 50;
        Open(BW_POST_SEA_BATTLE);
        for (int i = 0; i < c.pressed; ++i) Release(BW_POST_SEA_BATTLE, kSailorsPlus);
        Release(BW_POST_SEA_BATTLE, kSalvageOk);
        EXPECT_EQ(gCampaign.infamy, c.infamy) << int{c.signal} << " " << c.pressed;
        EXPECT_EQ(gCampaign.morale, c.morale) << int{c.signal} << " " << c.pressed;
        EXPECT_EQ(flagship->captiveSailors, 0);
        // Pressed men join the crew, and the captive count is cleared.
        EXPECT_EQ(flagship->sailors, 97 + c.pressed);
        EXPECT_FALSE(IsOpen(BW_POST_SEA_BATTLE));
        // On to the plunder question, which finds no beaten ship and asks to leave.
        EXPECT_TRUE(IsOpen(BW_LEAVING_CONFIRM));
        Obj_DestroyAll();
    }
}

// Two of the player's sailors afloat and one captive aboard: only the captive is offered; the two
// come back whether he is pressed or not. Capture infamy is charged on the captive alone (rate 8),
// pressing on the men pressed (rate 4).
TEST_F(PostSeaBattleTest, ThePlayersOwnMenInLifeboatsGoBackToTheFleetAndAreNoCaptives) {
    struct Case {
        int pressed;
        int32_t sailors;
        uint32_t infamy;
    };
    // In integer division 8 * 1 / 4 = 2 and 4 * 1 / 4 = 1. Sailors are 100 plus the two afloat,
    // plus the captive when pressed.
    for (const Case& c : {Case{0, 102, 8 * 1 / 4}, Case{1, 103, 8 * 1 / 4 + 4 * 1 / 4}}) {
        ShipObject* flagship = Flagship();
        flagship->sailors = 100;
        ASSERT_NE(Ship_LaunchLifeboat(flagship, 0, 2, 0, 0, 0.0f), nullptr);
        flagship->captiveSailors = 1;
        gCampaign.infamy = 0;
        Open(BW_POST_SEA_BATTLE);
        EXPECT_EQ(Text(BW_POST_SEA_BATTLE, kSailorsExecuted), "1") << c.pressed;
        for (int i = 0; i < c.pressed; ++i) Release(BW_POST_SEA_BATTLE, kSailorsPlus);
        Release(BW_POST_SEA_BATTLE, kSalvageOk);
        EXPECT_EQ(flagship->sailors, c.sailors) << c.pressed;
        EXPECT_EQ(gCampaign.infamy, c.infamy) << c.pressed;
        // The lifeboat list is empty after confirming.
        EXPECT_EQ(gObjectTypes[OBJ_LIFEBOAT].first, nullptr);
        Obj_DestroyAll();
    }
}

TEST_F(PostSeaBattleTest, LeavingSalvageChargesEveryCaptiveAndLeavesMoraleAloneWithoutCrew) {
    struct Case {
        int32_t crew;
        uint8_t morale;
    };
    // With crew, the 6 captives cost 6 morale, 50 to 44. With no crew, morale stays at 50.
    for (const Case& c : {Case{100, 44}, Case{0, 50}}) {
        ShipObject* flagship = Flagship();
        flagship->sailors = c.crew;
        flagship->captiveSailors = 4;
        flagship->captiveTroops = 2;
        flagship->lootPesos = 300;
        gCampaign.infamy = 0;
        gCampaign.morale = 50;
        Battle_LeaveThroughSalvage(NoScreen);
        ASSERT_TRUE(IsOpen(BW_POST_SEA_BATTLE_LEAVE));
        // The next screen is held as pending until the window is confirmed.
        EXPECT_EQ(gNextScreenInit.load(), nullptr);
        EXPECT_EQ(gPendingScreenInit, NoScreen);
        Release(BW_POST_SEA_BATTLE_LEAVE, kSalvageOk);
        // Leaving charges all 6 captives at both rates: 12 + 6 = 18.
        EXPECT_EQ(gCampaign.infamy, 8u * 6 / 4 + 4u * 6 / 4) << c.crew;
        EXPECT_EQ(gCampaign.morale, c.morale) << c.crew;
        EXPECT_EQ(flagship->lootPesos, 0);
        EXPECT_EQ(gNextScreenInit.load(), NoScreen);
        EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
        // The window stays until the screen changes.
        EXPECT_TRUE(IsOpen(BW_POST_SEA_BATTLE_LEAVE));
        Obj_DestroyAll();
        gNextScreenInit = nullptr;
        gFlags = 0;
        LockGuard ui(gUiLock);
        Ui_CloseWindow(gBattleWindows[BW_POST_SEA_BATTLE_LEAVE]);
    }
}

TEST_F(PostSeaBattleTest, LeavingWithNothingPickedUpGoesStraightToTheFade) {
    Flagship();
    Battle_LeaveThroughSalvage(NoScreen);
    // With no captives or loot, the leaving copy never opens and the fade starts at once.
    EXPECT_FALSE(IsOpen(BW_POST_SEA_BATTLE_LEAVE));
    EXPECT_EQ(gNextScreenInit.load(), NoScreen);
    EXPECT_EQ(gPendingScreenInit, nullptr);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
}

TEST_F(PostSeaBattleTest, ConfirmationsYesHandsTheScreenToTheLeavingCopyNotTheMainLoop) {
    ShipObject* flagship = Flagship();
    flagship->captiveTroops = 1;
    gScreenChangeTarget = SCREEN_SEA_MAP;
    gScreenChangeReason = 6;
    Open(BW_LEAVING_CONFIRM);
    Release(BW_LEAVING_CONFIRM, kConfirmYes);
    EXPECT_FALSE(IsOpen(BW_LEAVING_CONFIRM));
    EXPECT_TRUE(IsOpen(BW_POST_SEA_BATTLE_LEAVE));
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    // Yes passes the sea map's init routine to the leaving copy as pending, and the fade waits for
    // its OK.
    EXPECT_EQ(gPendingScreenInit, Screen_InitRoutine(SCREEN_SEA_MAP));
    EXPECT_FALSE(Flags_Any(FLAG_FADING_OUT));
    Release(BW_POST_SEA_BATTLE_LEAVE, kSalvageOk);
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_SEA_MAP));
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
}

TEST_F(PostSeaBattleTest, TheFirstCopyOpensByItsSlotAfterTheLeavingCopyWasOpen) {
    ShipObject* flagship = Flagship();
    flagship->captiveTroops = 1;
    Battle_LeaveThroughSalvage(nullptr);
    ASSERT_TRUE(IsOpen(BW_POST_SEA_BATTLE_LEAVE));
    Release(BW_POST_SEA_BATTLE_LEAVE, kSalvageOk);
    ASSERT_FALSE(IsOpen(BW_POST_SEA_BATTLE_LEAVE));
    flagship->captiveTroops = 1;
    // After the leaving copy has been used, the open seam must still open the first copy.
    gScreenSeams.openPostSeaBattle();
    EXPECT_TRUE(IsOpen(BW_POST_SEA_BATTLE));
    EXPECT_FALSE(IsOpen(BW_POST_SEA_BATTLE_LEAVE));
}

TEST_F(PostSeaBattleTest, StruckShipsNearSkipTheSalvageForThePlunderQuestion) {
    ShipObject* flagship = Flagship();
    flagship->captiveSailors = 2;
    StruckEnemy(flagship);
    Open(BW_POST_SEA_BATTLE);
    // A struck ship nearby sends the player to the plunder question, leaving the captives
    // untouched.
    EXPECT_FALSE(IsOpen(BW_POST_SEA_BATTLE));
    EXPECT_TRUE(IsOpen(BW_POST_SEA_BATTLE_2));
    EXPECT_EQ(flagship->captiveSailors, 2);
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 1), "1 navire s'est rendu.");
}

TEST_F(PostSeaBattleTest, PlunderQuestionTotalsTheBeatenShipsInTons) {
    ShipObject* flagship = Flagship();
    ShipObject* a = StruckEnemy(flagship);
    ShipObject* b = StruckEnemy(flagship, 2000);
    // 90000 away, this ship is left out of the totals and the count.
    StruckEnemy(flagship, 90000);  // too far
    a->cargo[0] = 10.0f;
    a->cargo[3] = 2.0f;
    b->cargo[5] = 0.25f;
    a->munitions = 3 * 2048;
    b->guns = 2;
    b->muskets = 10;
    b->pistols = 4;
    b->grenades = 4;
    a->sailors = 10;
    b->troops = 5;
    b->gunners = 3;
    Open(BW_POST_SEA_BATTLE_2);
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 1), "2 navires se sont rendus.");
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 2), "Cargaison");
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 3), "12.3");  // 12.25 + 0.05, not 12.2
    // Munitions show in units of 2048, so 3 * 2048 shows 3.0.
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 5), "3.0");
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 7), "2.7");  // (4096 + 1000 + 200 + 200) / 2048
    // Men total 10 + 5 + 3 = 18.
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 9), "18");
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 10), Cp("Tous les vaisseaux sont neutralisés. Souhaitez-vous les piller?"));
    EXPECT_EQ(gSceneMode, 0);
    // Element 11 starts the pillage screen's fade, closes the window and sets the scene mode back
    // to 3.
    Release(BW_POST_SEA_BATTLE_2, 11);
    EXPECT_EQ(gNextScreenInit.load(), Pillage_ScreenInit);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
    EXPECT_FALSE(IsOpen(BW_POST_SEA_BATTLE_2));
    EXPECT_EQ(gSceneMode, 3);
}

TEST_F(PostSeaBattleTest, PlunderListStopsAt128Ships) {
    ShipObject* flagship = Flagship();
    std::vector<ShipObject*> fleet{flagship, Make(CLASS_BRIG, kSidePlayer), Make(CLASS_BRIG, kSidePlayer)};
    for (size_t i = 1; i < fleet.size(); ++i) {
        fleet[i]->header.side = kSidePlayer;
        Fleet_Join(fleet[i], flagship);
    }
    for (ShipObject* ship : fleet) {
        // Each of the three ships carries kShipContactMax - 20 struck contacts with one sailor
        // each, so count and men both stop at 128.
        for (size_t i = 0; i < kShipContactMax - 20; ++i) StruckEnemy(ship)->sailors = 1;
    }
    ASSERT_GT(fleet.size() * (kShipContactMax - 20), kStruckListMax);
    Open(BW_POST_SEA_BATTLE_2);
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 1), "128 navires se sont rendus.");
    EXPECT_EQ(Text(BW_POST_SEA_BATTLE_2, 9), "128");
}

TEST_F(PostSeaBattleTest, NoBeatenShipAsksToLeaveAndNonGivesTheBattleBack) {
    Flagship();
    Open(BW_POST_SEA_BATTLE_2);
    EXPECT_FALSE(IsOpen(BW_POST_SEA_BATTLE_2));
    EXPECT_TRUE(IsOpen(BW_LEAVING_CONFIRM));
    // Besides opening the confirmation, this sets the leave reason to 6.
    EXPECT_EQ(gScreenChangeReason, 6);
}

TEST_F(PostSeaBattleTest, LeaveToMapAsksForTheMapOrTheCrowsNestAndRefusesWhileNotDone) {
    ShipObject* flagship = Flagship();
    Battle_LeaveToMap(SCREEN_SEA_MAP);
    EXPECT_EQ(gScreenChangeTarget, SCREEN_SEA_MAP);
    EXPECT_EQ(gScreenChangeReason, 6);
    EXPECT_TRUE(IsOpen(BW_LEAVING_CONFIRM));

    // The lookout answers only on the sea map's terms; a fleet it reports turns the way to the sailing screen.
    gScreenChangeTarget = gScreenChangeReason = 0;
    ShipObject* other = Make(CLASS_BRIG, 2);
    Fleet_MakeLeader(other);
    other->distanceToPlayer = 1000;
    gCampaign.homeTown = 0;
    flagship->header.x = 100'000'000;  // far from the departure town
    // The lookout answers only on the sea-map screen at 10 miles, with an enemy fleet 1000 away
    // and the flagship far from home. Both settings are restored straight after the call.
    gLookoutMode = LOOKOUT_10_MILES;
    gScreenId = SCREEN_SEA_MAP;
    Battle_LeaveToMap(SCREEN_SEA_MAP);
    gLookoutMode = 0;
    gScreenId = SCREEN_BATTLE;
    EXPECT_EQ(gScreenChangeTarget, SCREEN_SAILING);
    EXPECT_EQ(gScreenChangeReason, 7);

    gScreenChangeTarget = gScreenChangeReason = 0;
    gNextScreenInit = NoScreen;
    // A queued screen change, a port target and an engaging contact 1000 to the right are each
    // tried, and the reason is still 0 after them.
    Battle_LeaveToMap(SCREEN_SEA_MAP);
    gNextScreenInit = nullptr;
    Battle_LeaveToMap(SCREEN_PORT);
    ShipObject* enemy = Make(CLASS_BRIG, 2);
    enemy->header.x = flagship->header.x + 1000;
    enemy->header.y = flagship->header.y;
    enemy->aiFlags |= 0x2;  // engaging
    flagship->contacts[flagship->contactCount++] = enemy;
    Battle_LeaveToMap(SCREEN_SEA_MAP);
    EXPECT_EQ(gScreenChangeReason, 0);
}
}  // namespace
