/*
 * Turns a clip's sound tracks into sound-engine samples, plays them together and keeps their level
 * tied to the voice channel's volume. Starting a voice first frees the samples it held, then
 * caches each track's PCM, sets the level and only then plays, so every track begins at the clip
 * volume.
 */
#include "engine/audio/clip_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/volumes.h"

namespace {
constexpr int32_t kClipSilence = -10000;
constexpr uint32_t kVoiceToClipScale = 3;
}  // namespace

int32_t Snd_ClipAttenuation(uint32_t level) {
    if (level == 0) return kClipSilence;
    double decibels = 20.0 * std::log10(static_cast<double>(level) / kClipUnityVolume);
    // Worked: level 0x4000 gives 20·log10(0.5) ≈ −6.02 dB, stored as −602; levels above 0x8000
    // would be positive and clamp to 0, and very small levels clamp at kClipSilence.
    return static_cast<int32_t>(std::clamp<double>(std::lround(decibels * 100.0), kClipSilence, 0));
}

void ClipVoice_Start(ClipVoice& voice, std::span<const ClipTrackPcm> tracks) {
    ClipVoice_Stop(voice);
    if (!Snd_AudioOn()) return;
    for (const ClipTrackPcm& track : tracks) {
        uint16_t id = 0;
        if (Snd_CacheSamplePcm(track.format, track.pcm, &id)) voice.samples.push_back(id);
    }
    // The level is set before any sample plays, so no track is heard at the engine's default
    // level.
    Snd_SetVideoVolume(voice);
    for (uint16_t id : voice.samples) Snd_PlaySample(id, false);
}

void ClipVoice_Stop(ClipVoice& voice) {
    for (uint16_t id : voice.samples) Snd_FreeSample(id);
    voice.samples.clear();
}

void Snd_SetVideoVolume(ClipVoice& voice) {
    SoundParams params;
    params.volume = Snd_ClipAttenuation(gVolumes[VOLUME_VOICE].current * kVoiceToClipScale);
    params.pan = 0;
    for (uint16_t id : voice.samples) Snd_SetSampleParams(id, SND_PAN | SND_VOLUME, params);
}
