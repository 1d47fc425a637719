#pragma once
// Bringing the 85 places and their tables into being and taking them down: the map tables at
// program start, a new campaign's world, the tables under a loaded save, and the shutdown.
#include <cstdint>

// The sea network and the town, icon and map tables; 1 when all four were there.
int32_t Town_LoadMapTables();
// Builds the world of a new campaign in the current year: from the year's snapshots when they
// exist, else by generation. 0 when the town snapshot exists but the ship snapshot does not (the
// world is then built without computer ships), else 1.
int32_t Econ_SetupNewWorld();
// Reloads every static table before a save's records are read over them; always 1.
int32_t Econ_SetupLoadedWorld();
// The economy's part of the world at shutdown; the sea map's chunks and beaches are its caller's.
void Econ_FreeWorld();
