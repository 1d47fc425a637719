/*
 * Starts the game headless with both a tuning file and an options file present. It checks that the
 * options values replace the matching tuning fields while the rest of the block comes from the
 * tuning file, and that saving the options leaves the tuning file byte-for-byte unchanged.
 */
#include <gtest/gtest.h>

#include "engine/config/config_file.h"
#include "game/startup.h"
#include "runtime/tuning.h"
#include "tests/support/headless_driver.h"

// The start-up runs with the display and input threads going.
TEST(TuningStartup, TheOptionsFileIsReadAfterTheTuningFileAndNeverWritesIt) {
    HeadlessDriver driver;
    Game_InstallHooks();
    TuningBlock file = Tune_Defaults();
    file.messageSpeed = 5;
    file.scrollStep = 1024;
    file.audioEnabled = 0;
    file.clockSteps[0] = {0, 5, 4, 0};
    std::vector<uint8_t> image = Tune_Encode(file);
    driver.folder.write(kTuningPath, image);
    // Options: scroll 0x300, message speed 7, sound on.
    driver.folder.write(kConfigPath, {1, 0, 1, 0x00, 0x03, 0, 0, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(gTuning.scrollStep, 0x300u);
    EXPECT_EQ(gTuning.messageSpeed, 7);
    EXPECT_EQ(gTuning.audioEnabled, 1);
    EXPECT_EQ(gTuning.clockSteps[0][1], 5) << "the rest of the block comes from the tuning file";

    gTuning.messageSpeed = 3;
    ASSERT_EQ(Cfg_SaveConfig(), 0);
    // Byte 7 of the options image carries the message speed, since the 7 written at that index
    // became gTuning.messageSpeed above.
    EXPECT_EQ(driver.folder.read(kConfigPath)[7], 3);
    EXPECT_EQ(driver.folder.read(kTuningPath), image);
    driver.Close();
    // Puts the global block back to its defaults so later tests do not see this file's values.
    Tune_SetDefaults();
}
