// The victory screen's salvage pop-up "CashPopup": the room check, the pressing sliders, the
// infamy of capture and pressing, the share-out and the quartermaster's advice.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_slider.h"
#include "runtime/goods.h"
#include "runtime/towns.h"
#include "tests/battle/victory_loot_fixture.h"

namespace {
// Element ids inside the CashPopup window that the fixture's layout builds. Elements 9, 13 and 17
// are its 60-wide sliders; the others are 8-pixel squares.
constexpr int32_t kCashSailorsLess = 8;
constexpr int32_t kCashSailorsSlider = 9;
constexpr int32_t kCashSailorsMore = 10;
constexpr int32_t kCashSailorsPicked = 11;
constexpr int32_t kCashSailorsLeft = 21;
constexpr int32_t kCashTroopsPicked = 15;
constexpr int32_t kCashTroopsLeft = 22;
constexpr int32_t kCashGunnersSlider = 17;
constexpr int32_t kCashGunnersLeft = 23;
constexpr int32_t kCashOkButton = 20;
// Flagship signal value under which the infamy cases below expect capture at the lower rate and no
// infamy for pressing.
constexpr uint8_t kCashPirateFlag = 5;

// The free tons that hold exactly this many men of the built-in weight.
float CashRoomFor(int32_t men) { return static_cast<float>(men) * 200.0f / 2048.0f; }

// Sets the wreck's survivors and treasure directly in gVictory before the pop-up opens, since the
// offer is worked out on opening; pesos and jewels default to none.
void CashWreck(uint32_t sailors, uint32_t troops, uint32_t gunners, uint32_t pesos = 0, float jewels = 0) {
    gVictory.wreckSailors = sailors;
    gVictory.wreckTroops = troops;
    gVictory.wreckGunners = gunners;
    gVictory.wreckPesos = pesos;
    gVictory.wreckJewels = jewels;
}

// Opens the pop-up centred, under the UI lock. Opening works out the offer, and the window may
// close again at once when there is nothing to press.
void OpenCashPopup() {
    LockGuard ui(gUiLock);
    Ui_OpenWindow(gVictoryWindows[VW_CASH_POPUP], PLACE_SCREEN_CENTRE);
}
}  // namespace

// Survivors beyond the room lose one man of each kind that has any, round after round.
TEST_F(VictoryLootTest, SurvivorsAreOfferedWithinTheRoom) {
    ListShips(1, true);
    CashWreck(5, 4, 0, 250, 1.0f);
    // Room for 6 men against 9 survivors: 5+4 drops to 4+3 = 7, still over, then to 3+2 = 5, which
    // fits, so 3 sailors and 2 troops are offered.
    gVictory.freeTons = CashRoomFor(6);
    OpenCashPopup();
    ASSERT_TRUE(IsOpen(VW_CASH_POPUP));
    EXPECT_EQ(gVictory.offeredSailors, 3);
    EXPECT_EQ(gVictory.offeredTroops, 2);
    EXPECT_EQ(gVictory.offeredGunners, 0);
    EXPECT_EQ(Text(VW_CASH_POPUP, 1), Cp("Vous récupérez ce qui suit de\nl'épave :"));
    EXPECT_EQ(Text(VW_CASH_POPUP, 2), "250 pesos");
    EXPECT_EQ(Text(VW_CASH_POPUP, 3), "1 joyau");
    EXPECT_EQ(Text(VW_CASH_POPUP, 4),
              Cp("Vous avez capturé 5 hommes d'équipage. Sélectionnez les hommes que vous souhaitez racoler. "
                 "Tous les autres seront exécutés."));
    EXPECT_EQ(Text(VW_CASH_POPUP, 5), "Marins");
    // Nothing is picked yet, so each kind's left count equals its offer; a kind with no survivors
    // shows empty texts.
    EXPECT_EQ(Text(VW_CASH_POPUP, kCashSailorsPicked), "0");
    EXPECT_EQ(Text(VW_CASH_POPUP, kCashSailorsLeft), "3");
    EXPECT_EQ(Text(VW_CASH_POPUP, kCashTroopsLeft), "2");
    EXPECT_EQ(Text(VW_CASH_POPUP, 7), "");
    EXPECT_EQ(Text(VW_CASH_POPUP, kCashGunnersLeft), "");
    EXPECT_EQ(Text(VW_CASH_POPUP, kCashOkButton), "OK");
    const UiElement* gunners = Element(VW_CASH_POPUP, kCashGunnersSlider);
    // With no gunners offered, their slider is disabled and remapped, while the sailors' slider
    // stays live.
    EXPECT_TRUE(gunners->flags & EF_DISABLED);
    EXPECT_TRUE(gunners->flags & EF_REMAP);
    const UiElement* sailors = Element(VW_CASH_POPUP, kCashSailorsSlider);
    EXPECT_FALSE(sailors->flags & (EF_DISABLED | EF_REMAP));
    // Three sailors offered give four slider positions, 0 to 3.
    EXPECT_EQ(sailors->control[2], 4);
    ASSERT_EQ(sailors->childCount, 2);
    // The thumb is the slider's second child, and its frame differs between the sailors' slider
    // and element 13.
    EXPECT_EQ(sailors->firstChild->next->images[0].sprite.entry, kVictoryThumbEntry);
    EXPECT_EQ(sailors->firstChild->next->images[0].sprite.frame, 27);
    EXPECT_EQ(Element(VW_CASH_POPUP, 13)->firstChild->next->images[0].sprite.frame, 28);
}

TEST_F(VictoryLootTest, TheButtonsMoveTheSliderWithinTheOffer) {
    ListShips(1, true);
    CashWreck(3, 1, 0);
    gVictory.freeTons = CashRoomFor(100);
    OpenCashPopup();
    struct Case {
        int32_t button;
        int32_t presses;
        const char* picked;
        const char* left;
    };
    // The cases run in sequence on the same pop-up: two presses up give 2, five more stop at the
    // offer of 3, one down gives 2, and four down stop at 0.
    const Case cases[] = {{kCashSailorsMore, 2, "2", "1"},
                          {kCashSailorsMore, 5, "3", "0"},
                          {kCashSailorsLess, 1, "2", "1"},
                          {kCashSailorsLess, 4, "0", "3"}};
    for (const Case& c : cases) {
        for (int32_t i = 0; i < c.presses; ++i) Send(VW_CASH_POPUP, UIEV_ACTIVATED, c.button);
        EXPECT_EQ(Text(VW_CASH_POPUP, kCashSailorsPicked), c.picked) << c.button << " x" << c.presses;
        EXPECT_EQ(Text(VW_CASH_POPUP, kCashSailorsLeft), c.left) << c.button << " x" << c.presses;
    }
    // A drag is imitated by setting the value first and then sending the event; only the sailors'
    // counts move, and the troops stay at 0.
    Element(VW_CASH_POPUP, kCashSailorsSlider)->value = 1;
    Send(VW_CASH_POPUP, UIEV_ACTIVATED, kCashSailorsSlider, 1);
    EXPECT_EQ(Text(VW_CASH_POPUP, kCashSailorsPicked), "1");
    EXPECT_EQ(Text(VW_CASH_POPUP, kCashSailorsLeft), "2");
    EXPECT_EQ(Text(VW_CASH_POPUP, kCashTroopsPicked), "0");
}

// Capture counts every survivor not pressed, those the holds had no room for too; the rates go by
// the flagship's flag.
TEST_F(VictoryLootTest, OkPressesThePickedMenAndGrowsInfamy) {
    struct Case {
        uint8_t signal;
        uint32_t sailors;
        int32_t room;
        uint32_t infamy;
    };
    // Each expected value is written as capture plus pressing. With 5 sailors and 2 pressed, 3
    // captured at 8 and 2 pressed at 4, each over 4, give 6 + 2 = 8. Under the pirate flag only
    // capture counts, at 2, so 6/4 = 1. With 9 survivors and room for 5, the 4 left for lack of
    // room join the 3 unpicked: 7 at 8 over 4 is 14, plus 2 gives 16.
    const Case cases[] = {
        {0, 5, 100, (3 * 8) / 4 + (2 * 4) / 4},
        {kCashPirateFlag, 5, 100, (3 * 2) / 4},
        {0, 9, 5, (7 * 8) / 4 + (2 * 4) / 4},
    };
    for (const Case& c : cases) {
        ListShips(1, true);
        // Each case resets infamy and opens a fresh pop-up, so the expected value is that case's
        // gain alone.
        gCampaign.infamy = 0;
        flagship_->signal = c.signal;
        const uint32_t sailorsBefore = static_cast<uint32_t>(flagship_->sailors);
        CashWreck(c.sailors, 0, 0, 40, 0);
        gVictory.freeTons = CashRoomFor(c.room);
        OpenCashPopup();
        ASSERT_TRUE(IsOpen(VW_CASH_POPUP));
        Send(VW_CASH_POPUP, UIEV_ACTIVATED, kCashSailorsMore);
        Send(VW_CASH_POPUP, UIEV_ACTIVATED, kCashSailorsMore);
        // OK is sent as a release; it presses the two picked men into the flagship and empties the
        // wreck's sailors and pesos.
        Send(VW_CASH_POPUP, UIEV_RELEASED, kCashOkButton);
        EXPECT_FALSE(IsOpen(VW_CASH_POPUP));
        EXPECT_EQ(gCampaign.infamy, c.infamy) << int{c.signal} << " " << c.sailors;
        EXPECT_EQ(static_cast<uint32_t>(flagship_->sailors), sailorsBefore + 2);
        EXPECT_EQ(gVictory.wreckSailors, 0u);
        EXPECT_EQ(gVictory.wreckPesos, 0u);
    }
}

// No survivors or no room: the treasure is shared out and the pop-up closes at once; the men stay.
TEST_F(VictoryLootTest, NothingToPressSharesTheTreasureAndCloses) {
    struct Case {
        uint32_t sailors;
        int32_t room;
        int32_t listed;
    };
    // Three cases: no survivors but room; survivors, no room and one listed ship; the same with no
    // listed ships, which also opens the no-more-ships message.
    for (const Case& c : {Case{0, 10, 1}, Case{4, 0, 1}, Case{4, 0, 0}}) {
        ListShips(c.listed, true);
        // Zeroed so that the flagship's pesos afterwards equal the wreck's whole 300.
        flagship_->pesos = 0;
        CashWreck(c.sailors, 0, 0, 300, 0);
        gVictory.freeTons = CashRoomFor(c.room);
        OpenCashPopup();
        EXPECT_FALSE(IsOpen(VW_CASH_POPUP));
        EXPECT_EQ(flagship_->pesos, 300);
        EXPECT_EQ(gVictory.wreckPesos, 0u);
        // The survivors stay in the wreck, neither pressed nor cleared.
        EXPECT_EQ(gVictory.wreckSailors, c.sailors);
        EXPECT_EQ(IsOpen(VW_NO_MORE_SHIPS_MESSAGE), c.listed == 0);
        // The message is closed before the next case so its open check starts from a closed
        // window; the lock is released at the end of each pass.
        LockGuard ui(gUiLock);
        Ui_CloseWindow(Window(VW_NO_MORE_SHIPS_MESSAGE));
    }
}

TEST_F(VictoryLootTest, OkAdvisesOnWhatTheListedShipsStillHold) {
    struct Case {
        float freeTons;
        float goods;
        const char* clip;
    };
    // The first good's base value is set to 1 so each case's goods amount reads directly as value;
    // it is restored at the end.
    const float savedValue = gGoodBaseValue[0];
    gGoodBaseValue[0] = 1;
    // With under half a ton free the clip is the space one. With 50 tons free, 39 goods still
    // listed gives one clip, 60 another, and exactly 40 queues none.
    const Case cases[] = {{0.4f, 100, "gfx/ad/qm/qnospace.smk"},
                          {50, 39, "gfx/ad/cm/mnoloot.smk"},
                          {50, 60, "gfx/ad/qm/qmack7.smk"},
                          {50, 40, ""}};
    for (const Case& c : cases) {
        Pillage_ResetState();
        ListShips(1, true);
        AddRow(0, "Sucre", {c.goods});
        FreeTons(c.freeTons);
        CashWreck(1, 0, 0);
        // Capacity is worked out after FreeTons so that gVictory.freeTons reflects the filled hold
        // before the pop-up opens.
        Pillage_ComputeCapacity();
        // Clips and advisor slots are cleared each case so the last recorded clip belongs to this
        // OK alone; when none is recorded the clip reads as an empty string.
        sClips.clear();
        Advisor_ResetSlots(true);
        OpenCashPopup();
        Send(VW_CASH_POPUP, UIEV_RELEASED, kCashOkButton);
        const std::string clip = sClips.empty() ? "" : sClips.back();
        EXPECT_EQ(clip, c.clip) << c.freeTons << " " << c.goods;
    }
    gGoodBaseValue[0] = savedValue;
}
