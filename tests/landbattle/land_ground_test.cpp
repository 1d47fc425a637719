// What the land units read of the town's ground: the ground map's classes under world points
// (nothing off the map or without one), water and impassable terrain, the unit standing at a
// point and the byte heading from one point to another.
#include "landbattle/land_ground.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/terrain_map.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
class LandGroundTest : public LandUnitFixture {
protected:
    // The terrain code that reads as the class (none exists for classes 11 and 17).
    static uint8_t CodeOfClass(uint8_t terrainClass) {
        for (uint8_t row = 0; row < 20; ++row) {
            if (Terrain_ClassOfCode(static_cast<uint8_t>(row << 3)) == terrainClass)
                return static_cast<uint8_t>(row << 3);
        }
        ADD_FAILURE() << "no code for class " << int{terrainClass};
        return 0;
    }
};

TEST_F(LandGroundTest, GroundClassesAreReadFromTheSceneOriginOnTheMapOnly) {
    gSceneOrigin = {1000, 2000};
    PaintGround(0, 0, 128, 128, 'W');                              // map pixel (0, 0)
    PaintGround(639 * 128, 639 * 128, 640 * 128, 640 * 128, '?');  // the last pixel
    struct Case {
        int32_t x;
        int32_t y;
        uint8_t groundClass;
    };
    const std::vector<Case> cases = {
        {1000, 2000, 'W'},
        {1127, 2127, 'W'},
        {1128, 2000, 0},
        {999, 2000, 0},
        {1000, 1999, 0},
        {1000 + 81919, 2000 + 81919, '?'},
        {1000 + 81920, 2000 + 81919, 0},
        {1000 + 81919, 2000 + 81920, 0},
        {INT32_MIN, INT32_MAX, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Land_GroundClassAt(c.x, c.y), c.groundClass) << c.x << ", " << c.y;
    Land_UnlockGroundMap();
    EXPECT_EQ(Land_GroundClassAt(1000, 2000), 0) << "no map kept";
    Land_LockGroundMap();
    EXPECT_EQ(Land_GroundClassAt(1000, 2000), 'W');
}

TEST_F(LandGroundTest, WaterAndImpassableTerrainAndTheGroundOffTheMapAreNotWalked) {
    const std::vector<uint8_t> water = {4, 6, 9, 10, 12, 13, 14, 15, 16};
    const std::vector<uint8_t> dry = {0, 1, 2, 3, 5, 7, 8};
    for (const uint8_t terrainClass : water) {
        PaintTerrain(5120, 5120, 5376, 5376, CodeOfClass(terrainClass));
        EXPECT_TRUE(Land_IsWaterAt(5200, 5200)) << int{terrainClass};
    }
    for (const uint8_t terrainClass : dry) {
        PaintTerrain(5120, 5120, 5376, 5376, CodeOfClass(terrainClass));
        EXPECT_FALSE(Land_IsWaterAt(5200, 5200)) << int{terrainClass};
    }
    EXPECT_TRUE(Land_IsWaterAt(-1, 5200)) << "off the loaded terrain";
}

// A unit is found when its 448-unit box holds a corner of the 224-unit box around the point:
// up to 336 units away on both axes.
TEST_F(LandGroundTest, AUnitIsFoundAtAPointWhenItsBoxHoldsACornerOfThePointsBox) {
    LandUnit* unit = Pirate(kUnitPirateGreen, 10000, 10000);
    struct Case {
        int32_t x;
        int32_t y;
        bool found;
    };
    const std::vector<Case> cases = {
        {10000, 10000, true},  {10336, 10336, true}, {9664, 9664, true},   {10336, 9664, true},
        {10337, 10000, false}, {10000, 9663, false}, {9663, 10336, false}, {10000, 10337, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unit_FindAt(nullptr, c.x, c.y), c.found ? unit : nullptr) << c.x << ", " << c.y;
    EXPECT_EQ(Unit_FindAt(unit, 10000, 10000), nullptr) << "the unit asking is passed over";
    unit->active = 0;
    EXPECT_EQ(Unit_FindAt(nullptr, 10000, 10000), nullptr) << "an inactive unit stands nowhere";
}

TEST_F(LandGroundTest, OfTwoUnitsAtAPointTheFirstOfTheChainIsFound) {
    Pirate(kUnitPirateGreen, 10000, 10000);
    Pirate(kUnitPirateGreen, 10100, 10000);
    LandUnit* first = Land_AsUnit(gObjectTypes[OBJ_LAND_UNIT].first);
    LandUnit* second = Land_AsUnit(gObjectTypes[OBJ_LAND_UNIT].first->nextOfType);
    EXPECT_EQ(Unit_FindAt(nullptr, 10050, 10000), first);
    EXPECT_EQ(Unit_FindAt(first, 10050, 10000), second);
}

// 128 - trunc(atan2(x2 - x1, y1 - y2) x 256 x -0.15915493866300567): the constant falls a little
// short of a turn, so due north gives 255 and due east 65.
TEST_F(LandGroundTest, HeadingsFollowTheWorkedFormula) {
    struct Case {
        int32_t x1;
        int32_t y1;
        int32_t x2;
        int32_t y2;
        uint8_t heading;
    };
    const std::vector<Case> cases = {
        {1000, 0, 1000, 1000, 255},     // due north
        {1001, 0, 1000, 1000, 1},       // a hair east of north: 128 - 127
        {999, 0, 1000, 1000, 255},      // a hair west of north
        {2000, 0, 1000, 1000, 33},      // north-east
        {2000, 1000, 1000, 1000, 65},   // due east
        {1000, 2000, 1000, 1000, 128},  // due south
        {0, 1000, 1000, 1000, 191},     // due west
        {0, 0, 1000, 1000, 223},        // north-west
        {5, 5, 5, 5, 128},              // the point itself
    };
    for (const Case& c : cases) EXPECT_EQ(Unit_HeadingTo(c.x1, c.y1, c.x2, c.y2), c.heading) << c.x1 << ", " << c.y1;
}
}  // namespace
