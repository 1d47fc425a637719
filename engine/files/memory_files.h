#pragma once
// Files of the game folder held in memory. A fuzz run hands a reader thousands of inputs a second
// this way, where writing each to the disk first would cost more than the read itself.
//
// While a game path is held, the file library's whole-file reads, sizes, writes and deletes of that
// path and File_Exists use the held bytes and leave the disk alone. A held path matches as the game
// folder's paths do: '\' and '/' both separate and letters match in either case. The game holds none.
// Every routine here may be called from any thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Holds the bytes as the file at the game path, replacing what was held there.
void File_HoldInMemory(std::string_view gamePath, std::span<const uint8_t> bytes);
// Holds the path as a file that is not there: reads find nothing, a write holds what it writes.
void File_HoldMissing(std::string_view gamePath);
// Forgets every held file; the disk's files show again.
void File_ReleaseHeldFiles();

// The held file's bytes, or nullopt when the path is not held or held as missing.
std::optional<std::vector<uint8_t>> File_HeldBytes(std::string_view gamePath);
// The held file's bytes without a copy, or null when the path is not held or held as missing. They
// stay as they are while the pointer lives: holding or writing the path again gives it new bytes.
std::shared_ptr<const std::vector<uint8_t>> File_HeldShared(std::string_view gamePath);
// The held file's size, or nullopt when the path is not held or held as missing.
std::optional<uint64_t> File_HeldSize(std::string_view gamePath);
// Replaces a held file's bytes; false (and nothing done) when the path is not held.
bool File_ReplaceHeld(std::string_view gamePath, std::span<const uint8_t> bytes);
// Whether the path is held, its file there or missing.
bool File_IsHeld(std::string_view gamePath);
// Makes a held path's file missing; whether there was one to delete (false when not held).
bool File_DeleteHeld(std::string_view gamePath);
