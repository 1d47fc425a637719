/*
 * Reads and writes whole files of the game folder, checking the in-memory files of memory_files.h
 * before the disk. Reads open the resolved host path as a binary stream and size it by seeking.
 * They then copy it into a vector, a shared buffer or a caller's span, turning each failure into
 * nullopt or null rather than an exception. Writes go to a temporary created exclusively beside
 * the target, which is flushed, synced and renamed over it. The threaded loader's chunk size is an
 * atomic that is set between File_Init and File_Shutdown.
 */
#include "engine/files/file_library.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include <unistd.h>

#include "engine/core/debug_link.h"
#include "engine/files/memory_files.h"

namespace fs = std::filesystem;

namespace {
std::atomic<uint32_t> sChunkSize{0};
// Increments across threads give each temporary a distinct suffix within the process.
std::atomic<uint32_t> sTempCounter{0};

// A temporary file beside the target, created exclusively so that two writers never share one.
std::FILE* CreateTemporary(const fs::path& target, fs::path& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(sTempCounter++));
        errno = 0;
        // Mode x fails with EEXIST when the name is already taken, for instance by another process
        // or a leftover temporary. Only that error moves on to the next number, at most 16 times.
        if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) return file;
        if (errno != EEXIST) break;
    }
    return nullptr;
}

bool WriteReplacing(const fs::path& target, std::span<const uint8_t> data) {
    fs::path temporary;
    std::FILE* file = CreateTemporary(target, temporary);
    if (!file) return false;
    bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // The bytes reach the disk before the rename, so a crash cannot leave a renamed empty file.
    written = written && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // fclose is called first so the file is closed even when an earlier step failed.
    written = std::fclose(file) == 0 && written;
    std::error_code ec;
    // The temporary sits in the target's folder, so the rename stays within one file system and
    // replaces the target in one step.
    if (written) fs::rename(temporary, target, ec);
    if (!written || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}
}  // namespace

void File_Init() { sChunkSize = kFileChunkSize; }
void File_Shutdown() { sChunkSize = 0; }
uint32_t File_ChunkSize() { return sChunkSize; }

std::optional<std::ifstream> File_OpenRead(std::string_view path) {
    std::optional<fs::path> host = File_ResolveExisting(path);
    std::error_code ec;
    // The error code keeps is_directory from throwing on a path it cannot inspect.
    if (!host || fs::is_directory(*host, ec)) return std::nullopt;
    std::ifstream file(*host, std::ios::binary);
    if (!file) return std::nullopt;
    return file;
}

std::optional<uint64_t> File_Size(std::istream& file) {
    std::streampos here = file.tellg();
    if (here < 0) return std::nullopt;
    file.seekg(0, std::ios::end);
    std::streampos end = file.tellg();
    // Restores the position so the caller goes on reading from where it was.
    file.seekg(here);
    if (end < 0 || !file) return std::nullopt;
    return static_cast<uint64_t>(end);
}

std::optional<uint64_t> File_SizeOf(std::string_view path) {
    if (std::optional<uint64_t> held = File_HeldSize(path)) return held;
    // A held path that gives no size is not looked up on disk.
    if (File_IsHeld(path)) return std::nullopt;
    std::optional<std::ifstream> file = File_OpenRead(path);
    if (!file) return std::nullopt;
    return File_Size(*file);
}

std::optional<std::vector<uint8_t>> File_ReadWhole(std::string_view path) {
    if (std::optional<std::vector<uint8_t>> held = File_HeldBytes(path)) return held;
    if (File_IsHeld(path)) return std::nullopt;
    std::optional<std::ifstream> file = File_OpenRead(path);
    if (!file) return std::nullopt;
    std::optional<uint64_t> size = File_Size(*file);
    if (!size) return std::nullopt;
    std::vector<uint8_t> data;
    try {
        // A size too large for memory or for a vector becomes nullopt.
        data.resize(static_cast<size_t>(*size));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
    if (data.empty()) return data;
    file->read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // A file that shrank after it was sized gives a short read and is refused.
    if (static_cast<uint64_t>(file->gcount()) != *size) return std::nullopt;
    return data;
}

std::shared_ptr<const std::vector<uint8_t>> File_ReadShared(std::string_view path) {
    if (std::shared_ptr<const std::vector<uint8_t>> held = File_HeldShared(path)) return held;
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    if (!bytes) return nullptr;
    return std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
}

std::optional<size_t> File_ReadInto(std::string_view path, std::span<uint8_t> buffer) {
    if (std::shared_ptr<const std::vector<uint8_t>> held = File_HeldShared(path)) {
        const size_t count = std::min(held->size(), buffer.size());
        std::copy_n(held->begin(), count, buffer.begin());
        return count;
    }
    if (File_IsHeld(path)) return std::nullopt;
    std::optional<std::ifstream> file = File_OpenRead(path);
    if (!file) return std::nullopt;
    std::optional<uint64_t> size = File_Size(*file);
    if (!size) return std::nullopt;
    size_t count = static_cast<size_t>(std::min<uint64_t>(*size, buffer.size()));
    if (count == 0) return 0;
    file->read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(count));
    // This may be less than count when the file shrank after it was sized.
    return static_cast<size_t>(file->gcount());
}

bool File_Write(std::string_view path, std::span<const uint8_t> data) {
    if (File_ReplaceHeld(path, data)) return true;
    std::optional<fs::path> target = File_ResolvePath(path);
    // The game folder itself is no file; its temporary would land outside it.
    if (target && *target == File_GameFolder()) target.reset();
    std::error_code ec;
    // Checked before writing, since afterwards the target always exists.
    const bool replacing = target && fs::is_regular_file(*target, ec);
    if (!target || !WriteReplacing(*target, data)) {
        Debug_Print(("Couldn't write file '" + std::string(path) + "'.\n").c_str());
        return false;
    }
    // Replacing a file keeps the folder's names as they were.
    if (!replacing) File_FolderChanged(target->parent_path());
    return true;
}
