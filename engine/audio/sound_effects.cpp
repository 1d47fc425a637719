/*
 * Plays short effects from the effect tables through a fixed set of voices per group. Loading
 * caches each group's file once and duplicates it for the group's other voices. Playing an effect
 * turns a position into pan and level, takes an idle voice or steals the oldest playing one, and
 * marks it positional, following an object or fading in. Snd_UpdateVoices, called per frame, steps
 * the fades and object tracking and remixes each moving voice; ambient sources are screen-placed
 * loops their owner remixes itself. Every change to a voice record happens under one recursive
 * lock, so nested calls such as PlayEffectOnObject into PlayEffect, or an update that stops a
 * voice, take it again on the same thread.
 */
#include "engine/audio/sound_effects.h"

#include <mutex>
#include <optional>

#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_position.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/sound_world.h"
#include "engine/audio/volumes.h"
#include "engine/platform/clock.h"

namespace {
// Volume units per update; a fade-out from 255 drops 8 a frame and stops the voice on the frame
// its volume is 8 or less (about 32 frames).
constexpr int kFadeStep = 8;
// Cleared whenever a voice is allocated or stopped, so a reused voice never keeps the previous
// effect's following or fading.
constexpr uint16_t kMovingFlags = VOICE_POSITIONAL | VOICE_FOLLOWS | VOICE_FADING_OUT | VOICE_FADING_IN;

// Choosing a voice and writing its record happen under this lock, and so does a per-frame update.
RecursiveLock gEffectsLock;

uint32_t EffectsVolume() { return std::min(gVolumes[VOLUME_EFFECTS].current, kMaxVolume); }

template <typename Visit>
void ForEachLoadedVoice(SoundGroup* table, Visit visit) {
    // The walk ends at the zero-count terminator; voices past kMaxGroupVoices are never visited.
    for (SoundGroup* group = table; group->voiceCount > 0; ++group)
        for (int v = 0; v < group->voiceCount && v < kMaxGroupVoices; ++v)
            if (group->voices[v].flags & VOICE_LOADED) visit(group->voices[v]);
}

bool IsPlaying(const SoundVoice& voice) {
    bool playing = false;
    // A failed query counts as not playing.
    return Snd_IsSamplePlaying(voice.sampleId, &playing) && playing;
}

// Sets pan and attenuation on a voice and plays it.
bool StartVoice(const SoundVoice& voice, bool loop, int32_t pan, int16_t attenuation) {
    SoundParams params{0, pan, attenuation};
    return Snd_SetSampleParams(voice.sampleId, SND_PAN | SND_VOLUME, params) && Snd_PlaySample(voice.sampleId, loop);
}

SoundGroup* GroupAt(SoundGroup* table, int32_t group) {
    // The index is checked against the terminator while walking, so any index beyond the table
    // gives null rather than reading past it.
    if (!table || group < 0) return nullptr;
    for (int32_t i = 0; table[i].voiceCount > 0; ++i)
        if (i == group) return &table[i];
    return nullptr;
}

SoundVoice* TakeVoice(SoundGroup& group, bool loop, int32_t pan, int16_t attenuation) {
    // Voices that failed to load are skipped. If none loaded, oldest stays null and nothing plays.
    int count = std::min(group.voiceCount, kMaxGroupVoices);
    SoundVoice* oldest = nullptr;
    bool allPlaying = true;
    for (int v = 0; v < count; ++v) {
        SoundVoice& voice = group.voices[v];
        if (!(voice.flags & VOICE_LOADED)) continue;
        if (!IsPlaying(voice)) {
            allPlaying = false;
            // The first idle voice that starts is taken. If an idle voice fails to start,
            // allPlaying is already false, so no playing voice is stolen.
            if (StartVoice(voice, loop, pan, attenuation)) return &voice;
            continue;
        }
        if (!oldest || voice.startTime < oldest->startTime) oldest = &voice;
    }
    // Stealing happens only when every loaded voice is busy; the one with the earliest startTime
    // is stopped and restarted with the new pan and level.
    if (!allPlaying || !oldest) return nullptr;
    if (!Snd_StopSample(oldest->sampleId) || !StartVoice(*oldest, loop, pan, attenuation)) return nullptr;
    return oldest;
}

SoundVoice* Snd_AllocVoice(SoundGroup* table, int32_t group, bool loop, uint8_t volume, int32_t pan) {
    SoundGroup* chosen = GroupAt(table, group);
    if (!chosen) return nullptr;
    // volume here is the already position-scaled level; it is combined with the effects volume
    // over 512 before the table lookup.
    int16_t attenuation = Snd_TableAttenuation(static_cast<int64_t>(EffectsVolume()) * volume / 512);
    SoundVoice* voice = TakeVoice(*chosen, loop, Snd_ClampPan(pan), attenuation);
    if (!voice) return nullptr;
    // startTime is stamped here because TakeVoice's stealing picks the voice with the smallest
    // one.
    voice->startTime = Sys_GetTicks();
    voice->volume = volume;
    voice->flags &= static_cast<uint16_t>(~kMovingFlags);
    voice->object = nullptr;
    return voice;
}

// Sets a voice's level and pan from a position and a volume of its own.
void MixVoice(const SoundVoice& voice, uint32_t ownVolume, bool screenCoords) {
    uint8_t heard = 0;
    int32_t pan = 0;
    Snd_PanVolumeAt(voice.x, voice.y, &heard, &pan, screenCoords);
    // 131072 is 512 × 256: the scale of Snd_AllocVoice with the heard fraction heard/256 folded
    // in.
    int64_t index = static_cast<int64_t>(ownVolume) * EffectsVolume() * heard / 131072;
    SoundParams params{0, Snd_ClampPan(pan), Snd_TableAttenuation(index)};
    Snd_SetSampleParams(voice.sampleId, SND_PAN | SND_VOLUME, params);
}

// One frame of a voice; false when its fade-out ended it.
bool StepVoice(SoundVoice& voice) {
    if (voice.flags & VOICE_FADING_OUT) {
        if (voice.volume <= kFadeStep) {
            // Snd_StopVoice takes gEffectsLock again, which the recursive lock allows inside
            // Snd_UpdateVoices.
            Snd_StopVoice(&voice);
            return false;
        }
        voice.volume = static_cast<uint8_t>(voice.volume - kFadeStep);
    } else if (voice.flags & VOICE_FADING_IN) {
        // Worked, target 20: 0→8 (0 < 12), 8→16 (8 < 12), then 16 is not below 12, so it snaps to
        // 20 and the fade-in ends. The subtraction is in int, so a target under 8 snaps at once.
        if (voice.volume < voice.targetVolume - kFadeStep) {
            voice.volume = static_cast<uint8_t>(voice.volume + kFadeStep);
        } else {
            voice.volume = voice.targetVolume;
            voice.flags &= static_cast<uint16_t>(~VOICE_FADING_IN);
        }
    }
    if (voice.flags & VOICE_FOLLOWS) {
        // When the object has no position, the voice stays where it last was.
        if (std::optional<MathPoint> at = SndWorld_ObjectPosition(voice.object)) {
            voice.x = at->x;
            voice.y = at->y;
        }
    }
    return true;
}
}  // namespace

bool Snd_LoadEffectTable(SoundGroup* table) {
    if (!gSoundOn.load() || !table) return false;
    std::lock_guard guard(gEffectsLock);
    Snd_FreeEffectTable(table);  // a table loaded twice keeps no samples of its first load
    for (SoundGroup* group = table; group->voiceCount > 0; ++group) {
        // Resetting first means a group whose file fails to cache has no loaded voices; the table
        // still counts as loaded.
        group->voices = {};
        SoundVoice& first = group->voices[0];
        if (!Snd_CacheSample(group->path, &first.sampleId)) continue;
        first.flags = VOICE_LOADED;
        for (int v = 1; v < group->voiceCount && v < kMaxGroupVoices; ++v)
            if (Snd_DuplicateSample(first.sampleId, &group->voices[v].sampleId)) group->voices[v].flags = VOICE_LOADED;
    }
    return true;
}

// The voices are zeroed even with sound off, so that no id of a closed engine is kept.
void Snd_FreeEffectTable(SoundGroup* table) {
    if (!table) return;
    std::lock_guard guard(gEffectsLock);
    for (SoundGroup* group = table; group->voiceCount > 0; ++group) {
        // All slots are checked, not only voiceCount, since only the loaded flag marks a sample to
        // free.
        for (SoundVoice& voice : group->voices)
            if (voice.flags & VOICE_LOADED) Snd_FreeSample(voice.sampleId);
        group->voices = {};
    }
}

SoundVoice* Snd_PlayEffect(SoundGroup* table, int32_t group, int32_t x, int32_t y, bool screenCoords, bool loop,
                           uint8_t volume, bool fadeIn) {
    if (!Snd_AudioOn() || !table) return nullptr;
    uint8_t heard = 0;
    int32_t pan = 0;
    Snd_PanVolumeAt(x, y, &heard, &pan, screenCoords);
    std::lock_guard guard(gEffectsLock);
    // A fade-in starts silent where it stands and rises from there.
    uint8_t first = fadeIn ? 0 : static_cast<uint8_t>(heard * volume / 256);
    // Worked: heard 128 and volume 200 start the voice at 100 before the effects volume is
    // applied; afterwards volume holds the unscaled 200, which later mixes scale by position
    // afresh.
    SoundVoice* voice = Snd_AllocVoice(table, group, loop, first, pan);
    if (!voice) return nullptr;
    voice->x = x;
    voice->y = y;
    voice->volume = fadeIn ? 0 : volume;
    voice->targetVolume = fadeIn ? volume : 0;
    if (fadeIn) voice->flags |= VOICE_FADING_IN;
    // Screen-placed voices are left out of per-frame mixing unless fading; their owner remixes
    // them.
    if (!screenCoords) voice->flags |= VOICE_POSITIONAL;
    return voice;
}

SoundVoice* Snd_PlayEffectOnObject(SoundGroup* table, int32_t group, const void* object, bool loop, uint8_t volume,
                                   bool fadeIn) {
    std::optional<MathPoint> at = SndWorld_ObjectPosition(object);
    // An object without a known position gives null, as does a null object.
    if (!object || !at) return nullptr;
    std::lock_guard guard(gEffectsLock);
    // World coordinates make the voice positional, so Snd_UpdateVoices keeps moving it with the
    // object.
    SoundVoice* voice = Snd_PlayEffect(table, group, at->x, at->y, false, loop, volume, fadeIn);
    if (!voice) return nullptr;
    voice->object = object;
    voice->flags |= VOICE_FOLLOWS;
    return voice;
}

void Snd_UpdateVoices(SoundGroup* table) {
    if (!Snd_AudioOn() || !table) return;
    std::lock_guard guard(gEffectsLock);
    ForEachLoadedVoice(table, [](SoundVoice& voice) {
        // Voices that are idle, or neither positional nor fading, are left untouched.
        if (!(voice.flags & (VOICE_POSITIONAL | VOICE_FADING_OUT | VOICE_FADING_IN)) || !IsPlaying(voice)) return;
        if (StepVoice(voice)) MixVoice(voice, voice.volume, false);
    });
}

SoundVoice* Snd_FindObjectVoice(SoundGroup* table, const void* object) {
    if (!gSoundOn.load() || !table) return nullptr;
    std::lock_guard guard(gEffectsLock);
    SoundVoice* found = nullptr;
    ForEachLoadedVoice(table, [&](SoundVoice& voice) {
        // Only the first matching voice in table order is returned.
        if (!found && (voice.flags & VOICE_FOLLOWS) && voice.object == object) found = &voice;
    });
    return found;
}

SoundVoice* Snd_FindPlayingVoice(SoundGroup* table, int32_t group) {
    if (!gSoundOn.load()) return nullptr;
    std::lock_guard guard(gEffectsLock);
    SoundGroup* chosen = GroupAt(table, group);
    if (!chosen) return nullptr;
    for (int v = 0; v < chosen->voiceCount && v < kMaxGroupVoices; ++v) {
        SoundVoice& voice = chosen->voices[v];
        if ((voice.flags & VOICE_LOADED) && IsPlaying(voice)) return &voice;
    }
    return nullptr;
}

void Snd_FadeOutVoice(SoundVoice* voice) {
    if (!gSoundOn.load() || !voice) return;
    std::lock_guard guard(gEffectsLock);
    // A fade-out starts from the current volume, even partway through a fade-in.
    voice->flags = static_cast<uint16_t>((voice->flags | VOICE_FADING_OUT) & ~VOICE_FADING_IN);
}

void Snd_StopVoice(SoundVoice* voice) {
    if (!gSoundOn.load() || !voice) return;
    std::lock_guard guard(gEffectsLock);
    Snd_StopSample(voice->sampleId);
    // The sample id and loaded flag are kept, so the voice can be taken again without reloading.
    voice->flags &= static_cast<uint16_t>(~kMovingFlags);
    voice->object = nullptr;
    voice->x = voice->y = 0;
    voice->volume = voice->targetVolume = 0;
}

void Snd_StopEffectTable(SoundGroup* table) {
    if (!gSoundOn.load() || !table) return;
    std::lock_guard guard(gEffectsLock);
    // Samples stay loaded; only playback and movement state are cleared.
    ForEachLoadedVoice(table, [](SoundVoice& voice) { Snd_StopVoice(&voice); });
}

void Snd_ForgetTableObject(SoundGroup* table, const void* object) {
    if (!table || !object) return;
    std::lock_guard guard(gEffectsLock);
    ForEachLoadedVoice(table, [object](SoundVoice& voice) {
        // The voice keeps playing at its last position and, still positional, keeps being mixed
        // each frame.
        if (voice.object != object) return;
        voice.object = nullptr;
        voice.flags &= static_cast<uint16_t>(~VOICE_FOLLOWS);
    });
}

bool Snd_StartAmbientSource(AmbientSound* source) {
    if (!source) return false;
    uint8_t volume = static_cast<uint8_t>(source->volume);
    // Screen coordinates, looping, no fade: the owner updates the place and volume through
    // Snd_UpdateAmbientSource.
    source->voice = Snd_PlayEffect(source->table, source->group, source->x, source->y, true, true, volume, false);
    if (!source->voice) return false;
    source->voice->volume = volume;
    return true;
}

void Snd_UpdateAmbientSource(AmbientSound* source) {
    if (!Snd_AudioOn() || !source || !source->voice) return;
    std::lock_guard guard(gEffectsLock);
    SoundVoice& voice = *source->voice;
    voice.volume = static_cast<uint8_t>(source->volume);
    voice.x = source->x;
    voice.y = source->y;
    // The mix uses screen coordinates, matching how the source was started.
    MixVoice(voice, voice.volume, true);
}

void Snd_StopAmbientSource(AmbientSound* source) {
    if (!source) return;
    // A source whose voice never started holds null, which Snd_StopVoice ignores.
    Snd_StopVoice(source->voice);
    source->voice = nullptr;
}
