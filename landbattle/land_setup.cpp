#include "landbattle/land_setup.h"

#include "landbattle/scene_fire.h"
#include "runtime/town_scene_state.h"

uint8_t gSceneReady = 0;

int32_t Land_Setup() {
    Scene_StartFirePlayers();
    gSceneReady = 1;
    return 1;
}

void Land_TearDown() {
    Scene_ClearFirePlayers();
    gTownSurrendered = 0;
    gSceneReady = 0;
}
