/*
 * Runs a mission's step when the player is in a town. Mission_Tick reads the state flags and the
 * current town, then either reports failure, finishes a reached goal in the mission town, or
 * passes the town to VisitByGoal. VisitByGoal creates the person or target aboard the live
 * flagship when a carry or fetch starts, removes it on arrival, and sets MISSION_STARTED and
 * MISSION_GOAL_REACHED. The person and target are held as ObjRef, so one destroyed elsewhere
 * resolves to null and counts as absent. Each hook in gMissionRoutines is checked before it is
 * called.
 */
#include "runtime/mission_visit.h"

#include <algorithm>
#include <cstring>

#include "runtime/campaign.h"
#include "runtime/mission.h"
#include "runtime/world_object.h"

namespace {
constexpr int16_t kVisitGoalCarryPerson = 1;
constexpr int16_t kVisitGoalBringBack = 4;
constexpr int16_t kVisitGoalFetchPerson = 16;
constexpr int16_t kVisitGoalKill = 2;
// The goal is compared exactly with 1, 2, 4 and 16 first; a goal matching none of those that has
// this bit set is a carry-target goal.
constexpr int16_t kGoalCarryTargetBit = 0x40;
// Only the first 33 bytes of the person definition can become the name.
constexpr size_t kPersonNameUsed = 33;
constexpr size_t kVisitPersonTown = 68;
constexpr size_t kPersonValue = 92;
constexpr size_t kVisitTargetTown = 34;

void DestroyPerson(MissionManager& manager) {
    if (WorldObject* person = Obj_Resolve(manager.person)) {
        Obj_DetachFromCarrier(person);
        Obj_Destroy(person);
    }
    manager.person = {};
}

// The target is taken off the flagship before it is destroyed, but only when both the flagship and
// the hook exist.
void DestroyTarget(MissionManager& manager) {
    if (WorldObject* target = Obj_Resolve(manager.target)) {
        WorldObject* flagship = Camp_LiveFlagship();
        if (flagship && gMissionRoutines.shipRemovePerson) gMissionRoutines.shipRemovePerson(flagship, target);
        Obj_Destroy(target);
    }
    manager.target = {};
}

// A MissionPerson from the definition aboard the flagship; false without a flagship or a record.
bool CreatePersonAboard(MissionManager& manager) {
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship) return false;
    auto* person = reinterpret_cast<MissionPerson*>(Obj_Create(OBJ_MISSION_PERSON));
    if (!person) return false;
    person->header.x = flagship->x;
    person->header.y = flagship->y;
    std::memset(person->name, 0, sizeof person->name);
    // Copies up to the first NUL within 33 bytes; the name array is zeroed first, so bytes past
    // the copied name are zero.
    const auto nameEnd = std::find(manager.personDef.begin(), manager.personDef.begin() + kPersonNameUsed, uint8_t{0});
    std::copy(manager.personDef.begin(), nameEnd, person->name);
    person->town = manager.personDef[kVisitPersonTown];
    person->value = manager.personDef[kPersonValue];
    Obj_AttachToCarrier(&person->header, flagship);
    manager.person = Obj_MakeRef(&person->header);
    return true;
}

bool CreateTargetAboard(MissionManager& manager) {
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship || !gMissionRoutines.createTarget) return false;
    WorldObject* target = gMissionRoutines.createTarget(manager, flagship->x, flagship->y);
    if (!target) return false;
    if (gMissionRoutines.shipAddPerson) gMissionRoutines.shipAddPerson(flagship, target);
    manager.target = Obj_MakeRef(target);
    return true;
}

int HandleInMissionTown(MissionManager& manager) {
    manager.stateFlags |= MISSION_HANDLED;
    const bool audience = gMissionRoutines.audienceOpen && gMissionRoutines.audienceOpen();
    // Only an open audience completes the hand-over: goal 4 removes the target still held and goal
    // 16 the fetched person. Either way the visit returns 1 and marks MISSION_HANDLED.
    if (audience && manager.goal == kVisitGoalBringBack && Obj_Resolve(manager.target)) {
        DestroyTarget(manager);
    } else if (audience && manager.goal == kVisitGoalFetchPerson && Obj_Resolve(manager.person)) {
        DestroyPerson(manager);
    }
    return 1;
}

int VisitByGoal(MissionManager& manager, int16_t town) {
    const bool hasPerson = Obj_Resolve(manager.person) != nullptr;
    if (manager.goal == kVisitGoalCarryPerson) {
        // On a visit with no person aboard, the person is created and the mission started. A later
        // visit to the town at byte 68 delivers them and returns 2.
        if (!hasPerson) {
            if (CreatePersonAboard(manager)) manager.stateFlags |= MISSION_STARTED;
            return 0;
        }
        if (town != manager.personDef[kVisitPersonTown]) return 0;
        manager.stateFlags |= MISSION_GOAL_REACHED;
        DestroyPerson(manager);
        return 2;
    }
    if (manager.goal == kVisitGoalKill || manager.goal == kVisitGoalBringBack) {
        manager.stateFlags |= MISSION_STARTED;
        return 0;
    }
    if (manager.goal == kVisitGoalFetchPerson) {
        // Once the person has been fetched, nothing more happens until the mission town handles
        // the return.
        if (hasPerson) return 0;
        if (town == manager.personDef[kVisitPersonTown]) {
            if (!CreatePersonAboard(manager)) return 0;
            manager.stateFlags |= MISSION_GOAL_REACHED;
            return 2;
        }
        // Before the person's town is reached, only a visit to the mission town starts the
        // mission.
        if (town == manager.missionTown) manager.stateFlags |= MISSION_STARTED;
        return 0;
    }
    if (manager.goal & kGoalCarryTargetBit) {
        if (!Obj_Resolve(manager.target)) {
            if (CreateTargetAboard(manager)) manager.stateFlags |= MISSION_STARTED;
            return 0;
        }
        if (town != manager.targetDef[kVisitTargetTown]) return 0;
        manager.stateFlags |= MISSION_GOAL_REACHED;
        DestroyTarget(manager);
        return 2;
    }
    return 0;
}
}  // namespace

int Mission_Tick(MissionManager& manager) {
    if (manager.active == 0) return 0;
    const int16_t town = gCampaign.currentTown;
    const bool inMissionTown = town == manager.missionTown;
    // Example: the mission is started, the goal is open and the player is back at missionTown,
    // which gives -1; the same state at any other town goes on to VisitByGoal.
    if (!(manager.stateFlags & MISSION_GOAL_REACHED) && inMissionTown && (manager.stateFlags & MISSION_STARTED)) {
        return -1;
    }
    if (manager.stateFlags & MISSION_GOAL_REACHED) return inMissionTown ? HandleInMissionTown(manager) : 0;
    // A lost target counts as failure only in the mission town.
    if (manager.stateFlags & MISSION_TARGET_LOST) return inMissionTown ? -1 : 0;
    return VisitByGoal(manager, town);
}
