/*
 * Tests the loading screen: picking a picture from the screen routine that runs next, building the
 * text of its information box, sizing that box, and reading the kerning profile of the small font.
 * The fixture makes town 3 the only inhabited town, places the player's flagship on it and fixes
 * the date. It also swaps the shipInPort and flagshipWind routines for ones driven by
 * sLoadingInPort and sWind, and the destructor restores towns, campaign routines and hooks.
 * Loading_BoxText builds its lines from these globals, so each test changes them and calls it
 * again.
 */
#include "runtime/loading_screen.h"

#include <gtest/gtest.h>

#include "battle/battle_screen.h"
#include "battle/pillage_screen.h"
#include "engine/gfx/sprite_bank.h"
#include "frontend/menu_screen.h"
#include "port/port_screen.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/towns.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "seamap/map_screen.h"
#include "seamap/sail_screen.h"

namespace {
constexpr int32_t kTownX = 50'000'000;
constexpr int32_t kTownY = 40'000'000;

// Wind values the flagshipWind hook hands back. Tests set them before asking for sailing or battle
// text.
struct FlagshipWind {
    uint8_t direction = 0;
    int32_t strength = 0;
};
FlagshipWind sWind;
// The answer the replaced shipInPort routine gives for any ship.
bool sLoadingInPort = false;

class LoadingTextTest : public ::testing::Test {
protected:
    LoadingTextTest() {
        savedTowns = gTowns;
        savedCampaign = gCampRoutines;
        savedHooks = gRuntimeHooks;
        // Size 0 marks a town as uninhabited, which leaves town 3 the only town the location line
        // can name.
        for (TownRecord& town : gTowns) town.size = 0;
        gTowns[3] = TownRecord{};
        gTowns[3].x = kTownX;
        gTowns[3].y = kTownY;
        gTowns[3].size = 100;
        gTowns[3].nation = 1;
        // kDateLine below is the first box line this date must produce.
        gDate = CampaignDate{1650, 2, 0, 5, 9, 0, 0};
        gCampaign.nation = 7;
        gCampaign.currentTown = 3;
        ship.x = kTownX;
        ship.y = kTownY;
        gPlayerFlagship = &ship;
        sWind = {};
        sLoadingInPort = false;
        gCampRoutines.shipInPort = [](WorldObject*) { return sLoadingInPort; };
        gRuntimeHooks.flagshipWind = [](uint8_t* direction, int32_t* strength) {
            *direction = sWind.direction;
            *strength = sWind.strength;
        };
    }
    // Restores the saved globals so later tests see the real towns, routines and hooks. The
    // flagship pointer is cleared because it points into this fixture.
    ~LoadingTextTest() override {
        gTowns = savedTowns;
        gCampRoutines = savedCampaign;
        gRuntimeHooks = savedHooks;
        gPlayerFlagship = nullptr;
    }

    // The player's flagship, placed on town 3 at the start of each test.
    WorldObject ship{};
    std::array<TownRecord, kTownCount> savedTowns;
    CampaignRoutines savedCampaign;
    RuntimeHooks savedHooks;
};

// The first line of every non-empty box text.
const std::string kDateLine = "\x95 Matin du 5 mars 1650";
}  // namespace

TEST_F(LoadingTextTest, ThePictureFollowsTheNextScreen) {
    struct Case {
        ScreenRoutine next;
        int16_t place;
        int picture;
    };
    // Place 84 gives the port picture for Port_ScreenInit, while 85 and 90 give the beach. A null
    // routine and the menu both fall back to the default picture.
    for (Case c : {Case{nullptr, 3, LOADING_DEFAULT}, Case{Menu_ScreenInit, 3, LOADING_DEFAULT},
                   Case{Map_Enter, 3, LOADING_SEA_MAP}, Case{Port_ScreenInit, 84, LOADING_PORT},
                   Case{Port_ScreenInit, 85, LOADING_BEACH}, Case{Port_ScreenInit, 90, LOADING_BEACH},
                   Case{Sail_Enter, 3, LOADING_SAILING}, Case{Pillage_ScreenInit, 3, LOADING_VICTORY}}) {
        gCampaign.currentTown = c.place;
        EXPECT_EQ(Loading_ChoosePicture(c.next), c.picture) << c.place;
    }
}

TEST_F(LoadingTextTest, ABattleNearATownOrInPortShowsTheTownBattle) {
    // At 81'919 units east of the town the ship still counts as near it; one unit more, 81'920,
    // does not.
    ship.x = kTownX + 81'919;
    EXPECT_EQ(Loading_ChoosePicture(Battle_ScreenInit), LOADING_TOWN_BATTLE);
    ship.x = kTownX + 81'920;
    EXPECT_EQ(Loading_ChoosePicture(Battle_ScreenInit), LOADING_SEA_BATTLE);
    // Being in port gives the town battle whatever the distance. With no flagship, though, the sea
    // battle is chosen even though the in-port routine answers true.
    sLoadingInPort = true;
    EXPECT_EQ(Loading_ChoosePicture(Battle_ScreenInit), LOADING_TOWN_BATTLE);
    gPlayerFlagship = nullptr;
    EXPECT_EQ(Loading_ChoosePicture(Battle_ScreenInit), LOADING_SEA_BATTLE);
}

TEST_F(LoadingTextTest, TheLocationLineAsExactBytes) {
    struct Case {
        bool inPort;
        int16_t place;
        uint8_t nation;
        int32_t dx, dy;
        std::string line;
    };
    const std::string town = gTownNames[3];
    // A mile is 81'920 units, so an offset of 10*81'920-1 is still under 10 miles and gives the
    // near line, while exactly 10*81'920 gives the distance line. The diagonal (-30, 30) miles is
    // sqrt(1800) = 42.4, written as 42. Place 85 gives the anchorage line whatever the nation byte
    // is.
    const Case cases[] = {
        {true, 85, 1, 0, 0, "\x95 Au mouillage pr\xE8s d'une plage."},
        {true, 3, 1, 0, 0,
         "\x95 Amarr\xE9 dans le port fran\xE7"
         "ais de " +
             town + "."},
        {true, 3, 7, 0, 0, "\x95 Amarr\xE9 dans le port de " + town + "."},
        {false, 3, 2, 0, 10 * 81'920 - 1, "\x95 Pr\xE8s du port espagnol de " + town + "."},
        {false, 3, 7, 0, 3, "\x95 Pr\xE8s du port de " + town + "."},
        {false, 3, 2, 0, 10 * 81'920, "\x95 10 miles sud de " + town + "."},
        {false, 3, 2, 0, -25 * 81'920, "\x95 25 miles nord de " + town + "."},
        {false, 3, 2, 30 * 81'920, 0, "\x95 30 miles est de " + town + "."},
        {false, 3, 2, -30 * 81'920, 30 * 81'920, "\x95 42 miles sud-ouest de " + town + "."},
    };
    // Each case rewrites the in-port answer, place, nation and ship position, so no case depends
    // on the one before it.
    for (const Case& c : cases) {
        sLoadingInPort = c.inPort;
        gCampaign.currentTown = c.place;
        gTowns[3].nation = c.nation;
        ship.x = kTownX + c.dx;
        ship.y = kTownY + c.dy;
        // The sea-map box holds only the date line and the location line.
        EXPECT_EQ(Loading_BoxText(LOADING_SEA_MAP), kDateLine + "\n" + c.line) << c.line;
    }
}

TEST_F(LoadingTextTest, WindAndFlagLinesOnTheSailingPicture) {
    sLoadingInPort = true;
    gTowns[3].nation = 7;
    const std::string location = "\x95 Amarr\xE9 dans le port de " + std::string(gTownNames[3]) + ".";
    struct Case {
        uint8_t direction;
        int32_t strength;
        uint8_t flag;
        std::string wind, flagLine;
    };
    // Direction bytes 0, 128, 64 and 192 give four compass words. Strengths 0, 31, 175 and 255
    // step through the wind names, with 255 staying in the strongest. Flag byte 200 names no
    // nation.
    const Case cases[] = {
        {0, 0, 7, "\x95 Calme sud.", "\x95 Vous ne battez aucun pavillon national."},
        {128, 31, 1, "\x95 Tr\xE8s l\xE9g\xE8re brise nord.",
         "\x95 Vous battez pavillon Fran\xE7"
         "ais."},
        {64, 175, 6, "\x95 Temp\xEAte ouest.", "\x95 Vous battez pavillon Pirate."},
        // A saved ship's strength byte can exceed the storm's range: it stays a storm.
        {192, 255, 200, "\x95 Temp\xEAte est.", "\x95 Vous ne battez aucun pavillon national."},
    };
    for (const Case& c : cases) {
        sWind = {c.direction, c.strength};
        gCampaign.nation = c.flag;
        // Sailing adds wind and flag lines after the location, and a sea battle adds only the
        // wind. The victory picture shows date and location, and the default picture has no text.
        EXPECT_EQ(Loading_BoxText(LOADING_SAILING), kDateLine + "\n" + location + "\n" + c.wind + "\n" + c.flagLine);
        EXPECT_EQ(Loading_BoxText(LOADING_SEA_BATTLE), kDateLine + "\n" + location + "\n" + c.wind);
    }
    EXPECT_EQ(Loading_BoxText(LOADING_VICTORY), kDateLine + "\n" + location);
    EXPECT_EQ(Loading_BoxText(LOADING_DEFAULT), "");
}

TEST_F(LoadingTextTest, LinesThatNeedAFlagshipOrATownAreLeftOut) {
    for (TownRecord& town : gTowns) town.size = 0;
    EXPECT_EQ(Loading_BoxText(LOADING_SEA_MAP), kDateLine) << "no inhabited town";
    gPlayerFlagship = nullptr;
    // Without a flagship neither the location nor the wind line is written. The flag line, which
    // follows gCampaign.nation, stays.
    EXPECT_EQ(Loading_BoxText(LOADING_SAILING), kDateLine + "\n\x95 Vous ne battez aucun pavillon national.");
    // A destroyed flagship counts as none, so only the date remains.
    ship.flags = OF_DESTROYED;
    gPlayerFlagship = &ship;
    EXPECT_EQ(Loading_BoxText(LOADING_SEA_BATTLE), kDateLine);
}

TEST(LoadingBox, NarrowTextsGetA420PixelBoxAndWideTextsWidenIt) {
    struct Case {
        int32_t width, height;
        LoadingBox box;
    };
    // The bottom stays at 580 and the top is 564 minus the text height (564-45 = 519). The width
    // is the text width plus 20, with a minimum of 420. So 399 gives 420 (190 to 610), 500 gives
    // 520 (140 to 660), and 401 gives 421, whose extra pixel goes to the left edge (189).
    for (Case c : {Case{0, 0, {190, 564, 610, 580}}, Case{399, 30, {190, 534, 610, 580}},
                   Case{500, 45, {140, 519, 660, 580}}, Case{401, 15, {189, 549, 610, 580}}}) {
        LoadingBox box = Loading_BoxRect(c.width, c.height);
        EXPECT_EQ(box.left, c.box.left) << c.width;
        EXPECT_EQ(box.top, c.box.top) << c.width;
        EXPECT_EQ(box.right, c.box.right) << c.width;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.width;
    }
}

// Three glyphs whose first frame is 5 rows high need exactly 3*5*2 = 30 bytes.
TEST(LoadingKerning, TheProfileIsTakenOnlyAtExactlyGlyphsTimesLineHeightTimesTwoBytes) {
    SpriteBankEntry glyphs;
    glyphs.frames.resize(3);
    glyphs.frames[0].height = 5;
    KerningProfile profile;
    profile.margins.assign(30, 0);
    for (size_t i = 0; i < 30; ++i) profile.margins[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> file = Loading_WriteKerning(profile);

    KerningProfile read;
    ASSERT_TRUE(Loading_ReadKerning(file, &glyphs, &read));
    EXPECT_EQ(read.glyphCount, 3);
    EXPECT_EQ(read.rows, 5);
    EXPECT_EQ(read.margins, profile.margins);

    // Empty files, large files and sizes one either side of 30 are refused, and the output profile
    // is left untouched.
    for (size_t size : {size_t{0}, size_t{29}, size_t{31}, size_t{4096}}) {
        std::vector<uint8_t> wrong(size, 1);
        KerningProfile untouched;
        EXPECT_FALSE(Loading_ReadKerning(wrong, &glyphs, &untouched)) << size;
        EXPECT_TRUE(untouched.margins.empty());
    }
    // Without the glyph bank even the good 30-byte file is refused.
    EXPECT_FALSE(Loading_ReadKerning(file, nullptr, &read)) << "no small font";
}
