/*
 * Handles a mission's target person in a town's land battle. The target is created from the target
 * definition, moved to its building, taken aboard when it joins the party, and dealt with when the
 * battle is won. The manager is the shared state: targetDef holds the definition bytes, target
 * holds a reference to the created unit, and goal, stateFlags and options decide each step. Other
 * subsystems are reached only through gMissionRoutines, and each of its routines is checked for
 * null before use. When the routine is missing, that step is skipped.
 */
#include "game/mission_land.h"

#include <string>

#include "landbattle/markers.h"
#include "runtime/campaign.h"
#include "runtime/mission_routines.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"

namespace {
constexpr int16_t kGoalKill = 2;
constexpr int16_t kGoalBringBack = 4;
constexpr int16_t kGoalFetchPerson = 16;
constexpr size_t kTargetSide = 35;
constexpr size_t kTargetX = 36;
constexpr size_t kTargetY = 40;
constexpr size_t kTargetBuildingNumber = 44;
constexpr size_t kTargetBuildingType = 48;
constexpr size_t kTargetKindCode = 56;
constexpr size_t kTargetFlags = 57;
constexpr uint8_t kTargetAtBuilding = 0x1;
constexpr uint8_t kTargetSpawned = 0x4;
constexpr uint8_t kOptionTargetJoined = 0x4;  // option byte 3
constexpr uint8_t kCodeAboveTable = 23;
constexpr uint8_t kCodeReplacingHigh = 13;
constexpr uint8_t kCodeReplacingNone = 4;

// Assembles the four bytes low byte first. For example, bytes 0x10, 0x27, 0, 0 give 10000.
int32_t DefWord(const MissionManager& manager, size_t offset) {
    const auto& d = manager.targetDef;
    return static_cast<int32_t>(static_cast<uint32_t>(d[offset]) | static_cast<uint32_t>(d[offset + 1]) << 8 |
                                static_cast<uint32_t>(d[offset + 2]) << 16 |
                                static_cast<uint32_t>(d[offset + 3]) << 24);
}

uint8_t SpawnKindCode(uint8_t code) {
    // Codes above 23 become 13, and 0 becomes 4. Any other code passes through as it is, so 30
    // gives 13 and 7 gives 7.
    if (code > kCodeAboveTable) return kCodeReplacingHigh;
    return code == 0 ? kCodeReplacingNone : code;
}

// Returns null when the reference no longer resolves or the object is of another type.
WorldObject* LiveOfType(const ObjRef& ref, uint32_t type) {
    WorldObject* object = Obj_Resolve(ref);
    return object && object->type == type ? object : nullptr;
}

}  // namespace

MissionTargetArms Mission_TargetArms(uint8_t kind) {
    if (kind >= kUnitPirateGreen) return {kUnitSoldierOfficer, kWeaponCutlass};
    if (kind == kUnitNativeRegular) return {kind, kWeaponSpear};
    return {kind, kWeaponCutlass};
}

void Mission_SpawnTargetUnit(MissionManager& manager) {
    // Any other goal does nothing here, and does not set the spawned flag either.
    if (manager.goal != kGoalKill && manager.goal != kGoalBringBack) return;
    const MissionTargetArms arms =
        Mission_TargetArms(Mission_TargetUnitKind(SpawnKindCode(manager.targetDef[kTargetKindCode])));
    // The flag is set before the routine check, so it stays set even when no unit can be created.
    manager.targetDef[kTargetFlags] |= kTargetSpawned;
    if (!gMissionRoutines.createUnit) return;
    const std::string name = Mission_TargetName(manager);
    WorldObject* unit = gMissionRoutines.createUnit(arms.kind, DefWord(manager, kTargetX), DefWord(manager, kTargetY),
                                                    arms.weapon, true, manager.targetDef[kTargetSide], name.c_str());
    if (!unit) return;
    // The landing party leads a target of a reached goal as a prisoner, else as a passenger.
    Land_AsUnit(unit)->secondKind = (manager.stateFlags & MISSION_GOAL_REACHED) ? kUnitPrisoner : kUnitPassenger;
    // Every building in the list is offered to Mission_PlaceAtBuilding. If more than one matches,
    // the last match's entry point is the one kept.
    manager.target = Obj_MakeRef(unit);
    for (WorldObject* b = gObjectTypes[OBJ_BUILDING].first; b; b = b->nextOfType) Mission_PlaceAtBuilding(manager, b);
}

void Mission_PlaceAtBuilding(MissionManager& manager, WorldObject* building) {
    WorldObject* target = Obj_Resolve(manager.target);
    if (!target || !building || building->type != OBJ_BUILDING) return;
    // The building must match both the number word and the type word of the definition.
    if (!(manager.targetDef[kTargetFlags] & kTargetAtBuilding)) return;
    const Building* b = Land_AsBuilding(building);
    if (b->number != DefWord(manager, kTargetBuildingNumber)) return;
    if (static_cast<int32_t>(b->buildingType) != DefWord(manager, kTargetBuildingType)) return;
    int32_t x = 0;
    int32_t y = 0;
    // If there is no entry-point routine, or it fails, the target stays where it was created.
    if (!gMissionRoutines.buildingEntryPoint || !gMissionRoutines.buildingEntryPoint(building, &x, &y)) return;
    target->x = x;
    target->y = y;
}

void Mission_OnUnitJoined(MissionManager& manager, WorldObject* unit) {
    // Any unit other than the live target is ignored.
    if (!unit || unit != Obj_Resolve(manager.target)) return;
    WorldObject* flagship = Camp_LiveFlagship();
    // With no live flagship the target is not taken aboard. The message, the option bit and the
    // goal check still follow.
    if (flagship && gMissionRoutines.shipAddPerson) gMissionRoutines.shipAddPerson(flagship, unit);
    if (gMissionRoutines.openJoinedMessage) gMissionRoutines.openJoinedMessage();
    manager.options[2] |= kOptionTargetJoined;
    Mission_CheckGoal(manager);
}

void Mission_HandOver(MissionManager& manager) {
    WorldObject* flagship = Camp_LiveFlagship();
    // A live land-unit target takes precedence, and the person branch below is never reached. For
    // goals other than 2 and 4 the target is left alone.
    if (WorldObject* target = LiveOfType(manager.target, OBJ_LAND_UNIT)) {
        if (manager.goal == kGoalBringBack) {
            if (flagship && gMissionRoutines.shipAddPerson) gMissionRoutines.shipAddPerson(flagship, target);
        } else if (manager.goal == kGoalKill) {
            // The goal is marked reached before the unit is destroyed, and the reference is
            // cleared so that nothing resolves to it.
            manager.stateFlags |= MISSION_GOAL_REACHED;
            Obj_Destroy(target);
            manager.target = {};
        }
        return;
    }
    WorldObject* person = LiveOfType(manager.person, OBJ_MISSION_PERSON);
    // This runs only without a live target unit. A mission person of goal 16 is attached to the
    // flagship.
    if (person && manager.goal == kGoalFetchPerson && flagship) Obj_AttachToCarrier(person, flagship);
}

void Land_MissionUnitJoined(WorldObject* unit) { Mission_OnUnitJoined(gCampaign.mission, unit); }
