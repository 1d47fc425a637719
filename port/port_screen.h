#pragma once
// The port screen: the fleet lies in a town's port or off a beach. Its four screen routines, the
// state it keeps while it runs and the status lines of its main panels.
#include <array>
#include <cstdint>

#include "runtime/port_kit.h"
#include "runtime/port_save_state.h"

struct SpriteBank;
struct UiWindow;

constexpr int32_t kPortFirstBeachPlace = 85;
constexpr int32_t kPortCaribbeanTowns = 80;

// The port picture panel ("PortPicture"): null until the port screen builds it.
extern UiWindow* gPortWindow;
extern SpriteBank* gPortPictures;      // "gfx/fp/pics.spb"
extern SpriteBank* gOfficerPortraits;  // "gfx/officers.spb"

extern int32_t gPortArrivalAttitude;  // the town's attitude level on arrival
extern int32_t gPortTradeAllowed;     // the attitude level was 3 or more when the side bar opened
extern int32_t gPortBillAsked;
extern int32_t gPortBillPending;
extern uint8_t gPortCourtArrest;  // the prize court arrests the player at this visit
extern int32_t gPortAmbienceTimer;
extern int32_t gPortAttitudeWarned;
extern std::array<char, 64> gPortDateLine;
extern std::array<char, 96> gPortRepairLine;

void Port_ScreenInit();
void Port_ScreenStep();
void Port_ScreenRestore();
void Port_ScreenExit();
// The world is torn down (a new game or a load): no panel is active, whatever window it named.
void Port_ResetWorldState();
// Adds the date line (80000) and the repair line (123456) under the window's client element;
// nothing for a null window or one without a client element.
void Port_AddStatusLines(UiWindow* window);
// The campaign's current place: a town 0..79, a home country 80..84, a beach 85 and above.
int32_t Port_Place();
// The standing term the fleet's officers give: skill 4 of each ship's first pirate officer in
// service, summed and divided by the ship count; 0 without ships.
int32_t Port_StandingTerm();
