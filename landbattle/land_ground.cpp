/*
 * Reads the painted ground map and the terrain under world points, finds the unit at a point and
 * turns two points into a byte heading. Land_LockGroundMap must succeed once before
 * Land_GroundClassAt answers anything but kGroundOpen, and Land_UnlockGroundMap brings that answer
 * back.
 */
#include "landbattle/land_ground.h"

#include <cmath>

#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/platform/surface.h"
#include "landbattle/ground_map.h"
#include "runtime/terrain_map.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"

namespace {
// Set once the ground map was locked for reading. The units then read the shared work surface
// as it stands, without locking again; a surface made anew since (another display mode, a test's
// own map) is read in place of the one locked, never the freed one.
bool sGroundMapKept = false;

constexpr int32_t kUnitBoxHalf = 224;
constexpr int32_t kPointBoxHalf = 112;
// Minus one over two pi, which turns atan2's radians into a negated fraction of a turn.
constexpr double kTurnsPerRadian = -0.15915493866300567;

bool IsWaterOrImpassable(uint8_t terrainClass) {
    switch (terrainClass) {
        case 4:
        case 6:
        case 9:
        case 10:
        case kClassOutside: return true;
        default: return terrainClass >= 12 && terrainClass <= 16;
    }
}

bool UnitBoxHolds(const WorldObject* centre, int64_t x, int64_t y) {
    return x >= int64_t{centre->x} - kUnitBoxHalf && x <= int64_t{centre->x} + kUnitBoxHalf &&
           y >= int64_t{centre->y} - kUnitBoxHalf && y <= int64_t{centre->y} + kUnitBoxHalf;
}

bool HoldsACorner(const WorldObject* unit, int32_t x, int32_t y) {
    for (const int64_t dx : {-kPointBoxHalf, kPointBoxHalf}) {
        for (const int64_t dy : {-kPointBoxHalf, kPointBoxHalf}) {
            // Matches when any corner of the 224-wide square around the point lies in the unit's
            // 448-wide box, edges included.
            if (UnitBoxHolds(unit, x + dx, y + dy)) return true;
        }
    }
    return false;
}
}  // namespace

void Land_LockGroundMap() {
    if (sGroundMapKept) return;
    LockGuard lock(gDisplayLock);
    SurfaceDesc desc;
    // A failed lock leaves the flag clear. The surface is unlocked at once, and the flag alone
    // stands for the lock.
    if (Surface_Lock(gScratchSurface, &desc) != SURFACE_OK) return;
    Surface_Unlock(gScratchSurface);
    sGroundMapKept = true;
}

void Land_UnlockGroundMap() { sGroundMapKept = false; }

uint8_t Land_GroundClassAt(int32_t x, int32_t y) {
    const Surface* map = gScratchSurface;
    if (!sGroundMapKept || !map || map->bitCount != 8) return kGroundOpen;
    // At 128 world units per pixel, a point 1000 units right of the origin maps to 1000 >> 7 = 7;
    // points left of or above the origin give negatives and answer kGroundOpen.
    const int64_t mapX = (int64_t{x} - gSceneOrigin.x) >> kGroundPixelShift;
    const int64_t mapY = (int64_t{y} - gSceneOrigin.y) >> kGroundPixelShift;
    if (mapX < 0 || mapY < 0 || mapX >= map->width || mapY >= map->height) return kGroundOpen;
    const size_t at = static_cast<size_t>(mapY * map->pitch + mapX);
    return at < map->memory.size() ? map->memory[at] : kGroundOpen;
}

bool Land_IsWaterAt(int32_t x, int32_t y) { return IsWaterOrImpassable(Terrain_ClassAt(x, y)); }

LandUnit* Unit_FindAt(const LandUnit* except, int32_t x, int32_t y) {
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        LandUnit* unit = Land_AsUnit(o);
        if (unit != except && unit->active && HoldsACorner(o, x, y)) return unit;
    }
    return nullptr;
}

uint8_t Unit_HeadingTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double across = static_cast<double>(x2) - x1;
    const double down = static_cast<double>(y1) - y2;
    // A target straight above gives atan2 0 and heading 128. One to the right gives π/2, which
    // times 256 × −1/(2π) is −64, heading 192. One straight below gives heading 256, which wraps
    // to 0.
    const double turned = std::trunc(std::atan2(across, down) * 256.0 * kTurnsPerRadian);
    return static_cast<uint8_t>(128 - static_cast<int32_t>(turned));
}
