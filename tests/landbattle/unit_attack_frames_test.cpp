// Attacks on the people of the battle screen's demo banks, stepped as the screen steps its objects:
// a thrown grenade and a shot arrow leave the hand, fly and land; blows and shots fall on their
// frame, and the gun lets its shell go on its firing frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "battle/battle_banks.h"
#include "landbattle/unit_action_support.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_tick.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "ships/land_orders.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/demo_battle_folder.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace attack_frames_test {
constexpr int32_t kX = 30000;
constexpr int32_t kY = 30000;
constexpr int32_t kMostSteps = 400;

// A blow or shot heard where the watched unit stands, with the frame its look showed then.
struct Blow {
    int32_t group;
    int32_t frame;
};

// What became of a grenade, arrow or shell from its making in the hand.
struct Flight {
    bool made = false;
    bool released = false;
    bool flew = false;
    bool landed = false;
    int32_t releaseFrame = -1;  // the thrower's look after the step that let it go
};

class UnitAttackFramesTest : public LandUnitFixture {
protected:
    static void SetUpTestSuite() { DemoBattleFolder::Open(); }
    static void TearDownTestSuite() { DemoBattleFolder::Close(); }
    void SetUp() override {
        ASSERT_TRUE(DemoBattleFolder::Written());
        Unit_InstallSenses();
        Battle_LoadBanks();
        blows.clear();
        watched = nullptr;
        gRuntimeHooks.playBattleSound = [](int32_t group, int32_t x, int32_t y) {
            const WorldObject* at = watched ? ObjectOf(watched) : nullptr;
            if (at && at->x == x && at->y == y) blows.push_back({group, unit_act::LookFrame(at)});
        };
    }
    void TearDown() override {
        Obj_DestroyAll();
        Battle_FreeBanks();
        gUnitSenses = Unit_DefaultSenses();
    }

    // One step of the battle screen's objects.
    static void Step() {
        Render_ResetLists(false);
        Obj_UpdateAll();
        ++gStepCounter;
    }

    // Steps until the thrower's next grenade, arrow or shell has landed, or for at most kMostSteps.
    static Flight FollowProjectile(LandUnit* thrower, uint8_t projectileKind) {
        Flight flight;
        ObjRef projectileRef{};
        int32_t releasedAtX = 0;
        for (int32_t i = 0; i < kMostSteps; ++i) {
            Step();
            if (!flight.made) {
                const LandUnit* inHand = unit_act::UnitAt(thrower->projectile);
                flight.made = inHand && inHand->kind == projectileKind;
                if (flight.made) projectileRef = thrower->projectile;
                continue;
            }
            const WorldObject* projectile = Obj_Resolve(projectileRef);
            if (!projectile) {
                flight.landed = flight.released;
                break;
            }
            if (!flight.released && Land_AsUnit(projectile)->active) {
                flight.released = true;
                flight.releaseFrame = unit_act::LookFrame(&thrower->carried.header);
                releasedAtX = projectile->x;
            }
            flight.flew = flight.flew || (flight.released && projectile->x > releasedAtX);
        }
        return flight;
    }

    static inline LandUnit* watched = nullptr;
    static inline std::vector<Blow> blows;
};

struct Shooter {
    const char* name;
    uint8_t kind;
    uint8_t weapon;
    int32_t releaseFrame;
};

// A grenadier and an archer of the town facing a landing man in range: the grenade or arrow made
// in the hand becomes active at its frame of the throw or bow shot, flies toward him and lands.
TEST_F(UnitAttackFramesTest, AGrenadeAndAnArrowLeaveTheHandFlyAndLand) {
    for (const Shooter& shooter : {Shooter{"grenadier", kUnitSoldierRegular, kWeaponGrenade, 6},
                                   Shooter{"archer", kUnitNativeRegular, kWeaponArrow, 2}}) {
        SCOPED_TRACE(shooter.name);
        Obj_DestroyAll();
        LandUnit* unit = TownUnit(shooter.kind, kX, kY, shooter.weapon);
        LandUnit* enemy = Pirate(kUnitPirateGreen, kX + 2000, kY);
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(enemy, nullptr);
        enemy->holdFire = 1;
        const Flight flight = FollowProjectile(unit, shooter.weapon);
        EXPECT_TRUE(flight.made) << "nothing was thrown or shot";
        EXPECT_TRUE(flight.released) << "it never left the hand";
        EXPECT_GE(flight.releaseFrame, shooter.releaseFrame) << "it left the hand early";
        EXPECT_TRUE(flight.flew) << "it never flew toward the enemy";
        EXPECT_TRUE(flight.landed) << "it never landed";
    }
}

// Who attacks, at what distance, and what shows he reached the frame his attack times by: his
// blow heard (sound groups first..first + 2), or his gun's shell let go.
struct TimedAttack {
    const char* name;
    uint8_t kind;
    uint8_t weapon;
    bool party;
    int32_t distance;
    int32_t frame;
    int32_t firstGroup;  // -1: the gun, by its shell
};

TEST_F(UnitAttackFramesTest, BlowsShotsAndTheGunReachTheFrameTheyTimeBy) {
    const TimedAttack attacks[] = {
        {"soldier's cutlass", kUnitSoldierRegular, kWeaponCutlass, false, 400, 4, 0},
        {"soldier's pistol", kUnitSoldierRegular, kWeaponPistol, false, 1500, 4, 4},
        {"pirate's musket", kUnitPirateGreen, kWeaponMusket, true, 1500, 4, 4},
        {"landing party's gun", kUnitCannon, kWeaponCannonBall, true, 2000, kGunFiringFrame, -1},
    };
    for (const TimedAttack& attack : attacks) {
        SCOPED_TRACE(attack.name);
        Obj_DestroyAll();
        blows.clear();
        LandUnit* unit =
            attack.party ? Pirate(attack.kind, kX, kY, attack.weapon) : TownUnit(attack.kind, kX, kY, attack.weapon);
        LandUnit* enemy = attack.party ? TownUnit(kUnitSoldierRegular, kX + attack.distance, kY)
                                       : Pirate(kUnitPirateGreen, kX + attack.distance, kY);
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(enemy, nullptr);
        enemy->holdFire = 1;
        watched = unit;
        if (attack.firstGroup < 0) {
            unit->shots = 0;  // no rounds left to wait
            ASSERT_TRUE(Unit_CannonFireAt(ObjectOf(unit), kX + attack.distance, kY, 0));
            const Flight flight = FollowProjectile(unit, kWeaponCannonBall);
            EXPECT_TRUE(flight.released) << "the shell never left the gun";
            EXPECT_TRUE(flight.landed) << "the shell never landed";
            EXPECT_EQ(flight.releaseFrame, attack.frame);
            continue;
        }
        for (int32_t i = 0; i < kMostSteps && blows.empty(); ++i) Step();
        ASSERT_FALSE(blows.empty()) << "no blow was heard";
        EXPECT_GE(blows.front().group, attack.firstGroup);
        EXPECT_LT(blows.front().group, attack.firstGroup + 3);
        EXPECT_EQ(blows.front().frame, attack.frame);
    }
}
}  // namespace attack_frames_test
