#pragma once
// Writes small Smacker clips ("SMK2") for test fixtures and demo data. The clip player reads them
// through the platform's clip decoder; nothing in the game writes clips.
//
// Every 4 x 4 block of a frame is stored whole: a solid block when its 16 pixels agree, a full
// block otherwise. Palettes are stored at 6 bits a channel, as the format keeps them. Sound
// tracks hold plain PCM.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/surface.h"
#include "engine/platform/wave_player.h"

constexpr int32_t kSmackerMaxTracks = 7;

struct SmackerFrame {
    std::vector<uint8_t> pixels;              // width x height palette indices, rows top first
    std::optional<Palette> palette;           // a new palette from this frame on
    std::vector<std::vector<uint8_t>> sound;  // this frame's PCM bytes, one list per track
};

struct SmackerClip {
    int32_t width = 0;   // a multiple of 4
    int32_t height = 0;  // a multiple of 4
    uint32_t frameMs = 100;
    std::vector<WaveFormat> tracks;  // at most kSmackerMaxTracks, 8- or 16-bit PCM
    std::vector<SmackerFrame> frames;
};

// The clip's file; empty when the clip cannot be written (a size that is not a positive
// multiple of 4, no frames, a frame of the wrong size, too many tracks, or a frame naming a
// track the clip does not have).
std::vector<uint8_t> Smk_Write(const SmackerClip& clip);

// The 8-bit level a reader shows for a channel level once it went through the file's 6 bits.
uint8_t Smk_StoredLevel(uint8_t level);
