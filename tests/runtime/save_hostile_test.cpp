// Damaged and hostile saved games: each is refused with one diagnostic line, and the running game
// and its temporary files stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/platform/headless_backend.h"
#include "engine/video/advisor_save.h"
#include "game/save_game.h"
#include "game/save_layouts.h"
#include "landbattle/town_damage.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "tests/support/save_world.h"

namespace {
using File = std::vector<uint8_t>;

// Where the sections and the object records of a file begin.
struct FileMap {
    std::vector<size_t> separators;  // after sections 2..26
    std::vector<size_t> records;     // each object record's image
};

// Finds, after the header, up to 25 separators, then walks the object records that follow the
// sixth. Each record is a size word and an image; a ship is followed by 96 bytes per boat, a land
// unit by 4 bytes and a building by 20.
FileMap Map(const File& file) {
    FileMap map;
    // Stops after 25 separators or at the first search that finds none.
    for (size_t at = kSaveHeaderSize; map.separators.size() < 25;) {
        const auto found = std::search(file.begin() + static_cast<std::ptrdiff_t>(at), file.end(),
                                       std::begin(kSaveSeparator), std::end(kSaveSeparator));
        if (found == file.end()) break;
        map.separators.push_back(static_cast<size_t>(found - file.begin()));
        at = map.separators.back() + sizeof kSaveSeparator;
    }
    // Records start right after separators[5].
    size_t at = map.separators[5] + sizeof kSaveSeparator;
    // The count comes from the header word at 196, the word the record-count damages overwrite.
    for (uint32_t i = 0; i < Wire_LoadU32(file.data() + 196); ++i) {
        const uint32_t size = Wire_LoadU32(file.data() + at);
        const size_t image = at + 4;
        const uint32_t type = Wire_LoadU32(file.data() + image);
        map.records.push_back(image);
        // The size word counts only the image, so any extra bytes by type are skipped after it.
        at = image + size;
        if (type == OBJ_SHIP) at += 96u * Wire_LoadU32(file.data() + image + kShipBoatCountWord);
        if (type == OBJ_LAND_UNIT) at += 4;
        if (type == OBJ_BUILDING) at += 20;
    }
    return map;
}

// Overwrites one 32-bit word at a byte offset of the file.
void Store(File& file, size_t offset, uint32_t value) { Wire_StoreU32(file.data() + offset, value); }

// The quay's head, and its first id: the fixture's land unit, its one officer.
size_t QuayHead(const FileMap& map) { return map.separators[17] + sizeof kSaveSeparator; }
// The first id follows the quay's head, which is kSavedPoolHeadSize bytes long.
size_t QuayOfficerId(const FileMap& map) { return QuayHead(map) + kSavedPoolHeadSize; }

// The fixture's records in file order: the active ring, then the carried mission person and the
// quay's land unit.
enum Record {
    FLAGSHIP,
    ESCORT,
    ROWING_BOAT,
    EFFECT,
    BUILDING,
    BEACON,
    TOWN_PROP,
    CREATURE,
    CANNONBALL,
    PERSON,
    LAND_UNIT
};

// A named edit that Damages applies to a copy of the good file, using the map made from that good
// file.
struct Damage {
    const char* name;
    std::function<void(File&, const FileMap&)> apply;
};

// Each entry changes one field, or the length, of an otherwise good file into a value that a load
// must reject.
std::vector<Damage> Damages() {
    return {
        {"bad magic", [](File& f, const FileMap&) { f[3] = '4'; }},
        {"bad first separator", [](File& f, const FileMap& m) { f[m.separators[0]] = 'X'; }},
        {"bad last separator", [](File& f, const FileMap& m) { f[m.separators.back() + 5] = 1; }},
        {"a byte past the end", [](File& f, const FileMap&) { f.push_back(0); }},
        {"the last byte cut", [](File& f, const FileMap&) { f.pop_back(); }},
        {"record count too large", [](File& f, const FileMap&) { Store(f, 196, 0xFFFFFFFF); }},
        {"record count one more", [](File& f, const FileMap&) { Store(f, 196, Wire_LoadU32(f.data() + 196) + 1); }},
        {"ticker count too large", [](File& f, const FileMap&) { Store(f, 208, 100000); }},
        {"date out of range", [](File& f, const FileMap&) { f[222] = 12; }},
        {"scene mode out of range", [](File& f, const FileMap&) { Store(f, 216, 9); }},
        {"treasure count too large",
         [](File& f, const FileMap& m) { Store(f, m.separators[0] + 6 + 704, 0x10000000); }},
        {"text longer than its limit", [](File& f, const FileMap& m) { Store(f, m.separators[1] + 6, 0x7FFFFFFF); }},
        {"overlay count too large", [](File& f, const FileMap& m) { Store(f, m.separators[4] + 6, 0x40000000); }},
        {"type 8", [](File& f, const FileMap& m) { Store(f, m.records[EFFECT], OBJ_MAP_MARKER); }},
        {"type 0", [](File& f, const FileMap& m) { Store(f, m.records[EFFECT], 0); }},
        {"type 17", [](File& f, const FileMap& m) { Store(f, m.records[EFFECT], 17); }},
        {"a size not its type's", [](File& f, const FileMap& m) { Store(f, m.records[EFFECT] - 4, 304); }},
        {"a boat count past the file",
         [](File& f, const FileMap& m) { Store(f, m.records[FLAGSHIP] + kShipBoatCountWord, 0x01000000); }},
        {"a negative id", [](File& f, const FileMap& m) { Store(f, m.records[BEACON] + kObjSaveId, 0xFFFFFFFB); }},
        {"a repeated id",
         [](File& f, const FileMap& m) {
             // The beacon takes the escort's id, so two records share one id.
             Store(f, m.records[BEACON] + kObjSaveId, Wire_LoadU32(f.data() + m.records[ESCORT] + kObjSaveId));
         }},
        {"a flagship that is no ship",
         [](File& f, const FileMap& m) {
             // The flagship word after the first separator is set to the effect's id.
             Store(f, m.separators[0] + 6, Wire_LoadU32(f.data() + m.records[EFFECT] + kObjSaveId));
         }},
        {"a fleet link to no ship",
         [](File& f, const FileMap& m) {
             // The escort's fleet link is set to the effect, which is not a ship.
             Store(f, m.records[ESCORT] + kShipNextInFleet, Wire_LoadU32(f.data() + m.records[EFFECT] + kObjSaveId));
         }},
        {"an open fleet ring",
         [](File& f, const FileMap& m) { Store(f, m.records[ESCORT] + kShipNextInFleet, 0xFFFFFFFF); }},
        {"a cyclic carrier chain",
         [](File& f, const FileMap& m) {
             // The person's carrier link is set to its own id, closing a chain of one.
             Store(f, m.records[PERSON] + kCarriableNext, Wire_LoadU32(f.data() + m.records[PERSON] + kObjSaveId));
         }},
        {"a carried ship",
         [](File& f, const FileMap& m) {
             // The flagship is made to carry the escort ship.
             Store(f, m.records[FLAGSHIP] + kObjFirstCarried, Wire_LoadU32(f.data() + m.records[ESCORT] + kObjSaveId));
         }},
        {"a cyclic selection",
         [](File& f, const FileMap& m) {
             // The escort's next selected is set to the flagship.
             Store(f, m.records[ESCORT] + kObjNextSelected, Wire_LoadU32(f.data() + m.records[FLAGSHIP] + kObjSaveId));
         }},
        {"a tree counting past its records",
         [](File& f, const FileMap& m) { Store(f, m.records[ESCORT] + kObjRootChildCount, 100000); }},
        {"a tree node too deep", [](File& f, const FileMap& m) { Store(f, m.separators[6] + 6 + 28, 7); }},
        {"a sea-panel block of another length", [](File& f, const FileMap& m) { Store(f, m.separators[8] + 6, 50); }},
        {"a damage file past its limit",
         [](File& f, const FileMap& m) { Store(f, m.separators[9] + 6, kTownDamageFileLimit + 1); }},
        {"a governor of nation 9", [](File& f, const FileMap& m) { f[m.separators[8] - 678215 + 64] = 9; }},
        {"a radar scale of 300", [](File& f, const FileMap& m) { Store(f, m.separators[10] + 6 + 16, 300); }},
        {"a loaded town of 80", [](File& f, const FileMap& m) { Store(f, m.separators[15] + 6 + 8, 80); }},
        {"a loaded town of -2", [](File& f, const FileMap& m) { Store(f, m.separators[15] + 6 + 8, 0xFFFFFFFE); }},
        {"a pool count past the file",
         [](File& f, const FileMap& m) { Store(f, m.separators[17] + 6 + 4, 0x20000000); }},
        {"a quay officer naming a ship",
         [](File& f, const FileMap& m) {
             // The quay's officer id is set to a ship's id.
             Store(f, QuayOfficerId(m), Wire_LoadU32(f.data() + m.records[FLAGSHIP] + kObjSaveId));
         }},
        {"a quay officer naming a mission person",
         [](File& f, const FileMap& m) {
             // The quay's officer id is set to the mission person's id.
             Store(f, QuayOfficerId(m), Wire_LoadU32(f.data() + m.records[PERSON] + kObjSaveId));
         }},
        {"a quay boat count below 0", [](File& f, const FileMap& m) { Store(f, QuayHead(m) + 120, 0xFFFFFFFF); }},
        {"a quay boat count past its cap",
         [](File& f, const FileMap& m) { Store(f, QuayHead(m) + 120, kSpoilsBoatLimit + 1); }},
        {"quay jewels that are no number",
         [](File& f, const FileMap& m) { Store(f, QuayHead(m) + 60 + 4 * 12, 0x7FC00000); }},
        {"quay munitions without end", [](File& f, const FileMap& m) { Store(f, QuayHead(m) + 48, 0x7F800000); }},
        {"a keyed-record count past the file", [](File& f, const FileMap&) { Store(f, f.size() - 8, 3); }},
    };
}

// Each test starts from a world saved to slot 0 and read back as good, with map built from it and
// running holding the live world's encoding.
class SaveHostileTest : public SaveTest {
protected:
    SaveHostileTest() {
        // Debug output is switched on here and switched off again in the destructor.
        setenv("BRINEMARK_DEBUG", "1", 1);
        Debug_ConnectViewer(false, nullptr);
        BuildSaveWorld();
        folder.write("data/temp/5.nrh", {1, 2, 3});
        // A result of 0 is expected from a successful write.
        EXPECT_EQ(Save_Write(Save_SlotPath(0), "", ""), 0);
        good = folder.read("SavedGames/00.sav");
        map = Map(good);
        // Encoding taken before any load, so ExpectRefused can show that a refused load left the
        // world unchanged.
        running = Save_Encode("", "");
    }
    ~SaveHostileTest() override { unsetenv("BRINEMARK_DEBUG"); }

    // The file is refused with one line, and neither the game nor "data/temp" changed.
    void ExpectRefused(const File& file, const std::string& name) {
        // Writing to slot 1 leaves slot 0's good file untouched.
        folder.write("SavedGames/01.sav", file);
        testing::internal::CaptureStderr();
        const int32_t result = Save_Read(Save_SlotPath(1));
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_LT(result, 0) << name;
        // Exactly one newline on stderr means exactly one diagnostic line.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << name << ": " << printed;
        EXPECT_EQ(Save_Encode("", ""), running) << name;
        EXPECT_EQ(folder.read("data/temp/5.nrh"), (File{1, 2, 3})) << name;
    }

    File good;
    FileMap map;
    File running;
};

// Checks that the map finds 25 separators and 11 records, one per Record value, and that PERSON's
// type word is a mission person.
TEST_F(SaveHostileTest, TheUndamagedFileIsMapped) {
    ASSERT_EQ(map.separators.size(), 25u);
    ASSERT_EQ(map.records.size(), 11u);
    EXPECT_EQ(Wire_LoadU32(good.data() + map.records[PERSON]), uint32_t{OBJ_MISSION_PERSON});
}

// Each damage is applied to a fresh copy of good, so no damage carries into the next.
TEST_F(SaveHostileTest, EachDamageIsRefused) {
    for (const Damage& damage : Damages()) {
        File file = good;
        damage.apply(file, map);
        ExpectRefused(file, damage.name);
    }
}

// The headless backend counts beeps: a wrong magic adds one and a cut file adds none. The backend
// is detached before the test returns.
TEST_F(SaveHostileTest, OnlyAWrongMagicBeeps) {
    HeadlessBackend backend;
    Sys_SetBackend(&backend);
    File wrongMagic = good;
    wrongMagic[3] = '4';
    ExpectRefused(wrongMagic, "bad magic");
    EXPECT_EQ(backend.Beeps(), 1);
    ExpectRefused(File(good.begin(), good.end() - 1), "the last byte cut");
    EXPECT_EQ(backend.Beeps(), 1);
    Sys_SetBackend(nullptr);
}

// Cuts the file at its start, inside the header, at each separator and 3 and 6 bytes past it, and
// at each record start and 100 bytes into it.
TEST_F(SaveHostileTest, AFileCutAtAnySectionOrInsideARecordIsRefused) {
    std::vector<size_t> cuts = {0, 3, 100, kSaveHeaderSize};
    for (size_t separator : map.separators) cuts.insert(cuts.end(), {separator, separator + 3, separator + 6});
    for (size_t record : map.records) cuts.insert(cuts.end(), {record, record + 100});
    for (size_t cut : cuts)
        ExpectRefused(File(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)),
                      "cut at " + std::to_string(cut));
}

// Finds the advisor block by its size prefix and bytes, then sets the word right after the prefix
// to 9.
TEST_F(SaveHostileTest, AnAdvisorBlockWithABrokenQueueIsRefusedBeforeAnythingChanges) {
    const std::array<uint8_t, kAdvisorBlockSize> block = Advisor_SaveBlock();
    File framed(4);
    Wire_StoreU32(framed.data(), kAdvisorBlockSize);
    framed.insert(framed.end(), block.begin(), block.end());
    const auto at = std::search(good.begin(), good.end(), framed.begin(), framed.end());
    ASSERT_NE(at, good.end());
    File file = good;
    const size_t firstSlotNext = static_cast<size_t>(at - good.begin()) + 4;
    Store(file, firstSlotNext, 9);
    ExpectRefused(file, "advisor slot 9");
}

// Pointing the escort's partner word at the effect still loads, and every ship's partner comes
// back as either null or a ship.
TEST_F(SaveHostileTest, AShipWordNamingAnotherKindOfObjectReadsAsNone) {
    constexpr uint32_t kShipPartnerWord = 1064;
    File file = good;
    Store(file, map.records[ESCORT] + kShipPartnerWord, Wire_LoadU32(file.data() + map.records[EFFECT] + kObjSaveId));
    folder.write("SavedGames/01.sav", file);
    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        const ShipObject* partner = Ship_From(o)->partner;
        EXPECT_TRUE(!partner || partner->header.type == OBJ_SHIP);
    }
}

// For an id of none or an id with no record, the load succeeds and the officer entry is dropped,
// while the pesos of 1234 are kept.
TEST_F(SaveHostileTest, AQuayIdOfNoneOrOfNoRecordDropsItsEntry) {
    for (uint32_t id : {0xFFFFFFFFu, 5000u}) {
        File file = good;
        Store(file, QuayOfficerId(map), id);
        folder.write("SavedGames/01.sav", file);
        ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0) << id;
        EXPECT_EQ(gDockPool.officers, 0) << id;
        EXPECT_TRUE(gDockPool.people.empty()) << id;
        EXPECT_EQ(gDockPool.pesos, 1234u) << id;
    }
}

// An escort next-selected id of 5000 names no record; the load succeeds, and the selection chain
// ends after two objects.
TEST_F(SaveHostileTest, AnIdNamingNoRecordReadsAsNull) {
    File file = good;
    Store(file, map.records[ESCORT] + kObjNextSelected, 5000);
    folder.write("SavedGames/01.sav", file);
    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
    ASSERT_NE(gSelectedObjects, nullptr);
    ASSERT_NE(gSelectedObjects->nextSelected, nullptr);
    EXPECT_EQ(gSelectedObjects->nextSelected->nextSelected, nullptr);
}
}  // namespace
