#pragma once
// The installer's work without its window: finding the game's folder in the key store, telling
// whether the game is there, and writing the files the program carries into that folder.
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "updater/update_language.h"

// A file the program carries, by its resource number.
struct UpdResource {
    int id = 0;
    std::span<const uint8_t> bytes;
};

constexpr int kUpdWaveResource = 112;
constexpr int kUpdPictureResource = 129;
constexpr int kUpdProgramResource = 155;
constexpr int kUpdReadmeResource = 239;

// The data files, in the order they are written, under their names in the game's folder.
struct UpdDataFile {
    int id;
    std::string_view name;
};
inline constexpr std::array<UpdDataFile, 7> kUpdDataFiles{{
    {151, "Gfx/ms2/ms2.spb"},
    {152, "Gfx/ms2/ms2.kxt"},
    {147, "Data/Normal.dat"},
    {148, "Data/NR/Cayman Islands_1624.nf"},
    {149, "Data/NR/Cayman Islands_1624.roo"},
    {150, "Data/Econ/OrientationTable.txt"},
    {237, "Data/Econ/GovernorBin/Tortuga.bin"},
}};

// The longest folder value read, terminator included, as the registry value it stands for.
constexpr size_t kUpdFolderValueSize = 260;

// What an install works from: the carried files, the key store and the key naming the game.
struct UpdSource {
    std::span<const UpdResource> resources;
    std::filesystem::path keyStore;
    std::string_view registryKey;
};

std::optional<std::span<const uint8_t>> Upd_FindResource(std::span<const UpdResource> resources, int id);

bool Upd_KeyExists(const std::filesystem::path& keyStore, std::string_view key);
// The value when the key and value exist and the value with its terminator fits bufferSize.
std::optional<std::string> Upd_ReadRegString(const std::filesystem::path& keyStore, std::string_view key,
                                             std::string_view valueName, size_t bufferSize);
// The game's folder as the source's key store records it.
std::optional<std::string> Upd_ReadGameFolder(const UpdSource& source);

// The host path of a file of the game's folder (a separator at the end of the folder is allowed;
// names match case-insensitively, '\' and '/' both separate). Makes the folder the file library's
// game folder.
std::optional<std::filesystem::path> Upd_GameFilePath(const std::string& folder, std::string_view name);
// True when the game program of the language opens for reading in the folder.
bool Upd_GameProgramFound(const std::string& folder, const UpdLanguage& language);

// Writes the carried file as a whole into the game's folder under the name, creating missing
// sub-folders. The file is replaced in one step (a read-only one included), so it is either the
// old or the new file; the game program stays executable.
bool Upd_WriteResourceFile(const UpdSource& source, int resourceId, std::string_view fileName);
// Writes the game program, the readme of the language when it has one, then the data files;
// stops at the first file that cannot be written, leaving the ones written before it.
bool Upd_InstallFiles(const UpdSource& source, const UpdLanguage& language);

// Records the game's folder (made absolute) under the language's key, as the game's installation
// does; false when the store cannot be written or the folder is too long to be read back.
bool Upd_RegisterGameFolder(const std::filesystem::path& keyStore, const UpdLanguage& language,
                            const std::filesystem::path& folder);
