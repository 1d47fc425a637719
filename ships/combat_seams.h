#pragma once
// What the orders, modes, screens and parley call of the fleet AI. The groups' forming does the
// least its callers rely on until it lands.
#include <cstdint>

#include "ships/ai_attitude.h"
#include "ships/ai_parley.h"
#include "ships/ai_personality.h"
#include "ships/ai_states.h"
#include "ships/fleet_strike.h"
#include "ships/parley_popups.h"

struct ShipObject;

// Each ship of the fleet becomes a group of its own, then the fleet regroups by role.
void Ai_FormGroups(ShipObject* ship);
// Regroups the fleet's ships by their role.
void Ai_RegroupByRole(ShipObject* ship);
