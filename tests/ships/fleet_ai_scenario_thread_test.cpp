// The fleet AI in the real main loop, headless, over a small world with a steady wind. On the sea
// map a guard of the flag flown sights the player and cruises on round its patrol ring, and a
// hunter at war with that flag alerts the lookout, which takes the game to the sailing screen; there
// the hunter reports, attacks in groups and closes until the battle screen is asked for. A trader
// met on the sailing screen cruises on along its legs, arrives and sails for home; one offering a
// parley sails to the player's food signal and trades rations for pesos in the food window. Two
// runs with one seed tell the same story: the same fleet states, ship bytes and lookout clips.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_screen.h"
#include "economy/npc_behaviours.h"
#include "economy/patrol_orders.h"
#include "economy/patrol_routes.h"
#include "economy/world_seams.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/wire.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "game/save_layouts.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/goods.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/save_ids.h"
#include "runtime/screen_fade.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "seamap/map_screen.h"
#include "seamap/map_state.h"
#include "seamap/parley_popups.h"
#include "seamap/sail_screen.h"
#include "ships/ai_codes.h"
#include "ships/ai_parley.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_hooks.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_stores.h"
#include "ships/wind_field.h"
#include "tests/ships/parley_fixture.h"
#include "tests/ships/sea_row_world.h"
#include "tests/support/headless_driver.h"

namespace {
constexpr uint8_t kTraderTown = 4;  // docks at the last node
constexpr uint8_t kHomeTown = 2;    // docks at node 1
constexpr uint32_t kStepsPerFrame = 64;
constexpr int kScenarioMaxFrames = 400;
constexpr uint32_t kSeed = 1234;

void WorldStep() { Obj_UpdateAll(); }

// The sailing screen as far as the fleet AI needs it: the world stepped, the parley windows.
void SailInit() {
    Sail_Enter();
    Sys_SetScreenRoutines(nullptr, WorldStep, nullptr);
    if (!gSailFoodPopup) MakeParleyWindow(Ai_HandleFoodPopup, &gSailFoodPopup);
    if (!gSailEscortPopup) MakeParleyWindow(Ai_HandleEscortPopup, &gSailEscortPopup);
    if (!gSailInfoPopup) MakeParleyWindow(Ai_HandleInfoPopup, &gSailInfoPopup);
}

// The clips queued, in the order asked: they are asked for by the steps, so they repeat with the seed
// (when the display thread plays them does not).
std::mutex sClipMutex;
std::vector<std::string> sClips;

void RecordClip(const char* path) {
    std::lock_guard lock(sClipMutex);
    sClips.emplace_back(path);
}

// The lookout's reports of a two-ship Spanish trade fleet, and of a three-ship Spanish hunter first
// sighted from the sea map (whose alert asks for the sighting clip) and then from the sailing screen.
const std::vector<std::string> kTraderSighted = {"gfx/ad/cnk/cnahoy1.smk", "gfx/ad/cnk/cn2ships.smk",
                                                 "gfx/ad/cnk/cnspan.smk", "gfx/ad/cnk/cntraders.smk"};
const std::vector<std::string> kHunterSighted = {"gfx/ad/cnk/cnahoy1.smk", "gfx/ad/cnk/cnahoy1.smk",
                                                 "gfx/ad/cnk/cn3ships.smk", "gfx/ad/cnk/cnspan.smk",
                                                 "gfx/ad/cnk/cnpirhunt.smk"};

std::vector<std::string> TakeClips() {
    std::lock_guard lock(sClipMutex);
    return std::exchange(sClips, {});
}

// The sailing screen entered from a known step and random state: the sea map waits for the
// lookout's clip for as many steps as the display thread takes to play it.
void SeededSailInit() {
    Rand_Seed(kSeed);
    gStepCounter = 0;
    SailInit();
}

// The sea map under way: the world stepped, several steps a frame.
void SeaMapInit() {
    Sys_SetScreenRoutines(nullptr, WorldStep, nullptr);
    gScreenId = SCREEN_SEA_MAP;
    gSceneMode = 1;
    Flags_Set(FLAG_MULTI_STEP);
}

// The fleet's ring: as many ships as the leader counts, each led by it, linked both ways, closing
// on the leader.
bool FleetRingHolds(ShipObject* leader) {
    ShipObject* ship = leader;
    for (int32_t i = 0; i < leader->memberCount; ++i) {
        if (!ship || Fleet_LeaderOf(ship) != leader || (i > 0 && ship == leader)) return false;
        if (!ship->nextInFleet || ship->nextInFleet->prevInFleet != ship) return false;
        ship = ship->nextInFleet;
    }
    return ship == leader;
}

// The patrol legs in the leader's order ring, one for each point of its route.
int32_t PatrolLegs(const ShipObject* leader) {
    const BehaviourNode* first = leader->header.root.current;
    int32_t legs = 0;
    const BehaviourNode* node = first;
    for (int i = 0; node && i < 4096; ++i) {
        if (node->routine == Order_PatrolLeg) ++legs;
        node = node->next;
        if (node == first) break;
    }
    return legs;
}

int32_t CurrentOrder(const ShipObject* ship) {
    const BehaviourNode* order = ship->header.root.current;
    return order ? order->orderCode : -1;
}

struct Story {
    std::vector<std::string> log;
    std::vector<uint8_t> ships;
    std::vector<std::string> clips;
};

class FleetAiScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        gGameHooks.resetRenderLists = Render_ResetLists;
        gGameHooks.startFade = Screen_StartFade;
        gGameHooks.waitFade = Screen_WaitFade;
        originalTowns = gTowns;
        ASSERT_TRUE(driver.Start());
        gAdvisorHooks.clipQueued = RecordClip;
        ASSERT_TRUE(BuildChart());
        chartTowns = gTowns;
        ASSERT_TRUE(Wind_WriteDemoFile("data/winds.wmp", 96, 64));
        Wind_LoadMaps(6);
        Wind_StartMonth(6);
        Reset();
    }
    void TearDown() override {
        driver.Close();
        gAdvisorHooks.clipQueued = nullptr;
        TakeClips();
        Reset();
        Nav_FreeSeaChart();
        Nav_FreePatrolRoutes(kTraderTown);
        for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
        gTowns = originalTowns;
    }

    // Each run starts from the chart's towns: trade on arrival changes them.
    void Reset() {
        LockGuard world(gUiLock);
        gTowns = chartTowns;
        Ui_DestroyWindow(gSailFoodPopup);
        Ui_DestroyWindow(gSailEscortPopup);
        Ui_DestroyWindow(gSailInfoPopup);
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Ships_InstallRuntimeHooks();
        gPlayerFlagship = nullptr;
        TakeClips();
        gStepCounter = 0;
        gPhaseCounter = 0;
        gBehaviourSerial = 0;
        gSceneMode = 0;
        gDate = CampaignDate{1650, 6, 0, 1, 12, 0, 0};

        gCampaign.nation = kNationSpanish;
        gCampaign.infamy = 0;
        gCampaign.homeTown = -1;
        gLookoutMode = LOOKOUT_NONE;
        gNationRelations = {};
        gPrevNationRelations = {};
        gGoodBaseValue[kGoodRations] = 10.0f;
        Npc_SetSeamHotspot(-1);
    }

    static bool BuildChart() {
        std::vector<NavNode> nodes = RowChartNodes();
        nodes[kNodes - 1].flags = kNavNodeDocking;
        nodes[kNodes - 1].town = kTraderTown;
        nodes[1].flags = kNavNodeDocking;
        nodes[1].town = kHomeTown;
        return LoadRowChart(nodes);
    }

    static ShipObject* Fleet(uint8_t side, int32_t x, int members, uint8_t type) {
        ShipObject* leader = RowShip(CLASS_FRIGATE, side, x);
        for (int i = 1; i < members; ++i) Fleet_Join(RowShip(CLASS_SLOOP, side, x), leader);
        leader->fleetType = type;
        leader->homeTown = kTraderTown;
        leader->lastTown = kTraderTown;
        leader->destinationTown = kTraderTown;
        return leader;
    }

    // The sea map takes 64 steps a frame; a test that follows a fleet step by step takes fewer.
    void EnterSeaMap(uint32_t stepsPerFrame = kStepsPerFrame) {
        {
            LockGuard world(gUiLock);
            gScreenId = SCREEN_EMPTY;
            gNextScreenInit = SeaMapInit;
        }
        EXPECT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP; }));
        gStepsPerFrame = stepsPerFrame;
    }

    // Runs frames until the condition holds, logging what the watched fleets show as it changes.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kScenarioMaxFrames; ++frame) {
            {
                LockGuard world(gUiLock);
                Record();
                if (done()) return true;
            }
            if (driver.RunFrames(1)) return false;
        }
        return false;
    }

    // The advisor's lock is taken without the interface lock, as the display thread takes it.
    bool RunUntilAdvisorIdle() {
        for (int frame = 0; frame < kScenarioMaxFrames; ++frame) {
            if (Advisor_IsIdle()) return true;
            if (driver.RunFrames(1)) return false;
        }
        return false;
    }

    void Record() {
        std::ostringstream line;
        line << gScreenId.load() << " " << gSceneMode;
        for (const ShipObject* s : watched) {
            line << " | " << int{s->aiBytes[kAiByteState]} << " " << int{s->signal} << " " << std::hex << s->aiFlags
                 << std::dec;
        }
        if (log.empty() || log.back() != line.str()) log.push_back(line.str());
    }

    static std::vector<uint8_t> ShipBytes() {
        Writer out;
        Save_NumberObjects();
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            Layout_Encode(kSavedObjectHeaderLayout, o, out, {});
            Layout_Encode(kSavedShipTailLayout, o, out, {});
        }
        return out.take();
    }

    static void Accept(UiWindow* window) {
        LockGuard ui(gUiLock);
        Ui_SendEvent(window, Ui_FindWindowElement(window, 2), UIEV_ACTIVATED);
    }

    // Each run starts from the same world and the same seed.
    void BeginRun() {
        Reset();
        log.clear();
        Rand_Seed(kSeed);
    }

    Story Told() {
        LockGuard world(gUiLock);
        return Story{log, ShipBytes(), TakeClips()};
    }

    // Runs the scenario twice: both runs tell the same story, which is returned.
    template <typename Run>
    Story TwiceAlike(Run run) {
        const Story first = run();
        const Story second = run();
        EXPECT_EQ(first.log, second.log);
        EXPECT_EQ(first.ships, second.ships);
        EXPECT_EQ(first.clips, second.clips);
        return first;
    }

    HeadlessDriver driver;
    decltype(gTowns) originalTowns{};
    decltype(gTowns) chartTowns{};
    std::vector<const ShipObject*> watched;
    std::vector<std::string> log;
};

TEST_F(FleetAiScenarioTest, TraderSailsToTheFoodSignalAndTradesRations) {
    const auto run = [this]() {
        BeginRun();
        ShipObject* flagship;
        ShipObject* trader;
        {
            LockGuard world(gUiLock);
            flagship = Fleet(kSidePlayer, kFirstX, 1, FLEET_CONTROLLED);
            gPlayerFlagship = Ship_Object(flagship);
            flagship->pesos = 1'000;
            trader = Fleet(kNationSpanish, kFirstX - 5 * kMile, 2, FLEET_TRADE);
            Ship_AddCargo(trader, kGoodRations, 4.0f);
            trader->pesos = 5;
            watched = {trader};
            gScreenId = SCREEN_EMPTY;
            gNextScreenInit = SailInit;
        }
        EXPECT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING; }));
        gStepsPerFrame = kStepsPerFrame;
        // The player signals for food; the trader, offering a parley, answers and sails to him.
        EXPECT_TRUE(RunUntil([&] { return trader->aiBytes[kAiByteState] == AI_PARLEY_OFFER; }));
        {
            LockGuard world(gUiLock);
            flagship->signal = SIGNAL_FOOD;
        }
        EXPECT_TRUE(RunUntil([] { return (gSailFoodPopup->flags & WF_OPEN) != 0; }));
        EXPECT_EQ(gSceneMode, 0);
        EXPECT_LT(trader->distanceToPlayer, kParleyReach);
        EXPECT_EQ(trader->signal, SIGNAL_HAIL);
        EXPECT_EQ(flagship->partner, trader);
        EXPECT_EQ(Ui_ElementText(Ui_FindWindowElement(gSailFoodPopup, 1)),
                  Text_ToCp1252("Vous demandez des vivres pour votre équipage souffrant.  Le capitaine, dans sa grande "
                                "miséricorde, vous offre trois tonnes de ration pour la somme de 60 pesos."));
        Accept(gSailFoodPopup);
        EXPECT_EQ(gSceneMode, 2);
        EXPECT_EQ(flagship->cargo[kGoodRations], 3.0f);
        EXPECT_EQ(flagship->pesos, 940);
        EXPECT_EQ(trader->cargo[kGoodRations], 1.0f);
        EXPECT_EQ(trader->pesos, 65);
        EXPECT_TRUE(trader->aiFlags & AIF_PARLEY_HELD);
        // Its parley held, the trader cruises on.
        EXPECT_TRUE(RunUntil([&] { return trader->aiBytes[kAiByteState] == AI_CRUISE; }));
        EXPECT_EQ(trader->signal, SIGNAL_NONE);
        return Told();
    };
    EXPECT_EQ(TwiceAlike(run).clips, kTraderSighted);
}

TEST_F(FleetAiScenarioTest, HunterAtWarAlertsTheSeaMapThenAttacksInGroupsUntilTheBattle) {
    const auto run = [this]() {
        BeginRun();
        ShipObject* hunter;
        {
            LockGuard world(gUiLock);
            gCampaign.nation = kNationBritish;
            gNationRelations[kNationSpanish][kNationBritish] = 0;
            gNationRelations[kNationBritish][kNationSpanish] = 0;
            gPlayerFlagship = Ship_Object(Fleet(kSidePlayer, kFirstX, 1, FLEET_CONTROLLED));
            hunter = Fleet(kNationSpanish, kFirstX - 5 * kMile, 3, FLEET_PIRATEHUNTER);
            hunter->homeAttitude = 0;
            watched = {hunter};
        }
        EnterSeaMap();
        // At war with the flag flown, the hunter is hostile whatever the draws: the lookout's test
        // answers 2, the sea map stops and waits for the sighting clip.
        EXPECT_TRUE(RunUntil([] { return gScreenStep == Map_StepUntilClipsDone; }));
        EXPECT_TRUE(hunter->aiFlags & AIF_DECIDED_HOSTILE);
        EXPECT_EQ(gSceneMode, 0);
        EXPECT_TRUE(RunUntilAdvisorIdle());
        // Held, the display thread cannot end the fade before the seeded entry is swapped in.
        Disp_SuspendThread();
        EXPECT_TRUE(RunUntil([] { return gNextScreenInit.load() == Sail_Enter; }));
        gNextScreenInit = SeededSailInit;
        Disp_ResumeThread();
        EXPECT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING; }));
        gStepsPerFrame = kStepsPerFrame;
        EXPECT_TRUE(RunUntil([&] { return hunter->aiBytes[kAiByteState] == AI_ATTACK; }));
        EXPECT_EQ(hunter->signal, SIGNAL_ATTACKING);
        EXPECT_TRUE(hunter->aiFlags & AIF_SIZE_REPORTED);
        EXPECT_TRUE(hunter->aiFlags & AIF_NATION_REPORTED);
        EXPECT_TRUE(hunter->aiFlags & AIF_GROUPS_FORMED);
        EXPECT_TRUE(RunUntil([] { return gNextScreenInit.load() == Battle_ScreenInit; }));
        EXPECT_LE(hunter->distanceToPlayer, 20'480);
        return Told();
    };
    EXPECT_EQ(TwiceAlike(run).clips, kHunterSighted);
}

TEST_F(FleetAiScenarioTest, GuardOfTheFlagFlownCruisesOnRoundItsPatrolRing) {
    const auto run = [this]() {
        BeginRun();
        ShipObject* guard;
        {
            LockGuard world(gUiLock);
            ShipObject* flagship = Fleet(kSidePlayer, gSeaChart[3].x, 1, FLEET_CONTROLLED);
            flagship->header.y = kRowY + 2 * kMile;
            gPlayerFlagship = Ship_Object(flagship);
            PatrolRoute route;
            for (int32_t node : {1, 3, 5}) {
                PatrolPoint point;
                point.x = gSeaChart[node].x;
                point.y = kRowY;
                route.points.push_back(point);
            }
            gPatrolRoutes[kTraderTown].routes = {route};
            gPatrolRoutes[kTraderTown].count = 1;
            guard = Fleet(kNationSpanish, kFirstX, 3, FLEET_GUARD);
            guard->homeAttitude = 3;
            Nav_StartPatrolRoute(guard, &gPatrolRoutes[kTraderTown].routes[0]);
            watched = {guard};
        }
        // Some three miles a step: followed step by step.
        EnterSeaMap(1);
        // Sighted, sized up and its nation shown: of the flag flown, the guard signals nothing and
        // cruises on; the lookout keeps quiet.
        EXPECT_TRUE(RunUntil([&] { return (guard->aiFlags & AIF_NATION_REPORTED) != 0; }));
        EXPECT_TRUE(guard->aiFlags & AIF_SIGHTED);
        EXPECT_EQ(guard->aiBytes[kAiByteState], AI_CRUISE);
        EXPECT_EQ(guard->signal, SIGNAL_NONE);
        EXPECT_EQ(gScreenStep, WorldStep);
        EXPECT_EQ(gSceneMode, 1);
        // Beyond 15 miles it loses sight of the player; back along its ring it sights him again.
        std::vector<uint8_t> visited;
        bool lost = false;
        EXPECT_TRUE(RunUntil([&] {
            lost = lost || (guard->aiFlags & AIF_CONTACT_LOST);
            if (visited.empty() || visited.back() != guard->patrolPoint) visited.push_back(guard->patrolPoint);
            return lost && !(guard->aiFlags & AIF_CONTACT_LOST) && (guard->aiFlags & AIF_NATION_REPORTED);
        }));
        EXPECT_GE(visited.size(), 4u);
        for (size_t i = 1; i < visited.size(); ++i)
            EXPECT_EQ(visited[i], (visited[i - 1] + 1) % 3) << "the points in turn";
        EXPECT_EQ(guard->aiBytes[kAiByteState], AI_CRUISE);
        EXPECT_EQ(guard->signal, SIGNAL_NONE);
        EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
        EXPECT_TRUE(FleetRingHolds(guard));
        EXPECT_EQ(guard->memberCount, 3);
        EXPECT_EQ(PatrolLegs(guard), 3);
        return Told();
    };
    TwiceAlike(run);
}

TEST_F(FleetAiScenarioTest, TraderMetOnTheSailingScreenKeepsItsLegsArrivesAndSailsHome) {
    const auto run = [this]() {
        BeginRun();
        ShipObject* trader;
        {
            LockGuard world(gUiLock);
            // Not at war with the flag flown and offering no parley: the trader cruises.
            gCampaign.nation = kNationFrench;
            gNationRelations[kNationSpanish][kNationFrench] = 3;
            gNationRelations[kNationFrench][kNationSpanish] = 3;
            gDockingNodes[kTraderTown].nodes = {DockingNode{kTraderTown, kNodes - 1, 0, 0, 0}};
            gDockingNodes[kHomeTown].nodes = {DockingNode{kHomeTown, 1, 0, 0, 0}};
            ShipObject* flagship = Fleet(kSidePlayer, gSeaChart[4].x + kSpacing / 2, 1, FLEET_CONTROLLED);
            flagship->header.y = kRowY + kMile;
            gPlayerFlagship = Ship_Object(flagship);
            trader = Fleet(kNationSpanish, gSeaChart[4].x, 2, FLEET_TRADE);
            trader->homeTown = kHomeTown;
            trader->lastTown = kHomeTown;
            // Neither friendly nor hostile, as its home town sets it out again at each refit.
            gTowns[kHomeTown].attitudeBase = 3;
            trader->attitude = 3;
            trader->homeAttitude = 3;
            trader->stayInPort = 0;
            Fleet_SendToTown(trader, kTraderTown);
            watched = {trader};
            gScreenId = SCREEN_EMPTY;
            gNextScreenInit = SailInit;
        }
        EXPECT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SAILING; }));
        gStepsPerFrame = kStepsPerFrame;
        EXPECT_TRUE(RunUntil([&] { return (trader->aiFlags & AIF_NATION_REPORTED) != 0; }));
        EXPECT_EQ(trader->aiBytes[kAiByteState], AI_CRUISE);
        EXPECT_EQ(CurrentOrder(trader), ORDER_COMPUTER_LEG);
        EXPECT_EQ(trader->destinationTown, kTraderTown);
        // In its town it trades and sets off for home at once.
        EXPECT_TRUE(RunUntil([&] { return trader->lastTown == kTraderTown; }));
        EXPECT_EQ(trader->destinationTown, kHomeTown);
        EXPECT_FALSE(trader->header.flags & OF_IN_PORT);
        // Met again on the way home, it cruises on along its legs.
        EXPECT_TRUE(RunUntil([&] { return (trader->aiFlags & AIF_NATION_REPORTED) != 0; }));
        EXPECT_EQ(trader->aiBytes[kAiByteState], AI_CRUISE);
        EXPECT_EQ(CurrentOrder(trader), ORDER_COMPUTER_LEG);
        EXPECT_EQ(trader->destinationTown, kHomeTown);
        EXPECT_EQ(trader->signal, SIGNAL_NONE);
        return Told();
    };
    EXPECT_EQ(TwiceAlike(run).clips, kTraderSighted);
}
}  // namespace
