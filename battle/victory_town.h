#pragma once
// The victory screen's town panels after a surrender ("Booty", "Destroy", "Occupy", "Torture")
// and the capture of the town that the screen's exit applies. They act on the town whose scene
// surrendered (gLoadedTown).
#include <cstdint>

struct GovernorYearRecord;
struct UiEvent;
struct UiWindow;

int Pillage_BootyHandler(UiEvent* event);
int Pillage_DestroyHandler(UiEvent* event);
int Pillage_OccupyHandler(UiEvent* event);
int Pillage_TortureHandler(UiEvent* event);

void Pillage_ListGovernorCandidates();
void Pillage_ShowCandidates(UiWindow* panel);
void Pillage_ShowCandidate(UiWindow* panel, int32_t index);
// The governor's answer (an index of the answers' table) at the level 1..5.
uint8_t Pillage_InterrogateGovernor(int32_t level);
// The exit's capture of the surrendered town: guard ships, governor, nation, what the player knows.
void Pillage_CaptureTown();

// The surrendered town (0..79), or -1 when no town scene is loaded.
int32_t Pillage_TownIndex();
// This year's governor of the surrendered town; null without one.
GovernorYearRecord* Pillage_TownGovernor();
