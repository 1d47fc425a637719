#pragma once
// Short effects played from groups of cached samples: each group caches its WAV file once and
// copies it into its voices, so one effect can sound several times at once; a group with every
// voice busy takes over the voice that started longest ago. The position of an effect sets its
// pan and loudness; on the battle screen a per-frame update moves effects that follow objects,
// runs fades and re-pans.
#include <array>
#include <cstdint>

constexpr int kMaxGroupVoices = 8;

// SoundVoice flags.
constexpr uint16_t VOICE_LOADED = 0x1;      // holds a cached sample
constexpr uint16_t VOICE_POSITIONAL = 0x2;  // the update re-levels it from its world position
constexpr uint16_t VOICE_FOLLOWS = 0x4;     // the position is copied from the followed object first
constexpr uint16_t VOICE_FADING_OUT = 0x8;
constexpr uint16_t VOICE_FADING_IN = 0x10;

struct SoundVoice {
    uint32_t startTime = 0;  // milliseconds, when the voice last started
    const void* object = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    uint16_t flags = 0;
    uint16_t sampleId = 0;
    uint8_t volume = 0;        // the voice's own volume before position and effects volume
    uint8_t targetVolume = 0;  // where a fade-in rises to
};

// A table is an array of groups ended by one whose voice count is 0.
struct SoundGroup {
    const char* path = nullptr;
    int32_t voiceCount = 0;
    std::array<SoundVoice, kMaxGroupVoices> voices{};
};

// A looping source its owner places on the screen and updates.
struct AmbientSound {
    int32_t x = 0;
    int32_t y = 0;
    int32_t volume = 0;  // 0..255
    SoundVoice* voice = nullptr;
    SoundGroup* table = nullptr;
    int32_t group = 0;
};

// Caches every group's file and makes its voices (a group whose file fails stays unloaded); a
// table already loaded is freed first. False when sound is off or the table is null.
bool Snd_LoadEffectTable(SoundGroup* table);
// Frees every voice's sample; voices handed out before must not be used afterwards.
void Snd_FreeEffectTable(SoundGroup* table);
// Plays an effect of a group heard from (x, y) (screen pixels when screenCoords, else a world
// point); volume 0..255. A fade-in starts silent and rises in the per-frame updates. Null when
// no voice could be started.
SoundVoice* Snd_PlayEffect(SoundGroup* table, int32_t group, int32_t x, int32_t y, bool screenCoords, bool loop,
                           uint8_t volume, bool fadeIn);
SoundVoice* Snd_PlayEffectOnObject(SoundGroup* table, int32_t group, const void* object, bool loop, uint8_t volume,
                                   bool fadeIn);
void Snd_UpdateVoices(SoundGroup* table);
SoundVoice* Snd_FindObjectVoice(SoundGroup* table, const void* object);
SoundVoice* Snd_FindPlayingVoice(SoundGroup* table, int32_t group);
void Snd_FadeOutVoice(SoundVoice* voice);
void Snd_StopVoice(SoundVoice* voice);
void Snd_StopEffectTable(SoundGroup* table);
// Voices that follow the object stop following it.
void Snd_ForgetTableObject(SoundGroup* table, const void* object);

bool Snd_StartAmbientSource(AmbientSound* source);
void Snd_UpdateAmbientSource(AmbientSound* source);
void Snd_StopAmbientSource(AmbientSound* source);
