/*
 * Checks how game paths map to real paths. Either slash separates components, each component is
 * matched against real names without regard to case, "." and ".." are folded away, and absolute,
 * rooted, or drive-letter paths, or paths climbing out of the game folder, are refused.
 * File_ResolvePath gives a path whether or not it exists. File_ResolveExisting also needs each
 * component to be in the cached folder indexes. An index is rebuilt when its folder's modification
 * time moves, and delete refreshes it. SetUp creates mixed-case names before pointing the library
 * at the folder.
 */
#include "engine/files/game_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/file_library.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("Data/Normal.dat", {1});
        folder.write("gfx/ms2/CM.bmp", {2});
        File_SetGameFolder(folder.path());
    }

    // Sorted so comparisons do not depend on directory order.
    std::vector<std::string> Entries(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path() / relative))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
};

// One resolution case: the game path, the expected result, and whether File_ResolveExisting should
// succeed.
struct ResolveCase {
    const char* gamePath;
    const char* expected;  // relative to the game folder; null when refused
    bool listed;           // every component an entry the folders' indexes hold
};

// A path is resolved whether it exists or not; an existing entry's resolution is also refused when
// a folder's index says a component is not there.
TEST_F(GameFolderTest, ResolvesInsideTheFolderAndRefusesEscapes) {
    // Components that match nothing keep the spelling given, as in "Data/missing/File.TXT". ".."
    // is folded before any lookup, so "missing/x/../.." reduces to the game folder itself and
    // counts as listed, while "missing/x/.." leaves an unlisted "missing".
    const ResolveCase cases[] = {
        {"data/normal.dat", "Data/Normal.dat", true},
        {"DATA\\NORMAL.DAT", "Data/Normal.dat", true},
        {"gfx\\MS2/cm.BMP", "gfx/ms2/CM.bmp", true},
        {"./Data//./normal.dat", "Data/Normal.dat", true},
        {"data/missing/File.TXT", "Data/missing/File.TXT", false},
        {"Missing/Dir/x.dat", "Missing/Dir/x.dat", false},
        {"data/normal.dat/inner", "Data/Normal.dat/inner", true},
        {"data/../GFX", "gfx", true},
        {"missing/../data/normal.dat", "Data/Normal.dat", true},
        {"data/missing/..", "Data", true},
        {"missing/x/../..", "", true},
        {"missing/x/..", "missing", false},
        {"", "", true},
        {"..", nullptr, false},
        {"../outside.dat", nullptr, false},
        {"data/../../outside.dat", nullptr, false},
        {"data\\..\\..\\outside.dat", nullptr, false},
        {"/etc/passwd", nullptr, false},
        {"\\temp\\x.dat", nullptr, false},
        {"C:\\x.dat", nullptr, false},
        {"c:x.dat", nullptr, false},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.gamePath);
        std::optional<fs::path> resolved = File_ResolvePath(c.gamePath);
        std::optional<fs::path> existing = File_ResolveExisting(c.gamePath);
        EXPECT_EQ(existing.has_value(), c.listed);
        if (!c.expected) {
            EXPECT_FALSE(resolved);
            continue;
        }
        ASSERT_TRUE(resolved);
        // An empty expected value means the folder itself. Appending "" would add a trailing
        // separator, which lexically_normal keeps, so the comparison would fail.
        fs::path expected = *c.expected ? folder.path() / c.expected : folder.path();
        EXPECT_EQ(resolved->lexically_normal(), expected.lexically_normal());
        if (existing) {
            // When both calls succeed, they must name the same place.
            EXPECT_EQ(*existing, *resolved);
        }
    }
}

// The 8-character view keeps the NUL inside the path, and it is refused rather than cut short at
// the NUL.
TEST_F(GameFolderTest, EmbeddedNulIsRefused) { EXPECT_FALSE(File_ResolvePath(std::string_view("data\0/x", 8))); }

TEST_F(GameFolderTest, ExactNameWinsOverFoldedOne) {
    folder.write("same.txt", {1});
    folder.write("SAME.txt", {2});
    // An exact spelling picks its own file even when another name folds to the same text.
    EXPECT_EQ(File_ResolvePath("same.txt")->filename(), "same.txt");
    EXPECT_EQ(File_ResolvePath("SAME.txt")->filename(), "SAME.txt");
    // With no exact match and two folded candidates, the test expects SAME.txt.
    EXPECT_EQ(File_ResolvePath("Same.TXT")->filename(), "SAME.txt");
}

TEST_F(GameFolderTest, FileMadeByAnotherProgramIsFoundAfterTheIndexWasBuilt) {
    // This first lookup builds Data's index.
    ASSERT_TRUE(File_Exists("data/normal.dat"));  // builds the index of Data
    folder.write("Data/Late.DAT", {3});
    // Creating the file moves Data's modification time, so the next lookup rescans and finds the
    // mixed-case name.
    EXPECT_EQ(File_ResolvePath("data/late.dat"), folder.path() / "Data/Late.DAT");
    EXPECT_TRUE(File_Exists("DATA/LATE.dat"));
}

// Misses in a folder unchanged since its index was built scan nothing and open nothing: the index
// is trusted. A file that appears while the folder's time stays put (set back here) is therefore
// not seen, even by its exact name, and is seen as soon as the time moves.
TEST_F(GameFolderTest, MissesInAnUnchangedFolderAreNotLookedUpAgain) {
    const fs::path data = folder.path() / "Data";
    // The time is set an hour back so it can be restored after the write below, making the index
    // look current.
    const fs::file_time_type old = fs::last_write_time(data) - std::chrono::hours(1);
    fs::last_write_time(data, old);
    ASSERT_TRUE(File_Exists("data/normal.dat"));  // builds the index of Data
    EXPECT_FALSE(File_Exists("data/late.dat"));
    folder.write("Data/Late.DAT", {3});
    // Restoring the old time hides the new file from every lookup.
    fs::last_write_time(data, old);
    EXPECT_FALSE(File_Exists("data/late.dat"));
    EXPECT_FALSE(File_Exists("Data/Late.DAT"));
    // Even a read by the exact name finds nothing, because the trusted index is the only source
    // consulted.
    EXPECT_FALSE(File_ReadWhole("Data/Late.DAT"));
    // Any change of the time, here one second, triggers a rescan.
    fs::last_write_time(data, old + std::chrono::seconds(1));
    EXPECT_TRUE(File_Exists("data/late.dat"));
    EXPECT_EQ(File_ReadWhole("Data/Late.DAT"), std::vector<uint8_t>{3});
}

TEST_F(GameFolderTest, DeleteRefreshesTheIndexSoANewNameIsKeptAsWritten) {
    const std::vector<uint8_t> bytes = {9};
    ASSERT_TRUE(File_Write("Data/Old.dat", bytes));
    // The delete refreshes Data's index. Without that, the write below would fold onto the stale
    // "Old.dat" name.
    ASSERT_TRUE(File_Delete("data/old.dat"));
    EXPECT_FALSE(File_Exists("data/old.dat"));
    ASSERT_TRUE(File_Write("DATA/OLD.DAT", bytes));
    // The new file keeps the spelling "OLD.DAT", while the existing "Data" folder is reused.
    EXPECT_EQ(Entries("Data"), (std::vector<std::string>{"Normal.dat", "OLD.DAT"}));
}

TEST_F(GameFolderTest, CreateFolderMakesParentsAndMatchesExistingOnes) {
    // "DATA" matches the existing Data folder, and the missing parents are created as spelled.
    EXPECT_TRUE(File_CreateFolder("DATA/Saves/Slot1"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "Data/Saves/Slot1"));
    EXPECT_TRUE(File_Exists("data/saves/slot1"));
    // An existing folder counts as success. A file standing in the path does not.
    EXPECT_TRUE(File_CreateFolder("data/saves"));
    EXPECT_FALSE(File_CreateFolder("data/normal.dat/sub"));
    EXPECT_FALSE(File_CreateFolder("../escape"));
}

TEST_F(GameFolderTest, DeleteRemovesFilesOnly) {
    // A folder is not deleted, and a missing file or an escaping path gives false.
    EXPECT_FALSE(File_Delete("data"));
    EXPECT_FALSE(File_Delete("data/missing.dat"));
    EXPECT_FALSE(File_Delete("../data/normal.dat"));
    EXPECT_TRUE(File_Delete("DATA/NORMAL.DAT"));
    EXPECT_TRUE(Entries("Data").empty());
}
}  // namespace
