/*
 * Advances the campaign calendar each game step by the current scene's tuning row and, as each
 * unit rolls over, runs the day, month and year events in a fixed order. Every outside effect goes
 * through gClockRoutines, whose function pointers tests or owners can replace. Towns are read as
 * ClockTown copies with readTown, changed, and put back with writeTown. On the sea map, scene mode
 * 1, BothDates applies each date change to gTrialClock as well. The file also formats dates in
 * French and adds days to a date.
 */
#include "runtime/clock.h"

#include <cstdio>
#include <vector>

#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"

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
    {"d\xE9"
     "cembre",
     31,
     "d\xE9"
     "c"},
}};

namespace {
// The offsets follow CampaignDate's field order: a 2-byte year at 0, then one byte each for month
// through second, 8 bytes in all.
constexpr FieldSpec kDateFields[] = {
    {"year", 0, 2, FieldKind::U16},  {"month", 2, 1, FieldKind::U8}, {"weekday", 3, 1, FieldKind::U8},
    {"day", 4, 1, FieldKind::U8},    {"hour", 5, 1, FieldKind::U8},  {"minute", 6, 1, FieldKind::U8},
    {"second", 7, 1, FieldKind::U8},
};
}  // namespace
const RecordLayout kCampaignDateLayout{"CampaignDate", 8, kDateFields};

namespace {

// Passed as the distance limit of the nearest-town search, so a rumour reaches no town farther
// away than this.
constexpr int32_t kRumourReach = 6553600;

bool TrialClockFollows() { return gSceneMode == 1; }

// Applies a change to gDate and, on the sea map, to the trial's copy.
template <typename Change>
void BothDates(Change change) {
    // The trial copy gets the same change, not a copy of gDate, so any difference between the two
    // dates is kept.
    change(gDate);
    if (TrialClockFollows()) change(gTrialClock);
}

// Active objects in ring order, as many as the active count, as the per-frame walk takes them.
std::vector<WorldObject*> ActiveSnapshot() {
    std::vector<WorldObject*> objects;
    WorldObject* object = gActiveObjects;
    // The walk is bounded by gActiveCount as well as by null, so a ring that links back to its
    // start is taken only once.
    for (int32_t i = 0; object && i < gActiveCount; ++i, object = object->next) objects.push_back(object);
    return objects;
}

std::vector<WorldObject*> ShipSnapshot() {
    std::vector<WorldObject*> ships;
    // The list is taken before the callers act, so their loops never follow the next link of a
    // ship they have just destroyed.
    for (WorldObject* s = gObjectTypes[OBJ_SHIP].first; s; s = s->nextOfType) ships.push_back(s);
    return ships;
}

void QuartermasterDay() {
    const ClockRoutines& r = gClockRoutines;
    // The four stores are consumed first, and the shortages are applied only after all of them.
    r.quarterConsumeRations();
    r.quarterConsumeFruit();
    r.quarterConsumeCattle();
    r.quarterConsumeRum();
    r.quarterApplyShortages();
}

void PortAndPillageDay() {
    const ClockRoutines& r = gClockRoutines;
    if (gScreenId == SCREEN_PORT) {
        uint8_t* waiting = r.portWaitingDays();
        // The tax and the arrest check run only on days when a wait is counting down; at 0 neither
        // runs.
        if (waiting && *waiting > 0) {
            --*waiting;
            r.portPayDailyTax();
            r.portCheckArrest();
        }
        int16_t* repair = r.portRepairDays();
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
        // Objects destroyed earlier in the same walk, or carried by another, are skipped.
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
        // 24 is subtracted rather than the hour being zeroed, so the excess carries: hour 27
        // becomes 3, and Clock_Advance repeats RunDay while the hour is still above 23.
        d.hour = static_cast<uint8_t>(d.hour - 24);
        ++d.weekday;
        ++d.day;
    });
    WorldObject* flagship = r.flagship();
    // Whether the flagship is in port is decided once, so the quartermaster and the fouling see
    // the same answer.
    const bool inPort = flagship && r.shipInPort(flagship);
    const bool atSea = gScreenId == SCREEN_SEA_MAP || gScreenId == SCREEN_SAILING;
    // Stores are used only while the flagship is out of port on the sea map or the sailing screen.
    if (atSea && flagship && !inPort) QuartermasterDay();
    Clock_DailyTownSchedule();
    if (gSceneMode == 1) PortAndPillageDay();
    // Towns produce every day except while the port screen's trade window is open.
    if (!(gScreenId == SCREEN_PORT && r.portTradeWindowOpen())) {
        for (int32_t place = 0; place < kPlaceCount; ++place) r.townProduceDaily(place);
    }
    if (flagship) {
        if (!inPort) r.shipRaiseFouling(flagship);
        r.shipUpdateCaptainRating(flagship);
    }
    // The computer ships and markers take their day last, after the towns.
    ObjectsDay();
}

// The smallest k from 10 up with s x k / 100 at least 1 gives the month's growth s x k / 100.
int32_t RecruitGrowth(int32_t start) {
    // Only called with start above 0, so k reaches start × k / 100 ≥ 1 by 100 at the latest. For
    // example, start 5 gives k = 20 and growth 1; start 50 gives k = 10 and growth 5.
    int32_t k = 10;
    while (start * k / 100 < 1) ++k;
    return start * k / 100;
}

void GrowRecruits(ClockTown& town) {
    // The first count alone decides whether all three grow: nothing grows once recruits[0] has
    // reached its start figure.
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
        // Only the 80 Caribbean places can grow recruits, and only if they have them.
        if (place < kCaribbeanTownCount && town.hasRecruits) GrowRecruits(town);
        // Arrivals are reset when month index 10 ends, and the alert level drops by one when index
        // 3, 6 or 9 ends.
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
        // Places that cannot be read, or that have no town, keep their governor.
        if (r.readTown(place, &town) && town.size != 0) r.townUpdateGovernor(place);
    }
    BothDates([](CampaignDate& d) {
        // 12 is subtracted rather than the month being zeroed, so RunMonth's loop runs one year
        // for each 12 months of excess.
        d.month = static_cast<uint8_t>(d.month - 12);
        ++d.year;
    });
    r.missionYearStep();
    r.econReadAtWar();
}

void RunMonth() {
    const ClockRoutines& r = gClockRoutines;
    // The order is fixed: buildings, then the day rollback, the next month's wind, guard refits,
    // the town month-end, and last the month increment and any year.
    r.bldgRepairDamageFiles();
    // The ending month's length is subtracted, so day 32 of a 31-day month becomes day 1; February
    // always counts 28.
    const uint8_t days = gMonths[gDate.month % 12].days;
    BothDates([days](CampaignDate& d) { d.day = static_cast<uint8_t>(d.day - days); });
    // The wind map is picked for the month about to begin: when index 11 ends, month 0's map is
    // picked.
    r.windPickMonthMap((gDate.month + 1) % 12);
    for (WorldObject* ship : ShipSnapshot()) r.guardShipRefit(ship);
    // TownsMonthEnd gets the ending month's index, before the increment below.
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
        // Player ships are never destroyed, and the default home-town answer of -1 matches no
        // place.
        if (ship->side != kSidePlayer && gClockRoutines.shipHomeTown(ship) == place) Obj_Destroy(ship);
    }
}

void YearlyTownUpdate(int32_t place, ClockTown& town) {
    const ClockRoutines& r = gClockRoutines;
    // The town is read again after the year record is applied, so the size test sees the new
    // record.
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
    // The town is read once more after the generators, which may have written the record
    // themselves, so the write below does not undo their changes with an older copy.
    r.readTown(place, &town);
    town.attitude[1] = 0;
    // Only the year moves forward. UpdateDue compares year, month and weekday but not the day, so
    // the next update falls on the first day of that month with a matching weekday a year on.
    town.nextUpdate.year = static_cast<uint16_t>(gDate.year + 1);
    // The trade discount is dropped whenever the first attitude is below 2.
    if (town.attitude[0] < 2) town.tradeDiscount = 0.0f;
    r.writeTown(place, town);
}

bool UpdateDue(const ClockTown& town) {
    return town.nextUpdate.year == gDate.year && town.nextUpdate.month == gDate.month &&
           town.nextUpdate.weekday == gDate.weekday;
}

void SendHunter(int32_t place, ClockTown& town) {
    const bool quiet = place >= kCaribbeanTownCount || town.size == 0 || town.blockFlag != 0 || town.huntersOut != 0;
    // Only a town at attitude level 0 sends a hunter, and only one with no hunter out, no block
    // flag, a nonzero size and a Caribbean place number.
    if (quiet || gClockRoutines.townGetAttitudeLevel(place) != 0) return;
    // A hunter that could not be made is not counted, or the town would never send another.
    if (!gClockRoutines.npcSpawnTownHunter(place)) return;
    // The town is read again after the spawn, which may have changed the record, before the hunter
    // is counted.
    gClockRoutines.readTown(place, &town);
    ++town.huntersOut;
    gClockRoutines.writeTown(place, town);
}

// Returns the town that heard the rumour (kNoTown when none lay within reach).
uint8_t SpreadRumour(int32_t place, const ClockTown& town, uint8_t previous) {
    const ClockRoutines& r = gClockRoutines;
    // A rumour needs at least 4 sightings at the town's dock node.
    if (r.navSightingCount(town.dockNode) < 4) return kNoTown;
    int32_t x = 0;
    int32_t y = 0;
    if (!r.navNodePosition(town.dockNode, &x, &y)) return kNoTown;
    const uint8_t found = r.townFindNearestExcept(x, y, previous, kRumourReach);
    ClockTown heard;
    // A found town past the place range, or one that cannot be read, is still returned, so the
    // next place skips it too.
    if (found >= kPlaceCount || !r.readTown(found, &heard)) return found;
    // The alert rises by one and never above 2, and only in a real town other than the place where
    // the rumour began.
    if (heard.size != 0 && heard.alertLevel < 2 && found != place) {
        ++heard.alertLevel;
        r.writeTown(found, heard);
    }
    return found;
}
}  // namespace

// Set at static start-up from the default table; tests and owners replace single entries
// afterwards.
ClockRoutines gClockRoutines = Clock_DefaultRoutines();

void Clock_Advance() {
    // In mode 0, a modal pop-up, or in any mode outside 1..3, time stands still.
    if (gSceneMode < 1 || gSceneMode > 3) return;
    // The tuning row for mode m is at index m − 1; its columns are the seconds, minutes, hours and
    // days added each step.
    const auto& row = gTuning.clockSteps[static_cast<size_t>(gSceneMode - 1)];
    BothDates([&row](CampaignDate& d) {
        d.second = static_cast<uint8_t>(d.second + row[0]);
        d.minute = static_cast<uint8_t>(d.minute + row[1]);
        d.hour = static_cast<uint8_t>(d.hour + row[2]);
        d.weekday = static_cast<uint8_t>(d.weekday + row[3]);
        // row[3] is added to both the weekday and the day of the month, so the two move together.
        d.day = static_cast<uint8_t>(d.day + row[3]);
    });
    // The hours passed on to the ship countdowns are the tuning row's hours plus one for each
    // minute rollover below.
    int32_t hours = row[2];
    // The loops test gDate's fields only; the trial copy is given the same subtraction, not tested
    // on its own.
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
        // The wind blends one step for each hour carried out of the minutes, not for the tuning
        // row's hours.
        gClockRoutines.windBlendStep();
    }
    while (gDate.hour > 23) RunDay();
    while (gDate.weekday > 6) BothDates([](CampaignDate& d) { d.weekday = static_cast<uint8_t>(d.weekday - 7); });
    // This is an if, not a loop, so at most one month ends per step.
    if (gDate.day > gMonths[gDate.month % 12].days) RunMonth();
    // Ship countdowns run after all the date events of the step.
    if (hours != 0) ShipCountdowns(hours);
}

void Clock_DailyTownSchedule() {
    // Each place skips the town that heard the previous place's rumour.
    uint8_t previous = kNoTown;
    for (int32_t place = 0; place < kPlaceCount; ++place) {
        ClockTown town;
        if (!gClockRoutines.readTown(place, &town)) {
            // A place that cannot be read resets the skipped town, so the next place may spread
            // its rumour to any town.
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
    // Hours 0..11 get the morning pattern, and 12 and later the afternoon one.
    const char* pattern = date.hour < 12 ? "Matin du %d %s %d" : "Apr\xE8s-midi du %d %s %d";
    // month % 12 keeps the table index inside the twelve months even for a month not yet rolled
    // over.
    std::snprintf(text, sizeof text, pattern, date.day, gMonths[date.month % 12].name, date.year);
    return text;
}

std::string Clock_FormatDate(const CampaignDate& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%d %s %d", date.day, gMonths[date.month % 12].name, date.year);
    return text;
}

CampaignDate Clock_DaysLater(const CampaignDate& today, uint32_t days) {
    CampaignDate date = today;
    // The month is brought into 0..11 first. Only one rollover is made, so adding 5 days to day 28
    // of a 31-day month gives day 2 of the next; the weekday and time are left as they were.
    date.month %= 12;
    uint32_t day = today.day + days;
    const uint32_t length = gMonths[date.month].days;
    if (day > length) {
        day -= length;
        if (++date.month > 11) {
            date.month = 0;
            ++date.year;
        }
    }
    date.day = static_cast<uint8_t>(day);
    return date;
}
