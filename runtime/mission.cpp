/*
 * Loads and tracks the one mission held in a MissionManager. Mission_PickForTown clears the
 * current mission and tries the town's listed missions in turn, using up each slot it visits.
 * Mission_Load decodes the file, applies its header, copies the fleet, target and person
 * definitions, has gMissionRoutines build the fleets and reads the texts from a folder named after
 * the file. Mission_CheckGoal tests the goal kind and reports a reached goal once. Outside work
 * goes through gMissionRoutines, and each entry is skipped when null.
 */
#include "runtime/mission.h"

#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/mission_lists.h"
#include "runtime/mission_routines.h"

MissionRoutines gMissionRoutines = Mission_DefaultRoutines();

namespace {
// Offsets and sizes in the 544-byte saved record. They do not follow the in-memory MissionManager,
// whose texts are strings.
constexpr FieldSpec kManagerFields[] = {
    {"active", 0, 4, FieldKind::I32},
    {"texts", 4, 20, FieldKind::Pointer},
    {"reward", 24, 2, FieldKind::U16},
    {"pairDifference", 26, 1, FieldKind::U8},
    {"stateFlags", 27, 1, FieldKind::U8},
    {"goal", 28, 2, FieldKind::I16},
    {"missionTown", 30, 2, FieldKind::I16},
    {"options", 32, 5, FieldKind::U8},
    {"doneFlags", 37, 5, FieldKind::U8},
    {"zero42", 42, 2, FieldKind::Bytes},
    {"fleet1Leader", 44, 4, FieldKind::Pointer},
    {"fleet1Def", 48, 108, FieldKind::Bytes},
    {"fleet3Leader", 156, 4, FieldKind::Pointer},
    {"fleet3Def", 160, 108, FieldKind::Bytes},
    {"fleet2Leader", 268, 4, FieldKind::Pointer},
    {"fleet2Def", 272, 108, FieldKind::Bytes},
    {"target", 380, 4, FieldKind::Pointer},
    {"targetDef", 384, 60, FieldKind::Bytes},
    {"person", 444, 4, FieldKind::Pointer},
    {"personDef", 448, 96, FieldKind::Bytes},
};
constexpr FieldSpec kPersonFields[] = {
    {"header", 0, 160, FieldKind::Bytes},    {"nextInCarrier", 160, 4, FieldKind::Pointer},
    {"name", 164, 34, FieldKind::Bytes},     {"town", 198, 1, FieldKind::U8},
    {"value", 199, 1, FieldKind::U8},        {"carried200", 200, 12, FieldKind::Bytes},
    {"carrier", 212, 4, FieldKind::Pointer},
};
// Goal codes tested by GoalNowReached; the carry goals 1 and 0x40 below are read only by
// Mission_DestinationTown.
constexpr int16_t kGoalKill = 2;
constexpr int16_t kGoalBringBack = 4;
constexpr int16_t kGoalSinkLeader = 8;
constexpr int16_t kGoalFetchPerson = 16;
constexpr uint8_t kOptionPersonCounts = 0x1;  // option byte 1
constexpr uint8_t kOptionTargetJoined = 0x4;  // option byte 3
// Each text is cut to this many bytes.
constexpr size_t kMaxTextBytes = 7999;
// Byte offsets inside the target and person definitions.
constexpr size_t kTargetTown = 34;
constexpr size_t kTargetFlags = 57;
constexpr uint8_t kTargetRandomTown = 0x2;
constexpr size_t kPersonTown = 68;
constexpr int16_t kGoalCarryPerson = 1;
constexpr int16_t kGoalCarryTarget = 0x40;

// Slot 0 is never read, because ReadTexts starts at TEXT_BRIEF.
const std::array<const char*, kMissionTextCount> kTextFiles = {nullptr, "MissionBrief.txt", "MissionCompleted.txt",
                                                               "MissionCompleted1.txt", "MissionFailed.txt"};

// False when the town cannot be read as well as when its size is 0.
bool TownHasSize(int32_t place) {
    ClockTown town;
    return gClockRoutines.readTown(place, &town) && town.size != 0;
}

// A town other than the current one that has a size; after a bounded number of draws the file's
// town stays.
void DrawTargetTown(std::array<uint8_t, kMissionTargetDefSize>& target) {
    for (int draw = 0; draw < kMissionTownDraws; ++draw) {
        const int32_t town = Rand_Next() % kPlaceCount;
        if (town == gCampaign.currentTown || !TownHasSize(town)) continue;
        target[kTargetTown] = static_cast<uint8_t>(town);
        return;
    }
}

// The folder is the path up to its first dot: "Data/Missions/Storm.msn" reads
// "Data/Missions/Storm/MissionBrief.txt" and so on. A missing or empty file leaves that slot's
// text as it was.
void ReadTexts(MissionManager& manager, std::string_view path) {
    const std::string folder(path.substr(0, path.find('.')));
    for (int slot = TEXT_BRIEF; slot < kMissionTextCount; ++slot) {
        const std::optional<std::vector<uint8_t>> text =
            File_ReadWhole(folder + "/" + kTextFiles[static_cast<size_t>(slot)]);
        if (!text || text->empty()) continue;
        const size_t kept = std::min(text->size(), kMaxTextBytes);
        manager.texts[static_cast<size_t>(slot)].assign(text->begin(),
                                                        text->begin() + static_cast<std::ptrdiff_t>(kept));
    }
}

// Reward and goal are little-endian 16-bit values from bytes 0 to 3. pairDifference wraps as a
// byte, so byte 4 = 3 and byte 6 = 1 give 254. Options come from bytes 8, 9, 10, 49 and 50.
void ApplyHeader(MissionManager& manager, const std::array<uint8_t, kMissionHeaderSize>& header) {
    manager.reward = static_cast<uint16_t>(header[0] | header[1] << 8);
    manager.goal = static_cast<int16_t>(header[2] | header[3] << 8);
    manager.pairDifference = static_cast<uint8_t>(header[6] - header[4]);
    manager.options = {header[8], header[9], header[10], header[49], header[50]};
    manager.stateFlags = 0;
    manager.active = 1;
}
}  // namespace

const RecordLayout kMissionManagerLayout{"MissionManager", kMissionManagerBytes, kManagerFields};
const RecordLayout kMissionPersonLayout{"MissionPerson", 216, kPersonFields};

void Mission_Init(MissionManager& manager) { manager = MissionManager{}; }

// Without a flagship it returns before anything is reset, so the mission stays. Each of the
// fleet's counted ships drops the target, and then the whole manager is reset.
void Mission_Clear(MissionManager& manager) {
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship) return;
    WorldObject* target = Obj_Resolve(manager.target);
    WorldObject* person = Obj_Resolve(manager.person);
    int32_t members = gCampRoutines.fleetMemberCount(flagship);
    for (WorldObject* ship = flagship; ship && members-- > 0; ship = gCampRoutines.nextFleetShip(ship)) {
        if (target && gMissionRoutines.shipRemovePerson) gMissionRoutines.shipRemovePerson(ship, target);
    }
    if (person) Obj_DetachFromCarrier(person);
    if (gMissionRoutines.freeQuayMissionPersons) gMissionRoutines.freeQuayMissionPersons();
    // Copied before the reset so that only the definitions come back; leaders, target and person
    // are cleared.
    const auto fleets = manager.fleets;
    Mission_Init(manager);
    for (size_t slot = 0; slot < kMissionFleetSlots; ++slot) manager.fleets[slot].definition = fleets[slot].definition;
}

bool Mission_Load(MissionManager& manager, std::string_view path) {
    const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    if (!bytes) return false;
    const std::string name(path);
    std::optional<MissionFileData> file = MissionFile_Decode(*bytes, name.c_str());
    if (!file) return false;
    ApplyHeader(manager, file->header);
    // The file's two fleets go to slots 0 and 2; slot 1 is never filled here.
    const int slots[2] = {kSlotSection1, kSlotSection2};
    for (size_t s = 0; s < 2; ++s) {
        if (file->fleets[s]) manager.fleets[static_cast<size_t>(slots[s])].definition = file->fleets[s]->definition;
    }
    // Bytes 68 to 71 are zeroed in every slot's definition, including slots this file did not
    // fill.
    for (MissionFleetSlot& slot : manager.fleets) std::fill_n(slot.definition.begin() + 68, 4, uint8_t{0});
    for (size_t s = 0; s < 2; ++s) {
        if (file->fleets[s] && gMissionRoutines.buildFleet)
            gMissionRoutines.buildFleet(manager, slots[s], *file->fleets[s]);
    }
    if (file->person) manager.personDef = *file->person;
    if (file->target) {
        manager.targetDef = *file->target;
        if (manager.targetDef[kTargetFlags] & kTargetRandomTown) DrawTargetTown(manager.targetDef);
    }
    ReadTexts(manager, path);
    // The mission is tied to the town current at load time.
    manager.missionTown = gCampaign.currentTown;
    return true;
}

// With no mission names it returns before clearing. Otherwise the current mission is cleared even
// when the town is out of range. Every slot visited is set to -1 whether or not it loads, so a
// failed mission is not retried, and out-of-range slot numbers count as unlisted.
bool Mission_PickForTown(MissionManager& manager, int32_t town) {
    if (gMissionNames.empty()) return false;
    Mission_Clear(manager);
    if (town < 0 || town >= kMissionTownCount) return false;
    for (int16_t& slot : gMissionTownSlots[static_cast<size_t>(town)]) {
        if (slot == -1) continue;
        const bool listed = slot >= 0 && static_cast<size_t>(slot) < gMissionNames.size() &&
                            !gMissionNames[static_cast<size_t>(slot)].empty();
        const bool loaded =
            listed && Mission_Load(manager, "Data/Missions/" + gMissionNames[static_cast<size_t>(slot)]);
        slot = -1;
        if (loaded) return true;
    }
    return false;
}

void Mission_RemoveFleets(MissionManager& manager) {
    for (size_t slot = 0; slot < kMissionFleetSlots; ++slot) {
        if (!(manager.doneFlags[kMissionDoneByte[slot]] & kMissionDoneBit)) continue;
        manager.fleets[slot].leader = {};
        return;
    }
}

int16_t Mission_DestinationTown(const MissionManager& manager) {
    if (manager.active == 0) return -1;
    if (manager.goal == kGoalCarryPerson) return manager.personDef[kPersonTown];
    if (manager.goal == kGoalCarryTarget) return manager.targetDef[kTargetTown];
    return -1;
}

namespace {
// A null routine means no unit ever counts as dead.
bool UnitDead(WorldObject* unit) { return gMissionRoutines.unitDead && gMissionRoutines.unitDead(unit); }

// A kill goal drops the target reference once the target is dead. Bringing a target back succeeds
// once option byte 3 has its bit while the target still resolves. If the target dies first,
// TARGET_LOST is set and the reference is cleared, so later calls fail. Sinking a leader needs
// slot 0's leader object and its done flag. Fetching a person needs the person to resolve and the
// bit in option byte 1.
bool GoalNowReached(MissionManager& manager) {
    WorldObject* target = Obj_Resolve(manager.target);
    switch (manager.goal) {
        case kGoalKill:
            if (!target || !UnitDead(target)) return false;
            manager.target = {};
            return true;
        case kGoalBringBack:
            if (!target) return false;
            if (manager.options[2] & kOptionTargetJoined) return true;
            if (UnitDead(target)) {
                manager.stateFlags |= MISSION_TARGET_LOST;
                manager.target = {};
            }
            return false;
        case kGoalSinkLeader:
            return manager.fleets[kSlotSection1].leader.object &&
                   (manager.doneFlags[kMissionDoneByte[kSlotSection1]] & kMissionDoneBit);
        case kGoalFetchPerson: return Obj_Resolve(manager.person) && (manager.options[0] & kOptionPersonCounts);
        default: return false;
    }
}
}  // namespace

// An inactive mission, or a goal already reached, returns 0 without testing, which makes the 1 a
// one-time result.
int Mission_CheckGoal(MissionManager& manager) {
    if (manager.active == 0 || (manager.stateFlags & MISSION_GOAL_REACHED)) return 0;
    if (!GoalNowReached(manager)) return 0;
    manager.stateFlags |= MISSION_GOAL_REACHED;
    return 1;
}

// A table lookup; code 23 gives 17, and codes above 23 read entry 13, which gives 4.
uint8_t Mission_TargetUnitKind(uint8_t code) {
    constexpr std::array<uint8_t, 24> kKinds = {0, 0, 0, 0, 4, 5, 0, 9,  0,  0,  0,  10,
                                                0, 4, 6, 7, 8, 1, 2, 13, 14, 15, 16, 17};
    return kKinds[code > 23 ? 13 : code];
}
