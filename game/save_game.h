#pragma once
// Saved games: one file per slot, "SavedGames/%02d.sav", holding the whole running campaign in 27
// sections. Writing encodes the game in memory and replaces the slot whole; reading checks the
// whole file into a staging copy before anything of the running game changes, then applies it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/save_head.h"

class Writer;

constexpr char kSaveSeparator[6] = {'C', 'H', 'U', 'N', 'K', '\0'};
constexpr size_t kSaveFileLimit = 64u << 20;
constexpr uint32_t kMissionTextLimit = 64u << 10;
// The flag bits that belong to the campaign: the only ones a save writes and restores.
constexpr uint32_t kSavedFlagMask = 0x8 | 0x100 | 0x400 | 0x2000 | 0x4000 | 0x8000 | 0x200000 | 0x800000 | 0x2000000;

// Writes the running game to the path (creating "SavedGames"); 0, or -1 with the old file kept
// when it cannot be written or when the reader would refuse what was encoded (then with one
// diagnostic line and the refusal click). Runs under gUiLock.
int32_t Save_Write(std::string_view path, std::string_view name, std::string_view description);
// The file's bytes, as Save_Write writes them.
std::vector<uint8_t> Save_Encode(std::string_view name, std::string_view description);
// The same bytes in place of the file's, in its room: a fuzz run encodes a megabyte thousands of times.
void Save_EncodeInto(std::vector<uint8_t>& file, std::string_view name, std::string_view description);
// A block: u32 length, then the bytes (a null block is the length 0 alone).
void Save_WriteBlob(Writer& out, std::span<const uint8_t> block);

// Replaces the running game with the saved one and enters its screen; 0, or a negative result
// with one diagnostic line (and nothing changed) for a file that cannot be read or is refused.
// Runs under gUiLock, on the main thread.
int32_t Save_Read(std::string_view path);
// Tears the running game down as a load does before it applies a file: the screen leaves without
// settling, and the world and what the load made for it go.
void Save_TearDownGame();
// Records a load for the main loop to run at the top of its next iteration.
void Save_RequestLoad(std::string_view path);
// The main loop's hook: runs a recorded load, if any.
void Save_RunPendingLoad();
