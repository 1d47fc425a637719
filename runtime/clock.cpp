#include "runtime/clock.h"

#include <cstdio>
#include <vector>

#include "economy/econ_tables.h"
#include "economy/production.h"
#include "economy/quartermaster.h"
#include "economy/towns.h"
#include "economy/npc_spawn.h"
#include "economy/npc_trade.h"
#include "economy/town_ships.h"
#include "economy/world_seams.h"
#include "economy/year_records.h"
#include "engine/shell/app_shell.h"
#include "port/recruit_pool.h"
#include "portservices/shipyard_stock.h"
#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/patrol_routes.h"

CampaignDate gDate{};
CampaignDate gTrialClock{};
int32_t gSceneMode = 0;

const std::array<MonthInfo, 12> gMonths = {{
    {"janvier", 31, "jan"},
    {"f\xE9vrier", 28, "f\xE9v"},
    {"mars", 31, "mar"},
    {"avril", 30, "avr"},
    {"mai", 31, "mai"},
    {"juin", 30, "juin"},
    {"juillet", 31, "juil"},
    {"ao\xFBt", 31, "ao\xFBt"},
    {"septembre", 30, "sep"},
    {"octobre", 31, "oct"},
    {"novembre", 30, "nov"},
    {"d\xE9" "cembre", 31, "d\xE9" "c"},
}};

namespace {
constexpr FieldSpec kDateFields[] = {
    {"year", 0, 2, FieldKind::U16},   {"month", 2, 1, FieldKind::U8},  {"weekday", 3, 1, FieldKind::U8},
    {"day", 4, 1, FieldKind::U8},     {"hour", 5, 1, FieldKind::U8},   {"minute", 6, 1, FieldKind::U8},
    {"second", 7, 1, FieldKind::U8},
};
}  // namespace
const RecordLayout kCampaignDateLayout{"CampaignDate", 8, kDateFields};

namespace {
// Neighbours not built yet: seams giving the neutral answer.
bool ShipNotInPort(WorldObject*) { return false; }
void ShipNothing(WorldObject*) {}
void CountdownNothing(WorldObject*, int32_t) {}
bool MarkerStays(WorldObject*) { return false; }
void Nothing() {}
void MonthNothing(int32_t) {}
int32_t* NoCounter() { return nullptr; }
bool NoTradeWindow() { return false; }
int32_t NoSightings(int32_t) { return 0; }
bool NoNode(int32_t, int32_t*, int32_t*) { return false; }

bool IsPlace(int32_t place) { return place >= 0 && place < kPlaceCount; }
uint8_t TownIndex(int32_t place) { return static_cast<uint8_t>(place); }

bool ReadTownRecord(int32_t place, ClockTown* out) {
    if (!IsPlace(place)) return false;
    const TownRecord& record = gTowns[static_cast<size_t>(place)];
    ClockTown& town = *out;
    town.size = record.size;
    town.nextUpdate = record.nextUpdate;
    town.attitude = {record.attitudeBase, record.attitudeAdjust};
    town.tradeDiscount = record.discount;
    town.blockFlag = record.blocked;
    town.huntersOut = record.huntersAtSea;
    town.dockNode = record.dockNode;
    town.alertLevel = record.alertLevel;
    town.arrivals = record.arrivals;
    // Every place keeps its men for hire; the start counts alone decide whether they grow.
    town.hasRecruits = true;
    for (size_t n = 0; n < 3; ++n) {
        town.recruitStart[n] = record.startOfYearCounts[n];
        town.recruits[n] = record.menForHire[n];
    }
    return true;
}

void WriteTownRecord(int32_t place, const ClockTown& town) {
    if (!IsPlace(place)) return;
    TownRecord& record = gTowns[static_cast<size_t>(place)];
    record.size = town.size;
    record.nextUpdate = town.nextUpdate;
    record.attitudeBase = town.attitude[0];
    record.attitudeAdjust = town.attitude[1];
    record.discount = town.tradeDiscount;
    record.blocked = town.blockFlag;
    record.huntersAtSea = town.huntersOut;
    record.dockNode = town.dockNode;
    record.alertLevel = town.alertLevel;
    record.arrivals = town.arrivals;
    for (size_t n = 0; n < 3; ++n) {
        record.startOfYearCounts[n] = static_cast<uint16_t>(town.recruitStart[n]);
        record.menForHire[n] = static_cast<uint16_t>(town.recruits[n]);
    }
}

// The year's record, and the attitude base the orientation table gives the place this year.
void ApplyYearRecord(int32_t place) {
    Town_ApplyYearRecord(TownIndex(place));
    const auto& orientation = gOrientationTable[static_cast<size_t>(place)];
    const auto column = static_cast<size_t>(Econ_OrientationColumn(gDate.year));
    gTowns[static_cast<size_t>(place)].attitudeBase = static_cast<int8_t>(orientation[column]);
}
void ComputeWealth(int32_t place) { Town_ComputeWealth(TownIndex(place)); }
// The goods order is kept by stock, largest first.
void SortGoods(int32_t place) {
    Town_SortGoodsByStock(TownIndex(place), gTowns[static_cast<size_t>(place)].goodsOrder);
}
void FillShipyard(int32_t place) { Shipyard_FillStock(TownIndex(place)); }
void FillRecruits(int32_t place) { Recruit_FillPool(TownIndex(place)); }
void GenerateTownShips(int32_t place) { Npc_GenerateTownShips(TownIndex(place)); }
void SpawnPatrols(int32_t place) { Nav_SpawnTownPatrols(place); }
bool SpawnHunter(int32_t place) { return Npc_SpawnTownHunter(TownIndex(place)) != nullptr; }
int32_t AttitudeLevel(int32_t place) { return Town_GetAttitudeLevel(TownIndex(place)); }
void ProduceDaily(int32_t place) { Town_ProduceDaily(TownIndex(place)); }
void UpdateGovernor(int32_t place) { Town_UpdateGovernor(TownIndex(place)); }
uint8_t NearestTownExcept(int32_t x, int32_t y, uint8_t skipped, int32_t limit) {
    return Town_FindNearestExcept(skipped, x, y, static_cast<uint32_t>(limit));
}
void ReadAtWar() { Econ_ReadAtWar(kAtWarPath, gDate.year); }

constexpr int32_t kRumourReach = 6553600;

bool TrialClockFollows() { return gSceneMode == 1; }

// Applies a change to gDate and, on the sea map, to the trial's copy.
template <typename Change>
void BothDates(Change change) {
    change(gDate);
    if (TrialClockFollows()) change(gTrialClock);
}

// Active objects in ring order, as many as the active count, as the per-frame walk takes them.
std::vector<WorldObject*> ActiveSnapshot() {
    std::vector<WorldObject*> objects;
    WorldObject* object = gActiveObjects;
    for (int32_t i = 0; object && i < gActiveCount; ++i, object = object->next) objects.push_back(object);
    return objects;
}

std::vector<WorldObject*> ShipSnapshot() {
    std::vector<WorldObject*> ships;
    for (WorldObject* s = gObjectTypes[OBJ_SHIP].first; s; s = s->nextOfType) ships.push_back(s);
    return ships;
}

void QuartermasterDay() {
    const ClockRoutines& r = gClockRoutines;
    r.quarterConsumeRations();
    r.quarterConsumeFruit();
    r.quarterConsumeCattle();
    r.quarterConsumeRum();
    r.quarterApplyShortages();
}

void PortAndPillageDay() {
    const ClockRoutines& r = gClockRoutines;
    if (gScreenId == SCREEN_PORT) {
        int32_t* waiting = r.portWaitingDays();
        if (waiting && *waiting > 0) {
            --*waiting;
            r.portPayDailyTax();
            r.portCheckArrest();
        }
        int32_t* repair = r.portRepairDays();
        if (repair && *repair > 0) --*repair;
    } else if (gScreenId == SCREEN_PILLAGE) {
        if (int32_t* days = r.pillageDays()) --*days;
    }
}

// Ships and sighting markers of the computer sides; a walk like the per-frame one, so that what
// the day destroys is skipped and no record is reused during it.
void ObjectsDay() {
    const std::vector<WorldObject*> objects = ActiveSnapshot();
    Obj_BeginWalk();
    for (WorldObject* object : objects) {
        if (object->flags & (OF_DESTROYED | OF_CARRIED)) continue;
        if (object->side == kSidePlayer) continue;
        if (object->type == OBJ_SHIP) {
            gClockRoutines.shipDayStep(object);
        } else if (object->type == OBJ_SIGHTING_MARKER && gClockRoutines.sightingMarkerDay(object)) {
            Obj_Destroy(object);
        }
    }
    Obj_EndWalk();
}

void RunDay() {
    const ClockRoutines& r = gClockRoutines;
    BothDates([](CampaignDate& d) {
        d.hour = static_cast<uint8_t>(d.hour - 24);
        ++d.weekday;
        ++d.day;
    });
    WorldObject* flagship = r.flagship();
    const bool inPort = flagship && r.shipInPort(flagship);
    const bool atSea = gScreenId == SCREEN_SEA_MAP || gScreenId == SCREEN_SAILING;
    if (atSea && flagship && !inPort) QuartermasterDay();
    Clock_DailyTownSchedule();
    if (gSceneMode == 1) PortAndPillageDay();
    if (!(gScreenId == SCREEN_PORT && r.portTradeWindowOpen())) {
        for (int32_t place = 0; place < kPlaceCount; ++place) r.townProduceDaily(place);
    }
    if (flagship) {
        if (!inPort) r.shipRaiseFouling(flagship);
        r.shipUpdateCaptainRating(flagship);
    }
    ObjectsDay();
}

// The smallest k from 10 up with s x k / 100 at least 1 gives the month's growth s x k / 100.
int32_t RecruitGrowth(int32_t start) {
    int32_t k = 10;
    while (start * k / 100 < 1) ++k;
    return start * k / 100;
}

void GrowRecruits(ClockTown& town) {
    if (town.recruitStart[0] <= town.recruits[0]) return;
    for (int n = 0; n < 3; ++n) {
        if (town.recruitStart[n] > 0) town.recruits[n] += RecruitGrowth(town.recruitStart[n]);
    }
}

void TownsMonthEnd(uint8_t endingMonth) {
    const bool quarterEnd = endingMonth == 3 || endingMonth == 6 || endingMonth == 9;
    for (int32_t place = 0; place < kPlaceCount; ++place) {
        ClockTown town;
        if (!gClockRoutines.readTown(place, &town)) continue;
        if (place < kCaribbeanTownCount && town.hasRecruits) GrowRecruits(town);
        if (endingMonth == 10) town.arrivals = 0;
        if (quarterEnd && town.alertLevel > 0) --town.alertLevel;
        gClockRoutines.writeTown(place, town);
    }
}

void RunYear() {
    const ClockRoutines& r = gClockRoutines;
    // The governors of the inhabited Caribbean towns; the home countries keep theirs.
    for (int32_t place = 0; place < kCaribbeanTownCount; ++place) {
        ClockTown town;
        if (r.readTown(place, &town) && town.size != 0) r.townUpdateGovernor(place);
    }
    BothDates([](CampaignDate& d) {
        d.month = static_cast<uint8_t>(d.month - 12);
        ++d.year;
    });
    r.missionYearStep();
    r.econReadAtWar();
}

void RunMonth() {
    const ClockRoutines& r = gClockRoutines;
    r.bldgRepairDamageFiles();
    const uint8_t days = gMonths[gDate.month % 12].days;
    BothDates([days](CampaignDate& d) { d.day = static_cast<uint8_t>(d.day - days); });
    r.windPickMonthMap((gDate.month + 1) % 12);
    for (WorldObject* ship : ShipSnapshot()) r.guardShipRefit(ship);
    TownsMonthEnd(gDate.month);
    BothDates([](CampaignDate& d) { ++d.month; });
    while (gDate.month > 11) RunYear();
}

void ShipCountdowns(int32_t hours) {
    for (WorldObject* ship : ShipSnapshot()) gClockRoutines.shipWaitingCountdown(ship, hours);
}

// Places without a town lose the computer ships based there (the sea map's own fleets).
void DestroyHomeShips(int32_t place) {
    for (WorldObject* ship : ShipSnapshot()) {
        if (ship->flags & OF_DESTROYED) continue;
        if (ship->side != kSidePlayer && gClockRoutines.shipHomeTown(ship) == place) Obj_Destroy(ship);
    }
}

void YearlyTownUpdate(int32_t place, ClockTown& town) {
    const ClockRoutines& r = gClockRoutines;
    r.townApplyYearRecord(place);
    r.readTown(place, &town);
    if (town.size != 0) {
        r.townComputeWealth(place);
        r.townSortGoodsByPrice(place);
        r.yardGenerateTownStock(place);
        r.recruitGenerateTownPool(place);
        r.npcGenerateTownShips(place);
        r.navSpawnTownPatrols(place);
    } else if (gScreenId == SCREEN_SEA_MAP) {
        DestroyHomeShips(place);
    }
    r.readTown(place, &town);
    town.attitude[1] = 0;
    town.nextUpdate.year = static_cast<uint16_t>(gDate.year + 1);
    if (town.attitude[0] < 2) town.tradeDiscount = 0.0f;
    r.writeTown(place, town);
}

bool UpdateDue(const ClockTown& town) {
    return town.nextUpdate.year == gDate.year && town.nextUpdate.month == gDate.month &&
           town.nextUpdate.weekday == gDate.weekday;
}

void SendHunter(int32_t place, ClockTown& town) {
    const bool quiet = place >= kCaribbeanTownCount || town.size == 0 || town.blockFlag != 0 ||
                       town.huntersOut != 0;
    if (quiet || gClockRoutines.townGetAttitudeLevel(place) != 0) return;
    // A hunter that could not be made is not counted, or the town would never send another.
    if (!gClockRoutines.npcSpawnTownHunter(place)) return;
    gClockRoutines.readTown(place, &town);
    ++town.huntersOut;
    gClockRoutines.writeTown(place, town);
}

// Returns the town that heard the rumour (kNoTown when none lay within reach).
uint8_t SpreadRumour(int32_t place, const ClockTown& town, uint8_t previous) {
    const ClockRoutines& r = gClockRoutines;
    if (r.navSightingCount(town.dockNode) < 4) return kNoTown;
    int32_t x = 0;
    int32_t y = 0;
    if (!r.navNodePosition(town.dockNode, &x, &y)) return kNoTown;
    const uint8_t found = r.townFindNearestExcept(x, y, previous, kRumourReach);
    ClockTown heard;
    if (found >= kPlaceCount || !r.readTown(found, &heard)) return found;
    if (heard.size != 0 && heard.alertLevel < 2 && found != place) {
        ++heard.alertLevel;
        r.writeTown(found, heard);
    }
    return found;
}
}  // namespace

ClockRoutines Clock_DefaultRoutines() {
    ClockRoutines r{};
    r.flagship = Camp_LiveFlagship;
    r.shipInPort = ShipNotInPort;
    r.shipRaiseFouling = ShipNothing;
    r.shipUpdateCaptainRating = ShipNothing;
    r.shipDayStep = Npc_ShipDay;
    r.shipWaitingCountdown = CountdownNothing;
    r.guardShipRefit = Npc_RefitGuardShip;
    r.shipHomeTown = Npc_ShipHomeTown;
    r.sightingMarkerDay = MarkerStays;
    r.windBlendStep = Nothing;
    r.windPickMonthMap = MonthNothing;
    r.quarterConsumeRations = [] { Quarter_ConsumeRations(); };
    r.quarterConsumeFruit = [] { Quarter_ConsumeFruit(); };
    r.quarterConsumeCattle = [] { Quarter_ConsumeCattle(); };
    r.quarterConsumeRum = [] { Quarter_ConsumeRum(); };
    r.quarterApplyShortages = Quarter_ApplyShortages;
    r.portWaitingDays = NoCounter;
    r.portRepairDays = NoCounter;
    r.portTradeWindowOpen = NoTradeWindow;
    r.portPayDailyTax = Nothing;
    r.portCheckArrest = Nothing;
    r.pillageDays = NoCounter;
    r.readTown = ReadTownRecord;
    r.writeTown = WriteTownRecord;
    r.townApplyYearRecord = ApplyYearRecord;
    r.townComputeWealth = ComputeWealth;
    r.townSortGoodsByPrice = SortGoods;
    r.yardGenerateTownStock = FillShipyard;
    r.recruitGenerateTownPool = FillRecruits;
    r.npcGenerateTownShips = GenerateTownShips;
    r.navSpawnTownPatrols = SpawnPatrols;
    r.npcSpawnTownHunter = SpawnHunter;
    r.townGetAttitudeLevel = AttitudeLevel;
    r.townProduceDaily = ProduceDaily;
    r.townUpdateGovernor = UpdateGovernor;
    r.navSightingCount = NoSightings;
    r.navNodePosition = NoNode;
    r.townFindNearestExcept = NearestTownExcept;
    r.bldgRepairDamageFiles = Nothing;
    r.missionYearStep = Nothing;
    r.econReadAtWar = ReadAtWar;
    return r;
}

ClockRoutines gClockRoutines = Clock_DefaultRoutines();

void Clock_Advance() {
    if (gSceneMode < 1 || gSceneMode > 3) return;
    const auto& row = gTuning.clockSteps[static_cast<size_t>(gSceneMode - 1)];
    BothDates([&row](CampaignDate& d) {
        d.second = static_cast<uint8_t>(d.second + row[0]);
        d.minute = static_cast<uint8_t>(d.minute + row[1]);
        d.hour = static_cast<uint8_t>(d.hour + row[2]);
        d.weekday = static_cast<uint8_t>(d.weekday + row[3]);
        d.day = static_cast<uint8_t>(d.day + row[3]);
    });
    int32_t hours = row[2];
    while (gDate.second > 59) {
        BothDates([](CampaignDate& d) {
            d.second = static_cast<uint8_t>(d.second - 60);
            ++d.minute;
        });
    }
    while (gDate.minute > 59) {
        BothDates([](CampaignDate& d) {
            d.minute = static_cast<uint8_t>(d.minute - 60);
            ++d.hour;
        });
        ++hours;
        gClockRoutines.windBlendStep();
    }
    while (gDate.hour > 23) RunDay();
    while (gDate.weekday > 6) BothDates([](CampaignDate& d) { d.weekday = static_cast<uint8_t>(d.weekday - 7); });
    if (gDate.day > gMonths[gDate.month % 12].days) RunMonth();
    if (hours != 0) ShipCountdowns(hours);
}

void Clock_DailyTownSchedule() {
    // Each place skips the town that heard the previous place's rumour.
    uint8_t previous = kNoTown;
    for (int32_t place = 0; place < kPlaceCount; ++place) {
        ClockTown town;
        if (!gClockRoutines.readTown(place, &town)) {
            previous = kNoTown;
            continue;
        }
        if (UpdateDue(town)) YearlyTownUpdate(place, town);
        SendHunter(place, town);
        previous = SpreadRumour(place, town, previous);
    }
}

std::string Clock_FormatDateTime(const CampaignDate& date) {
    char text[96];
    const char* pattern = date.hour < 12 ? "Matin du %d %s %d" : "Apr\xE8s-midi du %d %s %d";
    std::snprintf(text, sizeof text, pattern, date.day, gMonths[date.month % 12].name, date.year);
    return text;
}

std::string Clock_FormatDate(const CampaignDate& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%d %s %d", date.day, gMonths[date.month % 12].name, date.year);
    return text;
}
