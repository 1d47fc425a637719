#pragma once
// What the orders, modes, screens and parley call of the fleet AI. The parley does the least its
// callers rely on until it lands.
#include <cstdint>

#include "ships/ai_attitude.h"
#include "ships/ai_groups.h"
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
