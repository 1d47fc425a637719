// The screen-change confirmation on the demo sea map's window: its keys, the single "OK" of the
// message reasons, the target's picture, each screen's pause and resume, and the landing from port.
#include <gtest/gtest.h>

#include "battle/battle_dialogs.h"
#include "battle/battle_windows.h"
#include "engine/files/memory_files.h"
#include "engine/gfx/palette.h"
#include "engine/ui/ui_layout.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/screen_fonts.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_bank.h"
#include "seamap/map_lookout.h"
#include "seamap/map_state.h"
#include "seamap/sail_screen.h"
#include "ships/ai_codes.h"
#include "ships/fleet_type.h"
#include "ships/leaving_confirm.h"
#include "ships/ship_orders.h"
#include "tests/seamap/map_panel_fixture.h"
#include "tests/support/map_towns.h"
#include "tools/demo_battle.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_port.h"
#include "tools/demo_sailing.h"

namespace {
// Drives Battle_LeavingConfirmHandler directly with hand-built events, aimed at the confirmation
// window of whichever screen gScreenId names.
class LeavingConfirmTest : public MapPanelTest {
protected:
    // The fade target starts as a non-black grey, so the first test can see that a yes answer
    // turned it black.
    LeavingConfirmTest() { Pal_FillRange(gFadeTarget, 0, 255, 0x070707); }
    // Clears the globals these tests change, so no screen, scene mode or borrowed window survives
    // into the next test.
    ~LeavingConfirmTest() override {
        gBattleWindows[BW_RIGHT_HAND_INFO] = nullptr;
        gCourseFlags = 0;
        gSceneMode = 0;
        gScreenId = 0;
    }

    // Screen_Confirmation gives the address of the screen's window slot, so this returns whatever
    // window sits there now.
    UiWindow* Confirm() const { return *Screen_Confirmation(gScreenId.load())->window; }
    UiElement* Button(int32_t id) const { return Ui_FindWindowElement(Confirm(), id); }
    // EF_STATE2 is read as the pressed look of an answer button.
    bool Pressed(int32_t id) const { return Button(id)->flags & EF_STATE2; }
    bool Open() const { return Confirm()->flags & WF_OPEN; }
    // A key event carries no element, while a release event names the button, as a mouse click
    // would.
    int Key(int32_t key) { return Battle_LeavingConfirmHandler(Event(UIEV_KEY, nullptr, key)); }
    int Release(int32_t id) { return Battle_LeavingConfirmHandler(Event(UIEV_RELEASED, Button(id), 0)); }

    // Every call rewrites the single member event, so a returned pointer is only good until the
    // next Event call.
    UiEvent* Event(int32_t code, UiElement* element, int32_t value) {
        event = UiEvent{};
        event.window = Confirm();
        event.element = element;
        event.code = code;
        event.value = value;
        return &event;
    }

    // A second copy of the demo layout's confirmation for a screen other than the sea map.
    static void MakeConfirm(UiWindow** slot) {
        *slot = Ui_CreateWindowFromLayout(DemoSeamap_Layout(), "LeavingConfirm", Battle_LeavingConfirmHandler, nullptr,
                                          slot);
    }

    // The stranger starts with its attitude already decided, and its distance to the player is set
    // directly instead of being measured.
    ShipObject* AddStranger(int32_t distance) {
        ShipObject* ship = Ship_Create(CLASS_SLOOP, kNationSpanish);
        ship->distanceToPlayer = distance;
        ship->aiFlags = AIF_ATTITUDE_DECIDED;
        return ship;
    }

    UiEvent event{};
};

TEST_F(LeavingConfirmTest, EnterAndYAnswerYesEscAndNAnswerNoPressingTheirButton) {
    struct Case {
        int32_t key;
        int32_t button;  // 0: the key answers nothing
    };
    // 13 is Enter and 27 is Esc. 'X' and the space bar are no answer, so the handler returns 0 and
    // nothing changes.
    for (const Case c : {Case{13, 3}, Case{'Y', 3}, Case{27, 4}, Case{'N', 4}, Case{'X', 0}, Case{32, 0}}) {
        // Each case resets the scene mode, the next-screen routine and the flags, so each case's
        // results stand alone.
        gSceneMode = 1;
        gNextScreenInit = nullptr;
        gFlags = 0;
        ASSERT_TRUE(Screen_OpenLeavingConfirm(SCREEN_SAILING, 8, 0));
        EXPECT_EQ(Key(c.key), c.button ? 1 : 0) << c.key;
        EXPECT_TRUE(!c.button || Pressed(c.button)) << c.key;
        // Only "No" closes the window. A "Yes" leaves it open while the fade runs, and an unknown
        // key leaves it open too.
        EXPECT_EQ(Open(), c.button != 4) << "the question stays up until the screen changes, key " << c.key;
        // Only "Yes" queues the sailing screen's init routine and starts the fade. "No" puts back
        // scene mode 1, which opening the window had set to 0.
        EXPECT_EQ(gNextScreenInit.load(), c.button == 3 ? Screen_InitRoutine(SCREEN_SAILING) : nullptr) << c.key;
        EXPECT_EQ((gFlags & FLAG_FADING_OUT) != 0, c.button == 3) << c.key;
        EXPECT_EQ(gSceneMode, c.button == 4 ? 1 : 0) << c.key;
        // Closed by hand, since most of the answers leave it open.
        Ui_CloseWindow(Confirm());
    }
    EXPECT_EQ(gFadeTarget[0].red, 0) << "the fade goes to black";
}

TEST_F(LeavingConfirmTest, MessageReasonsShowASingleOkAndTheQuestionsBothAnswers) {
    struct Case {
        int32_t reason;
        const char* yes;
        bool noShown;
    };
    // Reasons 12 and 13 are messages, with a single "OK" and a hidden "Non". Reasons 8 and 1 are
    // questions offering "Oui" and "Non".
    for (const Case c : {Case{12, "OK", false}, Case{8, "Oui", true}, Case{13, "OK", false}, Case{1, "Oui", true}}) {
        ASSERT_TRUE(Screen_OpenLeavingConfirm(SCREEN_SAILING, c.reason, 0));
        EXPECT_EQ(Ui_ElementText(Button(3)), std::string(c.yes)) << c.reason;
        EXPECT_EQ(!(Button(4)->flags & EF_HIDDEN), c.noShown) << c.reason;
        EXPECT_FALSE(Pressed(3) || Pressed(4)) << c.reason;
        // With "Non" hidden, 'N' returns 0, so a message cannot be dismissed as a refusal.
        EXPECT_EQ(Key('N'), c.noShown ? 1 : 0) << "a message has no answer no, reason " << c.reason;
        Ui_CloseWindow(Confirm());
    }
}

TEST_F(LeavingConfirmTest, ThePictureIsTheTargetsFrameOfTheScreensEntry) {
    struct Case {
        int32_t target;
        uint16_t frame;
    };
    // Element 1 always draws from the same picture entry. Only the frame follows the target: 1 for
    // the chart, 2 for sailing, 3 for battle and 0 for port.
    for (const Case c :
         {Case{SCREEN_SEA_MAP, 1}, Case{SCREEN_SAILING, 2}, Case{SCREEN_BATTLE, 3}, Case{SCREEN_PORT, 0}}) {
        ASSERT_TRUE(Screen_OpenLeavingConfirm(c.target, 1, 0));
        const SpriteRef picture = Ui_FindWindowElement(Confirm(), 1)->images[0].sprite;
        EXPECT_EQ(picture.entry, kDemoMapConfirmPictures) << c.target;
        EXPECT_EQ(picture.frame, c.frame) << c.target;
        Ui_CloseWindow(Confirm());
    }
}

// Each screen stops its scene and mouse its own way, and "Non" gives both back as they were.
TEST_F(LeavingConfirmTest, EachScreenPausesAndResumesByItsOwnMeans) {
    // Gives the sailing and battle screens their own copies of the confirmation, made from the sea
    // map's layout.
    MakeConfirm(&gSailLeavingConfirm);
    MakeConfirm(&gBattleWindows[BW_LEAVING_CONFIRM]);
    // The right-hand info slot borrows the chart's town panel, so its hit flag can be checked on
    // every screen.
    gBattleWindows[BW_RIGHT_HAND_INFO] = gMapWindows.townInfo;
    struct Case {
        uint32_t screen;
        int32_t running;
        bool rightHandBlocked;
    };
    // The chart is tried both running and stopped. Only the battle screen also blocks its
    // right-hand panel.
    for (const Case c : {Case{SCREEN_SEA_MAP, 1, false}, Case{SCREEN_SEA_MAP, 0, false}, Case{SCREEN_SAILING, 2, false},
                         Case{SCREEN_BATTLE, 3, true}}) {
        gScreenId = c.screen;
        gSceneMode = c.running;
        ASSERT_TRUE(Screen_OpenLeavingConfirm(SCREEN_PORT, 9, 0)) << c.screen;
        // Opening always stops the scene and makes the root window ignore the mouse.
        EXPECT_EQ(gSceneMode, 0) << c.screen;
        EXPECT_TRUE(gScreenRootWindow->flags & WF_NO_HIT) << c.screen;
        EXPECT_EQ((gBattleWindows[BW_RIGHT_HAND_INFO]->flags & WF_NO_HIT) != 0, c.rightHandBlocked) << c.screen;
        // "Non" puts back the scene mode from before opening and lifts WF_NO_HIT from both
        // windows.
        EXPECT_EQ(Release(4), 1);
        EXPECT_FALSE(Open()) << c.screen;
        EXPECT_EQ(gSceneMode, c.running) << c.screen;
        EXPECT_FALSE(gScreenRootWindow->flags & WF_NO_HIT) << c.screen;
        EXPECT_FALSE(gBattleWindows[BW_RIGHT_HAND_INFO]->flags & WF_NO_HIT) << c.screen;
    }
    // Each window was created with its own slot as owner, so destroying it empties that slot.
    Ui_DestroyWindow(gSailLeavingConfirm);
    Ui_DestroyWindow(gBattleWindows[BW_LEAVING_CONFIRM]);
    EXPECT_EQ(gSailLeavingConfirm, nullptr) << "the toolkit clears the owner slot";
}

// "Non" on the chart counts the peaceful fleets near the player as reported; when the fleet was
// sailing, every ship is brought up to date as if new.
TEST_F(LeavingConfirmTest, NoOnTheChartMarksPeacefulFleetsNearAsReported) {
    // near is one unit inside kDeclinedReportReach, far sits exactly on it, and atZero is at
    // distance 0. Only near may be marked, so the reach is exclusive and zero does not count.
    ShipObject* near = AddStranger(kDeclinedReportReach - 1);
    ShipObject* far = AddStranger(kDeclinedReportReach);
    ShipObject* atZero = AddStranger(0);
    ShipObject* hostile = AddStranger(1000);
    // A guard fleet with home attitude 0 that has only been recognised must stay unmarked even
    // though it is within reach.
    hostile->fleetType = FLEET_GUARD;
    hostile->homeAttitude = 0;
    // The flagship is within reach, yet it must not be marked.
    flagship->distanceToPlayer = 1000;
    for (const int32_t running : {0, 1}) {
        // aiFlags are rewritten on each pass, which also clears the first pass's reported marks.
        for (ShipObject* ship : {near, far, atZero, flagship}) {
            ship->aiFlags = ship == flagship ? 0 : AIF_ATTITUDE_DECIDED;
            ship->header.flags &= ~OF_NEW;
        }
        hostile->aiFlags = AIF_RECOGNISED;
        gSceneMode = running;
        ASSERT_TRUE(Screen_OpenLeavingConfirm(SCREEN_SAILING, 3, 1));
        Release(4);
        EXPECT_TRUE(near->aiFlags & AI_LOOKOUT_REPORTED);
        EXPECT_FALSE(far->aiFlags & AI_LOOKOUT_REPORTED);
        EXPECT_FALSE(atZero->aiFlags & AI_LOOKOUT_REPORTED);
        EXPECT_FALSE(hostile->aiFlags & AI_LOOKOUT_REPORTED);
        EXPECT_FALSE(flagship->aiFlags & AI_LOOKOUT_REPORTED) << "the player's own ships are never marked";
        // OF_NEW comes back only on the pass where the scene was running, and it covers the
        // flagship as well.
        for (ShipObject* ship : {near, far, flagship})
            EXPECT_EQ((ship->header.flags & OF_NEW) != 0, running == 1) << "scene mode " << running;
    }
}

// Two fleets sighted in the same step put one question: its "Non" sets the chart sailing again.
TEST_F(LeavingConfirmTest, TwoFleetsSightedInOneStepAskOnceAndNoSailsOn) {
    gScreenId = SCREEN_SEA_MAP;
    // The chart uses the 10-mile lookout with a set lookout distance. The home town is placed
    // 5,000,000 east of the flagship on its latitude.
    gLookoutMode = LOOKOUT_10_MILES;
    gTuning.lookoutDistanceA = 819'200;
    gCampaign.homeTown = 0;
    TestTown_Place(0, flagship->header.x + 5'000'000, flagship->header.y, 1, 0);
    ShipObject* first = AddStranger(400'000);
    ShipObject* second = AddStranger(500'000);
    gSceneMode = 1;
    // Both sightings happen before any answer, so the second one must not open another question or
    // replace the target.
    Map_LookoutStep(first);
    Map_LookoutStep(second);
    ASSERT_TRUE(Open());
    // The command target still resolves to the first ship.
    EXPECT_EQ(Obj_Resolve(gCommandTarget), Ship_Object(first)) << "the question is about the first fleet";
    Release(4);
    EXPECT_FALSE(Open());
    // Scene mode 1 comes back, so the chart sails on.
    EXPECT_EQ(gSceneMode, 1);
    // The fleet sighted second is marked as reported by the same refusal.
    EXPECT_TRUE(second->aiFlags & AI_LOOKOUT_REPORTED) << "declined with the first";
    gLookoutMode = LOOKOUT_NONE;
    TestTowns_Clear();
}

// With the fleet in port, opening the battle lands every ship at the town's beach, stopped and
// standing by, and asks the battle screen for its deployment.
TEST_F(LeavingConfirmTest, TheBattleFromPortLandsTheFleetAtTheTownsBeach) {
    // A second player ship checks that the landing moves every ship, not just the flagship.
    ShipObject* second = AddShip(CLASS_SLOOP);
    constexpr int16_t kTown = 12;
    gTowns[kTown].beachX = 4'000'000;
    gTowns[kTown].beachY = 5'000'000;
    struct Case {
        bool inPort;
        int16_t town;
        bool lands;
    };
    // Three cases: not in port; in port but with current town -1; in port at the town. Only the
    // last case lands.
    for (const Case c : {Case{false, kTown, false}, Case{true, -1, false}, Case{true, kTown, true}}) {
        gCourseFlags = 0;
        gCampaign.currentTown = c.town;
        for (ShipObject* ship : {flagship, second}) {
            // The port and anchor flags are cleared and the port flag is set for the case.
            // Position 7,7 is a marker that shows whether a ship was moved.
            ship->header.flags = (ship->header.flags & ~(OF_IN_PORT | OF_ANCHORED)) | (c.inPort ? OF_IN_PORT : 0);
            ship->header.x = ship->header.y = 7;
        }
        ASSERT_TRUE(Screen_OpenLeavingConfirm(SCREEN_BATTLE, 1, 0));
        // Enter answers yes. The battle init is queued in every case, landing or not.
        Key(13);
        EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_BATTLE));
        EXPECT_EQ((gCourseFlags & COURSE_LANDING) != 0, c.lands) << c.town;
        for (ShipObject* ship : {flagship, second}) {
            EXPECT_EQ(ship->header.x, c.lands ? 4'000'000 : 7) << c.town;
            EXPECT_EQ(ship->header.y, c.lands ? 5'000'000 : 7) << c.town;
            EXPECT_EQ((ship->header.flags & OF_ANCHORED) != 0, c.lands) << c.town;
            // The stand-by order is found by its code in the ship's behaviour tree, and it must
            // run Order_StandBy.
            BehaviourNode* standBy = Behav_FindByCode(&ship->header.root, ORDER_COMPUTER_STOP);
            EXPECT_EQ(standBy != nullptr, c.lands) << c.town;
            EXPECT_TRUE(!standBy || standBy->routine == Order_StandBy);
        }
        Ui_CloseWindow(Confirm());
    }
    // Resets the town so its beach does not leak into later tests.
    gTowns[kTown] = TownRecord{};
}

// The box fits its question when it opens: on each demo screen and for every question, the
// wrapped text shows all its lines, and the answers lie under it inside the box, where a click
// finds them.
TEST_F(LeavingConfirmTest, EveryDemoScreenShowsEachWholeQuestionWithItsAnswersInsideTheBox) {
    struct Case {
        const char* screen;
        std::vector<uint8_t> layout;
    };
    // The demo fonts are held in memory so each layout wraps its text with real glyph widths. Both
    // are released at the end.
    File_HoldInMemory("demo/fonts.spb", DemoFont_GlyphBank());
    File_HoldInMemory("demo/fonts.fst", DemoFont_Table());
    ScreenFonts fonts;
    fonts.Load("demo/fonts.spb", "demo/fonts.fst");
    const Case cases[] = {{"sea map", DemoSeamap_Layout()},
                          {"sailing", DemoSailing_Layout()},
                          {"battle", DemoBattle_Layout()},
                          {"port", DemoPort_Layout()}};
    for (const Case& c : cases) {
        UiWindow* window = nullptr;
        // The window's owner slot is this local variable, so destroying the window clears it.
        window = Ui_CreateWindowFromLayout(c.layout, "LeavingConfirm", Battle_LeavingConfirmHandler, nullptr, &window);
        ASSERT_NE(window, nullptr) << c.screen;
        for (int32_t reason = 0; reason < 12; ++reason) {  // the questions; 12 and 13 are messages
            gScreenChangeReason = reason;
            // The window is reopened for each reason, so the check applies to the size it takes
            // for that question.
            ASSERT_NE(Ui_OpenWindow(window, PLACE_SCREEN_CENTRE), nullptr) << c.screen;
            const UiElement* question = Ui_FindWindowElement(window, 2);
            ClipRect q{};
            ASSERT_TRUE(Ui_ElementRect(question, &q)) << c.screen;
            // The wrapped text height must fit the question's inner height, bottom minus top plus
            // 1 less one kUiTextMargin at each edge. For example, a rect from 10 to 49 gives 40
            // minus 2 margins.
            const int32_t lines = Ui_ElementTextHeight(question);
            EXPECT_GT(lines, 0) << c.screen << ": the question asked, reason " << reason;
            EXPECT_LE(lines, q.bottom - q.top + 1 - 2 * kUiTextMargin)
                << c.screen << ": every line of question " << reason << " shows";
            for (int32_t id : {3, 4}) {
                ClipRect r{};
                ASSERT_TRUE(Ui_ElementRect(Ui_FindWindowElement(window, id), &r)) << c.screen << " " << id;
                // Each answer button must lie wholly inside the window and begin below the
                // question's last row.
                EXPECT_TRUE(r.left >= window->rect.left && r.right <= window->rect.right && r.top > q.bottom &&
                            r.bottom <= window->rect.bottom)
                    << c.screen << " reason " << reason << " answer " << id << " " << r.top << ".." << r.bottom
                    << " under the question ending at " << q.bottom << " in " << window->rect.top << ".."
                    << window->rect.bottom;
            }
            // Closed per reason, and destroyed once per layout after all twelve questions.
            Ui_CloseWindow(window);
        }
        Ui_DestroyWindow(window);
    }
    fonts.Free();
    File_ReleaseHeldFiles();
}

TEST_F(LeavingConfirmTest, ATargetWithoutAScreenClosesTheQuestionAndSwitchesNowhere) {
    // Target 128 has no screen. With message reason 12, "OK" closes the box but queues no init
    // routine and starts no fade.
    ASSERT_TRUE(Screen_OpenLeavingConfirm(128, 12, 0));
    EXPECT_EQ(Release(3), 1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    EXPECT_FALSE(gFlags & FLAG_FADING_OUT);
}
}  // namespace
