#pragma once
// Putting a ship at a town: at a free berth, else out at sea before it.
#include <cstdint>

struct ShipObject;

// At a free berth of the town when one is taken (on the berth's heading); else at sea node 0 for
// the home countries (80 and above), else at the town's dock node plus a random 0..7 x 1,024 units
// on each axis. A node the loaded chart lacks puts it at the town's position; a town outside the
// tables leaves it where it is.
void Npc_PlaceAtTown(ShipObject* ship, uint32_t town);
