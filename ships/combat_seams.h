#pragma once
// What the orders, modes, screens and parley call of the fleet AI, gathered in one include.
#include "ships/ai_attitude.h"
#include "ships/ai_groups.h"
#include "ships/ai_parley.h"
#include "ships/ai_personality.h"
#include "ships/ai_states.h"
#include "ships/fleet_strike.h"
