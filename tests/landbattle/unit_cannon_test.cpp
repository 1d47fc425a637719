// The landing party's guns: the ordered fire and the firing cycle. Targets lie toward -y, where a
// gun facing sector 0 already looks.
#include <gtest/gtest.h>

#include <algorithm>

#include "landbattle/unit_projectiles.h"
#include "ships/land_orders.h"
#include "ships/unit_shells.h"
#include "tests/landbattle/projectile_fixture.h"

namespace {
// Exercises the cannon's two firing paths: Unit_CannonFireAt, which starts an ordered fire at a
// point and loads a held shell, and Unit_CannonAttack, the per-tick cycle that counts the reload
// down, lets a held shell go and fires at a unit target. Each test builds one ready gun, sets the
// fields it needs, calls these functions and reads the fields of the gun and the shell. A loaded
// shell stays inactive in the gun's projectile link until the countdown lets it go. The shell's
// own projectile link points back to its gun.
constexpr int32_t kGunX = 50000;
constexpr int32_t kGunY = 50000;

class CannonTest : public ProjectileFixture {
protected:
    // Facing 0 points the gun toward -y, where every target here lies. Shots 0 leaves no rounds to
    // wait out, and z 6 is the height the loaded shell is expected to take.
    LandUnit* Gun() {
        LandUnit* gun = Pirate(kUnitCannon, kGunX, kGunY, kWeaponCannonBall);
        gun->facing = 0;
        gun->shots = 0;  // no rounds left to wait
        ObjectOf(gun)->z = 6;
        return gun;
    }
    // Follows the gun's projectile link. The tests compare the result with nullptr to tell whether
    // a shell was loaded.
    static LandUnit* Shell(const LandUnit* gun) { return Land_AsUnit(Obj_Resolve(gun->projectile)); }
};

TEST_F(CannonTest, AnOrderedFireLightsTheFuseAndLoadsAShell) {
    LandUnit* gun = Gun();
    // Set so the test can see that ordering fire stops the gun's walk.
    gun->walking = 1;
    ASSERT_TRUE(Unit_CannonFireAt(ObjectOf(gun), kGunX, kGunY - 3000, 9));
    const LandUnit* shell = Shell(gun);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->kind, kWeaponCannonBall);
    EXPECT_EQ(shell->active, 0);
    EXPECT_EQ(shell->carried.header.x, kGunX);
    // The shell starts 416 toward -y of the gun, ahead of a gun facing sector 0, at the gun's z of
    // 6.
    EXPECT_EQ(shell->carried.header.y, kGunY - 416);
    EXPECT_EQ(shell->carried.header.z, 6);
    EXPECT_EQ(Obj_Resolve(shell->projectile), ObjectOf(gun));
    // An ordered fire draws its countdown from 50 to 65 and its rounds from 4 to 6, so only the
    // ranges are checked.
    EXPECT_GE(gun->reloadCountdown, 50);
    EXPECT_LE(gun->reloadCountdown, 65);
    EXPECT_GE(gun->shots, 4);
    EXPECT_LE(gun->shots, 6);
    EXPECT_EQ(gun->orderedPoint[0], kGunX);
    EXPECT_EQ(gun->orderedPoint[1], kGunY - 3000);
    EXPECT_EQ(gun->orderedPoint[2], 9);
    EXPECT_EQ(gun->firingAtPoint, 1);
    EXPECT_EQ(gun->action, 3);
    EXPECT_EQ(gun->walking, 0);
    // Overlay 0 is lit when fire is ordered, and overlay 1 stays empty until the shell leaves.
    EXPECT_NE(gun->overlays[0], nullptr);
    EXPECT_EQ(gun->overlays[1], nullptr);
}

TEST_F(CannonTest, AnOrderedFireWaitsForItsShellItsRoundsAndItsCrew) {
    enum class Hold { ShellInFlight, Rounds, NoCrew, Inactive, TooFar, Countdown };
    // Each hold is tried alone on a fresh world, so only that one condition can block the fire. A
    // point 3000 toward -y is otherwise in range, while 4001 is not.
    for (const Hold hold :
         {Hold::ShellInFlight, Hold::Rounds, Hold::NoCrew, Hold::Inactive, Hold::TooFar, Hold::Countdown}) {
        Obj_DestroyAll();
        LandUnit* gun = Gun();
        int32_t y = kGunY - 3000;
        switch (hold) {
            // A live object in the projectile link counts as a shell still in flight.
            case Hold::ShellInFlight: gun->projectile = Obj_MakeRef(ObjectOf(Victim(0, 0, 10))); break;
            // Two rounds still to wait block the fire, where Gun() leaves none.
            case Hold::Rounds: gun->shots = 2; break;
            case Hold::NoCrew:
                for (uint8_t& place : gun->crewPlaces) place = 0;
                break;
            case Hold::Inactive: gun->active = 0; break;
            case Hold::TooFar: y = kGunY - 4001; break;
            case Hold::Countdown: gun->reloadCountdown = 5; break;
        }
        const int32_t shellsBefore = CountKind(kWeaponCannonBall);
        EXPECT_FALSE(Unit_CannonFireAt(ObjectOf(gun), kGunX, y, 0)) << static_cast<int>(hold);
        EXPECT_EQ(CountKind(kWeaponCannonBall), shellsBefore) << static_cast<int>(hold);
        // Only a pending reload countdown still puts the gun into action 3, even though it refuses
        // the shot.
        EXPECT_EQ(gun->action == 3, hold == Hold::Countdown) << static_cast<int>(hold);
    }
    // A pirate is no gun.
    EXPECT_FALSE(Unit_CannonFireAt(ObjectOf(Pirate(kUnitPirateGreen, kGunX, kGunY)), kGunX, kGunY - 3000, 0));
}

TEST_F(CannonTest, TheShellLeavesAtCountdown40AndEndsTheOrderedFire) {
    LandUnit* gun = Gun();
    ASSERT_TRUE(Unit_CannonFireAt(ObjectOf(gun), kGunX, kGunY - 3000, 0));
    LandUnit* shell = Shell(gun);
    ASSERT_NE(shell, nullptr);
    // From 42 the first tick reaches 41 and keeps the shell. The second tick reaches 40, releases
    // the shell, ends the ordered fire and leaves the countdown at 0.
    gun->reloadCountdown = 42;
    Unit_CannonAttack(gun);
    EXPECT_EQ(gun->reloadCountdown, 41);
    EXPECT_EQ(shell->active, 0);
    // The town is marked bombarded already on the tick before the shell leaves.
    EXPECT_EQ(gTownScene.bombarded, 1);
    Unit_CannonAttack(gun);
    EXPECT_EQ(shell->active, 1);
    EXPECT_EQ(gun->overlays[0], nullptr);
    EXPECT_NE(gun->overlays[1], nullptr);
    EXPECT_EQ(gun->firingAtPoint, 0);
    EXPECT_EQ(gun->action, 0);
    EXPECT_EQ(gun->reloadCountdown, 0);
}

TEST_F(CannonTest, AShellStillInTheHandBelow40LeavesAtOnce) {
    LandUnit* gun = Gun();
    gun->action = 3;
    // The shell is made directly and linked by hand, without an ordered fire, so firingAtPoint
    // stays 0.
    LandUnit* shell = Unit_FireShell(ObjectOf(gun), kGunX, kGunY - 416, kGunX, kGunY - 3000, 6);
    ASSERT_NE(shell, nullptr);
    gun->projectile = Obj_MakeRef(ObjectOf(shell));
    // Below 40 the shell is released on the first tick, while the countdown only steps from 20 to
    // 19 and the action stays 3.
    gun->reloadCountdown = 20;
    Unit_CannonAttack(gun);
    EXPECT_EQ(shell->active, 1);
    EXPECT_EQ(gun->reloadCountdown, 19);
    EXPECT_EQ(gun->action, 3);
}

TEST_F(CannonTest, AGunFiresOnlyBeyond1120) {
    struct Case {
        int32_t distance;
        int32_t countdown;
        bool fires;
    };
    // At 1000 the gun never fires, whatever the countdown. At 3000 it fires only once the
    // countdown is already 0. Without a shot the countdown drops by one and stops at 0: 10 goes to
    // 9, 3 to 2, and 0 stays 0.
    const Case cases[] = {{1000, 10, false}, {1000, 0, false}, {3000, 3, false}, {3000, 0, true}};
    for (const Case& c : cases) {
        Obj_DestroyAll();
        LandUnit* gun = Gun();
        gun->target = Obj_MakeRef(ObjectOf(TownUnit(kUnitSoldierRegular, kGunX, kGunY - c.distance)));
        gun->reloadCountdown = c.countdown;
        Unit_CannonAttack(gun);
        EXPECT_EQ(Shell(gun) != nullptr, c.fires) << c.distance << " " << c.countdown;
        if (c.fires) {
            // A shot at a unit draws its countdown from 70 to 85, above the ordered fire's 50 to
            // 65.
            EXPECT_GE(gun->reloadCountdown, 70);
            EXPECT_LE(gun->reloadCountdown, 85);
        } else {
            EXPECT_EQ(gun->reloadCountdown, std::max(c.countdown - 1, 0));
        }
    }
}

TEST_F(CannonTest, AnOrderedFireAtANearPointEndsWhenTheCountdownRunsOut) {
    LandUnit* gun = Gun();
    gun->action = 3;
    gun->firingAtPoint = 1;
    gun->orderedPoint[0] = kGunX;
    // 1000 toward -y lies inside the 1120 limit, so no shell is loaded. The ordered fire lasts
    // only until the countdown of 2 runs out on the second tick.
    gun->orderedPoint[1] = kGunY - 1000;
    gun->reloadCountdown = 2;
    Unit_CannonAttack(gun);
    EXPECT_EQ(gun->firingAtPoint, 1);
    Unit_CannonAttack(gun);
    EXPECT_EQ(gun->firingAtPoint, 0);
    EXPECT_EQ(gun->action, 0);
    EXPECT_EQ(Shell(gun), nullptr);
}
}  // namespace
