#pragma once
// What the sea map's entry does to the ships of the world.
#include <cstdint>
#include <span>

// Marks every ship new (updated in the first frame), ends its countdown wait, clears its animations
// and sets its near and far flags; the flagship holds, with its map sprite.
void Map_PrepareShips();
// Destroys the computer ships whose home is one of the towns: collected first, as destroying
// unlinks a ship from the chain being walked.
void Map_DestroyShipsOfTowns(std::span<const int32_t> towns);
