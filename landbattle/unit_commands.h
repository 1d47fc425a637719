#pragma once
// The orders to land units that the battle screen's declarations do not cover: leaving and
// emptying buildings, which the town's markers and the units' own actions give as well.
#include <cstdint>

#include "runtime/land_records.h"

// A unit inside its building that has not chosen its exit yet (and is not on its way in past the
// passage) walks out by the building's passage, through the door first when it stands on a wall
// or the inner area. False when it cannot leave now.
bool Unit_LeaveBuilding(LandUnit* unit);
// Every active unit in the building chooses its exit anew and leaves it.
void Unit_EvacuateBuilding(Building* building);
