// The town's mortar: the arc it watches, the bombs it lobs at the landing party and the balls it
// fires at the player's ships near the town, only once the town has been attacked.
#include "landbattle/unit_mortar.h"

#include "engine/gfx/step_counter.h"
#include "landbattle/land_ground.h"
#include "landbattle/unit_projectiles.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/cannonballs.h"
#include "ships/ship_object.h"
#include "tests/landbattle/projectile_fixture.h"

namespace mortar_test {
constexpr int32_t kMortarX = 40000;
constexpr int32_t kMortarY = 40000;
constexpr int32_t kBombRise = 1760;
constexpr int32_t kScatter = 128;
constexpr uint8_t kBombKind = 21;
constexpr int16_t kReload = 20;

::testing::AssertionResult ScatteredAround(int32_t value, int32_t centre) {
    const int32_t offset = value - centre;
    if (offset >= -kScatter && offset <= kScatter && offset % 16 == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " is not " << centre << " +- " << kScatter << " in steps of 16";
}

class MortarTest : public ProjectileFixture {
protected:
    MortarTest() : savedTuning_(gTuning) {}
    ~MortarTest() override {
        gTuning = savedTuning_;
        gStepCounter = 0;
    }

    // A mortar firing towards direction 0..7, as the fort tower's layout makes it.
    static LandUnit* Mortar(uint8_t direction) { return Unit_CreateMortar(nullptr, kMortarX, kMortarY, direction); }

    // One tick on a frame of the mortar's phase.
    static bool Tick(LandUnit* mortar) {
        gStepCounter = ObjectOf(mortar)->phase;
        return Unit_MortarTick(ObjectOf(mortar));
    }

    // Seeds the generator so that the coin toss between ships and land comes up as asked.
    static void SeedTheToss(int toss) {
        for (uint32_t seed = 1; seed < 100; ++seed) {
            Rand_Seed(seed);
            if ((Rand_Next() & 1) != toss) continue;
            Rand_Seed(seed);
            return;
        }
        FAIL() << "no seed tosses " << toss;
    }

    // A player's ship at the offset from the mortar, listed as near the town.
    static WorldObject* ShipNear(int32_t dx, int32_t dy) {
        WorldObject* ship = Obj_Create(OBJ_SHIP);
        ship->x = kMortarX + dx;
        ship->y = kMortarY + dy;
        ship->side = kSidePlayer;
        LandBattleState& state = gLandBattle;
        state.shipsNear[state.shipsNearCount++] = Obj_MakeRef(ship);
        return ship;
    }

    static int32_t Balls() { return gObjectTypes[OBJ_CANNONBALL].liveCount; }

private:
    TuningBlock savedTuning_;
};

// Unless exact, a bomb lands no nearer than the least range of the mortar's direction and no
// farther than 9,600, scattered by up to 128 in steps of 16; it flies at once as a grenade
// marked with the mortar's number.
TEST_F(MortarTest, ABombLandsBetweenTheDirectionsLeastRangeAnd9600) {
    struct Case {
        uint8_t direction;
        int32_t aimed;
        bool exact;
        int32_t flown;
    };
    const Case cases[] = {{0, 100, false, 300},    {1, 100, false, 900},  {2, 100, false, 900},
                          {3, 100, false, 1200},   {4, 100, false, 1500}, {5, 100, false, 1200},
                          {6, 100, false, 900},    {7, 100, false, 900},  {4, 5000, false, 5000},
                          {4, 20000, false, 9600}, {4, 100, true, 100},   {0, 20000, true, 20000}};
    LandUnit* mortar = Mortar(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << int{c.direction} << ", aimed " << c.aimed);
        LandUnit* bomb =
            Unit_LobMortarBomb(mortar, kMortarX, kMortarY, kMortarX, kMortarY + c.aimed, c.direction, c.exact);
        ASSERT_NE(bomb, nullptr);
        EXPECT_TRUE(ScatteredAround(bomb->destination[0], kMortarX));
        EXPECT_TRUE(ScatteredAround(bomb->destination[1], kMortarY + c.flown));
        EXPECT_EQ(bomb->kind, kBombKind);
        EXPECT_EQ(bomb->weapon, kWeaponMortarBomb);
        EXPECT_EQ(bomb->active, 1);
        EXPECT_EQ(ObjectOf(bomb)->speed, 250);
        EXPECT_EQ(ObjectOf(bomb)->update, Unit_ArcShotTick);
        EXPECT_EQ(Obj_Resolve(bomb->projectile), ObjectOf(mortar));
        Obj_Destroy(ObjectOf(bomb));
    }
}

// The mortar takes the nearest pirate within 9,600 whose bearing lies within 32 of its firing
// heading, the arc wrapping across 0; the town's own people, the dying and those outside the arc
// or beyond reach are passed over.
TEST_F(MortarTest, TheMortarWatchesTheArcAroundItsFiringHeading) {
    struct Case {
        const char* what;
        int32_t dx;
        int32_t dy;
        bool seen;
    };
    // Direction 0 fires toward -y.
    const Case cases[] = {{"just east of north", 1000, -5000, true},
                          {"just west of north, across 0", -1000, -5000, true},
                          {"north-east, outside the arc", 5000, -4000, false},
                          {"south", 0, 5000, false},
                          {"north beyond reach", 0, -9700, false}};
    LandUnit* mortar = Mortar(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LandUnit* pirate = Pirate(kUnitPirateGreen, kMortarX + c.dx, kMortarY + c.dy);
        Mortar_ScanTargets(mortar);
        EXPECT_EQ(Obj_Resolve(mortar->nearestEnemy), c.seen ? ObjectOf(pirate) : nullptr);
        EXPECT_EQ(mortar->enemyInSight, c.seen ? 1 : 0);
        EXPECT_EQ(mortar->engageDistance > 0, c.seen);
        Obj_Destroy(ObjectOf(pirate));
    }

    LandUnit* far = Pirate(kUnitPirateGreen, kMortarX, kMortarY - 8000);
    LandUnit* near = Pirate(kUnitPirateOfficer, kMortarX + 200, kMortarY - 4000);
    LandUnit* dying = Pirate(kUnitPirateGreen, kMortarX, kMortarY - 1000);
    dying->deadMark = 1;
    TownUnit(kUnitSoldierRegular, kMortarX, kMortarY - 500);
    Mortar_ScanTargets(mortar);
    EXPECT_EQ(Obj_Resolve(mortar->nearestEnemy), ObjectOf(near));
    EXPECT_EQ(mortar->engageDistance, Math_ApproxDistance(kMortarX, kMortarY, kMortarX + 200, kMortarY - 4000));
    Obj_Destroy(ObjectOf(near));
    Mortar_ScanTargets(mortar);
    EXPECT_EQ(Obj_Resolve(mortar->nearestEnemy), ObjectOf(far));
}

// Land targets: nothing while the town has not been attacked; then a bomb from the tower's top at
// the enemy and a reload of 20 phase rounds; with no enemy in the arc nothing flies and the mortar
// stays ready.
TEST_F(MortarTest, TheMortarLobsOnlyAtAnEnemyOnceTheTownIsAttacked) {
    LandUnit* mortar = Mortar(4);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kMortarX + 300, kMortarY + 6000);
    EXPECT_TRUE(Tick(mortar));
    EXPECT_EQ(CountKind(kBombKind), 0) << "the town is not bombarded";
    EXPECT_EQ(mortar->waitCountdown, 0);

    gTownScene.bombarded = 1;
    EXPECT_TRUE(Tick(mortar));
    ASSERT_EQ(CountKind(kBombKind), 1);
    LandUnit* bomb = FindKind(kBombKind);
    EXPECT_EQ(ObjectOf(bomb)->y, kMortarY - kBombRise);
    EXPECT_EQ(mortar->destination[0], ObjectOf(pirate)->x);
    EXPECT_EQ(mortar->destination[1], ObjectOf(pirate)->y);
    EXPECT_EQ(mortar->waitCountdown, kReload);
    EXPECT_TRUE(Tick(mortar));
    EXPECT_EQ(mortar->waitCountdown, kReload - 1);
    EXPECT_EQ(CountKind(kBombKind), 1);

    Obj_Destroy(ObjectOf(pirate));
    mortar->waitCountdown = 0;
    const int32_t aimX = mortar->destination[0];
    EXPECT_TRUE(Tick(mortar));
    EXPECT_EQ(CountKind(kBombKind), 1) << "no enemy: no bomb at (0, 0)";
    EXPECT_EQ(mortar->waitCountdown, 0);
    EXPECT_EQ(mortar->destination[0], aimX);
}

// Ships: only the first listed ship that may be fired at is tried, and a ship sunk since the list
// was made is skipped; the ball homes on it with the tuning's strength and all hit zones.
TEST_F(MortarTest, TheMortarFiresAtTheFirstListedShipWithinReachAndArc) {
    gTuning.deckFirePowerBase = 9;
    gTownScene.bombarded = 1;
    LandUnit* mortar = Mortar(4);
    WorldObject* outOfArc = ShipNear(15000, 0);
    WorldObject* inArc = ShipNear(0, 15000);
    SeedTheToss(1);
    EXPECT_TRUE(Tick(mortar));
    EXPECT_EQ(Balls(), 0) << "the first ship lies outside the arc; the second is not tried";

    Obj_Destroy(outOfArc);
    SeedTheToss(1);
    EXPECT_TRUE(Tick(mortar));
    ASSERT_EQ(Balls(), 1);
    const Cannonball* ball = Combat_AsBall(gObjectTypes[OBJ_CANNONBALL].first);
    EXPECT_EQ(Obj_Resolve(ball->target), inArc);
    EXPECT_EQ(ball->header.x, kMortarX);
    EXPECT_EQ(ball->header.y, kMortarY);
    EXPECT_EQ(ball->shotType, SHOT_ROUND);
    EXPECT_EQ(ball->strength, 9);
    EXPECT_EQ(ball->deckFirePower, 9);
    EXPECT_EQ(ball->hitMask, 127u);
    EXPECT_EQ(ball->shooterSide, gTowns[static_cast<size_t>(gLoadedTown)].nation);
    EXPECT_EQ(mortar->destination[1], inArc->y);
    EXPECT_EQ(mortar->waitCountdown, kReload);
}

TEST_F(MortarTest, TheMortarSparesStruckShipsAndThoseOutOfReach) {
    gTownScene.bombarded = 1;
    struct Case {
        const char* what;
        int32_t dy;
        uint32_t flags;
    };
    const Case cases[] = {{"at 20,480", 20480, 0}, {"struck", 15000, OF_STRUCK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LandUnit* mortar = Mortar(4);
        ShipNear(0, c.dy)->flags |= c.flags;
        SeedTheToss(1);
        EXPECT_TRUE(Tick(mortar));
        EXPECT_EQ(Balls(), 0);
        EXPECT_EQ(mortar->waitCountdown, 0);
        gLandBattle.shipsNearCount = 0;
    }
}
}  // namespace mortar_test
