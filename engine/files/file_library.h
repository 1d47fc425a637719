#pragma once
// The file library: whole-file reads and writes inside the game folder, 8-bit and 1-bit BMP
// pictures, raw surface files and the threaded whole-file loader.
//
// Every path is a game path: '\' and '/' both separate, each component matches case-insensitively,
// and a path that would leave the game folder is refused (as a missing file).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/surface.h"

// The game folder: BRINEMARK_DIR when set, else the current directory, until a caller sets one.
void File_SetGameFolder(const std::filesystem::path& folder);
const std::filesystem::path& File_GameFolder();
// The host path of a game path inside the game folder. Existing components are matched
// case-insensitively; the missing tail is kept as written. Nullopt when the path leaves the folder.
std::optional<std::filesystem::path> File_ResolvePath(std::string_view gamePath);
// Creates a folder (and its parents) inside the game folder; true when it exists afterwards.
bool File_CreateFolder(std::string_view gamePath);
bool File_Delete(std::string_view gamePath);
bool File_Exists(std::string_view gamePath);

// The whole file, or nullopt when it cannot be opened.
std::optional<std::vector<uint8_t>> File_ReadWhole(std::string_view path);
// Reads min(file size, buffer size) bytes into the buffer; the count read, or nullopt when the
// file cannot be opened. The rest of the buffer is left untouched.
std::optional<size_t> File_ReadInto(std::string_view path, std::span<uint8_t> buffer);
// Creates or truncates the file and writes the bytes; false when it cannot be written.
bool File_Write(std::string_view path, std::span<const uint8_t> data);
