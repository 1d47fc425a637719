/*
 * Checks the hooks the ships module installs into the shared runtime hook table. The runtime can
 * read the player's flagship and its wind, sample the wind field at a point, raise a ship's gun
 * smoke and fetch a near ship's hull outline. The fixture installs the hooks for each test and
 * resets the table to its defaults afterward, so no other test sees them.
 */
#include "ships/ship_hooks.h"

#include <gtest/gtest.h>

#include "runtime/world_hooks.h"
#include "ships/ship_motion.h"
#include "tests/ships/ship_fixture.h"

namespace {
class ShipHooksTest : public ShipTest {
protected:
    ShipHooksTest() { Ships_InstallRuntimeHooks(); }
    ~ShipHooksTest() override { gRuntimeHooks = RuntimeHooks{}; }
};

TEST_F(ShipHooksTest, RuntimeSeesTheFlagshipItsWindSmokeAndHull) {
    // Cell 0 holds a strength of 70 and a direction of 32. The later sample at the origin is
    // expected to read them back within one unit.
    gWindCurrent.cells[0] = {70, 32, {}};
    // The flagship is found through the player side, without assigning gPlayerFlagship directly.
    ShipObject* flagship = Make(CLASS_BRIG, kSidePlayer);
    flagship->windDirection = 12;
    flagship->windStrength = 90;
    EXPECT_EQ(Hook_PlayerFlagship(), Ship_Object(flagship));
    uint8_t direction = 0;
    int32_t strength = 0;
    gRuntimeHooks.flagshipWind(&direction, &strength);
    EXPECT_EQ(direction, 12);
    EXPECT_EQ(strength, 90);
    gRuntimeHooks.windAt(0, 0, &direction, &strength);
    EXPECT_NEAR(direction, 32, 1);
    EXPECT_NEAR(strength, 70, 1);

    flagship->smokeCounter = 59;
    gRuntimeHooks.raiseShipSmoke(Ship_Object(flagship));
    gRuntimeHooks.raiseShipSmoke(Ship_Object(flagship));
    // Two raises from 59 end at 60, so the counter holds at 60.
    EXPECT_EQ(flagship->smokeCounter, 60);

    // The outline is only kept for a near ship, so the flag is set before it is updated.
    flagship->header.flags |= OF_NEAR;
    flagship->header.x = 1000;
    Ship_UpdateHullOutline(flagship);
    MathPoint points[5];
    ASSERT_TRUE(gRuntimeHooks.shipHullOutline(Ship_Object(flagship), points));
    EXPECT_EQ(points[0].x, 1000);
    EXPECT_EQ(points[0].y, -591);
    // A land unit is not a ship, so the hook reports failure.
    EXPECT_FALSE(gRuntimeHooks.shipHullOutline(Obj_Create(OBJ_LAND_UNIT), points));
}
}  // namespace
