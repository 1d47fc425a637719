// Grenades, shells and arrows: their ranges and scatter, their arcs, where they land and what
// they hit. Ranged aims are taken toward +y: heading 128, along which a clamped aim lies exactly
// at its distance.
#include "landbattle/unit_projectiles.h"

#include <set>

#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "ships/unit_kinds.h"
#include "ships/unit_shells.h"
#include "tests/landbattle/projectile_fixture.h"

namespace {
// Checks how thrown and fired projectiles are launched and how they fly, through
// ProjectileFixture. Unit_ThrowGrenade, Unit_FireShell and Unit_ShootArrow each create a
// projectile unit aimed from a start point at a target. The tests then read its clamped, scattered
// destination, its speed, its update routine and its queued behaviour nodes. The tick routines are
// called directly on positions set by hand, and Unit_ProjectileLand and Unit_ArrowHit are checked
// against victims the fixture places. Globals the routines read, such as the terrain hook, screen
// id, campaign town and town records, are set within the tests.
constexpr int32_t kShotX = 20000;
constexpr int32_t kShotY = 20000;

::testing::AssertionResult ScatteredAround(int32_t value, int32_t centre, int32_t limit) {
    // Accepts only offsets within ±limit that are multiples of 16: a limit of 80 allows −80, −64,
    // … 80, which is eleven values.
    const int32_t offset = value - centre;
    if (offset >= -limit && offset <= limit && offset % 16 == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " is not " << centre << " +- " << limit << " in steps of 16";
}

class ProjectileTest : public ProjectileFixture {};

TEST_F(ProjectileTest, AGrenadeFliesFrom480To4000ScatteredBy80InStepsOf16) {
    struct Case {
        int32_t distance;
        int32_t flown;
    };
    // Aims nearer than 480 are pushed out to 480 and those beyond 4000 are pulled in to 4000; 2000
    // is kept as it is.
    const Case cases[] = {{100, 480}, {2000, 2000}, {6000, 4000}};
    LandUnit* thrower = Pirate(kUnitPirateGreen, kShotX, kShotY, kWeaponGrenade);
    for (const Case& c : cases) {
        std::set<int32_t> offsets;
        // Over 100 throws, every one of the eleven x steps within ±80 must turn up.
        for (int i = 0; i < 100; ++i) {
            LandUnit* grenade = Unit_ThrowGrenade(thrower, kShotX, kShotY, kShotX, kShotY + c.distance, 0);
            ASSERT_NE(grenade, nullptr);
            EXPECT_TRUE(ScatteredAround(grenade->destination[0], kShotX, 80));
            EXPECT_TRUE(ScatteredAround(grenade->destination[1], kShotY + c.flown, 80));
            offsets.insert(grenade->destination[0] - kShotX);
            Obj_Destroy(ObjectOf(grenade));
        }
        EXPECT_EQ(offsets.size(), 11u) << c.distance;
    }
}

TEST_F(ProjectileTest, AGrenadeWaitsInTheHandWithItsFlightAndLandingQueued) {
    LandUnit* thrower = Pirate(kUnitPirateGreen, kShotX, kShotY, kWeaponGrenade);
    // Thrown from 512 north of the thrower toward 3000 north, at height 7.
    LandUnit* grenade = Unit_ThrowGrenade(thrower, kShotX, kShotY - 512, kShotX, kShotY - 3000, 7);
    ASSERT_NE(grenade, nullptr);
    const WorldObject* object = ObjectOf(grenade);
    EXPECT_EQ(grenade->kind, kWeaponGrenade);
    EXPECT_EQ(grenade->weapon, kWeaponGrenade);
    // active 0 is the grenade still in the hand; later tests set it to 1 by hand to make it fly.
    EXPECT_EQ(grenade->active, 0);
    EXPECT_EQ(object->speed, 130);
    EXPECT_EQ(object->z, 7);
    EXPECT_EQ(object->y, kShotY - 512);
    EXPECT_EQ(object->update, Unit_ArcShotTick);
    EXPECT_EQ(object->draw, Unit_Draw);
    EXPECT_EQ(Obj_Resolve(grenade->projectile), ObjectOf(thrower));
    EXPECT_EQ(grenade->arrivalTolerance, 192u);
    // The first node moves to the scattered aim and the next lands the grenade; both delete
    // themselves when done.
    const BehaviourNode* move = object->root.current;
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->routine, Unit_MoveTick);
    EXPECT_EQ(move->data[0], grenade->destination[0]);
    EXPECT_EQ(move->data[1], grenade->destination[1]);
    EXPECT_EQ(move->next->routine, Unit_ProjectileLand);
    EXPECT_TRUE(move->flags & BEHAV_DELETE_WHEN_DONE);
    EXPECT_TRUE(move->next->flags & BEHAV_DELETE_WHEN_DONE);
}

TEST_F(ProjectileTest, AGrenadeDroppedAtTheThrowersFeetGoes448AlongHisHeading) {
    LandUnit* thrower = Pirate(kUnitPirateGreen, kShotX, kShotY, kWeaponGrenade);
    ObjectOf(thrower)->heading = 64;
    // Start and aim coincide, so the heading 64 (east) is used and the aim lies EastBy(448) = 447
    // east.
    LandUnit* grenade = Unit_ThrowGrenade(thrower, kShotX, kShotY, kShotX, kShotY, 0);
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(ScatteredAround(grenade->destination[0], kShotX + 447, 80));
    EXPECT_TRUE(ScatteredAround(grenade->destination[1], kShotY, 80));
    EXPECT_EQ(ObjectOf(grenade)->heading, 64);
}

TEST_F(ProjectileTest, GunAndShipShellsFlyTheirOwnRows) {
    // Height is 30 only at the launch point, so launchGround shows where the height was read.
    gRuntimeHooks.terrainHeightAt = [](int32_t x, int32_t y) { return x == kShotX && y == kShotY ? 30 : 0; };
    LandUnit* gun = Pirate(kUnitCannon, kShotX, kShotY + 2000, kWeaponCannonBall);
    WorldObject* ship = Obj_Create(OBJ_SHIP);
    struct Case {
        WorldObject* shooter;
        int32_t distance;
        int32_t flown;
        int32_t scatter;
        int32_t speed;
        bool flying;
        ObjUpdateFn update;
    };
    // A gun clamps like a grenade, to 480..4000, but scatters by 240. A ship's shell keeps its
    // 9000, scatters by 400, flies at once at speed 512 and has no draw routine.
    const Case cases[] = {
        {ObjectOf(gun), 100, 480, 240, 250, false, Unit_GunShotTick},
        {ObjectOf(gun), 9000, 4000, 240, 250, false, Unit_GunShotTick},
        {ship, 9000, 9000, 400, 512, true, Unit_ShipShotTick},
    };
    for (const Case& c : cases) {
        LandUnit* shell = Unit_FireShell(c.shooter, kShotX, kShotY, kShotX, kShotY + c.distance, 11);
        ASSERT_NE(shell, nullptr);
        const WorldObject* object = ObjectOf(shell);
        EXPECT_EQ(shell->kind, kWeaponCannonBall);
        EXPECT_EQ(object->speed, c.speed);
        EXPECT_EQ(shell->active, c.flying ? 1 : 0);
        EXPECT_EQ(object->update, c.update);
        EXPECT_EQ(object->draw, c.flying ? nullptr : Unit_Draw);
        EXPECT_TRUE(ScatteredAround(shell->destination[0], kShotX, c.scatter));
        EXPECT_TRUE(ScatteredAround(shell->destination[1], kShotY + c.flown, c.scatter));
        // home keeps the launch point and height; flightDistance keeps the aim's distance before
        // clamping, 9000 even where the gun's shell flies 4000.
        EXPECT_EQ(shell->home[0], kShotX);
        EXPECT_EQ(shell->home[1], kShotY);
        EXPECT_EQ(shell->home[2], 11);
        EXPECT_EQ(shell->flightDistance, c.distance);
        EXPECT_EQ(shell->launchGround, 30);
        EXPECT_EQ(Obj_Resolve(shell->projectile), c.shooter);
    }
}

TEST_F(ProjectileTest, AnArrowFlies480To3200Unscattered) {
    LandUnit* native = TownUnit(kUnitNativeRegular, kShotX, kShotY, kWeaponArrow);
    // Arrows clamp to 480..3200 and, with no scatter, land exactly on the aim's x and the clamped
    // y.
    const int32_t cases[][2] = {{100, 480}, {2000, 2000}, {5000, 3200}};
    for (const auto& [distance, flown] : cases) {
        LandUnit* arrow = Unit_ShootArrow(native, kShotX, kShotY, kShotX, kShotY + distance, 0);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->kind, kWeaponArrow);
        EXPECT_EQ(arrow->active, 0);
        EXPECT_EQ(ObjectOf(arrow)->update, Unit_ArrowTick);
        EXPECT_EQ(arrow->destination[0], kShotX);
        EXPECT_EQ(arrow->destination[1], kShotY + flown);
    }
}

// Mid-flight the arc stands at its peak (less the sine table's last 1/32768); at the aim it is down.
TEST_F(ProjectileTest, AGrenadeArcsTwiceAsHighAsAMortarBomb) {
    // Thrown with no thrower toward 2000 north, and made active by hand so the arc tick moves it.
    LandUnit* grenade = Unit_ThrowGrenade(nullptr, kShotX, kShotY, kShotX, kShotY - 2000, 0);
    ASSERT_NE(grenade, nullptr);
    grenade->active = 1;
    WorldObject* object = ObjectOf(grenade);
    const int32_t aimX = grenade->destination[0];
    const int32_t aimY = grenade->destination[1];
    const int32_t length = Math_Distance(kShotX, kShotY, aimX, aimY);
    // At the midpoint the height is 2% of the flight length less one; with weapon set to 19 it is
    // 1% less one.
    object->x = (kShotX + aimX) / 2;
    object->y = (kShotY + aimY) / 2;
    EXPECT_TRUE(Unit_ArcShotTick(object));
    EXPECT_EQ(object->z, static_cast<int32_t>(length * 0.02) - 1);
    grenade->weapon = 19;
    EXPECT_TRUE(Unit_ArcShotTick(object));
    EXPECT_EQ(object->z, static_cast<int32_t>(length * 0.01) - 1);
    object->x = aimX;
    object->y = aimY;
    EXPECT_TRUE(Unit_ArcShotTick(object));
    EXPECT_EQ(object->z, 0);
    // Off the land-battle screen nothing moves.
    object->x = (kShotX + aimX) / 2;
    object->y = (kShotY + aimY) / 2;
    // Screen id 2 is off the land-battle screen, so z keeps the 0 it had at the aim.
    gScreenId = 2;
    EXPECT_TRUE(Unit_ArcShotTick(object));
    EXPECT_EQ(object->z, 0);
}

TEST_F(ProjectileTest, ALandingGrenadeOrShellHurtsFromTheCentreToTheEdgeAndGoesNextTick) {
    struct Case {
        uint8_t kind;
        int32_t distance;
        int32_t hurt;
    };
    // Grenade: (1280 / 16)^2 / 562.5 = 11.4 at the centre; shell: (1920 / 16)^2 / 562.5 = 25.6.
    const Case cases[] = {{kWeaponGrenade, 0, 11},    {kWeaponGrenade, 640, 5},     {kWeaponGrenade, 1280, 0},
                          {kWeaponCannonBall, 0, 25}, {kWeaponCannonBall, 960, 12}, {kWeaponCannonBall, 1921, 0}};
    for (const Case& c : cases) {
        Obj_DestroyAll();
        // The victim has 100 hit points and stands the case's distance east. At half the radius
        // (640 of 1280, 960 of 1920) the expected hurt is half the centre's, rounded down.
        LandUnit* victim = Victim(kShotX + c.distance, kShotY, 100);
        // The projectile is still at its launch point when it lands, so the aim passed here plays
        // no part in the blast.
        LandUnit* projectile = c.kind == kWeaponGrenade ? Unit_ThrowGrenade(nullptr, kShotX, kShotY, kShotX, 0, 0)
                                                        : Unit_FireShell(nullptr, kShotX, kShotY, kShotX, 0, 0);
        ASSERT_NE(projectile, nullptr);
        EXPECT_EQ(Unit_ProjectileLand(ObjectOf(projectile)), 0);
        EXPECT_EQ(victim->hitPoints, 100) << "a projectile in the hand does not land";
        projectile->active = 1;
        // Called twice, yet the victim loses only one landing's worth.
        Unit_ProjectileLand(ObjectOf(projectile));
        Unit_ProjectileLand(ObjectOf(projectile));
        EXPECT_EQ(victim->hitPoints, 100 - c.hurt) << int(c.kind) << " at " << c.distance;
        EXPECT_EQ(projectile->deadMark, 1);
        EXPECT_EQ(Obj_Resolve(projectile->projectile), nullptr);
        // A unit of kind 30 is left 384 south of the landing point, carrying the projectile's kind
        // as its weapon.
        const LandUnit* blast = FindKind(30);
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->carried.header.x, kShotX);
        EXPECT_EQ(blast->carried.header.y, kShotY + 384);
        EXPECT_EQ(blast->weapon, c.kind);
        // Once landed, the update routine returns false and no unit of the projectile's kind is
        // left.
        EXPECT_FALSE(ObjectOf(projectile)->update(ObjectOf(projectile)));
        EXPECT_EQ(CountKind(c.kind), 0);
    }
}

TEST_F(ProjectileTest, AGunShellLandsAtItsDistanceFarFromItsGunOrBelowItsLaunchGround) {
    // Static, so the hook lambda can read it without a capture.
    static int32_t sGroundDrop = 0;
    gRuntimeHooks.terrainHeightAt = [](int32_t, int32_t y) { return y == kShotY ? 100 : 100 - sGroundDrop; };
    struct Case {
        int32_t travelled;
        int32_t gunAway;
        int32_t drop;
        bool lands;
    };
    // The shell lands once it has flown 3000 of 3000, once its gun is 4000 away, or once the
    // ground is 13 below the launch ground of 100; 2999 flown or a drop of 12 keeps it flying.
    const Case cases[] = {
        {1500, 0, 0, false}, {2999, 0, 12, false}, {3000, 0, 0, true}, {1500, 4000, 0, true}, {1500, 0, 13, true},
    };
    for (const Case& c : cases) {
        Obj_DestroyAll();
        LandUnit* gun = Pirate(kUnitCannon, kShotX, kShotY, kWeaponCannonBall);
        LandUnit* shell = Unit_FireShell(ObjectOf(gun), kShotX, kShotY, kShotX, kShotY - 3000, 0);
        ASSERT_NE(shell, nullptr);
        shell->active = 1;
        sGroundDrop = c.drop;
        ObjectOf(shell)->y = kShotY - c.travelled;
        ObjectOf(gun)->x = kShotX - c.gunAway;
        EXPECT_EQ(Unit_GunShotTick(ObjectOf(shell)), !c.lands) << c.travelled << " " << c.gunAway << " " << c.drop;
        EXPECT_EQ(CountKind(kWeaponCannonBall), c.lands ? 0 : 1);
    }
}

TEST_F(ProjectileTest, AShipShotLowersTheLoadedTownsAttitudeEachTickItFlies) {
    // The town record and current town are saved here and restored at the end.
    const TownRecord saved = gTowns[7];
    const int16_t savedPlace = gCampaign.currentTown;
    gCampaign.currentTown = 90;  // anchored at a beach
    WorldObject* ship = Obj_Create(OBJ_SHIP);
    LandUnit* shot = Unit_FireShell(ship, kShotX, kShotY + 8000, kShotX, kShotY, 40);
    ASSERT_NE(shot, nullptr);
    WorldObject* object = ObjectOf(shot);
    // On each tick the adjustment, reset to 2, is lowered to −5 and the town is marked as
    // bombarded.
    for (int tick = 0; tick < 2; ++tick) {
        gTowns[7].attitudeAdjust = 2;
        EXPECT_TRUE(Unit_ShipShotTick(object));
        EXPECT_EQ(gTowns[7].attitudeAdjust, -5);
        EXPECT_EQ(gTownScene.bombarded, 1);
    }
    // Placed 1024 south of its aim, the tick returns false and the cannonball is gone.
    object->y = shot->destination[1] + 1024;
    object->x = shot->destination[0];
    EXPECT_FALSE(Unit_ShipShotTick(object));
    EXPECT_EQ(CountKind(kWeaponCannonBall), 0);
    // With no town loaded no record changes.
    gLoadedTown = -1;
    gTownScene.bombarded = 0;
    gTowns[7].attitudeAdjust = 2;
    LandUnit* another = Unit_FireShell(ship, kShotX, kShotY + 8000, kShotX, kShotY, 40);
    EXPECT_TRUE(Unit_ShipShotTick(ObjectOf(another)));
    EXPECT_EQ(gTowns[7].attitudeAdjust, 2);
    EXPECT_EQ(gTownScene.bombarded, 1);
    gTowns[7] = saved;
    gCampaign.currentTown = savedPlace;
}

TEST_F(ProjectileTest, ArrowsHurtOnlyThePlayersPeople) {
    struct Case {
        uint8_t kind;
        uint8_t weapon;
        bool hurt;
    };
    const Case cases[] = {
        {kUnitSoldierRegular, kWeaponCutlass, false}, {kUnitCivilianMan, kWeaponCutlass, false},
        {kUnitNativeRegular, kWeaponSpear, false},    {kUnitPirateGreen, kWeaponCutlass, true},
        {kUnitPirateOfficer, kWeaponCutlass, true},   {kUnitPirateCaptain, kWeaponCutlass, true},
        {kUnitCannon, kWeaponCannonBall, false},
    };
    // An accuracy above 100 never misses; 0 always does, and the arrow lands all the same.
    for (const uint32_t accuracy : {101u, 0u}) {
        for (const Case& c : cases) {
            Obj_DestroyAll();
            // Every unit is made on the player's side, so the cases differ only in kind and
            // weapon.
            LandUnit* unit = Unit_Create(c.kind, kShotX, kShotY, c.weapon, true, kPlayerSide, nullptr);
            ASSERT_NE(unit, nullptr) << int(c.kind);
            unit->hitPoints = 10;
            LandUnit* arrow = Unit_ShootArrow(nullptr, kShotX, kShotY + 2000, kShotX, kShotY, 0);
            ASSERT_NE(arrow, nullptr);
            arrow->active = 1;
            arrow->accuracy = accuracy;
            Unit_ArrowHit(arrow, unit);
            const bool hit = c.hurt && accuracy > 0;
            // A hit takes 2 of 10 hit points and records 27 as the last wound; a miss changes
            // neither.
            EXPECT_EQ(unit->hitPoints, hit ? 8 : 10) << int(c.kind);
            EXPECT_EQ(unit->lastWound, hit ? 27 : kWeaponNone) << int(c.kind);
            // The arrow is spent against a kind it can hurt, hit or miss; against the other kinds
            // it stays live.
            EXPECT_EQ(arrow->deadMark, c.hurt ? 1 : 0) << int(c.kind);
        }
    }
}
}  // namespace
