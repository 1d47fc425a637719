#pragma once
// The 85 places of the world (towns 0..79 on the sea map, the five home countries 80..84), the
// nation and goods vocabularies, the per-good tables, the nation relations and the town queries.
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/clock.h"
#include "runtime/goods.h"
#include "runtime/officer_candidate.h"

enum NationIndex : uint8_t {
    kNationBritish = 0,
    kNationFrench = 1,
    kNationSpanish = 2,
    kNationDutch = 3,
    kNationDanish = 4,
    kNationPlayer = 5,
    kNationPirate = 6,
    kNationLocal = 7,
};
constexpr int kNationCount = 8;

constexpr int kTownCount = kPlaceCount;
constexpr int8_t kUnknownClass = -2;

constexpr uint8_t kTownFlagIntelValid = 0x01;
constexpr uint8_t kTownFlagNewWorld = 0x04;

// What the player knows of a town (bytes 56..95 of the record).
struct TownIntel {
    int8_t firstGood;
    int8_t lastGood;
    int8_t sizeClass;
    int8_t wealthClass;
    int8_t attitudeClass;
    uint8_t nation;
    uint8_t icon;
    char governorName[33];
};

struct TownRecord {
    int32_t x;
    int32_t y;
    int32_t beachX;
    int32_t beachY;
    uint8_t reserved16;
    int32_t dockNode;
    uint8_t portPicture;
    int32_t promiseFlag;
    float discount;
    uint8_t townNumber;
    uint8_t flags;
    uint8_t nation;
    uint8_t alertLevel;
    CampaignDate nextUpdate;
    CampaignDate lastVisit;
    TownIntel intel;
    std::array<int16_t, 3> missionLists;
    std::array<uint8_t, kGoodCount> goodsOrder;
    std::array<float, kGoodCount> factor;
    std::array<float, kGoodCount> price;
    std::array<float, kGoodCount> stock;
    float wealth;
    int32_t shipyardCash;
    int32_t marketCash;
    uint16_t size;
    uint16_t recruitsTotal;
    uint16_t arrivals;
    uint16_t shipsGenerated;
    uint16_t pendingReplacements;
    uint16_t huntersAtSea;
    uint16_t shipGenThreshold;
    uint16_t patrolThreshold;
    int8_t attitudeBase;
    int8_t attitudeAdjust;
    // The town's people for recruitment; its size is the saved count.
    std::vector<OfficerCandidate> people;
    std::array<uint16_t, 3> menForHire;
    std::array<uint16_t, 4> startOfYearCounts;  // the three men-for-hire counts, then the people
    int32_t damagedBuildings;
    int32_t blocked;
    std::array<uint16_t, 13> shipyardStock;
    std::array<uint8_t, 160> reserved370;
    uint8_t buildingsDestroyed;
    uint8_t civiliansKilled;
};

extern std::array<TownRecord, kTownCount> gTowns;

// Display names (86: the 86th, "Europe", names the home countries together) and file names,
// both in town order, as Windows-1252 text.
extern const std::array<const char*, kTownCount + 1> gTownNames;
extern const std::array<const char*, kTownCount> gTownFileNames;
extern const std::array<const char*, kGoodCount> gGoodNames;
extern const std::array<const char*, kGoodCount> gGoodShortNames;
extern const std::array<const char*, kNationCount> gNationAdjectives;

// Rebuilt from the tuning block by the world set-up.
extern std::array<float, kGoodCount> gGoodBaseValue;
extern std::array<float, kGoodCount> gGoodDailyRate;
void Econ_BuildGoodTables();

// Row = a nation, column = the nation it regards; 3 or more is not hostile.
using NationRelationMatrix = std::array<std::array<uint8_t, kNationCount>, kNationCount>;
extern NationRelationMatrix gNationRelations;
extern NationRelationMatrix gPrevNationRelations;

int8_t Town_GetAttitudeLevel(uint8_t town);
uint8_t Town_GetAttitudeClass(uint8_t town);
int32_t Town_GetSizeClass(uint8_t town);
int32_t Town_GetWealthClass(uint8_t town);
uint8_t Town_GetPictureLevel(uint8_t town);
// The nearest inhabited town 0..79 below the limit (0: no limit); kNoTown when none.
uint8_t Town_FindNearest(int32_t x, int32_t y, uint32_t limit);
uint8_t Town_FindNearestExcept(uint8_t except, int32_t x, int32_t y, uint32_t limit);
// The nearest inhabited town whose owner regards the nation as not hostile.
uint8_t Town_FindNearestFriendlyTo(int32_t x, int32_t y, uint8_t nation);
void Town_TakeStock(uint8_t good, float amount, uint8_t town);
// Largest stock first; equal stocks keep index order and a NaN stock sorts last.
void Town_SortGoodsByStock(uint8_t town, std::array<uint8_t, kGoodCount>& order);
int32_t Town_LacksGood(uint8_t town, uint8_t good);
