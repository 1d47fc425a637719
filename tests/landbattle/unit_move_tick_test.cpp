// The land units' walk nodes at work: walks and routes run to their end, the entrance waypoints,
// the feelers and what blocks them, side-steps, giving way, the stuck check and the lines the units
// look and walk along.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "landbattle/unit_move.h"
#include "ships/unit_orders.h"
#include "tests/landbattle/unit_move_fixture.h"

namespace {
// Drives the land units' walk code through UnitMoveFixture. Each test places a unit with Pirate
// and seeds its feelers, route, entrance waypoints or painted ground. It then calls Behav_Run,
// Unit_ProbeFeelers, Unit_CheckStuck or the line checks, and reads back the unit's fields and its
// queued walk nodes. RunWalk ticks the behaviour stack at a fixed speed until it empties or
// reaches kWalkStepsBound, so a result equal to the bound means the walk never finished. Expected
// feeler points are built with SineBy, which repeats the sine-table arithmetic, so they match to
// the unit.
constexpr int32_t kFromX = 20000;
constexpr int32_t kFromY = 20000;
constexpr uint8_t kWalkEast = 64;
// Upper bound on ticks for RunWalk and the route loop; reaching it means the walk nodes never ran
// out.
constexpr int32_t kWalkStepsBound = 2000;

class UnitMoveTickTest : public UnitMoveFixture {
protected:
    // Paints the ground map's pixel under the world point.
    void PaintPixelAt(int32_t x, int32_t y, uint8_t groundClass) {
        // Rounding down to a multiple of 128 finds the corner of the ground pixel, since each
        // pixel covers 128 by 128 world units: kFromX + 270 = 20270 becomes 20224, and the paint
        // covers 20224 up to 20351.
        const int32_t left = x & ~127;
        const int32_t top = y & ~127;
        PaintGround(left, top, left + 128, top + 128, groundClass);
    }
    // Runs the unit's walk nodes at the speed until none is left; the steps taken.
    static int32_t RunWalk(LandUnit* unit, int32_t speed) {
        int32_t steps = 0;
        // Stops when the root has no current node or at the bound. Speed is set again each tick
        // because ticks can change it, as the stuck pause sets it to 0.
        for (; ObjectOf(unit)->root.current && steps < kWalkStepsBound; ++steps) {
            ObjectOf(unit)->speed = speed;
            Behav_Run(ObjectOf(unit));
        }
        return steps;
    }
    static LandUnit* WalkingEast(LandUnit* unit) {
        ObjectOf(unit)->heading = kWalkEast;
        unit->walking = 1;
        return unit;
    }
    // The sine table's share of the distance at the angle (its quarter turn is 32,767): how far
    // east a point the distance along heading east lies.
    static int32_t SineBy(uint8_t angle, int32_t distance) {
        // Multiplies in 64 bits and shifts by 15, as the table is scaled to 32,768: EastBy(270) is
        // 270 × 32,767 >> 15 = 269, one short of the distance.
        return static_cast<int32_t>((int64_t{gSineTable[angle]} * distance) >> 15);
    }
    static int32_t EastBy(int32_t distance) { return SineBy(kWalkEast, distance); }
    // Lists the indexes of the nine feelers whose blocked flag is set, in ascending order, to
    // compare with an expected list.
    static std::vector<int> Blocked(const LandUnit* unit) {
        std::vector<int> blocked;
        for (int k = 0; k < 9; ++k)
            if (unit->feelerBlocked[k]) blocked.push_back(k);
        return blocked;
    }
    static void SetBlocked(LandUnit* unit, int count) {
        // Clears all nine flags and then marks the first count of them, so a case sets how many
        // feelers are blocked, always starting from feeler 0.
        std::fill(std::begin(unit->feelerBlocked), std::end(unit->feelerBlocked), uint8_t{0});
        std::fill(unit->feelerBlocked, unit->feelerBlocked + count, uint8_t{1});
    }
};

TEST_F(UnitMoveTickTest, AWalkEndsNearItsPointAndTheLandingPartyStandsThere) {
    LandUnit* unit = Pirate(kUnitPirateGreen, kFromX, kFromY);
    Unit_MoveTo(ObjectOf(unit), kFromX + 3000, kFromY, 0);
    // At speed 40 the 3000-unit walk ends well inside the step bound.
    EXPECT_LT(RunWalk(unit, 40), kWalkStepsBound);
    // Near its point the tolerance grows each step until the unit is within it.
    const WorldObject* at = ObjectOf(unit);
    EXPECT_GT(unit->arrivalTolerance, 192u);
    EXPECT_LT(kFromX + 3000 - at->x, static_cast<int32_t>(unit->arrivalTolerance));
    EXPECT_EQ(at->y, kFromY);
    // Arrival clears walking and the action, holds the unit in place and leaves no entrance slot
    // taken.
    EXPECT_EQ(unit->walking, 0);
    EXPECT_EQ(unit->action, 0);
    EXPECT_EQ(unit->holdPosition, 1);
    EXPECT_EQ(unit->entranceSlot, -1);
}

TEST_F(UnitMoveTickTest, ARouteIsWalkedWaypointByWaypointAndThenFreed) {
    // Three nodes joined 1–2 and 2–3 make an L, 5000 east and then 5000 south; the unit starts
    // beside node 1 and aims just past node 3.
    UseNetwork({{10000, 10000}, {15000, 10000}, {15000, 15000}}, {{1, 2}, {2, 3}});
    LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10100);
    Unit_MoveTo(ObjectOf(unit), 15500, 15500, 0);
    ASSERT_EQ(unit->routeSteps, 3);
    // Set beforehand so the end of the walk can be seen to clear it.
    unit->holdFire = 1;
    std::vector<int16_t> steps;
    for (int32_t i = 0; ObjectOf(unit)->root.current && i < kWalkStepsBound; ++i) {
        ObjectOf(unit)->speed = 100;
        Behav_Run(ObjectOf(unit));
        // Records each new routeStep while a route exists, so the list shows the waypoints were
        // taken in order with none skipped.
        if (unit->route && (steps.empty() || steps.back() != unit->routeStep)) steps.push_back(unit->routeStep);
    }
    EXPECT_EQ(steps, (std::vector<int16_t>{0, 1, 2}));
    EXPECT_EQ(unit->route, nullptr);
    EXPECT_EQ(unit->holdFire, 0) << "the end of a route walk opens fire again";
    EXPECT_LT(Math_Distance(ObjectOf(unit)->x, ObjectOf(unit)->y, 15500, 15500),
              static_cast<int32_t>(unit->arrivalTolerance));
}

// A musket man whose item target lies in range leaves his route at once.
TEST_F(UnitMoveTickTest, AMusketManStopsHisRouteForAnItemInRange) {
    UseNetwork({{10000, 10000}, {15000, 10000}, {20000, 10000}}, {{1, 2}, {2, 3}});
    LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10100, kWeaponMusket);
    LandUnit* keg = Pirate(kUnitPirateGreen, 11000, 10100);
    keg->kind = kUnitMissionItem;
    Unit_MoveTo(ObjectOf(unit), 20000, 10500, 0);
    ASSERT_NE(unit->route, nullptr);
    unit->target = Obj_MakeRef(ObjectOf(keg));
    // The keg lies 1000 east of the musket man, and engageDistance is set to that same 1000 as
    // though a scan had judged it.
    unit->engageDistance = 1000;
    // Pushes one routed path step by hand, so a single Behav_Run judges the item before any
    // walking.
    Behav_Push(ObjectOf(unit), BEHAV_DELETE_WHEN_DONE, 1, Unit_PathStepTick, kWalkRouted);
    Behav_Run(ObjectOf(unit));
    EXPECT_EQ(unit->route, nullptr);
    EXPECT_EQ(unit->walking, 0);
}

// Three entries before the end of a route into a building, the entrance waypoints take over,
// unless the target is a beacon.
TEST_F(UnitMoveTickTest, TheEntranceWaypointsTakeOverThreeEntriesBeforeTheRouteEnds) {
    // Runs the same set-up once with no target and once with a beacon as the target.
    for (const bool beaconTarget : {false, true}) {
        LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10100);
        const RoutePoint points[] = {{11000, 10000, 0}, {12000, 10000, 0}, {13000, 10000, 0}, {14000, 10000, 0}};
        // Four hand-made waypoints owned by the unit through route; the unit's destination is set
        // to the first of them.
        unit->route = new RoutePoint[4];
        std::copy(std::begin(points), std::end(points), unit->route);
        unit->routeSteps = 4;
        // Entrance waypoint k lies at y = 10000 + 1000k, so the slot taken shows in the move
        // node's y: slot 3 gives 13000.
        for (int32_t k = 0; k < 4; ++k) unit->entrance[k] = {16000, 10000 + 1000 * k, 0};
        unit->entranceSlot = -1;
        unit->enteringBuilding = 1;
        unit->walking = 1;
        unit->destination[0] = 11000;
        unit->destination[1] = 10000;
        if (beaconTarget) unit->target = Obj_MakeRef(Obj_Create(OBJ_BEACON));
        Behav_Push(ObjectOf(unit), BEHAV_DELETE_WHEN_DONE, 1, Unit_PathStepTick, kWalkRouted);
        Behav_Run(ObjectOf(unit));
        SCOPED_TRACE(beaconTarget ? "beacon target" : "no target");
        EXPECT_EQ(unit->route, nullptr);
        if (beaconTarget) {
            EXPECT_EQ(unit->entranceSlot, -1);
            EXPECT_EQ(unit->walking, 0);
        } else {
            // Slot 3 is taken first; the queue then holds a move to it followed by another routed
            // path step.
            EXPECT_EQ(unit->entranceSlot, 3);
            EXPECT_EQ(WalkNodes(unit),
                      (std::vector<WalkNode>{MoveNode(kWalkRouted, 16000, 13000), PathStep(kWalkRouted)}));
        }
    }
}

// Waypoints the unit has come past are skipped; the last one ends the entering and becomes home.
TEST_F(UnitMoveTickTest, EntranceWaypointsAreWalkedDownToTheLast) {
    // The unit stands on waypoint 3; waypoint 2 lies 1000 north, and waypoints 1 and 0 share a
    // point 2000 north.
    LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 12000);
    unit->entrance[3] = {10000, 12000, 0};
    unit->entrance[2] = {10000, 11000, 0};
    unit->entrance[1] = unit->entrance[0] = {10000, 10000, 0};
    unit->entranceSlot = 3;
    unit->enteringBuilding = 1;
    unit->exitChosen = 1;
    unit->destination[0] = 10000;
    unit->destination[1] = 12000;
    Behav_Push(ObjectOf(unit), BEHAV_DELETE_WHEN_DONE, 1, Unit_PathStepTick, kWalkRouted);
    Behav_Run(ObjectOf(unit));
    EXPECT_EQ(unit->entranceSlot, 1) << "past waypoint 2 and on waypoint 3";
    EXPECT_EQ(unit->destination[1], 10000);
    // Walking on to the shared point of waypoints 1 and 0 finishes the entrance: the entering,
    // slot and exit flags are cleared and that point becomes home.
    EXPECT_LT(RunWalk(unit, 50), kWalkStepsBound);
    EXPECT_EQ(unit->enteringBuilding, 0);
    EXPECT_EQ(unit->entranceSlot, -1);
    EXPECT_EQ(unit->exitChosen, 0);
    EXPECT_EQ(unit->home[1], 10000);
    EXPECT_EQ(unit->walking, 0);
}

TEST_F(UnitMoveTickTest, FeelersReachFartherOutsideAndOnlyForAWalkingOrForcedUnit) {
    LandUnit* unit = Pirate(kUnitPirateGreen, kFromX, kFromY);
    ObjectOf(unit)->heading = kWalkEast;
    unit->walking = 0;
    // Standing and not forced, the feelers are left at zero.
    Unit_ProbeFeelers(unit, false);
    EXPECT_EQ(unit->feelerX[0], 0) << "standing: no feelers";
    Unit_ProbeFeelers(unit, true);
    // Forced while standing, reach is counted in sixths of 448, 448 / 6 = 74: feeler 0 reaches 3 ×
    // 74 = 222 and feeler 8 reaches 5 × 74 = 370.
    EXPECT_EQ(unit->feelerX[0], kFromX + EastBy(3 * (448 / 6)));
    EXPECT_EQ(unit->feelerX[8], kFromX + EastBy(5 * (448 / 6)));
    unit->walking = 1;
    Unit_ProbeFeelers(unit, false);
    // Walking adds 16 to each sixth: 3 × (74 + 16) = 270, the distance at which the later tests
    // paint their pixels.
    EXPECT_EQ(unit->feelerX[0], kFromX + EastBy(3 * (448 / 6 + 16)));
    // Feeler 2 points south (its cosine is the sine of 192), feeler 4 west.
    EXPECT_EQ(unit->feelerY[2], kFromY - SineBy(192, 3 * (448 / 6 + 16)));
    EXPECT_EQ(unit->feelerX[4], kFromX + SineBy(192, 3 * (448 / 6 + 16)));
    unit->insideBuilding = 1;
    Unit_ProbeFeelers(unit, false);
    // Inside a building fifths are used, and fewer of them: 448 / 5 + 16 = 105 for feeler 0 and
    // twice that for feeler 8.
    EXPECT_EQ(unit->feelerX[0], kFromX + EastBy(448 / 5 + 16));
    EXPECT_EQ(unit->feelerX[8], kFromX + EastBy(2 * (448 / 5 + 16)));
    // A cannon's reach is 1120, so 1120 / 6 + 16 = 202, and three of those put feeler 0 at 606
    // east even inside a building.
    LandUnit* gun = WalkingEast(Pirate(kUnitCannon, kFromX, kFromY, 24));
    gun->insideBuilding = 1;
    Unit_ProbeFeelers(gun, false);
    EXPECT_EQ(gun->feelerX[0], kFromX + EastBy(3 * (1120 / 6 + 16))) << "a gun always feels as outside";
}

// Outside, walls block and water is counted; water painted on the ground map is waded.
TEST_F(UnitMoveTickTest, OutsideFeelersAreBlockedByWallsAndWater) {
    LandUnit* unit = WalkingEast(Pirate(kUnitPirateGreen, kFromX, kFromY));
    PaintPixelAt(kFromX + 270, kFromY, 'W');                      // feeler 0
    // Terrain water in the column 19968..20223, just south of the unit, under feeler 2 at y 20270.
    PaintTerrain(19968, 20224, 20224, 20480, kWaterTerrainCode);  // feeler 2, to the south
    PaintTerrain(19968, 19712, 20224, 19968, kWaterTerrainCode);  // feelers 6 and 7, to the north
    // The northern water patch is also painted 'O' on the ground map, the case the note calls
    // waded, so feelers 6 and 7 stay free.
    PaintGround(19968, 19712, 20224, 19968, 'O');
    Unit_ProbeFeelers(unit, false);
    EXPECT_EQ(Blocked(unit), (std::vector<int>{0, 2}));
    // Only the wall under feeler 0 and the water under feeler 2 mark feelers; blockedFeelers comes
    // out 1.
    EXPECT_EQ(unit->blockedFeelers, 1);
}

// Inside, the door of the building entered is passed and another building's door is a wall.
TEST_F(UnitMoveTickTest, InsideOnlyTheDoorOfTheBuildingEnteredIsPassed) {
    // Makes a building whose base is a thin box around the unit's row, spanning left to right.
    const auto building = [](int32_t left, int32_t right) {
        Building* b = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        b->baseRect[0] = left;
        b->baseRect[1] = kFromY - 10;
        b->baseRect[2] = right;
        b->baseRect[3] = kFromY + 10;
        return b;
    };
    // The entered building lies east, under feeler 0 at 105; the other lies west, under feeler 4.
    Building* own = building(20050, 20200);
    building(19800, 19950);
    LandUnit* unit = WalkingEast(Pirate(kUnitPirateGreen, kFromX, kFromY));
    unit->insideBuilding = 1;
    unit->buildingIn = Obj_MakeRef(&own->header);
    // Both painted pixels are doors '?'; only the west one, which belongs to the building not
    // entered, blocks.
    PaintPixelAt(kFromX + 105, kFromY, '?');  // feeler 0
    PaintPixelAt(kFromX - 105, kFromY, '?');  // feeler 4
    Unit_ProbeFeelers(unit, false);
    EXPECT_EQ(Blocked(unit), std::vector<int>{4});
}

// A unit close ahead walking the same way is kept away from; an item the unit goes for does not
// block the feeler that points at it.
TEST_F(UnitMoveTickTest, NearUnitsBlockTheFeelersTheyStandOn) {
    LandUnit* unit = WalkingEast(Pirate(kUnitPirateGreen, kFromX, kFromY));
    // The unit ahead stands 290 east, near the tips of the forward feelers 0, 1 and 7.
    LandUnit* ahead = Pirate(kUnitPirateGreen, kFromX + 290, kFromY);
    ObjectOf(ahead)->heading = kWalkEast;
    // The near list is filled by hand, as a scan would fill it.
    unit->nearUnits[0] = Obj_MakeRef(ObjectOf(ahead));
    unit->nearUnitCount = 1;
    Unit_ProbeFeelers(unit, false);
    EXPECT_EQ(Blocked(unit), (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(unit->avoiding, 192) << "the heading from it back to the unit";

    // Turned west to face the unit, the other unit no longer sets avoiding.
    ObjectOf(ahead)->heading = 192;
    Unit_ProbeFeelers(unit, false);
    EXPECT_EQ(unit->avoiding, 0) << "coming the other way";
    ahead->deadMark = 1;
    Unit_ProbeFeelers(unit, false);
    EXPECT_TRUE(Blocked(unit).empty()) << "a dying unit blocks nothing";

    ahead->deadMark = 0;
    // As a mission item 270 east, it sits on feeler 0 alone; once it is the unit's target, that
    // feeler is left free.
    ahead->kind = kUnitMissionItem;
    ObjectOf(ahead)->x = kFromX + 270;
    Unit_ProbeFeelers(unit, false);
    EXPECT_EQ(Blocked(unit), std::vector<int>{0});
    unit->target = Obj_MakeRef(ObjectOf(ahead));
    Unit_ProbeFeelers(unit, false);
    EXPECT_TRUE(Blocked(unit).empty());
}

TEST_F(UnitMoveTickTest, TheToleranceGrowsNearTheMoveTarget) {
    LandUnit* unit = WalkingEast(Pirate(kUnitPirateGreen, kFromX, kFromY));
    // A tolerance of 192 is the starting value; a destination 4 × 448 + 1 = 1793 away leaves it
    // alone, while one 200 away raises it to 200.
    unit->arrivalTolerance = 192;
    unit->destination[0] = kFromX + 4 * 448 + 1;
    unit->destination[1] = kFromY;
    Unit_ProbeFeelers(unit, false);
    EXPECT_EQ(unit->arrivalTolerance, 192u);
    unit->destination[0] = kFromX + 200;
    Unit_ProbeFeelers(unit, false);
    EXPECT_EQ(unit->arrivalTolerance, 200u) << "up to the distance";
}

// Ahead and the first way round blocked, the unit steps to its free feeler on the other side.
TEST_F(UnitMoveTickTest, ABlockedWayAheadIsSideStepped) {
    LandUnit* unit = Pirate(kUnitPirateGreen, kFromX, kFromY);
    Unit_MoveTo(ObjectOf(unit), kFromX + 3000, kFromY, 0);
    ObjectOf(unit)->heading = kWalkEast;
    // Walls at 270 and 450 east block feelers 0 and 8; (191, 191) is feeler 1 at 270 on the
    // diagonal, as 270 × sin 45° rounds to 191.
    for (const int32_t d : {270, 450}) PaintPixelAt(kFromX + d, kFromY, 'W');  // feelers 0 and 8
    PaintPixelAt(kFromX + 191, kFromY + 191, 'W');                             // feeler 1
    ObjectOf(unit)->speed = 40;
    Behav_Run(ObjectOf(unit));
    EXPECT_EQ(unit->sideStepDirection, 1) << "north-east";
    EXPECT_EQ(unit->sideStepTicks, 8);
    // The side step is queued ahead of the original move, so the unit first goes to feeler 7's
    // point and then resumes toward kFromX + 3000.
    EXPECT_EQ(WalkNodes(unit),
              (std::vector<WalkNode>{MoveNode(kWalkSideStep, unit->feelerX[7], unit->feelerY[7]),
                                     MoveNode(kWalkSideStep, kFromX + 3000, kFromY), PathStep(kWalkSideStep)}));
    EXPECT_GT(ObjectOf(unit)->x, kFromX);
    EXPECT_LT(ObjectOf(unit)->y, kFromY) << "it stepped toward the north-east";
}

// With no way round the unit pauses; stuck a second time it halts.
TEST_F(UnitMoveTickTest, AUnitWithNoWayRoundPausesAndThenHalts) {
    LandUnit* unit = Pirate(kUnitPirateGreen, kFromX, kFromY);
    Unit_MoveTo(ObjectOf(unit), kFromX + 3000, kFromY, 0);
    ObjectOf(unit)->heading = kWalkEast;
    // Walls from 544 north and west of the unit to 608 south and east cover every feeler's reach
    // out to 450, leaving no way round.
    PaintGround(19456, 19456, 20608, 20608, 'W');
    ObjectOf(unit)->speed = 40;
    Behav_Run(ObjectOf(unit));
    // First stuck tick: the unit stays put, its speed is zeroed and a four-tick pause starts with
    // stuckCount 1.
    EXPECT_EQ(ObjectOf(unit)->x, kFromX);
    EXPECT_EQ(ObjectOf(unit)->speed, 0);
    EXPECT_EQ(unit->countdown, 4);
    EXPECT_EQ(unit->stuckCount, 1);
    EXPECT_EQ(unit->action, 0);
    EXPECT_EQ(unit->holdPosition, 0);
    EXPECT_EQ(WalkNodes(unit).size(), 2u) << "still walking to its point";
    // Stuck on the second tick, the move node is dropped and only the plain path step remains.
    Behav_Run(ObjectOf(unit));
    EXPECT_EQ(unit->stuckCount, 2);
    EXPECT_EQ(WalkNodes(unit), std::vector<WalkNode>{PathStep(kWalkPlain)}) << "halted";
}

TEST_F(UnitMoveTickTest, ABoxedInUnitNearAFriendIsForcedForward) {
    struct Case {
        const char* what;
        int32_t friendDistance;
        uint8_t stuckCount;
        int blocked;
        bool forced;
    };
    // The cases trace the bounds. A friend at 896 (2 × 448) or nearer, stuckCount of at least 2
    // and 7 or more blocked feelers force the unit forward. A friend at 897, a first stuck or only
    // 6 blocked feelers do not.
    const std::vector<Case> cases = {
        {"boxed in on 7 sides", 896, 2, 7, true},
        {"on all 8", 100, 5, 8, true},
        {"the friend too far", 897, 2, 7, false},
        {"stuck once", 896, 1, 7, false},
        {"6 sides", 896, 2, 6, false},
    };
    for (const Case& c : cases) {
        LandUnit* unit = Pirate(kUnitPirateGreen, kFromX, kFromY);
        unit->friendDistance = c.friendDistance;
        unit->stuckCount = c.stuckCount;
        SetBlocked(unit, c.blocked);
        // Feeler 0's point is set by hand as the forced move's goal, since no probe runs here.
        unit->feelerX[0] = kFromX + 270;
        unit->feelerY[0] = kFromY;
        Unit_CheckStuck(unit);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unit->stuck, c.forced ? 1 : 0);
        if (c.forced) {
            EXPECT_EQ(WalkNodes(unit), std::vector<WalkNode>{MoveNode(kWalkPlain, kFromX + 270, kFromY)});
        }
        // Each case destroys its unit, so the next one starts fresh.
        Obj_Destroy(ObjectOf(unit));
    }
}

// A unit stuck three times while its pause runs is put on its patrol beacon, or on the passage
// of the building it stands in.
TEST_F(UnitMoveTickTest, AUnitStuckThreeTimesIsSetDown) {
    // The beacon and building are shared by all cases; only the unit's links to them change.
    Beacon* patrol = Land_AsBeacon(Obj_Create(OBJ_BEACON));
    patrol->header.x = 25000;
    patrol->header.y = 26000;
    Building* house = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    house->passagePoint[0] = 21000;
    house->passagePoint[1] = 22000;
    struct Case {
        const char* what;
        uint8_t stuckCount;
        bool patrols;
        bool inside;
        int32_t x;
        int32_t y;
    };
    const std::vector<Case> cases = {
        {"on patrol", 3, true, false, 25000, 26000},
        {"inside", 3, false, true, 21000, 22000},
        {"stuck twice", 2, true, false, kFromX, kFromY},
    };
    for (const Case& c : cases) {
        LandUnit* unit = Pirate(kUnitPirateGreen, kFromX, kFromY);
        // z is checked after the set-down to show that only x and y are moved.
        ObjectOf(unit)->z = 55;
        // A running pause of 4 and six blocked feelers: with stuckCount 3 the unit is set down,
        // and with 2 it stays where it is.
        unit->countdown = 4;
        unit->stuckCount = c.stuckCount;
        SetBlocked(unit, 6);
        if (c.patrols) unit->homeBeacon = Obj_MakeRef(&patrol->header);
        unit->insideBuilding = c.inside;
        // buildingIn is set in every case; here insideBuilding is what sends a unit to the passage
        // point instead of its beacon.
        unit->buildingIn = Obj_MakeRef(&house->header);
        Unit_CheckStuck(unit);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ObjectOf(unit)->x, c.x);
        EXPECT_EQ(ObjectOf(unit)->y, c.y);
        EXPECT_EQ(ObjectOf(unit)->z, 55);
        Obj_Destroy(ObjectOf(unit));
    }
}

TEST_F(UnitMoveTickTest, AFreeUnitIsNoLongerStuckAndOneOnWaterWalksBackHome) {
    LandUnit* unit = Pirate(kUnitPirateGreen, kFromX, kFromY);
    unit->stuckCount = 2;
    // Five blocked feelers keep the count at 2; four reset it to 0 and clear the walk nodes.
    SetBlocked(unit, 5);
    Unit_CheckStuck(unit);
    EXPECT_EQ(unit->stuckCount, 2);
    SetBlocked(unit, 4);
    Unit_CheckStuck(unit);
    EXPECT_EQ(unit->stuckCount, 0);
    EXPECT_EQ(ObjectOf(unit)->root.current, nullptr);

    // With home 5000 east and blockedFeelers set to 1, the freed unit is sent walking back home.
    unit->home[0] = kFromX + 5000;
    unit->home[1] = kFromY;
    unit->blockedFeelers = 1;
    Unit_CheckStuck(unit);
    EXPECT_EQ(unit->destination[0], kFromX + 5000);
    EXPECT_EQ(unit->walking, 1);
}

// Sight lines are read from 448 in steps of 224, wander paths from 112 in steps of 112; doors
// and walls stop both.
TEST_F(UnitMoveTickTest, LinesAreReadInStepsAlongTheWay) {
    LandUnit* unit = Pirate(kUnitPirateGreen, kFromX, kFromY);
    // ClearLine samples at 448, 672, 896, 1120 and onward: a limit of 1119 stops at 896, short of
    // the wall at 992, while 1120 reaches a sample inside it.
    PaintGround(20992, 19968, 21248, 20096, 'W');  // 992..1247 east
    EXPECT_TRUE(Unit_ClearLine(unit, 30000, kFromY, 1119));
    EXPECT_FALSE(Unit_ClearLine(unit, 30000, kFromY, 1120));
    EXPECT_TRUE(Unit_ClearLine(unit, kFromX, 30000, 5000)) << "south is open";
    // A door 224..351 east: ClearPath samples at 112, 224 and onward, so a limit of 400 reaches
    // 224 inside the door, while 223 reads only 112.
    PaintGround(20224, 19968, 20352, 20096, '?');  // 224..351 east
    EXPECT_FALSE(Unit_ClearPath(unit, kWalkEast, 400));
    EXPECT_TRUE(Unit_ClearPath(unit, kWalkEast, 223));
    // Repainting the far wall as 'k' lets the line pass it.
    PaintGround(20992, 19968, 21248, 20096, 'k');
    EXPECT_TRUE(Unit_ClearLine(unit, 30000, kFromY, 5000)) << "an inner wall is seen past";
}

TEST_F(UnitMoveTickTest, AProjectileFliesStraightToWithin448OfItsPoint) {
    LandUnit* shell = Pirate(kUnitPirateGreen, kFromX, kFromY);
    // A unit of cannonball kind on a plain move 1000 east; each tick at speed 100 carries it
    // EastBy(100) = 99.
    shell->kind = kWeaponCannonBall;
    ObjectOf(shell)->heading = kWalkEast;
    Behav_PushTypeMove(ObjectOf(shell), kFromX + 1000, kFromY, BEHAV_DELETE_WHEN_DONE, 1, 0);
    // After 5 ticks it has flown 495 and 505 remain, more than 448; after 6 it has flown 594 and
    // 406 remain, so the move ends.
    EXPECT_EQ(RunWalk(shell, 100), 6);
    EXPECT_EQ(ObjectOf(shell)->x, kFromX + 6 * EastBy(100));
}
}  // namespace
