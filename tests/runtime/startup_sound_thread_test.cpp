// Start-up opens the sound engine and loads the interface clicks; the shutdown frees them and
// closes it. The engine's refill thread runs on the fake device.
#include <gtest/gtest.h>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/volumes.h"
#include "engine/audio/wav_file.h"
#include "engine/platform/fake_sound_device.h"
#include "game/startup.h"
#include "tests/support/headless_driver.h"

TEST(StartupSound, StartUpOpensSoundAndLoadsTheClicksTheShutdownFreesThem) {
    Sys_SetSoundDeviceFactory(FakeSoundDevice_Open);
    {
        HeadlessDriver driver;
        Game_InstallHooks();
        driver.folder.write("Audio/Effects/Click1.wav", Wav_Write({1, 22050, 16}, std::vector<uint8_t>(100, 1)));
        driver.folder.write("Audio/log.dat", VolumeTable_Encode(VolumeTable_Logarithmic()));
        ASSERT_TRUE(driver.Start());
        EXPECT_TRUE(gSoundOn.load());
        EXPECT_EQ(gVolumeTable[0], -10000);
        EXPECT_TRUE(gUiSounds[0].voices[0].flags & VOICE_LOADED);
        EXPECT_FALSE(gUiSounds[1].voices[0].flags & VOICE_LOADED) << "its file is missing";
        EXPECT_EQ(FakeSoundDevice_Current()->Buffers().size(), 1u);
        ASSERT_TRUE(driver.Close());
        EXPECT_FALSE(gSoundOn.load());
        EXPECT_EQ(gUiSounds[0].voices[0].flags, 0);
        EXPECT_EQ(FakeSoundDevice_Current(), nullptr);
    }
    Sys_SetSoundDeviceFactory(nullptr);
    gVolumeTable = {};
}
