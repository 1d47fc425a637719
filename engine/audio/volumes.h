#pragma once
// The mixer volumes of the game: four {setting, current} pairs 0..9,999.
#include <cstdint>

enum VolumeChannel { VOLUME_MUSIC = 0, VOLUME_EFFECTS = 1, VOLUME_LOOPS = 2, VOLUME_VOICE = 3 };

struct VolumePair {
    uint32_t setting = 0;
    uint32_t current = 0;
};

constexpr uint32_t kMaxVolume = 9999;

extern VolumePair gVolumes[4];

// Applies a music volume at once (the music voices follow it).
void Music_SetVolume(uint32_t volume);
