#pragma once
// The landing dialogs of the battle screen: "Deploy1" chooses what goes ashore within the ships'
// munitions, "SelectOfficer" the officers, "Deploy2" the landing place of each part of the party,
// whose OK lands it; "Land_Deployment" is made with the screen but never opened.
#include <cstdint>

#include "ships/land_landing.h"

struct ClipRect;
struct SpriteBank;
struct UiElement;
struct UiEvent;
struct UiWindow;

// The officers chosen in "SelectOfficer", in list order.
extern LandingOfficers gLandingOfficers;

// "gfx/officers.spb", loaded on first use and kept for the rest of the run; null when missing.
// The victory screen shows its portraits from the same slot.
SpriteBank* Battle_OfficerPortraits();
// Frees the slot's bank at shutdown, before the banks that are left go.
void Battle_FreeOfficerPortraits();

// What "Deploy1" counts against the munitions: the arms going ashore, in 1/2048 ton, kegs aside.
int32_t Battle_LandingArmsWeight();
// Recomputes the kegs the munitions left over allow, the shore kegs held to them, and refreshes the
// powder slider and counts of the window when given.
void Battle_ApplyPowderLimit(UiWindow* window);
// Writes the officers the landing ships spare and those chosen into "Deploy1".
void Battle_WriteLandingOfficerCounts(UiWindow* window);
// Draw routine of "Deploy1" element 50: the munitions still free, coloured by how full the budget
// is, and their kegs' worth written into element 2.
void Battle_DrawMunitionsGauge(UiElement* element, const ClipRect* clip, const ClipRect* rect);

int Battle_Deploy1Handler(UiEvent* event);
int Battle_SelectOfficerHandler(UiEvent* event);
int Battle_Deploy2Handler(UiEvent* event);
// Closes its window, the only thing asked of it.
int Battle_LandDeploymentHandler(UiEvent* event);
