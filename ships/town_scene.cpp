#include "ships/town_scene.h"

#include "runtime/town_scene_state.h"
#include "ships/nav_network.h"
#include "ships/town_losses.h"

void Scene_LoadTown() { Nav_LoadTownApproach(gTownScene.loadedTown); }

void Scene_UnloadTown() { Pillage_ApplyTownLosses(); }

void Scene_ResetLayoutTotals() {}

void Scene_StepEffectPlayers() {}

void Bldg_ApplyTownLosses() {}

void Land_EvaluateMorale() {}
