/*
 * Supplies the default mission routines: small adapters that take world objects, check their types
 * and call the ship, unit, building and dock-pool code. Mission_DefaultRoutines fills a
 * value-initialised MissionRoutines table with them. Mission_TargetName reads the target's name
 * from the start of the manager's target definition.
 */
#include "runtime/mission_routines.h"

#include <algorithm>

#include "battle/mission_message.h"
#include "game/mission_fleet.h"
#include "game/mission_land.h"
#include "portservices/gov_talk.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "ships/unit_create.h"

namespace {
constexpr size_t kTargetNameBytes = 34;
constexpr size_t kRoutineTargetSide = 35;
constexpr size_t kRoutineTargetKindCode = 56;

// Objects that are not land units never count as dead.
bool UnitDead(WorldObject* unit) { return unit->type == OBJ_LAND_UNIT && Unit_IsDead(Land_AsUnit(unit)); }

WorldObject* CreateUnit(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side,
                        const char* name) {
    LandUnit* unit = Unit_Create(kind, x, y, weapon, active, side, name);
    // Returns the unit's header, or null when the unit could not be created.
    return unit ? &unit->carried.header : nullptr;
}

WorldObject* CreateTarget(const MissionManager& manager, int32_t x, int32_t y) {
    const std::string name = Mission_TargetName(manager);
    const MissionTargetArms arms =
        Mission_TargetArms(Mission_TargetUnitKind(manager.targetDef[kRoutineTargetKindCode]));
    PersonRecord record{};
    Person_SetName(record, name.c_str());
    LandUnit* unit =
        Unit_CreatePerson(arms.kind, x, y, arms.weapon, false, manager.targetDef[kRoutineTargetSide], &record);
    if (!unit) return nullptr;
    unit->secondKind = kUnitPassenger;
    return &unit->carried.header;
}

void ShipAddPerson(WorldObject* ship, WorldObject* unit) {
    if (ship->type == OBJ_SHIP) Ship_AddPerson(Ship_From(ship), unit);
}

void ShipRemovePerson(WorldObject* ship, WorldObject* unit) {
    // The person is removed only when it is aboard this very ship.
    if (ship->type == OBJ_SHIP && Ship_OfPerson(unit) == Ship_From(ship)) Ship_RemovePerson(unit);
}

bool BuildingEntryPoint(WorldObject* building, int32_t* x, int32_t* y) {
    *x = 0;
    *y = 0;
    // The outputs are zeroed first, so a non-building or a failed lookup leaves them at (0,0).
    return building->type == OBJ_BUILDING && Bldg_GetEntryPoint(Land_AsBuilding(building), x, y);
}

void FreeQuayMissionPersons() { Spoils_FreeMissionPersons(gDockPool); }
}  // namespace

std::string Mission_TargetName(const MissionManager& manager) {
    const auto first = manager.targetDef.begin();
    // The name runs up to the first NUL within the first 34 bytes, or covers all 34 if there is
    // none.
    return std::string(first, std::find(first, first + kTargetNameBytes, uint8_t{0}));
}

MissionRoutines Mission_DefaultRoutines() {
    MissionRoutines r{};
    r.buildFleet = Mission_BuildFleet;
    r.unitDead = UnitDead;
    r.audienceOpen = GovTalk_AudienceOpen;
    r.createTarget = CreateTarget;
    r.shipAddPerson = ShipAddPerson;
    r.shipRemovePerson = ShipRemovePerson;
    r.createUnit = CreateUnit;
    r.buildingEntryPoint = BuildingEntryPoint;
    r.openJoinedMessage = Battle_OpenMissionMessage;
    r.freeQuayMissionPersons = FreeQuayMissionPersons;
    return r;
}
