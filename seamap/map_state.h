#pragma once
// The sea map's globals that outlive a step: the chart's scroll, the remarks, the panel's filters
// and gauges, the windows' choices. The saved game's panel block carries most of them.
#include <array>
#include <cstdint>

// The course flags live below, where the ships read them too.
#include "runtime/screen_state.h"

struct UiWindow;
struct UiElement;
struct WorldObject;

// Lookout modes (the panel's lookout buttons) and the cruising mode of the fleet marker.
constexpr int16_t LOOKOUT_NONE = 0;
constexpr int16_t LOOKOUT_10_MILES = 2;
constexpr int16_t LOOKOUT_5_MILES = 4;
constexpr int16_t LOOKOUT_STRONGER = 16;
constexpr int16_t LOOKOUT_WEAKER = 32;
constexpr int16_t LOOKOUT_ATTACKED = 64;
constexpr int16_t LOOKOUT_CRUISING = 128;
extern int16_t gLookoutMode;

// The zoomed chart's scroll position (chart pixels) and the offsets it is drawn at (0 down to the
// clamps of the chart drawing).
extern int32_t gMapScrollX;
extern int32_t gMapScrollY;
extern int32_t gMapScrollOffsetX;
extern int32_t gMapScrollOffsetY;

// Steps since the last lookout remark, and the first mate's remarks already given.
extern int32_t gMapRemarkTicks;
constexpr uint16_t MATE_FIGHT = 0x2;
constexpr uint16_t MATE_REST = 0x8;
extern uint16_t gMateRemarkFlags;
extern int32_t gMapAmbienceOn;

// The marker last shown with a hover frame, and the index whose name "TownName" shows.
extern WorldObject* gMapHoverMarker;
extern int32_t gMapHoverIndex;

// Town filters: the mask of active filters (the COURSE_*_CHOICES bits) and their values in the
// order below; -1 means never chosen.
enum MapFilterSlot : int {
    FILTER_IMPORT = 0,
    FILTER_EXPORT = 1,
    FILTER_WEALTH = 2,
    FILTER_WEALTH_CHOICE = 3,
    FILTER_ATTITUDE = 4,
    FILTER_POPULATION = 5,
    FILTER_NATION = 6,
};
constexpr int kMapFilterCount = 7;
extern uint16_t gMapFilterMask;
extern std::array<int8_t, kMapFilterCount> gMapFilterValues;

// The place "TownInfo" shows (and the last town clicked) and the place chosen in "FindTown";
// -1 none.
extern int16_t gInfoTown;
extern int32_t gFoundTown;

// The gauges' full scales: rations, rum, fruits, cattle in 1/2048 ton, and the crew.
struct GaugeCapacity {
    std::array<float, 4> goods;
    uint16_t crew;
};
extern GaugeCapacity gGaugeCapacity;

// The windows' choices: the last "OnArrival" button, the selected "FindTown" row and the ships
// counted short of crew when "ShipsInDock" opened.
extern int32_t gArrivalChoice;
extern int32_t gFoundTownRow;
extern int32_t gDockStranded;

// The lookout button last pressed and the panel window; the panel's opening sets them.
extern UiElement* gLookoutButton;
extern UiWindow* gPanelWindow;

// Clears every global above to its start-up value (filters never chosen, no town).
void Map_ResetState();
