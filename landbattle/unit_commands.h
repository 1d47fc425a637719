#pragma once
// The player's and the town's orders to land units that the battle screen's declarations do not
// cover: leaving and emptying buildings.
#include <cstdint>

#include "runtime/land_records.h"

// Walks a unit inside a building out by its exit; false when it cannot leave now.
bool Unit_LeaveBuilding(LandUnit* unit);
// Every active unit in the building leaves it.
void Unit_EvacuateBuilding(Building* building);
