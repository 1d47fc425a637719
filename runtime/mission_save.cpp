/*
 * Writes the mission manager's fields to a saved game and reads them back, holding object links as
 * save ids between loading and resolving. Mission_LoadState fills a staged copy and parks the ids
 * in savedIds; Mission_ResolveIds must run later, once Save_ObjectFromId can answer, to turn them
 * into references. A destroy listener marks each fleet slot whose leader goes away.
 */
#include "runtime/mission_save.h"

#include "engine/core/wire.h"
#include "runtime/campaign.h"
#include "runtime/mission.h"
#include "runtime/world_object.h"

namespace {
// Gives -1 for an empty reference or for one whose object was destroyed.
int32_t SaveIdOf(const ObjRef& ref) {
    const WorldObject* object = Obj_Resolve(ref);
    return object ? object->saveId : -1;
}

ObjRef ResolveOfType(int32_t id, uint32_t type) {
    WorldObject* object = Save_ObjectFromId(id);
    // An id that names an object of another type gives an empty reference, never a link to the
    // wrong kind of object.
    return object && object->type == type ? Obj_MakeRef(object) : ObjRef{};
}
}  // namespace

void Mission_SaveState(const MissionManager& manager, Writer& file) {
    file.i32(manager.active);
    file.u16(manager.reward);
    file.u8(manager.pairDifference);
    file.u8(manager.stateFlags);
    file.i16(manager.goal);
    file.i16(manager.missionTown);
    file.bytes(manager.options);
    file.bytes(manager.doneFlags);
    for (const MissionFleetSlot& slot : manager.fleets) {
        file.i32(SaveIdOf(slot.leader));
        file.bytes(slot.definition);
    }
    file.i32(SaveIdOf(manager.target));
    file.bytes(manager.targetDef);
    file.i32(SaveIdOf(manager.person));
    file.bytes(manager.personDef);
}

bool Mission_LoadState(MissionManager& manager, Reader& file) {
    // Working on a copy means a save that runs out of bytes leaves the manager as it was. The read
    // order must match Mission_SaveState field for field.
    MissionManager staged = manager;
    staged.active = file.i32();
    staged.reward = file.u16();
    staged.pairDifference = file.u8();
    staged.stateFlags = file.u8();
    staged.goal = file.i16();
    staged.missionTown = file.i16();
    file.bytes(staged.options);
    file.bytes(staged.doneFlags);
    for (size_t slot = 0; slot < kMissionFleetSlots; ++slot) {
        staged.savedIds[slot] = file.i32();
        file.bytes(staged.fleets[slot].definition);
        staged.fleets[slot].leader = {};
    }
    // Index 3 holds the target and index 4 the person, after the fleet slots, in the order they
    // were written.
    staged.savedIds[3] = file.i32();
    file.bytes(staged.targetDef);
    staged.savedIds[4] = file.i32();
    file.bytes(staged.personDef);
    staged.target = staged.person = {};
    if (!file.ok()) return false;
    manager = std::move(staged);
    return true;
}

void Mission_ResolveIds(MissionManager& manager) {
    for (size_t slot = 0; slot < kMissionFleetSlots; ++slot) {
        manager.fleets[slot].leader = ResolveOfType(manager.savedIds[slot], OBJ_SHIP);
    }
    manager.target = ResolveOfType(manager.savedIds[3], OBJ_LAND_UNIT);
    manager.person = ResolveOfType(manager.savedIds[4], OBJ_MISSION_PERSON);
    // The ids are cleared once they have become references.
    manager.savedIds.fill(-1);
}

void Mission_OnObjectDestroyed(WorldObject* object) {
    MissionManager& manager = gCampaign.mission;
    // Only fleet leaders are compared here; destroying the target or the person sets no flag.
    for (size_t slot = 0; slot < kMissionFleetSlots; ++slot) {
        if (Obj_Resolve(manager.fleets[slot].leader) == object)
            manager.doneFlags[kMissionDoneByte[slot]] |= kMissionDoneBit;
    }
}

bool Mission_InstallDestroyListener() { return Obj_AddDestroyListener(Mission_OnObjectDestroyed); }
