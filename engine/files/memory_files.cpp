#include "engine/files/memory_files.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace {
std::mutex sHeldFilesMutex;
// A null entry holds its path as a missing file.
std::unordered_map<std::string, std::shared_ptr<std::vector<uint8_t>>> sHeld;
// Lets every read of a game that holds nothing skip the lock.
std::atomic<bool> sAnyHeld{false};

// The path as one key: components folded to lower case and joined by '/', "." and empty ones
// dropped, ".." stepping back. Nullopt for a path that leaves the folder, which no held file matches.
// Built in one string of the path's length: every file look-up of a fuzz run passes here.
std::optional<std::string> KeyOf(std::string_view gamePath) {
    std::string key;
    key.reserve(gamePath.size());
    size_t begin = 0;
    for (size_t i = 0; i <= gamePath.size(); ++i) {
        if (i < gamePath.size() && gamePath[i] != '/' && gamePath[i] != '\\') continue;
        const std::string_view part = gamePath.substr(begin, i - begin);
        begin = i + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (key.empty()) return std::nullopt;
            const size_t separator = key.rfind('/');
            key.resize(separator == std::string::npos ? 0 : separator);
            continue;
        }
        if (!key.empty()) key.push_back('/');
        for (char c : part) key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return key;
}

template <typename Fn>
auto WithHeld(std::string_view gamePath, Fn fn)
    -> decltype(fn(std::declval<std::shared_ptr<std::vector<uint8_t>>&>())) {
    if (!sAnyHeld.load()) return std::nullopt;
    const std::optional<std::string> key = KeyOf(gamePath);
    if (!key) return std::nullopt;
    std::lock_guard lock(sHeldFilesMutex);
    auto found = sHeld.find(*key);
    if (found == sHeld.end()) return std::nullopt;
    return fn(found->second);
}

// Puts the bytes in the held file, in place while no reader shares its old bytes (a fuzz run holds
// files of a megabyte thousands of times), else in new storage. Called under the lock.
void Assign(std::shared_ptr<std::vector<uint8_t>>& held, std::span<const uint8_t> bytes) {
    if (held && held.use_count() == 1) {
        held->assign(bytes.begin(), bytes.end());
    } else {
        held = std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
    }
}
}  // namespace

void File_HoldInMemory(std::string_view gamePath, std::span<const uint8_t> bytes) {
    const std::optional<std::string> key = KeyOf(gamePath);
    if (!key) return;
    std::lock_guard lock(sHeldFilesMutex);
    Assign(sHeld[*key], bytes);
    sAnyHeld = true;
}

void File_HoldMissing(std::string_view gamePath) {
    const std::optional<std::string> key = KeyOf(gamePath);
    if (!key) return;
    std::lock_guard lock(sHeldFilesMutex);
    sHeld[*key] = nullptr;
    sAnyHeld = true;
}

void File_ReleaseHeldFiles() {
    std::lock_guard lock(sHeldFilesMutex);
    sHeld.clear();
    sAnyHeld = false;
}

std::optional<std::vector<uint8_t>> File_HeldBytes(std::string_view gamePath) {
    const std::shared_ptr<const std::vector<uint8_t>> held = File_HeldShared(gamePath);
    if (!held) return std::nullopt;
    return *held;
}

std::shared_ptr<const std::vector<uint8_t>> File_HeldShared(std::string_view gamePath) {
    const auto shared = WithHeld(gamePath, [](std::shared_ptr<std::vector<uint8_t>>& held) {
        return std::optional<std::shared_ptr<const std::vector<uint8_t>>>(held);
    });
    return shared.value_or(nullptr);
}

std::optional<uint64_t> File_HeldSize(std::string_view gamePath) {
    const auto size = WithHeld(gamePath, [](std::shared_ptr<std::vector<uint8_t>>& held) {
        return std::optional<std::optional<uint64_t>>(held ? std::optional<uint64_t>(held->size()) : std::nullopt);
    });
    return size.value_or(std::nullopt);
}

bool File_ReplaceHeld(std::string_view gamePath, std::span<const uint8_t> bytes) {
    const std::optional<bool> replaced = WithHeld(gamePath, [&](std::shared_ptr<std::vector<uint8_t>>& held) {
        Assign(held, bytes);
        return std::optional<bool>(true);
    });
    return replaced.value_or(false);
}

bool File_IsHeld(std::string_view gamePath) {
    return WithHeld(gamePath, [](std::shared_ptr<std::vector<uint8_t>>&) { return std::optional<bool>(true); })
        .value_or(false);
}

bool File_DeleteHeld(std::string_view gamePath) {
    const std::optional<bool> deleted = WithHeld(gamePath, [](std::shared_ptr<std::vector<uint8_t>>& held) {
        const bool present = held != nullptr;
        held = nullptr;
        return std::optional<bool>(present);
    });
    return deleted.value_or(false);
}
