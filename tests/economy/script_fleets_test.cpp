// Live scripted fleets: their spawning from a fleet file, the day the schedule starts them and
// the voyage from stop to stop until the last one ends them.
#include <gtest/gtest.h>

#include <cstdio>

#include "economy/script_fleets.h"
#include "economy/script_schedule.h"
#include "engine/files/game_folder.h"
#include "runtime/campaign_names.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/people_aboard.h"
#include "tests/economy/town_setup.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Chart nodes sit on one row 1,000,000 apart starting at x = 100,000,000; towns are placed 50,000
// above that row.
constexpr int32_t kRowY = 80'000'000;
constexpr int32_t kFirstX = 100'000'000;
constexpr int32_t kSpacing = 1'000'000;
constexpr uint8_t kTownA = 4;
constexpr uint8_t kTownB = 9;
constexpr uint8_t kTownC = 12;

// Gunners, troops, munitions and muskets are fixed and pesos are 100 × town, so a stop at kTownA
// carries 400 pesos and one at kTownC carries 1200.
ScriptLeg Leg(uint8_t town, uint8_t sailors, uint8_t cannons) {
    ScriptLeg leg;
    leg.town = town;
    leg.sailors = sailors;
    leg.gunners = 10;
    leg.troops = 5;
    leg.cannons = cannons;
    leg.munitions = 3;
    leg.pesos = 100 * town;
    leg.muskets = 4;
    return leg;
}

class ScriptFleetTest : public ShipTest {
protected:
    // Node 0 stays a default entry and 0 in a neighbour slot marks no link, so node 1 links only
    // to node 2 and node 5 only to node 4. Routes are built from the finished chart. Column 2 of
    // both officer name tables is filled so names drawn from that column have text.
    ScriptFleetTest() {
        File_SetGameFolder(folder.path());
        File_CreateFolder("Data/ScriptFleets");
        // Nodes 1..5 along one row, each linked to the next; towns dock at nodes 1, 3 and 5.
        gSeaChart.assign(6, NavNode{});
        for (int32_t i = 1; i <= 5; ++i) {
            NavNode& node = gSeaChart[i];
            node.index = i;
            node.x = kFirstX + (i - 1) * kSpacing;
            node.y = kRowY;
            node.neighbours[0] = i > 1 ? i - 1 : 0;
            node.neighbours[1] = i < 5 ? i + 1 : 0;
        }
        Nav_AttachRoutes(gSeaChart, Nav_BuildNextHopTable(gSeaChart));
        TownSetup_Reset();
        TownSetup_Place(kTownA, 1, kFirstX, kRowY - 50'000);
        TownSetup_Place(kTownB, 3, kFirstX + 2 * kSpacing, kRowY - 50'000);
        TownSetup_Place(kTownC, 5, kFirstX + 4 * kSpacing, kRowY - 50'000);
        TownSetup_Attitude(kTownA, 4, 1);
        for (int row = 0; row < kOfficerSurnameRows; ++row) {
            std::snprintf(gOfficerSurnames[row][2].data(), kOfficerNameBytes, "Nom%d", row);
        }
        for (int row = 0; row < kOfficerFirstNameRows; ++row) {
            std::snprintf(gOfficerFirstNames[row][2].data(), kOfficerNameBytes, "Juan%d", row);
        }
    }
    // The schedule, objects, chart and towns are globals, so each is cleared for the next test.
    ~ScriptFleetTest() override {
        Script_FreeSchedule();
        Obj_DestroyAll();
        gSeaChart.clear();
        TownSetup_Reset();
    }

    // A flagship with three stops A, B, C; a class-9 ship and a sloop with no legs, neither of
    // which joins the fleet (the spawned leader counts 2 members); and an escort with one stop.
    static ScriptFleetFile ThreeLegFleet() {
        ScriptFleetFile fleet;
        fleet.nation = 2;
        ScriptShipPlan flagship{
            "Santa Ana", CLASS_GALLEON, {Leg(kTownA, 50, 20), Leg(kTownB, 40, 16), Leg(kTownC, 30, 12)}};
        flagship.legs[0].officers = 2;
        flagship.legs[0].cargo[3] = 10.0f;
        ScriptShipPlan escort{"Pilar", CLASS_BRIG, {Leg(kTownA, 20, 8)}};
        ScriptShipPlan unbuildable{"Nada", 9, {Leg(kTownA, 1, 1)}};
        fleet.ships = {flagship, unbuildable, escort, ScriptShipPlan{"Sin piernas", CLASS_SLOOP, {}}};
        return fleet;
    }

    TempFolder folder;
};

TEST_F(ScriptFleetTest, SpawnMakesTheFleetAtItsFirstTownAndSendsItToTheSecond) {
    ASSERT_TRUE(Script_WriteFleetFile("armada.bin", ThreeLegFleet()));
    ScriptFleet fleet;
    ASSERT_TRUE(Script_SpawnFleet(fleet, "armada.bin"));
    ShipObject* leader = Ship_From(Obj_Resolve(fleet.leader));
    ASSERT_NE(leader, nullptr);
    // After spawning, the fleet has done its first leg: the leader carries that leg's loadout (50
    // sailors, 20 guns, munitions 3 stored as 3 × 2048 = 6144, pesos 400) and heads for the second
    // stop.
    EXPECT_EQ(fleet.legsDone, 1);
    EXPECT_EQ(leader->memberCount, 2);
    EXPECT_STREQ(leader->name.data(), "Santa Ana");
    EXPECT_EQ(leader->header.side, 2);
    EXPECT_EQ(leader->fleetType, FLEET_CONTROLLED);
    EXPECT_EQ(leader->npcRole, 2);
    EXPECT_EQ(leader->homeTown, kTownA);
    EXPECT_EQ(leader->lastTown, kTownA);
    EXPECT_EQ(leader->destinationTown, kTownB);
    EXPECT_EQ(leader->sailors, 50);
    EXPECT_EQ(leader->gunners, 10);
    EXPECT_EQ(leader->troops, 5);
    EXPECT_EQ(leader->guns, 20);
    EXPECT_EQ(leader->munitions, 3 * 2048);
    EXPECT_EQ(leader->pesos, 400);
    EXPECT_EQ(leader->muskets, 4);
    EXPECT_EQ(leader->cargo[3], 10.0f);
    EXPECT_EQ(leader->attitude, 3);
    EXPECT_EQ(leader->homeAttitude, 3);
    EXPECT_EQ(leader->officers, 2);
    // Town A docks at node 1, so the leader starts at that node's x.
    EXPECT_EQ(leader->header.x, kFirstX);
    EXPECT_EQ(leader->header.screenMask, OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE);
    // The escort follows in the fleet list, points back at the leader and keeps its own leg's 20
    // sailors.
    ShipObject* escort = leader->nextInFleet;
    EXPECT_STREQ(escort->name.data(), "Pilar");
    EXPECT_EQ(escort->leader, leader);
    EXPECT_EQ(escort->sailors, 20);
}

TEST_F(ScriptFleetTest, ThreeLegVoyageEndsAtTheLastStop) {
    ASSERT_TRUE(Script_WriteFleetFile("armada.bin", ThreeLegFleet()));
    // The record goes into gScriptFleets because the tick finds the fleet there; a ship with no
    // record is left alone.
    gScriptFleets.push_back(std::make_unique<ScriptFleet>());
    ASSERT_TRUE(Script_SpawnFleet(*gScriptFleets.back(), "armada.bin"));
    WorldObject* leader = Obj_Resolve(gScriptFleets.back()->leader);
    ASSERT_NE(leader, nullptr);
    ShipObject* ship = Ship_From(leader);
    ShipObject* escort = ship->nextInFleet;
    // Arrival at the second town: the third leg's loadout, and on to the third town.
    EXPECT_EQ(Script_NextLegTick(leader), 0);
    EXPECT_EQ(gScriptFleets.size(), 1u);
    EXPECT_EQ(gScriptFleets.back()->legsDone, 2);
    EXPECT_EQ(ship->destinationTown, kTownC);
    // The third leg gives 30 sailors, 12 guns and 100 × 12 = 1200 pesos; the escort has no further
    // leg and keeps its 20 sailors.
    EXPECT_EQ(ship->sailors, 30);
    EXPECT_EQ(ship->guns, 12);
    EXPECT_EQ(ship->pesos, 1200);
    EXPECT_EQ(escort->sailors, 20);
    // Arrival at the last stop removes the fleet and its record.
    EXPECT_EQ(Script_NextLegTick(leader), 0);
    EXPECT_TRUE(gScriptFleets.empty());
    EXPECT_TRUE(leader->flags & OF_DESTROYED);
    EXPECT_TRUE(escort->header.flags & OF_DESTROYED);
}

TEST_F(ScriptFleetTest, AShipLeadingNoScriptedFleetStaysPut) {
    ShipObject* other = Make(CLASS_BRIG);
    other->fleetType = FLEET_CONTROLLED;
    // A controlled ship with no record in gScriptFleets: the tick returns 0 and does not destroy
    // it.
    EXPECT_EQ(Script_NextLegTick(Ship_Object(other)), 0);
    EXPECT_FALSE(other->header.flags & OF_DESTROYED);
}

TEST_F(ScriptFleetTest, AFleetWithOneLegNeverSails) {
    ScriptFleetFile file;
    file.nation = 1;
    file.ships = {ScriptShipPlan{"Solo", CLASS_SLOOP, {Leg(kTownB, 10, 4)}}};
    ASSERT_TRUE(Script_WriteFleetFile("solo.bin", file));
    ScriptFleet fleet;
    ASSERT_TRUE(Script_SpawnFleet(fleet, "solo.bin"));
    // With no second stop nothing sails: spawning still reports success and the fleet's leader
    // resolves to nothing, yet one ship object stays live.
    EXPECT_EQ(Obj_Resolve(fleet.leader), nullptr);
    EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, 1);
}

TEST_F(ScriptFleetTest, MissingOrForeignFilesSpawnNothing) {
    ScriptFleet fleet;
    // A null name, a missing file and a name leaving the folder each fail before any ship is made.
    EXPECT_FALSE(Script_SpawnFleet(fleet, nullptr));
    EXPECT_FALSE(Script_SpawnFleet(fleet, "none.bin"));
    EXPECT_FALSE(Script_SpawnFleet(fleet, "../armada.bin"));
    EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, 0);
}

TEST_F(ScriptFleetTest, CheckTodayStartsTheDaysFleets) {
    ASSERT_TRUE(Script_WriteFleetFile("a.bin", ThreeLegFleet()));
    // Two year rows. With the date set below, year 1626 reads row 1, whose entries on day 5 of
    // month 2 are a.bin and missing.bin, plus a.bin again on day 20 of month 10.
    ScriptFleetSchedule schedule(2);
    schedule[1].first = {"a.bin", 5, 2};
    schedule[1].further = {{"missing.bin", 5, 2}, {"a.bin", 20, 10}};
    ASSERT_TRUE(Script_WriteSchedule(kSchedulePath, schedule));
    ASSERT_TRUE(Script_LoadSchedule(kSchedulePath));
    gDate = {};
    gDate.year = 1626;
    gDate.month = 2;
    gDate.day = 4;
    // Day 4 matches no entry.
    Script_CheckToday();
    EXPECT_TRUE(gScriptFleets.empty());
    gDate.day = 5;
    // Day 5 starts both day-5 entries in list order; the day-20 entry waits.
    Script_CheckToday();
    // The missing file leaves its empty record in the list.
    ASSERT_EQ(gScriptFleets.size(), 2u);
    EXPECT_NE(Obj_Resolve(gScriptFleets[0]->leader), nullptr);
    EXPECT_EQ(Obj_Resolve(gScriptFleets[1]->leader), nullptr);
    // Years 1625 and 1700 on the same day start nothing more.
    gDate.year = 1625;
    Script_CheckToday();
    gDate.year = 1700;
    Script_CheckToday();
    EXPECT_EQ(gScriptFleets.size(), 2u);
}

}  // namespace
