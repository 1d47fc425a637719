#pragma once
// The sea-map screen: entering it, its steps, the clip wait before the sailing screen, leaving it;
// the first mate's and the lookout's remarks and the safe-port button.
#include <cstdint>
#include <vector>

#include "seamap/map_state.h"

struct ShipObject;
struct SpriteBankEntry;
struct AnimBank;
struct UiWindow;

void Map_Enter();
void Map_Step();
void Map_Restore();
void Map_Leave();
// The sea-map step used before the sailing screen opens: the world goes on moving, and once no
// advisor clip plays or waits the screen fades to the sailing screen.
void Map_StepUntilClipsDone();

// The sea map's sprite bank entry of fleet markers and wind arrows (frame strength level + 10 k).
extern SpriteBankEntry* gMapMarkerEntry;

#include "seamap/map_lookout.h"

// Steps between two lookout remarks.
constexpr int32_t kMapRemarkInterval = 100000;
// The lookout's remark of this step, or null: one step in kMapRemarkInterval draws one of five.
const char* Map_LookoutRemark();
// The first mate's remarks due this step, each once until the panel opens again. A standing of 0
// also ends the career.
std::vector<const char*> Map_MateRemarks();

// Within one mile (81,920 units, exclusive) of a place's map position the safe port is offered.
constexpr int32_t kSafePortDistance = 81920;
bool Map_NearSafePort(int32_t x, int32_t y);
void Map_UpdateSafePortButton();

// Shows or hides every element of the window whose id lies in first..last; missing ids are skipped.
void Map_ShowElements(UiWindow* window, int32_t first, int32_t last);
void Map_HideElements(UiWindow* window, int32_t first, int32_t last);
