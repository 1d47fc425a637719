#pragma once
// The file library: whole-file reads and writes inside the game folder. Pictures are in bmp.h and
// surface_files.h, the threaded loader in file_load.h.
//
// Every path is a game path (game_folder.h). Reads and writes take no lock and may be used from
// any thread. The whole-file reads, File_SizeOf and File_Write see the files held in memory
// (memory_files.h) before the disk; File_OpenRead sees only the disk.
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/files/game_folder.h"

// The threaded loader's chunk size while the library is initialised.
constexpr uint32_t kFileChunkSize = 16384;

// Called by the display set-up; until then (and after File_Shutdown) the threaded loader refuses.
void File_Init();
void File_Shutdown();
// kFileChunkSize while initialised, 0 otherwise.
uint32_t File_ChunkSize();

// Opens a file of the game folder for binary reading; nullopt when it is missing or a folder.
std::optional<std::ifstream> File_OpenRead(std::string_view path);
// The size of an open file, found by seeking to its end and back to where it was.
std::optional<uint64_t> File_Size(std::istream& file);

// The size of a file without reading it; nullopt when it cannot be opened.
std::optional<uint64_t> File_SizeOf(std::string_view path);
// The whole file (empty for a zero-length file), or nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> File_ReadWhole(std::string_view path);
// The whole file for a reader that only reads it, or null when it cannot be opened or read: a held
// file's bytes are shared, not copied.
std::shared_ptr<const std::vector<uint8_t>> File_ReadShared(std::string_view path);
// Reads min(file size, buffer size) bytes into the buffer; the count read, or nullopt when the
// file cannot be opened. The rest of the buffer is left untouched.
std::optional<size_t> File_ReadInto(std::string_view path, std::span<uint8_t> buffer);
// Creates or replaces the file with the bytes; false when it cannot be written. The bytes go to a
// temporary file beside the target that is then renamed over it, so a failed write leaves the old
// file (or none) and no partial one. Missing folders are not created.
bool File_Write(std::string_view path, std::span<const uint8_t> data);
