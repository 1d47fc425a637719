/*
 * Moves the terrain camera, converts world points to view cells, installs the terrain queries the
 * runtime calls, and builds and tears down the battle screen's ground. Terrain_EnterBattle
 * replaces any terrain map with a locked 640x640 one, sets the code palette, loads the ground
 * texture, points gBattleViewImage at a zeroed buffer and creates the cell grid.
 * Terrain_LeaveBattle clears each of those and frees the map-chunk shapes.
 */
#include "seamap/terrain.h"

#include <vector>

#include "engine/core/locks.h"
#include "engine/files/bmp.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "runtime/camera.h"
#include "runtime/terrain_map.h"
#include "runtime/world_hooks.h"
#include "seamap/geo_chunks.h"
#include "seamap/geo_colours.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_tiles.h"
#include "seamap/terrain_grid.h"
#include "seamap/terrain_refresh.h"
#include "seamap/terrain_strip.h"

void Terrain_UpdateCamera(bool force) {
    // An unforced call with the camera already at its goal does nothing.
    if (!force && gCameraGoalX == gCameraX && gCameraGoalY == gCameraY) return;
    Terrain_ClampGoal(&gCameraGoalX, &gCameraGoalY);
    const uint32_t screen = gScreenId.load();
    if (screen == SCREEN_BATTLE) Render_KeepShipInView();
    // On the sea map the camera is not snapped to its goal here, but the refresh still runs.
    if (screen != SCREEN_SEA_MAP) {
        gCameraX = gCameraGoalX;
        gCameraY = gCameraGoalY;
    }
    Terrain_Refresh(force);
}

// Columns are 16-pixel steps and rows pairs of them: x 100 with the camera at 32 gives 6-2 = 4,
// and y 160 with the camera at 0 gives 10>>1 = 5.
void Terrain_WorldToView(int32_t x, int32_t y, int32_t* row, int32_t* column) {
    *column = (x >> 4) - (gCameraX >> 4);
    *row = ((y >> 4) - (gCameraY >> 4)) >> 1;
}

namespace {
constexpr int32_t kBattleMapSide = 640;
constexpr uint32_t kBattleGridColumns = 21;
constexpr uint32_t kBattleGridRows = 40;
constexpr const char* kBattleGroundTexture = "gfx/bigtextures.bmp";

std::vector<uint8_t> sBattleView;

uint8_t ClassInCell(GroundCell* cell, int32_t x, int32_t y) { return Terrain_ClassInCell(cell, x, y); }

// Copies the four corner heights and only the two split flags, and it always reports success.
bool CellShape(const GroundCell* cell, GroundCellShape* shape) {
    *shape = {{cell->heightNW, cell->heightNE, cell->heightSW, cell->heightSE},
              static_cast<uint8_t>(cell->flags & (CELL_SPLIT_NE_SW | CELL_SPLIT_NW_SE))};
    return true;
}
// The view image as the surface the land view draws on; none until the battle screen provides it.
SurfaceDesc* BattleViewSurface() {
    static SurfaceDesc surface;
    // A null result until the view image holds a full kViewPitch x kViewImageRows; the static
    // descriptor is rebuilt on each call.
    if (gBattleViewImage.size() < static_cast<size_t>(kViewPitch) * kViewImageRows) return nullptr;
    surface = {kViewPitch, kViewImageRows, kViewPitch, 8, gBattleViewImage.data()};
    return &surface;
}
}  // namespace

void Terrain_InstallRuntimeHooks() {
    gRuntimeHooks.groundBuffer = BattleViewSurface;
    gRuntimeHooks.terrainClassAt = Terrain_ClassAt;
    gRuntimeHooks.terrainHeightAt = Terrain_HeightAt;
    gRuntimeHooks.terrainCellAt = Terrain_CellAt;
    gRuntimeHooks.terrainClassInCell = ClassInCell;
    gRuntimeHooks.groundCellShape = CellShape;
    gRuntimeHooks.drawGroundStrip = Terrain_DrawGroundStrip;
    gRuntimeHooks.groundYInStrip = Terrain_GroundYInStrip;
    // The sailing screen's sea creatures and ships take their animations from its banks.
    gRuntimeHooks.sailingAnims = &gSailingAnims;
    gRuntimeHooks.sailingShipAnims = &gSailShipAnims;
}

void Terrain_EnterBattle() {
    Sea_FreeTerrainMap();
    {
        LockGuard lock(gDisplayLock);
        gTerrainMap = Surface_Create(kBattleMapSide, kBattleMapSide);
        // A failed lock leaves an empty descriptor.
        if (gTerrainMap && Surface_Lock(gTerrainMap, &gTerrainMapDesc) != SURFACE_OK) gTerrainMapDesc = SurfaceDesc{};
    }
    gTerrainMapRect = WorldRect{0, 0, kBattleMapSide, kBattleMapSide};
    Geo_InitCodeColours();
    Geo_SetCodePalette();
    // A missing texture leaves gWaterTexture empty.
    gWaterTexture = File_LoadBmp(kBattleGroundTexture, nullptr, &gWaterTextureWidth, &gWaterTextureHeight)
                        .value_or(std::vector<uint8_t>{});
    sBattleView.assign(static_cast<size_t>(kViewPitch) * kViewImageRows, 0);
    gBattleViewImage = sBattleView;
    Terrain_CreateGrid(kBattleGridColumns, kBattleGridRows);
}

void Terrain_LeaveBattle() {
    Sea_FreeTerrainMap();
    gBattleViewImage = {};
    sBattleView = {};
    gWaterTexture.clear();
    Terrain_DestroyGrid();
    // Frees every map-chunk slot's shape as well as the map, image, texture and grid.
    for (VfShape& shape : gMapChunkSlots) Geo_FreeShape(&shape);
}
