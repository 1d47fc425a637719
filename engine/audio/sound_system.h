#pragma once
// Starting and stopping sound for the whole program. While sound is off (no device, or before
// Snd_Init and after Snd_Shutdown) every sound call returns at once.
#include <atomic>

// True while the sound engine is open.
extern std::atomic<bool> gSoundOn;

// Sound is on and the player's audio option allows music, speech, ambience, loops and effects.
bool Snd_AudioOn();

// Opens the sound engine (closing one that is open first), scales the volumes by the system's
// wave-out volume and reads the volume table. False when no device opens: sound stays off.
bool Snd_Init();
// Fades the music out, stops the loops, closes the engine and gives the desktop its mixer back.
void Snd_Shutdown();
void Snd_StopAll();
// A world object is going away: loops and effects that follow it stop following it and stay
// where it was last heard.
void Snd_ForgetObject(const void* object);
