#pragma once
// One running copy of a program: an exclusive advisory lock on a lock file, held until
// InstanceLock_Release or the end of the process (the system drops it even after a crash).
#include <filesystem>
#include <string_view>

enum class InstanceLockError { None, HeldElsewhere, CannotCreate };

// The lock file for a name: "$XDG_RUNTIME_DIR/<name>.lock", else "<temp>/<name>-<uid>.lock".
std::filesystem::path InstanceLock_PathFor(std::string_view name);
// Takes the lock. False when another process holds it or the file cannot be opened; error (when
// given) tells which. Taking a lock this process already holds succeeds.
bool InstanceLock_Acquire(const std::filesystem::path& file, InstanceLockError* error = nullptr);
void InstanceLock_Release();
