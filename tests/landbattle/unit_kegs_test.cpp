// Powder kegs: where they are put down, their fuses and how they go off or go quietly.
#include <gtest/gtest.h>

#include "landbattle/ground_map.h"
#include "landbattle/unit_projectiles.h"
#include "runtime/effects.h"
#include "tests/landbattle/building_fixture.h"
#include "tests/landbattle/projectile_fixture.h"

namespace {
constexpr int32_t kKegX = 40000;
constexpr int32_t kKegY = 40000;
// Unit kinds the tests count and find by: the fuse a lit keg or Unit_LightFuse spawns, and the
// blast a keg leaves when it goes off.
constexpr uint8_t kFuseKind = 28;
constexpr uint8_t kBlastKind = 30;

class KegTest : public ProjectileFixture {
protected:
    // With no carrier the keg lands 112 toward +y of the point given (the null case of the first
    // test, less its terrain height), so starting from kKegY - 112 puts it back at kKegY when the
    // terrain adds nothing.
    static LandUnit* LooseKeg() { return Unit_PlaceKeg(nullptr, kKegX, kKegY - 112); }
};

// The sine table's quarter turn is 32767: 112 ahead toward -y or +x comes to 111, toward +y 112.
TEST_F(KegTest, AKegLiesAheadOfWhoPutsItDown) {
    // Every expected y below carries this +32 while z stays 0, so the ground height is folded into
    // y rather than z.
    gRuntimeHooks.terrainHeightAt = [](int32_t, int32_t) { return 32; };
    LandUnit* pirate = Pirate(kUnitPirateGreen, kKegX, kKegY, kWeaponPowder);
    // Facing 4 sends the pirate's keg 111 toward +x; fuseMark 0 keeps it unlit.
    pirate->facing = 4;
    pirate->fuseMark = 0;
    // A building of type 65 as carrier: its keg goes 111 toward -y.
    Building* barrel = Test_MakeBuilding(65, kKegX, kKegY);
    // Counted before, so the check at the end shows exactly three kegs added, one per case.
    const int32_t kegsBefore = gUnitKindCount[kUnitMissionItem];
    struct Case {
        WorldObject* carrier;
        int32_t x;
        int32_t y;
    };
    const Case cases[] = {
        {ObjectOf(pirate), kKegX + 111, kKegY + 32},
        {&barrel->header, kKegX, kKegY + 32 - 111},
        {nullptr, kKegX, kKegY + 32 + 112},
    };
    for (const Case& c : cases) {
        LandUnit* keg = Unit_PlaceKeg(c.carrier, kKegX, kKegY);
        ASSERT_NE(keg, nullptr);
        const WorldObject* object = ObjectOf(keg);
        EXPECT_EQ(object->x, c.x);
        EXPECT_EQ(object->y, c.y);
        EXPECT_EQ(object->z, 0);
        EXPECT_EQ(keg->kind, kUnitMissionItem);
        EXPECT_EQ(keg->weapon, kWeaponPowder);
        EXPECT_EQ(keg->hitPoints, 10);
        EXPECT_EQ(keg->active, 1);
        EXPECT_EQ(object->update, Unit_KegTick);
        EXPECT_EQ(object->draw, Unit_Draw);
    }
    // None of the three carriers had its light flag set, so no fuse was spawned.
    EXPECT_EQ(CountKind(kFuseKind), 0);
    EXPECT_EQ(gUnitKindCount[kUnitMissionItem], kegsBefore + 3);
}

TEST_F(KegTest, ACarrierWithHisLightFlagSetPutsItDownLit) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kKegX, kKegY, kWeaponPowder);
    // With the flag set the keg copies fuseMark 1 and a fuse is spawned with it.
    pirate->fuseMark = 1;
    LandUnit* keg = Unit_PlaceKeg(ObjectOf(pirate), kKegX, kKegY);
    ASSERT_NE(keg, nullptr);
    EXPECT_EQ(keg->fuseMark, 1);
    LandUnit* fuse = FindKind(kFuseKind);
    ASSERT_NE(fuse, nullptr);
    const WorldObject* object = ObjectOf(fuse);
    EXPECT_EQ(object->x, ObjectOf(keg)->x);
    // The fuse sits 16 below the keg's point and 10 up.
    EXPECT_EQ(object->y, ObjectOf(keg)->y + 16);
    EXPECT_EQ(object->z, 10);
    // The fuse's 75-tick countdown, the same 75 ticks the next test burns through.
    EXPECT_EQ(fuse->lootCountdown, 75);
    EXPECT_EQ(fuse->insideBuilding, 1);
    EXPECT_TRUE(object->flags & OF_NO_PICK);
    EXPECT_EQ(object->update, Unit_FuseTick);
    EXPECT_EQ(object->draw, Fx_DrawSprite);
    // The fuse keeps a handle to its keg, which is how its blast reaches the keg later.
    EXPECT_EQ(Obj_Resolve(fuse->projectile), ObjectOf(keg));
}

// The fuse's blast brings its keg to 0; the keg, marked dying, goes at its next tick without a
// blast of its own.
TEST_F(KegTest, AFuseBurns75TicksThenBlowsUpAndItsKegGoesQuietly) {
    LandUnit* keg = LooseKeg();
    ASSERT_NE(keg, nullptr);
    // The fuse is put at this point rather than on the keg, and at ground level.
    const int32_t point[2] = {kKegX + 1000, kKegY};
    Unit_LightFuse(keg, nullptr, point);
    LandUnit* fuse = FindKind(kFuseKind);
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(ObjectOf(fuse)->x, kKegX + 1000);
    EXPECT_EQ(ObjectOf(fuse)->z, 0);
    LandUnit* victim = Victim(kKegX + 1000 + 2400, kKegY, 2000);
    // Each of the 75 ticks returns true, keeping the fuse, and hurts no one; the 76th returns
    // false and blows up.
    for (int tick = 0; tick < 75; ++tick) ASSERT_TRUE(Unit_FuseTick(ObjectOf(fuse)));
    EXPECT_EQ(victim->hitPoints, 2000);
    EXPECT_FALSE(Unit_FuseTick(ObjectOf(fuse)));
    // 160 / 562.5 = 0.284; x 25 = 7.1 per step; x 10 steps = 71.1, truncated to 71.
    EXPECT_EQ(victim->hitPoints, 2000 - 71);  // 160 / 562.5 x 25 x 10 steps from the edge
    EXPECT_EQ(CountKind(kFuseKind), 0);
    EXPECT_EQ(keg->deadMark, 1);
    EXPECT_EQ(keg->hitPoints, 0);
    LandUnit* blast = FindKind(kBlastKind);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->weapon, kWeaponPowder);
    // One update of the blast removes it without hurting the victim a second time.
    ObjectOf(blast)->update(ObjectOf(blast));
    EXPECT_FALSE(Unit_KegTick(ObjectOf(keg)));
    EXPECT_EQ(CountKind(kUnitMissionItem), 0);
    EXPECT_EQ(CountKind(kBlastKind), 0);
    EXPECT_EQ(victim->hitPoints, 2000 - 71);
}

// A pistol blow leaves a keg at 0 hit points, and so may a blast: the keg goes off at its next
// tick, once. A keg picked up is marked dying and goes without a blast.
TEST_F(KegTest, AKegAtZeroHitPointsGoesOffOnceAndAPickedUpOneGoesQuietly) {
    struct Case {
        bool pickedUp;
        int32_t hurt;
    };
    // For the loose keg: 160 / 562.5 x 30 = 8.5 per step, x 10 = 85.3, truncated to 85.
    const Case cases[] = {{false, 85}, {true, 0}};  // 160 / 562.5 x 30 x 10 steps from the edge
    for (const Case& c : cases) {
        Obj_DestroyAll();
        LandUnit* keg = LooseKeg();
        ASSERT_NE(keg, nullptr);
        LandUnit* victim = Victim(kKegX + 2400, kKegY, 2000);
        // A keg with hit points left ticks on and returns true.
        EXPECT_TRUE(Unit_KegTick(ObjectOf(keg)));
        keg->hitPoints = 0;
        keg->deadMark = c.pickedUp ? 1 : 0;
        EXPECT_FALSE(Unit_KegTick(ObjectOf(keg)));
        EXPECT_EQ(victim->hitPoints, 2000 - c.hurt);
        EXPECT_EQ(CountKind(kUnitMissionItem), 0);
        EXPECT_EQ(CountKind(kBlastKind), c.pickedUp ? 0 : 1);
    }
}

TEST_F(KegTest, ABlastReachingAKegSetsItOff) {
    LandUnit* keg = LooseKeg();
    ASSERT_NE(keg, nullptr);
    // The blast's centre is 2400 from the keg, inside its 2560 reach, so it brings the keg to 0
    // but leaves removing it to the keg's own tick.
    Land_Blast(kKegX + 2400, kKegY, 2560, 25);
    EXPECT_EQ(keg->hitPoints, 0);
    EXPECT_FALSE(Unit_KegTick(ObjectOf(keg)));
    EXPECT_EQ(CountKind(kBlastKind), 1);
}

TEST_F(KegTest, TheLayoutsPowderBarrelsBecomeKegs) {
    // Installs the placement hook the layout calls for powder barrels; it is cleared right after
    // its use so later tests do not see it.
    Land_InstallKegPlacement();
    ASSERT_NE(gFootprintHooks.placeKeg, nullptr);
    Building* barrel = Test_MakeBuilding(65, kKegX, kKegY);
    gFootprintHooks.placeKeg(&barrel->header, kKegX, kKegY);
    gFootprintHooks = {};
    const LandUnit* keg = FindKind(kUnitMissionItem);
    ASSERT_NE(keg, nullptr);
    // Like the building carrier in the first test, the layout's keg lands 111 toward -y, and
    // unlit.
    EXPECT_EQ(keg->carried.header.y, kKegY - 111);
    EXPECT_EQ(CountKind(kFuseKind), 0);
}
}  // namespace
