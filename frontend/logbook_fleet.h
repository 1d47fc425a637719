#pragma once
// The player's fleet as the logbook's fleet and crew pages walk it.
#include <cstdint>
#include <vector>

struct ShipObject;

// The flagship, then the fleet ring's members in order: at most `most` ships.
std::vector<ShipObject*> Logbook_FleetShips(int32_t most);
