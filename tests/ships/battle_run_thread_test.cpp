// A sea battle in the real main loop, headless: the battle screen steps the world and the
// overlays, its pop-up windows made by the test. Two ships under attack orders exchange
// broadsides until one strikes or sinks; the player's ship boards an enemy until it strikes, calls off and loots it,
// and takes it as a prize when the pop-up asks for it. After every frame the ships' loads agree with a fresh count and
// no count leaves its range; a seed played twice gives the same battle, another seed another.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "battle/battle_screen.h"
#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/overlay_anim.h"
#include "runtime/render_list.h"
#include "runtime/screen_fade.h"
#include "runtime/tuning.h"
#include "ships/attack_paths.h"
#include "ships/battle_ship_art.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/lifeboats.h"
#include "ships/people_aboard.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_create.h"
#include "ships/ship_hooks.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/ship_stores.h"
#include "ships/unit_popup.h"
#include "ships/wind_field.h"
#include "tests/runtime/world_fixture.h"
#include "tests/ships/popup_windows.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_combat.h"

namespace {
constexpr int32_t kX = 100'000'000;
constexpr int32_t kY = 80'000'000;
constexpr uint8_t kEnemy = 2;
constexpr int kMaxFrames = 600;

class BattleRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        gGameHooks.resetRenderLists = Render_ResetLists;
        gGameHooks.startFade = Screen_StartFade;
        gGameHooks.waitFade = Screen_WaitFade;
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Ships_InstallRuntimeHooks();
        gPlayerFlagship = nullptr;
        gCampaign.fame = 0;
        gCampaign.bounty = 0;
        ASSERT_TRUE(driver.Start());
        ASSERT_TRUE(Wind_WriteDemoFile("data/winds.wmp", 96, 64));
        Wind_LoadMaps(6);
        Wind_StartMonth(6);
        gNextScreenInit = Battle_ScreenInit;
        ASSERT_FALSE(driver.RunFrames(1));
        ASSERT_EQ(gScreenId.load(), SCREEN_BATTLE);
        PopupWindows_Create();
        LockGuard ui(gUiLock);
        // The screen's load points the boarding fight at its own bank; this sea has no folder to load.
        WorldFixture_Bank(actions_, 9, 4, 2, false);
        gBattleShipArt.actions = &actions_;
        WindowTemplate t;
        t.rect = {0, 0, 199, 99};
        t.contentWidth = 200;
        t.contentHeight = 100;
        // The ships open the first salvage window by its slot: the leaving copy bears the same name.
        UiWindow* postBattle = Ui_CreateWindow(&t, &gBattleWindows[BW_POST_SEA_BATTLE]);
        ASSERT_NE(postBattle, nullptr);
        gBattleWindows[BW_POST_SEA_BATTLE] = postBattle;
        std::strcpy(postBattle->name, "PostSeaBattle1");
        Ui_CloseWindow(postBattle);
    }

    bool PostBattleOpen() const { return gBattleWindows[BW_POST_SEA_BATTLE]->flags & WF_OPEN; }
    void TearDown() override {
        {
            LockGuard ui(gUiLock);
            if (gBattleWindows[BW_POST_SEA_BATTLE]) Ui_DestroyWindow(gBattleWindows[BW_POST_SEA_BATTLE]);
            PopupWindows_Destroy();
        }
        driver.Close();
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gBattleShipArt.actions = nullptr;
    }

    static WorldObject* Officer(ShipObject* ship, uint8_t skill1, uint8_t kind) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        LandUnit* unit = Land_AsUnit(object);
        unit->kind = kind;
        unit->skills[0] = skill1;
        object->side = ship->header.side;
        Ship_AddPerson(ship, object);
        return object;
    }

    static ShipObject* Ship(uint32_t shipClass, uint8_t side, int32_t x, int32_t sailors, int32_t gunners,
                            int32_t troops) {
        ShipObject* ship = Ship_Create(shipClass, side);
        ship->header.x = x;
        ship->header.y = kY;
        ship->header.heading = 64;
        Ship_AddSailors(ship, sailors);
        Ship_AddGunners(ship, gunners);
        Ship_AddTroops(ship, troops);
        Ship_MakeCaptain(Officer(ship, 2, kUnitPirateCaptain));
        return ship;
    }

    // Runs frames until the condition holds, checking the ships after each; false when it never did.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            {
                LockGuard world(gUiLock);
                CheckShips();
                Record();
                if (done()) return true;
            }
            if (driver.RunFrames(1)) return false;
        }
        return false;
    }

    void CheckShips() {
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            ShipObject* ship = Ship_From(o);
            const int32_t load = ship->load;
            Ship_RecomputeLoad(ship);
            EXPECT_EQ(ship->load, load) << ship->name.data();
            ship->load = load;
            for (int32_t count : {ship->sailors, ship->gunners, ship->troops, ship->pesos, ship->menAboard}) {
                EXPECT_GE(count, 0) << ship->name.data();
            }
            EXPECT_GE(ship->cargo[kGoodJewels], 0.0f);
        }
    }

    // The fields a replay must repeat: ships and boats.
    void Record() {
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            const ShipObject* s = Ship_From(o);
            log_.insert(log_.end(),
                        {o->x, o->y, o->heading, o->speed, static_cast<int64_t>(o->flags), s->sailors, s->gunners,
                         s->troops, s->pesos, s->load, s->boardingMorale, Battle_UnitPopupKind(&s->popup)});
        }
        for (WorldObject* o = gObjectTypes[OBJ_LIFEBOAT].first; o; o = o->nextOfType) {
            const Lifeboat* b = Lifeboat_From(o);
            log_.insert(log_.end(), {o->x, o->y, b->troops, b->sailors, b->gunners, b->pesos});
        }
        for (WorldObject* o = gObjectTypes[OBJ_CANNONBALL].first; o; o = o->nextOfType) {
            log_.insert(log_.end(), {o->x, o->y, o->z, o->heading, o->speed});
        }
    }

    // An empty sea, its log and counters reset, the draws seeded (under the GUI lock).
    void ClearBattle(uint32_t seed, uint32_t stepsPerFrame) {
        Obj_DestroyAll();
        Fx_ClearOverlays();
        log_.clear();
        Rand_Seed(seed);
        gPhaseCounter = 0;
        gStepCounter = 0;
        gStepsPerFrame = stepsPerFrame;
    }

    // The player boards the enemy, loots it and takes it as a prize.
    void BoardLootAndTake(uint32_t seed) {
        ShipObject* player = nullptr;
        ShipObject* enemy = nullptr;
        {
            LockGuard world(gUiLock);
            ClearBattle(seed, 8);
            player = Ship(CLASS_FRIGATE, kSidePlayer, kX, 40, 20, 120);
            gPlayerFlagship = Ship_Object(player);
            Officer(player, 5, kUnitPirateOfficer);
            enemy = Ship(CLASS_BRIG, kEnemy, kX + 1500, 20, 10, 6);
            enemy->pesos = 300;
            BehaviourNode* node = Order_Push(player, kOrderDeleteWhenDone, kBehavNoLimit, Order_Board, ORDER_BOARD);
            ASSERT_NE(node, nullptr);
            node->target = Obj_MakeRef(Ship_Object(enemy));
            node->flags |= BEHAV_DATA_IS_OBJECT;
            Ship_LeaveAnchor(player);
            // Men and money of a ship gone down nearby, which row to the nearest ship that can take them.
            ShipObject* wreck = Ship(CLASS_SLOOP, kEnemy, kX + 3000, 0, 0, 0);
            for (ShipObject* ship : {player, enemy, wreck}) Ship_FinishPlacement(ship);
            Ship_LaunchLifeboat(wreck, 2, 3, 1, 0, 0.0f);
            Ship_LaunchLifeboat(wreck, 0, 4, 0, 0, 0.0f);
            Ship_LaunchLifeboat(wreck, 0, 0, 0, 80, 1.5f);
            Obj_Destroy(Ship_Object(wreck));
            Ui_CloseWindow(gBattleWindows[BW_POST_SEA_BATTLE]);
        }
        ASSERT_TRUE(RunUntil([&] { return player->header.update == Combat_BoardingMode; }));
        EXPECT_EQ(enemy->header.update, Combat_BoardedMode);
        ASSERT_TRUE(RunUntil([&] { return player->header.update == Combat_LootingMode; }));
        EXPECT_TRUE(enemy->header.flags & OF_STRUCK);
        EXPECT_TRUE(PostBattleOpen());
        {
            LockGuard ui(gUiLock);
            Ui_CloseWindow(gBattleWindows[BW_POST_SEA_BATTLE]);
        }
        EXPECT_EQ(Battle_UnitPopupKind(&player->popup), POPUP_STRUCK_OPTIONS);
        {
            LockGuard world(gUiLock);
            Ship_OpenPopup(player, POPUP_LOOTING, 0);  // the loot button
        }
        ASSERT_TRUE(RunUntil([&] { return Battle_UnitPopupKind(&player->popup) == POPUP_STRUCK_OPTIONS; }));
        EXPECT_EQ(enemy->pesos, 0);
        EXPECT_EQ(player->popupAmountA, 300);
        {
            LockGuard world(gUiLock);
            player->markedSailors = gTuning.crewTable[CLASS_BRIG][1] + 2;
            player->markedTroops = 5;
            Ship_OpenPopup(player, POPUP_TAKING_PRIZE, 0);  // the prize button
        }
        ASSERT_TRUE(RunUntil([&] { return player->partner == nullptr; }));
        EXPECT_EQ(Fleet_LeaderOf(enemy), player);
        EXPECT_EQ(enemy->header.flags & (OF_STRUCK | OF_NEW_PRIZE), OF_NEW_PRIZE);
        EXPECT_EQ(player->fleetCounters[2], 1);
        EXPECT_EQ(enemy->header.side, kSidePlayer);
        ASSERT_TRUE(RunUntil([&] { return player->header.update == Ship_NormalMode; }));
        // Every boat has reached a ship or lost its last man.
        ASSERT_TRUE(RunUntil([] { return Ship_SumLifeboatMen() == 0 && Ship_SumLifeboatPesos() == 0; }));
        EXPECT_FALSE(PostBattleOpen());  // opened once, at the strike
    }

    static ShipObject* Warship(uint32_t shipClass, uint8_t side, int32_t x, uint8_t heading, int32_t guns) {
        ShipObject* ship = Ship(shipClass, side, x, 60, guns * 3, 20);
        ship->header.heading = heading;
        ship->header.phase = static_cast<uint8_t>(Rand_Next());
        Ship_AddGuns(ship, guns);
        Ship_AddMunitions(ship, 50000);
        return ship;
    }

    static bool Gone(const WorldObject* object, uint32_t generation) {
        return object->generation != generation || (object->flags & OF_DESTROYED);
    }

    // Two ships of two sides under attack orders, with the demo attack paths, until one strikes or
    // sinks; then the boats of a wreck reach a ship or drown.
    void Broadsides(uint32_t seed) {
        ShipObject* player = nullptr;
        ShipObject* enemy = nullptr;
        {
            LockGuard world(gUiLock);
            ClearBattle(seed, 16);
            gCampaign.fame = 1000;
            ASSERT_TRUE(DemoCombat_WriteAttackPaths());
            ASSERT_TRUE(Combat_LoadAttackPaths("data/normal.path"));
            player = Warship(CLASS_FRIGATE, kSidePlayer, kX, 64, 30);
            gPlayerFlagship = Ship_Object(player);
            enemy = Warship(CLASS_BRIG, kEnemy, kX + 6000, 192, 12);
            for (ShipObject* ship : {player, enemy}) Ship_FinishPlacement(ship);
            Order_PushAttack(player, enemy, 127, 0, 1, ORDER_ATTACK);
            Order_PushAttack(enemy, player, 127, 0, 1, ORDER_ATTACK);
            Ui_CloseWindow(gBattleWindows[BW_POST_SEA_BATTLE]);
        }
        const uint32_t playerGeneration = player->header.generation;
        const uint32_t enemyGeneration = enemy->header.generation;
        const auto over = [&](const ShipObject* ship, uint32_t generation) {
            return Gone(&ship->header, generation) || (ship->header.flags & (OF_STRUCK | OF_SINKING));
        };
        ASSERT_TRUE(RunUntil([&] { return over(player, playerGeneration) || over(enemy, enemyGeneration); }));
        // A ship going down goes on sinking until it is gone.
        const auto sinking = [&](const ShipObject* ship, uint32_t generation) {
            return !Gone(&ship->header, generation) && (ship->header.flags & OF_SINKING);
        };
        ASSERT_TRUE(RunUntil([&] { return !sinking(player, playerGeneration) && !sinking(enemy, enemyGeneration); }));
    }

    HeadlessDriver driver;
    AnimBank actions_;
    std::vector<int64_t> log_;
};

TEST_F(BattleRunTest, TwoShipsExchangeBroadsidesUntilOneStrikesOrSinks) {
    Broadsides(7);
    EXPECT_TRUE(PostBattleOpen());
}

TEST_F(BattleRunTest, ThePlayerBoardsLootsAndTakesAPrize) { BoardLootAndTake(7); }

TEST_F(BattleRunTest, OneSeedTwiceIsTheSameBattleAnotherDiffers) {
    BoardLootAndTake(7);
    const std::vector<int64_t> first = log_;
    BoardLootAndTake(7);
    EXPECT_EQ(log_, first);
    BoardLootAndTake(8);
    EXPECT_NE(log_, first);
    Broadsides(7);
    const std::vector<int64_t> battle = log_;
    Broadsides(7);
    EXPECT_EQ(log_, battle);
    Broadsides(8);
    EXPECT_NE(log_, battle);
}
}  // namespace
