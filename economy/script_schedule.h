#pragma once
// The scripted fleets' schedule: for each year from 1625, which fleet files start on which day.
// A text file, one line a year: the count of entries, then per entry the file name in double
// quotes, the day of the month and the month (1..12).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t kScheduleFirstYear = 1625;
constexpr int32_t kScheduleMaxYears = 100;
constexpr size_t kScheduleNameMax = 63;
constexpr uint8_t kScheduleNoDate = 255;
constexpr const char* kSchedulePath = "Data/ScriptFleets/ScriptFleets.txt";

struct ScheduleEntry {
    std::string name;  // empty: the year has no entry
    uint8_t day = kScheduleNoDate;
    uint8_t month = kScheduleNoDate;  // 0..11
};

struct ScheduleYear {
    ScheduleEntry first;
    std::vector<ScheduleEntry> further;
};

// Index = year - 1625.
using ScriptFleetSchedule = std::vector<ScheduleYear>;
extern ScriptFleetSchedule gScriptFleetSchedule;

// Reads the schedule; false when the path is null or the file cannot be read. A name over 63
// characters, a name without its closing quote or a negative count ends the schedule there (one
// diagnostic line); the years read before it stay.
bool Script_LoadSchedule(const char* path);
// Empties the schedule and drops the live scripted fleets, whose ships go with the world.
void Script_FreeSchedule();
// The writer beside the reader; false when the file cannot be written.
bool Script_WriteSchedule(std::string_view path, const ScriptFleetSchedule& schedule);
