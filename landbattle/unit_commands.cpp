/*
 * Carries out the orders a player gives land units: walking to the order point, entering a
 * building to attack or loot it, leaving it, crewing a gun and calling pirates to an officer.
 * Going in and coming out share the unit's entrance array: FillWayIn or FillWayOut puts the
 * waypoints there with the one walked last at index 0, and entranceSlot is set to the index of the
 * one walked first. Unit_LeaveBuilding only acts when MayLeave holds, so Unit_EvacuateBuilding
 * clears exitChosen before it calls it. The walk and crew orders read the shared gOrderPoint and
 * gSelectedObjects.
 */
#include "landbattle/unit_commands.h"

#include "landbattle/unit_tick_rules.h"

#include "engine/gfx/math.h"
#include "landbattle/land_ground.h"
#include "landbattle/unit_move.h"
#include "runtime/object_select.h"
#include "runtime/overlay_anim.h"
#include "runtime/screen_state.h"
#include "runtime/world_object.h"
#include "ships/building_geometry.h"
#include "ships/land_objects.h"
#include "ships/land_orders.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace {
namespace unit_commands {
// Arrival tolerance for order walks and building exits. A unit already this close when told to
// walk has walking cleared at once.
constexpr uint32_t kWalkTolerance = 192;
constexpr int16_t kOrderWalkCountdown = 25;
constexpr uint8_t kActionWalk = 1;
// Overlay slot that is freed and cleared on a gun when it is ordered to walk.
constexpr size_t kFuseOverlay = 1;
// A crew order sends at most this many men, however many places are free.
constexpr int32_t kCrewSent = 5;
constexpr uint8_t kStepKept = 5;  // the behaviour-step mark of a unit its last step kept
constexpr int8_t kFullWayIn = 3;  // the passage, the door, then the inner area twice
constexpr int8_t kDoorExit = 1;
constexpr int8_t kWallExit = 2;

WorldObject* ObjectOf(LandUnit* unit) { return &unit->carried.header; }

void SetPoint(int32_t* point, int32_t x, int32_t y) {
    point[0] = x;
    point[1] = y;
    point[2] = 0;
}

RoutePoint PointOf(const int32_t* xy) { return {xy[0], xy[1], 0}; }
// Only the first door is used.
RoutePoint DoorOf(const Building& building) { return {building.doors[0].x, building.doors[0].y, 0}; }

// The post the unit was holding loses a defender.
void ReleasePost(LandUnit* unit) {
    // The beacon loses one defender only if its count is above 0, and the reference is always
    // cleared.
    WorldObject* post = Obj_Resolve(unit->postBeacon);
    if (post && post->type == OBJ_BEACON && Land_AsBeacon(post)->assigned > 0) --Land_AsBeacon(post)->assigned;
    unit->postBeacon = {};
}

// A grenade or arrow still in the unit's hand (not yet let fly) goes with the order.
void DropProjectileInHand(LandUnit* unit) {
    // Only a projectile not yet let fly is destroyed; one already in flight is left alone.
    LandUnit* shot = Unit_From(Obj_Resolve(unit->projectile));
    if (!shot || shot->active) return;
    Obj_Destroy(ObjectOf(shot));
    unit->projectile = {};
}

void WalkStraightToOrderPoint(LandUnit* unit, MathPoint point) {
    WorldObject* self = ObjectOf(unit);
    unit->walking = 1;
    SetPoint(unit->destination, point.x, point.y);
    SetPoint(unit->home, point.x, point.y);
    self->heading = Unit_HeadingTo(point.x, point.y, self->x, self->y);
    unit->arrivalTolerance = kWalkTolerance;
    // -1 marks that no entrance waypoints are being walked.
    unit->entranceSlot = -1;
    unit->reloadCountdown = 0;
    unit->attacking = 0;
    unit->orderCountdown = kOrderWalkCountdown;
    unit->holdPosition = 0;
    unit->action = kActionWalk;
    unit->stuckCount = 0;
    unit->idleRounds = 0;
    ReleasePost(unit);
    DropProjectileInHand(unit);
    Unit_PushMoveNodes(unit, kWalkPlain);
    if (Math_Distance(self->x, self->y, point.x, point.y) <= static_cast<int32_t>(kWalkTolerance)) unit->walking = 0;
}

bool TargetsBuilding(const LandUnit* unit) {
    const WorldObject* target = Obj_Resolve(unit->target);
    return target && target->type == OBJ_BUILDING;
}

// Who goes all the way in rather than only to the passage outside.
bool TakesTheWayIn(const LandUnit* unit, const Building& building) {
    // Non-pirates, and anyone going to a building that carries an object, go all the way in. Other
    // pirates do so only for loot, for town people inside or when the building is their target;
    // otherwise they go only to the passage.
    if (!unit_tick::IsPirateKind(unit->kind) || building.header.firstCarried) return true;
    return building.moneyLoot > 0 || building.jewelLoot > 0 || building.townPeopleInside > 0 || TargetsBuilding(unit);
}

// Fills the entrance waypoints, the last walked first; the index of the first.
int8_t FillWayIn(LandUnit* unit, const Building& building) {
    if (!TakesTheWayIn(unit, building)) {
        unit->entrance[0] = PointOf(building.passagePoint);
        return 0;
    }
    // The walk goes from index 3 down: passagePoint, then the door, then kPoint twice.
    unit->entrance[0] = unit->entrance[1] = PointOf(building.kPoint);
    unit->entrance[2] = DoorOf(building);
    unit->entrance[3] = PointOf(building.passagePoint);
    return kFullWayIn;
}

// A target other than an undamaged building is dropped.
void DropTargetUnlessSoundBuilding(LandUnit* unit) {
    const WorldObject* target = Obj_Resolve(unit->target);
    if (!target || target->type != OBJ_BUILDING || Land_AsBuilding(target)->damage > 0) unit->target = {};
}

// The ground class where the unit's next step takes it.
uint8_t GroundAhead(const LandUnit* unit) {
    // One step ahead, at the unit's speed along its heading.
    const WorldObject& self = unit->carried.header;
    int32_t x = 0;
    int32_t y = 0;
    Math_PolarOffset(self.x, self.y, self.heading, self.speed, &x, &y);
    return Land_GroundClassAt(x, y);
}

// Fills the exit waypoints by what lies ahead: from a door straight to the passage, from a wall or
// the inner area by the door; the index of the first.
int8_t FillWayOut(LandUnit* unit, const Building& building) {
    // Door ahead: the walk starts at index 1 and goes to the passage twice. Wall or inner ground:
    // it starts at the door (index 2). Any other ground: only the passage (index 0).
    unit->entrance[0] = unit->entrance[1] = PointOf(building.passagePoint);
    switch (GroundAhead(unit)) {
        case kGroundDoor: return kDoorExit;
        case kGroundWall:
        case kGroundInner: unit->entrance[2] = DoorOf(building); return kWallExit;
        default: return 0;
    }
}

Building* BuildingIn(const LandUnit* unit) {
    WorldObject* in = Obj_Resolve(unit->buildingIn);
    return in && in->type == OBJ_BUILDING ? Land_AsBuilding(in) : nullptr;
}

bool MayLeave(const LandUnit* unit) {
    // A unit partway through its way in may not leave unless its step mark is kStepKept.
    const bool outOfTheWayIn = unit->entranceSlot <= 0 || unit->stepMark == kStepKept;
    return unit->insideBuilding && outOfTheWayIn && !unit->exitChosen;
}

bool AnyPlaceUnmanned(const LandUnit* cannon) {
    // A zero entry is taken as an unmanned place.
    for (uint8_t place : cannon->crewPlaces)
        if (!place) return true;
    return false;
}

bool CanCrew(const LandUnit* man) {
    return man->active && man->kind == kUnitPirateGreen && man->weapon == kWeaponCutlass;
}

// Walks every other active pirate of kinds 13..15 within the officer's sight to him.
void CallPiratesTo(LandUnit* officer, bool select) {
    const WorldObject* at = ObjectOf(officer);
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        LandUnit* pirate = Land_AsUnit(o);
        if (pirate == officer || !pirate->active || pirate->kind < kUnitPirateGreen ||
            pirate->kind > kUnitPirateVeteran)
            continue;
        // Only pirates strictly nearer than the officer's sightRange are called. Each one gets
        // home set to the officer's point, and is selected on a rally.
        if (static_cast<uint32_t>(Math_ApproxDistance(o->x, o->y, at->x, at->y)) >= officer->sightRange) continue;
        Unit_WalkStraight(pirate, at->x, at->y);
        SetPoint(pirate->home, at->x, at->y);
        if (select) Obj_AddToSelection(o);
    }
}
}  // namespace unit_commands
}  // namespace

void Unit_WalkToOrderPoint(WorldObject* object) {
    LandUnit* unit = Unit_From(object);
    // Units inside a building ignore the order.
    if (!unit || unit->insideBuilding) return;
    unit->target = {};
    unit->orderMark = 0;
    Unit_DropRoute(unit);
    unit->enteringBuilding = 0;
    // A gun drops its ordered fire and fuse overlay. An unmanned gun stops after that and does not
    // walk.
    if (unit->kind == kUnitCannon) {
        unit->firingAtPoint = 0;
        Fx_FreeOverlay(unit->overlays[unit_commands::kFuseOverlay]);
        unit->overlays[unit_commands::kFuseOverlay] = nullptr;
        if (!Unit_CannonManned(unit)) return;
    }
    const MathPoint point = gOrderPoint;
    unit->arrivalTolerance = unit_commands::kWalkTolerance;
    unit->sideStepTicks = 0;
    // A planned route is used when Unit_PlanRoute gives one; otherwise the unit walks straight.
    if (Unit_PlanRoute(unit, point.x, point.y)) return Unit_StartRoute(unit, point.x, point.y, false);
    unit_commands::WalkStraightToOrderPoint(unit, point);
}

bool Unit_AttackBuilding(WorldObject* object, Building* building) {
    LandUnit* unit = Unit_From(object);
    // Guns, units already inside and buildings without a door or not standing are refused.
    if (!unit || !building || unit->insideBuilding || unit->kind == kUnitCannon) return false;
    if (!Bldg_HasDoor(building) || !Bldg_IsStanding(building)) return false;
    Unit_Halt(unit);
    unit->buildingToEnter = Obj_MakeRef(&building->header);
    unit->entranceSlot = unit_commands::FillWayIn(unit, *building);
    unit_commands::DropTargetUnlessSoundBuilding(unit);
    // The walk starts at entrance[entranceSlot], the first waypoint of the way in.
    const RoutePoint first = unit->entrance[unit->entranceSlot];
    Unit_MoveToEx(object, first.x, first.y, 0, true);
    unit->enteringBuilding = 1;
    unit->exitChosen = 0;
    unit->holdPosition = 0;
    return true;
}

bool Unit_LeaveBuilding(LandUnit* unit) {
    if (!unit || !unit_commands::MayLeave(unit)) return false;
    const Building* building = unit_commands::BuildingIn(unit);
    if (!building || !Bldg_HasDoor(building)) return false;
    unit->target = {};
    unit->entranceSlot = unit_commands::FillWayOut(unit, *building);
    unit->exitChosen = 1;
    unit->enteringBuilding = 0;
    unit->action = unit_commands::kActionWalk;
    unit->walking = 1;
    const RoutePoint first = unit->entrance[unit->entranceSlot];
    // The destination is the first exit waypoint, set before the move.
    unit_commands::SetPoint(unit->destination, first.x, first.y);
    Unit_MoveToEx(unit_commands::ObjectOf(unit), first.x, first.y, 0, false);
    unit->arrivalTolerance = unit_commands::kWalkTolerance;
    unit->sideStepTicks = 0;
    return true;
}

void Unit_EvacuateBuilding(Building* building) {
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        LandUnit* unit = Land_AsUnit(o);
        if (!unit->active || Obj_Resolve(unit->buildingIn) != &building->header) continue;
        // exitChosen is cleared so that MayLeave lets even units already leaving choose a new way
        // out. Units partway through their way in are still refused.
        unit->exitChosen = 0;
        Unit_LeaveBuilding(unit);
    }
}

void Unit_AssignCannonCrew(WorldObject* cannon) {
    LandUnit* gun = Unit_From(cannon);
    // Nothing happens unless at least one crew place is free. crew[0] of each man sent points at
    // the gun.
    if (!gun || gun->kind != kUnitCannon || !unit_commands::AnyPlaceUnmanned(gun)) return;
    int32_t sent = 0;
    for (WorldObject* o = gSelectedObjects; o && sent < unit_commands::kCrewSent; o = o->nextSelected) {
        LandUnit* man = Unit_From(o);
        if (!man || o == cannon || !unit_commands::CanCrew(man)) continue;
        man->crew[0] = Obj_MakeRef(cannon);
        Unit_WalkStraight(man, cannon->x, cannon->y);
        ++sent;
    }
}

void Unit_RallyToOfficer(WorldObject* officer) {
    LandUnit* leader = Unit_From(officer);
    if (!leader) return;
    // Rallying selects the pirates called and the officer himself; gathering changes no selection
    // and clears the officer's holdPosition.
    unit_commands::CallPiratesTo(leader, true);
    Obj_AddToSelection(officer);
}

void Unit_GatherAtOfficer(WorldObject* officer) {
    LandUnit* leader = Unit_From(officer);
    if (!leader) return;
    unit_commands::CallPiratesTo(leader, false);
    leader->holdPosition = 0;
}
