// The victory screen's life cycle on a small world: the beaten ships counted at set-up, the loot
// table, the right-hand window's panels and days, and what the exit writes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/pillage_screen.h"
#include "battle/victory_state.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/render_list.h"
#include "runtime/town_scene_state.h"
#include "ships/ai_codes.h"
#include "ships/fleet_ring.h"
#include "ships/spoils_pool.h"
#include "ships/town_scene.h"
#include "tests/ships/popup_windows.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// Point near which every ship of these tests is placed; At offsets ships eastward from it.
constexpr int32_t kVsX = 4'000'000;
constexpr int32_t kVsY = 3'000'000;
// The set-up reads its windows from this path in the temporary game folder, which WriteLayout
// fills.
constexpr const char* kVsLayoutPath = "gfx/vs/vs.kxt";

std::vector<uint8_t> VsLayout() {
    LayoutDesc layout;
    std::vector<ElementTemplate> rightSide;
    // Right-hand elements 1 to 29 sit one unit apart, and element 100 sits below them; all of them
    // are clickable.
    for (int32_t id = 1; id <= 29; ++id)
        rightSide.push_back(PopupWindows_Element(id, {id, 0, id + 5, 5}, IMG_NONE, 0, EF_CLICKABLE));
    rightSide.push_back(PopupWindows_Element(100, {0, 10, 5, 15}, IMG_NONE, 0, EF_CLICKABLE));
    Ui_AddLayoutWindow(layout, "RightSide", 0, {600, 0, 799, 599}, rightSide);
    // Each panel window gets the same two elements: a clickable 1 and a plain 22.
    const std::vector<ElementTemplate> panel{PopupWindows_Element(1, {0, 0, 9, 9}, IMG_NONE, 0, EF_CLICKABLE),
                                             PopupWindows_Element(22, {10, 0, 19, 9}, IMG_NONE, 0, 0)};
    for (const char* name : {"SeaPillage", "BackDrop", "MessageWindow", "Destroy", "Occupy", "Torture", "StdMessage",
                             "CashPopup", "Booty"})
        Ui_AddLayoutWindow(layout, name, 0, {0, 0, 599, 599}, panel);
    return Ui_WriteLayout(layout);
}

class VictoryScreenTest : public ShipTest {
protected:
    VictoryScreenTest() {
        // Starts from an empty campaign on day 10, so the exits' day arithmetic is easy to follow.
        gCampaign = CampaignState{};
        gTownSurrendered = 0;
        gDate = CampaignDate{1650, 2, 0, 10, 0, 0, 0};
        File_SetGameFolder(folder_.path());
        flagship_ = At(CLASS_GALLEON, kSidePlayer, 0);
        // The galleon leads its own fleet and is the player's flagship that the screen's set-up
        // reads.
        Fleet_MakeLeader(flagship_);
        gPlayerFlagship = Ship_Object(flagship_);
    }
    ~VictoryScreenTest() override {
        // Whatever a test left running is freed the way a load frees it.
        if (Pillage_DaysToPass()) {
            Flags_Set(FLAG_RESTORING_SAVE);
            Pillage_ScreenExit();
        }
        // Screen routines, render lists, town scene state and tuning are reset, so each test
        // starts from the same state.
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        Render_ResetLists();
        gCampaign = CampaignState{};
        gTownSurrendered = 0;
        gTownScene = TownSceneState{};
        gLoadedTown = -1;
        Tune_SetDefaults();
    }

    // Offset dx is added to the x coordinate only; every ship shares kVsY.
    static ShipObject* At(uint32_t shipClass, uint8_t side, int32_t dx) {
        ShipObject* ship = Make(shipClass);
        ship->header.side = side;
        ship->header.x = kVsX + dx;
        ship->header.y = kVsY;
        return ship;
    }
    static ShipObject* Struck(int32_t dx, int32_t pesos = 0) {
        ShipObject* ship = At(CLASS_BRIG, 2, dx);
        ship->header.flags |= OF_STRUCK;
        ship->pesos = pesos;
        return ship;
    }
    void WriteLayout() const { folder_.write(kVsLayoutPath, VsLayout()); }

    static void Init() { Pillage_ScreenInit(); }
    // The handler is called directly with a built event, so WriteLayout must have run first, or
    // the window or element assert fails.
    static void SendRightSide(int32_t code, int32_t id) {
        LockGuard lock(gUiLock);
        UiWindow* window = gVictoryWindows[VW_RIGHT_SIDE];
        ASSERT_NE(window, nullptr);
        UiEvent event;
        event.code = code;
        event.window = window;
        event.element = Ui_FindWindowElement(window, id);
        ASSERT_NE(event.element, nullptr) << id;
        Pillage_RightSideHandler(&event);
    }
    static std::vector<int32_t> RowKinds() {
        std::vector<int32_t> kinds;
        for (int32_t r = 0; r < gVictory.rowCount; ++r) kinds.push_back(gVictory.rows[static_cast<size_t>(r)].kind);
        return kinds;
    }

    TempFolder folder_;
    ShipObject* flagship_ = nullptr;
};

// Two sunk, one burning and one struck enemy; an enemy at the edge of reach; the player's own
// burning and struck ships.
TEST_F(VictoryScreenTest, SetUpSortsWreckageStruckShipsAndTheFleet) {
    for (int32_t dx : {1000, 2000}) {
        ShipObject* sunk = At(CLASS_BRIG, 2, dx);
        sunk->sinkingCountdown = 699;
        sunk->sailors = 11;
        sunk->troops = 7;
        sunk->gunners = 5;
        sunk->pesos = 100;
        sunk->cargo[kGoodJewels] = 0.0f;
    }
    ShipObject* burning = At(CLASS_SLOOP, 2, 3000);
    burning->fireState = 0x4;
    burning->sailors = 3;
    burning->troops = burning->gunners = burning->pesos = 0;
    burning->cargo[kGoodJewels] = 1.5f;
    ShipObject* struck = Struck(4000, 500);
    struck->cargo[kGoodJewels] = 2.0f;
    struck->sailors = 20;
    ShipObject* farStruck = Struck(kVictoryReach, 900);
    ShipObject* nearStruck = Struck(kVictoryReach - 1, 0);
    ShipObject* ownBurning = At(CLASS_BRIG, kSidePlayer, 500);
    ownBurning->fireState = 0x3F;
    ShipObject* ownStruck = At(CLASS_BRIG, kSidePlayer, 600);
    ownStruck->header.flags |= OF_STRUCK;
    flagship_->captiveSailors = 4;
    const ObjRef farRef = Obj_MakeRef(Ship_Object(farStruck));

    Init();

    // Three sunk: the two with a countdown and the burning sloop; the struck ships stay afloat.
    EXPECT_EQ(gVictory.sunkCount, 3);
    // Both sunk ships give 100 and the struck ship gives its 500; the sloop has none.
    EXPECT_EQ(gVictory.wreckPesos, 100u + 100u + 500u);
    EXPECT_FLOAT_EQ(gVictory.wreckJewels, 3.5f);
    // Integer halves: 11 / 2 = 5 for each sunk ship and 3 / 2 = 1 for the sloop, plus the
    // flagship's 4 captives, which are zeroed.
    EXPECT_EQ(gVictory.wreckSailors, 5u + 5u + 1u + 4u);
    // Troops 7 / 2 = 3 and gunners 5 / 2 = 2 for each sunk ship; the sloop had none.
    EXPECT_EQ(gVictory.wreckTroops, 3u + 3u);
    EXPECT_EQ(gVictory.wreckGunners, 2u + 2u);
    EXPECT_EQ(flagship_->captiveSailors, 0);
    // The reach is exclusive: the ship at kVictoryReach - 1 is listed, the one at kVictoryReach is
    // not, and the player's struck ship is never listed.
    ASSERT_EQ(gVictory.captureCount, 2);
    const std::vector<ShipObject*> listed{Pillage_CapturedShip(0), Pillage_CapturedShip(1)};
    EXPECT_NE(std::find(listed.begin(), listed.end(), struck), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), nearStruck), listed.end());
    // A listed ship's pesos and jewels move into the tallies, which is why 500 appears in
    // wreckPesos and 2.0 in wreckJewels.
    EXPECT_EQ(struck->pesos, 0);
    EXPECT_EQ(struck->cargo[kGoodJewels], 0.0f);
    // Two listed ships, one day each.
    EXPECT_EQ(gVictory.daysToPass, 2);
    EXPECT_EQ(gVictory.selected, 0);
    // Untouched: still afloat with its money.
    ASSERT_NE(Obj_Resolve(farRef), nullptr);
    EXPECT_EQ(farStruck->pesos, 900);
    // The player's burning ship has its fire put out rather than being counted as sunk.
    EXPECT_EQ(ownBurning->fireState, 0u);
    for (int32_t i = 0; i < gVictory.captureCount; ++i) EXPECT_NE(Pillage_CapturedShip(i), ownStruck);
    // The money went to the tallies, so the table has no pesos or jewels row.
    for (int32_t kind : RowKinds()) {
        EXPECT_NE(kind, LOOT_PESOS);
        EXPECT_NE(kind, LOOT_JEWELS);
    }
}

TEST_F(VictoryScreenTest, TreasureClipOnlyAboveItsThresholds) {
    struct Case {
        int32_t pesos;
        float jewels;
        const char* clip;
    };
    // The thresholds are strict: 3000 pesos and 25 jewels queue nothing, and when both are passed
    // the pesos clip is the one queued.
    const Case cases[] = {
        {3000, 25.0f, nullptr},
        {3001, 0.0f, "gfx/ad/cm/mtreas.smk"},
        {0, 25.01f, "gfx/ad/cm/mtreab.smk"},
        {3001, 30.0f, "gfx/ad/cm/mtreas.smk"},
    };
    for (const Case& c : cases) {
        Advisor_ResetSlots(false);
        ShipObject* struck = Struck(1000, c.pesos);
        struck->cargo[kGoodJewels] = c.jewels;
        Init();
        const std::string queued = gAdvisorQueue ? std::string(gAdvisorQueue->path.data()) : "";
        EXPECT_EQ(queued, c.clip ? c.clip : "") << c.pesos << " " << c.jewels;
        // Each case exits down the load path and destroys its ship, so the next case sets up with
        // a single struck ship.
        Flags_Set(FLAG_RESTORING_SAVE);
        Pillage_ScreenExit();
        Flags_Clear(FLAG_RESTORING_SAVE);
        Obj_Destroy(Ship_Object(struck));
    }
    Advisor_ResetSlots(false);
}

TEST_F(VictoryScreenTest, LootRowsFollowTheListedShipsInTheirOrder) {
    ShipObject* a = Struck(1000);
    ShipObject* b = Struck(2000);
    for (ShipObject* ship : {a, b}) {
        // Everything is zeroed, so only the values set below build rows.
        ship->sailors = ship->troops = ship->gunners = ship->guns = 0;
        ship->muskets = ship->pistols = ship->grenades = ship->munitions = 0;
        ship->cargo.fill(0.0f);
    }
    a->cargo[3] = 4.5f;
    b->cargo[3] = 1.0f;
    b->troops = 12;
    a->sailors = 9;
    b->munitions = 3 * kLoadPerTon;
    flagship_->troops = 30;
    Init();
    // Goods rows come first, then troops, sailors and munitions, for the rows with something in
    // them.
    EXPECT_EQ(RowKinds(), (std::vector<int32_t>{3, LOOT_TROOPS, LOOT_SAILORS, LOOT_MUNITIONS}));
    // A column per listed ship, in the list's order.
    const size_t ia = Pillage_CapturedShip(0) == a ? 0 : 1;
    const size_t ib = 1 - ia;
    const LootRow& tobacco = gVictory.rows[0];
    // The total is the sum of the columns: 4.5 + 1.0.
    EXPECT_FLOAT_EQ(tobacco.total, 5.5f);
    EXPECT_FLOAT_EQ(tobacco.amount[ia], 4.5f);
    EXPECT_FLOAT_EQ(tobacco.amount[ib], 1.0f);
    EXPECT_EQ(tobacco.iconFrame, 3);
    EXPECT_STREQ(tobacco.name, "Tabac");
    EXPECT_EQ(gVictory.rows[1].iconFrame, 15);
    // inFleet shows what the fleet already holds: the flagship's 30 troops.
    EXPECT_FLOAT_EQ(gVictory.rows[1].inFleet, 30.0f);
    EXPECT_EQ(gVictory.rows[2].iconFrame, 16);
    // The munitions column shows tons: 3 * kLoadPerTon of load is 3.0.
    EXPECT_FLOAT_EQ(gVictory.rows[3].amount[ib], 3.0f);
}

TEST_F(VictoryScreenTest, NoListedShipBuildsNoRow) {
    Init();
    EXPECT_EQ(gVictory.captureCount, 0);
    EXPECT_EQ(gVictory.rowCount, 0);
    // With nothing listed there is no selection, and -1 stands for that.
    EXPECT_EQ(gVictory.selected, -1);
}

// A 65th struck ship is not listed; its money is taken all the same.
TEST_F(VictoryScreenTest, SixtyFifthStruckShipIsNotListedButPaysItsPesos) {
    // Each of the 65 brigs holds 10 pesos, and all 650 are counted even though only kCaptureMax
    // ships are listed.
    for (int32_t i = 0; i < 65; ++i) Struck(100 + i * 10, 10);
    Init();
    EXPECT_EQ(gVictory.captureCount, kCaptureMax);
    EXPECT_EQ(gVictory.wreckPesos, 650u);
}

// Three listed ships, then "Occupy" and "Torture": five days; "Booty" while it is open costs none.
TEST_F(VictoryScreenTest, TownPanelsAddADayEachAndTheExitRunsThem) {
    WriteLayout();
    for (int32_t dx : {1000, 2000, 3000}) Struck(dx);
    gTownSurrendered = 1;
    Init();
    // A surrendered town opens the Booty panel at set-up.
    ASSERT_EQ(gActivePanel, gVictoryWindows[VW_BOOTY]);
    SendRightSide(UIEV_ACTIVATED, 10);
    SendRightSide(UIEV_ACTIVATED, 11);
    SendRightSide(UIEV_ACTIVATED, 12);
    EXPECT_EQ(gActivePanel, gVictoryWindows[VW_TORTURE]);
    EXPECT_EQ(gVictory.daysToPass, 5);
    ASSERT_NE(Pillage_DaysToPass(), nullptr);
    EXPECT_EQ(*Pillage_DaysToPass(), 5);
    Pillage_ScreenExit();
    // The exit runs the five days: day 10 becomes 15, with the hour at 0.
    EXPECT_EQ(gDate.day, 15);
    EXPECT_EQ(gDate.hour, 0);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(Pillage_DaysToPass(), nullptr);
    EXPECT_EQ(gVictoryWindows[VW_RIGHT_SIDE], nullptr);
}

TEST_F(VictoryScreenTest, ShipPanelAndBackToTheTownCostNoDay) {
    WriteLayout();
    Struck(1000);
    gTownSurrendered = 1;
    Init();
    SendRightSide(UIEV_ACTIVATED, 14);
    EXPECT_EQ(gActivePanel, gVictoryWindows[VW_SEA_PILLAGE]);
    SendRightSide(UIEV_ACTIVATED, 15);
    EXPECT_EQ(gActivePanel, gVictoryWindows[VW_BOOTY]);
    // Only the one listed ship's day is counted; the ship panel and the return to the town add
    // none.
    EXPECT_EQ(gVictory.daysToPass, 1);
    // The pressed element 15 keeps its second state after the panel changes.
    EXPECT_TRUE(Ui_FindWindowElement(gVictoryWindows[VW_RIGHT_SIDE], 15)->flags & EF_STATE2);
}

// A sea-map clock row that moves no time never reaches a new day: the exit still ends.
TEST_F(VictoryScreenTest, DayLoopEndsWhenATickMovesNoTime) {
    Struck(1000);
    // With a zero clock row the day loop makes no progress; the date stays at day 10 and the exit
    // still returns.
    gTuning.clockSteps[0] = {0, 0, 0, 0};
    Init();
    Pillage_ScreenExit();
    EXPECT_EQ(gDate.day, 10);
    EXPECT_EQ(gVictory.daysToPass, 1);
}

// 10 troops, 6 gunners and 4 sailors taken: 20 men at the taken-men rate of the flag.
TEST_F(VictoryScreenTest, MenTakenRaiseInfamyByTheFlag) {
    // The same 20 men give 60 under the pirate flag and 20 under no signal.
    for (const auto& [signal, infamy] : {std::pair<uint8_t, uint32_t>{SIGNAL_PIRATE_FLAG, 60}, {0, 20}}) {
        gCampaign.infamy = 0;
        ShipObject* struck = Struck(1000);
        struck->troops = 10;
        struck->gunners = 6;
        struck->sailors = 4;
        flagship_->signal = signal;
        const int32_t crewBefore = flagship_->troops + flagship_->gunners + flagship_->sailors;
        Init();
        // The marks are set by hand in column 0 for every men row, as the screen's buttons would
        // set them.
        for (int32_t r = 0; r < gVictory.rowCount; ++r) {
            LootRow& row = gVictory.rows[static_cast<size_t>(r)];
            if (row.kind < LOOT_SAILORS || row.kind > LOOT_GUNNERS) continue;
            row.taken[0] = row.amount[0];
            row.amount[0] = 0;
        }
        Pillage_ScreenExit();
        EXPECT_EQ(gCampaign.infamy, infamy) << int{signal};
        EXPECT_EQ(struck->troops + struck->gunners + struck->sailors, 0);
        // The taken men join the flagship's crew, and none are left in the battle spoils.
        EXPECT_EQ(flagship_->troops + flagship_->gunners + flagship_->sailors, crewBefore + 20);
        EXPECT_TRUE(struck->aiFlags & kAiFlagPillaged);
        EXPECT_EQ(gBattleSpoils.troops, 0u);
        Obj_Destroy(Ship_Object(struck));
    }
}

// The pending loot of every ship goes aboard; only the leaders are marked to run at once.
TEST_F(VictoryScreenTest, ExitBanksPendingLootAndMarksLeaders) {
    ShipObject* member = At(CLASS_BRIG, kSidePlayer, 700);
    Fleet_Join(member, flagship_);
    member->lootPesos = 250;
    member->lootJewels = 1.5f;
    const float jewelsBefore = member->cargo[kGoodJewels];
    Init();
    // OF_NEW is cleared on the member first, so only the leader is expected to carry it after the
    // exit.
    member->header.flags &= ~OF_NEW;
    Pillage_ScreenExit();
    EXPECT_EQ(member->pesos, 250);
    // Pending jewels go into the jewels cargo, and pending pesos into pesos.
    EXPECT_FLOAT_EQ(member->cargo[kGoodJewels], jewelsBefore + 1.5f);
    EXPECT_EQ(member->lootPesos, 0);
    EXPECT_FALSE(member->header.flags & OF_NEW);
    EXPECT_TRUE(flagship_->header.flags & OF_NEW);
}

// A load frees the screen only: nothing is taken, no day runs, no ship is marked.
TEST_F(VictoryScreenTest, LoadTeardownFreesOnly) {
    WriteLayout();
    ShipObject* struck = Struck(1000);
    struck->troops = 10;
    flagship_->lootPesos = 40;
    Init();
    gVictory.rows[0].taken[0] = 1;
    const uint32_t infamy = gCampaign.infamy;
    const CampaignDate today = gDate;
    // With FLAG_RESTORING_SAVE set, the exit skips taking marked rows, running days and setting an
    // arrest date, and only frees the windows.
    Flags_Set(FLAG_RESTORING_SAVE);
    Pillage_ScreenExit();
    EXPECT_EQ(struck->troops, 10);
    EXPECT_FALSE(struck->aiFlags & kAiFlagPillaged);
    EXPECT_EQ(flagship_->lootPesos, 40);
    EXPECT_EQ(gCampaign.infamy, infamy);
    EXPECT_EQ(gDate.day, today.day);
    EXPECT_EQ(gCampaign.arrestDate, (std::array<uint16_t, 3>{}));
    EXPECT_EQ(gVictoryWindows[VW_RIGHT_SIDE], nullptr);
    EXPECT_EQ(Pillage_DaysToPass(), nullptr);
}

TEST_F(VictoryScreenTest, NoArrestDateIsAWeekOn) {
    struct Case {
        CampaignDate today;
        std::array<uint16_t, 3> expected;
    };
    const Case cases[] = {
        {{1650, 0, 0, 28, 0, 0, 0}, {1650, 1, 4}},
        {{1650, 11, 0, 28, 0, 0, 0}, {1651, 0, 4}},
        {{1650, 3, 0, 10, 0, 0, 0}, {1650, 3, 17}},
        {{1650, 3, 0, 23, 0, 0, 0}, {1650, 3, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pillage_NoArrestDate(c.today), c.expected) << int{c.today.month} << "/" << int{c.today.day};
}

// A missing or cut layout leaves the screen without windows; its step and exit still run.
TEST_F(VictoryScreenTest, MissingOrCutLayoutLeavesNoWindows) {
    const std::vector<uint8_t> whole = VsLayout();
    // Size 0 writes no file at all; 7 bytes and half the layout are cut files. Each pass adds
    // another ship at its own offset.
    for (size_t size : {size_t{0}, size_t{7}, whole.size() / 2}) {
        if (size > 0) folder_.write(kVsLayoutPath, std::vector<uint8_t>(whole.begin(), whole.begin() + size));
        Struck(1000 + static_cast<int32_t>(size));
        Init();
        EXPECT_EQ(gVictoryWindows[VW_RIGHT_SIDE], nullptr) << size;
        Pillage_ScreenFrame();
        Pillage_ScreenExit();
        EXPECT_EQ(Pillage_DaysToPass(), nullptr) << size;
    }
}

// The battle's exit has applied the scene's losses: the screen's set-up does not apply them again.
TEST_F(VictoryScreenTest, TownLossesApplyOncePerLoadedScene) {
    gLoadedTown = 4;
    // A loaded town scene marks its losses applied; with no town loaded (-1), nothing is marked.
    Bldg_ApplyTownLosses();
    EXPECT_TRUE(gTownScene.lossesApplied);
    gLoadedTown = -1;
    gTownScene.lossesApplied = false;
    Bldg_ApplyTownLosses();
    EXPECT_FALSE(gTownScene.lossesApplied);
}
}  // namespace
