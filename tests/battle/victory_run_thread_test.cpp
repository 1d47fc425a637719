// The victory screen in the real main loop over the demo folder (threads, fake clock), reached as
// play reaches it: a new game of the menu's year starts beside a merchant fleet that has struck,
// and the flagship attacks it from the sailing screen. A fourth merchant burns: it sinks before
// the screen opens and its survivors wait in the salvage pop-up. The prizes are marked by the
// one-unit buttons and a slider, one crew is killed, one ship stolen and one sunk; the sea map
// then holds what was marked, the infamy the acts earned and the days they took, a saved game
// reads back to the same bytes, and the plundered ship no longer opens the screen. Frames of the
// screen's windows match goldens our own code wrote (BRINEMARK_WRITE_GOLDENS=1 rewrites them).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "battle/salvage_window.h"
#include "battle/victory_loot.h"
#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/platform/backend.h"
#include "runtime/goods.h"
#include "runtime/land_records.h"
#include "runtime/tuning.h"
#include "seamap/sail_orders.h"
#include "ships/ai_codes.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"
#include "tests/battle/battle_run_fixture.h"
#include "tests/battle/victory_run_fixture.h"

namespace {
using namespace victory_run;

// The demo fleet wanted has this many members; PrepareTheAttack takes the first Spanish leader
// whose memberCount matches it, and the screen is expected to list exactly this many ships.
constexpr int32_t kMerchantFleetSize = 3;
// Side number the search in PrepareTheAttack compares with each ship object's side.
constexpr uint8_t kSpanishSide = 2;
// Sailors added to the burning sloop on top of whatever Ship_Create gave it; half of them, 5, are
// expected in the wreck tally.
constexpr int32_t kBurningSailors = 10;
// Each listed ship costs the sea map a day, so leaving with three listed ships moves the calendar
// by three days.
constexpr int32_t kDaysForThreePrizes = 3;
// Money left in the wreck: the salvage pop-up opens only when the sunk ships left money.
constexpr int32_t kBurningPesos = 300;
// Element ids in the screen's windows that ClickWhileRunning and DragSlider address.
constexpr int32_t kMessageOk = 4;
constexpr int32_t kCashOneMoreSailor = 10;
constexpr int32_t kCashOk = 20;
constexpr int32_t kNextShip = 3;
constexpr int32_t kSteal = 55;
constexpr int32_t kKillCrew = 56;
constexpr int32_t kSink = 57;
// One-unit button of the first shown row; two presses mark 2.0 taken.
constexpr int32_t kTakeOneFirstRow = 104;
// Slider of the second shown row, dragged to 3 units.
constexpr int32_t kSecondRowSlider = 113;
// The merchants did not see the pirate flag: the rates of that kind of victim, men killed and taken.
constexpr size_t kUnwarnedKilledRate = 2;
// Index into gTuning.pillageInfamy used for men taken aboard, as the index above is used for men
// killed.
constexpr size_t kUnwarnedTakenRate = 5;

// What each merchant carries, set here: the demo's merchants are dealt their names and stores
// when the demo folder is written, from whatever state the program's earlier tests left.
struct PrizeStores {
    const char* name;
    int32_t sailors;
    int32_t troops;
    int32_t gunners;
    int32_t guns;
    int32_t muskets;
};
// One entry per prize, in fleet order: PrepareTheAttack stocks prizes[i] with kPrizeStores[i].
constexpr std::array<PrizeStores, 3> kPrizeStores{
    {{"Santa Rosa", 11, 9, 30, 12, 10}, {"San Pedro", 14, 6, 24, 10, 8}, {"La Esperanza", 9, 4, 16, 8, 6}}};
// The same sugar and tobacco go into each prize, so every prize has at least two goods rows.
constexpr float kPrizeSugar = 10.1f;
constexpr float kPrizeTobacco = 3.5f;

// Emptied and stocked through the ship's own stores, which keep its counts in step.
void StockThePrize(ShipObject* ship, const PrizeStores& stores) {
    // The name is cleared first, and strncpy copies at most size - 1 characters, so the last byte
    // stays zero even when the new name is longer.
    std::fill(ship->name.begin(), ship->name.end(), '\0');
    std::strncpy(ship->name.data(), stores.name, ship->name.size() - 1);
    // Each good is removed by its full amount through the stores call rather than zeroed by hand,
    // so the ship's counts stay in step with its cargo.
    for (uint32_t good = 0; good < kGoodCount; ++good) Ship_RemoveCargo(ship, good, ship->cargo[good]);
    Ship_RemoveSailors(ship, ship->sailors);
    Ship_RemoveTroops(ship, ship->troops);
    Ship_RemoveGunners(ship, ship->gunners);
    Ship_RemoveGuns(ship, ship->guns);
    Ship_RemoveMuskets(ship, ship->muskets);
    Ship_RemovePistols(ship, ship->pistols);
    Ship_RemoveGrenades(ship, ship->grenades);
    Ship_RemoveMunitions(ship, ship->munitions);
    Ship_AddCargo(ship, kGoodSugar, kPrizeSugar);
    Ship_AddCargo(ship, kGoodTobacco, kPrizeTobacco);
    Ship_AddSailors(ship, stores.sailors);
    Ship_AddTroops(ship, stores.troops);
    Ship_AddGunners(ship, stores.gunners);
    Ship_AddGuns(ship, stores.guns);
    Ship_AddMuskets(ship, stores.muskets);
    // Money is zeroed directly; any leftover lootPesos or lootJewels would be banked at the exit
    // and change the expected cargo.
    ship->pesos = 0;
    ship->lootPesos = 0;
    ship->lootJewels = 0.0f;
    // The load is counted again after the changes, so the stored load matches a fresh count when
    // ExpectFreshLoads checks it.
    Ship_RecomputeLoad(ship);
}

// Demo sailing settings with the year and home town replaced.
NewGameSettings VictoryNewGameSettings() {
    NewGameSettings settings = DemoSailing_NewGameSettings();
    settings.startYear = 1625;
    settings.homeTown = 75;
    return settings;
}

uint32_t KilledInfamy(const ShipObject* ship) {
    // Each group of men is divided by 4 on its own, so remainders drop per group. With a rate of
    // 2, 11 sailors, 9 troops and 30 gunners give 5 + 4 + 15 = 24, not 100 / 4 = 25.
    const uint32_t rate = gTuning.pillageInfamy[kUnwarnedKilledRate];
    uint32_t infamy = 0;
    for (int32_t men : {ship->sailors, ship->troops, ship->gunners}) infamy += rate * static_cast<uint32_t>(men) / 4;
    return infamy;
}

uint32_t TakenInfamy(const ShipObject* ship) {
    // Unlike KilledInfamy, the men are summed first and divided once.
    const auto men = static_cast<uint32_t>(ship->sailors + ship->troops + ship->gunners);
    return men * gTuning.pillageInfamy[kUnwarnedTakenRate] / 4;
}

// The row shown in the table's slot, acting on the selected ship: rows it holds nothing of are skipped.
int32_t ShownRow(int32_t slot) {
    // The caller must read gVictory under the UI lock, as Read does.
    const int32_t ship = gVictory.selected;
    int32_t row = gVictory.firstShownRow;
    // k counts only the rows that are shown. With firstShownRow 0 and the ship holding goods only
    // in rows 0 and 2, slot 1 gives row 2, and a slot past the last shown row gives -1.
    for (int32_t k = 0; row < gVictory.rowCount; ++row) {
        const LootRow& r = gVictory.rows[static_cast<size_t>(row)];
        if (r.amount[static_cast<size_t>(ship)] == 0.0f && r.taken[static_cast<size_t>(ship)] == 0.0f) continue;
        if (k++ == slot) return row;
    }
    return -1;
}

float FleetCargo(ShipObject* flagship, int32_t good) {
    float tons = 0.0f;
    ShipObject* ship = flagship;
    // The walk follows nextInFleet from the flagship and stops after memberCount ships, or earlier
    // at a null link.
    for (int32_t i = 0; ship && i < flagship->memberCount; ++i, ship = ship->nextInFleet) tons += ship->cargo[good];
    return tons;
}

class VictoryRun : public BattleRun {
protected:
    // FLAG_NO_SAVE is cleared here so the flag does not outlive this test.
    ~VictoryRun() override { Flags_Clear(FLAG_NO_SAVE); }

    void StartBesideTheMerchants() {
        ASSERT_TRUE(driver.Start());
        {
            LockGuard lock(gUiLock);
            gPhaseCounter = 0;
        }
        Menu_StartNewGame(VictoryNewGameSettings());
        // Menu_StartNewGame only queues the change; the wait ends once the sea map runs with no
        // screen init left pending.
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !gNextScreenInit.load(); }));
        {
            LockGuard lock(gUiLock);
            // The pending init is written under the UI lock because the loop thread reads it.
            gNextScreenInit = main_loop_run::SeededSailEnter;
        }
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
    }

    // The demo's Spanish merchants in fleet order, their colours struck, a burning fourth joined to
    // them, all brought alongside; the flagship with an officer to spare and sailors to lend.
    void PrepareTheAttack() {
        flagship = Ship_From(Camp_LiveFlagship());
        ASSERT_NE(flagship, nullptr);
        // prizes.empty() ends the search at the first fleet that matches.
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o && prizes.empty(); o = o->nextOfType) {
            ShipObject* ship = Ship_From(o);
            // A fleet is taken only when it is on the Spanish side, is led by this ship, has the
            // wanted size and is not in port.
            if (o->side != kSpanishSide || Fleet_LeaderOf(ship) != ship || ship->memberCount != kMerchantFleetSize ||
                (o->flags & OF_IN_PORT))
                continue;
            // The loop walks from the leader and stops at memberCount ships, so prizes keeps fleet
            // order.
            for (ShipObject* s = ship; s && static_cast<int32_t>(prizes.size()) < ship->memberCount; s = s->nextInFleet)
                prizes.push_back(s);
        }
        ASSERT_EQ(static_cast<int32_t>(prizes.size()), kMerchantFleetSize);
        for (ShipObject* prize : prizes) prize->header.flags |= OF_STRUCK;
        for (size_t i = 0; i < prizes.size(); ++i) StockThePrize(prizes[i], kPrizeStores[i]);
        // The sloop is created on the prizes' side and joined to their fleet, so it counts among
        // the beaten ships when the screen sets up.
        ShipObject* burning = Ship_Create(CLASS_SLOOP, prizes[0]->header.side);
        Fleet_Join(burning, prizes[0]);
        burning->header.flags |= OF_STRUCK;
        burning->fireState = 1;
        Ship_AddSailors(burning, kBurningSailors);
        // The salvage pop-up follows the sunk-ships message only when the wreckage left money.
        burning->pesos = kBurningPesos;
        // Integer halves of each group. The sloop's own troops and gunners from Ship_Create are
        // counted too, which is why this is read from the ship rather than from the constant.
        wreckMen = burning->sailors / 2 + burning->troops / 2 + burning->gunners / 2;
        std::vector<ShipObject*> alongside = prizes;
        alongside.push_back(burning);
        for (size_t i = 0; i < alongside.size(); ++i) {
            // The ships are placed 2000, 2800, 3600 and 4400 units west of the flagship, so none
            // overlap and all are within reach.
            alongside[i]->header.x = flagship->header.x - 2'000 - static_cast<int32_t>(i) * 800;
            alongside[i]->header.y = flagship->header.y;
        }
        WorldObject* officer = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(officer)->kind = kUnitPirateOfficer;
        officer->side = kSidePlayer;
        Ship_AddPerson(flagship, officer);
        Ship_AddSailors(flagship, 60);
        Ship_RecomputeLoad(flagship);
        // Infamy is read after the attack order, so it is the baseline the later expectations add
        // to.
        Sail_AttackShip(flagship, prizes[0]);
        infamy = gCampaign.infamy;
    }

    void AttackTheStruckMerchants() {
        // The display thread stays suspended from the set-up until the init has been swapped, so
        // it cannot run the screen change in between.
        Disp_SuspendThread();
        {
            LockGuard lock(gUiLock);
            PrepareTheAttack();
        }
        // The loop queues Pillage_ScreenInit, and the test replaces it with the seeded init before
        // the loop runs it.
        ASSERT_TRUE(RunUntil([] { return gNextScreenInit.load() == Pillage_ScreenInit; }));
        gNextScreenInit = main_loop_run::SeededVictoryInit;
        // The cursor is parked at the rest point before the screen draws its first frame.
        Input_SetMousePos(kRestX, kRestY);
        Disp_ResumeThread();
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_PILLAGE && !gNextScreenInit.load(); }));
        // The sunk-ships message is the first window expected on the new screen.
        ASSERT_TRUE(RunUntil([this] { return WindowOpen("StdMessage"); }));
    }

    ShipObject* flagship = nullptr;
    std::vector<ShipObject*> prizes;
    // Filled by the test body from Pillage_CapturedShip, which may order the ships differently
    // from prizes.
    std::vector<ShipObject*> listed;  // in the screen's order
    int32_t wreckMen = 0;
    uint32_t infamy = 0;
};

TEST_F(VictoryRun, StruckMerchantsArePlunderedAndTheSeaMapHoldsTheSpoils) {
    ASSERT_NO_FATAL_FAILURE(StartBesideTheMerchants());
    ASSERT_NO_FATAL_FAILURE(AttackTheStruckMerchants());
    // The date on entry is the start of the day count checked on the sea map.
    const CampaignDate entered = Read<CampaignDate>([] { return gDate; });
    ASSERT_NE(Read<int32_t>([this] { return flagship->signal; }), 5) << "the rates below are the other flag's";
    // Neither flag bit is set on any prize, so the infamy expected below uses the rates for
    // unwarned victims.
    for (ShipObject* prize : prizes) ASSERT_EQ(prize->aiFlags & (AIF_STRUCK_AT_FLAG | AIF_PIRATE_FLAG_ALARM), 0u);

    SCOPED_TRACE("the burning merchant sank before the screen opened: its survivors are offered");
    EXPECT_EQ(Read<int32_t>([] { return gVictory.captureCount; }), kMerchantFleetSize);
    for (int32_t i = 0; i < kMerchantFleetSize; ++i)
        listed.push_back(Read<ShipObject*>([i] { return Pillage_CapturedShip(i); }));
    for (ShipObject* ship : listed) EXPECT_NE(std::find(prizes.begin(), prizes.end(), ship), prizes.end());
    EXPECT_EQ(Read<int32_t>([] { return gVictory.sunkCount; }), 1);
    // Only the sloop sank: its 10 added sailors give 5 here.
    EXPECT_EQ(Read<uint32_t>([] { return gVictory.wreckSailors; }), uint32_t{kBurningSailors / 2});
    EXPECT_TRUE(WindowOpen("RightSide"));
    EXPECT_TRUE(WindowOpen("SeaPillage"));
    EXPECT_EQ(ElementText("StdMessage", 2), Text_ToCp1252("1 navire coulé avant que vous ne puissiez l'atteindre."));
    ASSERT_NO_FATAL_FAILURE(Shoot("StdMessage", "victory_sunk_message.bmp"));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("StdMessage", kMessageOk));
    ASSERT_TRUE(WindowOpen("CashPopup"));
    // Two presses mark two sailors to be pressed, as the counter text confirms.
    for (int press = 0; press < 2; ++press) ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("CashPopup", kCashOneMoreSailor));
    EXPECT_EQ(ElementText("CashPopup", 11), "2");
    ASSERT_NO_FATAL_FAILURE(Shoot("CashPopup", "victory_cash_popup.bmp"));
    // Both rates are read before OK closes the pop-up.
    const uint32_t capture = Read<uint32_t>([] { return Salvage_CaptureRate(); });
    const uint32_t pressing = Read<uint32_t>([] { return Salvage_PressingRate(); });
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("CashPopup", kCashOk));
    EXPECT_FALSE(WindowOpen("CashPopup"));
    // The two pressed men pay the pressing rate and the rest of the wreck's men pay the capture
    // rate, each divided by 4. With 5 men, a capture rate of 4 and a pressing rate of 6, this adds
    // 3 * 4 / 4 + 12 / 4 = 6.
    infamy += static_cast<uint32_t>(wreckMen - 2) * capture / 4 + 2 * pressing / 4;
    EXPECT_EQ(Read<uint32_t>([] { return gCampaign.infamy; }), infamy);

    SCOPED_TRACE("the first prize's goods marked by the one-unit button and the slider");
    const int32_t firstRow = Read<int32_t>([] { return ShownRow(0); });
    const int32_t secondRow = Read<int32_t>([] { return ShownRow(1); });
    // The two rows must differ and be in order; the second must be a goods row, so its marked
    // units can be found in the fleet's cargo later.
    ASSERT_TRUE(firstRow >= 0 && secondRow > firstRow);
    ASSERT_LT(Read<int32_t>([secondRow] { return gVictory.rows[static_cast<size_t>(secondRow)].kind; }), kGoodCount);
    for (int press = 0; press < 2; ++press) ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SeaPillage", kTakeOneFirstRow));
    ASSERT_NO_FATAL_FAILURE(DragSlider("SeaPillage", kSecondRowSlider, 3));
    const auto taken = [](int32_t row) {
        // Column 0 is the first listed ship, the one selected while these rows are marked.
        return Read<float>([row] { return gVictory.rows[static_cast<size_t>(row)].taken[0]; });
    };
    EXPECT_FLOAT_EQ(taken(firstRow), 2.0f);
    EXPECT_FLOAT_EQ(taken(secondRow), 3.0f);
    ASSERT_NO_FATAL_FAILURE(Shoot("SeaPillage", "victory_sea_pillage.bmp"));

    SCOPED_TRACE("with the holds full, one more unit is refused");
    float filler = 0.0f;
    {
        LockGuard lock(gUiLock);
        Pillage_ComputeCapacity();
        // One ton more than the free space is loaded, so not even one unit fits; the rows are
        // refreshed so the screen sees the full holds.
        filler = gVictory.freeTons + 1.0f;
        flagship->cargo[kGoodJewels - 1] += filler;
        Ship_RecomputeLoad(flagship);
        Pillage_RefreshLootRows();
    }
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SeaPillage", kTakeOneFirstRow));
    EXPECT_FLOAT_EQ(taken(firstRow), 2.0f);
    {
        LockGuard lock(gUiLock);
        // The filler comes off again, so the later cargo and load checks see only the marked
        // goods.
        flagship->cargo[kGoodJewels - 1] -= filler;
        Ship_RecomputeLoad(flagship);
        Pillage_RefreshLootRows();
    }

    SCOPED_TRACE("the first prize's crew killed, the second stolen, the third sunk");
    // The infamy is computed before the click because killing the crew zeroes these counts.
    infamy += Read<uint32_t>([this] { return KilledInfamy(listed[0]); });
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SeaPillage", kKillCrew));
    EXPECT_EQ(Read<int32_t>([this] { return listed[0]->sailors + listed[0]->troops + listed[0]->gunners; }), 0);
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SeaPillage", kNextShip));
    infamy += Read<uint32_t>([this] { return TakenInfamy(listed[1]); });
    // Stealing takes the ship off the list, so the selection at index 1 now holds the third prize,
    // and the sink acts on listed[2].
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SeaPillage", kSteal));
    EXPECT_EQ(Read<ShipObject*>([this] { return Fleet_LeaderOf(listed[1]); }), flagship);
    EXPECT_EQ(Read<int32_t>([] { return gVictory.selected; }), 1);
    infamy += Read<uint32_t>([this] { return KilledInfamy(listed[2]); });
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SeaPillage", kSink));
    // Only the killed-crew prize stays listed after the steal and the sink.
    EXPECT_EQ(Read<int32_t>([] { return gVictory.captureCount; }), 1);
    EXPECT_EQ(Read<ShipObject*>([] { return Pillage_CapturedShip(0); }), listed[0]);
    EXPECT_EQ(Read<uint32_t>([] { return gCampaign.infamy; }), infamy);

    SCOPED_TRACE("the sea map: the marks in the fleet, a day for each prize, the prize plundered");
    std::array<float, 2> before{};
    const std::array<int32_t, 2> goods{
        Read<int32_t>([firstRow] { return gVictory.rows[static_cast<size_t>(firstRow)].kind; }),
        Read<int32_t>([secondRow] { return gVictory.rows[static_cast<size_t>(secondRow)].kind; })};
    // Fleet totals are taken before leaving; the marks go aboard only at the exit.
    for (size_t i = 0; i < goods.size(); ++i)
        before[i] = Read<float>([this, &goods, i] { return FleetCargo(flagship, goods[i]); });
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("RightSide", kLeaveForTheSeaMap));
    // The leave button asks the screen-change question, and Yes confirms it.
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("StdMessage", kConfirmYes));
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !gNextScreenInit.load(); }));
    for (size_t i = 0; i < goods.size(); ++i)
        EXPECT_NEAR(Read<float>([this, &goods, i] { return FleetCargo(flagship, goods[i]); }),
                    before[i] + (i == 0 ? 2.0f : 3.0f), 1e-3f);
    ExpectFreshLoads(flagship);
    EXPECT_EQ(Read<uint32_t>([] { return gCampaign.infamy; }), infamy);
    EXPECT_EQ(DayNumber(Read<CampaignDate>([] { return gDate; })) - DayNumber(entered), kDaysForThreePrizes);
    // The prize still listed at the exit is marked as plundered.
    EXPECT_NE(Read<uint32_t>([this] { return listed[0]->aiFlags & kAiFlagPillaged; }), 0u);

    SCOPED_TRACE("a saved game reads back to the same bytes");
    ASSERT_NO_FATAL_FAILURE(ExpectSaveLoadSave(driver));

    SCOPED_TRACE("the plundered prize, met again on the sailing screen, opens nothing");
    // Met, not attacked: the player's attack takes the plundered mark off.
    {
        LockGuard lock(gUiLock);
        gNextScreenInit = main_loop_run::SeededSailEnter;
    }
    ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING && !gNextScreenInit.load(); }));
    Disp_SuspendThread();
    {
        LockGuard lock(gUiLock);
        flagship = Ship_From(Camp_LiveFlagship());
        ShipObject* plundered = nullptr;
        // Any ship not on the player's side that carries the mark is taken; if several do, the
        // last one in the list wins.
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
            if (o->side != kSidePlayer && (Ship_From(o)->aiFlags & kAiFlagPillaged)) plundered = Ship_From(o);
        ASSERT_NE(plundered, nullptr);
        // The plundered ship is placed alongside and set to engaging, as a ship about to start a
        // fight would be.
        plundered->header.x = flagship->header.x - 2'000;
        plundered->header.y = flagship->header.y;
        plundered->aiBytes[3] = kEngagingState;
    }
    Disp_ResumeThread();
    ASSERT_FALSE(driver.RunFrames(30));
    // Thirty frames later the sailing screen is still running and no screen change is pending.
    EXPECT_EQ(gScreenId.load(), uint32_t{SCREEN_SAILING});
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
}
}  // namespace
