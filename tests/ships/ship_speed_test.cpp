#include "ships/ship_speed.h"

#include <gtest/gtest.h>

#include "tests/ships/ship_fixture.h"

namespace {
class ShipSpeedTest : public ShipTest {
protected:
    // A galleon running before an 80-strength wind (100 percent), unladen, whole rigging.
    ShipObject* Running(uint8_t strength = 80) {
        ShipObject* ship = Make(CLASS_GALLEON);
        ship->header.flags |= OF_MOVING;
        ship->windDirection = 40;
        ship->header.heading = 40;
        ship->windStrength = strength;
        return ship;
    }
};

TEST_F(ShipSpeedTest, PolarColumnsByAngleToTheWind) {
    struct Case {
        uint8_t heading, wind;
        int32_t column;
    };
    const Case cases[] = {{10, 10, 0}, {138, 10, 32}, {139, 10, 31}, {10, 139, 31}, {0, 200, 14}, {4, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(Ship_PolarColumn(c.heading, c.wind), c.column) << int{c.heading};
}

TEST_F(ShipSpeedTest, MapSpeedFromPolarWindLoadAndRigging) {
    // 75 x 36 / 100 = 27; x 100 %; x 255 / 256 = 26.
    ShipObject* ship = Running();
    Ship_ComputeMapSpeed(ship);
    EXPECT_EQ(ship->header.speed, 26);
    // Load factor 128 takes 128 x (27 / 4) / 256 = 3 off before the rigging: 24 x 255 / 256 = 23.
    ship->loadFactor = 128;
    Ship_ComputeMapSpeed(ship);
    EXPECT_EQ(ship->header.speed, 23);
    // The cruise speed is taken at once on the sea map.
    gSceneMode = 1;
    ship->cruiseSpeed = 77;
    Ship_ComputeMapSpeed(ship);
    EXPECT_EQ(ship->currentSpeed, 77);
    // Not under way: 0.
    ship->header.flags &= ~OF_MOVING;
    Ship_ComputeMapSpeed(ship);
    EXPECT_EQ(ship->header.speed, 0);
}

TEST_F(ShipSpeedTest, CalmAndMinimumSpeeds) {
    struct Case {
        const char* what;
        uint8_t strength, firstStep;
        int32_t speed;
    };
    const Case cases[] = {
        {"no wind percent: below the minimum, creeps at it", 15, 0, 16},
        {"strength 15 reaching the minimum stops", 15, 100, 0},
        {"strength 16 above the minimum sails", 16, 100, 26},
    };
    for (const Case& c : cases) {
        gTuning.speedPercentSteps[0] = c.firstStep;
        gTuning.speedPercentSteps[1] = 100;
        ShipObject* ship = Running(c.strength);
        Ship_ComputeMapSpeed(ship);
        EXPECT_EQ(ship->header.speed, c.speed) << c.what;
    }
}

TEST_F(ShipSpeedTest, BattleRiggingScalesAfterTheMinimum) {
    gSceneMode = 3;
    ShipObject* ship = Running();
    ship->riggingCondition = 0;
    ship->currentSpeed = 255;
    ship->sailors = 10;
    Ship_ComputeMapSpeed(ship);
    EXPECT_EQ(ship->header.speed, 16);  // the sea map's minimum applies after the rigging
    ship->header.speed = 0;
    for (int tick = 0; tick < 20; ++tick) Ship_ComputeBattleSpeed(ship);
    EXPECT_EQ(ship->header.speed, 0);  // dismasted in battle: stands still

    ship->riggingCondition = 255;
    // 27 x 255 / 256 of the current speed = 26, then the rigging's 255 / 256: 25, by 3 a call.
    Ship_ComputeBattleSpeed(ship);
    EXPECT_EQ(ship->header.speed, 3);
    for (int tick = 0; tick < 20; ++tick) Ship_ComputeBattleSpeed(ship);
    EXPECT_EQ(ship->header.speed, 25);
}

TEST_F(ShipSpeedTest, BattleTerrainSlowsNearShips) {
    gSceneMode = 3;
    struct Case {
        uint8_t code;
        int32_t speed;
    };
    // Percent by column 12: 100, 13: 75, 14: 50, 15: 25, 16, reef and land 0; then the minimum 16
    // and the rigging's 255 / 256.
    const Case cases[] = {{12, 25}, {13, 18}, {14, 15}, {15, 15}, {16, 15}, {6, 15}, {20, 15}};
    for (const Case& c : cases) {
        ShipObject* ship = Running();
        ship->header.flags |= OF_NEAR;
        ship->header.terrainCode = c.code;
        ship->currentSpeed = 255;
        ship->sailors = 10;
        ship->header.speed = 0;
        for (int tick = 0; tick < 12; ++tick) Ship_ComputeBattleSpeed(ship);
        EXPECT_EQ(ship->header.speed, c.speed) << int{c.code};
    }
}

TEST_F(ShipSpeedTest, SailingSpeedClimbsByItsStepTowardTheLimit) {
    gSceneMode = 2;
    ShipObject* ship = Running();
    ship->currentSpeed = 255;
    ship->speedLimit = 20;
    Ship_ComputeSailingSpeed(ship);
    EXPECT_EQ(ship->header.speed, 8);
    Ship_ComputeSailingSpeed(ship);
    Ship_ComputeSailingSpeed(ship);
    EXPECT_EQ(ship->header.speed, 20);
}

TEST_F(ShipSpeedTest, SpeedSettingStepsBySceneAndSailLimit) {
    struct Case {
        uint8_t scene, sailLimit;
        int32_t smoke, sailors;
        uint8_t after;
    };
    const Case cases[] = {
        {2, 0, 0, 10, 102}, {2, 3, 0, 10, 108}, {3, 1, 0, 10, 102}, {3, 3, 0, 10, 104},
        {3, 3, 1, 10, 100}, {3, 3, 0, 0, 100},  {0, 3, 0, 10, 100}, {1, 3, 0, 10, 200},
    };
    for (const Case& c : cases) {
        gSceneMode = c.scene;
        ShipObject* ship = Make(CLASS_BRIG);
        ship->currentSpeed = 100;
        ship->cruiseSpeed = 200;
        ship->sailLimit = c.sailLimit;
        ship->smokeCounter = c.smoke;
        ship->sailors = c.sailors;
        Ship_AdjustSpeed(ship);
        EXPECT_EQ(ship->currentSpeed, c.after) << int{c.scene} << " " << int{c.sailLimit};
    }
    // A step that would pass the goal ends on it; the ordered speed rules under the override.
    gSceneMode = 2;
    ShipObject* ship = Make(CLASS_BRIG);
    ship->sailLimit = 3;
    ship->currentSpeed = 100;
    ship->orderedSpeed = 95;
    ship->header.flags |= OF_SPEED_OVERRIDE;
    Ship_AdjustSpeed(ship);
    EXPECT_EQ(ship->currentSpeed, 95);
}

TEST_F(ShipSpeedTest, SpeedKeysStepAndNeverStop) {
    ShipObject* ship = Make(CLASS_BRIG);
    ship->cruiseSpeed = 30;
    Ship_DecreaseSpeed(ship, 1, true);
    EXPECT_EQ(ship->cruiseSpeed, 26);
    ship->orderedSpeed = 255;
    Ship_DecreaseSpeed(ship, 20, false);
    EXPECT_EQ(ship->orderedSpeed, 26);
    Ship_IncreaseSpeed(ship, 2, false);
    EXPECT_EQ(ship->orderedSpeed, 78);
    Ship_IncreaseSpeed(ship, 9, false);
    EXPECT_EQ(ship->orderedSpeed, 255);
}

TEST_F(ShipSpeedTest, TurnRatesByClassScreenAndSails) {
    struct Case {
        uint32_t screen;
        uint8_t shipClass, sailLimit;
        int32_t smoke, men;
        uint8_t from, wanted, after;
    };
    const Case cases[] = {
        {SCREEN_BATTLE, CLASS_PINNACE, 0, 0, 0, 10, 100, 11},  // sail limit 0: one step
        {SCREEN_BATTLE, CLASS_PINNACE, 1, 0, 0, 10, 100, 12},  // 4 - 2
        {SCREEN_BATTLE, CLASS_PINNACE, 2, 0, 0, 10, 100, 14},
        {SCREEN_BATTLE, CLASS_PINNACE, 3, 0, 0, 10, 100, 16},   // 4 + 2
        {SCREEN_SAILING, CLASS_PINNACE, 3, 0, 0, 10, 100, 34},  // 16 + 8
        {SCREEN_BATTLE, CLASS_GALLEON, 2, 0, 0, 10, 11, 11},    // closer than a step: on it
        {SCREEN_BATTLE, CLASS_GALLEON, 2, 0, 0, 10, 138, 8},    // exactly opposite: counter-clockwise
        {SCREEN_BATTLE, CLASS_GALLEON, 2, 0, 0, 2, 250, 0},
        {SCREEN_BATTLE, CLASS_GALLEON, 2, 1, 0, 10, 100, 10},  // in smoke: no turn
        {SCREEN_BATTLE, CLASS_ROWING_BOAT, 0, 0, 3, 10, 100, 18},
        {SCREEN_BATTLE, CLASS_ROWING_BOAT, 0, 0, 0, 10, 100, 10},
    };
    for (const Case& c : cases) {
        gScreenId = c.screen;
        ShipObject* ship = Make(c.shipClass);
        ship->sailLimit = c.sailLimit;
        ship->smokeCounter = c.smoke;
        ship->troops = c.men;
        ship->header.heading = c.from;
        Ship_TurnToward(ship, c.wanted);
        EXPECT_EQ(ship->header.heading, c.after) << int{c.shipClass} << " " << int{c.from} << "->" << int{c.wanted};
    }
}

TEST_F(ShipSpeedTest, RowingBoatsRowByTheirMen) {
    struct Case {
        int32_t men;
        int32_t top;
    };
    // Five at the oars for full speed 64: one short full, two or three short half, four or more a quarter.
    const Case cases[] = {{5, 64}, {4, 64}, {3, 32}, {2, 32}, {1, 16}};
    for (const Case& c : cases) {
        ShipObject* boat = Make(CLASS_ROWING_BOAT);
        boat->sailors = c.men;
        boat->distanceToGo = 100000;
        boat->header.speed = 1000;
        boat->speedLimit = 1000;
        // Strength 255 drops to 254, less (40 - men) / 10; the target is strength x top / 256 + 1.
        Ship_ComputeBattleSpeed(boat);
        const int32_t strength = 254 - (40 - c.men) / 10;
        EXPECT_EQ(boat->currentSpeed, strength) << c.men;
        boat->header.speed = strength * c.top / 256 + 1 + 1;
        Ship_ComputeBattleSpeed(boat);
        EXPECT_EQ(boat->header.speed, (strength - 1 - (40 - c.men) / 10) * c.top / 256 + 1) << c.men;
    }
    // Forty men or more: one a tick down to 128, not below while rowing.
    ShipObject* boat = Make(CLASS_ROWING_BOAT);
    boat->sailors = 40;
    boat->distanceToGo = 100000;
    for (int tick = 0; tick < 126; ++tick) Ship_ComputeBattleSpeed(boat);
    EXPECT_EQ(boat->currentSpeed, 129);
    for (int tick = 0; tick < 10; ++tick) Ship_ComputeBattleSpeed(boat);
    EXPECT_EQ(boat->currentSpeed, 128);
    // Resting near its point it recovers.
    boat->distanceToGo = 10;
    Ship_ComputeBattleSpeed(boat);
    EXPECT_EQ(boat->currentSpeed, 129);
}
}  // namespace
