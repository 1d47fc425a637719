// Idle and walking land units, wandering and patrols, flight, and the landing party's way back to
// its treasure chest.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/random.h"
#include "landbattle/markers.h"
#include "landbattle/unit_actions.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/unit_action_fixture.h"

namespace actions_test {
// Origin point for every unit and beacon in these tests; the others are placed at offsets from it.
constexpr int32_t kX = 40000;
constexpr int32_t kY = 40000;
constexpr int32_t kRear = 4;  // the leader's feeler point behind him

// Adds hand-made patrol beacons to the action fixture's battlefield.
class UnitActionsTest : public UnitActionFixture {
protected:
    // A patrol beacon at the point, linked to the next.
    Beacon* Post(int32_t x, int32_t y, Beacon* next = nullptr, int16_t lifetime = 30) {
        // The lifetime is stored on the beacon; the patrol test gives the second beacon 40 and
        // expects the soldier's wait to fall within 20..60 after reaching it.
        Beacon* beacon = Marker(BEACON_GUARD, x, y);
        beacon->lifetime = lifetime;
        // Only link 0 is ever filled, so link 1 stays empty; a beacon made without a next has no
        // link at all.
        if (next) beacon->links[0] = Obj_MakeRef(&next->header);
        return beacon;
    }
};

TEST_F(UnitActionsTest, ASoldierWandersOnThreeInAHundredAndOneAndThenOneInThree) {
    // Three seeds are found: one whose first draw misses the 3-in-101 wander roll (value mod 101
    // above 2), one that hits it but misses the 1-in-3 roll, and one that hits both.
    const uint32_t fails = SeedWhere([] { return Rand_Next() % 101 > 2; });
    const uint32_t failsSecond = SeedWhere([] {
        if (Rand_Next() % 101 > 2) return false;
        return Rand_Next() % 3 != 0;
    });
    const uint32_t wanders = SeedWhere([] {
        if (Rand_Next() % 101 > 2) return false;
        return Rand_Next() % 3 == 0;
    });
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY);
    soldier->idleRounds = 30;  // a wander then tosses a coin for a stroll
    // A miss on the first roll costs exactly one draw and a miss on the second exactly two; a
    // wander draws again for its stroll, so only a lower bound of three is checked.
    EXPECT_EQ(DrawsTaken(fails, [&] { Unit_IdleAction(soldier); }), 1);
    EXPECT_EQ(DrawsTaken(failsSecond, [&] { Unit_IdleAction(soldier); }), 2);
    EXPECT_GE(DrawsTaken(wanders, [&] { Unit_IdleAction(soldier); }), 3);
}

TEST_F(UnitActionsTest, OtherKindsWanderOnOneChanceInFiftyOne) {
    LandUnit* woman = TownUnit(kUnitCivilianWoman, kX, kY);
    woman->idleRounds = 30;
    // Here a single roll decides: value mod 51 equal to 1 wanders, and that path draws at least
    // once more.
    const uint32_t fails = SeedWhere([] { return Rand_Next() % 51 != 1; });
    const uint32_t wanders = SeedWhere([] { return Rand_Next() % 51 == 1; });
    EXPECT_EQ(DrawsTaken(fails, [&] { Unit_IdleAction(woman); }), 1);
    EXPECT_GE(DrawsTaken(wanders, [&] { Unit_IdleAction(woman); }), 2);
}

TEST_F(UnitActionsTest, AnIdleCutlassManSentForAKegPicksItUp) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    LandUnit* keg = Keg(kX + 224, kY);
    pirate->target = Obj_MakeRef(ObjectOf(keg));
    // With fuseMark clear the idle routine ignores the keg it targets and action stays 0.
    pirate->fuseMark = 0;
    Unit_IdleAction(pirate);
    EXPECT_EQ(pirate->action, 0) << "not sent for it";
    // With fuseMark set, the keg 224 east sends the pirate to action 15.
    pirate->fuseMark = 1;
    Unit_IdleAction(pirate);
    EXPECT_EQ(pirate->action, 15);
    // Back to walking with the keg moved to 225, one past the reach being checked: the move
    // routine must leave action at 1.
    pirate->action = 1;
    ObjectOf(keg)->x = kX + 225;
    Unit_MoveAction(pirate);
    EXPECT_EQ(pirate->action, 1) << "farther than 224";
}

TEST_F(UnitActionsTest, AnIdleUnitDropsALostTargetAndItsItemFlag) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    LandUnit* keg = Keg(kX + 100, kY);
    pirate->target = Obj_MakeRef(ObjectOf(keg));
    // The target reference now points at a destroyed object; the idle routine has to clear target,
    // fuseMark and action rather than act on it.
    Obj_Destroy(ObjectOf(keg));
    Unit_IdleAction(pirate);
    EXPECT_EQ(pirate->target.object, nullptr);
    EXPECT_EQ(pirate->fuseMark, 0);
    EXPECT_EQ(pirate->action, 0);
}

TEST_F(UnitActionsTest, AnIdleUnitTurnsOneSectorTowardItsHeading) {
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY);
    soldier->facing = 0;
    soldier->turnCountdown = 0;
    // Heading 80 is five steps of 16 from facing 0; one idle call turns facing only one sector, to
    // 1, and restarts turnCountdown from turnDelay.
    ObjectOf(soldier)->heading = 5 * 16;
    Unit_IdleAction(soldier);
    EXPECT_EQ(soldier->facing, 1);
    EXPECT_EQ(soldier->turnCountdown, soldier->turnDelay);
    Unit_IdleAction(soldier);
    EXPECT_EQ(soldier->facing, 1) << "the turn waits for its countdown";

    // Under the same heading, a unit made by Pirate() is expected to keep facing 0.
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    pirate->facing = 0;
    ObjectOf(pirate)->heading = 5 * 16;
    Unit_IdleAction(pirate);
    EXPECT_EQ(pirate->facing, 0) << "a man who stands keeps his facing";
}

TEST_F(UnitActionsTest, AGunWithoutCrewDoesNotTurnAsItMoves) {
    LandUnit* gun = Pirate(kUnitCannon, kX, kY, kWeaponCannonBall);
    gun->facing = 0;
    ObjectOf(gun)->heading = 3 * 16;
    // With every crew place empty the move routine leaves facing at 0 for heading 48; filling
    // place 2 alone is enough for it to turn one sector.
    for (uint8_t& place : gun->crewPlaces) place = 0;
    Unit_MoveAction(gun);
    EXPECT_EQ(gun->facing, 0);
    gun->crewPlaces[2] = 1;
    Unit_MoveAction(gun);
    EXPECT_EQ(gun->facing, 1);
}

TEST_F(UnitActionsTest, AWalkingUnitTakesAMissionPersonAlong) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    WorldObject* person = Obj_Create(OBJ_MISSION_PERSON);
    person->x = kX + 700;
    person->y = kY;
    pirate->target = Obj_MakeRef(person);
    Unit_MoveAction(pirate);
    // 700 is past the 672 reach named in the message; 600 is within it, and the person becomes the
    // pirate's first carried object.
    EXPECT_FALSE(person->flags & OF_CARRIED) << "farther than 672";
    person->x = kX + 600;
    Unit_MoveAction(pirate);
    EXPECT_EQ(ObjectOf(pirate)->firstCarried, person);
    EXPECT_NE(pirate->carriedItem, -1);
}

TEST_F(UnitActionsTest, ALedPrisonerFollowsHisLeaderAtHisPace) {
    LandUnit* captor = Pirate(kUnitPirateGreen, kX - 4000, kY);
    // The rear feeler sits 2049 from the prisoner at kX, so Wander sends him to its x at the
    // captor's speed plus 5.
    captor->feelerX[kRear] = kX - 2049;
    captor->feelerY[kRear] = kY;
    LandUnit* prisoner = TownUnit(kUnitCivilianMan, kX, kY);
    prisoner->surrendered = 1;
    prisoner->ledAsPrisoner = 1;
    prisoner->leader = Obj_MakeRef(ObjectOf(captor));
    EXPECT_TRUE(Unit_Wander(prisoner));
    EXPECT_EQ(prisoner->baseSpeed, captor->baseSpeed + 5);
    EXPECT_EQ(prisoner->destination[0], kX - 2049);

    // At 2048 from the feeler the prisoner counts as close enough, and Wander returns false.
    captor->feelerX[kRear] = kX - 2048;
    prisoner->walking = 0;
    EXPECT_FALSE(Unit_Wander(prisoner)) << "near enough behind him";
}

TEST_F(UnitActionsTest, APatrolWalksOnToTheLinkedBeaconAndPausesThere) {
    Beacon* second = Post(kX + 6000, kY);
    Beacon* first = Post(kX + 1000, kY, second, 30);
    second->lifetime = 40;
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY);
    soldier->homeBeacon = Obj_MakeRef(&first->header);
    // planRoute set means the walk to the next beacon is expected to become the destination, and
    // planRoute to be cleared after use.
    soldier->fuseMark = 1;  // its link 1 is empty: it takes link 0
    soldier->planRoute = 1;
    // Standing 1000 from his beacon, the soldier is handed on to the linked one: homeBeacon, home
    // and destination all move to the second beacon at kX + 6000.
    EXPECT_TRUE(Unit_Wander(soldier));
    EXPECT_EQ(Obj_Resolve(soldier->homeBeacon), &second->header);
    EXPECT_GE(soldier->waitCountdown, 20);
    EXPECT_LE(soldier->waitCountdown, 60);
    EXPECT_EQ(soldier->home[0], kX + 6000);
    EXPECT_EQ(soldier->destination[0], kX + 6000) << "a planned walk";
    EXPECT_EQ(soldier->planRoute, 0);

    // While waiting, a further Wander call only counts waitCountdown down by one.
    const int16_t wait = soldier->waitCountdown;
    Unit_Wander(soldier);
    EXPECT_EQ(soldier->waitCountdown, wait - 1);
}

TEST_F(UnitActionsTest, AStrayPatrolWalksBackAndAnUnlinkedBeaconKeepsItsMan) {
    Beacon* second = Post(kX + 6000, kY);
    Beacon* first = Post(kX + 1344, kY, second);
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY);
    soldier->homeBeacon = Obj_MakeRef(&first->header);
    // At 1344 from his beacon the soldier is sent back to it: homeBeacon is kept and the
    // destination becomes the beacon's x.
    EXPECT_TRUE(Unit_Wander(soldier));
    EXPECT_EQ(Obj_Resolve(soldier->homeBeacon), &first->header);
    EXPECT_EQ(soldier->destination[0], kX + 1344);

    // The second beacon was made with no next, so there is nothing to walk on to; Wander returns
    // false and leaves the destination set just before untouched.
    soldier->homeBeacon = Obj_MakeRef(&second->header);
    soldier->destination[0] = kX;
    EXPECT_FALSE(Unit_Wander(soldier));
    EXPECT_EQ(soldier->destination[0], kX);
}

TEST_F(UnitActionsTest, AFleeingTownsmanRunsTowardHisEnemy) {
    LandUnit* townsman = TownUnit(kUnitCivilianMan, kX, kY);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY + 9000);
    townsman->nearestEnemy = Obj_MakeRef(ObjectOf(pirate));
    // With stance 0 and the enemy 9000 along +y, the flee point lands 3584 from the townsman
    // toward the enemy, x unchanged.
    townsman->stance = 0;
    Unit_FleeAction(townsman);
    EXPECT_EQ(townsman->destination[0], kX);
    EXPECT_EQ(townsman->destination[1], kY + 3584);
}

TEST_F(UnitActionsTest, ARunBeyondTheMapsEdgeIsNotTaken) {
    LandUnit* townsman = TownUnit(kUnitCivilianMan, kX, 3000);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, 100);
    townsman->nearestEnemy = Obj_MakeRef(ObjectOf(pirate));
    // Running 3584 toward the pirate at y 100 would end at y -584, off the map, so destination[1]
    // stays at the starting 3000.
    Unit_FleeAction(townsman);
    EXPECT_EQ(townsman->destination[1], 3000);
}

TEST_F(UnitActionsTest, AFleeingTownsmanMakesForABuildingOfTheDrawnType) {
    // Index 7 of both lists is a street house (type 12).
    const uint32_t streetHouse = SeedWhere([] { return Rand_Next() % 12 == 7; });
    // The nearer of the two street houses is chosen; the type-13 house, though closest, is not the
    // drawn type.
    Building* near = House(12, kX + 3000, kY + 2000);
    House(12, kX + 4000, kY + 2000);  // 5000 off by the approximate distance
    House(13, kX + 1000, kY);
    LandUnit* townsman = TownUnit(kUnitCivilianMan, kX, kY);
    // Reseeding repeats the same draw, so type 12 is drawn again on each flee.
    Rand_Seed(streetHouse);
    Unit_FleeAction(townsman);
    EXPECT_EQ(townsman->destination[0], near->header.x);
    EXPECT_EQ(townsman->destination[1], near->header.y);

    // With the near house destroyed, the only street house left is 5000 away, past the 4800 limit,
    // so the destination from the first flee is kept.
    near->destroyed = 1;
    Rand_Seed(streetHouse);
    Unit_FleeAction(townsman);
    EXPECT_EQ(townsman->destination[0], kX + 3000) << "beyond 4800 it is no shelter";
}

TEST_F(UnitActionsTest, AFleeingPirateFallsBackOnHisOfficer) {
    LandUnit* officer = Pirate(kUnitPirateOfficer, kX + 3000, kY);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    LandUnit* captain = Pirate(kUnitPirateCaptain, kX, kY + 1000);
    pirate->leader = Obj_MakeRef(ObjectOf(officer));
    captain->leader = Obj_MakeRef(ObjectOf(officer));
    // Stance 1 makes the pirate fall back to his officer at kX + 3000; the captain with the same
    // leader keeps his own x.
    pirate->stance = 1;
    Unit_FleeAction(pirate);
    Unit_FleeAction(captain);
    EXPECT_EQ(pirate->destination[0], kX + 3000);
    EXPECT_EQ(captain->destination[0], kX);
}

TEST_F(UnitActionsTest, NobodyFleesFromInsideABuilding) {
    LandUnit* townsman = TownUnit(kUnitCivilianMan, kX, kY);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY - 9000);
    townsman->nearestEnemy = Obj_MakeRef(ObjectOf(pirate));
    townsman->insideBuilding = 1;
    // Inside a building the flee routine takes no draws at all and leaves destination[1] at kY,
    // despite the enemy 9000 off.
    EXPECT_EQ(DrawsTaken(4, [&] { Unit_FleeAction(townsman); }), 0);
    EXPECT_EQ(townsman->destination[1], kY);
}

TEST_F(UnitActionsTest, AtReembarkingTheLandingPartyMakesForTheChest) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    pirate->returnPoint[0] = kX + 8000;
    pirate->returnPoint[1] = kY + 8000;
    pirate->idleRounds = 41;
    const uint32_t goes = SeedWhere([] {
        // The first draw gives 20..40, always below the 41 idle rounds, so the seed really only
        // needs its second draw to be a multiple of 6.
        if (Rand_Next() % 21 + 20 >= 41) return false;
        return Rand_Next() % 6 == 0;
    });
    Rand_Seed(goes);
    // The same seed fails while gLandBattle.reembark is 0.
    EXPECT_FALSE(Unit_ReturnToChest(pirate)) << "not yet re-embarking";
    gLandBattle.reembark = 1;
    Rand_Seed(goes);
    EXPECT_TRUE(Unit_ReturnToChest(pirate));
    EXPECT_EQ(pirate->destination[0], kX + 8000);
    // On success the destination takes returnPoint's x and orderMark is set to 1.
    EXPECT_EQ(pirate->orderMark, 1);

    // With destination x already at the chest's x, nothing new is ordered and the routine returns
    // false.
    pirate->destination[1] = kY;
    pirate->destination[0] = kX + 8000;
    Rand_Seed(goes);
    EXPECT_FALSE(Unit_ReturnToChest(pirate)) << "the same x";
    // With idleRounds at 20 the routine stops after one draw, before the 1-in-6 roll.
    pirate->idleRounds = 20;
    EXPECT_EQ(DrawsTaken(goes, [&] { Unit_ReturnToChest(pirate); }), 1);
}
}  // namespace actions_test
