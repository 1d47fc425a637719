#pragma once
// The interface clicks on the fake sound device, so that a front-end test can tell which click a
// handler played, whatever the player's audio switch says. Made once the test's game folder is set;
// sound is off again when it goes.
#include <cstdint>
#include <vector>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/sound_world.h"
#include "engine/audio/wav_file.h"
#include "engine/files/file_library.h"
#include "engine/platform/fake_sound_device.h"

// The groups of the standard button click and of the refusal click.
constexpr int32_t kTestClickGroup = 3;
constexpr int32_t kTestRefusalGroup = 4;

class TestClicks {
public:
    TestClicks() {
        File_CreateFolder("Audio");
        File_CreateFolder("Audio/Effects");
        const std::vector<uint8_t> samples(64, 1);
        for (const SoundGroup* group = gUiSounds; group->path; ++group)
            File_Write(group->path, Wav_Write({1, 22050, 16}, samples));
        gSoundWorld.audioEnabled = [] { return true; };
        gSoundManager = Snd_Create();
        gSoundManager->device = FakeSoundDevice_Open();
        gSoundManager->enabled = true;
        gSoundOn.store(true);
        loaded_ = Snd_LoadEffectTable(gUiSounds);
    }
    ~TestClicks() {
        Snd_FreeEffectTable(gUiSounds);
        Snd_Shutdown();
        gSoundWorld = world_;
    }
    TestClicks(const TestClicks&) = delete;
    TestClicks& operator=(const TestClicks&) = delete;

    bool Loaded() const { return loaded_; }
    bool Played(int32_t group) const { return Snd_FindPlayingVoice(gUiSounds, group) != nullptr; }

private:
    SoundWorld world_ = gSoundWorld;
    bool loaded_ = false;
};
