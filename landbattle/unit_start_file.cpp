/*
 * Saves the landing party's start positions to a file and places them again from it.
 * Unit_WriteStartPositions collects the camera corner and the qualifying land units into a
 * UnitStartFile, and Unit_EncodeStartPositions turns that into bytes through StoreRecord.
 * Unit_ReadStartPositions goes the other way: ReadFile checks the size, then reads and decodes the
 * file through LoadRecord, and Place creates each unit. A person is built with a PersonRecord
 * taken from its record's first 72 bytes. FinishPlacing runs after every read, whether or not the
 * file could be read.
 */
#include "landbattle/unit_start_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/debug_link.h"
#include "engine/core/flags.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "landbattle/land_recount.h"
#include "landbattle/unit_tick_rules.h"
#include "runtime/camera.h"
#include "runtime/land_records.h"
#include "runtime/person_record.h"
#include "runtime/screen_table.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"

namespace {
using unit_tick::IsLandingKind;

constexpr uint8_t kFirstLandingKind = kUnitPirateGreen;
// Indexed by kind minus kFirstLandingKind, so the names must follow the kind numbers from the
// green pirate up to the cannon.
constexpr std::array<const char*, kUnitCannon - kFirstLandingKind + 1> kLandingKindNames = {
    "PIRATE_GREEN", "PIRATE_REGULAR", "PIRATE_VETERAN", "PIRATE_OFFICER", "PIRATE_CAPTAIN", "CANNON"};
// The NUL is part of the 4-byte compare in decoding, so a name "END" ends the list but a name such
// as "ENDS" does not.
constexpr char kEndName[4] = {'E', 'N', 'D', '\0'};

// Ties the struct to the fixed offsets StoreRecord and LoadRecord use, so the in-memory record and
// the file record agree field for field.
static_assert(offsetof(UnitStartRecord, kind) == 70 && offsetof(UnitStartRecord, x) == 72 &&
              offsetof(UnitStartRecord, y) == 76 && offsetof(UnitStartRecord, weapon) == 84 &&
              offsetof(UnitStartRecord, active) == 85 && offsetof(UnitStartRecord, side) == 86);

// Only these two kinds save their own name and get a person record when placed; every other kind
// is saved under its kind's name.
bool IsPersonKind(uint8_t kind) { return kind == kUnitPirateOfficer || kind == kUnitPirateCaptain; }

// Writes at fixed offsets instead of copying the struct, with x and y stored through
// Wire_StoreU32; the padding bytes are written as they stand in the record.
void StoreRecord(uint8_t* at, const UnitStartRecord& record) {
    std::memcpy(at, record.name, sizeof record.name);
    std::memcpy(at + 64, record.zero64, sizeof record.zero64);
    at[70] = record.kind;
    at[71] = record.zero71;
    Wire_StoreU32(at + 72, static_cast<uint32_t>(record.x));
    Wire_StoreU32(at + 76, static_cast<uint32_t>(record.y));
    std::memcpy(at + 80, record.zero80, sizeof record.zero80);
    at[84] = record.weapon;
    at[85] = record.active;
    at[86] = record.side;
    at[87] = record.zero87;
}

// Starts from a zeroed record and copies only 63 name bytes, so the name always ends in a NUL even
// when the file's 64 bytes have none.
UnitStartRecord LoadRecord(const uint8_t* at) {
    UnitStartRecord record{};
    std::memcpy(record.name, at, sizeof record.name - 1);
    std::memcpy(record.zero64, at + 64, sizeof record.zero64);
    record.kind = at[70];
    record.zero71 = at[71];
    record.x = static_cast<int32_t>(Wire_LoadU32(at + 72));
    record.y = static_cast<int32_t>(Wire_LoadU32(at + 76));
    std::memcpy(record.zero80, at + 80, sizeof record.zero80);
    record.weapon = at[84];
    record.active = at[85];
    record.side = at[86];
    record.zero87 = at[87];
    return record;
}

// The zero-initialised record leaves every padding byte at zero; the name goes through snprintf,
// which cuts it to 63 characters plus its NUL.
UnitStartRecord RecordOf(const LandUnit& unit) {
    const WorldObject& header = unit.carried.header;
    UnitStartRecord record{};
    record.kind = unit.kind;
    record.x = header.x;
    record.y = header.y;
    record.weapon = unit.weapon;
    record.active = unit.active;
    record.side = header.side;
    const std::string name = IsPersonKind(unit.kind) ? std::string(unit.name, strnlen(unit.name, sizeof unit.name))
                                                     : kLandingKindNames[unit.kind - kFirstLandingKind];
    std::snprintf(record.name, sizeof record.name, "%s", name.c_str());
    return record;
}

// The record's first 72 bytes as the person record they serve as, field by field: the name, then
// the bytes at 64..71 (the kind at 70 falls on the portrait).
static_assert(kUnitStartNameBytes == kPersonNameBytes);
// Whatever a file holds in its padding bytes reaches the person unchanged; RecordOf writes zeros
// there.
PersonRecord PersonOf(const UnitStartRecord& record) {
    PersonRecord person{};
    std::memcpy(person.name, record.name, sizeof person.name);
    person.byte64 = record.zero64[0];
    std::copy_n(record.zero64 + 1, sizeof person.skills, person.skills);
    person.portrait = record.kind;
    person.extra = record.zero71;
    return person;
}

// A record whose kind is outside the landing party is skipped; any nonzero active byte counts as
// active.
void Place(const UnitStartRecord& record) {
    if (!IsLandingKind(record.kind)) return;
    if (IsPersonKind(record.kind)) {
        const PersonRecord person = PersonOf(record);
        Unit_CreatePerson(record.kind, record.x, record.y, record.weapon, record.active != 0, record.side, &person);
    } else {
        Unit_Create(record.kind, record.x, record.y, record.weapon, record.active != 0, record.side, nullptr);
    }
}

// The size is checked before reading, so an oversized file is never loaded. The limit is 1,048,576
// bytes, and a file of exactly that size is accepted. When the size cannot be taken, the result is
// nullopt with no message.
std::optional<UnitStartFile> ReadFile(std::string_view path) {
    const std::optional<uint64_t> size = File_SizeOf(path);
    if (!size) return std::nullopt;
    const std::string name(path);
    if (*size > kUnitStartFileLimit) {
        Debug_Printf("Unit start file %s: refused, larger than 1 MB.\n", name.c_str());
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    std::optional<UnitStartFile> file = bytes ? Unit_DecodeStartPositions(*bytes) : std::nullopt;
    if (!file) Debug_Printf("Unit start file %s: cannot be read or too short.\n", name.c_str());
    return file;
}

// Called by Unit_ReadStartPositions on failure as well as success.
void FinishPlacing() {
    gLandBattle.reembark = 0;
    Land_RecountLandingParty();
    Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
}
}  // namespace

// Size is 8 plus one 88-byte record per unit and one for END; two units give 8 + 3 × 88 = 272
// bytes. With no units the END record is all zeros apart from its name.
std::vector<uint8_t> Unit_EncodeStartPositions(const UnitStartFile& file) {
    std::vector<uint8_t> bytes(kUnitStartViewBytes + (file.records.size() + 1) * kUnitStartRecordBytes);
    Wire_StoreU32(bytes.data(), static_cast<uint32_t>(file.viewX));
    Wire_StoreU32(bytes.data() + 4, static_cast<uint32_t>(file.viewY));
    uint8_t* at = bytes.data() + kUnitStartViewBytes;
    UnitStartRecord last{};
    for (const UnitStartRecord& record : file.records) {
        StoreRecord(at, record);
        last = record;
        at += kUnitStartRecordBytes;
    }
    std::memcpy(last.name, kEndName, sizeof kEndName);
    StoreRecord(at, last);
    return bytes;
}

// Only whole records are read: 8 + 100 bytes give one record, and the 12 bytes after it are
// ignored. Exactly 8 bytes give an empty list. Records after the first END are never read.
std::optional<UnitStartFile> Unit_DecodeStartPositions(std::span<const uint8_t> bytes) {
    if (bytes.size() < kUnitStartViewBytes) return std::nullopt;
    UnitStartFile file;
    file.viewX = static_cast<int32_t>(Wire_LoadU32(bytes.data()));
    file.viewY = static_cast<int32_t>(Wire_LoadU32(bytes.data() + 4));
    const size_t whole = (bytes.size() - kUnitStartViewBytes) / kUnitStartRecordBytes;
    for (size_t i = 0; i < whole; ++i) {
        const uint8_t* at = bytes.data() + kUnitStartViewBytes + i * kUnitStartRecordBytes;
        if (std::memcmp(at, kEndName, sizeof kEndName) == 0) break;
        file.records.push_back(LoadRecord(at));
    }
    return file;
}

// The saved view is the camera's current corner, not its goal. Destroyed, inactive and non-landing
// units are left out.
bool Unit_WriteStartPositions(std::string_view path) {
    UnitStartFile file;
    file.viewX = gCameraX;
    file.viewY = gCameraY;
    for (const WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first; object; object = object->nextOfType) {
        const LandUnit& unit = *Land_AsUnit(object);
        if (!(object->flags & OF_DESTROYED) && unit.active && IsLandingKind(unit.kind))
            file.records.push_back(RecordOf(unit));
    }
    if (File_Write(path, Unit_EncodeStartPositions(file))) return true;
    Debug_Printf("Unit start file %s: cannot be written.\n", std::string(path).c_str());
    return false;
}

// Moves only the camera's goal, then asks for the ground to be refreshed when that hook is set.
// Units are placed in file order.
bool Unit_ReadStartPositions(std::string_view path) {
    const std::optional<UnitStartFile> file = ReadFile(path);
    if (file) {
        gCameraGoalX = file->viewX;
        gCameraGoalY = file->viewY;
        if (gScreenSeams.refreshGround) gScreenSeams.refreshGround(true);
        for (const UnitStartRecord& record : file->records) Place(record);
    }
    FinishPlacing();
    return file.has_value();
}
