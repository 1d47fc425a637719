// The sound engine with its refill thread running on the fake device.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/sound_world.h"
#include "engine/audio/volumes.h"
#include "engine/audio/wav_file.h"
#include "engine/files/game_folder.h"
#include "engine/platform/fake_sound_device.h"
#include "tests/support/temp_folder.h"

namespace {
class SoundThreadTest : public ::testing::Test {
protected:
    SoundThreadTest() {
        File_SetGameFolder(folder.path());
        Sys_SetSoundDeviceFactory(FakeSoundDevice_Open);
        gSoundWorld = {};
        folder.write("Audio/Music/a.wav", Wav_Write({2, 22050, 16}, std::vector<uint8_t>(300000, 3)));
    }
    ~SoundThreadTest() override {
        Snd_FreeEffectTable(gBattleSounds);
        Snd_Shutdown();
        Sys_SetSoundDeviceFactory(nullptr);
    }

    FakeSoundBuffer& Ring(int32_t id) { return *dynamic_cast<FakeSoundBuffer*>(Snd_StreamBuffer(id)); }

    // Waits (for real) until the ring has taken a number of writes; false after two seconds.
    static bool WaitForWrites(FakeSoundBuffer& ring, size_t count) {
        for (int i = 0; i < 200; ++i) {
            if (ring.Writes().size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    TempFolder folder;
};
}  // namespace

TEST_F(SoundThreadTest, TheRefillThreadFillsTheQuarterJustPlayed) {
    ASSERT_TRUE(Snd_Init());
    int32_t id = -1;
    ASSERT_TRUE(Snd_PlayStream("Audio/Music/a.wav", &id, SND_LOOP, nullptr));
    FakeSoundBuffer& ring = Ring(id);
    ring.MoveCursor(kStreamQuarterSize + 4);
    ASSERT_TRUE(WaitForWrites(ring, 2));
    EXPECT_EQ(ring.Writes()[1].offset, 0u);
    ring.MoveCursor(2 * kStreamQuarterSize);
    ASSERT_TRUE(WaitForWrites(ring, 3));
    EXPECT_EQ(ring.Writes()[2].offset, kStreamQuarterSize);
    Snd_Shutdown();
    EXPECT_FALSE(gSoundOn.load());
    EXPECT_EQ(FakeSoundDevice_Current(), nullptr) << "the device was closed after the thread ended";
}

TEST_F(SoundThreadTest, APausedEngineIsNotRefilledUntilResumed) {
    ASSERT_TRUE(Snd_Init());
    int32_t id = -1;
    ASSERT_TRUE(Snd_PlayStream("Audio/Music/a.wav", &id, 0, nullptr));
    FakeSoundBuffer& ring = Ring(id);
    ASSERT_TRUE(Snd_PauseAll());
    ring.MoveCursor(kStreamQuarterSize);
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * kRefillPeriodMs));
    EXPECT_EQ(ring.Writes().size(), 1u);
    ASSERT_TRUE(Snd_ResumeAll());
    EXPECT_TRUE(WaitForWrites(ring, 2));
}

TEST_F(SoundThreadTest, EffectsPlayedFromTwoThreadsKeepEveryVoiceWhole) {
    folder.write("Audio/Effects/Smoke1.wav", Wav_Write({1, 22050, 16}, std::vector<uint8_t>(400, 9)));
    ASSERT_TRUE(Snd_Init());
    ASSERT_TRUE(Snd_LoadEffectTable(gBattleSounds));
    auto play = [] {
        for (int i = 0; i < 200; ++i) Snd_PlayEffect(gBattleSounds, 42, 400, 300, true, i % 2 == 0, 255, i % 3 == 0);
    };
    std::thread clicks(play);
    for (int i = 0; i < 200; ++i) {
        Snd_PlayEffect(gBattleSounds, 42, 100, 100, false, false, 100, false);
        Snd_UpdateVoices(gBattleSounds);
    }
    clicks.join();
    for (int v = 0; v < 4; ++v) {
        const SoundVoice& voice = gBattleSounds[42].voices[v];
        EXPECT_TRUE(voice.flags & VOICE_LOADED);
        EXPECT_NE(Snd_SampleBuffer(voice.sampleId), nullptr);
    }
}

TEST_F(SoundThreadTest, WithoutADeviceSoundStaysOffAndEveryCallReturnsAtOnce) {
    Sys_SetSoundDeviceFactory([]() -> std::unique_ptr<SoundDevice> { return nullptr; });
    EXPECT_FALSE(Snd_Init());
    EXPECT_FALSE(gSoundOn.load());
    EXPECT_EQ(gSoundManager, nullptr);
    EXPECT_FALSE(Music_Play("Audio/Music/a.wav", true));
    EXPECT_FALSE(Snd_LoadEffectTable(gUiSounds));
    EXPECT_EQ(Snd_PlayEffect(gUiSounds, 0, 0, 0, true, false, 255, false), nullptr);
    int32_t id = -1;
    EXPECT_FALSE(Snd_PlayStream("Audio/Music/a.wav", &id, 0, nullptr));
    EXPECT_FALSE(Snd_PauseAll());
}
