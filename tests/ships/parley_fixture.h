/*
 * Builds the sailing-screen state that parley tests drive. The constructor resets the globals the
 * parley code reads, creates the three pop-ups with their AI handlers and then the root window,
 * and finally makes the player's frigate and a side-2 fluyte leader close enough to parley. A test
 * sets signals and calls Open, which runs one Ai_UpdateParley on the leader and returns the pop-up
 * that signal should open; Click then presses a button in it. ExpectEnded checks what an ended
 * parley must leave, and the destructor puts the shared globals back for other suites.
 */
#pragma once
// A sailing screen for parleys: the player's flagship, a computer fleet leader in a parley state
// near it, the three parley windows (text 1, accept 2, decline 3) and the root window's signal
// buttons and message line; rations cost 10 pesos a ton.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/goods.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/parley_popups.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_screen_state.h"
#include "ships/ai_parley.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_stores.h"
#include "tests/support/gui_fixture.h"

// A parley window of the sailing screen: its text 1 and buttons 2 and 3 in the client area.
inline UiWindow* MakeParleyWindow(UiHandler handler, UiWindow** slot) {
    WindowTemplate t;
    t.flags = UIEV_OPENED | UIEV_ACTIVATED;
    // Bounds are inclusive: 100..499 by 100..399 matches the 400 x 300 content size.
    t.rect = {100, 100, 499, 399};
    t.contentWidth = 400;
    t.contentHeight = 300;
    t.handler = handler;
    *slot = Ui_CreateWindow(&t, slot);
    UiElement* client = Ui_FindWindowElement(*slot, UIID_CLIENT);
    // Elements 1, 2 and 3 are made in that order in the client area; Text reads element 1, and
    // Click presses 2 or 3.
    for (int32_t id : {1, 2, 3}) Ui_NewChild(client)->id = id;
    return *slot;
}

class ParleyTest : public GuiFixture {
protected:
    static constexpr uint8_t kOffer = 1;
    static constexpr uint8_t kAnswer = 13;
    static constexpr uint8_t kTown = 4;
    static constexpr int32_t kNear = 30'000;

    ParleyTest() {
        // Objects left from earlier tests are destroyed before any ship is made, and tuning and
        // the parley record are reset so each test starts from the same state.
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gPlayerFlagship = nullptr;
        gScreenId = SCREEN_SAILING;
        gSceneMode = 2;
        gFlags = 0;
        gNextScreenInit = nullptr;
        gParley = ParleyState{};
        gGoodBaseValue[kGoodRations] = 10.0f;
        // Box 3 is left pending with 7 so that ExpectEnded can see the end of a parley set it to
        // -2.
        Sail_SetFlagBoxPending(3, 7);
        // A fixed seed makes any random choice in the parley code repeat from run to run.
        Rand_Seed(1);
        food = MakeParleyWindow(Ai_HandleFoodPopup, &gSailFoodPopup);
        escort = MakeParleyWindow(Ai_HandleEscortPopup, &gSailEscortPopup);
        info = MakeParleyWindow(Ai_HandleInfoPopup, &gSailInfoPopup);
        // The root window is made after the pop-ups; its signal buttons and message line are what
        // ExpectEnded inspects.
        MakeRoot();
        flagship = Ship_Create(CLASS_FRIGATE, kSidePlayer);
        gPlayerFlagship = Ship_Object(flagship);
        flagship->header.x = 1'000'000;
        flagship->header.y = 2'000'000;
        flagship->signal = SIGNAL_NONE;
        leader = Ship_Create(CLASS_FLUYTE, 2);
        // The leader starts in parley state kOffer, and a distance of 30,000 places it near the
        // player.
        leader->aiBytes[3] = kOffer;
        leader->distanceToPlayer = kNear;
        leader->destinationTown = kTown;
        leader->lastTown = kTown;
        leader->signal = SIGNAL_NONE;
    }
    ~ParleyTest() override {
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gNextScreenInit = nullptr;
        gScreenRootWindow = nullptr;
        gFlags = 0;
        // Scene mode goes back to 1, undoing the 2 the constructor set.
        gSceneMode = 1;
        gParley = ParleyState{};
    }

    void MakeRoot() {
        WindowTemplate t;
        t.rect = {0, 0, 799, 599};
        t.contentWidth = 800;
        t.contentHeight = 600;
        gScreenRootWindow = Ui_CreateWindow(&t, &gScreenRootWindow);
        UiElement* client = Ui_FindWindowElement(gScreenRootWindow, UIID_CLIENT);
        // Each signal button starts in state 2 so ExpectEnded can check that the end of a parley
        // cleared it.
        for (int32_t id : kSailSignalButtonIds) Ui_SetState2(Ui_NewChild(client))->id = id;
        UiElement* line = Ui_NewChild(client);
        line->id = kSailMessageLineId;
        // The line starts with text so ExpectEnded can check that it was emptied.
        Ui_SetElementText(line, "Signal", false);
    }

    // A ship of the fleet with its rations and pesos.
    static ShipObject* Stock(ShipObject* ship, float rations, int32_t pesos) {
        Ship_AddCargo(ship, kGoodRations, rations);
        ship->pesos = pesos;
        return ship;
    }
    static ShipObject* Member(ShipObject* fleetLeader, float rations, int32_t pesos) {
        // A sloop of the leader's side joins the leader's fleet before it is stocked.
        ShipObject* ship = Ship_Create(CLASS_SLOOP, fleetLeader->header.side);
        Fleet_Join(ship, fleetLeader);
        return Stock(ship, rations, pesos);
    }

    // The window of the signal opened by the leader's parley update.
    UiWindow* Open(uint8_t playerSignal, uint8_t leaderSignal = SIGNAL_NONE) {
        flagship->signal = playerSignal;
        // The leader's signal is overwritten only when one is given; otherwise it keeps what
        // earlier updates left.
        if (leaderSignal != SIGNAL_NONE) leader->signal = leaderSignal;
        Ai_UpdateParley(leader);
        // When the player hails, the pop-up follows the leader's signal as this update set it;
        // otherwise the player's own signal names the pop-up.
        return Parley_WindowFor(playerSignal == SIGNAL_HAIL ? leader->signal : playerSignal);
    }
    static void Click(UiWindow* window, int32_t id) {
        Ui_SendEvent(window, Ui_FindWindowElement(window, id), UIEV_ACTIVATED);
    }
    static std::string Text(UiWindow* window) { return std::string(Ui_ElementText(Ui_FindWindowElement(window, 1))); }
    static bool IsOpen(const UiWindow* window) { return (window->flags & WF_OPEN) != 0; }
    static bool Hidden(UiWindow* window, int32_t id) {
        return (Ui_FindWindowElement(window, id)->flags & EF_HIDDEN) != 0;
    }
    static bool Stopped(ShipObject* ship) {
        const BehaviourNode* current = ship->header.root.current;
        // True only while the current behaviour node runs Order_Stop with the halt code; a ship
        // with no current node counts as not stopped.
        return current && current->routine == Order_Stop && current->orderCode == ORDER_HALT;
    }

    // Checks everything the end of a parley puts back; held tells whether the leader took part.
    void ExpectEnded(UiWindow* window, bool held, int32_t scene = 2) {
        EXPECT_FALSE(IsOpen(window));
        // held cuts both ways: a parley the leader never took part in must leave AIF_PARLEY_HELD
        // clear.
        EXPECT_EQ((leader->aiFlags & AIF_PARLEY_HELD) != 0, held);
        if (held) {
            EXPECT_EQ(leader->signal, SIGNAL_NONE);
        }
        EXPECT_EQ(flagship->partner, nullptr);
        EXPECT_EQ(flagship->signal, SIGNAL_NONE);
        EXPECT_EQ(Sail_FlagBoxPending(3), -2);
        EXPECT_EQ(gSceneMode, scene);
        // MakeRoot put every signal button in state 2, and each must be cleared again.
        for (int32_t id : kSailSignalButtonIds) {
            EXPECT_FALSE(Ui_FindWindowElement(gScreenRootWindow, id)->flags & EF_STATE2) << id;
        }
        EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(gScreenRootWindow, kSailMessageLineId)), "");
    }

    static std::string Cp(const std::string& utf8) { return Text_ToCp1252(utf8); }

    UiWindow* food = nullptr;
    UiWindow* escort = nullptr;
    UiWindow* info = nullptr;
    ShipObject* flagship = nullptr;
    ShipObject* leader = nullptr;
};
