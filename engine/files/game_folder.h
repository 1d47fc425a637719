#pragma once
// The game folder and the resolution of game paths inside it.
//
// A game path names a file relative to the game folder: '\' and '/' both separate, "." and empty
// components are ignored, ".." steps back up, and each component matches an existing entry
// case-insensitively (ASCII letters). A path that would leave the folder (an absolute path, or a
// ".." above it) is refused and behaves as a missing file.
//
// Each folder's entries are indexed once and the index is rebuilt when the program changes that
// folder; a name missing from an index rebuilds it when the folder's modification time says it may
// have changed since, for files made by other programs.
// Every routine here may be called from any thread.
#include <filesystem>
#include <optional>
#include <string_view>

// The game folder: BRINEMARK_DIR when set, else the current directory, until a caller sets one
// (at start-up, before other threads use it).
void File_SetGameFolder(const std::filesystem::path& folder);
const std::filesystem::path& File_GameFolder();
// The host path of a game path inside the game folder. Existing components are matched
// case-insensitively; the missing tail is kept as written. Nullopt when the path leaves the folder.
std::optional<std::filesystem::path> File_ResolvePath(std::string_view gamePath);
// The same for an entry that may exist: nullopt also when a folder's index says a component of the
// path is not there, so that a missing file costs no look at the disk beyond its folders' times.
std::optional<std::filesystem::path> File_ResolveExisting(std::string_view gamePath);
// Creates a folder (and its parents) inside the game folder; true when it exists afterwards.
bool File_CreateFolder(std::string_view gamePath);
// Deletes a file (not a folder); true when it was deleted.
bool File_Delete(std::string_view gamePath);
// True for a file held in memory (memory_files.h) too.
bool File_Exists(std::string_view gamePath);

// The program added or removed entries of a host folder: its index is rebuilt at the next use.
void File_FolderChanged(const std::filesystem::path& hostFolder);
