#pragma once
// The damage of a town's buildings between visits: "data/temp/%d.nrh" per town 0..79, a run of
// 20-byte records closed by one tagged "END". The scene's unload writes the file, the next load
// reads it once into memory, and the campaign clock repairs every town's file a share at a time,
// deleting it once nothing is left to repair. A town's record count and its shipyard's blocked
// flag in its TownRecord follow its file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/record_layout.h"

constexpr uint32_t kTownDamageRecordSize = 20;
// The records of one file kept by the load and the repair; the rest are dropped.
constexpr size_t kTownDamageRecordLimit = 4096;
// Largest damage file read: the same bound as the saved game's, so every file read can be saved.
constexpr uint32_t kTownDamageFileLimit = 1u << 20;
// Towns 0..79 keep damage files; the home countries are never fought over.
constexpr int kDamagedTownCount = 80;
// Added by Bldg_ReadDamage to the damage of a building that was at least half destroyed.
constexpr uint16_t kHalfDestroyedMark = 1000;
constexpr int32_t kShipWrightType = 20;

struct TownDamageRecord {
    int32_t x;  // the building's layout position
    int32_t y;
    int32_t type;
    int16_t damage;
    char tag[4];            // "DAM", or "END" on the closing record
    uint8_t halfDestroyed;  // 1 when the damage reached half the building's strength
    uint8_t pad19;

    bool operator==(const TownDamageRecord&) const = default;
};
static_assert(sizeof(TownDamageRecord) == kTownDamageRecordSize);

extern const RecordLayout kTownDamageRecordLayout;

std::string Bldg_DamageFilePath(int town);

// The records of a file's bytes, up to the first "END" record, the first record whose x is 0 or
// the last whole record, and at most kTownDamageRecordLimit of them.
std::vector<TownDamageRecord> Bldg_DecodeDamage(std::span<const uint8_t> bytes);
// The records, then the closing record (zero but for its tag).
std::vector<uint8_t> Bldg_EncodeDamage(std::span<const TownDamageRecord> records);

// Writes the loaded town's file from the damaged destructible Buildings present and sets the
// town's record count (and its blocked flag when a ShipWright is half destroyed). Nothing happens
// without a loaded town 0..79; false when nothing was written.
bool Bldg_WriteDamageFile();
// Reads the loaded town's file into memory for Bldg_ReadDamage; called once per scene load. No
// loaded town, or no file, leaves no damage; false then.
bool Bldg_LoadDamageFile();
// The damage loaded for the building of that type at that layout position, plus
// kHalfDestroyedMark when it was at least half destroyed; 0 when none is recorded.
uint16_t Bldg_ReadDamage(int32_t x, int32_t y, int32_t type);
// The campaign clock's repair of every town's file, on the main thread.
void Bldg_RepairDamageFiles();
