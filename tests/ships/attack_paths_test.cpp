/*
 * Tests the attack-path file format and the steering that runs on it. Sets written by
 * Combat_WriteAttackPaths are checked byte by byte against the field layouts, read back by
 * Combat_ReadAttackPaths, and corrupted at chosen offsets to check each refusal message. Loading
 * fills the global gAttackPaths, which Combat_ChooseAttackPath and Combat_RunAttackPath then
 * consult for a ship chasing a target, so each behaviour test assigns gAttackPaths before calling
 * them. The BattleTest fixture frees the paths in its constructor and destructor, so no test
 * starts from another test's set.
 */
#include "ships/attack_paths.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/platform/headless_backend.h"
#include "tests/ships/battle_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// Builds a step with its last member value-initialised, so tests only spell out type, distance and
// angle.
AttackPathStep Step(uint32_t type, int32_t distance, uint8_t angle) { return {type, distance, angle, {}}; }

// Path 0 the default; path 1 for a ship astern of the target with 20 guns in mode 12.
AttackPathSet TwoPaths() {
    AttackPathSet set;
    // The five steps are shared by both paths: path 0 takes steps 0 and 1, and path 1 takes steps
    // 2 to 4. The first two members of each AttackPath are a start index and a count, as the
    // refusal cases on offsets 16 and 16 + 20 + 4 show.
    set.steps = {Step(2, 3000, 64), Step(6, 1500, 64), Step(3, 3500, 128), Step(4, 800, 64), Step(1, 400, 64)};
    // The third member is the path's number, which must equal its index. The bytes after it hold
    // the keys: both paths key mode 12, only path 1 keys 20 guns, and path 0 has 128 where path 1
    // has 0.
    set.paths = {AttackPath{0, 2, 0, 0, 128, 12, 0, 0}, AttackPath{2, 3, 1, 0, 0, 12, 20, 0}};
    return set;
}

bool SameSet(const AttackPathSet& a, const AttackPathSet& b) {
    // Sets are compared through their written bytes, so every written field counts and any member
    // the writer leaves out is ignored.
    auto bytes = [](const AttackPathSet& set) { return Combat_WriteAttackPaths(set); };
    return bytes(a) == bytes(b) && a.paths.size() == b.paths.size();
}

void PutU32(std::vector<uint8_t>& file, size_t offset, uint32_t value) {
    // Stores the value little-endian, low byte first, over four bytes; offset + 4 must not pass
    // the end of the file.
    for (size_t i = 0; i < 4; ++i) file[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

class AttackPathTest : public BattleTest {
protected:
    // Puts a brig 3,000 along y from a galleon at the origin, both with heading 0. It gives the
    // brig the mode and gun count that path 1 is keyed on.
    void SetUpChase() {
        ship = Place(CLASS_BRIG, 3, 0, 3000, 0);  // dead astern of the target
        target = Place(CLASS_GALLEON, 2, 0, 0, 0);
        ship->attackMode = 12;
        ship->guns = 20;
        ship->windDirection = 0;
    }
    ShipObject* ship = nullptr;
    ShipObject* target = nullptr;
};

TEST_F(AttackPathTest, FieldTablesMatchTheFile) {
    struct Case {
        const RecordLayout* layout;
        uint32_t size;
    };
    // The header is 16 bytes, a path record 20 and a step record 12, and Layout_CoversRecord is
    // expected to account for every byte of each.
    for (const Case& c :
         {Case{&kAttackPathHeaderLayout, 16}, Case{&kAttackPathLayout, 20}, Case{&kAttackPathStepLayout, 12}}) {
        EXPECT_EQ(c.layout->size, c.size) << c.layout->name;
        EXPECT_TRUE(Layout_CoversRecord(*c.layout)) << c.layout->name;
    }
    const std::vector<uint8_t> file = Combat_WriteAttackPaths(TwoPaths());
    // 16 + 2 × 20 + 5 × 12 = 116 bytes: the header, then the two paths, then the five steps.
    ASSERT_EQ(file.size(), 16u + 2 * 20 + 5 * 12);
    EXPECT_EQ(std::memcmp(file.data(), "PN02", 4), 0);
    Reader r(file);
    // After the four magic bytes the header holds the paths offset, the path count and the steps
    // offset; the steps start at 16 + 2 × 20 = 56.
    r.seek(4);
    EXPECT_EQ(r.u32(), 16u);  // paths
    EXPECT_EQ(r.i32(), 2);
    EXPECT_EQ(r.u32(), 56u);  // steps
    r.seek(16 + 20);          // path 1
    EXPECT_EQ(r.u32(), 2u);
    EXPECT_EQ(r.u32(), 3u);
    EXPECT_EQ(r.i32(), 1);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u8(), 12);
    EXPECT_EQ(r.u8(), 20);
    // Step 3 starts at 56 + 3 × 12 = 92 and must read type 4, distance 800 and angle 64, as built
    // by Step(4, 800, 64).
    r.seek(56 + 12 * 3);  // step 3
    EXPECT_EQ(r.u32(), 4u);
    EXPECT_EQ(r.i32(), 800);
    EXPECT_EQ(r.u8(), 64);
}

TEST_F(AttackPathTest, WrittenPathsReadBack) {
    AttackPathSet read;
    std::string error;
    ASSERT_TRUE(Combat_ReadAttackPaths(Combat_WriteAttackPaths(TwoPaths()), &read, &error)) << error;
    EXPECT_TRUE(SameSet(read, TwoPaths()));
    // Index 3 checks that the steps keep their order through the round trip, not just their bytes
    // in total.
    EXPECT_EQ(read.steps[3].distance, 800);
    // No paths at all is a valid file.
    ASSERT_TRUE(Combat_ReadAttackPaths(Combat_WriteAttackPaths({}), &read, &error));
    EXPECT_TRUE(read.paths.empty());
}

TEST_F(AttackPathTest, HostileFilesAreRefusedWithOneLine) {
    const std::vector<uint8_t> good = Combat_WriteAttackPaths(TwoPaths());
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        const char* message;
    };
    // Each case overwrites one little-endian word of a good file. Offsets 4, 8 and 12 are the
    // header's paths offset, path count and steps offset; 16 + 4 is path 0's count, 16 + 20 + 4 is
    // path 1's count and 16 + 20 + 8 is path 1's number. The count is read signed, so 0xFFFFFFFF
    // gives −1. Path 1 with count 4 would end at 2 + 4 = 6 steps, past the five that exist.
    const Case cases[] = {
        {"magic", 0, 0x33304E50, "Ship attack paths are out of date."},
        {"negative count", 8, 0xFFFFFFFF, "Ship attack paths refused: negative path count."},
        {"paths past the end", 8, 1000, "Ship attack paths refused: an array lies outside the file."},
        {"path offset past the end", 4, 0xFFFFFFF0, "Ship attack paths refused: an array lies outside the file."},
        {"step offset past the end", 12, 200, "Ship attack paths refused: an array lies outside the file."},
        {"no steps", 16 + 4, 0, "Ship attack paths refused: a path has no steps."},
        {"steps past the array", 16 + 20 + 4, 4, "Ship attack paths refused: a path's steps pass the step array."},
        {"first step past the array", 16, 0xFFFFFFFF, "Ship attack paths refused: a path's steps pass the step array."},
        {"number not its index", 16 + 20 + 8, 7, "Ship attack paths refused: a path's number is not its index."},
    };
    // A headless backend counts the system beeps; it is uninstalled again before the truncation
    // loop.
    HeadlessBackend backend;
    Sys_SetBackend(&backend);
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        PutU32(file, c.offset, c.value);
        AttackPathSet read;
        std::string error;
        const int beepsBefore = backend.Beeps();
        EXPECT_FALSE(Combat_ReadAttackPaths(file, &read, &error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // Only an out-of-date file sounds the system's warning.
        EXPECT_EQ(backend.Beeps() - beepsBefore, c.offset == 0 ? 1 : 0) << c.what;
    }
    Sys_SetBackend(nullptr);
    // Cut at every length: refused or read, never past the bytes.
    for (size_t size = 0; size < good.size(); ++size) {
        AttackPathSet read;
        std::string error;
        // std::span(good).first(size) hands the reader only the first size bytes.
        const bool ok = Combat_ReadAttackPaths(std::span(good).first(size), &read, &error);
        EXPECT_TRUE(ok || !error.empty()) << size;
        EXPECT_TRUE(size >= 16 || !ok) << size;
    }
}

TEST_F(AttackPathTest, LoadingKeepsNoPathsFromAMissingOrRefusedFile) {
    TempFolder folder;
    // Points the file functions at a fresh temporary folder and creates its data folder before the
    // write.
    File_SetGameFolder(folder.path());
    File_CreateFolder("data");
    ASSERT_TRUE(Combat_WriteAttackPathsFile(TwoPaths(), kAttackPathsPath));
    EXPECT_TRUE(Combat_LoadAttackPaths(kAttackPathsPath));
    EXPECT_EQ(gAttackPaths.paths.size(), 2u);
    std::vector<uint8_t> bad = Combat_WriteAttackPaths(TwoPaths());
    // Changing the first magic byte makes the file out of date, and the refused load must also
    // drop the two paths loaded just before.
    bad[0] = 'X';
    ASSERT_TRUE(File_Write(kAttackPathsPath, bad));
    EXPECT_FALSE(Combat_LoadAttackPaths(kAttackPathsPath));
    EXPECT_TRUE(gAttackPaths.paths.empty());
    // A missing file leaves gAttackPaths empty as well, steps included.
    EXPECT_FALSE(Combat_LoadAttackPaths("data/none.path"));
    EXPECT_TRUE(gAttackPaths.steps.empty());
}

TEST_F(AttackPathTest, ChoosingAPathByTheSituation) {
    SetUpChase();
    gAttackPaths = TwoPaths();
    // The ship at (0, 3000), astern of the target with mode 12 and 20 guns, matches path 1's keys.
    Combat_ChooseAttackPath(ship, target);
    EXPECT_EQ(ship->attackPath, 1);
    // 3,000 from the target: the first step reaching that far.
    EXPECT_EQ(ship->attackStep, 0);
    // Guns as far from path 1's key as from the default's: the first path stays.
    ship->guns = 10;
    Combat_ChooseAttackPath(ship, target);
    EXPECT_EQ(ship->attackPath, 0);
    // Farther than every step: the last one.
    ship->guns = 20;
    // At y = 9000 the ship is beyond path 1's farthest step (3,500), so it takes the last step.
    // The index is 2, counted within the path, not in the shared step array.
    ship->header.y = 9000;
    Combat_ChooseAttackPath(ship, target);
    EXPECT_EQ(ship->attackPath, 1);
    EXPECT_EQ(ship->attackStep, 2);
    // The default alone is taken whatever the keys.
    gAttackPaths.paths.resize(1);
    // With only path 0, 9,000 is past both of its steps (3,000 and 1,500), so the ship takes its
    // last step, index 1.
    Combat_ChooseAttackPath(ship, target);
    EXPECT_EQ(ship->attackPath, 0);
    EXPECT_EQ(ship->attackStep, 1);
    // No paths: none, and the ship steers at the target.
    gAttackPaths = {};
    Combat_ChooseAttackPath(ship, target);
    EXPECT_EQ(ship->attackPath, -1);
    // aim is preset so the test can see that a failed call leaves it untouched.
    MathPoint aim{1, 2};
    EXPECT_FALSE(Combat_AttackStepPoint(ship, target, &aim));
    EXPECT_EQ(aim.x, 1);
}

TEST_F(AttackPathTest, RunningAPathAppliesEachStepWithinReach) {
    SetUpChase();
    gAttackPaths = TwoPaths();
    target->header.heading = 0;
    // The first run chooses path 1, as in the choosing test, then applies its step 0, whose type 3
    // orders speed 255.
    Combat_RunAttackPath(ship, target);
    EXPECT_EQ(ship->attackPath, 1);
    EXPECT_EQ(ship->attackStepTimer, 255);
    // Step 0 of path 1 lies 3,500 astern of the target at (0, 3500); the ship at (0, 3000) is
    // within 2,560 of it: ordered speed 255.
    EXPECT_EQ(ship->orderedSpeed, 255);
    EXPECT_TRUE(ship->header.flags & OF_SPEED_OVERRIDE);
    // Being within reach of step 0 moves the ship on to step 1.
    EXPECT_EQ(ship->attackStep, 1);
    MathPoint aim{};
    ASSERT_TRUE(Combat_AttackStepPoint(ship, target, &aim));
    EXPECT_EQ(aim.x, 800 - 1);  // 800 abeam, the sine table's quarter turn falling one short
    EXPECT_EQ(aim.y, 0);
    // Far from the next point: nothing happens but the countdown.
    ship->header.x = 20000;
    // attackWord is the countdown that each run made far from the next point lowers by one.
    const int32_t countdown = ship->attackWord;
    Combat_RunAttackPath(ship, target);
    EXPECT_EQ(ship->attackStep, 1);
    EXPECT_EQ(ship->attackWord, countdown - 1);
    // At the last step, matching the target's speed scaled by the classes' top speeds.
    ship->attackStep = 2;
    target->currentSpeed = 200;
    ship->header.x = 0;
    ship->header.y = 400;
    Combat_RunAttackPath(ship, target);
    // 200 × 36 / 40 = 180.
    EXPECT_EQ(ship->orderedSpeed, 200 * 36 / 40);
    // Past the last step a path is chosen again.
    EXPECT_EQ(ship->attackPath, 1);
    EXPECT_EQ(ship->attackStep, 0);
}

TEST_F(AttackPathTest, StepTypesSetSpeedsOrStepTimes) {
    // Step types 2 to 5 order a speed, and types 6 to 12 set the step timer instead.
    const std::pair<uint32_t, int32_t> speeds[] = {{2, 128}, {3, 255}, {4, 64}, {5, 192}};
    const std::pair<uint32_t, int32_t> times[] = {{6, 150}, {7, 750},   {8, 1500}, {9, 375},
                                                  {10, 75}, {11, 1125}, {12, 225}};
    SetUpChase();
    // At y = 100 the ship lies within the 2,560 reach of the single zero-distance step on the
    // first run.
    ship->header.y = 100;
    for (auto [type, speed] : speeds) {
        gAttackPaths.steps = {Step(type, 0, 0)};
        gAttackPaths.paths = {AttackPath{0, 1, 0, 0, 0, 0, 0, 0}};
        // Setting attackPath to −1 forces a fresh choice, so the run takes up the new single-step
        // table.
        ship->attackPath = -1;
        ship->orderedSpeed = 0;
        Combat_RunAttackPath(ship, target);
        EXPECT_EQ(ship->orderedSpeed, speed) << type;
    }
    for (auto [type, ticks] : times) {
        gAttackPaths.steps = {Step(type, 0, 0)};
        // The single path from the speed loop stays; only the step's type changes.
        ship->attackPath = -1;
        Combat_RunAttackPath(ship, target);
        EXPECT_EQ(ship->attackStepTimer, ticks) << type;
    }
}

TEST_F(AttackPathTest, NothingWithoutALiveTargetAndSavedStepsOutsideThePathChooseAgain) {
    SetUpChase();
    gAttackPaths = TwoPaths();
    // A null target leaves the ship without a path, and so does a destroyed one.
    Combat_RunAttackPath(ship, nullptr);
    EXPECT_EQ(ship->attackPath, -1);
    Obj_Destroy(&target->header);
    Combat_RunAttackPath(ship, target);
    EXPECT_EQ(ship->attackPath, -1);
    target = Place(CLASS_GALLEON, 2, 0, 0, 0);
    ship->attackPath = 1;
    // A saved step past path 1's three steps must make the run choose again, leaving the step
    // index below 3.
    ship->attackStep = 77;
    ship->attackWord = 1000;
    Combat_RunAttackPath(ship, target);
    EXPECT_LT(ship->attackStep, 3);
    // Indexes outside the two loaded paths map to −1, and a valid index is returned as it is.
    EXPECT_EQ(Combat_PathIndexOrNone(5), -1);
    EXPECT_EQ(Combat_PathIndexOrNone(-3), -1);
    EXPECT_EQ(Combat_PathIndexOrNone(1), 1);
}
}  // namespace
