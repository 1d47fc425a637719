/*
 * Checks the camera code, which works entirely on globals. The screen id and flags select how
 * screen pixels map to world units, gViewRect gives the screen origin and gCameraX/Y the world
 * origin. The centring, follow and keep-in-view routines write only the goal position
 * gCameraGoalX/Y. Several routines reach the rest of the game through gRuntimeHooks, which the
 * tests replace with lambdas. Angle sectors are tested on their own.
 */
#include "runtime/camera.h"

#include <gtest/gtest.h>

#include "engine/shell/input.h"
#include "tests/runtime/world_fixture.h"

namespace {
class CameraTest : public WorldTest {};

TEST(AngleToSector, SectorsAreCentredOnTheirAngle) {
    struct Case {
        uint8_t angle;
        uint32_t n;
        int32_t sector;
    };
    // With 8 sectors each is 32 angle units wide and centred on its angle, so sector 0 runs from
    // 240 round to 15: 250 and 15 give 0, 16 gives 1 and 239 gives 7. A count of 0 or one above
    // 256 yields sector 0.
    const Case cases[] = {{250, 8, 0}, {16, 8, 1}, {15, 8, 0},  {239, 8, 7}, {240, 8, 0}, {128, 2, 1},
                          {8, 16, 1},  {7, 16, 0}, {200, 1, 0}, {5, 256, 5}, {9, 0, 0},   {9, 300, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Math_AngleToSector(c.angle, c.n), c.sector) << int{c.angle} << " in " << c.n;
    }
}

struct ConversionCase {
    const char* name;
    uint32_t screen;
    uint32_t flags;
    int32_t screenX;
    int32_t screenY;
    int32_t worldX;
    int32_t worldY;
};

TEST_F(CameraTest, ScreenAndWorldConversionsPerScreen) {
    gViewRect = {10, 20, 609, 595};
    gCameraX = 1000000;
    gCameraY = 2000000;
    // From the view origin (10, 20): on the battle screen (110, 70) is 100 and 50 pixels in, both
    // becoming 1,600 units, so 16 per pixel across and 32 down. Sailing is 2,560 per pixel on both
    // axes. The zoomed sea map uses 155,347 per pixel across and adds the camera; unzoomed it uses
    // 340,859 across and 340,623 down, measured from world zero.
    const ConversionCase cases[] = {
        {"battle", SCREEN_BATTLE, 0, 110, 70, 1000000 + 1600, 2000000 + 1600},
        {"sailing", SCREEN_SAILING, 0, 11, 21, 1000000 + 2560, 2000000 + 2560},
        {"zoomed sea map", SCREEN_SEA_MAP, FLAG_MAP_ZOOMED, 12, 20, 1000000 + 2 * 155347, 2000000},
        {"sea map without the camera", SCREEN_SEA_MAP, 0, 12, 23, 2 * 340859, 3 * 340623},
    };
    for (const ConversionCase& c : cases) {
        gScreenId = c.screen;
        gFlags = c.flags;
        int32_t x = 0;
        int32_t y = 0;
        Render_ScreenToWorld(c.screenX, c.screenY, &x, &y);
        EXPECT_EQ(x, c.worldX) << c.name;
        EXPECT_EQ(y, c.worldY) << c.name;
        // The point starts as (1, 2, 3) so the check shows that z is overwritten with 0 rather
        // than left alone.
        WorldPoint point{1, 2, 3};
        Render_ScreenToWorldPoint(c.screenX, c.screenY, &point);
        EXPECT_EQ(point.y, c.worldY) << c.name;
        EXPECT_EQ(point.z, 0) << c.name;
    }
    gScreenId = SCREEN_BATTLE;
    int32_t sx = 0;
    int32_t sy = 0;
    // Extra offsets of 15 and 31 units are less than one battle pixel, so the result lands back on
    // (110, 70).
    Render_WorldToScreen(1000000 + 1600 + 15, 2000000 + 1600 + 31, &sx, &sy);
    EXPECT_EQ(sx, 110) << "each division truncates";
    EXPECT_EQ(sy, 70);
    gScreenId = SCREEN_SEA_MAP;
    gFlags = 0;
    Render_WorldToScreen(2 * 340859, 3 * 340623, &sx, &sy);
    EXPECT_EQ(sx, 10 + 2 - 1000000 / 340859) << "world to screen subtracts the camera on the sea map";
    gScreenId = SCREEN_PORT;
    // sx is preset to -1 so an untouched output can be told apart from a converted 0.
    sx = -1;
    Render_WorldToScreen(0, 0, &sx, &sy);
    EXPECT_EQ(sx, -1) << "other screens convert nothing";
}

TEST_F(CameraTest, CentringPutsThePointAtTheViewCentre) {
    WorldObject* ship = Obj_Create(OBJ_SHIP);
    ship->x = 100000;
    ship->y = 200000;
    gScreenId = SCREEN_BATTLE;
    Render_CentreOn(ship);
    // The goal is the point minus a fixed per-screen offset: 4,768 and 9,184 on the battle screen,
    // and 696,320 on both axes when sailing.
    EXPECT_EQ(gCameraGoalX, 100000 - 4768);
    EXPECT_EQ(gCameraGoalY, 200000 - 9184);
    gScreenId = SCREEN_SAILING;
    Render_CentreOnPoint(800000, 900000);
    EXPECT_EQ(gCameraGoalX, 800000 - 696320);
    EXPECT_EQ(gCameraGoalY, 900000 - 696320);
    gScreenId = SCREEN_SEA_MAP;
    Render_CentreOn(ship);
    Render_CentreOn(nullptr);
    EXPECT_EQ(gCameraGoalX, 800000 - 696320) << "the sea map and a null object change nothing";
}

TEST_F(CameraTest, TheSailingCameraFollowsTheFocusOnA640UnitGrid) {
    gScreenId = SCREEN_SAILING;
    WorldObject* ship = Obj_Create(OBJ_SHIP);
    ship->x = 1000;
    ship->y = -1000;
    gFocusObject = ship;
    // The goal starts at 0 and stays there until FLAG_FOLLOW_FOCUS is set.
    Render_FollowFocus();
    EXPECT_EQ(gCameraGoalX, 0) << "without follow-focus nothing moves";
    gFlags = FLAG_FOLLOW_FOCUS;
    Render_FollowFocus();
    // The focus is snapped down to the 640 grid before the sailing offset is taken: 1,000 becomes
    // 640 and −1,000 becomes −1,280, so rounding goes towards minus infinity, not towards zero.
    EXPECT_EQ(gCameraGoalX, 640 - 696320);
    EXPECT_EQ(gCameraGoalY, -1280 - 696320);
}

TEST_F(CameraTest, TheBattleViewScrollsAtTheEdgeByTheScrollStep) {
    gScreenId = SCREEN_BATTLE;
    gRuntimeHooks.edgeScrollAllowed = [] { return true; };
    // x = 799 lies at the right edge, so one call moves only the goal x and leaves y at 0.
    gMouseX = 799;
    gMouseY = 300;
    Render_FollowFocus();
    EXPECT_EQ(gCameraGoalX, 511) << "512 at the table's quarter turn of 32,767";
    EXPECT_EQ(gCameraGoalY, 0);
    gMouseX = 400;
    gMouseY = 100;
    Render_FollowFocus();
    EXPECT_EQ(gCameraGoalX, 511) << "away from the edge nothing moves";
    // With the hook refusing, a mouse at y = 2 by the top edge must not scroll.
    gRuntimeHooks.edgeScrollAllowed = [] { return false; };
    gMouseY = 2;
    Render_FollowFocus();
    EXPECT_EQ(gCameraGoalY, 0);
}

// These are file-scope so the captureless hook lambdas can return them.
WorldObject* gFlagship = nullptr;
WorldObject* gMember = nullptr;

TEST_F(CameraTest, TheBattleViewKeepsThePlayersNearestForceWithinAMile) {
    gScreenId = SCREEN_BATTLE;
    gFlagship = Obj_Create(OBJ_SHIP);
    gMember = gFlagship;
    gRuntimeHooks.playerFlagship = [] { return gFlagship; };
    // The nearest-member hook always answers with the flagship itself, so until a landing party
    // exists, the flagship is what is kept in view.
    gRuntimeHooks.nearestFleetMember = [](WorldObject*, int32_t, int32_t) { return gMember; };
    // The offsets 4,768 and 9,184 equal the battle centring offset, so with a zero goal the ship
    // lies 100,000 units due east of the view centre.
    gFlagship->x = 4768 + 100000;
    gFlagship->y = 9184;
    Render_KeepShipInView();
    EXPECT_EQ(gCameraGoalX, 100000 - 81920) << "the centre comes to 81,920 units west of the ship";
    EXPECT_EQ(gCameraGoalY, 0);
    gFlagship->x = 4768 + 81919;
    gCameraGoalX = 0;
    Render_KeepShipInView();
    EXPECT_EQ(gCameraGoalX, 0) << "nearer than 81,920 nothing moves";
    WorldObject* pirate = Obj_Create(OBJ_LAND_UNIT);
    pirate->side = kSidePlayer;
    pirate->x = 4768;
    pirate->y = 9184 + 200000;
    // The player-side land unit is 200,000 south of the centre and the flagship is now 300,000
    // east, so the goal moves only in y, by 200,000 − 81,920.
    gFlagship->x = 4768 + 300000;
    Render_KeepShipInView();
    EXPECT_EQ(gCameraGoalX, 0) << "the nearer landing party is kept in view";
    EXPECT_EQ(gCameraGoalY, 200000 - 81920);
    gFlagship->flags |= OF_DESTROYED;
    gCameraGoalY = 0;
    Render_KeepShipInView();
    EXPECT_EQ(gCameraGoalY, 0) << "nothing while the flagship is destroyed";
    gFlagship->flags &= ~OF_DESTROYED;
}
}  // namespace
