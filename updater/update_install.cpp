/*
 * Finds the game's folder through the key store, points the file library at it, and writes the
 * carried resources there: the program, then the readme, then the data files. Upd_GameFilePath is
 * the step that sets the file library's game folder. Every later File_ call in
 * Upd_WriteResourceFile therefore works on names relative to that folder and must come after it.
 * Only the game program gets execute permission after its write.
 */
#include "updater/update_install.h"

#include "engine/files/file_library.h"
#include "engine/platform/key_store.h"

namespace fs = std::filesystem;

namespace {
// The folder part of a game path ("Data/NR/x.nf" -> "Data/NR"), empty for a bare file name.
std::string_view ParentOf(std::string_view gamePath) {
    size_t cut = gamePath.find_last_of("/\\");
    return cut == std::string_view::npos ? std::string_view{} : gamePath.substr(0, cut);
}

// Gives execute permission to whoever may read the file, as a freshly built program has it.
bool MakeExecutable(const fs::path& file) {
    std::error_code ec;
    fs::perms perms = fs::status(file, ec).permissions();
    if (ec) return false;
    // Execute bits follow the read bits. A file at rw-r----- gains owner and group execute and
    // becomes rwxr-x---, while others, who cannot read it, get none.
    fs::perms exec = fs::perms::none;
    if ((perms & fs::perms::owner_read) != fs::perms::none) exec |= fs::perms::owner_exec;
    if ((perms & fs::perms::group_read) != fs::perms::none) exec |= fs::perms::group_exec;
    if ((perms & fs::perms::others_read) != fs::perms::none) exec |= fs::perms::others_exec;
    // perm_options::add keeps the existing bits and only sets the execute ones.
    fs::permissions(file, exec, fs::perm_options::add, ec);
    return !ec;
}
}  // namespace

std::optional<std::span<const uint8_t>> Upd_FindResource(std::span<const UpdResource> resources, int id) {
    // The first resource with the id wins, and the span returned views that resource's own bytes.
    for (const UpdResource& resource : resources)
        if (resource.id == id) return resource.bytes;
    return std::nullopt;
}

bool Upd_KeyExists(const fs::path& keyStore, std::string_view key) { return KeyStore_KeyExists(keyStore, key); }

std::optional<std::string> Upd_ReadRegString(const fs::path& keyStore, std::string_view key, std::string_view valueName,
                                             size_t bufferSize) {
    // A missing key and a missing value both end in nullopt.
    if (!Upd_KeyExists(keyStore, key)) return std::nullopt;
    std::optional<std::string> value = KeyStore_Read(keyStore, key, valueName);
    // Using >= leaves room for a terminator, so with 260 values of up to 259 characters pass.
    if (!value || value->size() >= bufferSize) return std::nullopt;
    return value;
}

std::optional<std::string> Upd_ReadGameFolder(const UpdSource& source) {
    return Upd_ReadRegString(source.keyStore, source.registryKey, kUpdFolderValue, kUpdFolderValueSize);
}

std::optional<fs::path> Upd_GameFilePath(const std::string& folder, std::string_view name) {
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    if (trimmed.empty()) return std::nullopt;
    File_SetGameFolder(trimmed);
    return File_ResolvePath(name);
}

bool Upd_GameProgramFound(const std::string& folder, const UpdLanguage& language) {
    if (!Upd_GameFilePath(folder, language.programFile)) return false;
    // The program counts as found only when File_ReadInto on it succeeds; resolving its path is
    // not enough.
    return File_ReadInto(language.programFile, {}).has_value();
}

bool Upd_WriteResourceFile(const UpdSource& source, int resourceId, std::string_view fileName) {
    std::optional<std::span<const uint8_t>> bytes = Upd_FindResource(source.resources, resourceId);
    if (!bytes) return false;
    std::optional<std::string> folder = Upd_ReadGameFolder(source);
    if (!folder) return false;
    if (!Upd_GameFilePath(*folder, fileName)) return false;
    std::string_view parent = ParentOf(fileName);
    // A sub-folder such as "Data/Econ/GovernorBin" is created before the write; a bare name needs
    // none.
    if (!parent.empty() && !File_CreateFolder(parent)) return false;
    if (!File_Write(fileName, *bytes)) return false;
    // Only the program resource goes on to have its host path resolved again and made executable.
    if (resourceId != kUpdProgramResource) return true;
    std::optional<fs::path> written = File_ResolvePath(fileName);
    return written && MakeExecutable(*written);
}

bool Upd_InstallFiles(const UpdSource& source, const UpdLanguage& language) {
    if (!Upd_WriteResourceFile(source, kUpdProgramResource, language.programFile)) return false;
    if (!language.readmeFile.empty() && !Upd_WriteResourceFile(source, kUpdReadmeResource, language.readmeFile))
        return false;
    for (const UpdDataFile& file : kUpdDataFiles)
        if (!Upd_WriteResourceFile(source, file.id, file.name)) return false;
    return true;
}

bool Upd_RegisterGameFolder(const fs::path& keyStore, const UpdLanguage& language, const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    // The native path must stay below kUpdFolderValueSize, the same limit Upd_ReadGameFolder
    // applies when reading.
    if (ec || absolute.native().size() >= kUpdFolderValueSize) return false;
    return KeyStore_Write(keyStore, language.registryKey, kUpdFolderValue, absolute.native());
}
