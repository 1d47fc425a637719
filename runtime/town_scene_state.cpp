#include "runtime/town_scene_state.h"

TownSceneState gTownScene;
std::array<uint8_t, kLandBattleSize> gLandBattle{};
