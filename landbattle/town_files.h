#pragma once
// The town battlefield's data files, one per town and year: the layout of buildings and
// decorations ("SF04" and "SF05"), the town markers ("BF03") and the groups of townsfolk ("TF03").
// Each reader takes the whole file and checks it before filling anything: a refused file prints
// one diagnostic line and reads as missing. Each writer makes the bytes its reader takes back.
// Bytes the game does not read are kept in the records and written back as they came.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/record_layout.h"

constexpr uint32_t kTownLayoutRecordSize = 56;
constexpr uint32_t kOldTownLayoutRecordSize = 44;
constexpr uint32_t kBeaconRecordSize = 224;
constexpr uint32_t kTroopRecordSize = 112;
constexpr size_t kBeaconNameBytes = 32;
constexpr size_t kBeaconLinkCount = 4;
constexpr size_t kTroopNameBytes = 39;
// Largest town battlefield file read; anything bigger is refused whole.
constexpr size_t kTownFileLimit = 1u << 20;

struct TownLayoutRecord {
    uint8_t ownerTown;  // the town whose wealth and jewels this object's loot comes from
    uint8_t pad1[3];
    int32_t x;
    int32_t y;
    int16_t type;  // building type, or decoration type
    uint16_t firstYear;
    uint16_t lastYear;  // the object stands in the years first <= year < last
    uint8_t style;      // nation look 0..4, also the object's side
    uint8_t pad19;
    float angle;  // facing, radians
    int16_t armsCode;
    uint8_t armsCount;
    uint8_t pad27;
    uint8_t unread28[4];
    float wealthPercent;
    float jewelPercent;
    float productionPercent;
    float stockPercent;
    uint8_t unread48;
    uint8_t roleBits;  // 1 the key building, 2 the treasury
    uint8_t towerParts;
    uint8_t mortarDirections;
    uint8_t copied52;
    uint8_t pad53[3];
};
static_assert(sizeof(TownLayoutRecord) == kTownLayoutRecordSize);

struct BeaconRecord {
    char name[kBeaconNameBytes];
    uint8_t unread32;
    uint8_t weaponGroup;
    uint8_t lifetime;  // in units of 15 ticks
    uint8_t unread35;
    uint8_t defenderShare;  // percent of the threat count
    uint8_t copied37;
    uint8_t priority;
    uint8_t pad39;
    int16_t firstYear;
    int16_t lastYear;
    int16_t sightDiameter;  // pixels of the battle view
    int16_t closeDiameter;
    int16_t recruitDiameter;
    char links[kBeaconLinkCount][kBeaconNameBytes];
    int16_t viewDirection;  // degrees
    int16_t viewArc;
    uint8_t minDefenders;
    uint8_t pad183;
    int16_t kind;
    uint8_t pad186[2];
    int16_t linkGroup;
    uint8_t pad190[2];
    int16_t copied192;
    uint8_t pad194[2];
    int32_t x;
    int32_t y;
    int32_t copied204;
    // 64-bit kind masks as the file holds them: the low word, then the high word.
    std::array<uint32_t, 2> recruitedKinds;
    std::array<uint32_t, 2> watchedKinds;
};
static_assert(sizeof(BeaconRecord) == kBeaconRecordSize);

struct TroopRecord {
    uint8_t unread0[4];
    int32_t x;
    int32_t y;
    uint8_t unread12;
    char name[kTroopNameBytes];  // handed to the units created
    int16_t percentage;          // weight of this group in the town's population
    uint8_t unread54[4];
    int16_t weaponCode;
    int32_t kindBit;
    uint8_t unread64[44];
    uint8_t side;
    uint8_t pad109[3];
};
static_assert(sizeof(TroopRecord) == kTroopRecordSize);

// An older layout file's record: the layout record's first 32 bytes as the file holds them, then
// the four percentages as whole numbers, then the record's bytes 48..52.
struct OldTownLayoutRecord {
    uint8_t shared[32];
    uint8_t percents[4];
    uint8_t tail[5];
    uint8_t unused[3];
};
static_assert(sizeof(OldTownLayoutRecord) == kOldTownLayoutRecordSize);

extern const RecordLayout kTownLayoutRecordLayout;
extern const RecordLayout kOldTownLayoutRecordLayout;
extern const RecordLayout kBeaconRecordLayout;
extern const RecordLayout kTroopRecordLayout;

// Decoders of a whole file's bytes; false (out emptied, one diagnostic line naming the path) when
// refused. A layout file is "SF04" (widened) or "SF05" with records of exactly 56 bytes.
bool Scene_DecodeLayout(std::span<const uint8_t> bytes, std::string_view path, std::vector<TownLayoutRecord>& out);
bool Scene_DecodeBeacons(std::span<const uint8_t> bytes, std::string_view path, std::vector<BeaconRecord>& out);
bool Scene_DecodeTroops(std::span<const uint8_t> bytes, std::string_view path, std::vector<TroopRecord>& out);

std::vector<uint8_t> Scene_EncodeLayout(std::span<const TownLayoutRecord> records);
// The older layout: the four percentages as whole numbers 0..255, bytes 48..52 at 36..40.
std::vector<uint8_t> Scene_EncodeOldLayout(std::span<const TownLayoutRecord> records);
std::vector<uint8_t> Scene_EncodeBeacons(std::span<const BeaconRecord> records);
std::vector<uint8_t> Scene_EncodeTroops(std::span<const TroopRecord> records);

// Read a file of the game folder; false when it is missing, refused or too large.
bool Scene_ReadLayoutFile(std::string_view path, std::vector<TownLayoutRecord>& out);
bool Scene_ReadBeaconFile(std::string_view path, std::vector<BeaconRecord>& out);
bool Scene_ReadTroopFile(std::string_view path, std::vector<TroopRecord>& out);

// The unit kind of a troop's kind bit; -1 for a bit not in the table.
int Scene_TroopKind(int32_t kindBit);
// The weapon of a troop's weapon code: 21..28, the cutlass (25) for any code not listed.
uint8_t Scene_TroopWeapon(int16_t weaponCode);
