/*
 * Keeps each fought-over town's building damage in a file of 20-byte records. Bldg_WriteDamageFile
 * turns the damaged destructible buildings into records and writes them with a zeroed closing
 * record. The load decodes the file into sLoadedDamage, which Bldg_ReadDamage searches by position
 * and type. The repair works on the raw bytes instead: it lowers each record's damage, compacts
 * the records that are left, rewrites the closing record and deletes the file once none remain.
 * The town's TownRecord count and blocked flag follow each of these steps.
 */
#include "landbattle/town_damage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/debug_link.h"
#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "runtime/building_types.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"

namespace {
// This is the table for the table-driven codec. Its offsets match the hand-written decoder and
// encoder below, so a change here must be made there too.
constexpr FieldSpec kTownDamageFields[] = {
    {"x", 0, 4, FieldKind::I32, offsetof(TownDamageRecord, x)},
    {"y", 4, 4, FieldKind::I32, offsetof(TownDamageRecord, y)},
    {"type", 8, 4, FieldKind::I32, offsetof(TownDamageRecord, type)},
    {"damage", 12, 2, FieldKind::I16, offsetof(TownDamageRecord, damage)},
    {"tag", 14, 4, FieldKind::Bytes, offsetof(TownDamageRecord, tag)},
    {"halfDestroyed", 18, 1, FieldKind::U8, offsetof(TownDamageRecord, halfDestroyed)},
    {"pad19", 19, 1, FieldKind::Bytes, offsetof(TownDamageRecord, pad19)},
};

// Both tags are compared and written as all four bytes, with the closing zero included.
constexpr char kDamageTag[4] = {'D', 'A', 'M', '\0'};
constexpr char kEndTag[4] = {'E', 'N', 'D', '\0'};
constexpr const char* kDamageFolder = "data/temp";

// What the scene loader last read: the loaded town's records.
std::vector<TownDamageRecord> sLoadedDamage;

void DiagnoseDamageFile(const std::string& path, const char* problem) {
    Debug_Printf("Town damage file %s: %s.\n", path.c_str(), problem);
}

bool IsDamagedTown(int town) { return town >= 0 && town < kDamagedTownCount; }

// The file's bytes; nullopt when there is none or it is refused.
std::optional<std::vector<uint8_t>> ReadDamageBytes(const std::string& path) {
    const std::optional<uint64_t> size = File_SizeOf(path);
    if (!size) return std::nullopt;
    // Oversized files are refused before they are read, so no file above the limit is loaded into
    // memory.
    if (*size > kTownDamageFileLimit) {
        DiagnoseDamageFile(path, "refused, larger than 1 MB");
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    if (!bytes) DiagnoseDamageFile(path, "cannot be read");
    return bytes;
}

// How many records the bytes hold before the first "END" record, the first whose x is 0 or the
// last whole record, at most kTownDamageRecordLimit.
size_t RecordsBeforeStop(std::span<const uint8_t> bytes) {
    // A trailing partial record is ignored: 45 bytes give 2 whole records.
    const size_t whole = std::min(kTownDamageRecordLimit, bytes.size() / kTownDamageRecordSize);
    for (size_t i = 0; i < whole; ++i) {
        const uint8_t* at = bytes.data() + i * kTownDamageRecordSize;
        if (Wire_LoadU32(at) == 0 || std::memcmp(at + 14, kEndTag, sizeof kEndTag) == 0) return i;
    }
    return whole;
}

bool WriteDamageRecords(const std::string& path, std::span<const TownDamageRecord> records) {
    // Encoding appends the closing record, so an empty list still writes a 20-byte file.
    if (File_Write(path, Bldg_EncodeDamage(records))) return true;
    DiagnoseDamageFile(path, "cannot be written, the damage it was to hold is lost");
    return false;
}

// Halving uses integer division: strength 101 gives 50, so damage 50 already counts as half
// destroyed.
bool HalfDestroyed(const Building& building) { return building.damage >= building.strength / 2; }

TownDamageRecord RecordOf(const Building& building) {
    TownDamageRecord record{};
    record.x = building.layoutX;
    record.y = building.layoutY;
    record.type = static_cast<int32_t>(building.buildingType);
    record.damage = static_cast<int16_t>(building.damage);
    std::memcpy(record.tag, kDamageTag, sizeof record.tag);
    record.halfDestroyed = HalfDestroyed(building) ? 1 : 0;
    return record;
}

void ClearRecentBattle(TownRecord& town) {
    town.buildingsDestroyed = 0;
    town.civiliansKilled = 0;
}

// Takes the repair off the file's records in place, dropping those it mends and closing the rest
// with the "END" record; the count kept, and whether a ShipWright is among them.
size_t RepairRecords(std::vector<uint8_t>& bytes, int32_t repair, bool* shipWrightLeft) {
    // A missing file arrives here as empty bytes and keeps 0 records.
    const size_t count = RecordsBeforeStop(bytes);
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        uint8_t* at = bytes.data() + i * kTownDamageRecordSize;
        // Damage is read as signed. Damage 7 less a repair of 3 keeps 4; less a repair of 7, the
        // record is dropped.
        const int32_t damage = static_cast<int16_t>(Wire_LoadU16(at + 12)) - repair;
        if (damage <= 0) continue;
        Wire_StoreU16(at + 12, static_cast<uint16_t>(damage));
        *shipWrightLeft = *shipWrightLeft || static_cast<int32_t>(Wire_LoadU32(at + 8)) == kShipWrightType;
        // This compacts the records in place. kept never exceeds i, so the move only goes
        // backward, and memmove allows the overlap when kept equals i.
        std::memmove(bytes.data() + kept * kTownDamageRecordSize, at, kTownDamageRecordSize);
        ++kept;
    }
    // Shrinking first matters. Growing straight to kept + 1 records would keep the old bytes in
    // that slot, while the second resize adds 20 fresh zeros for the closing record.
    bytes.resize(kept * kTownDamageRecordSize);
    bytes.resize((kept + 1) * kTownDamageRecordSize, 0);
    std::memcpy(bytes.data() + kept * kTownDamageRecordSize + 14, kEndTag, sizeof kEndTag);
    return kept;
}

// The file is mended as bytes: a month's repair goes over every record of every town.
void RepairTown(int town) {
    TownRecord& record = gTowns[static_cast<size_t>(town)];
    // Drawn for every town, before its count is looked at, so the draws do not depend on the damage.
    if (Rand_Next() % 11 == 5) ClearRecentBattle(record);
    if (record.damagedBuildings <= 0) return;
    // Each record's repair is a share of the town's size spread over its damaged buildings, plus
    // 1: size 300 with 4 damaged gives 300 / 15 / 4 + 1 = 6.
    const int32_t repair = record.size / 15 / record.damagedBuildings + (record.size > 0 ? 1 : 0);
    const std::string path = Bldg_DamageFilePath(town);
    // An absent or refused file reads as empty, so the town's count drops to 0 and the file at the
    // path is deleted.
    std::vector<uint8_t> bytes = ReadDamageBytes(path).value_or(std::vector<uint8_t>{});
    bool shipWrightLeft = false;
    const size_t kept = RepairRecords(bytes, repair, &shipWrightLeft);
    // The count now matches the records left, even when the write below fails.
    record.damagedBuildings = static_cast<int32_t>(kept);
    if (kept == 0) {
        File_Delete(path);
        ClearRecentBattle(record);
    } else if (!File_Write(path, bytes)) {
        DiagnoseDamageFile(path, "cannot be written, the damage it was to hold is lost");
    }
    // The blocked flag clears once no ShipWright record remains, which includes the case where the
    // file was deleted.
    if (!shipWrightLeft) record.blocked = 0;
}
}  // namespace

const RecordLayout kTownDamageRecordLayout = {"TownDamageRecord", kTownDamageRecordSize, kTownDamageFields};

std::string Bldg_DamageFilePath(int town) {
    char path[32];
    // Town 12 gives "data/temp/12.nrh"; 32 bytes hold any int town number.
    std::snprintf(path, sizeof path, "data/temp/%d.nrh", town);
    return path;
}

// The codec reads and writes each field at its offset in the table above: a repair handles
// hundreds of thousands of records, too many for the table-driven codec within a frame.
std::vector<TownDamageRecord> Bldg_DecodeDamage(std::span<const uint8_t> bytes) {
    // The vector is sized by RecordsBeforeStop, so the closing record and everything after it are
    // left out, and every indexed record lies within the bytes.
    std::vector<TownDamageRecord> records(RecordsBeforeStop(bytes));
    for (size_t i = 0; i < records.size(); ++i) {
        const uint8_t* at = bytes.data() + i * kTownDamageRecordSize;
        TownDamageRecord& record = records[i];
        record.x = static_cast<int32_t>(Wire_LoadU32(at));
        record.y = static_cast<int32_t>(Wire_LoadU32(at + 4));
        record.type = static_cast<int32_t>(Wire_LoadU32(at + 8));
        record.damage = static_cast<int16_t>(Wire_LoadU16(at + 12));
        std::memcpy(record.tag, at + 14, sizeof record.tag);
        record.halfDestroyed = at[18];
        record.pad19 = at[19];
    }
    return records;
}

std::vector<uint8_t> Bldg_EncodeDamage(std::span<const TownDamageRecord> records) {
    // The buffer is zero-filled with one extra slot, which becomes the closing record once its tag
    // is written.
    std::vector<uint8_t> bytes((records.size() + 1) * kTownDamageRecordSize, 0);
    uint8_t* at = bytes.data();
    for (const TownDamageRecord& record : records) {
        Wire_StoreU32(at, static_cast<uint32_t>(record.x));
        Wire_StoreU32(at + 4, static_cast<uint32_t>(record.y));
        Wire_StoreU32(at + 8, static_cast<uint32_t>(record.type));
        Wire_StoreU16(at + 12, static_cast<uint16_t>(record.damage));
        std::memcpy(at + 14, record.tag, sizeof record.tag);
        at[18] = record.halfDestroyed;
        at[19] = record.pad19;
        at += kTownDamageRecordSize;
    }
    std::memcpy(at + 14, kEndTag, sizeof kEndTag);
    return bytes;
}

bool Bldg_WriteDamageFile() {
    const int town = gLoadedTown;
    // Without a loaded fought-over town, nothing is written and the TownRecord is left alone.
    if (!IsDamagedTown(town)) return false;
    std::vector<TownDamageRecord> records;
    bool shipWrightHalfDestroyed = false;
    // Walks the building type list; destroyed objects are skipped, not recorded.
    for (const WorldObject* object = gObjectTypes[OBJ_BUILDING].first; object; object = object->nextOfType) {
        if (object->flags & OF_DESTROYED) continue;
        const Building& building = *Land_AsBuilding(object);
        // Buildings with no damage, or of a type that cannot be destroyed, are left out of the
        // file.
        if (building.damage == 0 || !Land_IsDestructible(static_cast<int>(building.buildingType))) continue;
        records.push_back(RecordOf(building));
        shipWrightHalfDestroyed =
            shipWrightHalfDestroyed || (records.back().type == kShipWrightType && records.back().halfDestroyed);
    }
    File_CreateFolder(kDamageFolder);
    // When the write fails, the town's count and blocked flag stay as they were.
    if (!WriteDamageRecords(Bldg_DamageFilePath(town), records)) return false;
    TownRecord& record = gTowns[static_cast<size_t>(town)];
    record.damagedBuildings = static_cast<int32_t>(records.size());
    if (shipWrightHalfDestroyed) record.blocked = 1;
    return true;
}

bool Bldg_LoadDamageFile() {
    // Cleared first, so a refused or missing file leaves no damage from the previously loaded
    // town.
    sLoadedDamage.clear();
    const int town = gLoadedTown;
    if (!IsDamagedTown(town)) return false;
    const std::optional<std::vector<uint8_t>> bytes = ReadDamageBytes(Bldg_DamageFilePath(town));
    if (!bytes) return false;
    sLoadedDamage = Bldg_DecodeDamage(*bytes);
    return true;
}

uint16_t Bldg_ReadDamage(int32_t x, int32_t y, int32_t type) {
    for (const TownDamageRecord& record : sLoadedDamage) {
        // The first record that matches position and type answers; later duplicates are never
        // seen.
        if (record.x != x || record.y != y || record.type != type) continue;
        // Negative damage counts as 0; damage 40 with halfDestroyed 1 returns 1040.
        const int32_t damage = record.damage > 0 ? record.damage : 0;
        return static_cast<uint16_t>(damage + (record.halfDestroyed == 1 ? kHalfDestroyedMark : 0));
    }
    return 0;
}

void Bldg_RepairDamageFiles() {
    // Covers every town 0..79, and each one draws a random number whether or not it has damage.
    for (int town = 0; town < kDamagedTownCount; ++town) RepairTown(town);
}
