#include "seamap/terrain.h"

#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "seamap/terrain_map.h"
#include "seamap/terrain_refresh.h"

void (*gKeepShipInView)() = nullptr;

void Terrain_UpdateCamera(bool force) {
    if (!force && gCameraGoalX == gCameraX && gCameraGoalY == gCameraY) return;
    Terrain_ClampGoal(&gCameraGoalX, &gCameraGoalY);
    const uint32_t screen = gScreenId.load();
    if (screen == SCREEN_BATTLE && gKeepShipInView) gKeepShipInView();
    if (screen != SCREEN_SEA_MAP) {
        gCameraX = gCameraGoalX;
        gCameraY = gCameraGoalY;
    }
    Terrain_Refresh(force);
}

void Terrain_WorldToView(int32_t x, int32_t y, int32_t* row, int32_t* column) {
    *column = (x >> 4) - (gCameraX >> 4);
    *row = ((y >> 4) - (gCameraY >> 4)) >> 1;
}
