// Start-up over an empty game folder: every file is optional, each missing one is named once in
// the order start-up looks for it, and the program still reaches the menu and closes cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/core/debug_link.h"
#include "engine/shell/display.h"
#include "frontend/menu_screen.h"
#include "game/startup.h"
#include "port/port_screen.h"
#include "runtime/startup_tables.h"
#include "tests/support/headless_driver.h"

namespace {
// rfind with position 0 is a prefix test: only lines that begin with "Start-up: " are kept, so any
// other stderr output does not disturb the comparison.
std::vector<std::string> StartupLines(const std::string& captured) {
    std::vector<std::string> lines;
    std::istringstream in(captured);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Start-up: ", 0) == 0) lines.push_back(line);
    return lines;
}

class StartupOrderTest : public ::testing::Test {
protected:
    // The debug variable is set before the viewer is connected, and the destructor undoes both in
    // the reverse order.
    StartupOrderTest() {
        Game_InstallHooks();
        setenv("BRINEMARK_DEBUG", "1", 1);
        Debug_ConnectViewer(false, nullptr);
    }
    ~StartupOrderTest() override {
        Debug_DisconnectViewer();
        unsetenv("BRINEMARK_DEBUG");
    }
    HeadlessDriver driver;
};
}  // namespace

TEST_F(StartupOrderTest, AnEmptyFolderReachesTheMenuNamingEachMissingFileInOrder) {
    // A value start-up must overwrite: the -1 checked after Start proves the rumour selector was
    // reset.
    gPortRumourSelector = 4;
    // Capture starts before Start so that every start-up message, including the first, lands in
    // the buffer.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(driver.Start());
    std::vector<std::string> lines = StartupLines(testing::internal::GetCapturedStderr());
    const std::vector<std::string> expected = {
        "Start-up: Data/Missions/MainMissionList.txt is missing.",
        "Start-up: Data/Missions/MissionTownList.txt is missing.",
        // The loading screen comes here, before the palette.
        "Start-up: gfx/ms2/cm.bmp is missing.",
        "Start-up: gfx/sky.spb is missing.",
        "Start-up: data/customcontrols.kxt is missing.",
        "Start-up: Data/SinTable.dat is missing.",
        "Start-up: data/fade.dat is missing.",
        "Start-up: data/palette.dat is missing.",
        "Start-up: data/trans.dat is missing.",
        "Start-up: data/components.spb is missing.",
        "Start-up: data/cursors.spb is missing.",
        // The tuning block comes before the options file, so that the player's options win.
        "Start-up: data/normal.dat is missing.",
        "Start-up: data/normal.txt is missing.",
        "Start-up: data/normal.path is missing.",
        "Start-up: data/winds.wmp is missing.",
        "Start-up: Data/MapYearData.dat is missing.",
        "Start-up: Brinemark.cfg is missing.",
        "Start-up: gfx/officers.spb is missing.",
    };
    // The whole list is compared, so a message that is missing, repeated or out of order fails the
    // test.
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(gNextScreenInit.load(), Menu_ScreenInit);
    EXPECT_EQ(gPortRumourSelector, -1);
    EXPECT_EQ(gOfficerPortraitCount, 0);

    // Two frames take the program from the queued menu init to the start-up screen.
    ASSERT_FALSE(driver.RunFrames(2));
    EXPECT_EQ(gScreenId.load(), SCREEN_STARTUP);
    EXPECT_FALSE(Flags_Any(FLAG_INPUT_SUSPENDED)) << "the menu hears the mouse";
    // Close yields an exit code only when the program shut down; 0 plus a null gDisplay means the
    // display was closed.
    std::optional<int> code = driver.Close();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(gDisplay, nullptr);
}

TEST_F(StartupOrderTest, ACutPortraitBankCountsNoPortraits) {
    // A portrait bank only eight bytes long must leave the portrait count at 0 while start-up
    // still succeeds and closes with 0.
    std::vector<uint8_t> cut = {'S', 'P', 'B', 0, 9, 0, 0, 0};
    driver.folder.write("gfx/officers.spb", cut);
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(gOfficerPortraitCount, 0);
    std::optional<int> code = driver.Close();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
}
