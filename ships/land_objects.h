#pragma once
// The land battle's objects: the clean-up of their records and their routines of the behaviour
// callback table. The land battle fills in the rest.
#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/land_records.h"
#include "runtime/world_object.h"
#include "ships/unit_popup.h"

struct AnimPlayer;

// What a building's pop-up shows, as the land battle keeps it: the two loot values, the player's
// pirates and the town's people inside, the status byte, the countdown after the last pirate left
// and the pop-up's animation player.
struct BuildingPopupView {
    int32_t firstLoot = 0;
    int32_t secondLoot = 0;
    uint8_t piratesInside = 0;
    uint8_t townPeopleInside = 0;
    uint8_t status = 0;
    int32_t countdown = 0;
    AnimPlayer* anim = nullptr;
};
// Until the land battle is built a building holds nothing and has no player.
BuildingPopupView Bldg_PopupView(Building* building);
// The fill routine Bldg_Tick opens a building's pop-up with; the battle screen sets it.
extern UnitPopupFill gBuildingPopupFill;

// The building's points, each false with (0, 0) for a building without a door point: the way in
// (the centre of its inner area) and the alarm point (the centre of its open passage).
bool Bldg_GetEntryPoint(const Building* building, int32_t* x, int32_t* y);
bool Bldg_GetAlarmPoint(const Building* building, int32_t* x, int32_t* y);
bool Bldg_HasDoor(const Building* building);
// Frees the fire points: count -1, none on the sprite (255) until they are built again.
void Bldg_ReleaseFirePoints(Building* building);
// Frees the arrays the building owns: doors, blocked areas and fire points.
void Bldg_ReleaseBlocks(Building* building);

// Whether a landing party of the player is ashore.
bool Land_HasLandingParty();

// Registers the clean-up of units and buildings with the object pools.
void Land_InstallObjectCleanups();

// What a loaded unit, building or town prop rebuilds rather than reads: its animation and look.
void Unit_RestoreAnimation(WorldObject* unit);
// Loads the look of a building's or town prop's type and style once and starts its animation.
void Scene_LoadObjectLook(WorldObject* object);
// A town marker's look, at its creation and after a saved game is read: none, or for a treasure
// chest the first frame of the chest's animation, held still. The saved animation numbers are not
// needed: the chest never leaves that frame.
void Marker_RestartAnimation(WorldObject* beacon, int32_t animation, int32_t frame);

// Moves the point to a free spot near it for a town person; false when it stays.
bool Unit_ScatterPoint(int32_t* x, int32_t* y);
// Alerts the town's people near the point to the source (a unit or a burning building) and the
// weapon heard: a rally point gathers them, unless one stands near already.
void Unit_RaiseAlarm(WorldObject* source, int32_t x, int32_t y, uint8_t weapon);
// Hurts the units and buildings within the radius of the point by the strength; 0.
int32_t Land_Blast(int32_t x, int32_t y, int32_t radius, int32_t strength);
// Adds the infamy a blow of the attacker at the victim (or a building's own fall) earns.
void Unit_AddHarmInfamy(WorldObject* attacker, WorldObject* victim);

// Routines of the callback table, the land battle's.
bool Marker_BeaconTick(WorldObject* object);
bool Unit_MortarTick(WorldObject* object);
bool Unit_Tick(WorldObject* object);
bool Unit_ArcShotTick(WorldObject* object);
bool Unit_GunShotTick(WorldObject* object);
bool Unit_ShipShotTick(WorldObject* object);
bool Unit_KegTick(WorldObject* object);
bool Unit_FuseTick(WorldObject* object);
bool Unit_BlastTick(WorldObject* object);
bool Unit_ArrowTick(WorldObject* object);
bool Bldg_Tick(WorldObject* object);
// The treasure chest, once a landing ship has revealed it: every part of its frame.
void Marker_DrawChest(WorldObject* object, int32_t screenX, int32_t screenY);
void Unit_Draw(WorldObject* object, int32_t screenX, int32_t screenY);
void Bldg_Draw(WorldObject* object, int32_t screenX, int32_t screenY);
int Unit_ProjectileLand(WorldObject* object);
int Unit_PathStepTick(WorldObject* object);
int Unit_MoveTick(WorldObject* object);

// What the battle screen's group selectors ask of the land units. Tests put their own routines in.
struct LandQueries {
    bool (*inLandingParty)(const LandUnit* unit);  // active in the landing party
    bool (*hasMoney)(const LandUnit* unit);        // money in either purse
    bool (*leadsPrisoner)(const LandUnit* unit);
    int32_t (*landingGroup)(const LandUnit* unit);  // 0..11, or -1 for none
    // The nearest beacon of the kind to the point whose chest is revealed; null when none.
    WorldObject* (*findNearestMarker)(int32_t x, int32_t y, uint8_t kind, uint32_t flags);
};
extern LandQueries gLandQueries;
// The land battle's marker search behind the default findNearestMarker.
WorldObject* Land_FindNearestMarker(int32_t x, int32_t y, uint8_t kind, uint32_t takeHiddenChest);
