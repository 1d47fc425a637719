// The port screen's windows, side bar, leaving warnings and message boxes, driven by events on
// the demo layout.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/files/memory_files.h"
#include "engine/gfx/sprite_bank.h"
#include "port/port_info_text.h"
#include "port/port_messages.h"
#include "port/port_side_bar.h"
#include "runtime/campaign_lists.h"
#include "runtime/career_state.h"
#include "runtime/land_records.h"
#include "runtime/screen_table.h"
#include "ships/people_aboard.h"
#include "ships/unit_kinds.h"
#include "tests/port/port_fixture.h"

namespace {
// For each window row: it is built from the layout, uses the row's handler and slot, and lets
// close requests reach its handler.
TEST_F(PortTest, EveryWindowOfTheTableIsMadeFromTheDemoLayoutInItsSlot) {
    std::set<UiWindow*> windows;
    for (int32_t id = 0; id < PW_COUNT; ++id) {
        const auto row = static_cast<PortWindowId>(id);
        UiWindow* window = Port_Window(row);
        ASSERT_NE(window, nullptr) << Port_WindowRows()[static_cast<size_t>(id)].layoutName;
        EXPECT_EQ(window->handler, Port_WindowRows()[static_cast<size_t>(id)].handler) << id;
        EXPECT_EQ(window->ownerSlot, Port_WindowSlot(row)) << id;
        EXPECT_TRUE(window->flags & UIEV_CLOSE_REQUEST) << "close requests reach the handler " << id;
        windows.insert(window);
    }
    // The set would be smaller if two rows shared a window.
    EXPECT_EQ(windows.size(), static_cast<size_t>(PW_COUNT)) << "each row is a window of its own";
    EXPECT_EQ(Port_Window(PW_SIDE_BAR), gScreenRootWindow);
    EXPECT_EQ(Port_Window(PW_PICTURE), gPortWindow);
}

TEST_F(PortTest, StatusLinesGoUnderTheClientElementOnly) {
    UiWindow* panel = Port_Window(PW_RECRUIT);
    // A null window is accepted; only the panel gains lines.
    Port_AddStatusLines(panel);
    Port_AddStatusLines(nullptr);
    ClipRect rect;
    ASSERT_TRUE(Ui_ElementRectById(panel, 80000, &rect));
    // The status line spans the client element's width: 609 - 14 = 595.
    EXPECT_EQ(rect.right - rect.left, 609 - 14);
    const UiElement* repair = Ui_FindWindowElement(panel, 123456);
    ASSERT_NE(repair, nullptr);
    // The repair line sits at y 584 and uses font 2.
    EXPECT_EQ(repair->rect.top, 584);
    EXPECT_EQ(repair->flags & EF_FONT, 2u << kElementFontShift);
}

// Skill 4 of each ship's first pirate officer in service, summed and shared over the ships.
TEST_F(PortTest, StandingTermSharesTheOfficersSkillOverTheShips) {
    // Adds a pirate officer to the ship; skills[3] is the fourth skill, and the flags argument
    // sets bit 0, which decides whether the officer counts.
    auto officer = [](ShipObject* ship, uint8_t skill, uint32_t flags) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        ASSERT_NE(object, nullptr);
        Land_AsUnit(object)->kind = kUnitPirateOfficer;
        Land_AsUnit(object)->skills[3] = skill;
        object->side = kSidePlayer;
        // Clears bit 0 before applying the caller's flags, so an officer made with 0 has the bit
        // unset.
        object->flags = (object->flags & ~1u) | flags;
        Ship_AddPerson(ship, object);
    };
    EXPECT_EQ(Port_StandingTerm(), 0) << "no officer aboard";
    officer(flagship, 8, 1);
    ShipObject* second = AddShip(CLASS_SLOOP);
    officer(second, 2, 0);
    // The second ship's first officer with bit 0 set is this one, with skill 5; the skill-2
    // officer is skipped.
    officer(second, 5, 1);
    // Integer division over two ships: 13 / 2 = 6.
    EXPECT_EQ(Port_StandingTerm(), 6) << "(8 + 5) / 2";
    // Without a flagship there are no ships to divide over, so the result is 0 and not a division
    // by zero.
    gPlayerFlagship = nullptr;
    EXPECT_EQ(Port_StandingTerm(), 0) << "no flagship, no ships to share over";
}

TEST_F(PortTest, ThePrizeCourtsArrestStartsTheTrialOnce) {
    gCampaign.currentTown = 90;
    // A pending court arrest, taken on the next step of the screen.
    gPortCourtArrest = 1;
    Port_ScreenStep();
    EXPECT_EQ(gArrestReason, 3);
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_TRIAL));
    EXPECT_EQ(gPortCourtArrest, 0);
    // Cleared, so that a second start of the trial fade would show up in the next check.
    gNextScreenInit = nullptr;
    Port_ScreenStep();
    EXPECT_EQ(gNextScreenInit.load(), nullptr) << "the fade is not started again";
}

TEST_F(PortTest, AServiceCostsADayAndChoosingItAgainDoesNothing) {
    // Choosing a service charges one day, starts the wait in scene mode 1, opens the panel and
    // marks the side bar item.
    Choose(SB_RECRUIT);
    EXPECT_EQ(gPortState.waitDays, 1);
    EXPECT_EQ(gSceneMode, 1);
    EXPECT_EQ(gPortState.activity, PORT_ACT_RECRUIT);
    EXPECT_EQ(gActivePanel, Port_Window(PW_RECRUIT));
    EXPECT_TRUE(IsOpen(PW_RECRUIT));
    EXPECT_FALSE(IsOpen(PW_PICTURE));
    EXPECT_TRUE(Flag(PW_SIDE_BAR, SB_RECRUIT, EF_STATE2));
    // With the day cleared, choosing the same service again must not charge another one.
    gPortState.waitDays = 0;
    Choose(SB_RECRUIT);
    EXPECT_EQ(gPortState.waitDays, 0);

    // The picture hides the panel and clears the item's mark, but leaves the activity at
    // recruiting.
    Choose(SB_PICTURE);
    EXPECT_EQ(gActivePanel, gPortWindow);
    EXPECT_FALSE(Flag(PW_SIDE_BAR, SB_RECRUIT, EF_STATE2));
    EXPECT_EQ(gPortState.activity, PORT_ACT_RECRUIT) << "the picture costs nothing and names no service";
}

// Each opening of the side bar in a wary town raises its alert, up to 2; the opening of a saved
// game's load does not, so that a game loads as it was saved.
TEST_F(PortTest, TheSideBarRaisesAWaryTownsAlertExceptWhenAGameLoads) {
    // A base attitude of 2 with no adjustment keeps the level at or under 3, so the town is wary.
    TownRecord& town = gTowns[kTown];
    town.attitudeBase = 2;
    town.attitudeAdjust = 0;
    ASSERT_LE(Town_GetAttitudeLevel(kTown), 3);
    struct Case {
        uint8_t before;
        bool restoring;
        uint8_t after;
    };
    // Opening raises 0 to 1 and 1 to 2, stops at 2, and changes nothing while a save is being
    // restored.
    for (const Case c : {Case{0, false, 1}, Case{1, false, 2}, Case{2, false, 2}, Case{0, true, 0}, Case{1, true, 1}}) {
        town.alertLevel = c.before;
        // Cleared for each case, so the restoring flag of one case does not carry over to the
        // next.
        gFlags = 0;
        if (c.restoring) Flags_Set(FLAG_RESTORING_SAVE);
        // Closed and opened again, so the side bar's open handling runs each time.
        Ui_CloseWindow(Port_Window(PW_SIDE_BAR));
        Ui_OpenWindow(Port_Window(PW_SIDE_BAR), PLACE_LAYOUT);
        EXPECT_EQ(town.alertLevel, c.after) << int{c.before} << (c.restoring ? " loading" : "");
    }
    // Leaves no restoring flag behind for the tests that follow.
    gFlags = 0;
}

// One departure attempt: the side bar item, whether repairs are running, whether men wait on the
// quay, and the box that must open.
struct LeaveCase {
    const char* what;
    int32_t item;
    bool repairs;
    bool quay;
    int stuck;  // ships of the two that cannot sail
    PortWindowId opened;
};

// Repairs are checked first, then crew, then the quay; leaving for the sea map does not check the
// quay.
TEST_F(PortTest, LeavingIsHeldByRepairsCrewAndQuayInThatOrder) {
    const LeaveCase cases[] = {
        {"repairs run", SB_LEAVE_BATTLE, true, true, 2, PW_NOT_REPAIRED},
        {"every ship stuck", SB_LEAVE_MAP, false, true, 2, PW_SHIP_NO_CREW},
        {"one ship stuck", SB_LEAVE_SAILING, false, false, 1, PW_NO_CREW_WARNING},
        {"men on the quay", SB_LEAVE_BATTLE, false, true, 0, PW_DOCK_WARNING},
        {"the sea map skips the quay", SB_LEAVE_MAP, false, true, 0, PW_LEAVING_CONFIRM},
        {"nothing holds", SB_LEAVE_SAILING, false, false, 0, PW_LEAVING_CONFIRM},
    };
    ShipObject* second = AddShip(CLASS_SLOOP);
    for (const LeaveCase& c : cases) {
        // Closes every window from PW_BUY_SHIP onward except the picture, so the box from the
        // previous case is not seen as open in this one.
        for (int32_t id = PW_BUY_SHIP; id < PW_COUNT; ++id)
            if (static_cast<PortWindowId>(id) != PW_PICTURE) Ui_CloseWindow(Port_Window(static_cast<PortWindowId>(id)));
        Port_Unblock();
        // 3 days of repairs still running, or -1 for none.
        gPortState.repairDays = c.repairs ? 3 : -1;
        Spoils_Reset(gDockPool, 0);
        gDockPool.sailors = c.quay ? 5 : 0;
        // The crew table's value for each class lets the ship sail; 0 sailors leaves it stuck.
        second->sailors = c.stuck >= 1 ? 0 : gTuning.crewTable[CLASS_SLOOP][1];
        flagship->sailors = c.stuck >= 2 ? 0 : gTuning.crewTable[CLASS_BRIG][1];
        Choose(c.item);
        EXPECT_TRUE(IsOpen(c.opened)) << c.what;
    }
}

TEST_F(PortTest, LaisserLeavesTheShortShipsButNeverTheFlagship) {
    ShipObject* shortShip = AddShip(CLASS_SLOOP);
    ShipObject* manned = AddShip(CLASS_SLOOP);
    shortShip->sailors = 0;
    // Both the flagship and one sloop have no crew, so the message counts 2 ships.
    flagship->sailors = 0;
    gPortState.activity = PORT_ACT_LEAVE_SAILING;
    Port_OpenCentred(Port_Window(PW_NO_CREW_WARNING));
    EXPECT_FALSE(Flag(PW_NO_CREW_WARNING, 1, EF_DISABLED));
    EXPECT_EQ(Text(PW_NO_CREW_WARNING, 0), "Vous avez 2 navire(s) au port qui ne peut(peuvent) appareiller.");
    // Button 1 destroys the short sloop but keeps the crewless flagship. The fleet keeps its
    // order, flagship first, and the game goes on to sailing.
    Release(PW_NO_CREW_WARNING, 1);
    EXPECT_TRUE(shortShip->header.flags & OF_DESTROYED);
    EXPECT_EQ(Port_FleetShips().size(), 2u);
    EXPECT_EQ(Port_FleetShips().front(), flagship);
    EXPECT_EQ(Port_FleetShips().back(), manned);
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_SAILING));
    EXPECT_FALSE(IsOpen(PW_NO_CREW_WARNING));
}

TEST_F(PortTest, ASingleShipCannotBeLeftBehind) {
    flagship->sailors = 0;
    Port_OpenCentred(Port_Window(PW_NO_CREW_WARNING));
    // With only the flagship short, button 1 is disabled and the ship cannot be left behind.
    EXPECT_TRUE(Flag(PW_NO_CREW_WARNING, 1, EF_DISABLED));
    // While the box is open, the side bar has no handler, so it takes no input.
    EXPECT_EQ(Port_Window(PW_SIDE_BAR)->handler, nullptr);
    // A close request closes the box and gives the side bar and the picture back their handlers.
    Ui_SendEvent(Port_Window(PW_NO_CREW_WARNING), nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(IsOpen(PW_NO_CREW_WARNING));
    EXPECT_EQ(Port_Window(PW_SIDE_BAR)->handler, Port_SideBarHandler);
    EXPECT_EQ(gActivePanel->handler, Port_PanelHandler(gPortWindow));
}

// The box closes on a close request as on "OK", and the screen under it takes input again.
TEST_F(PortTest, TheNotRepairedBoxClosesOnACloseRequest) {
    // Runs twice: once closed by a close request, once by the button.
    for (const bool byButton : {false, true}) {
        Port_OpenCentred(Port_Window(PW_NOT_REPAIRED));
        EXPECT_EQ(Text(PW_NOT_REPAIRED, 0), "Votre(vos) navire(s) n'est (ne sont) pas encore r\xE9par\xE9(s).");
        EXPECT_EQ(Port_Window(PW_SIDE_BAR)->handler, nullptr);
        if (byButton)
            Release(PW_NOT_REPAIRED, 1);
        else
            Ui_SendEvent(Port_Window(PW_NOT_REPAIRED), nullptr, UIEV_CLOSE_REQUEST);
        EXPECT_FALSE(IsOpen(PW_NOT_REPAIRED)) << byButton;
        EXPECT_EQ(Port_Window(PW_SIDE_BAR)->handler, Port_SideBarHandler);
    }
}

TEST_F(PortTest, TheQuayWarningTakesTheMenAboardThenLeaves) {
    // Three sailors wait on the quay before leaving for battle.
    gDockPool.sailors = 3;
    gPortState.activity = PORT_ACT_LEAVE_BATTLE;
    Port_OpenCentred(Port_Window(PW_DOCK_WARNING));
    EXPECT_EQ(Text(PW_DOCK_WARNING, 1), "Embarquer");
    EXPECT_EQ(Text(PW_DOCK_WARNING, 0).rfind("Vous avez abandonn", 0), 0u);
    const int32_t before = flagship->sailors;
    // "Embarquer" moves the three sailors onto the flagship, empties the pool and starts the
    // battle screen.
    Release(PW_DOCK_WARNING, 1);
    EXPECT_EQ(Spoils_CountAll(gDockPool), 0.0f);
    EXPECT_EQ(flagship->sailors, before + 3);
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_BATTLE));
    EXPECT_FALSE(IsOpen(PW_DOCK_WARNING));
    EXPECT_EQ(gPortState.activity, PORT_ACT_PICTURE) << "the close names the panel shown";
}

TEST_F(PortTest, TheRevokedLetterGoesHoweverTheBoxCloses) {
    // Town nation 2: the two letters made with 2 are removed, and only the one made with 1 stays.
    gTowns[kTown].nation = 2;
    // Checks all three ways of closing: the button, the Enter key (13) and a close request.
    for (const int how : {0, 1, 2}) {
        LetterOfMarque kept{nullptr, nullptr, 1, 0, 0, 0};
        LetterOfMarque first{nullptr, nullptr, 2, 0, 0, 0};
        LetterOfMarque second{nullptr, nullptr, 2, 0, 0, 0};
        for (LetterOfMarque* letter : {&first, &kept, &second}) Camp_AddLetterOfMarque(letter);
        Port_OpenCentred(Port_Window(PW_LETTER_REVOKED));
        EXPECT_NE(Text(PW_LETTER_REVOKED, 1).find("Message de "), std::string::npos);
        if (how == 0) Release(PW_LETTER_REVOKED, 2);
        if (how == 1) Ui_SendEvent(Port_Window(PW_LETTER_REVOKED), nullptr, UIEV_KEY, 13);
        if (how == 2) Ui_SendEvent(Port_Window(PW_LETTER_REVOKED), nullptr, UIEV_CLOSE_REQUEST);
        EXPECT_FALSE(IsOpen(PW_LETTER_REVOKED)) << how;
        EXPECT_EQ(gCampaign.letterCount, 1u) << how;
        EXPECT_EQ(gCampaign.letters, &kept) << how;
        // Removes the letter that was kept, so the next iteration starts with no letters.
        Camp_RemoveLetterOfMarque(&kept);
    }
}
}  // namespace

namespace {
TEST_F(PortTest, TheFramedTextIsTheFileLessItsLastByteUpToANul) {
    struct Case {
        std::string file;
        std::string text;
    };
    // Drops the last byte of the file, then stops at the first NUL: "abc" gives "ab", "A" and an
    // empty file give "", and "ab\0cd\n" gives "ab".
    const Case cases[] = {
        {"Bienvenue au port.\n", "Bienvenue au port."},
        {"abc", "ab"},
        {"A", ""},
        {"", ""},
        {std::string("ab\0cd\n", 6), "ab"},
    };
    for (const Case& c : cases) {
        // Held in memory under the path that Port_ReadFramedText reads for this test.
        File_HoldInMemory("data/towndata/texts/havana.txt",
                          {reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size()});
        EXPECT_EQ(Port_ReadFramedText(), std::optional<std::string>(c.text)) << c.file.size();
    }
    // Releases the held file, so later tests read no leftover text.
    File_ReleaseHeldFiles();
}

// The picture's information surface lives while the port does: a rebuild makes a new one, the
// exit releases it.
TEST_F(PortTest, LeavingReleasesTheInformationSurface) {
    ASSERT_EQ(gPortInfoSurface.entries.size(), 1u);
    ASSERT_NE(gPortInfoSurface.entries[0].surface, nullptr);
    // Opening the picture again rebuilds its entry with a surface.
    Ui_SendEvent(Port_Window(PW_PICTURE), nullptr, UIEV_OPENED);
    ASSERT_NE(gPortInfoSurface.entries[0].surface, nullptr);
    // Leaving the screen releases the entry's surface and sets it to null.
    Port_ScreenExit();
    EXPECT_EQ(gPortInfoSurface.entries[0].surface, nullptr);
}
}  // namespace
