#pragma once
// Making the land units: the town's people, the landing party, guns and mortars, and the named
// officers, captains and passengers that the new game, the ships and the missions create; the
// live count per kind and the list of named persons ashore.
#include <array>
#include <cstdint>

#include "runtime/person_record.h"
#include "ships/unit_kinds.h"

struct Building;
struct LandUnit;

// The looks a creation starts. The land battle picks the banks.
enum class UnitLook : uint8_t {
    Standing,      // the kind's standing look for its weapon
    GovernorWalk,  // a governor or town officer person with a cutlass
    OfficerWalk,   // the player's officer or captain with a cutlass
};

// What a creation asks of the land battle: the first scans of a unit put on the field, the lock of
// the ground map the persons walk on, and the start of a look at the unit's facing sector. The land
// battle installs its own routines; until it is built they do nothing.
struct UnitSenses {
    void (*scanThreats)(LandUnit* unit);
    void (*scanFriends)(LandUnit* unit);
    void (*probeFeelers)(LandUnit* unit);
    void (*lockGroundMap)();  // locks the map once, when it is not yet locked
    void (*startLook)(LandUnit* unit, UnitLook look);
};
extern UnitSenses gUnitSenses;
UnitSenses Unit_DefaultSenses();

// Live units per kind 0..20: raised by the creators, lowered when a unit is destroyed.
extern std::array<int32_t, kUnitCountedKinds> gUnitKindCount;
// Counts the live units again, for a world read from a saved game.
void Unit_RecountKinds();

// A unit of the kind with the weapon and, when given, the name (cut to 63 bytes); null when the
// kind may not carry the weapon (kinds 20 and up never) or no record can be had. An active unit is
// turned to its heading's sector and looks around at once.
LandUnit* Unit_Create(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side, const char* name);
// A named person of the kind: as Unit_Create, with the record's name and eight bytes (none when
// the record is null). An active person joins the named persons ashore.
LandUnit* Unit_CreatePerson(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side,
                            const PersonRecord* record);
// Sets a person kept off the field (aboard a ship) down where it stands, active: on the named
// persons ashore, the look started, the land object's header with its heading kept, the facing
// turned to the heading's sector and its first look round.
void Unit_PutPersonOnField(LandUnit* unit, UnitLook look);
// A town mortar of a fort tower, firing in direction 0..7; it stays inactive. The building is the
// tower it stands on.
LandUnit* Unit_CreateMortar(Building* building, int32_t x, int32_t y, uint8_t direction);
// Sets the unit's base courage from its kind (the player's level for the landing party).
void Unit_SetBaseCourage(LandUnit* unit);
// One step of `current` toward `target` on a ring of n sectors, the shorter way; the same sector
// when there. At exactly half the ring it turns upward.
int32_t Unit_TurnStep(int32_t target, int32_t current, int32_t n);
// Takes a destroyed unit off the named persons ashore, when it is there.
void Unit_LeaveNamedList(LandUnit* unit);
// Whether the unit has died (its dead mark is set).
bool Unit_IsDead(const LandUnit* unit);
