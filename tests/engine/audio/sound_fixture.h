#pragma once
// The sound layer on the fake device, opened without its refill thread so that a test drives
// every refill itself, in a game folder of its own with a known volume table and a fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_loops.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/sound_world.h"
#include "engine/audio/volumes.h"
#include "engine/audio/wav_file.h"
#include "engine/files/game_folder.h"
#include "engine/platform/clock.h"
#include "engine/platform/fake_sound_device.h"
#include "tests/support/temp_folder.h"

// Effects are mono 22,050 Hz 16-bit; music is stereo.
constexpr WaveFormat kEffectFormat{1, 22050, 16};
constexpr WaveFormat kMusicFormat{2, 22050, 16};

// Sample bytes that tell their place: byte i is (i * 7 + seed) mod 251, never a run of zeros.
inline std::vector<uint8_t> Pattern(size_t size, uint8_t seed = 1) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + seed) % 251 + 1);
    return bytes;
}

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        File_SetGameFolder(folder.path());
        Sys_SetClock(&clock);
        gSoundWorld = {};
        gVolumes[VOLUME_MUSIC] = {5000, 5000};
        gVolumes[VOLUME_EFFECTS] = {7500, 7500};
        gVolumes[VOLUME_LOOPS] = {5000, 5000};
        gVolumes[VOLUME_VOICE] = {9999, 9999};
        gVolumeTable = VolumeTable_Logarithmic();
        gNextStreamId = 0;
        gNextSampleId = 1;
        gLastPortTrack = 0;
        gMusicPath.clear();
        gSoundLoops = {};
    }
    ~SoundTest() override {
        for (SoundGroup* table : kEffectTables) Snd_FreeEffectTable(table);
        Snd_Shutdown();
        gSoundWorld = {};
        gVolumeTable = {};
        Sys_SetClock(nullptr);
    }

    // Sound on, with the fake device and no refill thread.
    void Open() {
        gSoundManager = Snd_Create();
        gSoundManager->device = FakeSoundDevice_Open();
        gSoundManager->enabled = true;
        gSoundOn.store(true);
    }
    FakeSoundDevice& Device() { return *FakeSoundDevice_Current(); }
    FakeSoundBuffer& StreamBuffer(int32_t id) { return *dynamic_cast<FakeSoundBuffer*>(Snd_StreamBuffer(id)); }
    FakeSoundBuffer& SampleBuffer(uint16_t id) { return *dynamic_cast<FakeSoundBuffer*>(Snd_SampleBuffer(id)); }

    void WriteWav(const std::string& path, const std::vector<uint8_t>& samples, WaveFormat format = kEffectFormat) {
        folder.write(path, Wav_Write(format, samples));
    }

    TempFolder folder;
    FakeClock clock{1000};
};
