/*
 * Each lock is a non-blocking exclusive flock on an open file descriptor, which stays open in
 * gHeldLocks for as long as the lock is held. Acquiring a path already in the list succeeds
 * without opening it again. Release closes every descriptor at once, which drops all the locks.
 */
#include "engine/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {
struct HeldLock {
    std::filesystem::path file;
    int fd;
};
std::mutex gLockMutex;
std::vector<HeldLock> gHeldLocks;

void SetError(InstanceLockError* error, InstanceLockError value) {
    if (error) *error = value;
}
}  // namespace

std::filesystem::path InstanceLock_PathFor(std::string_view name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty XDG_RUNTIME_DIR is treated as unset.
    if (runtime && *runtime) return std::filesystem::path(runtime) / (std::string(name) + ".lock");
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    // The uid keeps users apart in a shared temp directory. For example, name "game" and uid 1000
    // give "/tmp/game-1000.lock".
    return temp / (std::string(name) + "-" + std::to_string(getuid()) + ".lock");
}

bool InstanceLock_Acquire(const std::filesystem::path& file, InstanceLockError* error) {
    std::lock_guard guard(gLockMutex);
    for (const HeldLock& held : gHeldLocks) {
        if (held.file == file) {
            SetError(error, InstanceLockError::None);
            return true;
        }
    }
    // O_CLOEXEC keeps programs started by exec from inheriting the descriptor and holding the lock
    // after this process ends.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, InstanceLockError::CannotCreate);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, because close may overwrite it.
        bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        SetError(error, busy ? InstanceLockError::HeldElsewhere : InstanceLockError::CannotCreate);
        return false;
    }
    gHeldLocks.push_back({file, fd});
    SetError(error, InstanceLockError::None);
    return true;
}

void InstanceLock_Release() {
    std::lock_guard guard(gLockMutex);
    // The file stays: removing it could let a third process lock a fresh file while a second
    // one still holds the old, unlinked one.
    for (const HeldLock& held : gHeldLocks) ::close(held.fd);
    gHeldLocks.clear();
}
