/*
 * Drives the sailing panels through the fixture's window. Each test sets a flagship, camera or
 * campaign value, calls one panel update, then reads back element text, sprite frames, screen
 * rectangles or flag-box words. Wind strength falls into bands of 16 values, and the band picks
 * both the name in element 77 and the strip frame of the five flag boxes. Wind direction places
 * marker 76 on the dial round the sea view, and the camera maps onto element 80 through marker 81.
 */
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "runtime/camera.h"
#include "runtime/clock.h"
#include "ships/wind_field.h"
#include "tests/seamap/sail_panels_fixture.h"

namespace {
// The record keeps the strip frame + 1.
int32_t StripFrame(int box) { return Sail_FlagBoxWord(box, FLAGBOX_STRIP_FRAME) - 1; }
}  // namespace

TEST_F(SailPanelsTest, WindNamesByBandWithTheLastKeptForTheStrongest) {
    // The strength divided by 16 gives the band: 159 is band 9 and 160 is band 10, and every band
    // from 10 through 15 keeps the same name.
    const std::pair<uint8_t, const char*> cases[] = {
        {0, "Calme"},        {15, "Calme"},       {16, "Très légère brise"},
        {80, "Bonne brise"}, {100, "Vent frais"}, {159, "Fort coup de vent"},
        {160, "Tempête"},    {175, "Tempête"},    {176, "Tempête"},
        {255, "Tempête"},
    };
    for (const auto& [strength, name] : cases) {
        flagship->windStrength = strength;
        Sail_UpdateWindPanel();
        EXPECT_STREQ(Sail_WindName(strength), name) << int{strength};
        // The element holds the name converted to CP1252, so the literal goes through the same
        // conversion before the comparison.
        EXPECT_EQ(Text(77), Text_ToCp1252(name)) << int{strength};
    }
}

TEST_F(SailPanelsTest, StripsFollowTheWindBandUpToTheBanksLastFrame) {
    flagship->windStrength = 40;  // band 2: 32 pixels wide
    Sail_UpdateWindPanel();
    // 40 / 16 = 2, so every box takes frame 2, which Bank made 30 + 2 = 32 pixels wide; the scroll
    // must stay within that width.
    for (int box = 0; box < 5; ++box) {
        EXPECT_EQ(StripFrame(box), 2) << box;
        EXPECT_EQ(Sail_FlagBoxWord(box, FLAGBOX_STRIP_WIDTH), 32) << box;
        EXPECT_GE(Sail_FlagBoxWord(box, FLAGBOX_SCROLL), 0) << box;
        EXPECT_LT(Sail_FlagBoxWord(box, FLAGBOX_SCROLL), 32) << box;
    }
    // The same band keeps the strips where they scrolled to.
    Sail_SetFlagBoxWord(3, FLAGBOX_SCROLL, 17);
    // 47 / 16 is still 2, so the boxes are not rebuilt and box 3 keeps the scroll set above.
    flagship->windStrength = 47;
    Sail_UpdateWindPanel();
    EXPECT_EQ(Sail_FlagBoxWord(3, FLAGBOX_SCROLL), 17);

    flagship->windStrength = 240;  // band 15; the bank has six frames
    Sail_UpdateWindPanel();
    // 240 / 16 = 15 lies past the bank's frames, so the frame stops at the last one, 5, which is
    // 35 pixels wide.
    EXPECT_EQ(StripFrame(0), kStripFrames - 1);
    EXPECT_EQ(Sail_FlagBoxWord(0, FLAGBOX_STRIP_WIDTH), 30 + kStripFrames - 1);
}

TEST_F(SailPanelsTest, ABoxLoadedFromASaveGetsItsStripRebuilt) {
    flagship->windStrength = 0;
    Sail_UpdateWindPanel();
    gSailFlagBoxes.fill(0);  // a save carries no strip frame
    EXPECT_EQ(StripFrame(1), -1);
    // Strength 0 is band 0, so the rebuilt box gets frame 0, which is 30 pixels wide.
    Sail_UpdateWindPanel();
    EXPECT_EQ(StripFrame(1), 0);
    EXPECT_EQ(Sail_FlagBoxWord(1, FLAGBOX_STRIP_WIDTH), 30);
}

TEST_F(SailPanelsTest, WindPanelShowsDateGaugeAndWhereTheWindComesFrom) {
    flagship->windDirection = 64;  // blowing toward +x: the marker stands on the left
    flagship->orderedSpeed = 200;  // 200 x 10 / 256
    Sail_UpdateWindPanel();
    EXPECT_EQ(Text(74), Clock_FormatDateTime(gDate));
    // 200 x 10 / 256 = 7.8, and the expected frame 7 shows the fraction is dropped.
    EXPECT_EQ(Find(90)->images[0].sprite.frame, 7);
    EXPECT_EQ(Find(90)->images[0].sprite.entry, 2);
    const SpriteRef wind = Find(76)->images[0].sprite;
    EXPECT_EQ(wind.entry, 3);
    EXPECT_EQ(wind.frame, 64);
    // The marker sits 100 pixels out, and 100 x 32,767 / 32,768 drops to 99. The 7-pixel frame is
    // centred by taking off 3, so left = 204 - 99 - 3 = 102.
    const ClipRect r = ScreenRect(76);
    EXPECT_EQ(r.left, DialCx() - 99 - 3);  // the table's sine of a quarter turn is 32,767
    EXPECT_EQ(r.top, DialCy() - 3);
    EXPECT_EQ(r.right, r.left + 6);

    flagship->windDirection = 0;
    Sail_UpdateWindPanel();
    // Direction 0 puts the marker 99 pixels below the centre instead.
    EXPECT_EQ(ScreenRect(76).top, DialCy() + 99 - 3);
}

TEST_F(SailPanelsTest, PositionMarkerShowsTheCameraOnTheCaribbeanMap) {
    // Element 80 is 100 x 60 at (600, 400) of the window's client area; the marker's frame is 5 x 3.
    struct Case {
        int32_t cameraX, cameraY, x, y;
    };
    const Case cases[] = {
        {122'880'000, 81'920'000, 650, 430}, {0, 0, 600, 400}, {245'760'000, 163'840'000, 700, 460},
        {1'228'800, 1'365'333, 601, 400},  // 0.5 and 0.49999: a half rounds away from zero
        {1'228'799, 1'365'334, 600, 401},
    };
    for (const Case& c : cases) {
        gCameraX = c.cameraX;
        gCameraY = c.cameraY;
        Sail_PlacePositionMarker();
        const ClipRect r = ScreenRect(81);
        // The 5 x 3 frame is centred on the point, hence the 2 and the 1 taken off.
        EXPECT_EQ(r.left, kClient + c.x - 2) << c.cameraX;
        EXPECT_EQ(r.top, kClient + c.y - 1) << c.cameraY;
        EXPECT_EQ(r.right - r.left + 1, 5);
        EXPECT_EQ(r.bottom - r.top + 1, 3);
    }
    // The fixture never resets the camera, so it is put back here for later tests.
    gCameraX = gCameraY = 0;
}

TEST_F(SailPanelsTest, StepWritesFameInfamyAndGold) {
    gCampaign.fame = 1234;
    gCampaign.infamy = 56;
    gCampaign.totalGold = 78'900;
    Sail_UpdatePanels();
    EXPECT_EQ(Text(16), "1234");
    EXPECT_EQ(Text(17), "56");
    // Gold gets a dollar sign and no grouping separator.
    EXPECT_EQ(Text(18), "$78900");
}
