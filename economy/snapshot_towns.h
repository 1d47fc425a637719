#pragma once
// The town snapshot "Data/Snaps/Town/<year>": the magic, then for each of the 85 places the 454
// bytes of its live fields, in the snapshot's own order. A new campaign can start from it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/towns.h"

constexpr size_t kTownSnapBlockSize = 454;
constexpr size_t kTownSnapFileSize = 12 + kTownCount * kTownSnapBlockSize;  // 38,602

std::string Snap_TownPath(int year);
// The 85 records the file gives over the current ones, people arrays of the stored counts still
// empty; nullopt for a file of another size or magic, a nation above 7 or a position off the
// world (one diagnostic line).
std::optional<std::vector<TownRecord>> Snap_ParseTowns(std::span<const uint8_t> bytes, std::string_view path);
// The writer: the file of the given 85 records (of the towns as they stand).
std::vector<uint8_t> Snap_EncodeTowns(std::span<const TownRecord> towns);
std::vector<uint8_t> Snap_BuildTowns();

// Loads the year's town snapshot; false when it is missing or refused, and then nothing changes.
// Each place gets new people for its stored count.
bool Snap_LoadTowns(int year);
// Writes the towns as the snapshot of the year before the given one (not called by the game).
bool Snap_SaveTowns(int year);
