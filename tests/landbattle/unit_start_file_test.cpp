// The landing party's start-position file: its bytes, what is written, what a read places, and
// short or hostile files.
#include "landbattle/unit_start_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/wire.h"
#include "engine/files/game_folder.h"
#include "landbattle/projectile_objects.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "tests/landbattle/land_unit_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// Relative name that the fixture's game folder resolves inside the temporary folder, so the
// writer, the reader and `Written`/`PutFile` all meet on the same file.
constexpr const char* kPath = "Unit_Start_Pos_Tortuga.txt";
constexpr int16_t kPlayerLevel = 11;  // the base courage a landing man would get from his kind

// What a unit on the field shows of its record.
struct Placed {
    uint8_t kind;
    int32_t x;
    int32_t y;
    uint8_t weapon;
    uint8_t active;
    uint8_t side;
    std::string name;
    bool operator==(const Placed&) const = default;
};

// Google Test finds this overload through argument lookup and uses it to print a `Placed` in
// failure messages, so a field mismatch shows readable numbers instead of raw object bytes.
void PrintTo(const Placed& p, std::ostream* os) {
    *os << "{kind " << int{p.kind} << " at " << p.x << "," << p.y << " weapon " << int{p.weapon} << " active "
        << int{p.active} << " side " << int{p.side} << " \"" << p.name << "\"}";
}

// Builds one record the way a file would hold it: active 1, side 5, and `snprintf` cuts a name
// longer than the field and always leaves it NUL-terminated.
UnitStartRecord Record(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, const char* name = "PIRATE_GREEN") {
    UnitStartRecord record{};
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.kind = kind;
    record.x = x;
    record.y = y;
    record.weapon = weapon;
    record.active = 1;
    record.side = 5;
    return record;
}

// Encodes a whole file with the view fixed at 3000, 4000, so that bytes 0–7 of every file built
// here are that view and records start at byte 8.
std::vector<uint8_t> FileOf(std::vector<UnitStartRecord> records) {
    UnitStartFile file;
    file.viewX = 3000;
    file.viewY = 4000;
    file.records = std::move(records);
    return Unit_EncodeStartPositions(file);
}

class UnitStartFileTest : public LandUnitFixture {
protected:
    UnitStartFileTest() {
        // The game folder is pointed at the fixture's own temporary folder before anything is read
        // or written; the member is already built when this body runs.
        File_SetGameFolder(folder_.path());
        gCampaign.standing = kPlayerLevel;
        gCameraX = gCameraY = gCameraGoalX = gCameraGoalY = 0;
        Flags_Clear(FLAG_REBUILD_BATTLE_PANEL);
    }
    ~UnitStartFileTest() override {
        gCampaign.standing = 0;
        gCameraX = gCameraY = gCameraGoalX = gCameraGoalY = 0;
        Flags_Clear(FLAG_REBUILD_BATTLE_PANEL);
    }

    // The live land units in the order they were made.
    static std::vector<LandUnit*> Units() {
        std::vector<LandUnit*> units;
        // Destroyed objects stay on the type chain, so they are skipped here; the chain is newest
        // first and the reverse gives creation order.
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
            if (!(o->flags & OF_DESTROYED)) units.push_back(Land_AsUnit(o));
        std::reverse(units.begin(), units.end());
        return units;
    }
    // Snapshot of what the field shows, for whole-party comparisons; names come straight from each
    // unit.
    static std::vector<Placed> Field() {
        std::vector<Placed> placed;
        for (const LandUnit* u : Units()) {
            const WorldObject& h = u->carried.header;
            placed.push_back({u->kind, h.x, h.y, u->weapon, u->active, h.side, u->name});
        }
        return placed;
    }
    static LandUnit* Officer(uint8_t kind, int32_t x, int32_t y, const char* name) {
        PersonRecord person{};
        Person_SetName(person, name);
        // A nonzero skill, so the round trip can show that reading a file does not bring skills
        // back.
        person.skills[0] = 4;
        return Unit_CreatePerson(kind, x, y, kWeaponCutlass, true, kPlayerSide, &person);
    }
    std::vector<uint8_t> Written() const { return folder_.read(kPath); }
    void PutFile(const std::vector<uint8_t>& bytes) const { folder_.write(kPath, bytes); }

    TempFolder folder_;
};

TEST_F(UnitStartFileTest, EmptyBattlefieldWritesTheViewAndAZeroEndRecord) {
    gCameraX = 0x01020304;
    gCameraY = -2;
    TownUnit(kUnitSoldierRegular, 1000, 1000);

    ASSERT_TRUE(Unit_WriteStartPositions(kPath));

    // The view takes 8 bytes, then one 88-byte end record; with no landing unit on the field that
    // record is all zeros except its name. The town soldier is not written.
    std::vector<uint8_t> expected(96, 0);
    Wire_StoreU32(expected.data(), 0x01020304);
    // A camera position of -2 is stored as its 32-bit two's-complement pattern.
    Wire_StoreU32(expected.data() + 4, 0xFFFFFFFE);
    std::memcpy(expected.data() + 8, "END", 4);
    EXPECT_EQ(Written(), expected);
}

TEST_F(UnitStartFileTest, RecordsHoldTheirFieldsAtTheirOffsetsAndTheEndRecordRepeatsTheLast) {
    Pirate(kUnitPirateGreen, 1234, 5678, kWeaponMusket);
    Officer(kUnitPirateCaptain, -20, 70000, "Jean Bart");

    ASSERT_TRUE(Unit_WriteStartPositions(kPath));
    const std::vector<uint8_t> bytes = Written();
    // View plus the captain, the man and the end record, 88 bytes each.
    ASSERT_EQ(bytes.size(), 8u + 3 * 88);

    // The chain holds the newest first: the captain, then the man.
    const uint8_t* captain = bytes.data() + 8;
    const uint8_t* man = captain + 88;
    EXPECT_STREQ(reinterpret_cast<const char*>(captain), "Jean Bart");
    EXPECT_STREQ(reinterpret_cast<const char*>(man), "PIRATE_GREEN");
    // Within a record: name in bytes 0–63, kind at 70, x at 72, y at 76, weapon at 84, active at
    // 85, side at 86, all stored through the `Wire_` helpers.
    EXPECT_EQ(man[70], kUnitPirateGreen);
    EXPECT_EQ(Wire_LoadU32(man + 72), 1234u);
    EXPECT_EQ(Wire_LoadU32(man + 76), 5678u);
    EXPECT_EQ(man[84], kWeaponMusket);
    EXPECT_EQ(man[85], 1);
    EXPECT_EQ(man[86], kPlayerSide);
    EXPECT_EQ(captain[70], kUnitPirateCaptain);
    EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(captain + 72)), -20);
    for (const uint8_t* record : {captain, man}) {
        const size_t nameEnd = std::strlen(reinterpret_cast<const char*>(record));
        for (size_t i = nameEnd; i < 64; ++i) EXPECT_EQ(record[i], 0) << "name byte " << i;
        // The remaining bytes between and after the fields are written as zero, whatever the unit
        // holds.
        for (size_t i : {64, 65, 66, 67, 68, 69, 71, 80, 81, 82, 83, 87}) EXPECT_EQ(record[i], 0) << "byte " << i;
    }

    const uint8_t* end = man + 88;
    EXPECT_EQ(std::memcmp(end, "END", 4), 0);
    // The end record's bytes after its first four equal those of the record before it, which here
    // is the man; on an empty field that record was all zeros.
    EXPECT_EQ(std::memcmp(end + 4, man + 4, 84), 0) << "past its name, the end record is the last one written";
}

TEST_F(UnitStartFileTest, OnlyTheActiveLandingPartyIsWritten) {
    TownUnit(kUnitSoldierRegular, 100, 100);
    TownUnit(kUnitCivilianMan, 200, 100);
    LandUnit* mortar = Unit_CreateMortar(nullptr, 300, 100, 2);
    mortar->active = 1;
    LandUnit* item = Projectile_NewObject(kUnitMissionItem, 400, 100, 0);
    item->active = 1;
    LandUnit* grenade = Projectile_NewObject(kWeaponGrenade, 500, 100, 0);
    grenade->active = 1;
    // Every unit made here is off the list for its own reason: town side, mortar, projectile
    // object, inactive, or destroyed. Only the cannon at 800 and the pirate at 700 remain.
    Unit_Create(kUnitPirateGreen, 600, 100, kWeaponCutlass, false, kPlayerSide, nullptr);
    Pirate(kUnitPirateGreen, 700, 100);
    Unit_Create(kUnitCannon, 800, 100, kWeaponCannonBall, true, kPlayerSide, nullptr);
    LandUnit* dead = Pirate(kUnitPirateGreen, 900, 100);
    Obj_Destroy(&dead->carried.header);

    ASSERT_TRUE(Unit_WriteStartPositions(kPath));
    const std::optional<UnitStartFile> file = Unit_DecodeStartPositions(Written());
    ASSERT_TRUE(file);
    std::vector<int32_t> written;
    for (const UnitStartRecord& record : file->records) written.push_back(record.x);
    // Newest first, so the cannon made last comes out ahead of the earlier pirate.
    EXPECT_EQ(written, (std::vector<int32_t>{800, 700}));
    EXPECT_STREQ(file->records[0].name, "CANNON");
}

TEST_F(UnitStartFileTest, ARoundTripPlacesTheSamePartyWithTheCreationCourage) {
    gCameraX = 9000;
    gCameraY = 12000;
    Pirate(kUnitPirateGreen, 1000, 2000, kWeaponGrenade);
    Pirate(kUnitPirateGreen, 1500, 2500, kWeaponPowder);
    Officer(kUnitPirateOfficer, 3000, 3100, "Anne Dieu-le-Veut");
    Officer(kUnitPirateCaptain, 3500, 3600, "Laurens de Graaf");
    Unit_Create(kUnitCannon, 4000, 4100, kWeaponCannonBall, true, kPlayerSide, nullptr);
    const std::vector<Placed> before = Field();
    ASSERT_TRUE(Unit_WriteStartPositions(kPath));
    // The field and the named-person list are emptied, and `reembark` is set, so everything
    // checked after the read comes from the read alone.
    Obj_DestroyAll();
    gLandBattle.namedPersons = gLandBattle.lastNamedPerson = nullptr;
    gLandBattle.namedPersonCount = 0;
    gLandBattle.reembark = 1;

    ASSERT_TRUE(Unit_ReadStartPositions(kPath));

    std::vector<Placed> after = Field();
    // The writer emits the newest unit first and the reader creates units in file order, so the
    // field comes back in reverse creation order.
    std::reverse(after.begin(), after.end());  // written in chain order, newest first
    EXPECT_EQ(after, before);
    for (const LandUnit* unit : Units()) EXPECT_EQ(unit->baseCourage, kUnitCreationCourage) << int{unit->kind};
    // Read order is cannon, captain, officer, then the two men, so index 1 is the captain.
    const LandUnit* captain = Units()[1];
    EXPECT_EQ(captain->portrait, kUnitPirateCaptain) << "the kind stands where a person keeps its portrait";
    EXPECT_EQ(captain->skills[0], 0);
    EXPECT_EQ(gCameraGoalX, 9000);
    EXPECT_EQ(gCameraGoalY, 12000);
    EXPECT_EQ(gLandBattle.reembark, 0);
    // All five units count as the live landing party, and the two officers are relinked as named
    // persons.
    EXPECT_EQ(gLandBattle.liveLandingParty, 5);
    EXPECT_EQ(gLandBattle.namedPersonCount, 2);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));
}

TEST_F(UnitStartFileTest, AFileThatCannotBeWrittenIsReported) {
    Pirate(kUnitPirateGreen, 700, 100);
    // The write fails when its subfolder does not exist, and the writer does not create that
    // folder.
    EXPECT_FALSE(Unit_WriteStartPositions("no_such_folder/Unit_Start_Pos_Tortuga.txt"));
    EXPECT_FALSE(folder_.exists("no_such_folder"));
}

TEST_F(UnitStartFileTest, AMissingFileStillRecountsTheParty) {
    Pirate(kUnitPirateGreen, 700, 100);
    gLandBattle.reembark = 1;
    gCameraGoalX = 77;

    // Even when nothing is read, the reader still clears `reembark`, recounts the party already on
    // the field and asks for the panel rebuild. The camera goal is left alone.
    EXPECT_FALSE(Unit_ReadStartPositions(kPath));

    EXPECT_EQ(Units().size(), 1u);
    EXPECT_EQ(gCameraGoalX, 77);
    EXPECT_EQ(gLandBattle.reembark, 0);
    EXPECT_EQ(gLandBattle.liveLandingParty, 1);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));
}

// Hostile and damaged files: no crash, and only what their valid records allow is placed.
TEST_F(UnitStartFileTest, DamagedOrHostileFilesPlaceOnlyTheirValidRecords) {
    const UnitStartRecord man = Record(kUnitPirateGreen, 1000, 1000, kWeaponCutlass);
    const UnitStartRecord gunner = Record(kUnitCannon, 2000, 1000, kWeaponCannonBall, "CANNON");
    const Placed manPlaced{kUnitPirateGreen, 1000, 1000, kWeaponCutlass, 1, 5, ""};
    const Placed gunPlaced{kUnitCannon, 2000, 1000, kWeaponCannonBall, 1, 5, ""};

    // Drops the trailing end record, so the reader must stop at the end of the data instead of at
    // an "END" name.
    const auto withoutEnd = [](std::vector<uint8_t> bytes) {
        bytes.resize(bytes.size() - kUnitStartRecordBytes);
        return bytes;
    };
    std::vector<uint8_t> cutRecord = withoutEnd(FileOf({man, gunner, man}));
    // The third record loses 40 of its 88 bytes; only the two whole records before it are placed.
    cutRecord.resize(cutRecord.size() - 40);

    UnitStartRecord longName = Record(kUnitPirateOfficer, 3000, 1000, kWeaponCutlass);
    std::memset(longName.name, 'A', sizeof longName.name);
    std::vector<uint8_t> longNameFile = FileOf({longName});
    // The name field holds 64 'A's with no terminator; the case below expects the reader to keep
    // only the first 63.
    std::memset(longNameFile.data() + 8, 'A', 64);  // the encoder keeps the name as given: no NUL

    std::vector<UnitStartRecord> outOfRange;
    for (const uint8_t kind : {0, 1, 4, 11, 14, 15, 19, 20, 21, 30, 31, 255})
        outOfRange.push_back(Record(kind, 5000, 1000, kind == kUnitMortar ? kWeaponCannonBall : kWeaponCutlass));
    for (const uint8_t weapon : {0, 19, 24, 30, 32, 255})
        outOfRange.push_back(Record(kUnitPirateGreen, 6000, 0, weapon));
    // A valid officer kind given a musket; the expected result shows it is not placed.
    outOfRange.push_back(Record(kUnitPirateOfficer, 6000, 0, kWeaponMusket, "Nobody"));
    outOfRange.push_back(man);

    // Whole records up to the size limit, one man in a hundred, the rest of unknown kinds.
    const size_t megabyteRecords = (kUnitStartFileLimit - kUnitStartViewBytes) / kUnitStartRecordBytes;
    std::vector<UnitStartRecord> many(megabyteRecords, Record(99, 0, 0, kWeaponCutlass));
    std::vector<Placed> manyPlaced;
    for (size_t i = 0; i < many.size(); i += 100) {
        many[i] = Record(kUnitPirateGreen, static_cast<int32_t>(i * 6), 500, kWeaponCutlass);
        manyPlaced.push_back({kUnitPirateGreen, static_cast<int32_t>(i * 6), 500, kWeaponCutlass, 1, 5, ""});
    }
    std::vector<uint8_t> megabyte = withoutEnd(FileOf(many));
    // Junk bytes pad the file to exactly the limit; a file of that size is still read, and the
    // trailing partial record is ignored.
    megabyte.resize(kUnitStartFileLimit, 0xEE);  // and a cut record of junk
    std::vector<uint8_t> overLimit = megabyte;
    // One byte over the limit makes the read fail without placing anything.
    overLimit.push_back(0);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool read;
        std::vector<Placed> placed;
    };
    const std::vector<Case> cases = {
        {"empty file", {}, false, {}},
        {"cut in the view", {1, 2, 3, 4, 5}, false, {}},
        {"the view alone", {1, 2, 3, 4, 5, 6, 7, 8}, true, {}},
        {"cut in a record", cutRecord, true, {manPlaced, gunPlaced}},
        {"no end record", withoutEnd(FileOf({gunner, man})), true, {gunPlaced, manPlaced}},
        {"records after the end are not read",
         [&] {
             std::vector<uint8_t> bytes = FileOf({man});
             const std::vector<uint8_t> more = FileOf({gunner});
             // The second file's records, view skipped, are appended after the first file's end
             // record; the expected result shows the reader stops at the first end record.
             bytes.insert(bytes.end(), more.begin() + 8, more.end());
             return bytes;
         }(),
         true,
         {manPlaced}},
        {"name without its NUL",
         longNameFile,
         true,
         {{kUnitPirateOfficer, 3000, 1000, kWeaponCutlass, 1, 5, std::string(63, 'A')}}},
        {"kinds and weapons out of range", FileOf(outOfRange), true, {manPlaced}},
        {"a megabyte of records", megabyte, true, manyPlaced},
        {"over the size limit", overLimit, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty field and fresh battle state, so no unit or count carries
        // over from the case before.
        Obj_DestroyAll();
        gLandBattle = LandBattleState{};
        PutFile(c.bytes);
        EXPECT_EQ(Unit_ReadStartPositions(kPath), c.read);
        std::vector<Placed> placed = Field();
        // Only officers' names are compared; the expected values leave every other name empty.
        for (Placed& p : placed)
            if (p.kind != kUnitPirateOfficer) p.name.clear();
        EXPECT_EQ(placed, c.placed);
    }
}

TEST(UnitStartFileCodec, DecodingWhatWasEncodedGivesTheSameRecords) {
    UnitStartRecord a = Record(kUnitPirateOfficer, -7, 1 << 30, kWeaponCutlass, "Olivier Levasseur");
    // A nonzero byte in a field the writer leaves zero, to check that decoding and encoding carry
    // every record byte through unchanged.
    a.zero64[1] = 3;
    const UnitStartRecord b = Record(kUnitCannon, 0, -1, kWeaponCannonBall, "CANNON");
    const std::vector<uint8_t> bytes = FileOf({a, b});
    const std::optional<UnitStartFile> file = Unit_DecodeStartPositions(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->viewX, 3000);
    EXPECT_EQ(file->viewY, 4000);
    ASSERT_EQ(file->records.size(), 2u);
    EXPECT_EQ(std::memcmp(&file->records[0], &a, sizeof a), 0);
    EXPECT_EQ(std::memcmp(&file->records[1], &b, sizeof b), 0);
    // Re-encoding the decoded file gives the original bytes back, end record included.
    EXPECT_EQ(Unit_EncodeStartPositions(*file), bytes);
}
}  // namespace
