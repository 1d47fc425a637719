/*
 * Builds the battle's markers from records and from rally calls, links them by name, and spawns
 * townsfolk around spawn markers. Marker_Create turns a record into a beacon only within its
 * years, decoding the record's kind bits into unit-kind ranges through kKindBits. Marker_LinkAll
 * must run after every marker exists: it resolves link names against the other markers of the same
 * link group, wipes all names, and gives each marker a hub points to a back link.
 * Marker_SpawnTownsfolk then places units around spawn markers.
 */
#include "landbattle/markers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/random.h"
#include "runtime/clock.h"
#include "runtime/person_record.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"

namespace {
// Set on the markers a record makes, as on the land battle's other objects.
constexpr uint32_t kMarkerObjectFlag = 0x2000000;
// The tick code in marker_tick compares the low four bits of a marker's phase with the step
// counter, which gives one round in sixteen frames.
constexpr uint8_t kMarkerPhaseMask = 15;
constexpr int32_t kRallyCloseRadius = 50;
constexpr uint8_t kRallyPriority = 3;
constexpr uint8_t kRallyMinimum = 20;
constexpr int16_t kRallyLifetime = 2;
// A record's lifetime is scaled by this: 4 becomes 60 rounds. Rally points set their lifetime
// directly, unscaled.
constexpr int16_t kRoundsPerLifetimeUnit = 15;
constexpr uint8_t kSideTown = 2;
constexpr uint8_t kLastTownKind = kUnitPassenger;

// One row per bit of a record's kind mask. watches false means the row leaves the watched range as
// it was.
struct KindBit {
    uint32_t bit;
    UnitKindRange recruited;
    UnitKindRange watched;
    bool watches;
};
constexpr UnitKindRange kNoKinds = {kNoUnitKind, kNoUnitKind};
// In the order the bits are read: where several are set, the later one wins.
constexpr KindBit kKindBits[] = {
    {0x20, {5, 8}, {5, 9}, true},  {0x01, {4, 4}, {4, 4}, true},      {0x02, {6, 6}, kNoKinds, false},
    {0x08, {3, 3}, {3, 3}, true},  {0x10, {5, 5}, {5, 5}, true},      {0x04, {7, 8}, {7, 8}, true},
    {0x40, {9, 9}, {9, 9}, true},  {0x80, kNoKinds, kNoKinds, true},  {0x100, {13, 13}, {13, 17}, true},
    {0x200, {1, 1}, {1, 2}, true}, {0x400, {10, 10}, {10, 10}, true}, {0x800, kNoKinds, kNoKinds, true},
};

// Degrees to 256 steps a turn, in whole numbers: 90 gives 64.
uint8_t AngleSteps(int16_t degrees) { return static_cast<uint8_t>(int32_t{degrees} * 256 / 360); }

// Weapon groups 1..8 give weapons 21..28; any other group none.
int16_t WeaponOfGroup(uint8_t group) { return group >= 1 && group <= 8 ? static_cast<int16_t>(20 + group) : 0; }

// The name cut to the array, zero-filled after it as the saved image expects.
void CopyName(char (&to)[kBeaconNameSize], const char* from) {
    // Zero-filling first and copying at most kBeaconNameSize - 1 characters keeps the name
    // terminated, even when the source is longer and gets cut.
    std::memset(to, 0, kBeaconNameSize);
    std::memcpy(to, from, strnlen(from, kBeaconNameSize - 1));
}

// The header every marker shares: drawn on the battle screen only, ticked once in 16 frames.
void SetUpHeader(Beacon* beacon, int32_t x, int32_t y) {
    WorldObject* object = &beacon->header;
    object->x = x;
    object->y = y;
    object->z = 0;
    object->screenMask = OBJ_SCREEN_BATTLE;
    object->update = Marker_BeaconTick;
    // Only the chest has a draw routine; every other marker is invisible.
    object->draw = beacon->kind == BEACON_CHEST ? Marker_DrawChest : nullptr;
    object->phaseMask = kMarkerPhaseMask;
    Marker_RestartAnimation(object, 0, 0);
}

void CopyRecordFields(Beacon* beacon, const BeaconRecord& record) {
    beacon->weapon = WeaponOfGroup(record.weaponGroup);
    // Records hold diameters and markers hold radii. A sightDiameter of 300 gives 150, which the
    // tick code multiplies by 16 to get 2400 world units.
    beacon->sightRadius = record.sightDiameter / 2;
    beacon->closeRadius = static_cast<int16_t>(record.closeDiameter / 2);
    beacon->maxRecruitRadius = record.recruitDiameter / 2;
    beacon->priority = record.priority;
    beacon->firstYear = record.firstYear;
    beacon->lastYear = record.lastYear;
    beacon->linkGroup = record.linkGroup;
    beacon->minDefenders = record.minDefenders;
    beacon->sharePercent = record.defenderShare;
    beacon->copied200 = beacon->kind == BEACON_LINK_HUB ? int16_t{0} : record.copied192;
    beacon->copied204 = record.copied37;
    beacon->copied212 = record.copied204;
    // A full circle wraps: 360 degrees gives 256, which stores as 0 in a uint8_t. Spots treats a
    // viewArc of 0 as all-round.
    beacon->viewDirection = AngleSteps(record.viewDirection);
    beacon->viewArc = AngleSteps(record.viewArc);
    beacon->lifetime = static_cast<int16_t>(record.lifetime * kRoundsPerLifetimeUnit);
    // Only the first word of each record's kind masks is decoded.
    const UnitKindRange recruited = Marker_RecruitedRange(record.recruitedKinds[0]);
    const UnitKindRange watched = Marker_WatchedRange(record.watchedKinds[0]);
    beacon->recruitedKinds[0] = recruited.lowest;
    beacon->recruitedKinds[1] = recruited.highest;
    beacon->watchedKinds[0] = watched.lowest;
    beacon->watchedKinds[1] = watched.highest;
    CopyName(beacon->name, record.name);
    for (size_t j = 0; j < kBeaconLinkSlots; ++j) CopyName(beacon->linkNames[j], record.links[j]);
}

template <typename Visit>
void ForEachMarker(Visit visit) {
    for (WorldObject* object = gObjectTypes[OBJ_BEACON].first; object; object = object->nextOfType) {
        if (!(object->flags & OF_DESTROYED)) visit(Land_AsBeacon(object));
    }
}

bool SameName(const char (&a)[kBeaconNameSize], const char (&b)[kBeaconNameSize]) {
    return std::strncmp(a, b, kBeaconNameSize) == 0;
}

// A slot with an empty name is left untouched. Otherwise the slot is cleared and then set to a
// marker in the same link group with that name; if several match, the last one walked wins, and if
// none matches, the slot stays empty.
void ResolveLinks(Beacon* marker) {
    for (size_t j = 0; j < kBeaconLinkSlots; ++j) {
        if (marker->linkNames[j][0] == '\0') continue;
        marker->links[j] = {};
        marker->backLinks[j] = {};
        ForEachMarker([&](Beacon* other) {
            if (other->linkGroup == marker->linkGroup && SameName(other->name, marker->linkNames[j])) {
                marker->links[j] = Obj_MakeRef(&other->header);
            }
        });
    }
}

// The town's people stay at home once its key building has fallen.
bool KeyBuildingStands() {
    // With no key building recorded, the town's people are still spawned.
    const WorldObject* key = Obj_Resolve(gLandBattle.keyBuilding);
    return !key || !Land_AsBuilding(key)->destroyed;
}

bool TownFoughtRecently() {
    // An out-of-range town counts as not fought recently.
    const int32_t town = gLoadedTown;
    return town >= 0 && town < static_cast<int32_t>(gTowns.size()) &&
           gTowns[static_cast<size_t>(town)].civiliansKilled == 1;
}

bool ValidKindRange(const Beacon* spawn) {
    return spawn->recruitedKinds[0] >= 0 && spawn->recruitedKinds[0] <= spawn->recruitedKinds[1] &&
           spawn->recruitedKinds[1] < kNoUnitKind;
}

// The kind is drawn from the inclusive range: {5,8} has a span of 4, giving 5 plus Rand_Next() %
// 4. A drawn soldier officer becomes a regular.
uint8_t SpawnKind(const Beacon* spawn) {
    int32_t kind = spawn->recruitedKinds[0];
    const int32_t span = spawn->recruitedKinds[1] - kind + 1;
    if (span > 1) kind += Rand_Next() % span;
    return kind == kUnitSoldierOfficer ? kUnitSoldierRegular : static_cast<uint8_t>(kind);
}

LandUnit* SpawnPerson(uint8_t kind, int32_t x, int32_t y, uint8_t weapon) {
    // These three kinds are created as persons from a shared "Noble" record. The governor goes to
    // the town side; the pirate officer and captain go to the player's side.
    if (kind == kUnitGovernor || kind == kUnitPirateOfficer || kind == kUnitPirateCaptain) {
        PersonRecord noble{};
        Person_SetName(noble, "Noble");
        constexpr uint8_t kNobleSkills[5] = {10, 6, 2, 1, 2};
        std::copy(std::begin(kNobleSkills), std::end(kNobleSkills), noble.skills);
        return Unit_CreatePerson(kind, x, y, weapon, true, kind == kUnitGovernor ? kSideTown : kSidePlayer, &noble);
    }
    // Kinds past the last town kind join the player's side and skip both town checks.
    if (kind > kLastTownKind) return Unit_Create(kind, x, y, weapon, true, kSidePlayer, nullptr);
    if (!KeyBuildingStands()) return nullptr;
    // After a town has been fought recently, only one draw in six (a remainder of 1) spawns the
    // person.
    if (TownFoughtRecently() && Rand_Next() % 6 != 1) return nullptr;
    return Unit_Create(kind, x, y, weapon, true, kSideTown, nullptr);
}

void SpawnAround(Beacon* spawn) {
    // A spawn marker with no weapon, or with a spear, hands out cutlasses.
    const uint8_t weapon =
        spawn->weapon == 0 || spawn->weapon == kWeaponSpear ? kWeaponCutlass : static_cast<uint8_t>(spawn->weapon);
    // For a spawn marker, minDefenders is the number of units to place.
    for (int32_t n = 0; n < spawn->minDefenders; ++n) {
        const uint8_t kind = SpawnKind(spawn);
        int32_t x = spawn->header.x;
        int32_t y = spawn->header.y;
        Unit_ScatterPoint(&x, &y);
        LandUnit* person = SpawnPerson(kind, x, y, weapon);
        // A failed spawn is skipped. A mission item, once created, is left without courage, home
        // or priority.
        if (!person || kind == kUnitMissionItem) continue;
        Unit_SetBaseCourage(person);
        person->homeBeacon = Obj_MakeRef(&spawn->header);
        // A random 0 or 1 per spawned unit.
        person->fuseMark = static_cast<uint8_t>(Rand_Next() & 1);
        person->postPriority = spawn->priority;
    }
}
}  // namespace

// Each set bit overwrites the range in table order. Bits 0x21 first set {5,8} from 0x20, then
// {4,4} from 0x01, so the result is {4,4}. No bits set gives kNoKinds.
UnitKindRange Marker_RecruitedRange(uint32_t bits) {
    UnitKindRange range = kNoKinds;
    for (const KindBit& row : kKindBits) {
        if (bits & row.bit) range = row.recruited;
    }
    return range;
}

// Bits 0x22 give {5,9}: the 0x02 row does not watch, so it leaves the range unchanged.
UnitKindRange Marker_WatchedRange(uint32_t bits) {
    UnitKindRange range = kNoKinds;
    for (const KindBit& row : kKindBits) {
        if ((bits & row.bit) && row.watches) range = row.watched;
    }
    return range;
}

// Matches when kind, weapon and both decoded ranges are equal and the record lies within 128 of
// the marker on each axis; a 100 by 100 offset still matches.
bool Marker_Duplicates(const Beacon* marker, const BeaconRecord& record) {
    constexpr int32_t kSamePlace = 128;
    const UnitKindRange recruited = Marker_RecruitedRange(record.recruitedKinds[0]);
    const UnitKindRange watched = Marker_WatchedRange(record.watchedKinds[0]);
    return marker->kind == Marker_KindOf(record.kind) && marker->weapon == WeaponOfGroup(record.weaponGroup) &&
           marker->recruitedKinds[0] == recruited.lowest && marker->recruitedKinds[1] == recruited.highest &&
           marker->watchedKinds[0] == watched.lowest && marker->watchedKinds[1] == watched.highest &&
           std::abs(record.x - marker->header.x) <= kSamePlace && std::abs(record.y - marker->header.y) <= kSamePlace;
}

int32_t Marker_KindOf(int16_t recordKind) {
    // Any kind outside the known span, or kind 7, falls back to a watch post.
    const bool known = recordKind >= BEACON_WATCH && recordKind <= BEACON_LINK_HUB && recordKind != 7;
    return known ? int32_t{recordKind} : int32_t{BEACON_WATCH};
}

Beacon* Marker_Create(const BeaconRecord& record) {
    const int32_t year = gDate.year;
    // firstYear is inclusive and lastYear exclusive: a record for 1600 to 1650 appears in 1649 but
    // not in 1650.
    if (year < record.firstYear || year >= record.lastYear) return nullptr;
    WorldObject* object = Obj_Create(OBJ_BEACON);
    if (!object) return nullptr;
    Beacon* beacon = Land_AsBeacon(object);
    beacon->kind = Marker_KindOf(record.kind);
    // Creating an alarm marker resets the town's alarm, so the scene starts calm.
    if (beacon->kind == BEACON_ALARM) gTownScene.alarmRaised = 0;
    if (beacon->kind == BEACON_CHEST) {
        gLandBattle.chestPosition = {record.x, record.y, 0};
        gLandBattle.hasChest = 1;
    }
    CopyRecordFields(beacon, record);
    object->flags |= kMarkerObjectFlag;
    SetUpHeader(beacon, record.x, record.y);
    return beacon;
}

// A rally point skips the year check and the marker flag. It recruits kinds 1 through
// kLastTownKind. With a lifetime of 2, RallyRound recruits in two rounds and destroys the marker
// in the third.
Beacon* Marker_CreateRally(int32_t x, int32_t y, int32_t radius, int32_t closeRadius) {
    WorldObject* object = Obj_Create(OBJ_BEACON);
    if (!object) return nullptr;
    Beacon* beacon = Land_AsBeacon(object);
    beacon->kind = BEACON_RALLY;
    beacon->sightRadius = beacon->maxRecruitRadius = radius / 2;
    beacon->closeRadius = static_cast<int16_t>(closeRadius > 0 ? closeRadius : kRallyCloseRadius);
    beacon->priority = kRallyPriority;
    beacon->minDefenders = kRallyMinimum;
    beacon->lifetime = kRallyLifetime;
    beacon->recruitedKinds[0] = 1;
    beacon->recruitedKinds[1] = kLastTownKind;
    SetUpHeader(beacon, x, y);
    return beacon;
}

// All links are resolved before any name is wiped. A second call finds no names, so it leaves
// every link as it was.
void Marker_LinkAll() {
    ForEachMarker(ResolveLinks);
    ForEachMarker([](Beacon* marker) {
        std::fill(std::begin(marker->name), std::end(marker->name), '\0');
        for (auto& linkName : marker->linkNames) std::fill(std::begin(linkName), std::end(linkName), '\0');
    });
    ForEachMarker([](Beacon* hub) {
        if (hub->kind != BEACON_LINK_HUB) return;
        for (size_t j = 0; j < kBeaconLinkSlots; ++j) {
            // A marker that a hub links in slot j gets its back link in the same slot j.
            if (WorldObject* linked = Obj_Resolve(hub->links[j]); linked && linked->type == OBJ_BEACON) {
                Land_AsBeacon(linked)->backLinks[j] = Obj_MakeRef(&hub->header);
            }
        }
    });
}

void Marker_SpawnTownsfolk() {
    ForEachMarker([](Beacon* marker) {
        // Spawn markers with no count or a bad kind range place no one.
        if (marker->kind == BEACON_SPAWN && marker->minDefenders > 0 && ValidKindRange(marker)) SpawnAround(marker);
    });
}
