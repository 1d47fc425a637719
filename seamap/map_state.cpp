/*
 * Defines the sea map's lasting globals with their start-up values, and Map_ResetState puts each
 * one back to that same value, so the two lists must change together. The reset also clears
 * gCourseFlags, which is declared with the screen state rather than here.
 */
#include "seamap/map_state.h"

int16_t gLookoutMode = 0;
int32_t gMapScrollX = 0;
int32_t gMapScrollY = 0;
int32_t gMapScrollOffsetX = 0;
int32_t gMapScrollOffsetY = 0;
int32_t gMapRemarkTicks = 0;
uint16_t gMateRemarkFlags = 0;
int32_t gMapAmbienceOn = 0;
WorldObject* gMapHoverMarker = nullptr;
int32_t gMapHoverIndex = -1;
uint16_t gMapFilterMask = 0;
std::array<int8_t, kMapFilterCount> gMapFilterValues = {-1, -1, -1, -1, -1, -1, -1};
int16_t gInfoTown = -1;
int32_t gFoundTown = -1;
GaugeCapacity gGaugeCapacity{};
int32_t gArrivalChoice = 0;
int32_t gFoundTownRow = 0;
int32_t gDockStranded = 0;
UiElement* gLookoutButton = nullptr;
UiWindow* gPanelWindow = nullptr;

// Filters return to -1 (never chosen) and towns to -1 (none); the panel and lookout-button
// pointers are only dropped, and nothing is closed or freed here.
void Map_ResetState() {
    gLookoutMode = 0;
    gCourseFlags = 0;
    gMapScrollX = gMapScrollY = 0;
    gMapScrollOffsetX = gMapScrollOffsetY = 0;
    gMapRemarkTicks = 0;
    gMateRemarkFlags = 0;
    gMapAmbienceOn = 0;
    gMapHoverMarker = nullptr;
    gMapHoverIndex = -1;
    gMapFilterMask = 0;
    gMapFilterValues.fill(-1);
    gInfoTown = -1;
    gFoundTown = -1;
    gGaugeCapacity = {};
    gArrivalChoice = 0;
    gFoundTownRow = 0;
    gDockStranded = 0;
    gLookoutButton = nullptr;
    gPanelWindow = nullptr;
}
