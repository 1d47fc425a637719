/*
 * Checks the asynchronous loader. File_Load starts reading a game path into a FileLoad record,
 * File_LoadWait blocks until the record's done flag is set, and the succeeded and data fields then
 * hold the outcome. SetUp calls File_Init and TearDown calls File_Shutdown because loads need the
 * initialised library. Failures are reported by File_Load's return value with the record already
 * marked done, so waiting on them never blocks.
 */
#include "engine/files/file_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/file_library.h"
#include "tests/support/temp_folder.h"

namespace {
class FileLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        File_SetGameFolder(folder.path());
        File_Init();
    }
    void TearDown() override { File_Shutdown(); }

    // Mixing in i / 256 breaks the 256-byte period, so a misplaced block shows up. For example,
    // byte 0 is 0, and byte 256 is 1 because 1792 + 1 = 1793 has low byte 1.
    static std::vector<uint8_t> Pattern(size_t size) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
        return bytes;
    }

    TempFolder folder;
};

TEST_F(FileLoadTest, LoadsAFileOfSeveralChunks) {
    // Two full chunks and a partial one.
    const std::vector<uint8_t> bytes = Pattern(2 * kFileChunkSize + 100);
    folder.write("data/big.dat", bytes);
    FileLoad load;
    size_t size = 0;
    // The size out-parameter is filled when the load starts, before any wait.
    ASSERT_TRUE(File_Load("DATA/BIG.DAT", load, &size));
    EXPECT_EQ(size, bytes.size());
    // data is only compared after waiting, once done is set.
    File_LoadWait(load);
    ASSERT_TRUE(load.done.load());
    EXPECT_TRUE(load.succeeded);
    EXPECT_EQ(load.data, bytes);
}

TEST_F(FileLoadTest, ZeroLengthFileSucceedsEmpty) {
    folder.write("empty.dat", {});
    FileLoad load;
    // An empty file still starts a load and ends with succeeded set and no data.
    ASSERT_TRUE(File_Load("empty.dat", load));
    File_LoadWait(load);
    EXPECT_TRUE(load.done.load());
    EXPECT_TRUE(load.succeeded);
    EXPECT_TRUE(load.data.empty());
}

TEST_F(FileLoadTest, FailuresAreReportedAtOnceAndMarkTheRecordDone) {
    folder.write("small.dat", {1, 2, 3});
    // A missing file, an escaping path, and an empty path all fail at once.
    for (const char* path : {"missing.dat", "../small.dat", ""}) {
        SCOPED_TRACE(path);
        FileLoad load;
        EXPECT_FALSE(File_Load(path, load));
        EXPECT_TRUE(load.done.load());
        EXPECT_FALSE(load.succeeded);
    }
    // After shutdown, even an existing file cannot be loaded.
    File_Shutdown();
    FileLoad load;
    EXPECT_FALSE(File_Load("small.dat", load));
    EXPECT_TRUE(load.done.load());
    EXPECT_FALSE(load.succeeded);
}

TEST_F(FileLoadTest, RecordCanBeReusedForAnotherLoad) {
    folder.write("one.dat", {1});
    folder.write("two.dat", {2, 2});
    FileLoad load;
    ASSERT_TRUE(File_Load("one.dat", load));
    // A second start on the same record, possibly while the first is still reading, leaves only
    // the second file's bytes after the wait.
    ASSERT_TRUE(File_Load("two.dat", load));
    File_LoadWait(load);
    EXPECT_TRUE(load.succeeded);
    EXPECT_EQ(load.data, (std::vector<uint8_t>{2, 2}));
    // A failed start also clears the data left by the previous load.
    EXPECT_FALSE(File_Load("missing.dat", load));
    EXPECT_TRUE(load.data.empty());
}

TEST_F(FileLoadTest, RecordGoingAwayStopsAndJoinsItsThread) {
    folder.write("big.dat", Pattern(64 * kFileChunkSize));
    // Each record is destroyed at the end of its iteration while a 64-chunk load may still be
    // running. The test passes only if that neither hangs nor crashes.
    for (int i = 0; i < 8; ++i) {
        FileLoad load;
        ASSERT_TRUE(File_Load("big.dat", load));
    }
}
}  // namespace
