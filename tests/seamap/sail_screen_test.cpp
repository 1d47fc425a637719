// The sailing screen's move of a ship off land and its steering by the arrow keys.
#include <gtest/gtest.h>

#include <vector>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/math.h"
#include "engine/platform/key_latch.h"
#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/terrain_map.h"
#include "runtime/world_object.h"
#include "seamap/sail_dial.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_screen_state.h"
#include "seamap/terrain_refresh.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_sailing.h"
#include "tools/demo_sailing_art.h"

namespace {
// Map side in pixels; each map pixel spans kUnits world units, so the loaded area is 1200 x 2560 =
// 3,072,000 units square.
constexpr int32_t kSide = 1200;
constexpr int32_t kUnits = 2560;
constexpr uint8_t kLand = 64;  // terrain code 8: land
constexpr uint8_t kWater = 0;

class OffLandTest : public ::testing::Test {
protected:
    // Every pixel starts as land, and tests open water where they need it. The map is kSide pixels
    // square at one byte a pixel, which WaterAt's row indexing by kSide matches.
    OffLandTest() : pixels(kSide * kSide, kLand) {
        gScreenId = SCREEN_SAILING;
        gTerrainArea = {0, 0, kSide * kUnits, kSide * kUnits};
        gTerrainMapDesc = SurfaceDesc{kSide, kSide, kSide, 8, pixels.data()};
        // Pixel 500 of a 1200-pixel map, well inside the loaded area.
        ship.x = 500 * kUnits;
        ship.y = 500 * kUnits;
    }
    ~OffLandTest() override {
        // The globals are cleared here, before the pixels member is destroyed after this body, so
        // no global descriptor outlives its buffer.
        gTerrainMapDesc = SurfaceDesc{};
        gTerrainArea = {};
        gScreenId = 0;
    }
    // Water round the map pixel that a world point is read at.
    void WaterAt(int32_t x, int32_t y) {
        // The map pixel sits 8 pixels on from the world position: the start point, 500 x 2560, is
        // read at pixel 508.
        const int32_t mapX = x / kUnits + 8;
        const int32_t mapY = y / kUnits + 8;
        // Opens the whole 3 x 3 block centred on that pixel, not just the pixel itself.
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) pixels[static_cast<size_t>((mapY + dy) * kSide + mapX + dx)] = kWater;
    }
    std::vector<uint8_t> pixels;
    WorldObject ship{};
};

TEST_F(OffLandTest, TheFirstWaterPointRoundTheStartIsTaken) {
    int32_t firstX = 0, firstY = 0, secondX = 0, secondY = 0, thirdX = 0, thirdY = 0;
    // Three candidate points at rising angles and distances: 16, 20 and 24 map pixels out, that is
    // 40,960, 51,200 and 61,440 units over 2560.
    Math_PolarOffset(ship.x, ship.y, 32, 40'960, &firstX, &firstY);
    Math_PolarOffset(ship.x, ship.y, 64, 51'200, &secondX, &secondY);
    Math_PolarOffset(ship.x, ship.y, 96, 61'440, &thirdX, &thirdY);
    // The first candidate is confirmed as land and only the second and third are opened. The ship
    // ending on the second shows that the earlier water point wins over the later one.
    ASSERT_EQ(Terrain_ClassAt(firstX, firstY), Terrain_ClassOfCode(kLand));
    WaterAt(secondX, secondY);
    WaterAt(thirdX, thirdY);
    Sail_MoveOffLand(&ship);
    EXPECT_EQ(ship.x, secondX);
    EXPECT_EQ(ship.y, secondY);
}

TEST_F(OffLandTest, OutsideTheLoadedAreaCountsAsWater) {
    // Nothing is opened, so every point inside the area is land. The ship ends on a point the map
    // reports as outside the area, a class of 12 or more.
    Sail_MoveOffLand(&ship);
    EXPECT_GE(Terrain_ClassAt(ship.x, ship.y), 12);
    EXPECT_EQ(Terrain_ClassAt(ship.x, ship.y), kClassOutside);
}

TEST_F(OffLandTest, AShipOnWaterStays) {
    const int32_t x = ship.x;
    const int32_t y = ship.y;
    WaterAt(x, y);
    Sail_MoveOffLand(&ship);
    EXPECT_EQ(ship.x, x);
    EXPECT_EQ(ship.y, y);
}
}  // namespace

namespace {
class SteeringTest : public ::testing::Test {
protected:
    SteeringTest() {
        // The key latch is emptied so no tap from an earlier test leaks in.
        Obj_DestroyAll();
        Key_ResetAll();
        gFlags = 0;
        flagship = Obj_Create(OBJ_SHIP);
        flagship->side = kSidePlayer;
        // Heading 250 lets one tap each way cross zero: 250 + 16 wraps to 10 and 250 - 16 is 234.
        flagship->heading = 250;
        flagship->flags |= 0x100 | 0x20000;
        gPlayerFlagship = flagship;
    }
    ~SteeringTest() override {
        Key_ResetAll();
        gPlayerFlagship = nullptr;
        Obj_DestroyAll();
        gFlags = 0;
    }
    void Tap(uint32_t key) {
        // Down and up arrive together and leave the key released, so only the latch records that
        // it was tapped since the last step.
        const WindowEvent events[] = {{WindowMessage::KeyDown, key, 0}, {WindowMessage::KeyUp, key, 0}};
        Key_NoteEvents(events);
    }
    WorldObject* flagship = nullptr;
};

TEST_F(SteeringTest, AnArrowTappedSinceTheLastStepTurnsAndSailsTheFlagshipAndDropsTheSailToPoint) {
    const struct {
        uint32_t key;
        uint8_t wanted;
    } cases[] = {{VKEY_RIGHT, 10}, {VKEY_LEFT, 234}};
    for (const auto& c : cases) {
        // Each case sets the sail-to-point flag and the two object bits again, because the
        // previous case's steer cleared them.
        Flags_Set(FLAG_SAIL_TO_POINT);
        flagship->flags |= 0x100 | 0x20000;
        Tap(c.key);
        Sail_SteerByKeys();
        EXPECT_EQ(Ship_From(flagship)->wantedHeading, c.wanted);
        EXPECT_FALSE(Flags_Any(FLAG_SAIL_TO_POINT));
        EXPECT_EQ(flagship->flags & (0x1 | 0x100 | 0x20000), 0x1u);
        ASSERT_NE(flagship->root.current, nullptr);
        EXPECT_EQ(flagship->root.current->routine, Order_SailHeading);
        EXPECT_EQ(flagship->root.current->orderCode, ORDER_PLAIN);
    }
}

TEST_F(SteeringTest, WithoutAKeyNothingChanges) {
    Flags_Set(FLAG_SAIL_TO_POINT);
    // A heading that any steer would overwrite.
    Ship_From(flagship)->wantedHeading = 7;
    Sail_SteerByKeys();
    EXPECT_EQ(Ship_From(flagship)->wantedHeading, 7);
    EXPECT_TRUE(Flags_Any(FLAG_SAIL_TO_POINT));
    EXPECT_EQ(flagship->root.current, nullptr);
}
}  // namespace

namespace {
class SailEnterTest : public ::testing::Test {
protected:
    SailEnterTest() {
        // Files a test writes go to a fresh temporary folder.
        File_SetGameFolder(folder.path());
        Obj_DestroyAll();
        gFlags = 0;
        ship = Obj_Create(OBJ_SHIP);
        ship->side = 2;
        ship->x = 5'000'000;
        ship->y = 4'000'000;
        gPlayerFlagship = nullptr;
    }
    ~SailEnterTest() override {
        Sail_Leave();
        Obj_DestroyAll();
        gFlags = 0;
        gScreenId = 0;
    }
    TempFolder folder;
    WorldObject* ship = nullptr;
    // A dummy node whose address shows whether Sail_Enter replaced the ship's animation frame.
    AnimNode node{};
};

TEST_F(SailEnterTest, ARestoredGameKeepsItsObjectsAsLoaded) {
    ship->anim.frame = &node;
    const uint8_t nation = gCampaign.nation;
    // Nation is 3 only for the call and is restored straight after. The pending flag-box values
    // checked below are therefore the ones Sail_Enter recorded with nation 3.
    gCampaign.nation = 3;
    // With the restoring flag set, the ship's frame and position must come through untouched.
    Flags_Set(FLAG_RESTORING_SAVE);
    Sail_Enter();
    gCampaign.nation = nation;
    EXPECT_EQ(ship->anim.frame, &node);
    EXPECT_EQ(ship->x, 5'000'000);
    EXPECT_EQ(ship->y, 4'000'000);
    EXPECT_EQ(gScreenId.load(), SCREEN_SAILING);
    EXPECT_EQ(gSceneMode, 2);
    EXPECT_NE(gSailViewSurface, nullptr);
    EXPECT_NE(gTerrainMap, nullptr);
    for (int box = 0; box < 5; ++box) EXPECT_EQ(Sail_FlagBoxPending(box), box == 2 ? 3 : -1) << box;
}

TEST_F(SailEnterTest, ANewVisitPreparesTheShipsForTheScreen) {
    ship->anim.frame = &node;
    Sail_Enter();
    // Without the restoring flag, the ship's animation is set up afresh.
    EXPECT_NE(ship->anim.frame, &node);
    EXPECT_EQ(ship->x, 5'000'000) << "on water it stays";
}

TEST_F(SailEnterTest, LeavingClearsEveryAnimationPlayerOfTheShipsThatPointsIntoItsBanks) {
    Ship_InstallCleanup();
    // The demo files are written into the temporary folder, and File_Init runs only after they
    // exist.
    ASSERT_TRUE(DemoSailing_WriteFiles());
    File_Init();
    Sail_Enter();
    ASSERT_NE(gSailShipAnims, nullptr);
    ASSERT_NE(gSailFlagAnims, nullptr);
    ASSERT_NE(gSailingAnims, nullptr);
    ShipObject* s = Ship_From(ship);
    // Five players are started across all three banks Sail_Enter loaded, including both spare
    // slots, so leaving has to clear each kind.
    ASSERT_TRUE(Anim_Start(ship->anim, gSailShipAnims, 0));
    ASSERT_TRUE(Anim_Start(s->flagAnim, gSailShipAnims, kDemoShipFlagFirst));
    ASSERT_TRUE(Anim_Start(s->deckAnim, gSailFlagAnims, 0));
    ASSERT_TRUE(Anim_Start(s->spareAnims[0], gSailingAnims, 1));
    ASSERT_TRUE(Anim_Start(s->spareAnims[1], gSailFlagAnims, 1));
    Sail_Leave();
    for (const AnimPlayer* player : {&ship->anim, &s->flagAnim, &s->deckAnim, &s->spareAnims[0], &s->spareAnims[1]}) {
        EXPECT_EQ(player->anim, nullptr);
        EXPECT_EQ(player->frame, nullptr);
    }
}
TEST_F(SailEnterTest, ShipsArePlacedAndClippedByTheSeaViewAndNotByTheScreenBeforeIt) {
    ASSERT_TRUE(DemoSailing_WriteFiles());
    File_Init();
    // The view rectangle starts as the whole 800 x 600 screen, so matching the sea view after
    // entering shows that Sail_Enter replaced it.
    gViewRect = {0, 0, 799, 599};
    Sail_Enter();
    // The view element's rectangle on the screen, which ends left of the panel's buttons.
    EXPECT_EQ(gViewRect.left, gSailViewRect.left);
    EXPECT_EQ(gViewRect.top, gSailViewRect.top);
    EXPECT_EQ(gViewRect.right, gSailViewRect.right);
    EXPECT_EQ(gViewRect.bottom, gSailViewRect.bottom);
    EXPECT_LT(gViewRect.right, 578);
}

// The camera puts the flagship half its view from the view's corner, and the dial turns round the
// view's middle: the two meet, and the town markers ride on the view's edge.
TEST_F(SailEnterTest, TheDemoViewPutsTheFlagshipAtTheDialsCentre) {
    ASSERT_TRUE(DemoSailing_WriteFiles());
    File_Init();
    ship->side = kSidePlayer;
    // Making the ship the player's flagship gives the camera its target.
    gPlayerFlagship = ship;
    Sail_Enter();
    int32_t x = 0, y = 0, cx = 0, cy = 0, radius = 0;
    Render_WorldToScreen(ship->x, ship->y, &x, &y);
    ASSERT_TRUE(Sail_DialCentre(&cx, &cy, &radius));
    EXPECT_EQ(x, cx);
    EXPECT_EQ(y, cy);
    // The radius is half the view in pixels: kSailingHalfView world units at 2560 units per pixel.
    EXPECT_EQ(radius, kSailingHalfView / kUnits);
    // The view is square, so one radius reaches both its sides and its top and bottom.
    EXPECT_EQ(gSailViewRect.bottom - gSailViewRect.top, gSailViewRect.right - gSailViewRect.left);
    // The destructor does not clear gPlayerFlagship, so it is dropped here before the ship is
    // destroyed.
    gPlayerFlagship = nullptr;
}
}  // namespace
