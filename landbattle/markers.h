#pragma once
// The town's markers: invisible posts that steer its defence (watch, guard and alarm posts), the
// spawn points of its people, the landing places, the treasure chest, link hubs and the rally
// points an alarm raises. Made from the town's marker files, linked by name, and the spawn points'
// people put on the field.
#include <cstdint>

#include "landbattle/town_files.h"
#include "runtime/land_records.h"

struct ShipObject;

enum BeaconKind : int32_t {
    BEACON_WATCH = 0,
    BEACON_GUARD = 1,
    BEACON_GUARD_STEADY = 2,
    BEACON_BALANCED = 3,
    BEACON_SPAWN = 4,
    BEACON_ALARM = 5,
    BEACON_BALANCED_OTHER = 6,
    BEACON_FIRST_LANDING = 8,  // landing places 0..11
    BEACON_LAST_LANDING = 19,
    BEACON_CHEST = 20,
    BEACON_LINK_HUB = 21,
    BEACON_RALLY = 22,
};

// A range of UnitKind; kNoUnitKind..kNoUnitKind holds no unit.
struct UnitKindRange {
    int32_t lowest;
    int32_t highest;
};
constexpr int32_t kNoUnitKind = 32;

// The ranges a record's kind bits give (only the low word selects).
UnitKindRange Marker_RecruitedRange(uint32_t bits);
UnitKindRange Marker_WatchedRange(uint32_t bits);
// The marker kind of a record's kind: 7, negative or above 21 give a watch post.
int32_t Marker_KindOf(int16_t recordKind);

// Whether a record repeats the marker: same kind, weapon and kind ranges, within 128 units in x
// and in y.
bool Marker_Duplicates(const Beacon* marker, const BeaconRecord& record);
// A marker from a record; null when the campaign year lies outside first <= year < last or no
// object is free. An alarm post clears the town's alarm; a treasure chest becomes the town's chest.
Beacon* Marker_Create(const BeaconRecord& record);
// A short-lived rally point at the point, reaching radius / 2 pixels; its close radius is 50 unless
// given above 0. Null when no object is free.
Beacon* Marker_CreateRally(int32_t x, int32_t y, int32_t radius, int32_t closeRadius);
// Each marker's named links become the markers of its link group with those names (the last in
// list order wins); then the names are dropped and each link hub stands as the back link of the
// markers it links.
void Marker_LinkAll();
// The spawn points' people: each spawn point makes its minimum of town people or pirates near it.
void Marker_SpawnTownsfolk();

// Calls the post's wanted defenders of the kinds lowest..highest to it: those within its current
// recruiting radius whose post priority is below its own, that are neither fighting nor afraid.
// Units already within its close radius count without being called.
void Marker_Recruit(Beacon* post, uint8_t lowest, uint8_t highest);
// The nearest marker of the kind to the point (approximate distance, the first on a tie); a
// treasure chest counts only when takeHiddenChest is set or a landing ship has revealed it. Null
// when none.
Beacon* Marker_FindNearest(int32_t x, int32_t y, int16_t kind, uint8_t takeHiddenChest);
// The nearest marker of the kind to the unit that suits its side: a treasure chest only when
// revealed; a balanced post (3 or 6) not where the unit's side is already the stronger of the two.
// Null when none.
Beacon* Marker_FindNearestBalanced(const LandUnit* unit, uint16_t kind);
// The first landing ship of the player's fleet within reach of the point, looking from the ship
// after `previous` (from the flagship when it is none or no longer a landing ship) once round the
// fleet, `previous` last. Null when none.
ShipObject* Marker_FindLandingShipNear(const ShipObject* previous, int32_t x, int32_t y);
// The treasure chest's round: with a landing ship near, the chest shows; the landing party leaves
// its loot there and, once sent back, goes aboard that ship with its arms; prisoners brought there
// are captured. Hidden otherwise.
void Marker_ChestRound(Beacon* chest);

// A town person led to the treasure chest joins the landing party: the mission's target goes
// aboard the flagship. The mission lives above the land battle and defines it.
void Land_MissionUnitJoined(WorldObject* unit);
