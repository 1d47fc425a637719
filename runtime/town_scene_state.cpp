/*
 * Storage for the town scene's globals; gLoadedTown starts at -1 (no scene loaded).
 */
#include "runtime/town_scene_state.h"

TownSceneState gTownScene;
int32_t gLoadedTown = -1;
SceneOrigin gSceneOrigin;
LandBattleState gLandBattle;
