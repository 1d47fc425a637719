/*
 * Checks the file library's whole-file read, bounded read, size query, write, and init/shutdown
 * against a fresh temporary game folder. Each test first points the library at that folder. Game
 * paths match names on disk without regard to case, and paths that leave the folder are refused.
 * Entries lets a test prove that a call left no extra file or folder behind.
 */
#include "engine/files/file_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
class FileLibraryTest : public ::testing::Test {
protected:
    // Without this, game paths would resolve against whatever folder an earlier test set.
    void SetUp() override { File_SetGameFolder(folder.path()); }

    // An empty relative path lists the game folder itself. The names are sorted because
    // directory_iterator gives no fixed order.
    std::vector<std::string> Entries(const std::string& relative = "") const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path() / relative))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
};

TEST_F(FileLibraryTest, ReadWholeGivesTheBytesAndEmptyForAZeroLengthFile) {
    folder.write("data/four.dat", {1, 2, 3, 4});
    folder.write("data/empty.dat", {});
    // "DATA/Four.dat" reaches data/four.dat, so each component is matched with case folded.
    EXPECT_EQ(File_ReadWhole("DATA/Four.dat"), (std::vector<uint8_t>{1, 2, 3, 4}));
    // A zero-length file gives a present but empty vector, which is distinct from the failure
    // results checked below.
    std::optional<std::vector<uint8_t>> empty = File_ReadWhole("data/empty.dat");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(File_ReadWhole("data/missing.dat"));
    // A folder is not a readable file, and a path escaping the game folder is refused even if the
    // target exists.
    EXPECT_FALSE(File_ReadWhole("data"));
    EXPECT_FALSE(File_ReadWhole("../four.dat"));
}

TEST_F(FileLibraryTest, ReadIntoReadsAtMostTheBufferAndLeavesTheRestUntouched) {
    folder.write("four.dat", {1, 2, 3, 4});
    std::array<uint8_t, 6> large;
    // The 0xEE sentinel shows which bytes the read left untouched.
    large.fill(0xEE);
    // The count is the file's length (4), not the buffer's (6).
    EXPECT_EQ(File_ReadInto("four.dat", large), 4u);
    EXPECT_EQ(large, (std::array<uint8_t, 6>{1, 2, 3, 4, 0xEE, 0xEE}));

    std::array<uint8_t, 2> small{};
    // With a 2-byte buffer only the first 2 of the 4 bytes are read.
    EXPECT_EQ(File_ReadInto("FOUR.DAT", small), 2u);
    EXPECT_EQ(small, (std::array<uint8_t, 2>{1, 2}));
    EXPECT_FALSE(File_ReadInto("missing.dat", small));
}

TEST_F(FileLibraryTest, SizeOfAnOpenFileKeepsItsPosition) {
    folder.write("five.dat", {1, 2, 3, 4, 5});
    std::optional<std::ifstream> file = File_OpenRead("five.dat");
    ASSERT_TRUE(file);
    // Seeking to 3 and then getting byte 4 (the byte at index 3) proves File_Size restores the
    // read position it moved.
    file->seekg(3);
    EXPECT_EQ(File_Size(*file), 5u);
    EXPECT_EQ(file->get(), 4);
}

TEST_F(FileLibraryTest, WriteReplacesTheExistingEntryWhateverItsCase) {
    folder.write("data/normal.dat", {1, 2, 3, 4, 5, 6});
    const std::vector<uint8_t> bytes = {7, 8};
    // The differently cased name reuses the existing entry. Its lower-case spelling stays, no
    // second file appears, and the 6 old bytes are cut down to the 2 written.
    ASSERT_TRUE(File_Write("Data/Normal.dat", bytes));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"data"}));
    EXPECT_EQ(Entries("data"), (std::vector<std::string>{"normal.dat"}));
    EXPECT_EQ(folder.read("data/normal.dat"), bytes);
}

TEST_F(FileLibraryTest, WriteCreatesAnEmptyFile) {
    ASSERT_TRUE(File_Write("empty.dat", {}));
    EXPECT_TRUE(folder.exists("empty.dat"));
    EXPECT_TRUE(folder.read("empty.dat").empty());
}

TEST_F(FileLibraryTest, FailedWriteLeavesNothingBehind) {
    folder.write("data/keep.dat", {1});
    const std::vector<uint8_t> bytes = {7, 8};
    EXPECT_FALSE(File_Write("missing/x.dat", bytes));  // folders are not created
    EXPECT_FALSE(File_Write("data", bytes));           // a folder is in the way
    EXPECT_FALSE(File_Write("../outside.dat", bytes));
    EXPECT_FALSE(File_Write("", bytes));
    // After four refused writes, the tree holds only data/keep.dat, so no partial or temporary
    // file remains.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"data"}));
    EXPECT_EQ(Entries("data"), (std::vector<std::string>{"keep.dat"}));
}

TEST_F(FileLibraryTest, InitialisationSetsTheChunkSize) {
    File_Init();
    // The chunk size is 16384 only between File_Init and File_Shutdown, and 0 afterwards.
    EXPECT_EQ(File_ChunkSize(), 16384u);
    File_Shutdown();
    EXPECT_EQ(File_ChunkSize(), 0u);
}
}  // namespace
