// Surrender, captivity and escape of the town's people, and the upkeep of a unit's target.
#include <gtest/gtest.h>

#include <cstdint>

#include "landbattle/markers.h"
#include "landbattle/unit_actions.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/unit_action_fixture.h"

namespace captivity_test {
// Drives Unit_UpdateCaptivity through a town unit's surrender to a nearby pirate, its being led
// behind a captor, the countdown toward escape and the escape to a refuge. It then tests
// Unit_CheckTarget on lost, far, near and non-unit targets. Units stand on a line through (kX,
// kY), with a threatening pirate to the east and a captor to the west. A led prisoner is linked to
// its captor through leader and walks to the captor's rear feeler point. Its captivityCountdown
// falls while the captor is too far away or panicking, and at 0 the prisoner breaks free.
constexpr int32_t kX = 20000;
constexpr int32_t kY = 20000;
constexpr int32_t kRear = 4;  // the leader's feeler point behind him

class UnitCaptivityTest : public UnitActionFixture {
protected:
    // A town unit of the kind at the stance with a pirate at the distance (to the east).
    LandUnit* Facing(uint8_t kind, int16_t stance, int32_t distance, LandUnit** pirate) {
        LandUnit* unit = TownUnit(kind, kX, kY);
        unit->stance = stance;
        *pirate = Pirate(kUnitPirateGreen, kX + distance, kY);
        // The threat reaches the unit through nearestEnemy, and the surrender cases vary the
        // pirate's distance from it.
        unit->nearestEnemy = Obj_MakeRef(ObjectOf(*pirate));
        return unit;
    }

    // A surrendered prisoner led by a pirate whose rear point lies at the distance (to the west).
    LandUnit* Prisoner(int32_t distance, LandUnit** captor) {
        LandUnit* unit = TownUnit(kUnitCivilianMan, kX, kY);
        *captor = Pirate(kUnitPirateGreen, kX - distance - 500, kY);
        (*captor)->feelerX[kRear] = kX - distance;
        (*captor)->feelerY[kRear] = kY;
        // The prisoner is surrendered and led, with 10 ticks on the escape countdown. The captor
        // stands 500 beyond its own rear point, so the cases set the distance to that point, not
        // to the captor.
        unit->surrendered = 1;
        unit->ledAsPrisoner = 1;
        unit->captivityCountdown = 10;
        unit->leader = Obj_MakeRef(ObjectOf(*captor));
        return unit;
    }
};

TEST_F(UnitCaptivityTest, APanickingUnitSurrendersToAnEnemyWithin2399) {
    struct Case {
        uint8_t kind;
        int16_t stance;
        int32_t distance;
        bool surrenders;
    };
    // 2399 against 2400 marks the limit for a civilian man in stance 0, and stance 2 refuses even
    // at 1000. Among the panicking stances, a boy in stance 8 and a girl in stance 6 give in,
    // while a woman in stance 6 does not.
    const Case cases[] = {
        {kUnitCivilianMan, 0, 2399, true},    {kUnitCivilianMan, 0, 2400, false}, {kUnitCivilianMan, 2, 1000, false},
        {kUnitSoldierRegular, 0, 1000, true}, {kUnitCivilianBoy, 8, 1000, true},  {kUnitCivilianGirl, 6, 2399, true},
        {kUnitCivilianWoman, 6, 1000, false},
    };
    for (const Case& c : cases) {
        LandUnit* pirate = nullptr;
        LandUnit* unit = Facing(c.kind, c.stance, c.distance, &pirate);
        unit->action = 3;
        unit->walking = 1;
        Unit_UpdateCaptivity(unit);
        EXPECT_EQ(unit->surrendered, c.surrenders ? 1 : 0) << int{c.kind} << " " << c.distance;
        if (c.surrenders) {
            // Giving in starts the escape countdown at 10, halts the unit and leaves it unled.
            EXPECT_EQ(unit->captivityCountdown, 10);
            EXPECT_EQ(unit->action, 0);
            EXPECT_EQ(unit->walking, 0);
            EXPECT_EQ(unit->ledAsPrisoner, 0);
        }
        // Both units are destroyed so that no pirate from an earlier case stands near the next
        // unit.
        Obj_Destroy(ObjectOf(unit));
        Obj_Destroy(ObjectOf(pirate));
    }
}

TEST_F(UnitCaptivityTest, NobodySurrendersToAnEnemyInsideOrDying) {
    LandUnit* pirate = nullptr;
    LandUnit* unit = Facing(kUnitCivilianMan, 0, 1000, &pirate);
    // An enemy inside a building, and then an enemy marked dead, draws no surrender even though it
    // stands at 1000.
    pirate->insideBuilding = 1;
    Unit_UpdateCaptivity(unit);
    EXPECT_EQ(unit->surrendered, 0);
    pirate->insideBuilding = 0;
    pirate->deadMark = 1;
    Unit_UpdateCaptivity(unit);
    EXPECT_EQ(unit->surrendered, 0);
}

TEST_F(UnitCaptivityTest, ALedPrisonerFollowsBehindHisCaptor) {
    LandUnit* captor = nullptr;
    LandUnit* unit = Prisoner(3000, &captor);
    Unit_UpdateCaptivity(unit);
    // The destination is the captor's rear feeler point 3000 to the west, not the captor himself,
    // who stands 500 further on.
    EXPECT_EQ(unit->destination[0], kX - 3000);
    EXPECT_EQ(unit->destination[1], kY);
    EXPECT_EQ(captor->leadsPrisoners, 1);
    EXPECT_EQ(unit->captivityCountdown, 10) << "held, it makes no move to escape";

    // Moving the destination while walking is set shows that the update leaves a walking
    // prisoner's destination alone.
    unit->destination[0] = kX;
    unit->walking = 1;
    Unit_UpdateCaptivity(unit);
    EXPECT_EQ(unit->destination[0], kX) << "already walking";
}

TEST_F(UnitCaptivityTest, APrisonerSlipsAwayFromACaptorTooFarOrInPanic) {
    LandUnit* captor = nullptr;
    // At 4900 from the rear point the captor counts as too far, and the countdown falls from 10 to
    // 9. At 1000, a captor in stance 2 has the same effect.
    LandUnit* unit = Prisoner(4900, &captor);
    Unit_UpdateCaptivity(unit);
    EXPECT_EQ(unit->captivityCountdown, 9);

    LandUnit* held = Prisoner(1000, &captor);
    captor->stance = 2;
    Unit_UpdateCaptivity(held);
    EXPECT_EQ(held->captivityCountdown, 9);
}

TEST_F(UnitCaptivityTest, AnEscapedPrisonerMakesForAGuardPost) {
    // Two guard posts stand at offsets (9000, 9000) and (3000, 2000), and the freed prisoner heads
    // for the nearer one.
    Marker(BEACON_GUARD, kX + 9000, kY + 9000);
    Marker(BEACON_GUARD, kX + 3000, kY + 2000);
    LandUnit* captor = nullptr;
    LandUnit* unit = Prisoner(9000, &captor);
    // At countdown 0 the prisoner breaks free: surrender and leader are cleared, and it runs to a
    // refuge at a base speed from 80 to 93.
    unit->captivityCountdown = 0;
    Unit_UpdateCaptivity(unit);
    EXPECT_EQ(unit->surrendered, 0);
    EXPECT_EQ(unit->ledAsPrisoner, 0);
    EXPECT_EQ(Obj_Resolve(unit->leader), nullptr);
    EXPECT_EQ(unit->destination[0], kX + 3000);
    EXPECT_EQ(unit->destination[1], kY + 2000);
    EXPECT_GE(unit->baseSpeed, 80u);
    EXPECT_LE(unit->baseSpeed, 93u);
}

TEST_F(UnitCaptivityTest, TheKeyBuildingComesBeforeAGuardPost) {
    Marker(BEACON_GUARD, kX + 3000, kY + 2000);
    // A building set as the key building draws the freed unit ahead of the nearer guard post. The
    // test only checks that the guard post is not its destination.
    Building* governor = House(9, kX - 6000, kY);
    gLandBattle.keyBuilding = Obj_MakeRef(&governor->header);
    LandUnit* unit = TownUnit(kUnitCivilianMan, kX, kY);
    unit->surrendered = 1;
    // This unit has no leader, and a surrendered unit in stance 5 drops its surrender on the first
    // update.
    unit->stance = 5;
    Unit_UpdateCaptivity(unit);
    EXPECT_EQ(unit->surrendered, 0);
    EXPECT_NE(unit->destination[0], kX + 3000);
}

TEST_F(UnitCaptivityTest, ALostTargetIsDroppedAndTheUnitStops) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX + 5000, kY);
    // Destroying the soldier leaves the target reference unresolvable. The check drops it and sets
    // the destination back to the pirate's own x.
    pirate->target = Obj_MakeRef(ObjectOf(soldier));
    pirate->destination[0] = kX + 5000;
    Obj_Destroy(ObjectOf(soldier));
    EXPECT_FALSE(Unit_CheckTarget(pirate));
    EXPECT_EQ(pirate->target.object, nullptr);
    EXPECT_EQ(pirate->destination[0], kX);
}

TEST_F(UnitCaptivityTest, AUnitTargetOutOfRangeIsWalkedTo) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY, kWeaponMusket);
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX + 5000, kY);
    pirate->target = Obj_MakeRef(ObjectOf(soldier));
    EXPECT_TRUE(Unit_CheckTarget(pirate));
    EXPECT_EQ(pirate->holdPosition, 0);
    EXPECT_EQ(pirate->destination[0], kX + 5000);

    // At 3000 the soldier is inside the musket's 3200, so the check returns false and leaves
    // holdPosition as it was.
    ObjectOf(soldier)->x = kX + 3000;
    pirate->holdPosition = 1;
    EXPECT_FALSE(Unit_CheckTarget(pirate)) << "within the musket's 3200";
    EXPECT_EQ(pirate->holdPosition, 1);

    // A target marked dead is dropped like a destroyed one.
    soldier->deadMark = 1;
    EXPECT_FALSE(Unit_CheckTarget(pirate));
    EXPECT_EQ(Obj_Resolve(pirate->target), nullptr);
}

TEST_F(UnitCaptivityTest, AnItemTargetInRangeLiftsHoldFire) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    // A keg 200 off counts as within reach, so the check returns true and lifts both holdFire and
    // holdPosition.
    LandUnit* keg = Keg(kX + 200, kY);
    pirate->target = Obj_MakeRef(ObjectOf(keg));
    pirate->holdFire = 1;
    EXPECT_TRUE(Unit_CheckTarget(pirate));
    EXPECT_EQ(pirate->holdFire, 0);
    EXPECT_EQ(pirate->holdPosition, 0);
}

TEST_F(UnitCaptivityTest, BuildingBeaconAndPersonTargets) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    Building* house = House(12, kX + 4000, kY);
    pirate->target = Obj_MakeRef(&house->header);
    EXPECT_TRUE(Unit_CheckTarget(pirate));
    // With damage at half its strength, the house stops being a target and is dropped.
    house->damage = static_cast<uint16_t>(house->strength / 2);
    EXPECT_FALSE(Unit_CheckTarget(pirate));
    EXPECT_EQ(Obj_Resolve(pirate->target), nullptr);

    // A beacon target returns false but still clears holdPosition.
    pirate->target = Obj_MakeRef(&Marker(BEACON_GUARD, kX, kY + 4000)->header);
    EXPECT_FALSE(Unit_CheckTarget(pirate));
    EXPECT_EQ(pirate->holdPosition, 0);

    pirate->holdPosition = 1;
    // A mission person returns true and clears holdPosition, which was set to 1 just before.
    pirate->target = Obj_MakeRef(Obj_Create(OBJ_MISSION_PERSON));
    EXPECT_TRUE(Unit_CheckTarget(pirate));
    EXPECT_EQ(pirate->holdPosition, 0);
}
}  // namespace captivity_test
