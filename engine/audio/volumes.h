#pragma once
// The player's four volumes, each a {setting, current} pair 0..9,999, and the table that turns a
// volume into an attenuation: volume v plays at gVolumeTable[v / 2] hundredths of a decibel.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

enum VolumeChannel { VOLUME_MUSIC = 0, VOLUME_EFFECTS = 1, VOLUME_LOOPS = 2, VOLUME_VOICE = 3 };

struct VolumePair {
    uint32_t setting = 0;
    uint32_t current = 0;
};

constexpr uint32_t kMaxVolume = 9999;

extern VolumePair gVolumes[4];

constexpr size_t kVolumeTableSize = 5001;
using VolumeTable = std::array<int16_t, kVolumeTableSize>;
// All 0 (full loudness) until "Audio/log.dat" is read.
extern VolumeTable gVolumeTable;
constexpr const char* kVolumeTablePath = "Audio/log.dat";

// Reads the table file (5,001 little-endian i16); entries a short file lacks keep their values.
void Snd_LoadVolumeTable(std::string_view path);
// A table rising from silence (-10,000 at 0) to full volume (0 at the top) on a decibel scale,
// and the bytes of its file.
VolumeTable VolumeTable_Logarithmic();
std::vector<uint8_t> VolumeTable_Encode(const VolumeTable& table);

// The entry at an index clamped to the table.
int16_t Snd_TableAttenuation(int64_t index);
// The attenuation of a volume clamped to 0..9,999.
int16_t Snd_VolumeAttenuation(int64_t volume);
// The loop volume that goes with an effects volume: a quarter lower.
uint32_t Snd_LoopVolumeFor(uint32_t effects);

// Applies a music volume to the music voice at once.
void Music_SetVolume(uint32_t volume);
void Snd_SetSpeechVolume(uint32_t volume, int32_t id);
void Snd_SetAmbienceVolume(uint32_t volume, int32_t id);

// The volume keys.
void Music_VolumeDown(uint32_t step);
void Music_VolumeUp(uint32_t step);
void Snd_EffectsVolumeDown(uint32_t step);
void Snd_EffectsVolumeUp(uint32_t step);

// Start-up: every volume scaled by the system's wave-out volume byte.
void Snd_ScaleLevelsByWaveVolume();
