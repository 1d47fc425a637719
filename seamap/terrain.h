#pragma once
// The terrain renderer's camera.
#include <cstdint>

// Recentres the ground on the camera goal; the main loop calls it at the start of every full step.
void Terrain_UpdateCamera(bool force);
// View offset of a world point from the camera: the row first, then the column.
void Terrain_WorldToView(int32_t x, int32_t y, int32_t* row, int32_t* column);
// Gives the runtime's objects and views the terrain's class, height and cell queries and the
// ground strips.
void Terrain_InstallRuntimeHooks();
// The battle screen's ground: the 640 x 640 terrain-code map locked for the screen's life with
// the code palette, the ground texture, the zeroed view image and the ground-cell grid. The leave
// frees them and the map-chunk shapes.
void Terrain_EnterBattle();
void Terrain_LeaveBattle();
