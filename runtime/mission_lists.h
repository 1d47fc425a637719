#pragma once
// The two mission lists: the main list of mission file names and the town list of which missions
// each place can give.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kMainMissionListPath = "Data/Missions/MainMissionList.txt";
constexpr const char* kMissionTownListPath = "Data/Missions/MissionTownList.txt";
constexpr size_t kMaxMissionNameLength = 63;
constexpr int kMissionTownCount = 85;

// "<name>.mis" by position in the main list; a refused name keeps its position as an empty entry.
extern std::vector<std::string> gMissionNames;
// The three mission slots of each place (-1 empty). The town records take them over when the
// towns are built.
extern std::array<std::array<int16_t, 3>, kMissionTownCount> gMissionTownSlots;

struct MainListEntry {
    int32_t number;
    std::string name;
};
struct TownListEntry {
    int32_t town;
    std::array<int16_t, 3> slots;
};

// False when the file does not open. A name longer than kMaxMissionNameLength, or holding a
// path separator or "..", is refused with one diagnostic line and stays an empty entry.
bool Mission_ReadMainList();
void Mission_FreeMainList();
// Town numbers outside 0..84 are ignored. False when the file does not open.
bool Mission_ReadTownList();

// The list texts (writers beside the readers).
std::string Mission_EncodeMainList(std::span<const MainListEntry> entries);
std::string Mission_EncodeTownList(std::span<const TownListEntry> entries);
