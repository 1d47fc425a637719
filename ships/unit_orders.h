#pragma once
// The orders the player gives the land units: standing orders of the selection, moves, walking to
// the ordered point, prisoners, powder kegs, cannon crews and gathering on an officer. An order
// only sets the unit's fields and pushes its walk; the land battle's tick carries it out. Every
// order takes any object and leaves alone what is not a land unit of the kinds it names. The
// orders that walk are defined with the land battle's movement.
#include <cstdint>

#include "ships/unit_create.h"

struct LandUnit;
struct WorldObject;

// The action of a powder carrier putting his keg down.
constexpr uint8_t kActionPutDownKeg = 16;
constexpr int32_t kCannonCrewPlaces = 4;

// The object as a land unit, or null when it is none.
LandUnit* Unit_From(WorldObject* object);
// Whether at least one of a cannon's four crew places is manned.
bool Unit_CannonManned(const LandUnit* cannon);

// The standing orders of the selection: each sets the order bytes of every active land unit of
// kinds 13..20 in it. The target is only tested: a null target changes nothing.
void Unit_SelectionHoldFire(WorldObject* target);
void Unit_SelectionOpenFire(WorldObject* target);
void Unit_SelectionHoldPosition(WorldObject* target);  // also stops a charge
void Unit_SelectionCharge(WorldObject* target);        // also leaves the held position
void Unit_SelectionMove(WorldObject* target);
void Unit_SelectionMainWeapon(WorldObject* target);
void Unit_SelectionCutlassOnly(WorldObject* target);

// Every other active pirate (kinds 13..15) within the officer's sight range walks straight to him
// and makes his position its home. Rally selects them and the officer; gather selects nobody and
// lets the officer leave his held position.
void Unit_RallyToOfficer(WorldObject* officer);
void Unit_GatherAtOfficer(WorldObject* officer);

// The first selected active pirate of kinds 13..16 other than the unit leads it away, and lends
// it his stamina so that it keeps pace; nothing when none is selected.
void Unit_TakePrisoner(WorldObject* unit);
// Led away by the leader (an active pirate of kinds 13..16, else nobody), or as Unit_TakePrisoner
// when the leader is null.
void Unit_TakePrisonerBy(WorldObject* unit, WorldObject* leader);
// The prisoner is let go: neither led nor surrendered any more, its leader no longer marked as
// leading anyone, even when he leads others.
void Unit_ReleasePrisoner(WorldObject* unit);
// Every active town unit the pirate leads is let go with its own kind's stamina back.
void Unit_ReleaseAllPrisoners(WorldObject* pirate);

// A powder carrier puts his keg down, unlit or lit; any other unit is left as it is.
void Unit_DropKeg(WorldObject* unit);
void Unit_LightKeg(WorldObject* unit);

// While the cannon has an unmanned place, the first five selected active cutlass men of kind 13
// are bound to it and walk straight to it.
void Unit_AssignCannonCrew(WorldObject* cannon);

// A move order to the point. Nothing when the unit stands near enough already (448, a cannon
// 1,120; inside a building 89 and 224) unless its target is an item on the ground; a unit inside a
// building obeys only points within 3,200. With keepEntranceSlot the unit keeps its entrance
// waypoints.
void Unit_MoveTo(WorldObject* unit, int32_t x, int32_t y, int32_t height);
void Unit_MoveToEx(WorldObject* unit, int32_t x, int32_t y, int32_t height, bool keepEntranceSlot);
// The plain click order: a unit outside the buildings drops its target, mark, route and entrance
// waypoints and walks to gOrderPoint, its new home, over the streets when it is far; a cannon
// drops its ordered fire and goes only with a crew place manned.
void Unit_WalkToOrderPoint(WorldObject* unit);
// Frees the planned route and forgets the entrance waypoints.
void Unit_DropRoute(LandUnit* unit);
