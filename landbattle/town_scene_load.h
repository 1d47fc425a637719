#pragma once
// Building and tearing down the battlefield of the loaded town (gLoadedTown): its buildings with
// their kept damage, its decorations, markers and people, read from the town's files of every
// year up to the campaign's. Scene_LoadTown and Scene_UnloadTown themselves are declared with the
// battle screen's view of the scene (ships/town_scene.h).
#include <cstdint>

// What the scene asks of the game above it: the current mission's target, placed at its building.
struct SceneHooks {
    void (*spawnMissionTarget)() = nullptr;
};
extern SceneHooks gSceneHooks;

// The first year a town's files can hold.
constexpr int32_t kFirstSceneYear = 1624;

// Reads the town's layout of that year (".sf5", else ".sf4", else ".sf") and creates its buildings
// and decorations; false when no file holds a record.
bool Scene_LoadLayout(int32_t town, int32_t year);
// Reads the town's markers of that year (the "All" file, else the file of its alert state), makes
// those not already present, then links them all and spawns their people; false without a record.
bool Scene_LoadBeacons(int32_t town, int32_t year);
// Reads the town's troops of that year and creates its people; false when the file is missing.
bool Scene_LoadTroops(int32_t town, int32_t year);
// Destroys the buildings, and the markers, that do not stand in the year.
void Scene_RemoveOutOfYear(uint16_t year);
// Of two buildings of one type standing within 128 units, the first one found goes.
void Scene_RemoveDuplicateBuildings();

// The loot a building's layout percent gives of its owner town's wealth, and of its jewels.
int32_t Scene_MoneyValue(int32_t ownerTown, float percent);
int32_t Scene_JewelValue(int32_t ownerTown, float percent);
