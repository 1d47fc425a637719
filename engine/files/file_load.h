#pragma once
// The threaded whole-file loader: a thread reads the file in chunks of the library's chunk size
// while the caller goes on; the caller learns of the end through the record's done flag.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <thread>
#include <vector>

struct FileLoad {
    // Set last, with release order: once it reads true, succeeded and data are final.
    std::atomic<bool> done{false};
    bool succeeded = false;
    std::vector<uint8_t> data;
    // Declared last so that it is stopped (at the next chunk) and joined before the rest is freed.
    std::jthread thread;
};

// Starts loading a file of the game folder into load.data; size receives the file's size.
// False, with load.done set and load.succeeded false, when the library is not initialised, the
// file cannot be opened or the thread cannot be started. A read error ends the load with
// succeeded false and no data. A load still running in the record is waited for first.
bool File_Load(std::string_view path, FileLoad& load, size_t* size = nullptr);
// Waits until the record's load (if any) has ended.
void File_LoadWait(FileLoad& load);
