#pragma once
// What the orders, modes, screens and parley call of the fleet AI. The parley and the groups'
// forming do the least their callers rely on until they land.
#include <cstdint>

#include "ships/ai_attitude.h"
#include "ships/ai_personality.h"
#include "ships/ai_states.h"
#include "ships/fleet_strike.h"

struct ShipObject;
struct UiEvent;

// The two parley states' routines and the three parley windows' handlers.
int32_t Ai_EnterParley(ShipObject* leader);
void Ai_UpdateParley(ShipObject* leader);
void Ai_ExitParley(ShipObject* leader);
int Ai_HandleFoodPopup(UiEvent* event);
int Ai_HandleEscortPopup(UiEvent* event);
int Ai_HandleInfoPopup(UiEvent* event);

// Each ship of the fleet becomes a group of its own, then the fleet regroups by role.
void Ai_FormGroups(ShipObject* ship);
// Regroups the fleet's ships by their role.
void Ai_RegroupByRole(ShipObject* ship);
