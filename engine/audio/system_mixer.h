#pragma once
// The system mixer's wave-out and synthesizer settings of the game and of the desktop, swapped
// on focus changes. The desktop's mixer is never touched here: the stand-in reports a full
// wave-out and CD-audio volume and no mute, and its writes do nothing.
#include <cstdint>

struct MixerState {
    uint8_t cdVolume = 0;
    uint8_t waveVolume = 0;
    uint8_t cdMute = 0;
    uint8_t waveSynthMute = 0;
};

extern MixerState gGameMixer;
extern MixerState gDesktopMixer;

uint8_t Snd_GetWaveVolume();
uint8_t Snd_GetCdVolume();
uint8_t Snd_GetWaveSynthMute();
uint8_t Snd_GetCdMute();
void Snd_SetWaveVolume(uint8_t volume);
void Snd_SetWaveSynthMute(uint8_t mute);

// Focus lost: save the game's state, apply the desktop's. Focus gained: the other way round.
void Snd_SaveGameMixer();
void Snd_RestoreDesktopMixer();
void Snd_SaveDesktopMixer();
void Snd_RestoreGameMixer();
