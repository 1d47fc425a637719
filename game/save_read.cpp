/*
 * Loads a saved game from a path. The file's size is checked against kSaveFileLimit, its bytes are
 * read into a shared buffer and its leading magic is compared. Save_CheckFile then checks the
 * whole image, and only then does Save_ApplyImage replace the running game. Any thread may ask for
 * a load: Save_RequestLoad keeps one pending path under its own mutex, a later request replacing
 * an earlier one, and Save_RunPendingLoad takes it and runs it. The results are -1 for an
 * unreadable file, -2 for one too large, -3 for bad magic, -4 for a refused check, and 0 once
 * applied.
 */
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/debug_link.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/platform/backend.h"
#include "game/save_game.h"
#include "game/save_image.h"

namespace {
std::mutex gRequestLock;
std::optional<std::string> gRequestedLoad;

// The file's bytes when it can be read and is no larger than a save can be.
std::shared_ptr<const std::vector<uint8_t>> ReadSaveFile(const std::string& path, int32_t& result) {
    const std::optional<uint64_t> size = File_SizeOf(path);
    if (!size) {
        result = -1;
        return nullptr;
    }
    if (*size > kSaveFileLimit) {
        Debug_Printf("Refused save file %s: larger than 64 MiB\n", path.c_str());
        result = -2;
        return nullptr;
    }
    std::shared_ptr<const std::vector<uint8_t>> bytes = File_ReadShared(path);
    if (!bytes) result = -1;
    return bytes;
}
}  // namespace

int32_t Save_Read(std::string_view pathView) {
    const std::string path(pathView);
    int32_t result = 0;
    std::shared_ptr<const std::vector<uint8_t>> bytes = ReadSaveFile(path, result);
    if (!bytes) return result;
    if (bytes->size() < sizeof kSaveMagic || std::memcmp(bytes->data(), kSaveMagic, sizeof kSaveMagic) != 0) {
        Sys_Beep();
        Debug_Printf("Invalid Identifier in save file: %s\n", path.c_str());
        return -3;
    }
    SaveImage image;
    image.file = std::move(bytes);
    std::string fault;
    if (!Save_CheckFile(image, fault)) {
        Debug_Printf("Refused save file %s: %s\n", path.c_str(), fault.c_str());
        return -4;
    }
    // The UI lock is taken only after the check, so a refused file never touches the running game.
    LockGuard lock(gUiLock);
    Save_ApplyImage(image);
    return 0;
}

void Save_RequestLoad(std::string_view path) {
    std::lock_guard lock(gRequestLock);
    gRequestedLoad = std::string(path);
}

void Save_RunPendingLoad() {
    std::optional<std::string> path;
    {
        std::lock_guard lock(gRequestLock);
        // Swapping empties the pending slot while the lock is held, so each request runs at most
        // once, and the load itself runs outside gRequestLock.
        path.swap(gRequestedLoad);
    }
    if (path) Save_Read(*path);
}
