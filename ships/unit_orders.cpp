#include "ships/unit_orders.h"

#include <array>

#include "engine/gfx/math.h"
#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/screen_state.h"
#include "runtime/world_object.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"

namespace {
constexpr int8_t kNoEntranceSlot = -1;

bool IsPirate(const LandUnit* unit) { return unit->kind >= kUnitPirateGreen && unit->kind <= kUnitPirateVeteran; }
bool CanLeadPrisoner(const LandUnit* unit) {
    return unit->active && unit->kind >= kUnitPirateGreen && unit->kind <= kUnitPirateOfficer;
}
bool TakesStandingOrders(const LandUnit* unit) {
    return unit->active && unit->kind >= kUnitPirateGreen && unit->kind <= kUnitMissionItem;
}

// The leader takes the prisoner along when he can; true when he does.
bool LeadAway(LandUnit* prisoner, WorldObject* leader) {
    LandUnit* captor = Unit_From(leader);
    if (!captor || captor == prisoner || !CanLeadPrisoner(captor)) return false;
    prisoner->ledAsPrisoner = 1;
    prisoner->leader = Obj_MakeRef(leader);
    prisoner->maxStamina = captor->maxStamina;
    prisoner->stamina = captor->stamina;
    prisoner->holdPosition = 0;
    captor->leadsPrisoners = 1;
    return true;
}

WorldObject* ObjectOf(LandUnit* unit) { return &unit->carried.header; }

// Sets the orders of every land unit of the selection that takes standing orders.
template <typename Fn>
void ForStandingOrders(const WorldObject* target, Fn&& order) {
    if (!target) return;
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        LandUnit* unit = Unit_From(o);
        if (unit && TakesStandingOrders(unit)) order(unit);
    }
}

// Route planning over the town's network comes with the land battle: every move walks straight.
void WalkStraight(LandUnit* unit, int32_t x, int32_t y, int32_t height) {
    unit->destination[0] = x;
    unit->destination[1] = y;
    unit->destination[2] = height;
    unit->walking = 1;
}

// Walks the pirates within the officer's sight to him; returns how many came.
int32_t CallPiratesTo(LandUnit* officer, bool select) {
    const WorldObject* at = ObjectOf(officer);
    int32_t came = 0;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        LandUnit* pirate = Unit_From(o);
        if (pirate == officer || !pirate->active || !IsPirate(pirate)) continue;
        if (static_cast<uint32_t>(Math_ApproxDistance(o->x, o->y, at->x, at->y)) >= officer->sightRange) continue;
        WalkStraight(pirate, at->x, at->y, 0);
        pirate->home[0] = at->x;
        pirate->home[1] = at->y;
        pirate->home[2] = 0;
        if (select) Obj_AddToSelection(o);
        ++came;
    }
    return came;
}

void PutKegDown(WorldObject* object, uint8_t lit) {
    LandUnit* unit = Unit_From(object);
    if (!unit || unit->weapon != kWeaponPowder) return;
    unit->action = kActionPutDownKeg;
    unit->fuseMark = lit;
}

// A crewman walking to a cannon holds the gun in his first link and the gun him at a place.
int32_t FreeCrewPlace(const LandUnit* cannon) {
    for (int32_t p = 0; p < kCannonCrewPlaces; ++p)
        if (!cannon->crewPlaces[p] && !Obj_Resolve(cannon->crew[p])) return p;
    return -1;
}

void LeaveFormerGun(LandUnit* man) {
    LandUnit* gun = Unit_From(Obj_Resolve(man->crew[0]));
    if (!gun) return;
    for (ObjRef& link : gun->crew)
        if (Obj_Resolve(link) == ObjectOf(man)) link = {};
}

// A man already on his way to this gun keeps his place.
bool CanCrew(const LandUnit* man, const WorldObject* cannon) {
    return &man->carried.header != cannon && man->active && man->kind == kUnitPirateGreen &&
           man->weapon == kWeaponCutlass && Obj_Resolve(man->crew[0]) != cannon;
}
}  // namespace

LandUnit* Unit_From(WorldObject* object) {
    return object && object->type == OBJ_LAND_UNIT ? Land_AsUnit(object) : nullptr;
}

bool Unit_CannonManned(const LandUnit* cannon) {
    for (uint8_t place : cannon->crewPlaces)
        if (place) return true;
    return false;
}

void Unit_SelectionHoldFire(WorldObject* target) {
    ForStandingOrders(target, [](LandUnit* unit) { unit->holdFire = 1; });
}

void Unit_SelectionOpenFire(WorldObject* target) {
    ForStandingOrders(target, [](LandUnit* unit) { unit->holdFire = 0; });
}

void Unit_SelectionHoldPosition(WorldObject* target) {
    ForStandingOrders(target, [](LandUnit* unit) {
        unit->holdPosition = 1;
        unit->charge = 0;
    });
}

void Unit_SelectionCharge(WorldObject* target) {
    ForStandingOrders(target, [](LandUnit* unit) {
        unit->charge = 1;
        unit->holdPosition = 0;
    });
}

void Unit_SelectionMove(WorldObject* target) {
    ForStandingOrders(target, [](LandUnit* unit) { unit->holdPosition = 0; });
}

void Unit_SelectionMainWeapon(WorldObject* target) {
    ForStandingOrders(target, [](LandUnit* unit) { unit->cutlassOnly = 0; });
}

void Unit_SelectionCutlassOnly(WorldObject* target) {
    ForStandingOrders(target, [](LandUnit* unit) { unit->cutlassOnly = 1; });
}

void Unit_RallyToOfficer(WorldObject* officer) {
    LandUnit* leader = Unit_From(officer);
    if (!leader) return;
    CallPiratesTo(leader, true);
    Obj_AddToSelection(officer);
}

void Unit_GatherAtOfficer(WorldObject* officer) {
    LandUnit* leader = Unit_From(officer);
    if (leader && CallPiratesTo(leader, false) > 0) leader->holdPosition = 0;
}

void Unit_TakePrisoner(WorldObject* unit) {
    LandUnit* prisoner = Unit_From(unit);
    if (!prisoner) return;
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (LeadAway(prisoner, o)) return;
}

void Unit_TakePrisonerBy(WorldObject* unit, WorldObject* leader) {
    if (!leader) return Unit_TakePrisoner(unit);
    if (LandUnit* prisoner = Unit_From(unit)) LeadAway(prisoner, leader);
}

void Unit_ReleasePrisoner(WorldObject* unit) {
    LandUnit* prisoner = Unit_From(unit);
    if (!prisoner || !Obj_Resolve(prisoner->leader)) return;
    if (LandUnit* leader = Unit_From(Obj_Resolve(prisoner->leader))) leader->leadsPrisoners = 0;
    prisoner->ledAsPrisoner = 0;
    prisoner->leader = {};
    prisoner->holdPosition = 0;
    prisoner->surrendered = 0;
}

void Unit_ReleaseAllPrisoners(WorldObject* pirate) {
    LandUnit* leader = Unit_From(pirate);
    if (!leader) return;
    leader->leadsPrisoners = 0;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        LandUnit* prisoner = Unit_From(o);
        if (Obj_Resolve(prisoner->leader) != pirate || !prisoner->active || prisoner->kind >= kUnitPirateGreen)
            continue;
        prisoner->ledAsPrisoner = 0;
        prisoner->leader = {};
        prisoner->maxStamina = prisoner->stamina = Unit_KindStats(prisoner->kind).stamina;
    }
}

void Unit_DropKeg(WorldObject* unit) { PutKegDown(unit, 0); }
void Unit_LightKeg(WorldObject* unit) { PutKegDown(unit, 1); }

void Unit_AssignCannonCrew(WorldObject* cannon) {
    LandUnit* gun = Unit_From(cannon);
    if (!gun || gun->kind != kUnitCannon) return;
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        LandUnit* man = Unit_From(o);
        if (!man || !CanCrew(man, cannon)) continue;
        const int32_t place = FreeCrewPlace(gun);
        if (place < 0) return;
        LeaveFormerGun(man);
        gun->crew[place] = Obj_MakeRef(o);
        man->crew[0] = Obj_MakeRef(cannon);
        WalkStraight(man, cannon->x, cannon->y, cannon->z);
    }
}

void Unit_WalkToOrderPoint(WorldObject* unit) {
    LandUnit* walker = Unit_From(unit);
    if (!walker || walker->engagedWith) return;
    Unit_DropRoute(walker);
    walker->target = {};
    if (walker->kind == kUnitCannon && !Unit_CannonManned(walker)) return;
    WalkStraight(walker, gOrderPoint.x, gOrderPoint.y, 0);
    walker->home[0] = gOrderPoint.x;
    walker->home[1] = gOrderPoint.y;
    walker->home[2] = 0;
    walker->holdPosition = 0;
}

void Unit_DropRoute(LandUnit* unit) {
    unit->route = nullptr;
    unit->entranceSlot = kNoEntranceSlot;
    unit->routeSteps = 0;
    unit->routeStep = 0;
    unit->walking = 0;
}
