// The land units' move orders and routes: the near limits, the straight walk and its nodes, the
// route rule, the routes planned over the town's street network and the waypoint lists built from
// them, the street network's files, straight walks, halting and turning to face.
#include "landbattle/unit_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "ships/unit_orders.h"
#include "tests/landbattle/unit_move_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// Order point shared by the move tests; the distances in the case tables are offsets east of it
// along y = 20000.
constexpr int32_t kOrderX = 20000;
constexpr int32_t kOrderY = 20000;
// Passed as Pirate's last argument when the unit is a gun, where men get 25.
constexpr uint8_t kGunShell = 24;

class UnitMoveTest : public UnitMoveFixture {
protected:
    // A street running east from (10000, 10000) in four nodes 5,000 apart, and apart from it a
    // second street of two nodes along y = 30000.
    static void UseTwoStreets() {
        // Node indices follow the point order from 1, so streets 1-2-3-4 form one chain and 5-6 a
        // second that no street joins to it; node 0 carries no point.
        UseNetwork({{10000, 10000}, {15000, 10000}, {20000, 10000}, {25000, 10000}, {10000, 30000}, {15000, 30000}},
                   {{1, 2}, {2, 3}, {3, 4}, {5, 6}});
    }
    // A unit counts as having taken an order when it has a current behaviour node to run.
    static bool Obeyed(LandUnit* unit) { return ObjectOf(unit)->root.current != nullptr; }
};

// Each limit is pinned from both sides: outside, men obey from 449 and guns from 1121; inside, men
// from 90 and guns from 225; inside there is also a far limit, 3199 obeyed and 3200 not.
TEST_F(UnitMoveTest, AMoveOrderIsObeyedOnlyPastTheNearLimit) {
    struct Case {
        const char* what;
        uint8_t kind;
        bool inside;
        int32_t distance;
        bool obeyed;
    };
    const std::vector<Case> cases = {
        {"a man outside", kUnitPirateGreen, false, 448, false},
        {"a man outside", kUnitPirateGreen, false, 449, true},
        {"a gun outside", kUnitCannon, false, 1120, false},
        {"a gun outside", kUnitCannon, false, 1121, true},
        {"a man inside", kUnitPirateGreen, true, 89, false},
        {"a man inside", kUnitPirateGreen, true, 90, true},
        {"a gun inside", kUnitCannon, true, 224, false},
        {"a gun inside", kUnitCannon, true, 225, true},
        {"a man inside, far", kUnitPirateGreen, true, 3199, true},
        {"a man inside, too far", kUnitPirateGreen, true, 3200, false},
    };
    for (const Case& c : cases) {
        LandUnit* unit = Pirate(c.kind, kOrderX, kOrderY, c.kind == kUnitCannon ? kGunShell : 25);
        unit->insideBuilding = c.inside;
        // The last argument, 7, is kept in destination[2], checked below for every obeyed case.
        Unit_MoveTo(ObjectOf(unit), kOrderX + c.distance, kOrderY, 7);
        EXPECT_EQ(Obeyed(unit), c.obeyed) << c.what << " at " << c.distance;
        if (c.obeyed) {
            EXPECT_EQ(unit->destination[0], kOrderX + c.distance) << c.what;
            EXPECT_EQ(unit->destination[2], 7) << c.what;
        }
        Obj_Destroy(ObjectOf(unit));
    }
}

// Both units target the mission item only 10 away, well under the 449 near limit; the plain move
// order is still taken, the open-ground one is not.
TEST_F(UnitMoveTest, AnItemTargetIsGoneForHoweverNearButNotOnOpenGround) {
    LandUnit* item = Pirate(kUnitPirateGreen, kOrderX + 10, kOrderY);
    item->kind = kUnitMissionItem;
    LandUnit* ordered = Pirate(kUnitPirateGreen, kOrderX, kOrderY);
    LandUnit* recruited = Pirate(kUnitPirateGreen, kOrderX, kOrderY);
    for (LandUnit* unit : {ordered, recruited}) unit->target = Obj_MakeRef(ObjectOf(item));
    Unit_MoveTo(ObjectOf(ordered), kOrderX + 10, kOrderY, 0);
    Unit_MoveToOpenGround(recruited, kOrderX + 10, kOrderY, 0, true);
    EXPECT_TRUE(Obeyed(ordered));
    EXPECT_FALSE(Obeyed(recruited));
}

// The move node runs first, then the path-step node below it; walking ends at once within the
// tolerance of 192.
TEST_F(UnitMoveTest, AStraightWalkPushesTheMoveBeforeThePathStep) {
    LandUnit* unit = Pirate(kUnitPirateGreen, kOrderX, kOrderY);
    Unit_MoveTo(ObjectOf(unit), kOrderX + 2000, kOrderY + 1000, 0);
    EXPECT_EQ(WalkNodes(unit),
              (std::vector<WalkNode>{MoveNode(kWalkRouted, kOrderX + 2000, kOrderY + 1000), PathStep(kWalkRouted)}));
    EXPECT_EQ(unit->walking, 1);
    EXPECT_EQ(unit->action, 1);
    // The unit stands 2000 east and 1000 south of its goal, far beyond 192, yet the tolerance is
    // set the moment the order is taken.
    EXPECT_EQ(unit->arrivalTolerance, 192u);

    // A surrendered unit keeps its own point as destination and does not walk, unless it is also
    // marked as led as a prisoner.
    LandUnit* surrendered = Pirate(kUnitPirateGreen, kOrderX, kOrderY);
    surrendered->surrendered = 1;
    Unit_MoveTo(ObjectOf(surrendered), kOrderX + 2000, kOrderY, 0);
    EXPECT_EQ(surrendered->destination[0], kOrderX) << "nobody leads it: it stays";
    EXPECT_EQ(surrendered->walking, 0) << "already on its point";

    LandUnit* led = Pirate(kUnitPirateGreen, kOrderX, kOrderY);
    led->surrendered = led->ledAsPrisoner = 1;
    Unit_MoveTo(ObjectOf(led), kOrderX + 2000, kOrderY, 0);
    EXPECT_EQ(led->destination[0], kOrderX + 2000);
    EXPECT_EQ(led->walking, 1);
}

// While a waypoint list is walked, only a point on water or impassable ground is obeyed.
TEST_F(UnitMoveTest, AUnitOnARouteTakesOrdersOnlyOntoGroundOffLimits) {
    UseTwoStreets();
    LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10100);
    // The goal lies 15,000 east of the unit, far enough to plan over the streets, so a waypoint
    // list is built first.
    Unit_MoveTo(ObjectOf(unit), 25000, 10500, 0);
    ASSERT_NE(unit->route, nullptr);
    Unit_MoveTo(ObjectOf(unit), 10000, 12000, 0);
    // The destination stays at the first waypoint's y of 10000, not the ordered 12000.
    EXPECT_EQ(unit->destination[1], 10000) << "a dry point leaves the route as it is";
    // The painted square, x 9984..10240 and y 11776..12288, covers the ordered point, so the
    // second identical order now lands on water.
    PaintTerrain(9984, 11776, 10240, 12288, kWaterTerrainCode);
    Unit_MoveTo(ObjectOf(unit), 10000, 12000, 0);
    EXPECT_EQ(unit->destination[1], 12000);
}

TEST_F(UnitMoveTest, AFarGoalFollowsTheStreetsFromTheSecondNodeOn) {
    UseTwoStreets();
    LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10100);
    LandUnit* arrow = Pirate(kUnitPirateGreen, 10000, 10100);
    unit->projectile = Obj_MakeRef(ObjectOf(arrow));
    unit->attacking = 1;
    unit->reloadCountdown = 9;
    unit->sideStepTicks = 3;
    // The unit stands next to node 1, so the route begins at node 2 and ends on the exact goal
    // rather than on node 4; the attack state set above is all cleared by the order.
    Unit_MoveTo(ObjectOf(unit), 25000, 10500, 0);
    ExpectRoute(unit, {{15000, 10000}, {20000, 10000}, {25000, 10000}, {25000, 10500}});
    EXPECT_EQ(unit->routeStep, 0);
    EXPECT_EQ(unit->destination[0], 15000);
    EXPECT_EQ(unit->home[0], 15000);
    EXPECT_EQ(WalkNodes(unit), (std::vector<WalkNode>{MoveNode(kWalkRouted, 15000, 10000), PathStep(kWalkRouted)}));
    EXPECT_EQ(unit->holdPosition, 0) << "the landing party no longer stands";
    EXPECT_EQ(unit->attacking, 0);
    EXPECT_EQ(unit->reloadCountdown, 0);
    EXPECT_EQ(unit->sideStepTicks, 0);
    EXPECT_EQ(Obj_Resolve(unit->projectile), nullptr) << "its shot in flight is gone";
}

TEST_F(UnitMoveTest, RoutesAreOnlyTakenFarFromTheGoalAndBetweenTwoNodes) {
    struct Case {
        const char* what;
        bool network;
        int32_t goalX;
        int32_t goalY;
        std::vector<MathPoint> route;  // empty: walked straight
    };
    const std::vector<Case> cases = {
        {"4,800 away, across a wall", true, 14800, 10100, {}},
        {"4,801 away", true, 14801, 10100, {{15000, 10000}, {14801, 10100}}},
        {"no network", false, 25000, 10500, {}},
        {"the goal's node unreachable: the nearest reachable", true, 15000, 29000, {{15000, 10000}, {15000, 29000}}},
        {"the nearest reachable is the start", true, 9000, 29000, {}},
        {"the goal's node is the start", true, 11000, 4000, {}},
    };
    // A wall strip at x 12000..12128 from y 8000 to 12000 lies between the start and the goals
    // near x 14800.
    PaintGround(12000, 8000, 12128, 12000, 'W');
    for (const Case& c : cases) {
        // Each case starts without a network so that the no-network case truly has none and the
        // others rebuild it.
        Land_FreeRouteNetwork();
        if (c.network) UseTwoStreets();
        LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10100);
        Unit_MoveTo(ObjectOf(unit), c.goalX, c.goalY, 0);
        SCOPED_TRACE(c.what);
        // For (15000, 29000) the goal's nearest node, 6, lies on the unconnected street, so the
        // route stops at node 2 before the goal; for (9000, 29000) the nearest reachable node is
        // node 1 itself, and for (11000, 4000) the goal's node is node 1, so both walk straight.
        ExpectRoute(unit, c.route);
        if (c.route.empty()) {
            EXPECT_EQ(unit->destination[0], c.goalX);
        }
        Obj_Destroy(ObjectOf(unit));
    }
}

TEST_F(UnitMoveTest, ARouteLongerThanThePlannersBufferIsWalkedStraight) {
    std::vector<MathPoint> points;
    std::vector<std::pair<int32_t, int32_t>> streets;
    // 120 nodes 100 apart chained 1 to 120; the goal at the last node is 11,900 away, past the
    // 4,800 limit, yet the hop count is too long for the planner.
    for (int32_t i = 0; i < 120; ++i) {
        points.push_back({10000 + 100 * i, 10000});
        if (i > 0) streets.push_back({i, i + 1});
    }
    UseNetwork(points, streets);
    LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10000);
    Unit_MoveTo(ObjectOf(unit), 21900, 10000, 0);
    EXPECT_EQ(unit->route, nullptr);
    EXPECT_EQ(unit->destination[0], 21900);
}

// Entrance waypoints are filled last first: with the keep flag they replace the goal, walked from
// the one below the current index down to 0.
TEST_F(UnitMoveTest, TheKeepFlagEndsTheRouteWithTheEntranceWaypoints) {
    UseTwoStreets();
    const auto make = [this] {
        LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10100);
        // Entrance waypoints 0..3 lie at x 25000..25300 on y 11000, with slot 3 marking the
        // current one.
        for (int32_t k = 0; k < 4; ++k) unit->entrance[k] = {25000 + 100 * k, 11000, 0};
        unit->entranceSlot = 3;
        return unit;
    };
    LandUnit* kept = make();
    Unit_MoveToEx(ObjectOf(kept), 25300, 11000, 0, true);
    // With the keep flag the goal 25300 is dropped and entrances 2, 1, 0 follow the street nodes;
    // the slot becomes -1 once they are queued.
    ExpectRoute(kept, {{15000, 10000}, {20000, 10000}, {25000, 10000}, {25200, 11000}, {25100, 11000}, {25000, 11000}});
    EXPECT_EQ(kept->entranceSlot, -1);

    LandUnit* plain = make();
    Unit_MoveToEx(ObjectOf(plain), 25300, 11000, 0, false);
    ExpectRoute(plain, {{15000, 10000}, {20000, 10000}, {25000, 10000}, {25300, 11000}});
    EXPECT_EQ(plain->entranceSlot, 3);

    LandUnit* near = make();
    // 2000 from the start is under 4,800, so no route is built and the entrance slot is left at 3.
    Unit_MoveToEx(ObjectOf(near), 12000, 10100, 0, true);
    EXPECT_EQ(near->route, nullptr);
    EXPECT_EQ(near->entranceSlot, 3) << "a straight walk keeps its entrance";

    LandUnit* recruit = make();
    // Moving to open ground without the keep flag ends the route on the last street node; neither
    // the goal nor the entrances are added.
    Unit_MoveToOpenGround(recruit, 25300, 11000, 0, false);
    ExpectRoute(recruit, {{15000, 10000}, {20000, 10000}, {25000, 10000}});
}

class RouteFilesTest : public UnitMoveTest {
protected:
    // Points the game folder at the temporary folder so every file written and loaded by these
    // tests stays in it.
    RouteFilesTest() { File_SetGameFolder(folder_.path().string()); }

    // Writes a node file for the given year together with its next-hop matrix at the path that
    // Nav_RouteFilePath derives from it, so a load can find both.
    static void Put(int32_t year, const std::vector<NavNode>& nodes) {
        const std::string path = "Data/NR/Bayamo_" + std::to_string(year) + ".nf";
        ASSERT_TRUE(File_CreateFolder("Data/NR"));
        ASSERT_TRUE(File_Write(path, Nav_EncodeNodeFile(nodes)));
        ASSERT_TRUE(File_Write(Nav_RouteFilePath(path), Nav_EncodeRouteMatrix(Nav_BuildNextHopTable(nodes))));
    }
    // count nodes 5000 apart along y = 10000 in one chain; Network adds the empty node 0, so
    // Line(3) yields 4 nodes.
    static std::vector<NavNode> Line(int32_t count) {
        std::vector<MathPoint> points;
        std::vector<std::pair<int32_t, int32_t>> streets;
        for (int32_t i = 0; i < count; ++i) {
            points.push_back({10000 + 5000 * i, 10000});
            if (i > 0) streets.push_back({i, i + 1});
        }
        return Network(points, streets);
    }

    TempFolder folder_;
};

// The loaded town (7, "Bayamo") in 1680: the latest file of 1680 or before that loads is kept.
TEST_F(RouteFilesTest, TheLatestStreetNetworkUpToTheCampaignYearIsLoaded) {
    Put(1690, Line(5));
    Put(1650, Line(3));
    Put(1624, Line(2));
    // A two-byte file for 1670 is later than 1650 and not after 1680, but cannot be loaded, so the
    // loader falls back to the 1650 network.
    ASSERT_TRUE(File_Write("Data/NR/Bayamo_1670.nf", std::vector<uint8_t>{'3', 'D'}));
    ASSERT_TRUE(Land_LoadRouteNetwork());
    EXPECT_EQ(gTownRoutes.size(), 4u) << "1690 is too late, 1670 refused";
    // 4 nodes give a 4 by 4 next-hop matrix of 16 entries.
    EXPECT_EQ(gTownRouteMatrix.size(), 16u);

    LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10100);
    Unit_MoveTo(ObjectOf(unit), 20000, 10100, 0);
    ExpectRoute(unit, {{15000, 10000}, {20000, 10000}, {20000, 10100}});

    // No file is dated 1623 or before, so the load fails and clears what was loaded before.
    gDate.year = 1623;
    EXPECT_FALSE(Land_LoadRouteNetwork());
    EXPECT_TRUE(gTownRoutes.empty()) << "the network loaded before is freed";
    // With no loaded town the load fails even in 1680, a year that has a file.
    gLoadedTown = -1;
    gDate.year = 1680;
    EXPECT_FALSE(Land_LoadRouteNetwork());
}

TEST_F(UnitMoveTest, AStraightWalkIsRefusedInsideNearbyAndOntoWaterUnlessForced) {
    // Water square around (25100, 20000), the target of the onto-water case.
    PaintTerrain(25088, 19968, 25344, 20224, kWaterTerrainCode);
    struct Case {
        const char* what;
        bool inside;
        int32_t x;
        bool force;
        bool walks;
    };
    // Here 448 already walks, one less than the 449 that Unit_MoveTo needs; forcing overrides both
    // the near limit and being inside.
    const std::vector<Case> cases = {
        {"447 away", false, kOrderX + 447, false, false},  {"448 away", false, kOrderX + 448, false, true},
        {"inside", true, kOrderX + 2000, false, false},    {"onto water", false, 25100, false, false},
        {"forced, near", false, kOrderX + 10, true, true}, {"forced, inside", true, kOrderX + 2000, true, true},
    };
    for (const Case& c : cases) {
        LandUnit* unit = Pirate(kUnitPirateGreen, kOrderX, kOrderY);
        unit->insideBuilding = c.inside;
        EXPECT_EQ(Unit_WalkStraight(unit, c.x, kOrderY, c.force), c.walks) << c.what;
        EXPECT_EQ(unit->walking, c.walks ? 1 : 0) << c.what;
        Obj_Destroy(ObjectOf(unit));
    }
}

TEST_F(UnitMoveTest, AStraightWalkDropsTheTargetAndThePostAndFacesThePoint) {
    LandUnit* unit = Pirate(kUnitPirateGreen, kOrderX, kOrderY);
    LandUnit* enemy = TownUnit(kUnitSoldierRegular, kOrderX + 500, kOrderY);
    Beacon* post = Land_AsBeacon(Obj_Create(OBJ_BEACON));
    post->assigned = 2;
    unit->postBeacon = Obj_MakeRef(&post->header);
    unit->target = Obj_MakeRef(ObjectOf(enemy));
    unit->reloadCountdown = 7;
    ASSERT_TRUE(Unit_WalkStraight(unit, kOrderX, kOrderY + 3000));
    EXPECT_EQ(WalkNodes(unit),
              (std::vector<WalkNode>{MoveNode(kWalkPlain, kOrderX, kOrderY + 3000), PathStep(kWalkPlain)}));
    // The point lies straight down the y axis from the unit, which these headings count as 128.
    EXPECT_EQ(ObjectOf(unit)->heading, 128) << "due south";
    EXPECT_EQ(Obj_Resolve(unit->target), nullptr);
    // Leaving the post lowers the beacon's assigned count from 2 to 1 and clears the unit's link
    // to it.
    EXPECT_EQ(post->assigned, 1);
    EXPECT_EQ(Obj_Resolve(unit->postBeacon), nullptr);
    EXPECT_EQ(unit->reloadCountdown, 0);

    // A forced step goes before whatever the unit walks and leaves its path-step below.
    ASSERT_TRUE(Unit_WalkStraight(unit, kOrderX + 100, kOrderY, true));
    EXPECT_EQ(WalkNodes(unit),
              (std::vector<WalkNode>{MoveNode(kWalkPlain, kOrderX + 100, kOrderY),
                                     MoveNode(kWalkPlain, kOrderX, kOrderY + 3000), PathStep(kWalkPlain)}));
}

// The heading toward its own position would be 0: a halted unit keeps its own.
TEST_F(UnitMoveTest, AHaltedUnitStaysWhereItStandsFacingAsBefore) {
    UseTwoStreets();
    LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10100);
    Unit_MoveTo(ObjectOf(unit), 25000, 10500, 0);
    // Heading and entrance slot are set after the routed order so the halt alone is seen to keep
    // the one and clear the other.
    ObjectOf(unit)->heading = 77;
    unit->entranceSlot = 2;
    Unit_Halt(unit);
    EXPECT_EQ(ObjectOf(unit)->heading, 77);
    EXPECT_EQ(unit->destination[0], 10000);
    EXPECT_EQ(unit->home[1], 10100);
    EXPECT_EQ(unit->route, nullptr);
    EXPECT_EQ(unit->routeSteps, 0);
    EXPECT_EQ(unit->entranceSlot, -1);
    // Only the path-step node is left; the move node and the waypoint list are both gone.
    EXPECT_EQ(WalkNodes(unit), std::vector<WalkNode>{PathStep(kWalkPlain)});
}

TEST_F(UnitMoveTest, FacingTurnsOneSectorWhenTheTurnCountdownAllows) {
    LandUnit* unit = Pirate(kUnitPirateGreen, kOrderX, kOrderY);
    LandUnit* enemy = TownUnit(kUnitSoldierRegular, kOrderX + 3000, kOrderY);  // due east: sector 4
    unit->nearestEnemy = Obj_MakeRef(ObjectOf(enemy));
    unit->facing = 0;
    // After each one-sector turn the countdown is reloaded from turnDelay, here 2, as checked
    // below.
    unit->turnDelay = 2;
    unit->turnCountdown = 1;
    EXPECT_FALSE(Unit_FaceTarget(unit));
    EXPECT_EQ(unit->facing, 0) << "the countdown runs";
    unit->turnCountdown = 0;
    EXPECT_FALSE(Unit_FaceTarget(unit));
    EXPECT_EQ(unit->facing, 1);
    EXPECT_EQ(unit->turnCountdown, 2);
    unit->facing = 4;
    // Once facing equals the enemy's sector 4, the call reports that the unit faces its target.
    EXPECT_TRUE(Unit_FaceTarget(unit));

    LandUnit* gun = Pirate(kUnitCannon, kOrderX, kOrderY, kGunShell);
    // With every crew place empty the gun cannot turn at all.
    std::fill(std::begin(gun->crewPlaces), std::end(gun->crewPlaces), uint8_t{0});
    gun->facing = 0;
    gun->turnCountdown = 0;
    gun->firingAtPoint = 1;
    gun->orderedPoint[0] = kOrderX - 5000;
    gun->orderedPoint[1] = kOrderY;
    EXPECT_FALSE(Unit_FaceTarget(gun));
    EXPECT_EQ(gun->facing, 0) << "nobody mans it";
    gun->crewPlaces[2] = 1;
    Unit_FaceTarget(gun);
    // Stepping down from sector 0 wraps to 15, the shorter way round toward the ordered point to
    // the west.
    EXPECT_EQ(gun->facing, 15) << "toward its ordered point, due west, the shorter way";
}
}  // namespace
