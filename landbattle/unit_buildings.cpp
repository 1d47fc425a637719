// Land units in buildings: going in and out (the occupants of each side, the arms stored inside),
// staying or leaving as the building is hit, looting it, and putting down what a unit carries.
#include <cstdint>

#include "engine/core/random.h"
#include "engine/video/advisor.h"
#include "landbattle/ground_map.h"
#include "landbattle/land_ground.h"
#include "landbattle/unit_action_support.h"
#include "landbattle/unit_actions.h"
#include "landbattle/unit_commands.h"
#include "runtime/object_select.h"
#include "runtime/town_scene_state.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace unit_act::buildings {
constexpr const char* kWeaponsClip = "gfx/ad/cm/mweapon.smk";
// The clip of arms found is told at most once in this many entries into a building holding arms.
constexpr uint32_t kWeaponsClipEvery = 50;
// Shots set when a grenade or pistol is taken from the store; any other kind taken leaves the
// unit's shots as they were.
constexpr uint8_t kTakenArmsShots = 2;
// The occupant counts are uint8_t, so CountIn stops at this value instead of wrapping to 0.
constexpr uint8_t kMostOccupants = 255;
// A pirate inside walks back to its destination once it is this far off, but only while town
// people are inside; guns use the wider kGunStayNear.
constexpr int32_t kStayNear = 112;
constexpr int32_t kGunStayNear = 280;
// Rand_Next() % 2 adds 0 or 1 tick on top of gLandBattle.lootDelay.
constexpr int kLootDelaySpread = 2;
// Value of carriedItem for empty hands; TakeStoredItem only takes an item while it holds this.
constexpr int16_t kNoItem = -1;

// Shared by every building, and it only advances for a building that still has arms. Because of
// the post-increment, the clip plays on entries 1, 51, 101 and so on.
uint32_t sArmsEntries = 0;

bool IsInsideClass(uint8_t ground) { return ground == '?' || ground == 'W' || ground == 'k'; }

void CountIn(uint8_t& count) {
    if (count < kMostOccupants) ++count;
}

void CountOut(uint8_t& count) {
    if (count > 0) --count;
}

// A landing man finds the arms stored inside: the clip tells of it now and then, and a cutlass man
// who may carry them takes one (grenades and pistols come with two shots).
void FindArms(LandUnit* unit, Building* building) {
    // An empty store returns before the counter is touched.
    if (building->storedArmsCount == 0) return;
    if (sArmsEntries++ % kWeaponsClipEvery == 0) Advisor_RequestClip(kWeaponsClip, false, false, nullptr, 0);
    const uint8_t kind = building->storedArmsKind;
    // Only a man still holding a cutlass takes arms. An armed man keeps his weapon and the store
    // stays as it was.
    if (unit->weapon != kWeaponCutlass || !Unit_MayCarry(unit->kind, kind)) return;
    unit->weapon = kind;
    if (kind == kWeaponGrenade || kind == kWeaponPistol) unit->shots = kTakenArmsShots;
    --building->storedArmsCount;
}

// For boys and girls GoIn returns before buildingIn is set. insideBuilding stays 0, so
// UpdateInside tries again on every tick they stand on inside ground.
void GoIn(LandUnit* unit) {
    if (unit->kind == kUnitCivilianBoy || unit->kind == kUnitCivilianGirl) return;
    const WorldObject* at = ObjectOf(unit);
    // When no building is found at the unit's point, nothing changes and the unit stays outside.
    Building* building = Bldg_FindAtPoint(at->x, at->y, nullptr, nullptr);
    if (!building) return;
    unit->buildingIn = Obj_MakeRef(&building->header);
    unit->insideBuilding = 1;
    if (IsTownKind(unit->kind)) {
        // Surrendered or dead town people are not counted, and going in clears the surrender.
        if (!unit->surrendered && !Unit_IsDead(unit)) CountIn(building->townPeopleInside);
        unit->surrendered = 0;
    } else if (IsPirateKind(unit->kind)) {
        if (!Unit_IsDead(unit)) CountIn(building->piratesInside);
        FindArms(unit, building);
    }
    Obj_RemoveFromSelection(ObjectOf(unit));
}

// insideBuilding is cleared before the building is looked up, so a unit whose building no longer
// resolves still ends up outside.
void GoOut(LandUnit* unit) {
    unit->insideBuilding = 0;
    Building* building = BuildingAt(unit->buildingIn);
    if (!building) return;
    if (IsTownKind(unit->kind)) CountOut(building->townPeopleInside);
    if (IsPirateKind(unit->kind)) CountOut(building->piratesInside);
    // The loot block is lifted only when the last pirate has gone out.
    if (building->piratesInside == 0) building->lootBlock = 0;
}

void PirateStays(LandUnit* unit, const Building* building) {
    // A chosen exit is left alone while its waypoints are still walked. Once entranceSlot is
    // kNoEntrance, exitChosen is cleared first, because Unit_LeaveBuilding (MayLeave) refuses a
    // unit that has already chosen an exit.
    if (unit->exitChosen) {
        if (unit->entranceSlot != kNoEntrance) return;
        unit->exitChosen = 0;
        Unit_LeaveBuilding(unit);
    } else if (IsQuarterDown(building)) {
        Unit_LeaveBuilding(unit);
    } else if (unit->enteringBuilding) {
        // The unit waits while it walks or has no slot, then moves on to its current entrance
        // waypoint.
        if (unit->walking || unit->entranceSlot < 0) return;
        const RoutePoint& waypoint = unit->entrance[unit->entranceSlot];
        Unit_MoveToEx(ObjectOf(unit), waypoint.x, waypoint.y, waypoint.z, true);
    } else if (building->townPeopleInside > 0) {
        const int32_t near = unit->kind == kUnitCannon ? kGunStayNear : kStayNear;
        const int32_t* point = unit->destination;
        if (ExactDistanceTo(unit, point[0], point[1]) >= near)
            Unit_MoveTo(ObjectOf(unit), point[0], point[1], point[2]);
    }
}

// Whatever the building holds is taken up by the unit inside.
void TakeStoredItem(LandUnit* unit, Building* building) {
    WorldObject* item = building->header.firstCarried;
    if (!item || unit->carriedItem != kNoItem) return;
    Obj_AttachToCarrier(item, ObjectOf(unit));
    unit->carriedItem = kItemSlotTaken;
}

// Town people go out at the first damage unless they are already leaving. Landing kinds follow
// PirateStays.
void StayInside(LandUnit* unit) {
    Building* building = BuildingAt(unit->buildingIn);
    if (!building) return;
    if (IsTownKind(unit->kind)) {
        if (building->damage > 0 && !unit->exitChosen) Unit_LeaveBuilding(unit);
    } else if (IsLandingKind(unit->kind)) {
        PirateStays(unit, building);
    }
    // The pickup runs for every kind inside, after the stay-or-leave choice.
    TakeStoredItem(unit, building);
}

// GoIn runs before the layer is set and GoOut after it. StayInside also runs on the tick the unit
// goes in. The layer is 1 on water ground, else 0.
void UpdateInside(LandUnit* unit, uint8_t ground) {
    const bool inside = IsInsideClass(ground);
    if (inside && !unit->insideBuilding) GoIn(unit);
    unit->layer = ground == kGroundWater ? 1 : 0;
    if (!inside && unit->insideBuilding) GoOut(unit);
    if (unit->insideBuilding) StayInside(unit);
}

// One peso of the stock passes to the unit while it carries less than its capacity.
bool TakeOne(LandUnit* unit, int32_t& carried, int32_t& stock, Building* building) {
    if (carried >= unit->capacity || stock <= 0) return false;
    --stock;
    ++carried;
    ++building->lootTakes;
    // A take zeroes lootWait, so after any take the first round with nothing to take sends the
    // unit out.
    unit->lootWait = 0;
    return true;
}

void Loot(LandUnit* unit) {
    if (!IsPirateKind(unit->kind) || !unit->insideBuilding) return;
    Building* building = BuildingAt(unit->buildingIn);
    // No looting while town people are inside or a block is set.
    if (!building || building->townPeopleInside > 0 || building->lootBlock) return;
    if (unit->lootCountdown > 0) {
        // When IsQuarterDown holds, the countdown is zeroed, so the next call goes straight to the
        // leaving checks without taking anything.
        unit->lootCountdown = IsQuarterDown(building) ? 0 : unit->lootCountdown - 1;
        return;
    }
    bool took = false;
    if (!IsQuarterDown(building)) {
        unit->lootCountdown = Rand_Next() % kLootDelaySpread + gLandBattle.lootDelay;
        took = TakeOne(unit, unit->money, building->moneyLoot, building);
        // took is put last so the jewel take is still tried when money was taken.
        took = TakeOne(unit, unit->jewels, building->jewelLoot, building) || took;
    }
    if (took || unit->exitChosen) return;
    if (unit->lootWait == 0) {
        Unit_LeaveBuilding(unit);
    } else {
        --unit->lootWait;
    }
}

// carriedItem is cleared even when nothing is carried. The item is first set down at the unit's x,
// y and z; when a building stands there, it is attached to the building at the building's x and y,
// keeping the unit's z.
void DropItem(LandUnit* unit) {
    WorldObject* self = ObjectOf(unit);
    WorldObject* item = self->firstCarried;
    unit->carriedItem = kNoItem;
    if (!item) return;
    Obj_DetachFromCarrier(item);
    item->x = self->x;
    item->y = self->y;
    item->z = self->z;
    Building* building = Bldg_FindAtPoint(self->x, self->y, nullptr, nullptr);
    if (!building) return;
    Obj_AttachToCarrier(item, &building->header);
    item->x = building->header.x;
    item->y = building->header.y;
}
}  // namespace unit_act::buildings

// Looks up the ground class at the unit's own position; Unit_UpdateInsideOnGround takes the class
// from the caller instead.
void Unit_UpdateInsideBuilding(LandUnit* unit) {
    const WorldObject* at = unit_act::ObjectOf(unit);
    unit_act::buildings::UpdateInside(unit, Land_GroundClassAt(at->x, at->y));
}
void Unit_UpdateInsideOnGround(LandUnit* unit, uint8_t groundClass) {
    unit_act::buildings::UpdateInside(unit, groundClass);
}
void Unit_LootBuilding(LandUnit* unit) { unit_act::buildings::Loot(unit); }
void Unit_DropCarriedItem(LandUnit* unit) { unit_act::buildings::DropItem(unit); }
