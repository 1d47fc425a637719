// A land unit's frame: the choice of its action, its stand, the scan every sixteen frames and the
// upkeep of every frame.
#include "landbattle/unit_tick.h"
#include "engine/gfx/step_counter.h"
#include "runtime/mission.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
constexpr int32_t kTickAtX = 40000;
constexpr int32_t kTickAtY = 40000;
// These are the action codes Unit_ChooseAction leaves in action; codes 15 and 16, used below, are
// kept as they are.
constexpr uint8_t kIdle = 0;
constexpr uint8_t kWalk = 1;
constexpr uint8_t kRun = 2;
constexpr uint8_t kAttack = 3;
constexpr uint8_t kDying = 9;

class UnitActionTest : public LandUnitFixture {
protected:
    // A pirate on the move with nothing in sight, free to go on.
    LandUnit* Mover(uint8_t weapon = kWeaponMusket) {
        // idleRounds starts at 7 so that a choice can be seen to raise it to 8 or reset it to 0. A
        // speed of 40 keeps the unit from counting as stopped.
        LandUnit* pirate = Pirate(kUnitPirateGreen, kTickAtX, kTickAtY, weapon);
        pirate->holdPosition = 0;
        pirate->walking = 1;
        pirate->idleRounds = 7;
        ObjectOf(pirate)->speed = 40;
        return pirate;
    }
    // This reads back the action after the choice; each call also applies the choice's side
    // effects on idleRounds, orderCountdown and walking.
    static uint8_t Chosen(LandUnit* unit) {
        Unit_ChooseAction(unit);
        return unit->action;
    }
    // With strength 100, damage 50 reaches half and counts as fallen, while 49 still stands.
    Building* NewBuilding(uint16_t damage) {
        Building* building = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        building->strength = 100;
        building->damage = damage;
        return building;
    }
};

TEST_F(UnitActionTest, StoppedOrBlockedUnitsIdleCountingTheirIdleRounds) {
    LandUnit* pirate = Mover();
    ObjectOf(pirate)->speed = 0;
    // Speed 0 forces idle and raises idleRounds from 7 to 8.
    EXPECT_EQ(Chosen(pirate), kIdle);
    EXPECT_EQ(pirate->idleRounds, 8);
    ObjectOf(pirate)->speed = 40;
    pirate->countdown = 2;
    pirate->idleRounds = 255;
    EXPECT_EQ(Chosen(pirate), kIdle);
    // A running countdown also idles, and an idleRounds of 255 stays at 255 instead of wrapping to
    // 0.
    EXPECT_EQ(pirate->idleRounds, 255);
}

TEST_F(UnitActionTest, OutOfSightAFreeUnitWalksOnToItsPoint) {
    struct Case {
        const char* what;
        void (*set)(LandUnit*);
        uint8_t action;
    };
    // Idle cases expect idleRounds 8 and walk cases 0. One stuck count still walks but two idle,
    // and a surrendered unit walks only when led or under orders.
    const Case cases[] = {
        {"free", [](LandUnit*) {}, kWalk},
        {"standing", [](LandUnit* u) { u->holdPosition = 1; }, kIdle},
        {"not walking", [](LandUnit* u) { u->walking = 0; }, kIdle},
        {"stuck twice", [](LandUnit* u) { u->stuckCount = 2; }, kIdle},
        {"stuck once", [](LandUnit* u) { u->stuckCount = 1; }, kWalk},
        {"surrendered", [](LandUnit* u) { u->surrendered = 1; }, kIdle},
        {"surrendered, led", [](LandUnit* u) { u->surrendered = u->ledAsPrisoner = 1; }, kWalk},
        {"surrendered, under orders",
         [](LandUnit* u) {
             u->surrendered = 1;
             u->orderCountdown = 3;
         },
         kWalk},
    };
    for (const Case& c : cases) {
        LandUnit* pirate = Mover();
        c.set(pirate);
        EXPECT_EQ(Chosen(pirate), c.action) << c.what;
        EXPECT_EQ(pirate->idleRounds, c.action == kWalk ? 0 : 8) << c.what;
    }
}

TEST_F(UnitActionTest, InSightOfAnEnemyOutOfReachAUnitRunsAndAPrisonerWalks) {
    LandUnit* pirate = Mover();
    pirate->enemyInSight = 1;
    // In sight but out of reach, a free unit runs. A prisoner only walks, and a unit not walking
    // idles.
    EXPECT_EQ(Chosen(pirate), kRun);
    pirate->ledAsPrisoner = 1;
    EXPECT_EQ(Chosen(pirate), kWalk);
    pirate->walking = 0;
    EXPECT_EQ(Chosen(pirate), kIdle);
}

TEST_F(UnitActionTest, WithinReachUnderOrdersAUnitKeepsItsStateUnlessTooClose) {
    LandUnit* pirate = Mover();
    pirate->enemyInSight = 1;
    pirate->engageDistance = 600;
    pirate->orderCountdown = 5;
    pirate->action = kWalk;
    // Under orders within reach of 600 the current walk is kept and the order countdown drops from
    // 5 to 4.
    EXPECT_EQ(Chosen(pirate), kWalk);
    EXPECT_EQ(pirate->orderCountdown, 4);
    // At a distance of 28 the unit is too close and goes idle, unless it is already attacking, in
    // which case its run is kept.
    pirate->engageDistance = 28;
    EXPECT_EQ(Chosen(pirate), kIdle);
    pirate->attacking = 1;
    pirate->action = kRun;
    EXPECT_EQ(Chosen(pirate), kRun);
}

TEST_F(UnitActionTest, WithinReachAUnitAttacksAndACutlassManStopsWalking) {
    LandUnit* musket = Mover();
    musket->enemyInSight = 1;
    musket->engageDistance = 2000;
    // The attack sets idleRounds to 255, and a musket man keeps walking.
    EXPECT_EQ(Chosen(musket), kAttack);
    EXPECT_EQ(musket->idleRounds, 255);
    EXPECT_EQ(musket->walking, 1);

    LandUnit* cutlass = Mover(kWeaponCutlass);
    cutlass->attacking = 1;  // the attack look still runs
    EXPECT_EQ(Chosen(cutlass), kAttack);
    EXPECT_EQ(cutlass->walking, 0);
}

TEST_F(UnitActionTest, WhatForbidsAnAttack) {
    struct Case {
        const char* what;
        void (*set)(LandUnit*, Building*, WorldObject*);
    };
    // Each case on its own must prevent the attack at a reach of 300. The final check shows the
    // same setup attacking a building at 49 of 100 damage.
    const Case cases[] = {
        {"carries powder", [](LandUnit* u, Building*, WorldObject*) { u->weapon = kWeaponPowder; }},
        {"surrendered", [](LandUnit* u, Building*, WorldObject*) { u->surrendered = 1; }},
        {"a post as target", [](LandUnit* u, Building*, WorldObject* post) { u->target = Obj_MakeRef(post); }},
        {"a fallen building as target",
         [](LandUnit* u, Building* b, WorldObject*) {
             b->damage = 50;
             u->target = Obj_MakeRef(&b->header);
         }},
        {"indoors, a damaged building as target",
         [](LandUnit* u, Building* b, WorldObject*) {
             b->damage = 1;
             u->insideBuilding = 1;
             u->target = Obj_MakeRef(&b->header);
         }},
        {"indoors, its exit chosen",
         [](LandUnit* u, Building* b, WorldObject*) {
             u->insideBuilding = 1;
             u->buildingIn = Obj_MakeRef(&b->header);
             u->exitChosen = 1;
         }},
        {"in a damaged building",
         [](LandUnit* u, Building* b, WorldObject*) {
             b->damage = 1;
             u->insideBuilding = 1;
             u->buildingIn = Obj_MakeRef(&b->header);
         }},
        {"order countdown running", [](LandUnit* u, Building*, WorldObject*) { u->orderCountdown = 2; }},
    };
    for (const Case& c : cases) {
        LandUnit* pirate = Mover();
        pirate->engageDistance = 300;
        Building* building = NewBuilding(0);
        WorldObject* post = Obj_Create(OBJ_BEACON);
        c.set(pirate, building, post);
        EXPECT_NE(Chosen(pirate), kAttack) << c.what;
    }
    LandUnit* pirate = Mover();
    pirate->engageDistance = 300;
    pirate->target = Obj_MakeRef(&NewBuilding(49)->header);
    EXPECT_EQ(Chosen(pirate), kAttack) << "a standing building";
}

TEST_F(UnitActionTest, TheChestAndTheMissionPersonStayTheCutlass) {
    LandUnit* pirate = Mover(kWeaponCutlass);
    pirate->engageDistance = 300;
    WorldObject* chest = Obj_Create(OBJ_BEACON);
    pirate->nearestEnemy = Obj_MakeRef(chest);
    // While the battle holds a chest, a cutlass man does not attack the nearest-enemy object.
    // Clearing the flag lets him attack it.
    gLandBattle.hasChest = 1;
    EXPECT_NE(Chosen(pirate), kAttack);
    gLandBattle.hasChest = 0;
    EXPECT_EQ(Chosen(pirate), kAttack);

    pirate->target = Obj_MakeRef(Obj_Create(OBJ_MISSION_PERSON));
    // A mission person as target stops the cutlass, but a pistol attacks it.
    EXPECT_NE(Chosen(pirate), kAttack);
    pirate->weapon = kWeaponPistol;
    EXPECT_EQ(Chosen(pirate), kAttack);
}

TEST_F(UnitActionTest, AGunAttacksOnlyWithACrewAndATargetOrAnOrderedPoint) {
    LandUnit* gun = Pirate(kUnitCannon, kTickAtX, kTickAtY, kWeaponCannonBall);
    ObjectOf(gun)->speed = 0;
    gun->engageDistance = 2000;
    // A gun at reach 2000 with no target stays idle until it is ordered to fire at a point.
    EXPECT_EQ(Chosen(gun), kIdle);
    gun->firingAtPoint = 1;
    EXPECT_EQ(Chosen(gun), kAttack);
    for (uint8_t& place : gun->crewPlaces) place = 0;
    gun->action = kWalk;
    EXPECT_EQ(Chosen(gun), kAttack);  // steps 1 to 4 chose the attack; without a crew nothing undoes it
    gun->firingAtPoint = 0;
    gun->engageDistance = 0;
    gun->action = kWalk;
    ObjectOf(gun)->speed = 20;
    gun->walking = 1;
    // With no point, no reach and the gun moving, it idles.
    EXPECT_EQ(Chosen(gun), kIdle);
}

TEST_F(UnitActionTest, TheDyingAndTheKegCarriersKeepTheirOwnState) {
    LandUnit* pirate = Mover();
    pirate->action = 15;
    EXPECT_EQ(Chosen(pirate), 15);
    pirate->action = 16;
    EXPECT_EQ(Chosen(pirate), 16);
    pirate->deadMark = 1;
    // deadMark overrides even the kept codes and gives the dying action.
    EXPECT_EQ(Chosen(pirate), kDying);
}

using UnitStandTest = UnitActionTest;

TEST_F(UnitStandTest, ThePartyStandsUnlessItClosesInUnderOrdersOrCharges) {
    LandUnit* pirate = Mover();
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kTickAtX + 3000, kTickAtY);
    pirate->target = Obj_MakeRef(ObjectOf(soldier));
    pirate->nearestEnemy = pirate->target;
    pirate->enemyInSight = 1;
    // An enemy 3000 away in sight makes the party hold.
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 1);
    pirate->orderCountdown = 4;  // under orders within the musket's 3200
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 0);
    // At 3200 the soldier is no longer within the musket's reach, so the orders no longer release
    // the stand. A charge does release it.
    ObjectOf(soldier)->x = kTickAtX + 3200;
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 1);
    pirate->charge = 1;
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 0);

    pirate->charge = 0;
    pirate->holdFire = 1;  // in sight with fire held: the flag stays as it is
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 0);
}

TEST_F(UnitStandTest, OutOfSightThePartyStandsNearItsPoint) {
    LandUnit* pirate = Mover();
    pirate->target = Obj_MakeRef(ObjectOf(TownUnit(kUnitSoldierRegular, kTickAtX + 9000, kTickAtY)));
    // The unit is 1791 from its point, which counts as near. At 1792 below, it no longer stands.
    pirate->destination[0] = kTickAtX + 1791;
    pirate->destination[1] = kTickAtY;
    pirate->orderCountdown = 3;
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 0);  // walking there under orders
    pirate->walking = 0;
    // Once it stops walking near its point, the party holds.
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 1);
    pirate->holdPosition = 0;
    pirate->destination[0] = kTickAtX + 1792;
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 0);
}

TEST_F(UnitStandTest, TheTownNeverStandsAndAnIdlePirateOnlyLeavesItsStandToCharge) {
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kTickAtX, kTickAtY);
    soldier->holdPosition = 1;
    Unit_UpdateStand(soldier);
    // A town soldier's stand is cleared even when it was set.
    EXPECT_EQ(soldier->holdPosition, 0);

    LandUnit* pirate = Mover();
    pirate->holdPosition = 1;
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 1);
    pirate->target = Obj_MakeRef(&NewBuilding(0)->header);
    Unit_UpdateStand(pirate);
    // A building target alone does not release an idle pirate; only a charge does.
    EXPECT_EQ(pirate->holdPosition, 1);
    pirate->charge = 1;
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 0);

    pirate->holdPosition = 1;
    pirate->insideBuilding = 1;
    Unit_UpdateStand(pirate);
    EXPECT_EQ(pirate->holdPosition, 1);  // indoors the stand is the inside rule's
}

class UnitTickTest : public UnitActionTest {
protected:
    // The phase picks the step of the sixteen-step cycle on which this unit scans. alarmCountdown
    // starts at 100 so that a scan shows as a change.
    static constexpr uint8_t kPhase = 3;
    LandUnit* PhasedSoldier() {
        LandUnit* soldier = TownUnit(kUnitSoldierRegular, kTickAtX, kTickAtY);
        ObjectOf(soldier)->phase = kPhase;
        soldier->alarmCountdown = 100;
        return soldier;
    }
};

TEST_F(UnitTickTest, AFrozenBattleOrAnInactiveUnitDoesNothing) {
    LandUnit* soldier = PhasedSoldier();
    gStepCounter = kPhase;
    gLandBattle.frozen = 1;
    // A frozen battle and an inactive unit both return false and leave alarmCountdown untouched.
    EXPECT_FALSE(Unit_Tick(ObjectOf(soldier)));
    EXPECT_EQ(soldier->alarmCountdown, 100);
    gLandBattle.frozen = 0;
    soldier->active = 0;
    EXPECT_FALSE(Unit_Tick(ObjectOf(soldier)));
    EXPECT_EQ(soldier->alarmCountdown, 100);
}

TEST_F(UnitTickTest, TheScanRunsOnTheUnitsPhaseFrameOnly) {
    LandUnit* soldier = PhasedSoldier();
    LandUnit* pirate = Pirate(kUnitPirateGreen, kTickAtX + 1000, kTickAtY);
    Building* house = NewBuilding(0);
    house->header.x = kTickAtX;
    house->header.y = kTickAtY + 5000;
    // Step 4 is not this unit's phase step, so nothing is scanned. Step 19 is, because it comes 16
    // steps after 3.
    gStepCounter = kPhase + 1;
    EXPECT_TRUE(Unit_Tick(ObjectOf(soldier)));
    EXPECT_EQ(soldier->alarmCountdown, 100);
    EXPECT_EQ(soldier->nearUnitCount, 0);

    gStepCounter = kPhase + 16;
    EXPECT_TRUE(Unit_Tick(ObjectOf(soldier)));
    EXPECT_EQ(soldier->alarmCountdown, 300);  // lowered, then raised by the pirate in sight
    EXPECT_EQ(soldier->threatsSeen, 1);
    EXPECT_EQ(soldier->nearUnitCount, 1);
    EXPECT_EQ(Obj_Resolve(soldier->nearUnits[0]), ObjectOf(pirate));
    EXPECT_EQ(soldier->nearBuildingCount, 1);
    EXPECT_EQ(soldier->engageDistance, 0);  // the musket's reach is the cutlass's for a cutlass man
}

TEST_F(UnitTickTest, EachKeptTickMarksTheStepAndForgetsTheExitChoice) {
    LandUnit* soldier = PhasedSoldier();
    gStepCounter = kPhase + 1;
    soldier->exitChosen = 1;
    soldier->stepMark = 0;
    soldier->turnCountdown = 2;
    soldier->sideStepTicks = 3;
    EXPECT_TRUE(Unit_Tick(ObjectOf(soldier)));
    // At step 4 stepMark becomes 5. Both the turn countdown and the side-step countdown drop by
    // one on a kept tick.
    EXPECT_EQ(soldier->stepMark, 5);
    EXPECT_EQ(soldier->exitChosen, 0);
    EXPECT_EQ(soldier->turnCountdown, 1);
    EXPECT_EQ(soldier->sideStepTicks, 2);
}

TEST_F(UnitTickTest, IndoorsNobodyStandsHoldsFireSurrendersOrPanics) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kTickAtX, kTickAtY);
    ObjectOf(pirate)->phase = kPhase;
    gStepCounter = kPhase + 1;
    pirate->insideBuilding = 1;
    // The ground under the unit is painted so that the indoor rules apply to it.
    PaintGround(kTickAtX - 512, kTickAtY - 512, kTickAtX + 512, kTickAtY + 512, 'k');
    pirate->holdFire = pirate->holdPosition = pirate->surrendered = 1;
    pirate->stance = 2;
    Unit_Tick(ObjectOf(pirate));
    EXPECT_EQ(pirate->holdPosition, 0);
    EXPECT_EQ(pirate->holdFire, 0);
    EXPECT_EQ(pirate->surrendered, 0);
    // All three flags are cleared indoors, and stance is set to 7.
    EXPECT_EQ(pirate->stance, 7);
}

TEST_F(UnitTickTest, AUnitWithoutHitPointsDiesAndIsRemoved) {
    LandUnit* soldier = PhasedSoldier();
    gStepCounter = kPhase + 1;
    soldier->hitPoints = 0;
    soldier->lastWound = kWeaponMusket;
    const uint32_t generation = ObjectOf(soldier)->generation;
    int frames = 0;
    while (frames < 200 && ObjectOf(soldier)->generation == generation && Unit_Tick(ObjectOf(soldier))) ++frames;
    // Dying and removal take between 60 and 75 frames.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 75);
    EXPECT_NE(ObjectOf(soldier)->generation, generation);  // destroyed
}
}  // namespace

namespace {
using UnitSensesInstallTest = LandUnitFixture;

TEST_F(UnitSensesInstallTest, ACreatedUnitLooksAroundAtOnce) {
    // With the installed senses, a unit scans as soon as it is created, so the soldier sees the
    // pirate made before it.
    Unit_InstallSenses();
    Pirate(kUnitPirateGreen, kTickAtX + 1000, kTickAtY);
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kTickAtX, kTickAtY);
    // The default senses are put back so that later tests do not scan on creation.
    gUnitSenses = Unit_DefaultSenses();
    EXPECT_EQ(soldier->threatsSeen, 1);
    EXPECT_EQ(soldier->alarmCountdown, 300);
}
}  // namespace
