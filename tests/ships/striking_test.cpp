// Striking colours by fame and crew, on the battle and sailing screens; the ship pop-up by kind.
#include "ships/striking.h"

#include <gtest/gtest.h>

#include "battle/popup_fills.h"
#include "ships/boarding.h"
#include "ships/fleet_ring.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/unit_popup.h"
#include "tests/ships/boarding_fixture.h"

namespace {
// A side other than the player's, used for the enemy ships these tests place.
constexpr uint8_t kEnemy = 2;

TEST_F(BoardingTest, StrikeByFame) {
    struct Case {
        const char* what;
        uint8_t side;
        int32_t men;
        uint32_t fame;
        bool strikes;
    };
    // Fame of 200 is not enough: an enemy with men strikes only above it. An enemy with no men
    // strikes at any fame, and the player's ship strikes even at fame 0.
    const Case cases[] = {
        {"10 men, fame at the threshold", kEnemy, 10, 200, false},
        {"10 men, fame below", kEnemy, 10, 0, false},
        {"10 men, fame above", kEnemy, 10, 201, true},
        {"the last man gone", kEnemy, 0, 0, true},
        {"the player's ship", kSidePlayer, 10, 0, true},
    };
    for (const Case& c : cases) {
        // Fame is campaign-wide, so each case sets it before the strike.
        gCampaign.fame = c.fame;
        ShipObject* ship = At(0, c.side);
        Crew(ship, c.men, 0, 0);
        Combat_Strike(ship);
        EXPECT_EQ((ship->header.flags & OF_STRUCK) != 0, c.strikes) << c.what;
    }
}

TEST_F(BoardingTest, StrikingInBattleLeavesTheFleetAndCountsInTheLeader) {
    ShipObject* leader = At(0, kEnemy);
    ShipObject* ship = At(800, kEnemy);
    Fleet_Join(ship, leader);
    // Two soldier officers go aboard, to see where they end up after the strike.
    for (int i = 0; i < 2; ++i) Officer(ship, {}, kKindSoldierOfficer);
    // A popup is opened before the strike, so the test can see the strike close it.
    Ship_OpenPopup(ship, POPUP_GRAPPLED, 0);
    Combat_Strike(ship);
    EXPECT_TRUE(ship->header.flags & OF_STRUCK);
    // The leader counts the struck ship in its second fleet counter. The ship then leaves the
    // fleet: it becomes its own leader and the old leader is left with one member.
    EXPECT_EQ(leader->fleetCounters[1], 1);
    EXPECT_EQ(ship->header.side, 7);
    EXPECT_EQ(ship->officers, 0) << "under the struck colours its officers are carried as passengers";
    EXPECT_EQ(ship->passengers, 2);
    EXPECT_EQ(ship->signal, 7);
    EXPECT_TRUE(ship->aiFlags & 0x10);
    EXPECT_EQ(ship->popup, nullptr);
    EXPECT_EQ(Fleet_LeaderOf(ship), ship);
    EXPECT_EQ(leader->memberCount, 1);
    ASSERT_NE(ship->header.root.current, nullptr);
    EXPECT_EQ(ship->header.root.current->orderCode, ORDER_STRUCK);
    // Struck once: a second strike changes nothing.
    Combat_Strike(ship);
    EXPECT_EQ(leader->fleetCounters[1], 1);
}

TEST_F(BoardingTest, StrikingWhileSailingStopsTheShip) {
    // On the sailing screen a strike keeps the ship's side and stops it with Order_Stop, instead
    // of the battle changes tested above.
    gScreenId = SCREEN_SAILING;
    gSceneMode = 2;
    ShipObject* ship = At(0, kSidePlayer);
    Combat_Strike(ship);
    EXPECT_TRUE(ship->header.flags & OF_STRUCK);
    EXPECT_EQ(ship->header.side, kSidePlayer);
    ASSERT_NE(ship->header.root.current, nullptr);
    EXPECT_EQ(ship->header.root.current->routine, Order_Stop);
    EXPECT_EQ(ship->header.root.current->orderCode, ORDER_STRUCK);
}

TEST_F(BoardingTest, ASinkingShipDoesNotStrike) {
    ShipObject* ship = At(0, kSidePlayer);
    // A ship already running the sinking update is passed over.
    ship->header.update = Combat_SinkingMode;
    Combat_Strike(ship);
    EXPECT_FALSE(ship->header.flags & OF_STRUCK);
}

TEST_F(BoardingTest, PopupsByKind) {
    // A battle screen run earlier in this program leaves its fill routines in the table.
    Battle_RemovePopupFills();
    struct Case {
        uint8_t kind;
        UnitPopupFill fill;
        bool clearsAction;
        const char* text;
    };
    // Each case gives the fill routine the popup gets, whether opening it ends the running action
    // animation, and the name of its first element. Kind 4 opens no popup but still ends the
    // animation.
    const Case cases[] = {
        {POPUP_BOARDING, nullptr, false, "e1"},
        {POPUP_LOOTING, nullptr, false, "e1"},
        {POPUP_STRUCK_OPTIONS, Battle_FillShipOptionsPopup, true, "e1"},
        {POPUP_TRANSFER_SLIDERS, nullptr, true, "e1"},
        {POPUP_TAKING_PRIZE, nullptr, false, "e1"},
        {POPUP_GRAPPLED, nullptr, false, "e1"},
        {POPUP_NO_SAILORS, nullptr, false, "Aucun marin"},
        {POPUP_NO_OFFICER, nullptr, false, "Aucun officier"},
        {10, nullptr, false, "e1"},
        {POPUP_FRIENDLY_TRANSFER_SLIDERS, nullptr, true, "e1"},
        {POPUP_FRIENDLY_OPTIONS, Battle_FillShipOptionsPopup, true, "e1"},
        {POPUP_TRANSFER, nullptr, false, "e1"},
        {4, nullptr, true, nullptr},
    };
    ShipObject* ship = At(0, kSidePlayer);
    for (const Case& c : cases) {
        // The animation is restarted before each open, so each case sees only its own effect on
        // it.
        Ship_StartActionAnim(ship, kActionPlayerFights);
        Ship_OpenPopup(ship, c.kind, 0);
        EXPECT_EQ(Ship_ActionAnimNumber(ship) == -1, c.clearsAction) << int{c.kind};
        if (c.kind == 4) {
            EXPECT_EQ(ship->popup, nullptr);
            continue;
        }
        ASSERT_NE(ship->popup, nullptr) << int{c.kind};
        EXPECT_EQ(Battle_UnitPopupKind(&ship->popup), c.kind);
        EXPECT_EQ(ship->popup->fill, c.fill) << int{c.kind};
        EXPECT_STREQ(ship->popup->root->firstChild->name, c.text) << int{c.kind};
        EXPECT_EQ(PopupWindows_View()->childCount, 1) << "every open closed the one before";
    }
    // The last case, kind 4, closed the previous popup and opened none, so no window is left.
    EXPECT_EQ(PopupWindows_View()->childCount, 0);
}

TEST_F(BoardingTest, PopupDetailsOfBoardedAndLootingShips) {
    ShipObject* ship = At(0, kSidePlayer);
    // In boarded mode the board button is hidden; in boarding mode it shows.
    ship->header.update = Combat_BoardedMode;
    Ship_OpenPopup(ship, POPUP_BOARDING, 0);
    const UiElement* root = ship->popup->root;
    const UiElement* board = Ui_FindElement(root->firstChild, root->childCount, kPopupBoardButton, false);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->flags & EF_HIDDEN);
    ship->header.update = Combat_BoardingMode;
    Ship_OpenPopup(ship, POPUP_BOARDING, 0);
    root = ship->popup->root;
    EXPECT_FALSE(Ui_FindElement(root->firstChild, root->childCount, kPopupBoardButton, false)->flags & EF_HIDDEN);
    ship->popupAmountA = 40;
    ship->popupAmountB = 2.0f;
    // Opening the looting popup with 1 keeps the amounts already entered; with 0, both amounts
    // start at zero.
    Ship_OpenPopup(ship, POPUP_LOOTING, 1);
    EXPECT_EQ(ship->popupAmountA, 40);
    Ship_OpenPopup(ship, POPUP_LOOTING, 0);
    EXPECT_EQ(ship->popupAmountA, 0);
    EXPECT_EQ(ship->popupAmountB, 0.0f);
}
}  // namespace
