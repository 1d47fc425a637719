#pragma once
// The player's career: the one CampaignState record (flagship, infamy, fame, gold, morale,
// standing, names, towns, dates and the blocks other screens keep in it) and the routines that
// keep its derived values.
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/clock.h"
#include "runtime/mission.h"
#include "runtime/record_layout.h"

struct WorldObject;
struct LetterOfMarque;
struct TreasureRecord;

constexpr uint32_t kCampaignStateSize = 5252;
constexpr uint32_t kMissionManagerSize = 544;
constexpr int kDeposedGovernorCount = 64;

// Memory keeps the saved order; the save code writes each field at its saved offset (the layout
// below). Ranges nothing names are carried as read.
struct CampaignState {
    WorldObject* flagship;  // gPlayerFlagship
    uint32_t infamy;
    uint32_t fame;       // derived: Camp_UpdateFame
    uint32_t totalGold;  // derived: Camp_CacheTotalGold
    int32_t fameAddition;
    int32_t fameDeduction;
    std::array<uint8_t, 12> carried24;
    char captainName[64];
    uint8_t nation;  // flown; 7 none
    uint8_t audienceFlags;
    std::array<uint8_t, 2> carried102;
    int16_t homeTown;
    int16_t destinationTown;
    int16_t currentTown;  // 85 and above: a beach
    std::array<uint8_t, 2> carried110;
    int32_t seaMapValue;
    std::array<uint8_t, 4> carried116;
    float startGold;
    float fameBase;
    uint8_t morale;  // percent 0..100
    std::array<uint8_t, 3> carried129;
    int32_t bounty;  // adds nothing while not positive
    CampaignDate startDate;
    std::array<uint8_t, 8> carried144;
    MissionManager mission;
    int32_t audienceValue;
    TreasureRecord* treasureHead;
    uint32_t treasureCount;
    std::array<uint8_t, 4> carried708;
    LetterOfMarque* letters;
    uint32_t letterCount;
    int32_t standing;  // derived: Camp_UpdateLevel
    int32_t standingAdjustment;
    std::array<uint8_t, 4> carried728;
    std::array<float, 100> prizeBaselines;
    char deposedGovernors[kDeposedGovernorCount][64];
    int32_t deposedNext;
    int32_t extraShares;
    int32_t audienceValueA;
    int32_t audienceValueB;
    std::array<uint16_t, 3> arrestDate;
    std::array<uint8_t, 2> carried5250;
};
extern const RecordLayout kCampaignStateLayout;

extern CampaignState gCampaign;
// The flagship field of gCampaign under its own name.
extern WorldObject*& gPlayerFlagship;

// What the campaign needs of one ship or of the quay pool to weigh its fame.
struct FameCounts {
    int32_t men = 0;  // sailors, gunners and troops
    int32_t guns = 0;
    int32_t shipClass = -1;                 // -1: no class value (the quay pool)
    std::vector<int32_t> officerSkillSums;  // per officer aboard, the sum of the five skills
};

// The ship and quay-pool fields the campaign reads, reached through their owners. Each entry
// starts at a seam giving the answer beside it until ships and the quay pool are connected.
struct CampaignRoutines {
    WorldObject* (*nextFleetShip)(WorldObject* ship);               // null: a fleet of one
    int32_t (*fleetMemberCount)(WorldObject* flagship);             // 1
    int32_t* (*shipPesos)(WorldObject* ship);                       // null: no purse
    int32_t* (*poolPesos)();                                        // null: no quay pool
    bool (*shipInPort)(WorldObject* ship);                          // false
    void (*shipFameCounts)(WorldObject* ship, FameCounts* counts);  // nothing
    void (*poolFameCounts)(FameCounts* counts);                     // nothing
};
extern CampaignRoutines gCampRoutines;
CampaignRoutines Camp_DefaultRoutines();

// The flagship unless it is absent or destroyed.
WorldObject* Camp_LiveFlagship();

void Camp_UpdateFame();
void Camp_UpdateLevel();
uint32_t Camp_TotalGold();
void Camp_CacheTotalGold();
void Camp_ClearGold();
void Camp_AddGold(float amount);
void Camp_SpendGold(float amount);
// Raises (lower false) or lowers the morale by the amount spread over the fleet's men.
void Camp_AdjustMorale(int32_t amount, bool lower);

// Months from the career's start to the current date.
int32_t Camp_CareerMonths(const CampaignDate& start, const CampaignDate& now);
