// The real main loop, headless, over a small world with a steady wind: the sea map steps the world
// 64 times a frame. A computer fleet sails its route to its town's docking node, the player's
// fleet arrives at a town, and a fleet whose lookout attacks takes the game from the sea map to
// the sailing screen and, engaging with the flagship ahead, to the battle screen.
#include <gtest/gtest.h>

#include <functional>

#include "battle/battle_screen.h"
#include "economy/npc_behaviours.h"
#include "economy/patrol_orders.h"
#include "economy/patrol_routes.h"
#include "economy/world_seams.h"
#include "engine/core/locks.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/screen_fade.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "seamap/map_screen.h"
#include "ships/combat_seams.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_hooks.h"
#include "ships/ship_object.h"
#include "ships/wind_field.h"
#include "tests/ships/sea_row_world.h"
#include "tests/support/headless_driver.h"

namespace {
constexpr uint8_t kEastTown = 4;  // docks at node 5
constexpr uint32_t kLoopStepsPerFrame = 64;
constexpr int kLoopMaxFrames = 400;

// The screens' steps: the world's objects, in the scene mode the screen or a pop-up set.
void LoopWorldStep() { Obj_UpdateAll(); }

void LoopSeaMapInit() {
    Sys_SetScreenRoutines(nullptr, LoopWorldStep, nullptr);
    gScreenId = SCREEN_SEA_MAP;
    gSceneMode = 1;
    Flags_Set(FLAG_MULTI_STEP);
}

class ShipsMainLoopTest : public ::testing::Test {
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
        gNationRelations = {};
        Npc_SetSeamHotspot(-1);
        ASSERT_TRUE(driver.Start());
        ASSERT_TRUE(BuildWorld());
        ASSERT_TRUE(Wind_WriteDemoFile("data/winds.wmp", 96, 64));
        Wind_LoadMaps(6);
        Wind_StartMonth(6);
        gNextScreenInit = LoopSeaMapInit;
        ASSERT_FALSE(driver.RunFrames(1));
        ASSERT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
        gStepsPerFrame = kLoopStepsPerFrame;
    }
    void TearDown() override {
        driver.Close();
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        Nav_FreeSeaChart();
        Nav_FreePatrolRoutes(kEastTown);
        gNationRelations = {};
    }

    // A chart of one row of nodes, the last the docking node of the east town, written and loaded
    // as the game loads its chart (which gives the town its docking-node word).
    static bool BuildWorld() {
        std::vector<NavNode> nodes = RowChartNodes();
        nodes[kNodes - 1].flags = kNavNodeDocking;
        nodes[kNodes - 1].town = kEastTown;
        return LoadRowChart(nodes);
    }

    static ShipObject* Fleet(uint8_t side, int32_t x, int members) {
        ShipObject* leader = RowShip(CLASS_FRIGATE, side, x);
        for (int i = 1; i < members; ++i) Fleet_Join(RowShip(CLASS_SLOOP, side, x), leader);
        return leader;
    }

    // Runs frames until the condition holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kLoopMaxFrames; ++frame) {
            {
                LockGuard world(gUiLock);
                if (done()) return true;
            }
            if (driver.RunFrames(1)) return false;
        }
        return false;
    }

    HeadlessDriver driver;
};

TEST_F(ShipsMainLoopTest, ComputerFleetReachesItsFinalOrderAtTheDockingNode) {
    ShipObject* flagship = Fleet(kSidePlayer, kFirstX - 40 * kSpacing, 1);
    gPlayerFlagship = Ship_Object(flagship);
    flagship->header.flags |= OF_IN_PORT;
    ShipObject* trader = Fleet(2, kFirstX - kSpacing / 2, 3);
    // The town's one berth is taken: the fleet waits at its arrival.
    gDockingNodes[kEastTown].nodes = {DockingNode{kEastTown, kNodes - 1, 0, 1, 0}};
    trader->destinationTown = kEastTown;
    {
        LockGuard world(gUiLock);
        ASSERT_TRUE(Fleet_SendToTown(trader, kEastTown));
    }
    ASSERT_TRUE(RunUntil([&] { return trader->header.root.current->routine == Npc_ArriveTownTick; }));
    EXPECT_EQ(trader->header.x, gSeaChart[kNodes - 1].x);
    EXPECT_EQ(trader->header.y, kRowY);
    for (ShipObject* s = trader->nextInFleet; s != trader; s = s->nextInFleet) {
        EXPECT_EQ(s->header.x, trader->header.x) << "members keep station on the leader";
    }
}

TEST_F(ShipsMainLoopTest, PlayerFleetArrivesAtATown) {
    ShipObject* flagship = Fleet(kSidePlayer, kFirstX - kSpacing / 2, 2);
    gPlayerFlagship = Ship_Object(flagship);
    {
        LockGuard world(gUiLock);
        EXPECT_FALSE(Fleet_SendToTown(flagship, kEastTown));
    }
    ASSERT_TRUE(RunUntil([&] { return (flagship->header.flags & OF_IN_PORT) != 0; }));
    EXPECT_EQ(gCampaign.currentTown, kEastTown);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_TRUE(flagship->nextInFleet->header.flags & OF_IN_PORT);
    EXPECT_EQ(flagship->header.x, gSeaChart[kNodes - 1].x);
}

TEST_F(ShipsMainLoopTest, PatrolGoesRoundItsRing) {
    ShipObject* flagship = Fleet(kSidePlayer, kFirstX - 40 * kSpacing, 1);
    gPlayerFlagship = Ship_Object(flagship);
    flagship->header.flags |= OF_IN_PORT;
    PatrolRoute route;
    for (int32_t node : {1, 3, 5}) {
        PatrolPoint point;
        point.x = gSeaChart[node].x;
        point.y = kRowY;
        route.points.push_back(point);
    }
    gPatrolRoutes[kEastTown].routes = {route};
    gPatrolRoutes[kEastTown].count = 1;
    ShipObject* patrol = Fleet(1, kFirstX, 2);
    patrol->fleetType = FLEET_PATROL;
    patrol->homeTown = kEastTown;
    {
        LockGuard world(gUiLock);
        Nav_StartPatrolRoute(patrol, &gPatrolRoutes[kEastTown].routes[0]);
    }
    std::vector<uint8_t> visited;
    ASSERT_TRUE(RunUntil([&] {
        if (visited.empty() || visited.back() != patrol->patrolPoint) visited.push_back(patrol->patrolPoint);
        return visited.size() >= 5;
    }));
    EXPECT_EQ(visited, (std::vector<uint8_t>{0, 1, 2, 0, 1}));
}

TEST_F(ShipsMainLoopTest, AttackingFleetOpensTheSailingScreenThenTheBattle) {
    ShipObject* flagship = Fleet(kSidePlayer, kFirstX, 1);
    gPlayerFlagship = Ship_Object(flagship);
    ShipObject* enemy = Fleet(2, kFirstX - 15'000, 2);
    enemy->header.heading = 64;
    enemy->aiBytes[3] = 7;
    // A guard of a nation at war with the flag flown: hostile on the sea map, attacking when sailing.
    enemy->fleetType = FLEET_GUARD;
    gCampaign.nation = kNationBritish;
    gNationRelations[2][kNationBritish] = 0;
    ASSERT_TRUE(RunUntil([&] { return gScreenId.load() == SCREEN_SAILING; }));
    {
        // The sailing screen steps the world itself, and its first steps may already have met the
        // enemy: the ships stay where they are.
        LockGuard world(gUiLock);
        gStepsPerFrame = kLoopStepsPerFrame;
    }
    // The switch stops the world at once; the battle screen then takes its own scene mode.
    ASSERT_TRUE(RunUntil([&] { return gNextScreenInit.load() == Battle_ScreenInit; }));
    EXPECT_EQ(gSceneMode, 0);
    // The engaging fleet is placed 20,480 units astern of its heading at the switch.
    EXPECT_NEAR(Math_Distance(enemy->header.x, enemy->header.y, flagship->header.x, flagship->header.y), 20'480, 2);
    ASSERT_TRUE(RunUntil([&] { return gScreenId.load() == SCREEN_BATTLE; }));
    EXPECT_EQ(gSceneMode, 3);
}
}  // namespace
