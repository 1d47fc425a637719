#include "runtime/town_scene_state.h"

TownSceneState gTownScene;
LandBattleState gLandBattle;
