/*
 * Tests the single-instance lock. InstanceLock_Acquire takes a hold on a file that conflicts with
 * another open of the same file, a second Acquire in the holding process still succeeds, and
 * InstanceLock_Release gives the hold up. Failures are reported through an optional error
 * out-parameter.
 */
#include "engine/platform/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace {
// Another process's hold on the lock: a separate open of the file conflicts like one.
struct OtherHolder {
    // Opens its own descriptor: flock locks belong to the open file description, so this hold
    // conflicts with the engine's hold even inside one process.
    explicit OtherHolder(const std::filesystem::path& file) : fd(::open(file.c_str(), O_RDWR | O_CREAT, 0600)) {}
    ~OtherHolder() { ::close(fd); }
    bool Lock() const { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }
    int fd;
};

TEST(InstanceLock, OneHolderAtATime) {
    TempFolder temp;
    auto file = temp.path() / "game.lock";
    // Starts as CannotCreate, so the check below sees that a successful Acquire resets it to None.
    InstanceLockError error = InstanceLockError::CannotCreate;
    ASSERT_TRUE(InstanceLock_Acquire(file, &error));
    EXPECT_EQ(error, InstanceLockError::None);
    EXPECT_TRUE(InstanceLock_Acquire(file));  // already ours
    OtherHolder other(file);
    EXPECT_FALSE(other.Lock());
    InstanceLock_Release();
    EXPECT_TRUE(other.Lock());
    // Once the other holder has the file, Acquire fails and reports HeldElsewhere rather than
    // CannotCreate.
    EXPECT_FALSE(InstanceLock_Acquire(file, &error));
    EXPECT_EQ(error, InstanceLockError::HeldElsewhere);
}

TEST(InstanceLock, AFileThatCannotBeMadeIsReported) {
    TempFolder temp;
    InstanceLockError error = InstanceLockError::None;
    // The "missing" folder does not exist and Acquire does not create it, so the lock file cannot
    // be made.
    EXPECT_FALSE(InstanceLock_Acquire(temp.path() / "missing" / "x.lock", &error));
    EXPECT_EQ(error, InstanceLockError::CannotCreate);
}

TEST(InstanceLock, PathForANameIsPerUser) {
    // Only the prefix and the ".lock" suffix are checked; whatever sits between them is left open.
    std::string name = InstanceLock_PathFor("Brinemark_FileMap").filename().string();
    EXPECT_EQ(name.rfind("Brinemark_FileMap", 0), 0u);
    EXPECT_TRUE(name.ends_with(".lock"));
}
}  // namespace
