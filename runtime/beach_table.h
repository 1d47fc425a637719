#pragma once
// The beach table shared by the sea map, the sailing screen and the buried treasures: one entry
// per record of the beaches file, with its landing point. A beach is referred to by its position
// k in the table; as a place it is 85 + k. The sea map's start-up fills it.
#include <cstdint>
#include <vector>

constexpr int32_t kFirstBeachPlace = 85;

struct BeachEntry {
    int32_t x;
    int32_t y;
    int32_t landingX;  // 0, 0 when the text gives none
    int32_t landingY;
    int32_t id;  // the record's own id, matched by the text
};
extern std::vector<BeachEntry> gBeaches;
extern int32_t gBeachCount;

// The beach of a place number (85 + k), or null when it names no beach of the table.
const BeachEntry* Beach_FromPlace(int32_t place);
