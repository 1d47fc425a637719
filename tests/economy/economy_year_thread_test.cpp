// A year of computer fleets through the real main loop (display and input threads, fake clock)
// over a world our writers make: the demo towns with opposite goods and one hostile town, a chart
// joining them, berths and a patrol route. The new game opens the sea map, the player's fleet lies
// at sea far from every route and the world runs a day a frame. After the set-up every town holds
// the fleets its rows give; every day the fleets' loads, crews, stores, stays, berths and hunters
// stay sound; over the year trade happens; one seed gives one world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "econ_fixture.h"
#include "economy/demo_world.h"
#include "economy/npc_fields.h"
#include "economy/npc_spawn.h"
#include "economy/patrol_routes.h"
#include "economy/quartermaster.h"
#include "economy/ship_tables.h"
#include "economy/town_record_io.h"
#include "economy/world_seams.h"
#include "economy/world_setup.h"
#include "engine/core/locks.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/shell/app_shell.h"
#include "game/new_game.h"
#include "game/save_layouts.h"
#include "game/startup.h"
#include "runtime/campaign.h"
#include "runtime/campaign_names.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/save_ids.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_hooks.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/wind_field.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_data.h"

namespace {

constexpr uint16_t kYear = 1680;
constexpr uint8_t kPatrolTown = 48;
constexpr int kStepsPerDay = 24;
constexpr int32_t kCrew = 60;
constexpr float kStartRations = 3.0f;  // a few weeks for the flagship's crew
constexpr uint16_t kListedWarnings = kQuarterRationsLow | kQuarterFoodOutPlayed | kQuarterNoRationsPlayed |
                                     kQuarterStarvingPlayed | kQuarterFreshOutPlayed | kQuarterScurvyPlayed |
                                     kQuarterRumOutPlayed;

std::vector<ShipObject*> LiveShips() {
    std::vector<ShipObject*> ships;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        if (!(o->flags & OF_DESTROYED)) ships.push_back(Ship_From(o));
    }
    return ships;
}

bool IsComputerLeader(const ShipObject* s) {
    return s->header.side != kSidePlayer && (s->header.flags & OF_FLEET_LEADER);
}

// The chart: one docking node per demo town, joined in a chain from west to east.
bool WriteChart() {
    std::vector<uint8_t> towns(kDemoPlaces.begin(), kDemoPlaces.end());
    std::sort(towns.begin(), towns.end(), [](uint8_t a, uint8_t b) { return gTowns[a].x < gTowns[b].x; });
    std::vector<NavNode> nodes(towns.size() + 1);
    for (size_t i = 1; i < nodes.size(); ++i) {
        NavNode& node = nodes[i];
        node.index = static_cast<int32_t>(i);
        node.x = gTowns[towns[i - 1]].x;
        node.y = gTowns[towns[i - 1]].y;
        node.neighbours[0] = i > 1 ? static_cast<int32_t>(i - 1) : 0;
        node.neighbours[1] = i + 1 < nodes.size() ? static_cast<int32_t>(i + 1) : 0;
        node.flags = kNavNodeDocking;
        node.town = towns[i - 1];
    }
    File_CreateFolder("data");
    File_CreateFolder("data/nr");
    const auto hops = Nav_BuildNextHopTable(nodes);
    return File_Write("data/nr/main.nf", Nav_EncodeNodeFile(nodes)) &&
           File_Write("data/nr/main.roo", Nav_EncodeRouteBlobs(hops, static_cast<uint32_t>(nodes.size())));
}

// Two berths at every demo town's docking node, and a patrol route out of one town and back.
bool WriteBerthsAndRoutes() {
    for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
    for (uint8_t t : kDemoPlaces) {
        for (uint8_t d : {0, 4}) gDockingNodes[t].nodes.push_back(DockingNode{t, gTowns[t].dockNode, 64, 0, d});
    }
    const std::string text = Nav_EncodeDockingNodes();
    if (!File_Write(kDockingNodesPath, std::vector<uint8_t>(text.begin(), text.end()))) return false;
    for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
    std::vector<PatrolPoint> points(2);
    points[0].x = gTowns[kPatrolTown].x + 2000000;
    points[0].y = gTowns[kPatrolTown].y;
    points[1].x = gTowns[kPatrolTown].x;
    points[1].y = gTowns[kPatrolTown].y + 2000000;
    File_CreateFolder("Data/Routes");
    return File_Write(Nav_PatrolHeaderPath(kPatrolRoutesFolder, kPatrolTown), Nav_EncodePatrolHeader(1)) &&
           File_Write(Nav_PatrolRoutePath(kPatrolRoutesFolder, kPatrolTown, 0), Nav_EncodePatrolRoute(points));
}

struct YearLog {
    bool sailedAway = false;  // a trading fleet left its home town for another
    bool cameHome = false;    // and later made for home again
    bool stockRoseOnArrival = false;
    int rationsOutDay = -1;  // the first day the flagship went without rations
    int firstDeathDay = -1;
};

// The flagship's provisions: the day its rations ran out, and at the first death from hunger
// (which must come on the 28th day without them) fruit goes aboard. Hunger never takes the last man.
void FollowProvisions(ShipObject* flagship, int day, int32_t menBefore, YearLog& log) {
    ASSERT_GE(flagship->menAboard, 1) << "day " << day;
    ASSERT_EQ(gQuarterWarnings & ~kListedWarnings, 0) << "day " << day;
    if (log.rationsOutDay < 0 && flagship->provisionCounters[TALLY_NO_RATIONS] > 0) log.rationsOutDay = day;
    if (log.firstDeathDay >= 0 || flagship->menAboard >= menBefore) return;
    log.firstDeathDay = day;
    EXPECT_EQ(log.firstDeathDay - log.rationsOutDay + 1, 28);
    Ship_AddCargo(flagship, kGoodFruit, 40.0f);
}

// What a new game on the fixture world sets up, then the flagship put to sea far from every route
// with a few weeks of rations and no other food.
void FixtureNewGame() {
    gNewGameSettings = NewGameSettings{};
    gNewGameSettings.startYear = kYear;
    gNewGameSettings.homeTown = kPatrolTown;
    gNewGameSettings.flagshipClass = CLASS_BRIG;
    Screen_NewGame();
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    Fleet_ClearInPort(flagship);
    flagship->header.x = 20000000;
    flagship->header.y = 150000000;
    // The crew of the rations' reckoning: sixty sailors.
    Ship_RemoveGunners(flagship, flagship->gunners);
    Ship_RemoveTroops(flagship, flagship->troops);
    Ship_AddSailors(flagship, kCrew - flagship->sailors);
    for (uint32_t good = 0; good < kGoodCount; ++good) Ship_RemoveCargo(flagship, good, flagship->cargo[good]);
    Ship_AddCargo(flagship, kGoodRations, kStartRations);
    gSceneMode = 1;
}

class EconomyYearTest : public EconFixture {
protected:
    EconomyYearTest() {
        gClockRoutines = Clock_DefaultRoutines();
        Npc_SetSeamHotspot(-1);
    }
    ~EconomyYearTest() override {
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        Econ_FreeWorld();
        gClockRoutines = Clock_DefaultRoutines();
        gSceneMode = 0;
    }

    // The world's files, then the new game on them through the main loop, a day a frame after it.
    static void NewWorld(HeadlessDriver& driver, uint32_t seed) {
        // The driver puts the shell's hooks back to none.
        Game_InstallHooks();
        gTowns = {};
        gPhaseCounter = 0;
        for (const char* path : {"Data/Econ/TownFilesBin", "Data/Econ/GovernorBin", "Data/Econ/NPCTables"})
            File_CreateFolder(path);
        ASSERT_TRUE(DemoData_WritePalette() && DemoData_WriteColourTables());
        ASSERT_TRUE(Econ_WriteDemoWorld());
        ASSERT_EQ(Econ_ReadTownCoords(kTownCoordsPath), 1);
        ASSERT_TRUE(WriteChart());
        ASSERT_TRUE(Wind_WriteDemoFile("data/winds.wmp", 96, 64));
        ASSERT_TRUE(WriteBerthsAndRoutes());
        ASSERT_TRUE(driver.Start());
        ASSERT_FALSE(driver.RunFrames(2));
        gShipTables = Npc_DefaultShipTables();
        for (auto& column : gOfficerFirstNames) column.fill(OfficerName{'J', 'e', 'a', 'n'});
        for (auto& column : gOfficerSurnames) column.fill(OfficerName{'B', 'a', 'r', 't'});
        Rand_Seed(seed);
        gNextScreenInit = FixtureNewGame;
        ASSERT_FALSE(driver.RunFrames(1));
        ASSERT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
        ASSERT_TRUE(Flags_Any(FLAG_MULTI_STEP));
        gStepsPerFrame = kStepsPerDay;
    }

    // One day of the main loop; the checks then run under the lock the steps hold.
    static void Day(HeadlessDriver& driver) { ASSERT_FALSE(driver.RunFrames(1)); }

    static std::vector<uint8_t> WorldBytes() {
        LockGuard lock(gUiLock);
        Writer out;
        for (const TownRecord& town : gTowns) Town_Encode(town, out);
        Save_NumberObjects();
        for (ShipObject* s : LiveShips()) {
            Layout_Encode(kSavedObjectHeaderLayout, s, out, {});
            Layout_Encode(kSavedShipTailLayout, s, out, {});
        }
        return out.take();
    }
};

void ExpectSetUp() {
    std::map<uint8_t, int> tradeFleets;
    int patrols = 0;
    for (ShipObject* s : LiveShips()) {
        if (s->header.side == kSidePlayer) continue;
        EXPECT_EQ(Npc_ProvisionStore(s, 0), static_cast<float>(s->menAboard * gTuning.storesFactor * 7));
        EXPECT_EQ(Npc_ProvisionStore(s, 3), static_cast<float>(s->menAboard * gTuning.storesFactor * 5));
        if (!IsComputerLeader(s)) continue;
        if (s->fleetType == FLEET_TRADE) ++tradeFleets[s->homeTown];
        if (s->fleetType == FLEET_GUARD) {
            ++patrols;
            EXPECT_EQ(s->homeTown, kPatrolTown);
            EXPECT_FALSE(s->header.flags & OF_IN_PORT) << "patrols are on their route";
        }
    }
    for (uint8_t t : kDemoPlaces) {
        int expected = 0;
        for (const ShipGenRow& row : gShipTables.shipGen) {
            if (gTowns[t].size < row.minSize || gTowns[t].size > row.maxSize) continue;
            for (int kind = 0; kind < kTownShipKinds; ++kind) {
                const auto& groups = gShipTables.townKinds[kind].groups;
                const bool makesShips = groups[0][0] || groups[1][0] || groups[2][0];
                expected += makesShips ? row.counts[kind] : 0;
            }
            break;
        }
        EXPECT_EQ(tradeFleets[t], expected) << "town " << int(t);
    }
    EXPECT_GT(patrols, 0);
}

void ExpectDaySound(int day) {
    std::map<uint8_t, int> hunters;
    for (ShipObject* s : LiveShips()) {
        if (s->header.side == kSidePlayer) continue;
        const int64_t capacity = Npc_HoldCapacity(s);
        int64_t smallArms = 0;
        if (s->fleetType == FLEET_GUARD || s->fleetType == FLEET_PIRATEHUNTER) {
            smallArms = int64_t{s->muskets} * gTuning.musketWeight + int64_t{s->pistols} * gTuning.pistolWeight +
                        int64_t{s->grenades} * gTuning.grenadeWeight;
        }
        ASSERT_GE(s->load, 0) << "day " << day;
        ASSERT_LE(s->load, capacity + smallArms) << "day " << day;
        ASSERT_GE(Npc_TradeAllowance(s), 0.0f) << "day " << day;
        ASSERT_LE(Npc_TradeAllowance(s), Npc_CargoAllowance(s->npcRole, s->shipClass) + 1.0f) << "day " << day;
        for (int32_t n : {s->sailors, s->gunners, s->troops, s->munitions, s->muskets}) ASSERT_GE(n, 0);
        for (int store = 0; store < kProvisionStores; ++store) ASSERT_GE(Npc_ProvisionStore(s, store), 0.0f);
        for (float tons : s->cargo) ASSERT_GE(tons, 0.0f) << "day " << day;
        ASSERT_LT(s->stayInPort, 1800);
        if (IsComputerLeader(s) && s->fleetType == FLEET_PIRATEHUNTER) ++hunters[s->homeTown];
    }
    for (uint8_t t : kDemoPlaces) {
        ASSERT_EQ(gTowns[t].huntersAtSea, hunters[t]) << "day " << day << " town " << int(t);
        const auto& berths = gDockingNodes[t].nodes;
        for (size_t b = 0; b < berths.size(); ++b) {
            if (berths[b].occupied == 0) continue;
            const auto ships = LiveShips();
            const bool named = std::any_of(ships.begin(), ships.end(), [&](ShipObject* s) {
                return IsComputerLeader(s) && s->berth == static_cast<int16_t>(b) && s->destinationTown == t;
            });
            ASSERT_TRUE(named) << "day " << day << " town " << int(t) << " berth " << b;
        }
    }
}

TEST_F(EconomyYearTest, AYearOfFleetsTradingPatrollingAndHunting) {
    HeadlessDriver driver;
    NewWorld(driver, 7);
    if (HasFatalFailure()) return;
    ExpectSetUp();
    YearLog log;
    std::map<ShipObject*, uint8_t> lastTowns;
    for (int day = 0; day < 365; ++day) {
        std::array<uint16_t, kTownCount> arrivals{};
        std::array<std::array<float, kGoodCount>, kTownCount> stocks{};
        for (int t = 0; t < kTownCount; ++t) {
            arrivals[t] = gTowns[t].arrivals;
            stocks[t] = gTowns[t].stock;
        }
        ShipObject* flagship = Ship_From(gPlayerFlagship);
        const int32_t men = flagship->menAboard;
        Day(driver);
        if (HasFatalFailure()) return;
        LockGuard lock(gUiLock);
        ASSERT_EQ(gScreenId.load(), SCREEN_SEA_MAP) << "day " << day;
        ExpectDaySound(day);
        FollowProvisions(flagship, day, men, log);
        if (HasFatalFailure()) return;
        for (uint8_t t : kDemoPlaces) {
            if (gTowns[t].arrivals == arrivals[t]) continue;
            for (int g = 0; g < kGoodCount; ++g) {
                if (stocks[t][g] < 0.0f && gTowns[t].stock[g] > stocks[t][g] + 1.0f) log.stockRoseOnArrival = true;
            }
        }
        for (ShipObject* s : LiveShips()) {
            if (!IsComputerLeader(s) || s->fleetType != FLEET_TRADE) continue;
            if (s->lastTown != s->homeTown && s->destinationTown == s->homeTown) log.cameHome = true;
            if (s->destinationTown != s->homeTown) log.sailedAway = true;
        }
    }
    EXPECT_TRUE(log.sailedAway);
    EXPECT_TRUE(log.cameHome);
    EXPECT_TRUE(log.stockRoseOnArrival);
    EXPECT_GT(log.rationsOutDay, 7);
    EXPECT_GT(log.firstDeathDay, 0);
}

TEST_F(EconomyYearTest, OneSeedGivesTheSameWorld) {
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        HeadlessDriver driver;
        NewWorld(driver, 11);
        if (HasFatalFailure()) return;
        for (int day = 0; day < 40; ++day) Day(driver);
        const auto bytes = WorldBytes();
        driver.Close();
        Obj_DestroyAll();
        Econ_FreeWorld();
        if (run == 0) {
            first = bytes;
        } else {
            ASSERT_EQ(bytes.size(), first.size());
            size_t diff = 0;
            while (diff < bytes.size() && bytes[diff] == first[diff]) ++diff;
            EXPECT_EQ(diff, bytes.size()) << "first difference; the towns take " << kTownCount * kTownRecordSize;
        }
    }
}

}  // namespace
