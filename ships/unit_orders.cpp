/*
 * Carries out the player's orders on land units by setting fields on each unit. Standing orders
 * walk the selection list and apply one lambda to every active unit whose kind lies between
 * kUnitPirateGreen and kUnitMissionItem. Prisoner orders link a prisoner to a leader through an
 * object reference and copy the leader's stamina; releasing resets them. Keg orders set an action
 * and a fuse mark on powder carriers. Every entry point first turns its object into a land unit,
 * or null, through Unit_From.
 */
#include "ships/unit_orders.h"

#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/world_object.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"

namespace {
constexpr int8_t kNoEntranceSlot = -1;

// Kinds from kUnitPirateGreen to kUnitPirateOfficer inclusive; a narrower range than
// TakesStandingOrders.
bool CanLeadPrisoner(const LandUnit* unit) {
    return unit->active && unit->kind >= kUnitPirateGreen && unit->kind <= kUnitPirateOfficer;
}
bool TakesStandingOrders(const LandUnit* unit) {
    return unit->active && unit->kind >= kUnitPirateGreen && unit->kind <= kUnitMissionItem;
}

// The leader takes the prisoner along when he can; true when he does.
bool LeadAway(LandUnit* prisoner, WorldObject* leader) {
    LandUnit* captor = Unit_From(leader);
    // A selected prisoner cannot lead itself, so Unit_TakePrisoner goes on to the next selected
    // object.
    if (!captor || captor == prisoner || !CanLeadPrisoner(captor)) return false;
    prisoner->ledAsPrisoner = 1;
    prisoner->leader = Obj_MakeRef(leader);
    // Copying both values makes the prisoner's stamina match the captor's;
    // Unit_ReleaseAllPrisoners resets them to the prisoner's own kind.
    prisoner->maxStamina = captor->maxStamina;
    prisoner->stamina = captor->stamina;
    // Cleared so that the prisoner is free to follow the leader.
    prisoner->holdPosition = 0;
    captor->leadsPrisoners = 1;
    return true;
}

// Sets the orders of every land unit of the selection that takes standing orders.
template <typename Fn>
void ForStandingOrders(const WorldObject* target, Fn&& order) {
    // The target only gates the call; the orders go to the selection list, not to the target.
    if (!target) return;
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        LandUnit* unit = Unit_From(o);
        if (unit && TakesStandingOrders(unit)) order(unit);
    }
}

void PutKegDown(WorldObject* object, uint8_t lit) {
    LandUnit* unit = Unit_From(object);
    // Only a unit carrying kWeaponPowder gets the order; any other unit is left unchanged.
    if (!unit || unit->weapon != kWeaponPowder) return;
    unit->action = kActionPutDownKeg;
    // 0 for an unlit keg from Unit_DropKeg, 1 for a lit one from Unit_LightKeg.
    unit->fuseMark = lit;
}
}  // namespace

LandUnit* Unit_From(WorldObject* object) {
    return object && object->type == OBJ_LAND_UNIT ? Land_AsUnit(object) : nullptr;
}

bool Unit_CannonManned(const LandUnit* cannon) {
    // Any nonzero crew place counts as manned.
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
        // Holding and charging exclude each other, so each order clears the other flag.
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

void Unit_TakePrisoner(WorldObject* unit) {
    LandUnit* prisoner = Unit_From(unit);
    if (!prisoner) return;
    // Stops at the first selected object that can lead; the selected objects after it are not
    // tried.
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (LeadAway(prisoner, o)) return;
}

void Unit_TakePrisonerBy(WorldObject* unit, WorldObject* leader) {
    // A null leader falls back to a search of the selection.
    if (!leader) return Unit_TakePrisoner(unit);
    if (LandUnit* prisoner = Unit_From(unit)) LeadAway(prisoner, leader);
}

void Unit_ReleasePrisoner(WorldObject* unit) {
    LandUnit* prisoner = Unit_From(unit);
    if (!prisoner) return;
    WorldObject* leader = Obj_Resolve(prisoner->leader);
    // Without a resolvable leader the prisoner is left as it is, surrendered flag included.
    if (!leader) return;
    if (LandUnit* captor = Unit_From(leader)) captor->leadsPrisoners = 0;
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
        // Only prisoners of kinds below kUnitPirateGreen are released; led pirates keep their
        // leader.
        if (Obj_Resolve(prisoner->leader) != pirate || !prisoner->active || prisoner->kind >= kUnitPirateGreen)
            continue;
        prisoner->ledAsPrisoner = 0;
        prisoner->leader = {};
        // Undoes the stamina LeadAway copied from the captor.
        prisoner->maxStamina = prisoner->stamina = Unit_KindStats(prisoner->kind).stamina;
    }
}

void Unit_DropKeg(WorldObject* unit) { PutKegDown(unit, 0); }
void Unit_LightKeg(WorldObject* unit) { PutKegDown(unit, 1); }

void Unit_DropRoute(LandUnit* unit) {
    delete[] unit->route;
    unit->route = nullptr;
    unit->routeSteps = 0;
    unit->routeStep = 0;
    // kNoEntranceSlot, -1, marks that the unit has no entrance waypoints.
    unit->entranceSlot = kNoEntranceSlot;
}
