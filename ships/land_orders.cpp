#include "ships/land_orders.h"

#include "runtime/building_types.h"
#include "runtime/land_records.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"

uint16_t gRansomHeads = 0;
uint16_t gCapturedFighters = 0;

namespace {
const LandUnit* ConstUnit(const WorldObject* object) {
    return object && object->type == OBJ_LAND_UNIT ? Land_AsUnit(object) : nullptr;
}
}  // namespace

void Land_TakeRansomCounts() {}

void Unit_SelectionAttack(WorldObject*) {}
void Unit_SelectionAttackFree(WorldObject*) {}

bool Unit_SelectionHasPirates() {
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        const LandUnit* unit = ConstUnit(o);
        if (unit && unit->active && unit->kind >= kUnitPirateGreen && unit->kind <= kUnitPirateVeteran) return true;
    }
    return false;
}

void Unit_AttackBuilding(WorldObject* unit, Building* building) {
    LandUnit* attacker = Unit_From(unit);
    if (!attacker || !building || !Bldg_IsStanding(building)) return;
    attacker->target = Obj_MakeRef(&building->header);
    if (attacker->kind >= kUnitPirateGreen && Obj_Resolve(attacker->buildingToEnter) != &building->header) return;
    int32_t x = 0;
    int32_t y = 0;
    if (Bldg_GetEntryPoint(building, &x, &y)) Unit_MoveToEx(unit, x, y, 0, true);
}

void Unit_RetargetAll(WorldObject*) {}

bool Unit_IsActive(const WorldObject* unit) {
    const LandUnit* land = ConstUnit(unit);
    return land && land->active;
}

bool Unit_HasSurrendered(const WorldObject* unit) {
    const LandUnit* land = ConstUnit(unit);
    return land && land->surrendered;
}

bool Unit_IsTakenAboard(const WorldObject*) { return false; }

bool Unit_IsLedAsPrisoner(const WorldObject* unit) {
    const LandUnit* land = ConstUnit(unit);
    return land && land->ledAsPrisoner;
}

WorldObject* Unit_EngagedWith(const WorldObject* unit) {
    const LandUnit* land = ConstUnit(unit);
    return land ? land->engagedWith : nullptr;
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
    entrant->holdFire = 1;
    building->attacked = 0;
    Unit_AttackBuilding(unit, building);
    entrant->attackCount = 0;
}

void Unit_SendToChest(WorldObject* unit, WorldObject* chest, ChestErrand errand) {
    LandUnit* man = Unit_From(unit);
    if (!man || !chest) return;
    (errand == CHEST_DEPOSIT ? man->depositAtChest : man->backToChest) = 1;
    man->target = Obj_MakeRef(chest);
    man->waitCountdown = 0;
    man->destination[0] = chest->x;
    man->destination[1] = chest->y;
    man->destination[2] = chest->z;
    if (man->route || man->entranceSlot >= 0) Unit_DropRoute(man);
    Unit_MoveToEx(unit, chest->x, chest->y, chest->z, false);
    man->holdPosition = 0;
}

bool Bldg_IsStanding(const Building* building) {
    return building->damage < Land_BuildingStrength(static_cast<int>(building->buildingType)) / 2;
}

bool Bldg_HoldsLoot(const Building* building) {
    return building->treasureCount > 0 || building->moneyLoot > 0 || building->jewelLoot != 0;
}

int32_t Bldg_LootCountdown(const Building* building) { return building->lootCountdown; }
void Bldg_SetLootCountdown(Building* building, int32_t ticks) { building->lootCountdown = ticks; }
Building* Bldg_OfPopup(const UiElement*) { return nullptr; }
