#pragma once
// The campaign clock: one calendar, advanced once per game step by the current scene's step, and
// the daily, monthly and yearly events of the whole game in their fixed order.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/record_layout.h"

struct WorldObject;

struct CampaignDate {
    uint16_t year;    // 1624 or later
    uint8_t month;    // 0..11
    uint8_t weekday;  // 0..6
    uint8_t day;      // from 1
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
};
static_assert(sizeof(CampaignDate) == 8);
extern const RecordLayout kCampaignDateLayout;

// Names are Windows-1252 bytes.
struct MonthInfo {
    char name[23];
    uint8_t days;
    char shortName[8];
};
extern const std::array<MonthInfo, 12> gMonths;

// The date so many days (at most a month's length) after today: past the month's end the day
// moves into the next month, and past December into January of the next year.
CampaignDate Clock_DaysLater(const CampaignDate& today, uint32_t days);

extern CampaignDate gDate;
// The court trial's copy of the date; it follows gDate only on the sea map.
extern CampaignDate gTrialClock;
// 0 a modal pop-up is open (time stands still), 1 sea map, 2 sailing screen, 3 battle screen.
extern int32_t gSceneMode;

constexpr int kPlaceCount = 85;
constexpr int kCaribbeanTownCount = 80;
constexpr uint8_t kNoTown = 255;

// The fields of a place that the clock reads and writes; the towns' owner copies them in and out.
struct ClockTown {
    uint16_t size = 0;  // 0: a place without a town
    CampaignDate nextUpdate{};
    std::array<int8_t, 2> attitude{};
    float tradeDiscount = 0.0f;
    int32_t blockFlag = 0;
    uint16_t huntersOut = 0;
    int32_t dockNode = 0;
    uint8_t alertLevel = 0;
    uint16_t arrivals = 0;
    bool hasRecruits = false;
    std::array<int32_t, 3> recruitStart{};  // the year's start counts of men for hire
    std::array<int32_t, 3> recruits{};
};

// Everything the clock calls outside itself. Each entry starts at the real routine where it
// exists (the towns' and the economy's are), else at a seam that does nothing (or gives the
// neutral answer beside it), so tests can put recorders in and the owners replace the seams as
// they land.
struct ClockRoutines {
    WorldObject* (*flagship)();             // the player's flagship, or null
    bool (*shipInPort)(WorldObject* ship);  // ship flag 0x400; false
    void (*shipRaiseFouling)(WorldObject* ship);
    void (*shipUpdateCaptainRating)(WorldObject* ship);
    void (*shipDayStep)(WorldObject* ship);  // a computer ship's day (counters, standing)
    void (*shipWaitingCountdown)(WorldObject* ship, int32_t hours);
    void (*guardShipRefit)(WorldObject* ship);   // the monthly refit of a guard fleet's ship
    int32_t (*shipHomeTown)(WorldObject* ship);  // -1
    // Lowers a sighting marker's lifetime; at 0 lowers its node's count and returns true.
    bool (*sightingMarkerDay)(WorldObject* marker);  // false
    void (*windBlendStep)();
    void (*windPickMonthMap)(int32_t month);
    void (*quarterConsumeRations)();
    void (*quarterConsumeFruit)();
    void (*quarterConsumeCattle)();
    void (*quarterConsumeRum)();
    void (*quarterApplyShortages)();
    uint8_t* (*portWaitingDays)();  // null: no port state
    int16_t* (*portRepairDays)();
    bool (*portTradeWindowOpen)();
    void (*portPayDailyTax)();
    void (*portCheckArrest)();
    int32_t* (*pillageDays)();
    bool (*readTown)(int32_t place, ClockTown* town);  // false: no such place
    void (*writeTown)(int32_t place, const ClockTown& town);
    void (*townApplyYearRecord)(int32_t place);
    void (*townComputeWealth)(int32_t place);
    void (*townSortGoodsByPrice)(int32_t place);
    void (*yardGenerateTownStock)(int32_t place);
    void (*recruitGenerateTownPool)(int32_t place);
    void (*npcGenerateTownShips)(int32_t place);
    void (*navSpawnTownPatrols)(int32_t place);
    bool (*npcSpawnTownHunter)(int32_t place);  // true when a hunter was sent out
    int32_t (*townGetAttitudeLevel)(int32_t place);
    void (*townProduceDaily)(int32_t place);
    void (*townUpdateGovernor)(int32_t place);
    int32_t (*navSightingCount)(int32_t node);                                               // 0
    bool (*navNodePosition)(int32_t node, int32_t* x, int32_t* y);                           // false
    uint8_t (*townFindNearestExcept)(int32_t x, int32_t y, uint8_t skipped, int32_t limit);  // 255
    void (*bldgRepairDamageFiles)();
    void (*missionYearStep)();
    void (*econReadAtWar)();
};
extern ClockRoutines gClockRoutines;
// The table as it starts (the game folder, which knows the neighbours, makes it).
ClockRoutines Clock_DefaultRoutines();

// One game step of the campaign clock.
void Clock_Advance();
// The per-place part of a day: yearly updates, pirate hunters and rumours.
void Clock_DailyTownSchedule();

// "Matin du 5 mars 1650" before noon, "Après-midi du ..." from noon (Windows-1252).
std::string Clock_FormatDateTime(const CampaignDate& date);
// "5 mars 1650" (Windows-1252).
std::string Clock_FormatDate(const CampaignDate& date);
