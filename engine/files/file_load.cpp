/*
 * Reads a whole file into a FileLoad's buffer on a background std::jthread while the caller goes
 * on. File_Load joins any earlier load in the record, resets it, sizes data to the file and starts
 * LoadThread with the stream, the record and the library's chunk size. Every path ends through
 * Finish, so done is true after any failed start and after the thread ends.
 */
#include "engine/files/file_load.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>

#include "engine/core/debug_link.h"
#include "engine/files/file_library.h"

namespace {
// Data is cleared before the release store, so a reader that sees done never sees a partial buffer
// from a failed load.
void Finish(FileLoad& load, bool succeeded) {
    if (!succeeded) load.data.clear();
    load.succeeded = succeeded;
    load.done.store(true, std::memory_order_release);
}

void Report(const std::string& message) { Debug_Print(message.c_str()); }

// Yields after every full chunk so that loading never starves the game's threads.
void LoadThread(std::stop_token stop, std::ifstream file, FileLoad& load, uint32_t chunk, std::string path) {
    size_t total = load.data.size();
    for (size_t at = 0; at < total;) {
        // The jthread requests a stop when it is destroyed, which ends the load as failed at the
        // next chunk.
        if (stop.stop_requested()) return Finish(load, false);
        size_t count = std::min<size_t>(chunk, total - at);
        file.read(reinterpret_cast<char*>(load.data.data() + at), static_cast<std::streamsize>(count));
        if (static_cast<size_t>(file.gcount()) != count) {
            Report("Read error while loading file '" + path + "' in library function File_Load().\n");
            return Finish(load, false);
        }
        at += count;
        // Only full chunks yield: 10,000 bytes with chunk 4,096 reads 4,096, 4,096 and 1,808,
        // yielding after the first two.
        if (count == chunk) std::this_thread::yield();
    }
    Finish(load, true);
}

bool Fail(FileLoad& load) {
    Finish(load, false);
    return false;
}
}  // namespace

bool File_Load(std::string_view path, FileLoad& load, size_t* size) {
    File_LoadWait(load);
    load.done = false;
    load.succeeded = false;
    load.data.clear();
    std::string name(path);
    uint32_t chunk = File_ChunkSize();
    if (chunk == 0) {
        Report(
            "ERROR:  You must initialise the File library before calling the multi threaded "
            "loaders.  File '" +
            name + "' hasn't been loaded.\n");
        return Fail(load);
    }
    std::optional<std::ifstream> file = File_OpenRead(path);
    std::optional<uint64_t> fileSize = file ? File_Size(*file) : std::nullopt;
    if (!fileSize) return Fail(load);
    try {
        // The whole buffer is allocated here, so the thread only fills it; a zero-byte file gives
        // an empty buffer, and the thread succeeds at once.
        load.data.assign(static_cast<size_t>(*fileSize), 0);
    } catch (const std::bad_alloc&) {
        Report("Unable to allocate the buffer for file '" + name + "' in library function File_Load().\n");
        return Fail(load);
    }
    try {
        load.thread = std::jthread(LoadThread, std::move(*file), std::ref(load), chunk, name);
    } catch (const std::system_error&) {
        Report("Couldn't create thread to load file '" + name + "' in library function File_Load().\n");
        return Fail(load);
    }
    // The size is written only when the thread has started.
    if (size) *size = static_cast<size_t>(*fileSize);
    return true;
}

void File_LoadWait(FileLoad& load) {
    if (load.thread.joinable()) load.thread.join();
}
