/*
 * Keeps the camera of the battle and sailing views and converts between screen pixels and world
 * units. CurrentScale picks the world units per pixel for the current screen, and the conversions
 * add the camera only where that screen uses it. Centring, scrolling and following only set
 * gCameraGoalX and gCameraGoalY, never gCameraX or gCameraY. On the battle screen
 * Render_FollowFocus follows the focus or edge-scrolls first, and Render_KeepShipInView may then
 * pull the goal toward the nearest player ship or land unit.
 */
#include "runtime/camera.h"

#include <cmath>
#include <numbers>

#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"

ClipRect gViewRect = {0, 0, 799, 599};
int32_t gCameraX = 0;
int32_t gCameraY = 0;
int32_t gCameraGoalX = 0;
int32_t gCameraGoalY = 0;

namespace {
constexpr int32_t kEdgeMargin = 16;
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kSailingGrid = 640;

struct ViewScale {
    int64_t x;
    int64_t y;
    bool cameraApplies;  // the normal sea map converts screen to world without the camera
};

// The world units per pixel of the current screen; false on screens that convert nothing.
bool CurrentScale(ViewScale* scale) {
    // Battle pixels cover 16 world units across and 32 down. Any screen not listed leaves scale
    // untouched and returns false.
    switch (gScreenId.load()) {
        case SCREEN_SEA_MAP:
            if (Flags_Any(FLAG_MAP_ZOOMED)) {
                *scale = {155347, 155151, true};
            } else {
                *scale = {340859, 340623, false};
            }
            return true;
        case SCREEN_SAILING: *scale = {2560, 2560, true}; return true;
        case SCREEN_BATTLE: *scale = {16, 32, true}; return true;
        default: return false;
    }
}

// Rounds toward negative infinity, not toward zero, because % keeps the sign of value: with step
// 640, 1300 gives 1280 and -1 gives -640.
int32_t FloorToMultiple(int32_t value, int32_t step) {
    const int32_t rest = value % step;
    return rest < 0 ? value - rest - step : value - rest;
}

bool MouseNearEdge() {
    const int32_t x = gMouseX.load();
    const int32_t y = gMouseY.load();
    return x < kEdgeMargin || x > kScreenWidth - kEdgeMargin || y < kEdgeMargin || y > kScreenHeight - kEdgeMargin;
}

// The player's land unit nearest to the point, not carried; null when none.
WorldObject* NearestPlayerUnit(int32_t x, int32_t y, int32_t* distance) {
    WorldObject* best = nullptr;
    const ObjectTypeEntry& row = gObjectTypes[OBJ_LAND_UNIT];
    WorldObject* unit = row.first;
    // Walks at most liveCount links. The first qualifying unit sets distance, and later ones
    // replace it only when strictly nearer.
    for (int32_t i = 0; unit && i < row.liveCount; ++i, unit = unit->nextOfType) {
        if (unit->side != kSidePlayer || (unit->flags & OF_CARRIED)) continue;
        const int32_t d = Math_Distance(unit->x, unit->y, x, y);
        if (!best || d < *distance) {
            best = unit;
            *distance = d;
        }
    }
    return best;
}
}  // namespace

void Render_ScreenToWorld(int32_t screenX, int32_t screenY, int32_t* x, int32_t* y) {
    ViewScale scale{};
    // With no scale the outputs keep what they held. Battle example: pixel (100, 50) with the
    // view's left and top at 0 gives (gCameraX + 1600, gCameraY + 1600).
    if (!CurrentScale(&scale)) return;
    const int64_t baseX = scale.cameraApplies ? gCameraX : 0;
    const int64_t baseY = scale.cameraApplies ? gCameraY : 0;
    *x = static_cast<int32_t>(baseX + (int64_t{screenX} - gViewRect.left) * scale.x);
    *y = static_cast<int32_t>(baseY + (int64_t{screenY} - gViewRect.top) * scale.y);
}

void Render_ScreenToWorldPoint(int32_t screenX, int32_t screenY, WorldPoint* point) {
    Render_ScreenToWorld(screenX, screenY, &point->x, &point->y);
    point->z = 0;
}

void Render_WorldToScreen(int32_t x, int32_t y, int32_t* screenX, int32_t* screenY) {
    ViewScale scale{};
    // The point and the camera are divided separately, each truncating: battle x 17 with gCameraX
    // 15 gives left + 1 - 0.
    if (!CurrentScale(&scale)) return;
    *screenX = static_cast<int32_t>(gViewRect.left + x / scale.x - gCameraX / scale.x);
    *screenY = static_cast<int32_t>(gViewRect.top + y / scale.y - gCameraY / scale.y);
}

void Render_CentreOnPoint(int32_t x, int32_t y) {
    switch (gScreenId.load()) {
        case SCREEN_BATTLE:
            gCameraGoalX = x - kBattleHalfViewX;
            gCameraGoalY = y - kBattleHalfViewY;
            break;
        case SCREEN_SAILING:
            gCameraGoalX = x - kSailingHalfView;
            gCameraGoalY = y - kSailingHalfView;
            break;
        default: break;
    }
}

void Render_CentreOn(const WorldObject* object) {
    if (object) Render_CentreOnPoint(object->x, object->y);
}

void Render_ScrollView(uint8_t angle) {
    Math_PolarOffset(gCameraGoalX, gCameraGoalY, angle, static_cast<int32_t>(gTuning.scrollStep), &gCameraGoalX,
                     &gCameraGoalY);
}

void Render_FollowFocus() {
    const bool following = Flags_Any(FLAG_FOLLOW_FOCUS) && gFocusObject;
    switch (gScreenId.load()) {
        case SCREEN_BATTLE:
            if (following) {
                Render_CentreOn(gFocusObject);
            } else if (gRuntimeHooks.edgeScrollAllowed && gRuntimeHooks.edgeScrollAllowed() && MouseNearEdge()) {
                // Scrolls by the angle, in 256ths of a turn, that Math_AngleInUnits gives between
                // the mouse and the screen centre. This happens only when no focus is followed and
                // the hook is set and allows it.
                Render_ScrollView(static_cast<uint8_t>(
                    Math_AngleInUnits(gMouseX.load(), gMouseY.load(), kScreenWidth / 2, kScreenHeight / 2, 256)));
            }
            Render_KeepShipInView();
            break;
        case SCREEN_SAILING:
            if (following) {
                // Snaps the focus to its 640-unit grid cell before centring, so the sailing camera
                // moves cell by cell: x 1300 gives a goal of 1280 - kSailingHalfView.
                gCameraGoalX = FloorToMultiple(gFocusObject->x, kSailingGrid) - kSailingHalfView;
                gCameraGoalY = FloorToMultiple(gFocusObject->y, kSailingGrid) - kSailingHalfView;
            }
            break;
        default: break;
    }
}

// Takes whichever is nearer the goal's centre: the fleet member the hook reports, or the nearest
// uncarried player land unit. A candidate closer than kKeepInViewDistance leaves the goal alone;
// otherwise the goal moves so its centre lies exactly that distance from the candidate.
void Render_KeepShipInView() {
    WorldObject* flagship = Hook_PlayerFlagship();
    if (!flagship || (flagship->flags & OF_DESTROYED)) return;
    const int32_t centreX = gCameraGoalX + kBattleHalfViewX;
    const int32_t centreY = gCameraGoalY + kBattleHalfViewY;
    WorldObject* candidate = nullptr;
    int32_t distance = 0;
    if (gRuntimeHooks.nearestFleetMember) candidate = gRuntimeHooks.nearestFleetMember(flagship, centreX, centreY);
    if (candidate) distance = Math_Distance(candidate->x, candidate->y, centreX, centreY);
    int32_t unitDistance = 0;
    WorldObject* unit = NearestPlayerUnit(centreX, centreY, &unitDistance);
    if (unit && (!candidate || unitDistance < distance)) {
        candidate = unit;
        distance = unitDistance;
    }
    if (!candidate || distance < kKeepInViewDistance) return;
    // 65536 units make a full turn, so 16384 becomes pi / 2 radians. The sine gives the x offset
    // and the negated cosine the y offset.
    const uint32_t units = Math_AngleInUnits(centreX, centreY, candidate->x, candidate->y, 65536);
    const double radians = units * 2.0 * std::numbers::pi / 65536.0;
    gCameraGoalX =
        candidate->x + static_cast<int32_t>(std::lround(kKeepInViewDistance * std::sin(radians))) - kBattleHalfViewX;
    gCameraGoalY =
        candidate->y - static_cast<int32_t>(std::lround(kKeepInViewDistance * std::cos(radians))) - kBattleHalfViewY;
}
