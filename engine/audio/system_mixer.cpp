/*
 * Keeps two mixer snapshots, one for the game and one for the desktop. ReadMixer records all four
 * fields through the getters, which here report volume 255 and no mute. ApplyMixer writes back
 * only the wave volume and the wave/synth mute, and the setters ignore their argument.
 */
#include "engine/audio/system_mixer.h"

MixerState gGameMixer;
MixerState gDesktopMixer;

namespace {
constexpr uint8_t kFullVolume = 255;

MixerState ReadMixer() { return {Snd_GetCdVolume(), Snd_GetWaveVolume(), Snd_GetCdMute(), Snd_GetWaveSynthMute()}; }

// CD volume and CD mute are recorded but not applied.
void ApplyMixer(const MixerState& state) {
    Snd_SetWaveVolume(state.waveVolume);
    Snd_SetWaveSynthMute(state.waveSynthMute);
}
}  // namespace

uint8_t Snd_GetWaveVolume() { return kFullVolume; }
uint8_t Snd_GetCdVolume() { return kFullVolume; }
uint8_t Snd_GetWaveSynthMute() { return 0; }
uint8_t Snd_GetCdMute() { return 0; }
void Snd_SetWaveVolume(uint8_t) {}
void Snd_SetWaveSynthMute(uint8_t) {}

void Snd_SaveGameMixer() { gGameMixer = ReadMixer(); }
void Snd_RestoreDesktopMixer() { ApplyMixer(gDesktopMixer); }
void Snd_SaveDesktopMixer() { gDesktopMixer = ReadMixer(); }
void Snd_RestoreGameMixer() { ApplyMixer(gGameMixer); }
