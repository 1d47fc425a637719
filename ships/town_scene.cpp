#include "ships/town_scene.h"

#include "runtime/town_scene_state.h"
#include "ships/nav_network.h"
#include "ships/town_losses.h"

void Scene_LoadTown() {
    gTownScene.lossesApplied = false;
    Nav_LoadTownApproach(gTownScene.loadedTown);
}

void Scene_UnloadTown() { Pillage_ApplyTownLosses(); }

void Scene_ResetLayoutTotals() {}

void Scene_StepEffectPlayers() {}

// The battle's exit and the victory screen's set-up both ask for the same scene's losses.
void Bldg_ApplyTownLosses() {
    if (gTownScene.loadedTown < 0 || gTownScene.lossesApplied) return;
    gTownScene.lossesApplied = true;
}

void Land_EvaluateMorale() {}
