// The orders that walk land units: to the ordered point, into and out of buildings, to a gun as its
// crew and to an officer. The walks themselves are the movement's; these tests read the fields the
// orders set.
#include "landbattle/unit_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "runtime/object_select.h"
#include "runtime/overlay_anim.h"
#include "runtime/screen_state.h"
#include "ships/land_orders.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"
#include "tests/landbattle/building_fixture.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace unit_commands_test {
// Tests the orders in unit_commands. Unit_WalkToOrderPoint handles the click order;
// Unit_AttackBuilding, Unit_RetargetAll and Unit_SendIntoBuilding send units into a building;
// Unit_LeaveBuilding and Unit_EvacuateBuilding take them out. Unit_AssignCannonCrew mans a gun,
// while Unit_RallyToOfficer and Unit_GatherAtOfficer draw pirates to an officer. The click order
// reads the shared gOrderPoint, and the crew and rally orders work through the shared selection,
// so the fixture clears both after each test. Entering fills a unit's entrance slots from the
// passage down to the inner area and sets buildingToEnter, and leaving walks the unit out to the
// passage point.
constexpr int32_t kHereX = 20'000;
constexpr int32_t kHereY = 20'000;
constexpr uint32_t kSturdyType = 5;  // destructible, with a strength of its own
// kMusket is a weapon that keeps a pirate out of a gun crew, and kGunShell is the weapon the gun
// itself is made with.
constexpr uint8_t kMusket = 27;
constexpr uint8_t kGunShell = 24;

// Compares a route point with an {x, y} pair such as a building's passagePoint or kPoint.
bool SamePoint(const RoutePoint& point, const int32_t* xy) { return point.x == xy[0] && point.y == xy[1]; }

class UnitCommandsTest : public LandUnitFixture {
protected:
    // gOrderPoint and the selection are globals, so each test leaves them cleared for the next.
    ~UnitCommandsTest() override {
        Obj_ClearSelection();
        gOrderPoint = {};
    }

    // A standing house with its door, inner area and passage around its position.
    static Building* House(int32_t x = kHereX + 6000, int32_t y = kHereY) {
        // The door, inner area and passage sit at fixed offsets from the house's position: the
        // door at (-700, +500), the inner area at (-600, +400) and the passage at (-900, +1200).
        // This lets each expected point be read off directly.
        Building* building = Test_MakeBuilding(kSturdyType, x, y);
        building->doors = new DoorPoint[1]{{x - 700, y + 500, 0}};
        building->doorCount = 1;
        building->kPoint[0] = x - 600;
        building->kPoint[1] = y + 400;
        building->passagePoint[0] = x - 900;
        building->passagePoint[1] = y + 1200;
        return building;
    }
    static void Select(std::initializer_list<LandUnit*> units) {
        // Objects join the selection in list order, and the selection then reads newest first.
        for (LandUnit* unit : units) Obj_AddToSelection(ObjectOf(unit));
    }
    LandUnit* Gun(std::initializer_list<int> manned) {
        LandUnit* gun = Pirate(kUnitCannon, kHereX, kHereY, kGunShell);
        // Every crew place is emptied first, and then only the listed indices are marked as
        // manned.
        std::fill(std::begin(gun->crewPlaces), std::end(gun->crewPlaces), uint8_t{0});
        for (int place : manned) gun->crewPlaces[place] = 1;
        return gun;
    }
    static Beacon* Post(int32_t assigned) {
        Beacon* post = Land_AsBeacon(Obj_Create(OBJ_BEACON));
        post->assigned = assigned;
        return post;
    }
};

TEST_F(UnitCommandsTest, TheClickOrderDropsEverythingAndWalksStraightToThePoint) {
    // The pirate is loaded with a target, a grenade in hand, a post, a route, an entrance slot,
    // flags and counters, so the test can show that the click order clears each of them.
    gOrderPoint = {kHereX + 3000, kHereY - 2000};
    Beacon* post = Post(2);
    LandUnit* enemy = TownUnit(kUnitSoldierRegular, kHereX + 900, kHereY);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kHereX, kHereY);
    const ObjRef grenade = Obj_MakeRef(Obj_Create(OBJ_LAND_UNIT));  // made, not yet thrown
    pirate->target = Obj_MakeRef(ObjectOf(enemy));
    pirate->projectile = grenade;
    pirate->postBeacon = Obj_MakeRef(&post->header);
    pirate->route = new RoutePoint[2]{};
    pirate->routeSteps = 2;
    pirate->routeStep = 1;
    pirate->entranceSlot = 2;
    pirate->enteringBuilding = pirate->orderMark = pirate->holdPosition = pirate->attacking = 1;
    pirate->stuckCount = 3;
    pirate->idleRounds = 40;
    pirate->reloadCountdown = 12;
    pirate->sideStepTicks = 6;
    // The tolerance of 448 is replaced by the order's own 192.
    pirate->arrivalTolerance = 448;

    Unit_WalkToOrderPoint(ObjectOf(pirate));
    EXPECT_EQ(Obj_Resolve(pirate->target), nullptr);
    EXPECT_EQ(pirate->orderMark + pirate->enteringBuilding + pirate->holdPosition + pirate->attacking, 0);
    EXPECT_EQ(pirate->route, nullptr);
    EXPECT_EQ(pirate->routeSteps + pirate->routeStep, 0);
    EXPECT_EQ(pirate->entranceSlot, -1);
    EXPECT_EQ(pirate->walking, 1);
    EXPECT_EQ(pirate->action, 1);
    for (const int32_t* point : {pirate->destination, pirate->home}) {
        EXPECT_EQ(point[0], kHereX + 3000);
        EXPECT_EQ(point[1], kHereY - 2000);
    }
    // The order walks with a tolerance of 192 and an orderCountdown of 25.
    EXPECT_EQ(pirate->arrivalTolerance, 192u);
    EXPECT_EQ(pirate->orderCountdown, 25);
    EXPECT_EQ(pirate->stuckCount + pirate->idleRounds + pirate->reloadCountdown + pirate->sideStepTicks, 0);
    EXPECT_EQ(post->assigned, 1) << "the post he held lost a defender";
    EXPECT_EQ(Obj_Resolve(pirate->postBeacon), nullptr);
    EXPECT_EQ(Obj_Resolve(pirate->projectile), nullptr);
    EXPECT_EQ(Obj_Resolve(grenade), nullptr) << "the grenade in his hand is gone";
}

TEST_F(UnitCommandsTest, AWalkEndsAtOnceWithinTheTolerance) {
    // An offset of 192 lies within the tolerance and ends the walk at once, while 193 starts a
    // walk. home is set to the point either way.
    for (const int32_t offset : {192, 193}) {
        gOrderPoint = {kHereX + offset, kHereY};
        LandUnit* pirate = Pirate(kUnitPirateGreen, kHereX, kHereY);
        Unit_WalkToOrderPoint(ObjectOf(pirate));
        EXPECT_EQ(pirate->walking, offset > 192 ? 1 : 0) << offset;
        EXPECT_EQ(pirate->home[0], kHereX + offset);
    }
}

TEST_F(UnitCommandsTest, AUnitInsideABuildingIgnoresTheClick) {
    gOrderPoint = {kHereX + 3000, kHereY};
    LandUnit* pirate = Pirate(kUnitPirateGreen, kHereX, kHereY);
    LandUnit* enemy = TownUnit(kUnitSoldierRegular, kHereX + 900, kHereY);
    // Inside a building the click is ignored: the target, the entrance slot and the standing state
    // all stay as they were.
    pirate->insideBuilding = 1;
    pirate->target = Obj_MakeRef(ObjectOf(enemy));
    pirate->entranceSlot = 2;
    Unit_WalkToOrderPoint(ObjectOf(pirate));
    EXPECT_EQ(Obj_Resolve(pirate->target), ObjectOf(enemy));
    EXPECT_EQ(pirate->entranceSlot, 2);
    EXPECT_EQ(pirate->walking, 0);
}

TEST_F(UnitCommandsTest, AGunStopsItsOrderedFireAndGoesOnlyWithACrewPlaceManned) {
    gOrderPoint = {kHereX + 5000, kHereY};
    // Either way the ordered fire ends and overlay 1 is released. A gun with no manned place keeps
    // holdPosition and stays put, while one with place 2 manned walks to the point.
    for (const bool manned : {false, true}) {
        LandUnit* gun = manned ? Gun({2}) : Gun({});
        gun->firingAtPoint = 1;
        // Starting an overlay in slot 1 gives the order something to release.
        ASSERT_NE(Fx_StartOverlay(&gun->overlays[1], nullptr, 0, 0, 0), nullptr);
        gun->holdPosition = 1;
        Unit_WalkToOrderPoint(ObjectOf(gun));
        EXPECT_EQ(gun->firingAtPoint, 0) << manned;
        EXPECT_EQ(gun->overlays[1], nullptr) << manned;
        EXPECT_EQ(gun->walking, manned ? 1 : 0);
        EXPECT_EQ(gun->holdPosition, manned ? 0 : 1);
        EXPECT_EQ(gun->destination[0], manned ? kHereX + 5000 : kHereX);
    }
    // Releases any overlays left over so later tests start with none.
    Fx_ClearOverlays();
}

// Who is given the whole way in (the passage, the door, the inner area twice) and who only the
// passage outside.
TEST_F(UnitCommandsTest, TownPeopleAndLootersGoAllTheWayInOthersToThePassage) {
    struct Case {
        const char* name;
        uint8_t kind;
        void (*prepare)(Building*, LandUnit*);
        bool wayIn;
    };
    // An empty house turns a plain pirate back at the passage. Money, positive jewels, town people
    // or an item inside, or a target that is already a building, send him all the way in. A
    // jewelLoot of -5 counts as none.
    const std::vector<Case> cases = {
        {"a townsman", kUnitCivilianMan, [](Building*, LandUnit*) {}, true},
        {"a pirate at an empty house", kUnitPirateGreen, [](Building*, LandUnit*) {}, false},
        {"money inside", kUnitPirateGreen, [](Building* b, LandUnit*) { b->moneyLoot = 1; }, true},
        {"jewels inside", kUnitPirateGreen, [](Building* b, LandUnit*) { b->jewelLoot = 1; }, true},
        {"debt is no loot", kUnitPirateGreen, [](Building* b, LandUnit*) { b->jewelLoot = -5; }, false},
        {"town people inside", kUnitPirateGreen, [](Building* b, LandUnit*) { b->townPeopleInside = 1; }, true},
        {"an item inside", kUnitPirateOfficer,
         [](Building* b, LandUnit*) { Obj_AttachToCarrier(Obj_Create(OBJ_LAND_UNIT), &b->header); }, true},
        {"already after a building", kUnitPirateCaptain,
         [](Building*, LandUnit* u) { u->target = Obj_MakeRef(&House(kHereX - 9000)->header); }, true},
    };
    for (const Case& c : cases) {
        Building* house = House();
        // Kinds below kUnitPirateGreen are made as town units, and the rest as pirates.
        LandUnit* unit = c.kind < kUnitPirateGreen ? TownUnit(c.kind, kHereX, kHereY) : Pirate(c.kind, kHereX, kHereY);
        c.prepare(house, unit);
        // Both flags are set so the test can see the attack clear them.
        unit->exitChosen = unit->holdPosition = 1;
        ASSERT_TRUE(Unit_AttackBuilding(ObjectOf(unit), house)) << c.name;
        EXPECT_EQ(Obj_Resolve(unit->buildingToEnter), &house->header) << c.name;
        EXPECT_EQ(unit->enteringBuilding, 1) << c.name;
        EXPECT_EQ(unit->exitChosen + unit->holdPosition, 0) << c.name;
        if (c.wayIn) {
            // Going all the way in fills four slots and starts at 3: the passage at 3, the door at
            // 2, and the inner area at 1 and 0.
            EXPECT_EQ(unit->entranceSlot, 3) << c.name;
            EXPECT_TRUE(SamePoint(unit->entrance[3], house->passagePoint)) << c.name;
            EXPECT_EQ(unit->entrance[2].x, house->doors[0].x) << c.name;
            EXPECT_EQ(unit->entrance[2].y, house->doors[0].y) << c.name;
            EXPECT_TRUE(SamePoint(unit->entrance[1], house->kPoint)) << c.name;
            EXPECT_TRUE(SamePoint(unit->entrance[0], house->kPoint)) << c.name;
        } else {
            // Only the passage is given, in slot 0.
            EXPECT_EQ(unit->entranceSlot, 0) << c.name;
            EXPECT_TRUE(SamePoint(unit->entrance[0], house->passagePoint)) << c.name;
        }
    }
}

TEST_F(UnitCommandsTest, ABuildingHalfDownOrWithoutADoorCannotBeAttacked) {
    struct Case {
        const char* name;
        int32_t damageBelowHalf;  // how far the damage stays under half the strength
        bool door;
        bool inside;
        uint8_t kind;
        bool attacked;
    };
    const std::vector<Case> cases = {
        {"just standing", 1, true, false, kUnitPirateGreen, true},
        {"exactly half down", 0, true, false, kUnitPirateGreen, false},
        {"no door", 1, false, false, kUnitPirateGreen, false},
        {"from inside another", 1, true, true, kUnitPirateGreen, false},
        {"a gun", 1, true, false, kUnitCannon, false},
    };
    for (const Case& c : cases) {
        Building* house = House();
        // damage is set damageBelowHalf under half the strength. For a strength S, a house with
        // damage S/2 - 1 can still be attacked, but one with S/2 cannot.
        house->damage = static_cast<uint16_t>(Land_BuildingStrength(kSturdyType) / 2 - c.damageBelowHalf);
        if (!c.door) house->doorCount = 0;
        // The gun gets its shell weapon, and every other unit gets the cutlass.
        LandUnit* unit = Pirate(c.kind, kHereX, kHereY, c.kind == kUnitCannon ? kGunShell : kWeaponCutlass);
        unit->insideBuilding = c.inside;
        // A refusal leaves the unit not entering and with no building to enter.
        EXPECT_EQ(Unit_AttackBuilding(ObjectOf(unit), house), c.attacked) << c.name;
        EXPECT_EQ(unit->enteringBuilding, c.attacked ? 1 : 0) << c.name;
        EXPECT_EQ(Obj_Resolve(unit->buildingToEnter), c.attacked ? &house->header : nullptr) << c.name;
    }
}

TEST_F(UnitCommandsTest, OnlyAnUndamagedBuildingStaysTheTarget) {
    struct Case {
        const char* name;
        bool building;
        uint16_t damage;
        bool kept;
    };
    // Attacking a new building keeps the old target only when it is an undamaged building. A unit
    // target, or a house with damage 1, is dropped.
    const std::vector<Case> cases = {
        {"a soldier", false, 0, false}, {"a sound house", true, 0, true}, {"a scratched house", true, 1, false}};
    for (const Case& c : cases) {
        Building* house = House();
        Building* other = House(kHereX - 9000);
        other->damage = c.damage;
        WorldObject* target =
            c.building ? &other->header : ObjectOf(TownUnit(kUnitSoldierRegular, kHereX + 2000, kHereY));
        LandUnit* pirate = Pirate(kUnitPirateGreen, kHereX, kHereY);
        pirate->target = Obj_MakeRef(target);
        ASSERT_TRUE(Unit_AttackBuilding(ObjectOf(pirate), house)) << c.name;
        EXPECT_EQ(Obj_Resolve(pirate->target), c.kept ? target : nullptr) << c.name;
    }
}

TEST_F(UnitCommandsTest, EveryoneAfterTheBuildingGoesAtItAgain) {
    Building* house = House();
    LandUnit* after = Pirate(kUnitPirateGreen, kHereX, kHereY);
    LandUnit* asleep = Pirate(kUnitPirateGreen, kHereX, kHereY);
    LandUnit* elsewhere = Pirate(kUnitPirateGreen, kHereX, kHereY);
    asleep->active = 0;
    // Only the active unit after this house is sent in again. The inactive unit and the one after
    // another house are left alone.
    for (LandUnit* unit : {after, asleep}) unit->target = Obj_MakeRef(&house->header);
    elsewhere->target = Obj_MakeRef(&House(kHereX - 9000)->header);
    Unit_RetargetAll(&house->header);
    EXPECT_EQ(after->enteringBuilding, 1);
    EXPECT_EQ(after->entranceSlot, 3) << "he was after the building: all the way in";
    EXPECT_EQ(Obj_Resolve(after->target), &house->header);
    EXPECT_EQ(asleep->enteringBuilding + elsewhere->enteringBuilding, 0);
}

TEST_F(UnitCommandsTest, SendingMenInAlsoHoldsTheirFire) {
    Building* house = House();
    // attacked is set on the house so the test can see that sending men in clears it.
    house->attacked = 1;
    LandUnit* pirate = Pirate(kUnitPirateGreen, kHereX, kHereY, kMusket);
    Unit_SendIntoBuilding(ObjectOf(pirate), house);
    // Sending a musketeer in sets holdFire as well as the entering state.
    EXPECT_EQ(pirate->holdFire, 1);
    EXPECT_EQ(pirate->holdPosition, 0);
    EXPECT_EQ(house->attacked, 0);
    EXPECT_EQ(pirate->enteringBuilding, 1);
    EXPECT_EQ(Obj_Resolve(pirate->buildingToEnter), &house->header);
}

// On open ground ahead the exit is the passage outside.
TEST_F(UnitCommandsTest, AUnitInsideLeavesByThePassage) {
    Building* house = House(kHereX, kHereY);
    // The enemy 900 off is the target that leaving drops.
    LandUnit* enemy = Pirate(kUnitPirateGreen, kHereX + 900, kHereY);
    LandUnit* townsman = TownUnit(kUnitCivilianMan, kHereX, kHereY);
    townsman->insideBuilding = townsman->enteringBuilding = 1;
    townsman->buildingIn = Obj_MakeRef(&house->header);
    townsman->target = Obj_MakeRef(ObjectOf(enemy));
    // sideStepTicks of 4 is cleared by leaving.
    townsman->sideStepTicks = 4;
    ASSERT_TRUE(Unit_LeaveBuilding(townsman));
    EXPECT_TRUE(SamePoint(townsman->entrance[0], house->passagePoint));
    EXPECT_EQ(townsman->destination[0], house->passagePoint[0]);
    EXPECT_EQ(townsman->destination[1], house->passagePoint[1]);
    EXPECT_EQ(townsman->exitChosen, 1);
    EXPECT_EQ(townsman->enteringBuilding, 0);
    EXPECT_EQ(townsman->action, 1);
    EXPECT_EQ(townsman->walking, 1);
    EXPECT_EQ(townsman->arrivalTolerance, 192u);
    EXPECT_EQ(townsman->sideStepTicks, 0);
    EXPECT_EQ(Obj_Resolve(townsman->target), nullptr);
}

TEST_F(UnitCommandsTest, OnlyAUnitInsideWithoutAnExitLeaves) {
    struct Case {
        const char* name;
        bool inside;
        bool exitChosen;
        int8_t slot;
        uint8_t stepMark;
        bool door;
        bool leaves;
    };
    // A unit leaves only when all of these hold: it is inside, has no exit chosen yet, knows a
    // building and that building has a door, and its entrance slot is -1 or 0. Slot 2, still on
    // the way in, is refused unless stepMark is nonzero.
    const std::vector<Case> cases = {
        {"inside", true, false, -1, 0, true, true},
        {"at the inner area", true, false, 0, 0, true, true},
        {"still on the way in", true, false, 2, 0, true, false},
        {"on the way in, step kept", true, false, 2, 5, true, true},
        {"outside", false, false, -1, 0, true, false},
        {"exit chosen", true, true, -1, 0, true, false},
        {"no door", true, false, -1, 0, false, false},
    };
    for (const Case& c : cases) {
        Building* house = House(kHereX, kHereY);
        if (!c.door) house->doorCount = 0;
        LandUnit* unit = TownUnit(kUnitSoldierRegular, kHereX, kHereY);
        unit->buildingIn = Obj_MakeRef(&house->header);
        unit->insideBuilding = c.inside;
        unit->exitChosen = c.exitChosen;
        unit->entranceSlot = c.slot;
        unit->stepMark = c.stepMark;
        EXPECT_EQ(Unit_LeaveBuilding(unit), c.leaves) << c.name;
        // A unit that leaves is left walking, and a refused one stays standing.
        EXPECT_EQ(unit->walking, c.leaves ? 1 : 0) << c.name;
    }
    LandUnit* homeless = TownUnit(kUnitSoldierRegular, kHereX, kHereY);
    homeless->insideBuilding = 1;
    EXPECT_FALSE(Unit_LeaveBuilding(homeless)) << "a unit that knows no building";
}

TEST_F(UnitCommandsTest, EvacuatingSendsOutEveryActiveUnitOfTheBuildingAgain) {
    Building* house = House(kHereX, kHereY);
    Building* other = House(kHereX + 9000, kHereY);
    LandUnit* first = TownUnit(kUnitSoldierRegular, kHereX, kHereY);
    LandUnit* leaving = TownUnit(kUnitCivilianMan, kHereX, kHereY);
    LandUnit* asleep = TownUnit(kUnitCivilianMan, kHereX, kHereY);
    LandUnit* neighbour = TownUnit(kUnitCivilianMan, kHereX + 9000, kHereY);
    asleep->active = 0;
    leaving->exitChosen = 1;
    for (LandUnit* unit : {first, leaving, asleep, neighbour}) {
        unit->insideBuilding = 1;
        unit->buildingIn = Obj_MakeRef(&house->header);
    }
    // neighbour is first linked to house in the loop and then moved to the other house, so only
    // the link at the time of the call counts.
    neighbour->buildingIn = Obj_MakeRef(&other->header);
    // Both active units of this house walk to the passage, including the one whose exitChosen was
    // already set. The inactive unit and the neighbour stay standing.
    Unit_EvacuateBuilding(house);
    for (LandUnit* out : {first, leaving}) {
        EXPECT_EQ(out->exitChosen, 1);
        EXPECT_EQ(out->walking, 1);
        EXPECT_EQ(out->destination[0], house->passagePoint[0]);
    }
    for (LandUnit* stays : {asleep, neighbour}) EXPECT_EQ(stays->walking, 0);
}

// Eight cutlass men are selected beside a musketeer, a veteran and a sleeper: the first five in
// the selection's order (newest first) are bound to the gun.
TEST_F(UnitCommandsTest, FiveCutlassMenAreSentToManAGun) {
    // Places 0, 1 and 3 are manned and only 2 is free, yet five men are still bound.
    LandUnit* gun = Gun({0, 1, 3});
    std::vector<LandUnit*> men;
    for (int i = 0; i < 8; ++i) men.push_back(Pirate(kUnitPirateGreen, kHereX + 4000, kHereY + 500 * i));
    LandUnit* musketeer = Pirate(kUnitPirateGreen, kHereX + 4000, kHereY, kMusket);
    LandUnit* veteran = Pirate(kUnitPirateGreen, kHereX + 4000, kHereY);
    veteran->kind = kUnitPirateVeteran;
    LandUnit* asleep = Pirate(kUnitPirateGreen, kHereX + 4000, kHereY);
    asleep->active = 0;
    // Men are selected one at a time in index order, so men[7] is the newest of them. The
    // musketeer, the veteran and the inactive pirate are selected later still and are skipped,
    // which leaves men[7] down to men[3] as the first five.
    for (LandUnit* man : men) Select({man});
    Select({musketeer, veteran, asleep, gun});
    Unit_AssignCannonCrew(ObjectOf(gun));
    for (size_t i = 0; i < men.size(); ++i)
        EXPECT_EQ(Obj_Resolve(men[i]->crew[0]), i >= 3 ? ObjectOf(gun) : nullptr) << i;
    for (LandUnit* other : {musketeer, veteran, asleep})
        EXPECT_EQ(Obj_Resolve(other->crew[0]), nullptr) << int{other->kind};
    EXPECT_EQ(Obj_Resolve(gun->crew[0]), nullptr) << "the gun's own links are its men out";
}

TEST_F(UnitCommandsTest, NobodyIsSentToAFullyMannedGun) {
    // With every place from 0 to 3 manned, nobody is bound.
    LandUnit* gun = Gun({0, 1, 2, 3});
    LandUnit* man = Pirate(kUnitPirateGreen, kHereX + 4000, kHereY);
    Select({man});
    Unit_AssignCannonCrew(ObjectOf(gun));
    EXPECT_EQ(Obj_Resolve(man->crew[0]), nullptr);
}

TEST_F(UnitCommandsTest, PiratesInTheOfficersSightGatherOnHim) {
    // Both orders run on a fresh world. Each one draws active green pirates and veterans closer
    // than the officer's sight of 4480 to his point, leaving out one at exactly 4480, an inactive
    // one and a captain. Rally selects the drawn men and the officer and keeps his holdPosition;
    // gather selects nobody and clears it.
    for (const bool rally : {true, false}) {
        LandUnit* officer = Pirate(kUnitPirateOfficer, kHereX, kHereY);
        officer->sightRange = 4480;
        officer->holdPosition = 1;
        LandUnit* near = Pirate(kUnitPirateGreen, kHereX + 4000, kHereY);
        LandUnit* veteran = Pirate(kUnitPirateGreen, kHereX, kHereY - 3000);
        veteran->kind = kUnitPirateVeteran;
        LandUnit* edge = Pirate(kUnitPirateGreen, kHereX + 4480, kHereY);
        LandUnit* asleep = Pirate(kUnitPirateGreen, kHereX + 10, kHereY);
        asleep->active = 0;
        LandUnit* captain = Pirate(kUnitPirateCaptain, kHereX + 10, kHereY);
        (rally ? Unit_RallyToOfficer : Unit_GatherAtOfficer)(ObjectOf(officer));
        for (LandUnit* pirate : {near, veteran}) {
            EXPECT_EQ(pirate->home[0], kHereX) << rally;
            EXPECT_EQ(pirate->home[1], kHereY) << rally;
            EXPECT_EQ((ObjectOf(pirate)->flags & OF_SELECTED) != 0, rally);
        }
        for (LandUnit* other : {edge, asleep, captain}) {
            EXPECT_NE(other->home[0], kHereX) << rally << " kind " << int{other->kind};
            EXPECT_FALSE(ObjectOf(other)->flags & OF_SELECTED) << rally;
        }
        EXPECT_EQ((ObjectOf(officer)->flags & OF_SELECTED) != 0, rally);
        EXPECT_EQ(officer->holdPosition, rally ? 1 : 0);
        // Selection and world are cleared so the second order starts from nothing.
        Obj_ClearSelection();
        Obj_DestroyAll();
    }
}

TEST_F(UnitCommandsTest, GatheringWithNobodyNearStillLetsTheOfficerMove) {
    LandUnit* officer = Pirate(kUnitPirateOfficer, kHereX, kHereY);
    officer->sightRange = 4480;
    officer->holdPosition = 1;
    // The only other pirate stands 9000 off, beyond the officer's sight.
    Pirate(kUnitPirateGreen, kHereX + 9000, kHereY);
    Unit_GatherAtOfficer(ObjectOf(officer));
    EXPECT_EQ(officer->holdPosition, 0);
    // A null officer leaves the selection empty.
    Unit_RallyToOfficer(nullptr);
    EXPECT_EQ(gSelectedObjects, nullptr);
}
}  // namespace unit_commands_test
