#include "engine/files/memory_files.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_library.h"
#include "tests/support/temp_folder.h"

namespace {
class MemoryFilesTest : public ::testing::Test {
protected:
    void SetUp() override { File_SetGameFolder(folder.path()); }
    void TearDown() override { File_ReleaseHeldFiles(); }

    TempFolder folder;
};

using Bytes = std::vector<uint8_t>;

TEST_F(MemoryFilesTest, AHeldFileHidesTheDisksAndMatchesAsGamePathsDo) {
    folder.write("Data/Econ/table.txt", {9, 9});
    File_HoldInMemory("Data/Econ/table.txt", Bytes{1, 2, 3});
    for (const char* path : {"Data/Econ/table.txt", "DATA\\econ\\TABLE.TXT", "./Data//Econ/x/../table.txt"}) {
        EXPECT_EQ(File_ReadWhole(path), (Bytes{1, 2, 3})) << path;
        EXPECT_EQ(File_SizeOf(path), 3u) << path;
        EXPECT_TRUE(File_Exists(path)) << path;
    }
    std::array<uint8_t, 2> two{};
    EXPECT_EQ(File_ReadInto("data/econ/table.txt", two), 2u);
    EXPECT_EQ(two, (std::array<uint8_t, 2>{1, 2}));
    // A path that leaves the folder is never a held file, even when it names the same place.
    EXPECT_FALSE(File_HeldBytes("../Data/Econ/table.txt"));
    EXPECT_FALSE(File_HeldBytes("Data/Econ/other.txt"));

    File_ReleaseHeldFiles();
    EXPECT_EQ(File_ReadWhole("Data/Econ/table.txt"), (Bytes{9, 9}));
    EXPECT_EQ(File_SizeOf("data/econ/TABLE.txt"), 2u);
}

TEST_F(MemoryFilesTest, AHeldFileNeedsNoFolderOnDiskAndTakesWhatTheGameWrites) {
    File_HoldInMemory("Saves/none/slot.sav", Bytes{});
    EXPECT_EQ(File_ReadWhole("Saves/none/slot.sav"), Bytes{});
    EXPECT_TRUE(File_Write("saves/NONE/slot.sav", Bytes{4, 5}));
    EXPECT_EQ(File_ReadWhole("Saves/none/slot.sav"), (Bytes{4, 5}));
    EXPECT_FALSE(folder.exists("Saves")) << "nothing reached the disk";

    File_HoldInMemory("Saves/none/slot.sav", Bytes{6});
    EXPECT_EQ(File_SizeOf("Saves/none/slot.sav"), 1u);
    // Paths that are not held still go to the disk.
    EXPECT_FALSE(File_Write("Saves/none/other.sav", Bytes{1}));
    EXPECT_FALSE(File_SizeOf("Saves/none/other.sav"));
}
// A reader that only reads shares the held bytes; holding or writing the path again gives it new
// bytes and leaves the shared ones as they were. A file on the disk is read whole.
TEST_F(MemoryFilesTest, ASharedReadOfAHeldFileCopiesNothingAndKeepsItsBytes) {
    File_HoldInMemory("Saves/slot.sav", Bytes{1, 2, 3});
    const std::shared_ptr<const Bytes> first = File_ReadShared("saves/SLOT.sav");
    ASSERT_TRUE(first);
    EXPECT_EQ(File_ReadShared("Saves/slot.sav")->data(), first->data()) << "the same bytes, not a copy";

    File_HoldInMemory("Saves/slot.sav", Bytes{4});
    EXPECT_TRUE(File_Write("Saves/slot.sav", Bytes{5, 6}));
    EXPECT_EQ(*first, (Bytes{1, 2, 3}));
    EXPECT_EQ(*File_ReadShared("Saves/slot.sav"), (Bytes{5, 6}));

    folder.write("Data/disk.bin", {7, 8});
    EXPECT_EQ(*File_ReadShared("data/DISK.bin"), (Bytes{7, 8}));
    EXPECT_FALSE(File_ReadShared("Data/none.bin"));
}

// A path held as missing hides the disk's file too; what the game writes there stays in memory
// and a delete makes it missing again, the disk's file untouched throughout.
TEST_F(MemoryFilesTest, APathHeldAsMissingTakesWritesAndDeletesInMemory) {
    folder.write("data/temp/5.nrh", {9});
    File_HoldMissing("Data/Temp/5.nrh");
    const auto expectMissing = [] {
        EXPECT_FALSE(File_ReadWhole("data/temp/5.nrh"));
        EXPECT_FALSE(File_ReadShared("data/temp/5.nrh"));
        EXPECT_FALSE(File_SizeOf("data/temp/5.nrh"));
        std::array<uint8_t, 1> one{};
        EXPECT_FALSE(File_ReadInto("data/temp/5.nrh", one));
        EXPECT_FALSE(File_Exists("data/temp/5.nrh"));
    };
    expectMissing();
    EXPECT_FALSE(File_Delete("data/temp/5.nrh")) << "nothing held to delete";

    EXPECT_TRUE(File_Write("data/temp/5.nrh", Bytes{1, 2}));
    EXPECT_EQ(File_ReadWhole("data/temp/5.nrh"), (Bytes{1, 2}));
    EXPECT_TRUE(File_Exists("data/temp/5.nrh"));
    EXPECT_TRUE(File_Delete("DATA/temp/5.nrh"));
    expectMissing();

    File_ReleaseHeldFiles();
    EXPECT_EQ(File_ReadWhole("data/temp/5.nrh"), Bytes{9});
}
}  // namespace
