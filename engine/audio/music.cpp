/*
 * Keeps three streamed voices (music, speech and ambience) in globals, each a stream id (−1 for
 * none) and the params it was started with. Music_Play fades the heard track out one step per
 * vertical blank before freeing it. With audio disabled it only records the path and loop flag.
 * Speech and ambience are replaced at once through ReplaceStream and then set to the voice or
 * effects volume. Port music draws one of three tracks at random, never the one played last.
 */
#include "engine/audio/music.h"

#include <cstdio>

#include "engine/audio/sound_system.h"
#include "engine/audio/sound_world.h"
#include "engine/audio/volumes.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/platform/backend.h"

int32_t gMusicVoice = -1;
bool gMusicPlaying = false;
std::string gMusicPath;
bool gMusicLoop = false;
uint8_t gLastPortTrack = 0;
SoundParams gMusicParams;
int32_t gSpeechVoice = -1;
SoundParams gSpeechParams;
int32_t gAmbienceVoice = -1;
SoundParams gAmbienceParams;

namespace {
constexpr int32_t kReplaceFadeStep = 100;
constexpr int kPortTracks = 3;
constexpr int kPortTrackDraws = 64;

void FreeMusicVoice() {
    Snd_StopStream(gMusicVoice);
    gMusicVoice = -1;
    gMusicPlaying = false;
}

// Stops the stream an id names (if any) and starts another in its place; -1 when none starts.
int32_t ReplaceStream(int32_t old, std::string_view path, uint32_t selector, const SoundParams& params) {
    if (old != -1) Snd_StopStream(old);
    int32_t id = -1;
    // The old stream is stopped even when the new one can't start, so an empty path just silences
    // this voice.
    if (path.empty() || !Snd_PlayStream(path, &id, selector, &params)) return -1;
    return id;
}

int DrawPortTrack() {
    for (int draw = 0; draw < kPortTracks * kPortTrackDraws; ++draw) {
        // Worked: with the last track 2, a draw of 2 is thrown away and the next draw of 1 or 3 is
        // kept. With gLastPortTrack 0 the first draw is always kept.
        int track = Rand_Next() % kPortTracks + 1;
        if (track != gLastPortTrack) return track;
    }
    // Reached only after 192 rejected draws; it takes the next track in turn, e.g. last 3 gives 3
    // % 3 + 1 = 1.
    return gLastPortTrack % kPortTracks + 1;
}
}  // namespace

bool Music_Play(std::string_view path, bool loop) {
    if (!gSoundOn.load()) return false;
    if (!SndWorld_AudioEnabled()) {
        gMusicPath = std::string(path);
        gMusicLoop = loop;
        return false;
    }
    if (gMusicVoice != -1) {
        // A fade runs only if something may be heard; a voice already faded to silence is freed at
        // once.
        if (gMusicPlaying || gVolumes[VOLUME_MUSIC].current > 0) Music_FadeOutBlocking(kReplaceFadeStep);
        FreeMusicVoice();
    }
    uint32_t selector = SND_FREQUENCY | SND_VOLUME | (loop ? SND_LOOP : 0);
    if (path.empty() || !Snd_PlayStream(path, &gMusicVoice, selector, &gMusicParams)) return false;
    gMusicPlaying = true;
    // A fade leaves the current level at 0, so the new track starts back at the player's setting.
    gVolumes[VOLUME_MUSIC].current = gVolumes[VOLUME_MUSIC].setting;
    Music_SetVolume(gVolumes[VOLUME_MUSIC].current);
    gMusicPath = std::string(path);
    gMusicLoop = loop;
    return true;
}

void Music_PlayPortTrack() {
    int track = DrawPortTrack();
    gLastPortTrack = static_cast<uint8_t>(track);
    char path[32];
    std::snprintf(path, sizeof path, "Audio/Music/InPort%d.wav", track);
    Music_Play(path, true);
}

void Music_Stop() {
    if (!gSoundOn.load()) return;
    FreeMusicVoice();
}

void Music_FadeOutBlocking(int32_t step) {
    if (!Snd_AudioOn() || gMusicVoice == -1) return;
    uint32_t& current = gVolumes[VOLUME_MUSIC].current;
    while (gMusicPlaying && current > 0) {
        if (step > 0 && SndWorld_HasDisplay()) {
            {
                // Only the wait for the blank holds gDisplayLock; the volume change happens after
                // it is released.
                LockGuard guard(gDisplayLock);
                Sys_WaitVerticalBlank();
            }
            int64_t lowered = static_cast<int64_t>(current) - step;
            // Worked: current 250 with step 100 goes 150, 50, then −50 clamps to 0 and the loop
            // ends. A result above kMaxVolume also becomes 0.
            current = lowered < 0 || lowered > kMaxVolume ? 0 : static_cast<uint32_t>(lowered);
        } else {
            current = 0;
        }
        Music_SetVolume(current);
    }
    gMusicPlaying = false;
}

bool Snd_PlaySpeech(std::string_view path) {
    if (!Snd_AudioOn()) return false;
    gSpeechVoice = ReplaceStream(gSpeechVoice, path, SND_FREQUENCY | SND_VOLUME, gSpeechParams);
    if (gSpeechVoice == -1) return false;
    // The voice level is applied after the stream starts, using the id ReplaceStream returned.
    Snd_SetSpeechVolume(gVolumes[VOLUME_VOICE].current, gSpeechVoice);
    return true;
}

void Snd_PlayAmbience(std::string_view path, bool loop) {
    if (!Snd_AudioOn()) return;
    uint32_t selector = SND_FREQUENCY | SND_VOLUME | (loop ? SND_LOOP : 0);
    gAmbienceVoice = ReplaceStream(gAmbienceVoice, path, selector, gAmbienceParams);
    if (gAmbienceVoice != -1) Snd_SetAmbienceVolume(gVolumes[VOLUME_EFFECTS].current, gAmbienceVoice);
}
