/*
 * Holds the four volume pairs and the attenuation table, and turns volumes into attenuations for
 * the music, speech and ambience streams. `setting` is the level chosen; `current` is what plays.
 * Music keys move both together. Effects keys move `current` and, once it reaches `setting`, fix
 * `setting` there and derive the loops from it. Every stream write goes through ApplyToStream,
 * which does nothing while audio is off.
 */
#include "engine/audio/volumes.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/music.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/system_mixer.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"

// Indexed by VolumeChannel: music 5,000, effects 7,500, loops 5,000, voice 9,999.
VolumePair gVolumes[4] = {{5000, 5000}, {7500, 7500}, {5000, 5000}, {9999, 9999}};
VolumeTable gVolumeTable{};

namespace {
// The floor of the table, in hundredths of a decibel.
constexpr int16_t kSilence = -10000;

uint32_t ClampVolume(int64_t v) { return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, kMaxVolume)); }

void ApplyToStream(int32_t id, SoundParams& params, uint32_t volume) {
    if (!Snd_AudioOn()) return;
    // The stored params take the new volume even when there is no voice (id -1), so a later start
    // uses it.
    params.volume = Snd_VolumeAttenuation(volume);
    if (id != -1) Snd_SetStreamParams(id, SND_FREQUENCY | SND_VOLUME, params);
}
}  // namespace

void Snd_LoadVolumeTable(std::string_view path) {
    // Reads at most 5,001 entries. An odd trailing byte is dropped by the halving below.
    std::vector<uint8_t> bytes(kVolumeTableSize * 2);
    std::optional<size_t> read = File_ReadInto(path, bytes);
    if (!read) return;
    for (size_t i = 0; i < *read / 2; ++i) gVolumeTable[i] = static_cast<int16_t>(Wire_LoadU16(&bytes[i * 2]));
}

VolumeTable VolumeTable_Logarithmic() {
    VolumeTable table{};
    table[0] = kSilence;
    for (size_t i = 1; i < kVolumeTableSize; ++i) {
        // Example: i 2,500 gives 20 x log10(0.5), about -6.02 dB, stored as -602. i 5,000 gives 0.
        // i 1 gives -7,398, so only index 0 is full silence.
        double decibels = 20.0 * std::log10(static_cast<double>(i) / (kVolumeTableSize - 1));
        table[i] = static_cast<int16_t>(std::max<double>(kSilence, std::lround(decibels * 100.0)));
    }
    return table;
}

std::vector<uint8_t> VolumeTable_Encode(const VolumeTable& table) {
    Writer w;
    for (int16_t v : table) w.i16(v);
    return w.take();
}

int16_t Snd_TableAttenuation(int64_t index) {
    return gVolumeTable[static_cast<size_t>(std::clamp<int64_t>(index, 0, kVolumeTableSize - 1))];
}

// Halving maps 0..9,999 onto indices 0..4,999, so 7,500 reads entry 3,750 and the last entry is
// never reached this way.
int16_t Snd_VolumeAttenuation(int64_t volume) { return Snd_TableAttenuation(ClampVolume(volume) / 2); }

uint32_t Snd_LoopVolumeFor(uint32_t effects) {
    // Example: 7,500 - 7,500 x 2,500 / 10,000 = 7,500 - 1,875 = 5,625.
    return ClampVolume(static_cast<int64_t>(effects) - static_cast<int64_t>(effects) * 2500 / 10000);
}

void Music_SetVolume(uint32_t volume) { ApplyToStream(gMusicVoice, gMusicParams, volume); }

void Snd_SetSpeechVolume(uint32_t volume, int32_t id) { ApplyToStream(id, gSpeechParams, volume); }

void Snd_SetAmbienceVolume(uint32_t volume, int32_t id) { ApplyToStream(id, gAmbienceParams, volume); }

void Music_VolumeDown(uint32_t step) {
    VolumePair& music = gVolumes[VOLUME_MUSIC];
    // At 0 the key is ignored. A step larger than the setting lands on 0.
    if (music.setting == 0) return;
    music.setting = ClampVolume(static_cast<int64_t>(music.setting) - step);
    music.current = music.setting;
    Music_SetVolume(music.current);
}

void Music_VolumeUp(uint32_t step) {
    VolumePair& music = gVolumes[VOLUME_MUSIC];
    if (music.setting >= kMaxVolume) return;
    music.setting = ClampVolume(static_cast<int64_t>(music.setting) + step);
    music.current = music.setting;
    Music_SetVolume(music.current);
}

void Snd_EffectsVolumeDown(uint32_t step) {
    VolumePair& effects = gVolumes[VOLUME_EFFECTS];
    // Only `current` moves, so a later press of the up key can climb back to `setting`.
    if (effects.current >= 1) effects.current = ClampVolume(static_cast<int64_t>(effects.current) - step);
}

void Snd_EffectsVolumeUp(uint32_t step) {
    VolumePair& effects = gVolumes[VOLUME_EFFECTS];
    // While `current` is below `setting` only `current` rises, and it can pass `setting` by part
    // of a step, since the clamp is to 9,999. A press with `current` at or above `setting` makes
    // that the new `setting` and resets both loop values from it.
    if (effects.current < effects.setting) {
        effects.current = ClampVolume(static_cast<int64_t>(effects.current) + step);
        return;
    }
    effects.setting = effects.current;
    uint32_t loops = Snd_LoopVolumeFor(effects.setting);
    gVolumes[VOLUME_LOOPS] = {loops, loops};
}

void Snd_ScaleLevelsByWaveVolume() {
    uint32_t wave = Snd_GetWaveVolume();
    // Wave and synth output are unmuted before the levels are scaled.
    Snd_SetWaveSynthMute(0);
    for (VolumePair& pair : gVolumes) {
        // Dividing first drops the low byte: 7,500 / 256 = 29, times 255 gives 7,395.
        pair.setting = ClampVolume(static_cast<int64_t>(pair.setting / 256) * wave);
        pair.current = pair.setting;
    }
}
