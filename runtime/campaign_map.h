#pragma once
// The sea mask over the whole world (a set bit is water ships may cross) and the trail of track
// markers the flagship leaves on the sea map.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/world_size.h"

constexpr int32_t kSeaMaskWidth = 1580;
constexpr int32_t kSeaMaskHeight = 1054;
constexpr int32_t kSeaMaskRowWords = 50;
constexpr const char* kSeaMaskPath = "gfx/ms2/cm.bmp";
constexpr int32_t kTrackMarkerSpacing = 327680;

// 1054 rows of 50 little-endian words; cell (cx, cy) is bit ((cx AND 31) XOR 7) of word
// cx / 32 + cy x 50, which is the stored rows of the 1-bit picture as they stand. Empty: every
// cell is sea. Never saved.
struct ExploredMask {
    std::vector<uint8_t> bytes;
};
extern ExploredMask gExploredMask;

// Loads the mask from a 1-bit 1580 x 1054 picture; any other file leaves it empty (all sea),
// with one diagnostic line when the file is there but refused. True when the mask was loaded.
bool Camp_LoadExploredMask(std::string_view path);
// The picture of a mask given as its stored rows (the writer beside the loader).
std::vector<uint8_t> Camp_EncodeExploredMask(std::span<const uint8_t> rows);

// Positions outside the world are not sea and are never marked.
bool Camp_IsExploredWorld(int32_t x, int32_t y);
bool Camp_IsExploredCell(int32_t cx, int32_t cy);
void Camp_MarkExploredWorld(int32_t x, int32_t y);

// Drops a track marker at the flagship when none is there yet or the newest lies more than
// kTrackMarkerSpacing away.
void Camp_DropTrackMarker();
