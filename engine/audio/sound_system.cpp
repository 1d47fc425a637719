/*
 * Opens and closes the sound engine as a whole. Snd_Init creates the manager and enables it, saves
 * the desktop mixer and scales the volumes. Only then does it set gSoundOn and read the volume
 * table. Snd_Shutdown undoes these steps and resets the voice ids to -1. Snd_ForgetObject detaches
 * an object from the loops and from every effect table.
 */
#include "engine/audio/sound_system.h"

#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_loops.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_world.h"
#include "engine/audio/system_mixer.h"
#include "engine/audio/volumes.h"

std::atomic<bool> gSoundOn{false};

namespace {
constexpr int32_t kShutdownFadeStep = 100;
}  // namespace

// Both the engine flag and the game's audio option must agree.
bool Snd_AudioOn() { return gSoundOn.load() && SndWorld_AudioEnabled(); }

bool Snd_Init() {
    // Calling Snd_Init again closes the open engine first.
    if (gSoundManager) Snd_Shutdown();
    gSoundManager = Snd_Create();
    // When enabling fails, the manager is dropped and gSoundOn is not set.
    if (!Snd_SetEnabled(true)) {
        gSoundManager.reset();
        return false;
    }
    Snd_SaveDesktopMixer();
    Snd_ScaleLevelsByWaveVolume();
    gSoundOn.store(true);
    Snd_LoadVolumeTable(kVolumeTablePath);
    return true;
}

void Snd_Shutdown() {
    // Music is faded in steps of 100 and loops are stopped only while sound is on. The remaining
    // teardown runs regardless.
    if (gSoundOn.load()) {
        if (gMusicPlaying) Music_FadeOutBlocking(kShutdownFadeStep);
        Snd_StopAll();
    }
    gSoundOn.store(false);
    Snd_Close();
    gSoundManager.reset();
    gMusicVoice = gSpeechVoice = gAmbienceVoice = -1;
    gMusicPlaying = false;
    Snd_RestoreDesktopMixer();
}

void Snd_StopAll() { Snd_StopAllLoops(); }

void Snd_ForgetObject(const void* object) {
    Snd_ForgetLoopObject(object);
    for (SoundGroup* table : kEffectTables) Snd_ForgetTableObject(table, object);
}
