#pragma once
// The landing party's start positions on the battlefield, which the town designer saves and places
// again. The caller names the file ("Unit_Start_Pos_" + town + ".txt"); it is binary despite its
// name: the view's corner (two 4-byte words), then one 88-byte record per unit of the landing
// party on the field, closed by a record named "END". Little-endian.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

constexpr size_t kUnitStartViewBytes = 8;
constexpr size_t kUnitStartRecordBytes = 88;
constexpr size_t kUnitStartNameBytes = 64;
// Larger files are refused whole: they hold far more units than a battlefield.
constexpr size_t kUnitStartFileLimit = 1u << 20;

// One record as it stands in the file. Its first 72 bytes serve a person (kinds 16 and 17) as its
// person record: the name, then zeros but the kind at byte 70.
struct UnitStartRecord {
    char name[kUnitStartNameBytes];  // NUL-terminated: the kind's name, or the person's
    uint8_t zero64[6];
    uint8_t kind;
    uint8_t zero71;
    int32_t x;
    int32_t y;
    uint8_t zero80[4];
    uint8_t weapon;
    uint8_t active;
    uint8_t side;
    uint8_t zero87;
};
static_assert(sizeof(UnitStartRecord) == kUnitStartRecordBytes);

struct UnitStartFile {
    int32_t viewX = 0;
    int32_t viewY = 0;
    std::vector<UnitStartRecord> records;  // before the "END" record
};

// The file's bytes. The closing record is the last unit record (zeros when none) with "END" and
// its NUL written over the start of its name.
std::vector<uint8_t> Unit_EncodeStartPositions(const UnitStartFile& file);
// The view and the records up to the "END" record, or up to the last whole record when there is
// none (a cut record is dropped); a name without its NUL is cut to 63 bytes. Nullopt when the bytes
// are too short for the view.
std::optional<UnitStartFile> Unit_DecodeStartPositions(std::span<const uint8_t> bytes);

// Writes the camera's corner and every active unit of the landing party (kinds 13..18), in the
// order of the land units' chain. False, with a diagnostic, when the file cannot be written.
bool Unit_WriteStartPositions(std::string_view path);
// Puts the camera's goal at the file's view and creates its units as they were saved (persons
// with the saved name), each with the courage of its creation. A record the kind and weapon table
// refuses, or of a kind outside the landing party, creates nothing. Then, even when the file is
// missing, too short or too large (false then, nothing placed): the re-embarking is called off,
// the landing party counted and the battle panel rebuilt.
bool Unit_ReadStartPositions(std::string_view path);
