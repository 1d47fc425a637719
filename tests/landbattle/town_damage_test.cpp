/*
 * Tests the per-town building damage files: how records are encoded and decoded, how unloading a
 * town scene writes its damaged buildings, how a load answers damage lookups, and how the monthly
 * repair shrinks and removes records. The fixture points the game folder at a temporary folder,
 * zeroes each town's damage count, blocked flag and size, and makes town 12 the loaded town. Its
 * destructor reloads with no town, so no damage table outlives the test, then restores the saved
 * town array. Writing and loading key on gLoadedTown, and the repair keys on each town's
 * damagedBuildings count, which GiveFile keeps in step with the file it writes.
 */
#include "landbattle/town_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "engine/files/game_folder.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "tests/support/diagnostic_capture.h"
#include "tests/support/temp_folder.h"

namespace {
constexpr int kDamageTown = 12;
constexpr int32_t kBarn = 0;         // destructible, strength 125
constexpr int32_t kChurch = 5;       // destructible, strength 400
constexpr int32_t kDryYard = 10;     // not destructible
constexpr int32_t kShipWright = 20;  // destructible, strength 200
constexpr int32_t kTurretWall = 45;  // destructible, strength 400

// Builds a record with the DAM tag; the four copied bytes include the tag's terminator.
TownDamageRecord DamageRecord(int32_t x, int32_t y, int32_t type, int16_t damage, uint8_t half = 0) {
    TownDamageRecord record{};
    record.x = x;
    record.y = y;
    record.type = type;
    record.damage = damage;
    std::memcpy(record.tag, "DAM", 4);
    record.halfDestroyed = half;
    return record;
}

// The records' bytes without a closing record.
std::vector<uint8_t> DamageBytesWithoutEnd(const std::vector<TownDamageRecord>& records) {
    // The encoder appends a closing record, so dropping one record's worth of bytes leaves the
    // records unclosed.
    std::vector<uint8_t> bytes = Bldg_EncodeDamage(records);
    bytes.resize(bytes.size() - kTownDamageRecordSize);
    return bytes;
}

// x starts at 1 because a record whose x is 0 ends reading.
std::vector<TownDamageRecord> ManyDamageRecords(size_t count) {
    std::vector<TownDamageRecord> records;
    for (size_t i = 0; i < count; ++i) records.push_back(DamageRecord(static_cast<int32_t>(i + 1), 7, kBarn, 100));
    return records;
}

class TownDamageTest : public ::testing::Test {
protected:
    TownDamageTest() : savedTowns_(gTowns) {
        File_SetGameFolder(folder.path());
        for (TownRecord& town : gTowns) {
            town.damagedBuildings = 0;
            town.blocked = 0;
            town.size = 0;
        }
        gLoadedTown = kDamageTown;
    }
    ~TownDamageTest() override {
        Obj_DestroyAll();
        gLoadedTown = -1;
        Bldg_LoadDamageFile();
        gTowns = savedTowns_;
    }

    // Sets the scene position to 16 times the layout position, so a lookup by scene position can
    // be shown to miss.
    static Building* AddBuilding(int32_t type, int32_t x, int32_t y, uint16_t damage, int16_t strength) {
        Building* building = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        building->buildingType = static_cast<uint32_t>(type);
        building->layoutX = x;
        building->layoutY = y;
        building->header.x = x * 16;  // the scene's position is not the key
        building->header.y = y * 16;
        building->damage = damage;
        building->strength = strength;
        return building;
    }

    // The town's file as the repair or the unload left it, read back as the next load does.
    std::vector<TownDamageRecord> FileOf(int town) const {
        // A missing file reads as no records, which the repair cases expect once every record is
        // mended.
        const std::string path = Bldg_DamageFilePath(town);
        if (!folder.exists(path)) return {};
        return Bldg_DecodeDamage(folder.read(path));
    }

    // Sets damagedBuildings to the record count because the repair skips towns whose count is 0.
    // Also sets size, which fixes the monthly repair amount.
    void GiveFile(int town, const std::vector<TownDamageRecord>& records, uint16_t size) {
        folder.write(Bldg_DamageFilePath(town), Bldg_EncodeDamage(records));
        gTowns[static_cast<size_t>(town)].damagedBuildings = static_cast<int32_t>(records.size());
        gTowns[static_cast<size_t>(town)].size = size;
    }

    TempFolder folder;

private:
    std::array<TownRecord, kTownCount> savedTowns_;
};

TEST_F(TownDamageTest, TheRecordLiesAtItsFileOffsetsAndTheClosingRecordIsItsTagAlone) {
    // Every field's in-memory offset equals its file offset.
    EXPECT_TRUE(Layout_CoversRecord(kTownDamageRecordLayout));
    for (const FieldSpec& field : kTownDamageRecordLayout.fields) EXPECT_EQ(field.memory, field.offset) << field.name;

    // Chosen to show the byte widths: -2 becomes 0xFFFFFFFE in four bytes and -300 becomes 0xFED4
    // in two. x, y, type and damage sit at offsets 0, 4, 8 and 12, then come the tag at 14, the
    // half flag at 18 and padding at 19.
    TownDamageRecord record = DamageRecord(0x01020304, -2, 20, -300, 1);
    record.pad19 = 0xA5;
    const std::vector<uint8_t> bytes = Bldg_EncodeDamage({&record, 1});
    ASSERT_EQ(bytes.size(), 2 * kTownDamageRecordSize);
    EXPECT_EQ(Wire_LoadU32(&bytes[0]), 0x01020304u);
    EXPECT_EQ(Wire_LoadU32(&bytes[4]), 0xFFFFFFFEu);
    EXPECT_EQ(Wire_LoadU32(&bytes[8]), 20u);
    EXPECT_EQ(Wire_LoadU16(&bytes[12]), 0xFED4);
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[14]), "DAM");
    EXPECT_EQ(bytes[18], 1);
    EXPECT_EQ(bytes[19], 0xA5) << "the padding byte is carried";
    // The closing record is all zero except for END at the tag's offset.
    std::vector<uint8_t> closing(kTownDamageRecordSize, 0);
    std::memcpy(&closing[14], "END", 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kTownDamageRecordSize, bytes.end()), closing);

    const std::vector<TownDamageRecord> read = Bldg_DecodeDamage(bytes);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(std::memcmp(&read[0], &record, sizeof record), 0);

    // The file codec and the field table agree on every byte.
    Writer table;
    Layout_Encode(kTownDamageRecordLayout, &record, table, {});
    EXPECT_EQ(table.data(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + kTownDamageRecordSize));
    TownDamageRecord fromTable{};
    Reader reader(bytes);
    Layout_Decode(kTownDamageRecordLayout, reader, &fromTable, {});
    EXPECT_EQ(std::memcmp(&fromTable, &record, sizeof record), 0);
}

TEST_F(TownDamageTest, ReadingStopsAtTheEndTagAZeroXOrTheLastWholeRecord) {
    // Each case pairs bytes with the records expected. The END tag, a record with x 0, the last
    // whole record and the record limit each stop reading. 19 bytes is shorter than a record and
    // reads nothing.
    const std::vector<TownDamageRecord> two = {DamageRecord(100, 1, kBarn, 5), DamageRecord(200, 2, kChurch, 6)};
    std::vector<TownDamageRecord> zeroX = two;
    zeroX.insert(zeroX.begin() + 1, DamageRecord(0, 3, kBarn, 7));
    // Two separately encoded records are joined, so the first one's END arrives before the second.
    std::vector<uint8_t> afterEnd = Bldg_EncodeDamage({two.data(), 1});
    const std::vector<uint8_t> tail = Bldg_EncodeDamage({two.data() + 1, 1});
    afterEnd.insert(afterEnd.end(), tail.begin(), tail.end());
    std::vector<uint8_t> cut = DamageBytesWithoutEnd(two);
    // Taking three bytes off the unclosed pair leaves the second record partial.
    cut.resize(cut.size() - 3);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t records;
        int32_t lastX;
    } cases[] = {
        {"closed", Bldg_EncodeDamage(two), 2, 200},
        {"records after the end tag", afterEnd, 1, 100},
        {"a record whose x is 0", Bldg_EncodeDamage(zeroX), 1, 100},
        {"no end tag", DamageBytesWithoutEnd(two), 2, 200},
        {"cut inside its last record", cut, 1, 100},
        {"shorter than a record", std::vector<uint8_t>(19, 0x41), 0, 0},
        {"empty", {}, 0, 0},
        {"4,097 records", Bldg_EncodeDamage(ManyDamageRecords(kTownDamageRecordLimit + 1)), kTownDamageRecordLimit,
         static_cast<int32_t>(kTownDamageRecordLimit)},
    };
    for (const auto& c : cases) {
        const std::vector<TownDamageRecord> read = Bldg_DecodeDamage(c.bytes);
        EXPECT_EQ(read.size(), c.records) << c.what;
        EXPECT_EQ(read.empty() ? 0 : read.back().x, c.lastX) << c.what;
    }
}

TEST_F(TownDamageTest, TheUnloadWritesTheDamagedDestructibleBuildingsByTheirLayoutPosition) {
    // Of these six buildings only three reach the file. The whole church, the dry yard that cannot
    // be destroyed and the destroyed barn are left out.
    AddBuilding(kBarn, 640, 320, 62, 125);
    AddBuilding(kChurch, 700, 300, 0, 400);        // whole
    AddBuilding(kDryYard, 800, 300, 50, 32767);    // cannot be destroyed
    AddBuilding(kShipWright, 900, 310, 100, 200);  // half destroyed
    AddBuilding(kTurretWall, 960, 330, 199, 400);  // just below half
    Obj_Destroy(&AddBuilding(kBarn, 990, 340, 80, 125)->header);

    // A record is half destroyed when damage reaches strength halved in whole numbers: 62 of 125
    // and 100 of 200 are, but 199 of 400 is not. The half-destroyed shipwright sets the town's
    // blocked flag.
    ASSERT_TRUE(Bldg_WriteDamageFile());
    std::vector<TownDamageRecord> file = FileOf(kDamageTown);
    ASSERT_EQ(file.size(), 3u);
    std::sort(file.begin(), file.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    EXPECT_EQ(file[0].x, 640);
    EXPECT_EQ(file[0].y, 320);
    EXPECT_EQ(file[0].type, kBarn);
    EXPECT_EQ(file[0].damage, 62);
    EXPECT_EQ(file[0].halfDestroyed, 1) << "62 is half of 125 in whole numbers";
    EXPECT_EQ(file[1].type, kShipWright);
    EXPECT_EQ(file[1].halfDestroyed, 1);
    EXPECT_EQ(file[2].type, kTurretWall);
    EXPECT_EQ(file[2].halfDestroyed, 0);
    EXPECT_EQ(gTowns[kDamageTown].damagedBuildings, 3);
    EXPECT_EQ(gTowns[kDamageTown].blocked, 1) << "a half-destroyed shipyard";

    // The next load answers from what it read, by layout position and type.
    ASSERT_TRUE(Bldg_LoadDamageFile());
    // A half-destroyed record reads back as damage plus kHalfDestroyedMark, so 62 becomes 1062,
    // while 199 reads as stored. A lookup by scene position or by a different type misses.
    EXPECT_EQ(Bldg_ReadDamage(640, 320, kBarn), 1062);
    EXPECT_EQ(Bldg_ReadDamage(960, 330, kTurretWall), 199);
    EXPECT_EQ(Bldg_ReadDamage(640 * 16, 320 * 16, kBarn), 0);
    EXPECT_EQ(Bldg_ReadDamage(640, 320, kChurch), 0);
    EXPECT_EQ(Bldg_ReadDamage(700, 300, kChurch), 0);
}

TEST_F(TownDamageTest, AnUndamagedTownGetsAClosedEmptyFileAndKeepsItsBlockedFlag) {
    // An undamaged shipwright writes only the closing record, and damagedBuildings is reset from 4
    // to 0.
    AddBuilding(kShipWright, 900, 310, 0, 200);
    gTowns[kDamageTown].damagedBuildings = 4;
    gTowns[kDamageTown].blocked = 1;
    ASSERT_TRUE(Bldg_WriteDamageFile());
    std::vector<uint8_t> closing(kTownDamageRecordSize, 0);
    std::memcpy(&closing[14], "END", 4);
    EXPECT_EQ(folder.read(Bldg_DamageFilePath(kDamageTown)), closing);
    EXPECT_EQ(gTowns[kDamageTown].damagedBuildings, 0);
    EXPECT_EQ(gTowns[kDamageTown].blocked, 1) << "only the repair clears it";
}

// Damage belongs to the town whose scene is loaded; a place without a scene, or a home country
// past the towns, has no file and its record does not change.
TEST_F(TownDamageTest, WithoutALoadedTownNothingIsReadOrWritten) {
    AddBuilding(kShipWright, 900, 310, 150, 200);
    for (const int town : {-1, 80, 84, 85}) {
        gLoadedTown = town;
        EXPECT_FALSE(Bldg_WriteDamageFile()) << town;
        EXPECT_FALSE(Bldg_LoadDamageFile()) << town;
        EXPECT_EQ(Bldg_ReadDamage(900, 310, kShipWright), 0) << town;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "data"));
    for (const TownRecord& town : gTowns) {
        EXPECT_EQ(town.damagedBuildings, 0);
        EXPECT_EQ(town.blocked, 0);
    }
}

TEST_F(TownDamageTest, AMissingFileLoadsNoDamage) {
    // Loading town 12 finds 30 at (640, 320). The failed load for town 13 then empties what was
    // loaded.
    GiveFile(kDamageTown, {DamageRecord(640, 320, kBarn, 30)}, 0);
    ASSERT_TRUE(Bldg_LoadDamageFile());
    EXPECT_EQ(Bldg_ReadDamage(640, 320, kBarn), 30);
    gLoadedTown = kDamageTown + 1;
    EXPECT_FALSE(Bldg_LoadDamageFile());
    EXPECT_EQ(Bldg_ReadDamage(640, 320, kBarn), 0) << "the other town's damage is gone";
}

// Size 300 and two records repair trunc(300 / 15 / 2) + 1 = 11 points a record each month.
TEST_F(TownDamageTest, TheRepairTakesItsShareOffEachRecordAndDropsTheMended) {
    // Worked with the formula above. Size 300 over two records repairs 11 each, so 30 falls to 19
    // and 11 reaches 0 and is dropped; likewise 5 is dropped and 12 leaves 1. Size 0 is exempt and
    // changes nothing. Size 14 with one record gives 0 + 1 = 1. Size 60000 gives 4001, mending
    // 3000.
    const struct {
        const char* what;
        uint16_t size;
        std::vector<TownDamageRecord> records;
        std::vector<int16_t> left;
    } cases[] = {
        {"size 300, two records", 300, {DamageRecord(1, 1, kBarn, 30, 0), DamageRecord(2, 2, kChurch, 11, 0)}, {19}},
        {"damage 5 under a repair of 11", 300, {DamageRecord(1, 1, kBarn, 5), DamageRecord(2, 2, kChurch, 12)}, {1}},
        {"size 0 repairs nothing", 0, {DamageRecord(1, 1, kBarn, 30), DamageRecord(2, 2, kChurch, 1)}, {30, 1}},
        {"size 14 repairs a point", 14, {DamageRecord(1, 1, kBarn, 30)}, {29}},
        {"a large town mends all", 60000, {DamageRecord(1, 1, kBarn, 3000)}, {}},
    };
    for (const auto& c : cases) {
        GiveFile(kDamageTown, c.records, c.size);
        Bldg_RepairDamageFiles();
        std::vector<int16_t> left;
        for (const TownDamageRecord& record : FileOf(kDamageTown)) left.push_back(record.damage);
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_EQ(gTowns[kDamageTown].damagedBuildings, static_cast<int32_t>(c.left.size())) << c.what;
        // The file is removed once no record is left.
        EXPECT_EQ(folder.exists(Bldg_DamageFilePath(kDamageTown)), !c.left.empty()) << c.what;
    }
}

TEST_F(TownDamageTest, AHalfDestroyedBuildingStaysDestroyedUntilItsRecordIsDropped) {
    // 120 of 200 is half destroyed. With size 1500 and one record, a month repairs 1500 / 15 + 1 =
    // 101, leaving 19, and the half flag survives the repair.
    AddBuilding(kShipWright, 900, 310, 120, 200);
    ASSERT_TRUE(Bldg_WriteDamageFile());
    gTowns[kDamageTown].size = 1500;  // 100 + 1 a month
    Bldg_RepairDamageFiles();
    ASSERT_TRUE(Bldg_LoadDamageFile());
    EXPECT_EQ(Bldg_ReadDamage(900, 310, kShipWright), 19 + kHalfDestroyedMark);
    EXPECT_EQ(gTowns[kDamageTown].blocked, 1) << "a shipyard record is left";

    // The second repair takes away the remaining 19, so the record, the file, the count, the
    // blocked flag and the battle counters all go. The seed fixes the draw each repair makes for
    // each town.
    gTowns[kDamageTown].buildingsDestroyed = 3;
    gTowns[kDamageTown].civiliansKilled = 9;
    Rand_Seed(1);
    Bldg_RepairDamageFiles();
    EXPECT_FALSE(folder.exists(Bldg_DamageFilePath(kDamageTown)));
    EXPECT_EQ(gTowns[kDamageTown].damagedBuildings, 0);
    EXPECT_EQ(gTowns[kDamageTown].blocked, 0);
    EXPECT_EQ(gTowns[kDamageTown].buildingsDestroyed, 0) << "a mended town forgets its battle";
    EXPECT_EQ(gTowns[kDamageTown].civiliansKilled, 0);
    ASSERT_FALSE(Bldg_LoadDamageFile());
    EXPECT_EQ(Bldg_ReadDamage(900, 310, kShipWright), 0);
}

TEST_F(TownDamageTest, TheShipyardIsFreedOnceNoShipWrightRecordIsLeft) {
    // Size 300 over two records repairs 11. The shipwright's 5 is dropped while the barn's 90
    // falls to 79, and with no shipwright record left the flag clears.
    GiveFile(kDamageTown, {DamageRecord(1, 1, kShipWright, 5, 1), DamageRecord(2, 2, kBarn, 90)}, 300);
    gTowns[kDamageTown].blocked = 1;
    Bldg_RepairDamageFiles();
    EXPECT_EQ(gTowns[kDamageTown].damagedBuildings, 1);
    EXPECT_EQ(gTowns[kDamageTown].blocked, 0);
}

TEST_F(TownDamageTest, ATownWithoutRecordsKeepsItsFileAndFlag) {
    // A file with no records and a count of 0 stays, and so does the flag. Town 13's count is
    // forced to 0, which keeps its 50 untouched.
    GiveFile(kDamageTown, {}, 300);
    gTowns[kDamageTown].blocked = 1;
    GiveFile(kDamageTown + 1, {DamageRecord(1, 1, kBarn, 50)}, 300);
    gTowns[kDamageTown + 1].damagedBuildings = 0;
    Bldg_RepairDamageFiles();
    EXPECT_TRUE(folder.exists(Bldg_DamageFilePath(kDamageTown)));
    EXPECT_EQ(gTowns[kDamageTown].blocked, 1);
    EXPECT_EQ(FileOf(kDamageTown + 1).at(0).damage, 50) << "a count of 0 leaves the file alone";
}

// One draw per town 0..79 in order, before its count is looked at, clears the recent-battle bytes
// one time in eleven.
TEST_F(TownDamageTest, EveryTownDrawsOnceForItsRecentBattleWhateverItsDamage) {
    for (TownRecord& town : gTowns) {
        town.buildingsDestroyed = 1;
        town.civiliansKilled = 2;
    }
    GiveFile(3, {DamageRecord(1, 1, kBarn, 500)}, 300);
    GiveFile(40, {DamageRecord(1, 1, kBarn, 500)}, 300);
    constexpr uint32_t kSeed = 2024;
    Rand_Seed(kSeed);
    std::vector<bool> cleared;
    // Replays the draws the repair will make, one for each town below kDamagedTownCount. A draw
    // whose remainder by 11 is 5 clears that town.
    for (int town = 0; town < kDamagedTownCount; ++town) cleared.push_back(Rand_Next() % 11 == 5);
    Rand_Seed(kSeed);
    Bldg_RepairDamageFiles();
    int clearedCount = 0;
    for (int town = 0; town < kTownCount; ++town) {
        const TownRecord& record = gTowns[static_cast<size_t>(town)];
        const bool expected = town < kDamagedTownCount && cleared[static_cast<size_t>(town)];
        EXPECT_EQ(record.buildingsDestroyed, expected ? 0 : 1) << town;
        EXPECT_EQ(record.civiliansKilled, expected ? 0 : 2) << town;
        clearedCount += expected;
    }
    EXPECT_GT(clearedCount, 0) << "the seed draws at least one clearing";
    // Towns 3 and 40 each repair 300 / 15 / 1 + 1 = 21, so 500 falls to 479 whatever the draws.
    EXPECT_EQ(FileOf(3).at(0).damage, 479);
    EXPECT_EQ(FileOf(40).at(0).damage, 479);
}

TEST_F(TownDamageTest, HostileFilesAreRepairedWithoutOverrun) {
    // Taking seven bytes off two unclosed records leaves the second one cut.
    std::vector<uint8_t> cut = DamageBytesWithoutEnd({DamageRecord(1, 1, kBarn, 40), DamageRecord(2, 2, kBarn, 40)});
    cut.resize(cut.size() - 7);
    // Size 150 fixes the repair amount. Two counted records give 6, so the one whole record of 40
    // survives. Three give 4. The limit-plus-one case keeps only the limit's records, each losing
    // 1 from 100. A file over kTownDamageFileLimit is dropped with one diagnostic line. An empty
    // file with a count of 2 leaves nothing and reports nothing.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t count;
        int32_t left;
        bool diagnosed;
    } cases[] = {
        {"cut inside a record", cut, 2, 1, false},
        {"no end tag", DamageBytesWithoutEnd(ManyDamageRecords(3)), 3, 3, false},
        {"4,097 records", Bldg_EncodeDamage(ManyDamageRecords(kTownDamageRecordLimit + 1)),
         static_cast<int32_t>(kTownDamageRecordLimit + 1), static_cast<int32_t>(kTownDamageRecordLimit), false},
        {"larger than 1 MB", std::vector<uint8_t>(kTownDamageFileLimit + 1, 0x41), 5, 0, true},
        {"a count the file does not hold", {}, 2, 0, false},
    };
    for (const auto& c : cases) {
        folder.write(Bldg_DamageFilePath(kDamageTown), c.bytes);
        gTowns[kDamageTown].damagedBuildings = c.count;
        gTowns[kDamageTown].size = 150;
        // Each line the repair reports ends in a newline, so the newline count is the diagnostic
        // count.
        DiagnosticCapture capture;
        Bldg_RepairDamageFiles();
        const std::string lines = capture.Finish();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), c.diagnosed ? 1 : 0) << c.what << lines;
        EXPECT_EQ(gTowns[kDamageTown].damagedBuildings, c.left) << c.what;
        EXPECT_EQ(static_cast<int32_t>(FileOf(kDamageTown).size()), c.left) << c.what;
    }
}
}  // namespace
