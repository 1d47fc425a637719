/*
 * Checks the fixture's battlefield: dry terrain (class 0) everywhere until water is painted, and a
 * pirate stands where it was placed.
 */
#include "tests/landbattle/land_unit_fixture.h"

#include "runtime/terrain_map.h"

using LandUnitFixtureTest = LandUnitFixture;

TEST_F(LandUnitFixtureTest, TheBattlefieldIsDryUntilWaterIsPainted) {
    EXPECT_EQ(Terrain_ClassAt(5000, 5000), 0);
    // The square covers terrain cells 16 to 31 on each axis, so the point 5000 (cell 19) falls
    // inside it.
    PaintTerrain(4096, 4096, 8192, 8192, kWaterTerrainCode);
    EXPECT_EQ(Terrain_ClassAt(5000, 5000), 12);
    LandUnit* unit = Pirate(kUnitPirateGreen, 20000, 20000);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(ObjectOf(unit)->x, 20000);
}
