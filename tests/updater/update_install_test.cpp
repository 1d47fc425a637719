/*
 * Tests reading and writing the game folder in the key store, finding the game program, and
 * installing the carried resources into the game folder. Each test builds an UpdGameFixture, which
 * holds a temporary game folder and key store. It registers a language's folder with Register,
 * places an old program with InstallGame, then calls the Upd_ functions directly. The checks show
 * that existing folders and files are matched whatever their letter case and keep their spelling,
 * that new ones take the installer's spelling, and that a failed write keeps the old file.
 */
#include "updater/update_install.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>

#include "tests/updater/updater_fixture.h"

namespace fs = std::filesystem;

namespace {
// kFrench is the language numbered 12, whose program is Marebrune.exe and whose readme is
// Lisezmoi.rtf, as the language test's table states.
const UpdLanguage kFrench = Upd_Language(12);

// Lists every regular file under the folder as a path relative to it; folders are left out, so an
// empty folder, or one standing where a file should be, never appears. Sorting is by byte value,
// so capitals come first: "Gfx/..." and "Marebrune.exe" sort before "data/...".
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Looks only at the owner's execute bit, which the install must keep on the program and leave off
// data files.
bool Executable(const fs::path& file) {
    return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Upd_ReadGameFolder gives a folder only once the language's own key holds the folder value. No
// store, another language's key, or the right key with just a "Version" value each give nullopt,
// though Upd_KeyExists already sees the key in the third case.
TEST(UpdKeyStore, FolderIsReadFromTheLanguagesKey) {
    UpdGameFixture fx;
    EXPECT_EQ(Upd_ReadGameFolder(fx.Source(kFrench)), std::nullopt);  // no store at all
    fx.Register(Upd_Language(7));
    EXPECT_EQ(Upd_ReadGameFolder(fx.Source(kFrench)), std::nullopt);  // another game's key
    KeyStore_Write(fx.keys(), kFrench.registryKey, "Version", "6.0");
    EXPECT_TRUE(Upd_KeyExists(fx.keys(), kFrench.registryKey));
    EXPECT_EQ(Upd_ReadGameFolder(fx.Source(kFrench)), std::nullopt);  // key without "PATH"
    fx.Register(kFrench);
    EXPECT_EQ(Upd_ReadGameFolder(fx.Source(kFrench)), fx.game().string());
}

TEST(UpdKeyStore, ValueMustFitTheBuffer) {
    UpdGameFixture fx;
    // 259 characters plus the terminating zero fill a 260-byte buffer exactly; one more character
    // no longer fits, and the read gives nullopt rather than a cut value.
    std::string longest(259, 'a');
    KeyStore_Write(fx.keys(), "K", "PATH", longest);
    EXPECT_EQ(Upd_ReadRegString(fx.keys(), "K", "PATH", 260), longest);
    KeyStore_Write(fx.keys(), "K", "PATH", longest + "a");
    EXPECT_EQ(Upd_ReadRegString(fx.keys(), "K", "PATH", 260), std::nullopt);
}

TEST(UpdKeyStore, RegisteringRecordsAnAbsoluteFolder) {
    UpdGameFixture fx;
    ASSERT_TRUE(Upd_RegisterGameFolder(fx.keys(), kFrench, fx.game()));
    EXPECT_EQ(Upd_ReadGameFolder(fx.Source(kFrench)), fx.game().string());
    // A relative folder is stored resolved against the current working folder, so "relative/game"
    // reads back as current_path() / "relative/game".
    ASSERT_TRUE(Upd_RegisterGameFolder(fx.keys(), kFrench, "relative/game"));
    EXPECT_EQ(Upd_ReadGameFolder(fx.Source(kFrench)), (fs::current_path() / "relative/game").string());
    // A folder path of 261 characters is refused, and registering reports false.
    EXPECT_FALSE(Upd_RegisterGameFolder(fx.keys(), kFrench, "/" + std::string(260, 'a')));
}

TEST(UpdGamePath, FolderWithOrWithoutTrailingSeparatorGivesTheSameProgram) {
    UpdGameFixture fx;
    // The file is written as "marebrune.EXE" while the language names "Marebrune.exe": the lookup
    // matches regardless of case and gives back the spelling found on disk, as the checks below
    // show.
    fx.temp.write("game/marebrune.EXE", {1});
    std::string folder = fx.game().string();
    auto plain = Upd_GameFilePath(folder, kFrench.programFile);
    auto trailing = Upd_GameFilePath(folder + "/", kFrench.programFile);
    ASSERT_TRUE(plain && trailing);
    EXPECT_EQ(*plain, *trailing);
    EXPECT_EQ(*plain, fx.game() / "marebrune.EXE");
    EXPECT_TRUE(Upd_GameProgramFound(folder, kFrench));
    EXPECT_TRUE(Upd_GameProgramFound(folder + "/", kFrench));
    // An empty folder gives no path at all.
    EXPECT_FALSE(Upd_GameFilePath("", kFrench.programFile));
}

TEST(UpdGamePath, MissingProgramIsNotFound) {
    UpdGameFixture fx;
    fx.InstallGame(Upd_Language(7));  // another language's program
    EXPECT_FALSE(Upd_GameProgramFound(fx.game().string(), kFrench));
    // A folder carrying the program's name does not count as the program.
    fs::create_directories(fx.game() / "Marebrune.exe");  // a folder is no program
    EXPECT_FALSE(Upd_GameProgramFound(fx.game().string(), kFrench));
    EXPECT_FALSE(Upd_GameProgramFound((fx.temp.path() / "nowhere").string(), kFrench));
}

TEST(UpdInstall, WritesEveryFileIntoTheGamesOwnFolders) {
    UpdGameFixture fx;
    fx.AddInstallFiles();
    fx.Register(kFrench);
    fx.InstallGame(kFrench);
    // The game's folders and files as its installation spelled them.
    fx.temp.write("game/data/normal.dat", {9, 9});
    fx.temp.write("game/data/ECON/orientationtable.TXT", {9});
    // The new folders "Gfx/ms2" and "data/NR" take the installer's spelling. The existing "data"
    // and "ECON" folders and the two existing files are reused and overwritten in place, not
    // duplicated in another case.
    ASSERT_TRUE(Upd_InstallFiles(fx.Source(kFrench), kFrench));
    EXPECT_EQ(FilesBelow(fx.game()),
              (std::vector<std::string>{"Gfx/ms2/ms2.kxt", "Gfx/ms2/ms2.spb", "Lisezmoi.rtf", "Marebrune.exe",
                                        "data/ECON/GovernorBin/Tortuga.bin", "data/ECON/orientationtable.TXT",
                                        "data/NR/Cayman Islands_1624.nf", "data/NR/Cayman Islands_1624.roo",
                                        "data/normal.dat"}));
    EXPECT_EQ(fx.temp.read("game/Marebrune.exe"), UpdGameFixture::Content(155));
    EXPECT_EQ(fx.temp.read("game/Lisezmoi.rtf"), UpdGameFixture::Content(239));
    EXPECT_EQ(fx.temp.read("game/data/normal.dat"), UpdGameFixture::Content(147));
    EXPECT_EQ(fx.temp.read("game/data/ECON/orientationtable.TXT"), UpdGameFixture::Content(150));
    EXPECT_EQ(fx.temp.read("game/data/ECON/GovernorBin/Tortuga.bin"), UpdGameFixture::Content(237));
    // After the write the program is marked executable and a data file is not.
    EXPECT_TRUE(Executable(fx.game() / "Marebrune.exe"));
    EXPECT_FALSE(Executable(fx.game() / "data/normal.dat"));
}

TEST(UpdInstall, ReadmeFollowsTheLanguage) {
    struct Case {
        int number;
        const char* readme;
    };
    // Languages 16 and 9 carry a readme named ReadMe.rtf; 10 and 1 carry none. The program and
    // seven data files are always written, so the game folder ends with 9 or 8 files.
    for (Case c : {Case{10, nullptr}, Case{16, "ReadMe.rtf"}, Case{9, "ReadMe.rtf"}, Case{1, nullptr}}) {
        SCOPED_TRACE(c.number);
        UpdGameFixture fx;
        fx.AddInstallFiles();
        UpdLanguage lang = Upd_Language(c.number);
        fx.Register(lang);
        ASSERT_TRUE(Upd_InstallFiles(fx.Source(lang), lang));
        EXPECT_EQ(fx.temp.exists("game/ReadMe.rtf"), c.readme != nullptr);
        EXPECT_EQ(FilesBelow(fx.game()).size(), c.readme ? 9u : 8u);
    }
}

TEST(UpdInstall, ReadOnlyProgramIsReplacedAndStaysExecutable) {
    UpdGameFixture fx;
    fx.AddInstallFiles();
    fx.Register(kFrench);
    fx.InstallGame(kFrench);
    fs::path program = fx.game() / "Marebrune.exe";
    // With owner read and execute only, the program can no longer be written in place, yet the
    // install still replaces its content and keeps the execute bit.
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_TRUE(Upd_WriteResourceFile(fx.Source(kFrench), kUpdProgramResource, "Marebrune.exe"));
    EXPECT_EQ(fx.temp.read("game/Marebrune.exe"), UpdGameFixture::Content(155));
    EXPECT_TRUE(Executable(program));
}

TEST(UpdInstall, NothingIsWrittenWithoutResourceOrFolder) {
    UpdGameFixture fx;
    // Only resource 147 exists. Without a registered folder the write fails at once; once the
    // folder is registered, asking for the absent 148 fails too, and neither leaves a file.
    fx.Add(147, UpdGameFixture::Content(147));
    EXPECT_FALSE(Upd_WriteResourceFile(fx.Source(kFrench), 147, "Data/Normal.dat"));  // no folder
    fx.Register(kFrench);
    EXPECT_FALSE(Upd_WriteResourceFile(fx.Source(kFrench), 148, "Data/x.nf"));  // no resource
    EXPECT_TRUE(FilesBelow(fx.game()).empty());
}

// A file size limit stands in for a full disk: writes past it fail.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process. The previous handler and limit are saved so that the destructor puts both back.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit changes, so it stays within the saved hard limit and the destructor
        // can raise it back.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(UpdInstall, FailedWriteLeavesTheOldFileAndNoPartialOne) {
    UpdGameFixture fx;
    fx.Add(kUpdProgramResource, UpdGameFixture::Content(155));
    fx.Add(kUpdReadmeResource, UpdGameFixture::Content(239));
    // 64 KiB against a 16 KiB limit: this one resource cannot be written, while the others, each a
    // short text, can.
    fx.Add(151, std::vector<uint8_t>(64 * 1024, 0xAB));  // too big for the "disk"
    for (const UpdDataFile& file : kUpdDataFiles)
        if (file.id != 151) fx.Add(file.id, UpdGameFixture::Content(file.id));
    fx.Register(kFrench);
    fx.InstallGame(kFrench);
    // The old file sits in folders spelled "gfx/MS2", so the installer must find it by matching
    // case.
    fx.temp.write("game/gfx/MS2/ms2.spb", {'o', 'l', 'd'});
    bool done;
    {
        // The enclosing block lifts the limit before the files are read back and before other
        // tests run.
        FileSizeLimit limit(16 * 1024);
        done = Upd_InstallFiles(fx.Source(kFrench), kFrench);
    }
    EXPECT_FALSE(done);
    // Written before the failure, and kept.
    EXPECT_EQ(fx.temp.read("game/Marebrune.exe"), UpdGameFixture::Content(155));
    EXPECT_EQ(fx.temp.read("game/Lisezmoi.rtf"), UpdGameFixture::Content(239));
    // The failed file is the old one, and no temporary file is left beside it.
    EXPECT_EQ(fx.temp.read("game/gfx/MS2/ms2.spb"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    // The listing shows the install stopping at the failing file. The program and readme are
    // there, the old ms2.spb is unchanged, and no other data file or temporary file was written.
    EXPECT_EQ(FilesBelow(fx.game()), (std::vector<std::string>{"Lisezmoi.rtf", "Marebrune.exe", "gfx/MS2/ms2.spb"}));
}

TEST(UpdInstall, AFolderInTheWayFailsThatFileOnly) {
    UpdGameFixture fx;
    fx.AddInstallFiles();
    fx.Register(kFrench);
    // A folder named like the data file "Data/Normal.dat" stands where that file must go, so its
    // write cannot succeed.
    fs::create_directories(fx.game() / "Data" / "Normal.dat");
    EXPECT_FALSE(Upd_InstallFiles(fx.Source(kFrench), kFrench));
    // The program, the readme and the two Gfx files are written. The blocking folder is not a
    // regular file, so it does not show, and no file from the data folders appears.
    EXPECT_EQ(FilesBelow(fx.game()),
              (std::vector<std::string>{"Gfx/ms2/ms2.kxt", "Gfx/ms2/ms2.spb", "Lisezmoi.rtf", "Marebrune.exe"}));
}
}  // namespace
