/*
 * Frees what a land unit or building owns when the object pools release it, using the clean-ups
 * Land_InstallObjectCleanups registers. It also supplies the default land queries, the building
 * door points and the treasure chest's animation and drawing. Releasing a unit frees its overlays
 * and route, drops it from the named list and lowers its kind's count. Releasing a building closes
 * its loot pop-up and frees its doors, blocked areas and fire points.
 */
#include "ships/land_objects.h"

#include <algorithm>

#include "engine/gfx/anim_draw.h"
#include "runtime/draw_target.h"
#include "runtime/overlay_anim.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_hooks.h"
#include "ships/unit_create.h"

namespace {
void ReleaseUnit(WorldObject* object) {
    LandUnit* unit = Land_AsUnit(object);
    for (OverlayAnim* overlay : unit->overlays) Fx_FreeOverlay(overlay);
    delete[] unit->route;
    // The route is nulled so a later release does not delete it again.
    unit->route = nullptr;
    Unit_LeaveNamedList(unit);
    // The count is lowered only for a kind inside the table whose count is above zero, so it never
    // goes negative.
    if (unit->kind < gUnitKindCount.size() && gUnitKindCount[unit->kind] > 0) --gUnitKindCount[unit->kind];
}

void ReleaseBuilding(WorldObject* object) {
    Building* building = Land_AsBuilding(object);
    for (OverlayAnim* overlay : building->partAnims) Fx_FreeOverlay(overlay);
    Battle_CloseUnitPopup(&building->lootPopup);
    Bldg_ReleaseBlocks(building);
}

bool ActiveInParty(const LandUnit* unit) {
    // A unit is in the party only when it is active and its kind lies from kUnitPirateGreen
    // through kUnitCannon.
    return unit->active && unit->kind >= kUnitPirateGreen && unit->kind <= kUnitCannon;
}
bool CarriesMoney(const LandUnit* unit) { return unit->money > 0 || unit->jewels > 0; }
bool LeadsAPrisoner(const LandUnit* unit) { return unit->leadsPrisoners != 0; }
// 255 marks no boat group and is reported as -1.
int32_t BoatGroupOf(const LandUnit* unit) { return unit->boatGroup == 255 ? -1 : unit->boatGroup; }
}  // namespace

LandQueries gLandQueries = {ActiveInParty, CarriesMoney, LeadsAPrisoner, BoatGroupOf, Land_FindNearestMarker};
UnitPopupFill gBuildingPopupFill = nullptr;

BuildingPopupView Bldg_PopupView(Building*) { return {}; }

void Bldg_ReleaseFirePoints(Building* building) {
    delete[] building->firePoints;
    building->firePoints = nullptr;
    building->firePointCount = -1;
    building->firePointState = 255;
}

void Bldg_ReleaseBlocks(Building* building) {
    delete[] building->doors;
    delete[] building->doorExtra;
    delete[] building->blockedPolygons;
    delete[] building->blockedExtra;
    // With the pointers nulled and the counts zeroed, Bldg_HasDoor reports no door, and a second
    // release deletes only null pointers.
    building->doors = building->blockedPolygons = nullptr;
    building->doorExtra = building->blockedExtra = nullptr;
    building->doorCount = building->blockedCount = 0;
    Bldg_ReleaseFirePoints(building);
}

void Land_InstallObjectCleanups() {
    Obj_SetTypeCleanup(OBJ_LAND_UNIT, ReleaseUnit);
    Obj_SetTypeCleanup(OBJ_BUILDING, ReleaseBuilding);
}

void Marker_RestartAnimation(WorldObject* beacon, int32_t, int32_t) {
    beacon->anim = {};
    if (Land_AsBeacon(beacon)->kind != kBeaconTreasureChest) return;
    // Only a treasure chest gets an animation; once it starts, the playing flag is cleared so its
    // first frame stays.
    if (Anim_Start(beacon->anim, Hook_ChestAnims(), 0)) beacon->anim.flags &= ~ANIM_PLAYER_PLAYING;
}

void Marker_DrawChest(WorldObject* object, int32_t screenX, int32_t screenY) {
    // Nothing is drawn until the chest is revealed and has an animation.
    if (!Land_AsBeacon(object)->chestRevealed || !object->anim.anim) return;
    Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, object->anim.frame, screenX, screenY, {});
}

bool Bldg_GetEntryPoint(const Building* building, int32_t* x, int32_t* y) {
    const bool has = Bldg_HasDoor(building);
    *x = has ? building->kPoint[0] : 0;
    *y = has ? building->kPoint[1] : 0;
    return has;
}

bool Bldg_GetAlarmPoint(const Building* building, int32_t* x, int32_t* y) {
    const bool has = Bldg_HasDoor(building);
    *x = has ? building->passagePoint[0] : 0;
    *y = has ? building->passagePoint[1] : 0;
    return has;
}

// A door needs both the array and a positive count.
bool Bldg_HasDoor(const Building* building) { return building->doors && building->doorCount > 0; }

// The landing party is ashore while any of its weapon groups counts a man.
bool Land_HasLandingParty() {
    return std::any_of(gLandingGroupCounts.begin(), gLandingGroupCounts.end(), [](int16_t count) { return count > 0; });
}
