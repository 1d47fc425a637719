/*
 * Carries out the battle screen's orders for land units and answers its questions about units and
 * buildings. The two selection orders walk the gSelectedObjects chain and send each unit that
 * qualifies at the target through one helper. That helper sets the target reference, starts the
 * move and clears the hold-position flag. Each query first narrows a WorldObject to a land unit
 * and answers false or null for anything else. Building lookups walk the building type list, both
 * to send units at a building again and to find the building that owns a loot pop-up.
 */
#include "ships/land_orders.h"

#include "runtime/building_types.h"
#include "runtime/land_records.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"
#include "ships/unit_popup.h"

uint16_t gRansomHeads = 0;
uint16_t gCapturedFighters = 0;

namespace {
// carriedItem holds this value when the unit's hands are empty, and only such units take part in
// Unit_SelectionAttackFree.
constexpr int16_t kNoItemInHand = -1;

// Null and objects of any other type give null, so every query built on this answers false or null
// for them instead of reading a non-unit record.
const LandUnit* ConstUnit(const WorldObject* object) {
    return object && object->type == OBJ_LAND_UNIT ? Land_AsUnit(object) : nullptr;
}

// A range check: every kind whose value lies between the two constants, both ends included,
// counts.
bool IsPirateOfKinds13To15(const LandUnit* unit) {
    return unit->kind >= kUnitPirateGreen && unit->kind <= kUnitPirateVeteran;
}

// The unit takes the target and walks to it; the target is taken first so that a walk to an item
// lying close by is not refused as too near.
void SendAgainstTarget(LandUnit* unit, WorldObject* target) {
    unit->target = Obj_MakeRef(target);
    Unit_MoveTo(&unit->carried.header, target->x, target->y, target->z);
    unit->holdPosition = 0;
}
}  // namespace

void Unit_SelectionAttack(WorldObject* target) {
    if (!target) return;
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        LandUnit* unit = Unit_From(o);
        // The target itself is skipped, so a selected unit is never sent against itself; inactive
        // units keep their orders.
        if (!unit || o == target || !unit->active) continue;
        SendAgainstTarget(unit, target);
        // The item flag: a cutlass man picks the target up when it is an item.
        if (IsPirateOfKinds13To15(unit) && unit->weapon == kWeaponCutlass) unit->fuseMark = 1;
    }
}

void Unit_SelectionAttackFree(WorldObject* target) {
    if (!target) return;
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        LandUnit* unit = Unit_From(o);
        // Only pirates of the range with empty hands go, and unlike Unit_SelectionAttack fuseMark
        // is left untouched.
        if (!unit || o == target || !unit->active || !IsPirateOfKinds13To15(unit) || unit->carriedItem != kNoItemInHand)
            continue;
        SendAgainstTarget(unit, target);
    }
}

bool Unit_SelectionHasPirates() {
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        const LandUnit* unit = ConstUnit(o);
        if (unit && unit->active && IsPirateOfKinds13To15(unit)) return true;
    }
    return false;
}

void Unit_RetargetAll(WorldObject* object) {
    if (!object || object->type != OBJ_BUILDING) return;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        const LandUnit* unit = ConstUnit(o);
        // Only active units whose target resolves to this very building are sent at it again.
        if (unit->active && Obj_Resolve(unit->target) == object) Unit_AttackBuilding(o, Land_AsBuilding(object));
    }
}

bool Unit_IsActive(const WorldObject* unit) {
    const LandUnit* land = ConstUnit(unit);
    return land && land->active;
}

bool Unit_HasSurrendered(const WorldObject* unit) {
    const LandUnit* land = ConstUnit(unit);
    return land && land->surrendered;
}

bool Unit_IsTakenAboard(const WorldObject* unit) {
    const LandUnit* land = ConstUnit(unit);
    return land && land->deadMark;
}

bool Unit_IsLedAsPrisoner(const WorldObject* unit) {
    const LandUnit* land = ConstUnit(unit);
    return land && land->ledAsPrisoner;
}

WorldObject* Unit_EngagedWith(const WorldObject* unit) {
    const LandUnit* land = ConstUnit(unit);
    // An engageDistance above zero means the enemy is within reach; at zero or below the
    // nearest-enemy reference is not resolved and null comes back.
    return land && land->engageDistance > 0 ? Obj_Resolve(land->nearestEnemy) : nullptr;
}

void Unit_TakeTarget(WorldObject* unit, WorldObject* target) {
    LandUnit* chaser = Unit_From(unit);
    if (!chaser) return;
    chaser->target = Obj_MakeRef(target);
    chaser->holdPosition = 0;
    chaser->holdFire = 0;
}

void Unit_SendIntoBuilding(WorldObject* unit, Building* building) {
    LandUnit* entrant = Unit_From(unit);
    if (!entrant) return;
    entrant->holdPosition = 0;
    entrant->buildingToEnter = Obj_MakeRef(&building->header);
    // Hold-fire is set and the building's attacked flag cleared before Unit_AttackBuilding runs,
    // so that call sees both.
    entrant->holdFire = 1;
    building->attacked = 0;
    Unit_AttackBuilding(unit, building);
}

void Unit_SendToChest(WorldObject* unit, WorldObject* chest, ChestErrand errand) {
    LandUnit* man = Unit_From(unit);
    if (!man || !chest) return;
    // A man sent to leave his loot unloads at the chest as every pirate does; one sent back
    // aboard also goes aboard there.
    if (errand == CHEST_RETURN) {
        // The return point is fixed at the chest's position at the time of the order; later moves
        // of the chest do not change it.
        man->backToChest = 1;
        man->returnPoint[0] = chest->x;
        man->returnPoint[1] = chest->y;
        man->returnPoint[2] = chest->z;
    }
    man->target = Obj_MakeRef(chest);
    man->waitCountdown = 0;
    man->destination[0] = chest->x;
    man->destination[1] = chest->y;
    man->destination[2] = chest->z;
    // A unit still on a route or holding an entrance slot has it dropped and its walking flag
    // cleared, so the walk to the chest does not carry on from the old route.
    if (man->route || man->entranceSlot >= 0) {
        Unit_DropRoute(man);
        man->walking = 0;
    }
    Unit_MoveToEx(unit, chest->x, chest->y, chest->z, false);
    man->holdPosition = 0;
}

bool Bldg_IsStanding(const Building* building) {
    // Integer halving: a strength of 100 or 101 gives 50, so the building stands while damage is
    // at most 49.
    return building->damage < Land_BuildingStrength(static_cast<int>(building->buildingType)) / 2;
}

bool Bldg_HoldsLoot(const Building* building) {
    // jewelLoot counts when it is anything but zero, while the other two must be positive.
    return building->treasureCount > 0 || building->moneyLoot > 0 || building->jewelLoot != 0;
}

int32_t Bldg_LootCountdown(const Building* building) { return building->lootCountdown; }
void Bldg_SetLootCountdown(Building* building, int32_t ticks) { building->lootCountdown = ticks; }
Building* Bldg_OfPopup(const UiElement* root) {
    if (!root) return nullptr;
    for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
        Building* building = Land_AsBuilding(o);
        // Buildings without a pop-up are skipped, and the first building whose pop-up root matches
        // is returned.
        if (building->lootPopup && building->lootPopup->root == root) return building;
    }
    return nullptr;
}
