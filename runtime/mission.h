#pragma once
// The one mission under way: the MissionManager inside the campaign record, loaded from a mission
// file and its four texts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/mission_file.h"
#include "runtime/object_ref.h"
#include "runtime/record_layout.h"
#include "runtime/world_object.h"

constexpr uint32_t kMissionManagerBytes = 544;
constexpr int kMissionFleetSlots = 3;
// Slot order in memory and in saves: section 1's fleet, the never-filled third, section 2's.
constexpr int kSlotSection1 = 0;
constexpr int kSlotUnused = 1;
constexpr int kSlotSection2 = 2;

// The done-flag byte of each fleet slot (bit 0x1): the second, fourth and fifth.
constexpr std::array<size_t, kMissionFleetSlots> kMissionDoneByte = {1, 3, 4};
constexpr uint8_t kMissionDoneBit = 0x1;

enum MissionText : int { TEXT_UNUSED, TEXT_BRIEF, TEXT_COMPLETED, TEXT_REWARD, TEXT_FAILED, kMissionTextCount };

enum : uint8_t {
    MISSION_HANDLED = 0x1,
    MISSION_GOAL_REACHED = 0x2,
    MISSION_TARGET_LOST = 0x8,
    MISSION_STARTED = 0x10,
};

struct MissionFleetSlot {
    ObjRef leader;
    std::array<uint8_t, kMissionFleetDefSize> definition;
};

struct MissionManager {
    int32_t active;
    std::array<std::string, kMissionTextCount> texts;  // empty: no text (Windows-1252 bytes)
    uint16_t reward;
    uint8_t pairDifference;
    uint8_t stateFlags;
    int16_t goal;
    int16_t missionTown;
    std::array<uint8_t, 5> options;
    std::array<uint8_t, 5> doneFlags;
    std::array<uint8_t, 2> zero42;
    std::array<MissionFleetSlot, kMissionFleetSlots> fleets;
    ObjRef target;
    std::array<uint8_t, kMissionTargetDefSize> targetDef;
    ObjRef person;
    std::array<uint8_t, kMissionPersonDefSize> personDef;
    // Memory only: the save ids read back, waiting for Mission_ResolveIds (leaders in slot order,
    // target, person).
    std::array<int32_t, 5> savedIds;
};
extern const RecordLayout kMissionManagerLayout;

// A person carried by the flagship (object type 16, 216 bytes saved); its carrier links sit where
// every carriable record keeps them.
struct MissionPerson {
    WorldObject header;
    WorldObject* nextInCarrier;
    char name[34];
    uint8_t town;
    uint8_t value;  // copied from the person definition
    std::array<uint8_t, 12> carried200;
    WorldObject* carrier;
};
static_assert(offsetof(MissionPerson, nextInCarrier) == offsetof(CarriableObject, nextInCarrier));
static_assert(offsetof(MissionPerson, carrier) == offsetof(CarriableObject, carrier));
static_assert(sizeof(MissionPerson) <= Obj_NativeSize(216));
extern const RecordLayout kMissionPersonLayout;

// What missions ask of ships, the land battle, the battle screen, the quay and the governor
// audience. The table starts at the owners' routines (Mission_DefaultRoutines); tests put
// recorders in. A null entry: no ship is created, nobody dies, the audience is closed, no unit or
// target is made, ships carry no people, buildings have no entry, no window opens and the quay
// keeps its persons.
struct MissionRoutines {
    void (*buildFleet)(MissionManager& manager, int slot, const MissionFleetFile& fleet);
    bool (*unitDead)(WorldObject* unit);
    bool (*audienceOpen)();  // the governor audience window is open
    // A land unit for a carried target: side, kind, role 12 and name from the definition.
    WorldObject* (*createTarget)(const MissionManager& manager, int32_t x, int32_t y);
    void (*shipAddPerson)(WorldObject* ship, WorldObject* unit);
    void (*shipRemovePerson)(WorldObject* ship, WorldObject* unit);
    // A land unit of the kind with the weapon and name (the land battle's Unit_Create).
    WorldObject* (*createUnit)(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side,
                               const char* name);
    bool (*buildingEntryPoint)(WorldObject* building, int32_t* x, int32_t* y);
    void (*openJoinedMessage)();       // the battle screen's mission message window
    void (*freeQuayMissionPersons)();  // the quay pool's mission persons are destroyed
};
extern MissionRoutines gMissionRoutines;

constexpr int kMissionTownDraws = 256;

void Mission_Init(MissionManager& manager);
// Ends the mission: the fleet's ships drop the target and the person; the fleet definitions stay.
// Nothing happens without a flagship.
void Mission_Clear(MissionManager& manager);
// Reads the file whole into a staging copy first: a missing or bad file leaves the manager as it
// was and creates nothing.
bool Mission_Load(MissionManager& manager, std::string_view path);
bool Mission_PickForTown(MissionManager& manager, int32_t town);
// Clears the leader reference of the first slot, in slot order, whose done flag is set; the flag
// stays and the ships it led are left alone.
void Mission_RemoveFleets(MissionManager& manager);
// 1 once, when the goal has just been reached (the battle screen's test each frame); else 0.
int Mission_CheckGoal(MissionManager& manager);
// The land-unit kind of a target kind code (codes above 23 count as 13).
uint8_t Mission_TargetUnitKind(uint8_t code);
// The person's town for goal 1, the target's for goal 64, else -1.
int16_t Mission_DestinationTown(const MissionManager& manager);
