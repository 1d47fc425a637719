#pragma once
// After a sea battle: the salvage window ("PostSeaBattle1") shares out what the fight left in the
// water and presses the captives the fleet has room for; "PostSeaBattle2" asks whether to plunder
// the beaten ships. The salvage window's second copy runs when the player leaves the screen.
#include <cstddef>
#include <cstdint>

#include "engine/shell/app_shell.h"

struct UiEvent;

// What the salvage window offers, counted afresh at each opening.
extern int32_t gSalvagePesos;
extern float gSalvageJewels;
extern int32_t gCaptiveSailors;
extern int32_t gCaptiveTroops;
extern int32_t gCaptiveGunners;
// The next screen's init routine while the leaving salvage window is up; the main loop reads
// gNextScreenInit without the UI lock, so the routine waits here until the window is done.
extern ScreenRoutine gPendingScreenInit;

// The most beaten ships "PostSeaBattle2" counts; later ones are left out of its totals.
constexpr size_t kStruckListMax = 128;

int Battle_PostSeaBattleHandler(UiEvent* event);
int Battle_PostSeaBattle2Handler(UiEvent* event);
int Battle_PostSeaBattleLeaveHandler(UiEvent* event);

// Opens the first salvage window centred, found by its slot: the leaving copy bears the same name.
void Battle_OpenPostSeaBattle();
// The battle screen's leaving step after the confirmation's "Oui": holds the routine and opens the
// leaving salvage window, or publishes it with the fade at once when the screen has no such window.
void Battle_LeaveThroughSalvage(ScreenRoutine init);
