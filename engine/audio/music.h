#pragma once
// The music track of each screen with its fades, the governor's speech and the screen ambience:
// one streamed voice each.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/sound_manager.h"

extern int32_t gMusicVoice;     // -1 for none
extern bool gMusicPlaying;      // cleared by a fade-out and by Music_Stop
extern std::string gMusicPath;  // the last track asked for, kept while audio is off
extern bool gMusicLoop;
extern uint8_t gLastPortTrack;  // 0 before the first port visit
extern SoundParams gMusicParams;
extern int32_t gSpeechVoice;
extern SoundParams gSpeechParams;
extern int32_t gAmbienceVoice;
extern SoundParams gAmbienceParams;

// Replaces the music track, fading out the one that is heard. An empty path only fades out.
// With audio off the track is only remembered.
bool Music_Play(std::string_view path, bool loop);
// Plays "Audio/Music/InPort%d.wav" looping, never the port track played last.
void Music_PlayPortTrack();
void Music_Stop();
// Lowers the music current by step each vertical blank until it is silent (all at once without
// a display or with step 0); the voice goes on playing silently until it is replaced or stopped.
void Music_FadeOutBlocking(int32_t step);

// Replaces the speech stream (played once at the voice volume).
bool Snd_PlaySpeech(std::string_view path);
// Replaces the ambience stream (at the effects volume).
void Snd_PlayAmbience(std::string_view path, bool loop);
