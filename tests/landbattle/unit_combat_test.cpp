// Meeting the enemy: closing in and aiming, and the attack action by kind and weapon.
#include <gtest/gtest.h>

#include <cstdint>

#include "landbattle/unit_actions.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/unit_action_fixture.h"

namespace combat_test {
// Covers Unit_Engage and Unit_AttackAction. Unit_Engage decides whether a unit closes in on its
// target or nearest enemy and sets up its walk. Unit_AttackAction is the attack step: it spends
// shots, starts the reload countdown, swaps an emptied weapon for the cutlass, releases a thrown
// grenade at its animation frame and marks the town hostile. Units stand east and west of (kX,
// kY), and each test reads the fields these calls leave behind.
constexpr int32_t kX = 30000;
constexpr int32_t kY = 30000;

class UnitCombatTest : public UnitActionFixture {
protected:
    // A grenadier with an enemy in range who is busy with nobody.
    LandUnit* Grenadier(LandUnit** enemy) {
        LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY, kWeaponGrenade);
        *enemy = Pirate(kUnitPirateGreen, kX + 2000, kY);
        soldier->nearestEnemy = Obj_MakeRef(ObjectOf(*enemy));
        // engageDistance equals the enemy's 2000 offset, so the enemy counts as in range.
        soldier->engageDistance = 2000;
        soldier->enemyInSight = 1;
        return soldier;
    }
};

TEST_F(UnitCombatTest, ABuildingTargetIsEngagedAtOnce) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    pirate->walking = 1;
    Building* house = House(12, kX + 5000, kY);
    pirate->target = Obj_MakeRef(&house->header);
    // A pirate with a building target is engaged at once, even 5000 off and already walking.
    EXPECT_TRUE(Unit_Engage(pirate));
}

TEST_F(UnitCombatTest, AUnitOutOfRangeClosesInOnItsTarget) {
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX + 3000, kY - 1000);
    LandUnit* keg = Keg(kX - 2000, kY);
    soldier->nearestEnemy = Obj_MakeRef(ObjectOf(pirate));
    soldier->enemyInSight = 1;
    soldier->entranceSlot = 2;
    ASSERT_TRUE(Unit_Engage(soldier));
    // Closing in copies the enemy's point into both destination and home, drops the entrance slot
    // to -1 and walks with a tolerance of 192.
    EXPECT_EQ(soldier->destination[0], kX + 3000);
    EXPECT_EQ(soldier->destination[1], kY - 1000);
    EXPECT_EQ(soldier->home[0], kX + 3000);
    EXPECT_EQ(soldier->walking, 1);
    EXPECT_EQ(soldier->entranceSlot, -1);
    EXPECT_EQ(soldier->arrivalTolerance, 192u);

    // walking is cleared before each later call, so each call begins from a standing unit.
    soldier->walking = 0;
    soldier->target = Obj_MakeRef(ObjectOf(keg));
    ASSERT_TRUE(Unit_Engage(soldier));
    EXPECT_EQ(soldier->destination[0], kX - 2000);
    EXPECT_EQ(soldier->arrivalTolerance, 112u) << "an item is walked up to";

    soldier->walking = 0;
    soldier->target = {};
    // With no target and the nearest enemy dying, the soldier stops at its own x with a tolerance
    // of 128.
    pirate->deadMark = 1;
    ASSERT_TRUE(Unit_Engage(soldier));
    EXPECT_EQ(soldier->destination[0], kX) << "before a dying enemy it stops";
    EXPECT_EQ(soldier->arrivalTolerance, 128u);
}

TEST_F(UnitCombatTest, WomenAndChildrenDoNotCloseIn) {
    LandUnit* woman = TownUnit(kUnitCivilianWoman, kX, kY);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX + 3000, kY);
    woman->nearestEnemy = Obj_MakeRef(ObjectOf(pirate));
    woman->enemyInSight = 1;
    // A woman with an enemy in sight 3000 off returns false and keeps her destination.
    EXPECT_FALSE(Unit_Engage(woman));
    EXPECT_EQ(woman->destination[0], kX);
}

TEST_F(UnitCombatTest, AGrenadierAimsOnlyWhereHisOwnAreClear) {
    LandUnit* enemy = nullptr;
    LandUnit* soldier = Grenadier(&enemy);
    EXPECT_TRUE(Unit_Engage(soldier)) << "an enemy fighting nobody";
    EXPECT_EQ(soldier->destination[0], kX + 2000);

    LandUnit* comrade = TownUnit(kUnitSoldierRegular, kX + 2500, kY);
    // An enemy fighting a comrade who stands 500 from him blocks the throw, but a comrade 2000
    // from him is clear. The grenadier himself being the enemy's foe does not block.
    enemy->nearestEnemy = Obj_MakeRef(ObjectOf(comrade));
    EXPECT_FALSE(Unit_Engage(soldier)) << "the enemy fights a comrade 500 off";
    ObjectOf(comrade)->x = kX + 4000;
    EXPECT_TRUE(Unit_Engage(soldier)) << "the comrade stands 2000 off";
    enemy->nearestEnemy = Obj_MakeRef(ObjectOf(soldier));
    EXPECT_TRUE(Unit_Engage(soldier)) << "the enemy fights the grenadier himself";
    // With no grenades left the grenadier does not engage.
    soldier->shots = 0;
    EXPECT_FALSE(Unit_Engage(soldier));
}

TEST_F(UnitCombatTest, NoGrenadeIsThrownWhileAnotherFliesNear) {
    LandUnit* enemy = nullptr;
    LandUnit* soldier = Grenadier(&enemy);
    // A grenade already flying 3900 away blocks the throw, leaving shots at 2 and the countdown at
    // 0. Moved to 4100 away, it no longer blocks.
    LandUnit* flying = Thing(kWeaponGrenade, kWeaponGrenade, kX - 3900, kY);
    Unit_AttackAction(soldier);
    EXPECT_EQ(soldier->shots, 2);
    EXPECT_EQ(soldier->reloadCountdown, 0);

    ObjectOf(flying)->x = kX - 4100;
    Unit_AttackAction(soldier);
    EXPECT_EQ(soldier->shots, 1);
    // A throw spends one grenade, sets a countdown of 30, stops the soldier and runs his animation
    // at multiplier 3.
    EXPECT_EQ(soldier->reloadCountdown, 30);
    EXPECT_EQ(soldier->attacking, 1);
    EXPECT_EQ(ObjectOf(soldier)->speed, 0);
    EXPECT_EQ(ObjectOf(soldier)->anim.multiplier, 3);
}

TEST_F(UnitCombatTest, AGrenadierWithoutGrenadesTakesHisCutlass) {
    LandUnit* enemy = nullptr;
    LandUnit* soldier = Grenadier(&enemy);
    soldier->shots = 0;
    // The unusual destination shows that taking up the cutlass also resets the walk to the
    // soldier's own x.
    soldier->destination[0] = kX + 777;
    Unit_AttackAction(soldier);
    EXPECT_EQ(soldier->weapon, kWeaponCutlass);
    EXPECT_EQ(soldier->destination[0], kX);
}

TEST_F(UnitCombatTest, APistolManTakesHisCutlassWhenHisShotsAreGone) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY, kWeaponPistol);
    pirate->holdPosition = 0;
    // The first shot leaves one round and a countdown of 15. attacking is cleared before every
    // later call so that each call starts a new attack.
    Unit_AttackAction(pirate);
    EXPECT_EQ(pirate->shots, 1);
    EXPECT_EQ(pirate->reloadCountdown, 15);
    for (int i = 0; i < 15; ++i) {
        pirate->attacking = 0;
        Unit_AttackAction(pirate);
    }
    // After the 15 ticks the last round is gone, and the next attack switches to the cutlass.
    EXPECT_EQ(pirate->shots, 0);
    pirate->attacking = 0;
    Unit_AttackAction(pirate);
    EXPECT_EQ(pirate->weapon, kWeaponCutlass);
}

TEST_F(UnitCombatTest, TheThrowLetsTheGrenadeGoAtFrameSix) {
    LandUnit* enemy = nullptr;
    LandUnit* soldier = Grenadier(&enemy);
    LandUnit* grenade = Thing(kWeaponGrenade, kWeaponGrenade, kX, kY);
    // The grenade waits inactive in the projectile link. Frame 5 keeps it, frame 6 lets it go, and
    // the last frame of the look ends the attack.
    grenade->active = 0;
    soldier->projectile = Obj_MakeRef(ObjectOf(grenade));
    soldier->attacking = 1;
    ShowFrame(soldier, 5);
    Unit_AttackAction(soldier);
    EXPECT_EQ(grenade->active, 0);
    EXPECT_EQ(soldier->attacking, 1);
    ShowFrame(soldier, 6);
    Unit_AttackAction(soldier);
    EXPECT_EQ(grenade->active, 1);
    ShowFrame(soldier, kLookFrames - 1);
    Unit_AttackAction(soldier);
    EXPECT_EQ(soldier->attacking, 0) << "the look ends at its last frame";
}

// A pirate's attack makes the town hostile: the town whose scene is loaded, even at a beach where
// the campaign's place is no town record.
TEST_F(UnitCombatTest, APiratesAttackTurnsTheLoadedTownHostile) {
    // currentTown 90 is not a town record, yet the test expects town 7's attitude to change. Both
    // globals are restored at the end for later tests.
    gCampaign.currentTown = 90;
    gTowns[7].attitudeAdjust = 2;
    LandUnit* officer = Pirate(kUnitPirateOfficer, kX, kY);
    // An officer's attack sets bombarded but leaves attitudeAdjust at 2.
    Unit_AttackAction(officer);
    EXPECT_EQ(gTownScene.bombarded, 1);
    EXPECT_EQ(gTowns[7].attitudeAdjust, 2) << "an officer only wakes the mortars";

    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    // A common pirate's attack sets the loaded town's attitudeAdjust to -5.
    Unit_AttackAction(pirate);
    EXPECT_EQ(gTowns[7].attitudeAdjust, -5);
    gTowns[7].attitudeAdjust = 0;
    gCampaign.currentTown = 0;
}

TEST_F(UnitCombatTest, ATownsmansAttackLeavesTheTownAlone) {
    LandUnit* townsman = TownUnit(kUnitCivilianMan, kX, kY);
    // A townsman attacks without marking the town bombarded.
    Unit_AttackAction(townsman);
    EXPECT_EQ(gTownScene.bombarded, 0);
    EXPECT_EQ(townsman->attacking, 1);
}
}  // namespace combat_test
