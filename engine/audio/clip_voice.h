#pragma once
// A clip's sound: each sound track's PCM, held by the sound engine as a sample and played while
// the clip shows. The samples are the engine's, so closing sound frees them with the rest.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/wave_player.h"

struct ClipTrackPcm {
    WaveFormat format;
    std::vector<uint8_t> pcm;
};

struct ClipVoice {
    std::vector<uint16_t> samples;  // sample ids, one per track that had sound
};

// The clips' volume scale: 0x8000 plays a track as it was recorded.
constexpr uint32_t kClipUnityVolume = 0x8000;

// Starts every track that has PCM (stopping what the voice played before) at the clip volume.
// Nothing plays while the player's audio option is off or sound is unavailable.
void ClipVoice_Start(ClipVoice& voice, std::span<const ClipTrackPcm> tracks);
// Stops and frees the voice's samples.
void ClipVoice_Stop(ClipVoice& voice);
// Sets every track to the voice channel's current volume x 3 on the clip scale, centre pan.
void Snd_SetVideoVolume(ClipVoice& voice);
// The attenuation (hundredths of a decibel) of a level on the clip scale, at most full volume.
int32_t Snd_ClipAttenuation(uint32_t level);
