#pragma once
// The rumours a port's town information quotes: talk of the tavern (an opening joined to an
// ending), happenings in port, talk of the governor and a rumour of one town. Which rumour is kept
// for the visit lives in the port state as a kind and two indices.
#include <cstdint>
#include <string>

constexpr int32_t kRumourTavernTalk = 0;
constexpr int32_t kRumourHappening = 1;
constexpr int32_t kRumourGovernor = 2;
constexpr int32_t kRumourTownTale = 3;

constexpr int32_t kTavernOpeningCount = 41;
constexpr int32_t kTavernOpeningsDrawn = 35;
constexpr int32_t kTavernEndingCount = 141;
constexpr int32_t kTavernEndingsDrawn = 140;
constexpr int32_t kHappeningCount = 41;
constexpr int32_t kHappeningsDrawn = 40;
constexpr int32_t kTownTalesPerPlace = 3;

// The rumour's text as Windows-1252 bytes; empty for a kind or an index off its table.
std::string Port_RumourText(int32_t kind, int32_t indexA, int32_t indexB);
