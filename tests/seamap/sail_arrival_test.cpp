// The sailing screen's modal pause, its arrival window and its surrender confirmation.
#include <gtest/gtest.h>

#include "battle/battle_screen.h"
#include "port/port_screen.h"
#include "runtime/towns.h"
#include "seamap/beaches.h"
#include "ships/ship_orders.h"
#include "tests/seamap/sail_handlers_fixture.h"

namespace {
using SailWindowsTest = SailHandlersTest;

// Tests the sailing screen's modal pause, its arrival window and its surrender window using the
// sail handlers fixture. Sail_BeginModal and Sail_EndModal pause a running scene by moving
// gSceneMode from 2 to 0 and back, and they toggle WF_NO_HIT on the root window. Opening either
// window pauses the scene the same way, and closing it resumes the scene. Each window button acts
// on UIEV_RELEASED and then sets orders on the fleet's ships, picks the next screen, or leaves the
// screen running.
TEST_F(SailWindowsTest, ModalCallsTestTheModeAndDoNotStack) {
    // Starting from mode 2, a second begin while paused changes nothing, and a second end while
    // running changes nothing; the calls test the current mode instead of counting.
    Sail_BeginModal();
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_TRUE(gScreenRootWindow->flags & WF_NO_HIT);
    Sail_BeginModal();
    EXPECT_EQ(gSceneMode, 0);
    Sail_EndModal();
    EXPECT_EQ(gSceneMode, 2);
    EXPECT_FALSE(gScreenRootWindow->flags & WF_NO_HIT);
    Sail_EndModal();
    EXPECT_EQ(gSceneMode, 2);

    // In mode 1, begin neither pauses the scene nor sets WF_NO_HIT, and end leaves the mode at 1.
    gSceneMode = 1;
    Sail_BeginModal();
    EXPECT_EQ(gSceneMode, 1);
    EXPECT_FALSE(gScreenRootWindow->flags & WF_NO_HIT);
    Sail_EndModal();
    EXPECT_EQ(gSceneMode, 1);
}

TEST_F(SailWindowsTest, ArrivalNamesTheTownOrTheBeachAndPauses) {
    // Place 12 is sized as a town, so the window shows its name along with the port, landing and
    // anchoring buttons.
    TestTown_Place(12, 0, 0, 3, 0);
    gCampaign.currentTown = 12;
    Ui_OpenWindow(arrival, PLACE_SCREEN_CENTRE);
    EXPECT_EQ(Text(arrival, 1), Text_FromCp1252(gTownNames[12]));
    EXPECT_EQ(Text(arrival, 3), "ENTRER AU PORT");
    EXPECT_EQ(Text(arrival, 5), "DEBARQUER");
    EXPECT_EQ(Text(arrival, 7), "MOUILLER");
    EXPECT_EQ(gSceneMode, 0);
    Ui_CloseWindow(arrival);
    // Place 86 and the negative place -3 both give the beach title.
    for (int16_t place : {int16_t{86}, int16_t{-3}}) {
        gCampaign.currentTown = place;
        Ui_OpenWindow(arrival, PLACE_SCREEN_CENTRE);
        EXPECT_EQ(Text(arrival, 1), "Arrivé à Plage") << place;
        Ui_CloseWindow(arrival);
    }
}

TEST_F(SailWindowsTest, EnteringThePortFadesToThePortScreen) {
    Ui_OpenWindow(arrival, PLACE_SCREEN_CENTRE);
    // Button 2 marks the flagship in port, fades out towards the port screen, closes the window
    // and resumes the scene.
    Send(arrival, 2, UIEV_RELEASED);
    EXPECT_EQ(gNextScreenInit.load(), Port_ScreenInit);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
    EXPECT_TRUE(flagship->header.flags & OF_IN_PORT);
    EXPECT_FALSE(IsOpen(arrival));
    EXPECT_EQ(gSceneMode, 2);
}

// Landing at a town puts the fleet at its landing beach; at a beach, at the beach's landing point
// or, without one, at the beach itself.
TEST_F(SailWindowsTest, LandingPutsTheFleetAtThePlacesLandingPoint) {
    ShipObject* second = AddShip(CLASS_SLOOP);
    // Town 20 lands at its beach point. Place 86 lands at the second entry's landing point, and
    // place 85 at the first entry's own position, since its landing point is zero.
    TestTown_SetBeach(20, 500'000, 600'000);
    gBeaches = {BeachEntry{1'000, 2'000, 0, 0, 1}, BeachEntry{3'000'000, 4'000'000, 3'100'000, 4'100'000, 2}};
    gBeachCount = 2;
    struct Case {
        int16_t place;
        int32_t x;
        int32_t y;
    };
    for (const Case& c : {Case{20, 500'000, 600'000}, Case{86, 3'100'000, 4'100'000}, Case{85, 1'000, 2'000}}) {
        gCampaign.currentTown = c.place;
        // The next screen and course flags are cleared in each case so that each landing's effects
        // are seen on their own.
        gNextScreenInit = nullptr;
        gCourseFlags = 0;
        Ui_OpenWindow(arrival, PLACE_SCREEN_CENTRE);
        Send(arrival, 4, UIEV_RELEASED);
        for (ShipObject* ship : {flagship, second}) {
            EXPECT_EQ(ship->header.x, c.x) << c.place;
            EXPECT_EQ(ship->header.y, c.y) << c.place;
            EXPECT_TRUE(ship->header.flags & OF_ANCHORED);
            ASSERT_NE(CurrentOrder(ship), nullptr);
            EXPECT_EQ(CurrentOrder(ship)->routine, Order_StandBy);
        }
        EXPECT_TRUE(gCourseFlags & COURSE_LANDING);
        EXPECT_EQ(gNextScreenInit.load(), Battle_ScreenInit);
        EXPECT_FALSE(IsOpen(arrival));
    }
    gBeaches.clear();
    gBeachCount = 0;
}

TEST_F(SailWindowsTest, AnchoringStopsTheFleetAndTheScreenGoesOn) {
    ShipObject* second = AddShip(CLASS_SLOOP);
    // The flagship is given speed so the test can see anchoring bring it to zero.
    flagship->header.speed = 500;
    Ui_OpenWindow(arrival, PLACE_SCREEN_CENTRE);
    Send(arrival, 6, UIEV_RELEASED);
    for (ShipObject* ship : {flagship, second}) {
        ASSERT_NE(CurrentOrder(ship), nullptr);
        EXPECT_EQ(CurrentOrder(ship)->routine, Order_Stop);
        EXPECT_EQ(ship->header.speed, 0);
    }
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    EXPECT_EQ(gSceneMode, 2);
    EXPECT_FALSE(IsOpen(arrival));
}

// A fleet less than 491,520 units away can be surrendered to; farther, or in port, only "OK".
TEST_F(SailWindowsTest, SurrenderIsOfferedOnlyNearAnotherFleetAtSea) {
    // The other fleet sits exactly 491,520 units from the flagship's x, which is not close enough;
    // moving it one unit closer below makes surrender possible.
    ShipObject* other = AddOther(40'000 + 491'520, 40'000);
    Ui_OpenWindow(gSurrenderWindow, PLACE_SCREEN_CENTRE);
    EXPECT_EQ(Text(gSurrenderWindow, 2), "Il n'y a pas de flotte pour qu'ils capitulent.");
    EXPECT_TRUE(Hidden(gSurrenderWindow, 3));
    EXPECT_EQ(Text(gSurrenderWindow, 4), "OK");
    EXPECT_EQ(gSceneMode, 0);
    // The height is the window's extent less 7, and the top is centred from it. With a screen 480
    // high and a height of 100, the top is (480 - 100 - 8) / 2 = 186.
    const int32_t height = gSurrenderWindow->rect.bottom - gSurrenderWindow->rect.top - 7;
    EXPECT_GE(height, 93);
    EXPECT_EQ(gSurrenderWindow->rect.top, (Ui_ScreenHeight() - height - 8) / 2);
    Send(gSurrenderWindow, 4, UIEV_RELEASED);
    EXPECT_FALSE(IsOpen(gSurrenderWindow));
    EXPECT_EQ(gSceneMode, 2);

    other->header.x = 40'000 + 491'519;
    Ui_OpenWindow(gSurrenderWindow, PLACE_SCREEN_CENTRE);
    EXPECT_EQ(Text(gSurrenderWindow, 2), "Etes-vous sûr de vouloir vous rendre ?");
    EXPECT_FALSE(Hidden(gSurrenderWindow, 3));
    EXPECT_EQ(Text(gSurrenderWindow, 3), "Oui");
    EXPECT_EQ(Text(gSurrenderWindow, 4), "Non");
    Send(gSurrenderWindow, 4, UIEV_RELEASED);

    // In port, the yes button stays hidden even though the other fleet is still near.
    flagship->header.flags |= OF_IN_PORT;
    Ui_OpenWindow(gSurrenderWindow, PLACE_SCREEN_CENTRE);
    EXPECT_TRUE(Hidden(gSurrenderWindow, 3)) << "in port";
    Send(gSurrenderWindow, 4, UIEV_RELEASED);
}

// The fleet strikes and stops under the surrender signal; the main window stays deaf to the mouse.
TEST_F(SailWindowsTest, SurrenderingStrikesStopsAndShowsTheSignal) {
    ShipObject* second = AddShip(CLASS_SLOOP);
    AddOther(100'000, 40'000);
    Screen(42);
    // Yes makes one strike call and gives every ship a stop order coded ORDER_STRUCK. It queues
    // signal 7 in flag box 3 and on the flagship, and the root window stays deaf to the mouse
    // while the scene runs.
    Send(gSurrenderWindow, 3, UIEV_RELEASED);
    EXPECT_EQ(SailCalls(), (std::vector<SailCall>{{"strike", 0, 0}}));
    for (ShipObject* ship : {flagship, second}) {
        ASSERT_NE(CurrentOrder(ship), nullptr);
        EXPECT_EQ(CurrentOrder(ship)->routine, Order_Stop);
        EXPECT_EQ(CurrentOrder(ship)->orderCode, ORDER_STRUCK);
    }
    EXPECT_EQ(Sail_FlagBoxPending(3), 7);
    EXPECT_EQ(flagship->signal, 7);
    EXPECT_TRUE(Selected(42));
    EXPECT_EQ(Text(gScreenRootWindow, 22), "Se rendre");
    EXPECT_EQ(gSceneMode, 2);
    EXPECT_TRUE(gScreenRootWindow->flags & WF_NO_HIT);
    EXPECT_FALSE(IsOpen(gSurrenderWindow));
}
}  // namespace
