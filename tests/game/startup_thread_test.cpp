#include "game/startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"
#include "engine/shell/display.h"
#include "frontend/hall_of_fame.h"
#include "frontend/menu_screen.h"
#include "runtime/career_state.h"
#include "runtime/screen_fade.h"
#include "runtime/tuning.h"
#include "seamap/geo_chunks.h"
#include "tests/support/headless_driver.h"

namespace {
std::vector<uint8_t> GamePaletteFile() {
    std::vector<uint8_t> bytes(1024, 0);
    for (int i = 0; i < 256; ++i) {
        bytes[i * 4 + 0] = static_cast<uint8_t>(i);
        bytes[i * 4 + 1] = static_cast<uint8_t>(i);
        bytes[i * 4 + 2] = static_cast<uint8_t>(255 - i);
    }
    return bytes;
}

// A screen exit that shows a picture and fades to it, as the loading screen does.
void FadingExit() {
    Pal_FillRange(gFadeTarget, 0, 255, 0x00FFFFFF);
    Screen_StartFade(15);
    Screen_WaitFade();
}

class StartupTest : public ::testing::Test {
protected:
    StartupTest() { Game_InstallHooks(); }
    // The program closed at the menu ran the menu's exit, which sets the career running.
    ~StartupTest() override {
        if (driver.Running()) driver.Close();
        gCareerEndCode = CAREER_NONE;
    }
    HeadlessDriver driver;
};
}  // namespace

TEST_F(StartupTest, TheProgramStartsOnTheMenuAndEndsWithExitCodeZero) {
    driver.folder.write("data/palette.dat", GamePaletteFile());
    ASSERT_TRUE(driver.Start());
    EXPECT_TRUE(driver.folder.exists("data/temp"));
    EXPECT_EQ(gNextScreenInit.load(), Menu_ScreenInit);

    ASSERT_FALSE(driver.RunFrames(2));
    EXPECT_EQ(gScreenId.load(), SCREEN_STARTUP);
    EXPECT_EQ(gFrameRate.load(), 60u);
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE));
    EXPECT_EQ(gCurrentPalette[10].blue, 245) << "the game palette was faded in";
    EXPECT_EQ(gCurrentPalette[255].red, 255);

    std::optional<int> code = driver.Close();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(gDisplay, nullptr) << "the shutdown closed the display after joining the threads";
}

TEST_F(StartupTest, AMissingBlendTableIsBuiltAndWrittenThenReadNextTime) {
    driver.folder.write("data/palette.dat", GamePaletteFile());
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(driver.folder.exists("data/trans.dat"));
    std::vector<uint8_t> written = driver.folder.read("data/trans.dat");
    ASSERT_EQ(written.size(), kColourTableSize);
    EXPECT_EQ(written, gBlendTable);

    written[0] = 77;  // a table on disk is taken as it is
    driver.folder.write("data/trans.dat", written);
    Screen_StartupLoad();
    EXPECT_EQ(gBlendTable[0], 77);
    EXPECT_EQ(gDisplay->blendTable, gBlendTable.data());
}

TEST_F(StartupTest, ColourTablesOfTheWrongSizeAreNotUsed) {
    driver.folder.write("data/trans.dat", std::vector<uint8_t>(1000, 3));
    driver.folder.write("data/fade.dat", std::vector<uint8_t>(65537, 3));
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(gBlendTable.size(), kColourTableSize) << "rebuilt from the palette";
    // The ground shading indexes the shade table, so it is made from the palette too.
    EXPECT_EQ(gFadeTable.size(), kColourTableSize);
}

TEST_F(StartupTest, TheMapYearTableIsReadAtStartUp) {
    driver.folder.write("Data/MapYearData.dat",
                        Geo_WriteMapYearData(std::vector<MapYearEntry>{{12, {1680, 1650}}, {40, {1700}}}));
    ASSERT_TRUE(driver.Start());
    ASSERT_EQ(gMapYearList.size(), 2u);
    EXPECT_EQ(gMapYearList[0].years, (std::vector<int16_t>{1680, 1650}));
}

TEST_F(StartupTest, TheConfigurationFileReachesTheTuningBlock) {
    std::vector<uint8_t> cfg = {0, 0, 0, 0x10, 0x02, 0, 0, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    driver.folder.write("Brinemark.cfg", cfg);
    ASSERT_TRUE(driver.Start());
    EXPECT_FALSE(Flags_Any(FLAG_FRAME_LIMITER | FLAG_DETAIL_A));
    EXPECT_EQ(gTuning.scrollStep, 0x210u);
    EXPECT_EQ(gTuning.messageSpeed, 7);
}

TEST_F(StartupTest, AScreenExitThatFadesDoesNotHoldUpTheShutdown) {
    ASSERT_TRUE(driver.Start());
    ASSERT_FALSE(driver.RunFrames(1));
    gScreenExit = FadingExit;

    // The shutdown stops the display thread before it runs the exit, so no thread is left to end
    // that fade. The close runs beside the test so that a wait that never ends is seen.
    std::promise<void> closed;
    std::future<void> ended = closed.get_future();
    std::thread closer([&] {
        driver.Close();
        closed.set_value();
    });
    bool endedInTime = ended.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!endedInTime) Flags_Clear(FLAG_FADING);  // lets the stuck wait go so the test can end
    closer.join();
    EXPECT_TRUE(endedInTime);
    EXPECT_EQ(gDisplay, nullptr);
}
