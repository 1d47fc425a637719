#pragma once
// The world's history written in advance: each place's population, production and owner, and
// its governor, for each year 1625..1724 (slot 100 stays zero), with what the campaign clock's
// yearly update of a place and its turn of the year call: the year's record, the wealth and the
// carry-over of governors.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clock.h"
#include "runtime/towns.h"

class Writer;

constexpr int kYearSlots = 101;
constexpr int kYearFileRecords = 100;
constexpr size_t kTownYearRecordSize = 68;
constexpr size_t kGovernorYearRecordSize = 79;
constexpr uint8_t kGovernorKindMax = 8;
constexpr uint8_t kGovernorKeepsNation = 0x01;

struct TownYearRecord {
    std::array<uint16_t, 3> population;  // wealth weights 60, 100, 25
    uint16_t icon;
    std::array<float, kGoodCount> factor;
    uint8_t nation;
    std::array<uint8_t, 3> reserved;
};

struct GovernorYearRecord {
    char name[64];
    int8_t nation;
    int8_t disposition;
    uint8_t kind;
    int8_t leader;
    uint8_t audience;
    CampaignDate receiveFrom;
    int8_t term;  // years left in office; -1 none
    uint8_t flags;
};

using TownYears = std::array<TownYearRecord, kYearSlots>;
using GovernorYears = std::array<GovernorYearRecord, kYearSlots>;
extern std::array<TownYears, kTownCount> gTownYears;
extern std::array<GovernorYears, kTownCount> gGovernorYears;

// The places with no yearly files.
extern const std::array<uint8_t, 12> kPlacesWithoutYearFiles;

// The slot of a year in the yearly tables (1625 is slot 0), kept within the table.
int Econ_YearSlot(int year);

std::vector<uint8_t> Econ_EncodeTownYears(std::span<const TownYearRecord> records);
std::vector<uint8_t> Econ_EncodeGovernorYears(std::span<const GovernorYearRecord> records);
// The same bytes, written where the writer stands (a saved game writes 85 tables in a row).
void Econ_WriteGovernorYears(std::span<const GovernorYearRecord> records, Writer& writer);
// Decodes a whole yearly file into slots 0..99. False (slots unchanged, one diagnostic line)
// unless it holds exactly 100 records with nations 0..7, finite factors and kinds 0..8.
bool Econ_DecodeTownYears(std::span<const uint8_t> bytes, std::string_view path, TownYears& out);
bool Econ_DecodeGovernorYears(std::span<const uint8_t> bytes, std::string_view path, GovernorYears& out);
// A town's whole governor table as a saved game holds it (all 101 slots), with the same checks;
// false (out unchanged) when refused. The check alone reads the bytes where they lie.
bool Econ_CheckGovernorSlots(std::span<const uint8_t> bytes);
bool Econ_DecodeGovernorSlots(std::span<const uint8_t> bytes, GovernorYears& out);
std::string Econ_TownYearPath(uint8_t town);
std::string Econ_GovernorPath(uint8_t town);

int32_t Town_LoadYearFiles();
int32_t Town_ApplyYearRecord(uint8_t town);
void Town_ComputeWealth(uint8_t town);
// Carries this year's governor into next year; 0 while a term of office runs, else 1.
int32_t Town_UpdateGovernor(uint8_t town);
// Fills what the player knows of the town from this year's records (the flag is not touched).
void Town_FillIntel(uint8_t town);
// The known towns of the five-year period of the current year.
int32_t Econ_ReadPortInfo();
std::string Econ_FormatPortInfo(const std::vector<std::vector<int32_t>>& periods);
