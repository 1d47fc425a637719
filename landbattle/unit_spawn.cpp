#include "landbattle/unit_spawn.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "landbattle/land_ground.h"
#include "landbattle/land_recount.h"
#include "landbattle/unit_move.h"
#include "runtime/campaign_names.h"
#include "runtime/land_records.h"
#include "runtime/person_record.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "ships/land_landing.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/unit_create.h"

namespace {
// The search's ellipse round the point: the spread of a try across and up and down, and how much
// it widens after each full round (less over built ground for the group spawning).
constexpr int32_t kSpreadAcross = 1344;
constexpr int32_t kSpreadUpDown = 896;
constexpr int32_t kRoundGrowth = 672;
constexpr int32_t kOpenGroundStep = 448;
constexpr int32_t kBuiltGroundStep = 224;
constexpr int32_t kTriesPerRound = 256;
// A placement gives up after this many rounds of the search, or widenings of the guns' ring for
// one gun: the unit then stands on the group's point.
constexpr int32_t kPlacementRounds = 8;
constexpr int32_t kFreeSpotTries = 50;
constexpr int32_t kSineShift = 15;
constexpr size_t kCosineOffset = 64;
// The guns' ring: its radius grows with each round while the angle step halves down to 8.
constexpr int32_t kRingGrowth = 1680;
constexpr int32_t kRingFirstStep = 64;
constexpr int32_t kRingFinestStep = 8;
constexpr int32_t kFullTurn = 256;
constexpr int32_t kMenPerGun = 4;
// Named persons spawned without a record: their skill bytes, their names from the first column of
// the officer name lists.
constexpr std::array<uint8_t, 5> kSpawnedPersonSkills{10, 6, 2, 1, 2};
constexpr size_t kSpawnNameColumn = 0;

struct Spot {
    int32_t x;
    int32_t y;
};

// The unit and weapon each landing group lands as, cutlass men to powder carriers.
struct GroupUnit {
    uint8_t kind;
    uint8_t weapon;
};
constexpr std::array<GroupUnit, kLandOfficers> kGroupUnits{{{kUnitPirateGreen, kWeaponCutlass},
                                                            {kUnitPirateGreen, kWeaponMusket},
                                                            {kUnitPirateGreen, kWeaponGrenade},
                                                            {kUnitPirateGreen, kWeaponPistol},
                                                            {kUnitCannon, kWeaponCannonBall},
                                                            {kUnitPirateGreen, kWeaponPowder}}};

int16_t ToCount(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

int64_t Sine(uint8_t angle) { return gSineTable[angle]; }
int64_t Cosine(uint8_t angle) { return gSineTable[angle + kCosineOffset]; }

// The try at the angle on the ellipse of the base radius round the point; draws the spread across,
// then the spread up and down.
Spot TryAround(Spot point, uint8_t angle, int32_t base) {
    const int64_t across = base + Rand_Next() % kSpreadAcross;
    const int64_t upDown = base + Rand_Next() % kSpreadUpDown;
    return {point.x + static_cast<int32_t>((across * Sine(angle)) >> kSineShift),
            point.y - static_cast<int32_t>((upDown * Cosine(angle)) >> kSineShift)};
}

// Tries round the point, one byte angle a try from angle 0, the ellipse widening after every full
// round by `widen` of the round's last try, until `takes` accepts a try or the tries run out.
// True with the point moved to the accepted try.
template <typename Takes, typename Widen>
bool SearchAround(int32_t* x, int32_t* y, int32_t tries, Takes takes, Widen widen) {
    const Spot point{*x, *y};
    int32_t base = 0;
    uint8_t angle = 0;
    for (int32_t i = 0; i < tries; ++i) {
        const Spot spot = TryAround(point, angle, base);
        if (takes(spot)) {
            *x = spot.x;
            *y = spot.y;
            return true;
        }
        if (++angle == 0) base += widen(spot);
    }
    return false;
}

bool GroundTakesUnits(uint8_t groundClass) {
    switch (groundClass) {
        case kGroundOpen:
        case '?':
        case kGroundWater:
        case '\\':
        case 'k': return true;
        default: return false;
    }
}

// Whether a unit of a group may be set down there: dry passable terrain, ground a unit stands on
// (walls and impassable ground refused) and nobody standing there.
bool SpawnSpotFree(Spot spot, uint8_t groundClass) {
    return !Land_IsWaterAt(spot.x, spot.y) && GroundTakesUnits(groundClass) && !Unit_FindAt(nullptr, spot.x, spot.y);
}

// Moves the point to a free spot for one unit of a group; it stays when the search gives up.
void FindSpawnSpot(int32_t* x, int32_t* y, bool readsGround) {
    const auto groundAt = [readsGround](Spot spot) {
        return readsGround ? Land_GroundClassAt(spot.x, spot.y) : kGroundOpen;
    };
    const auto takes = [&groundAt](Spot spot) { return SpawnSpotFree(spot, groundAt(spot)); };
    const auto widen = [&groundAt](Spot spot) {
        const int32_t step = groundAt(spot) == kGroundOpen ? kOpenGroundStep : kBuiltGroundStep;
        return step + step / 2;
    };
    SearchAround(x, y, kPlacementRounds * kTriesPerRound, takes, widen);
}

// The guns' ring round the group's point, kept over the group: the byte angle of the next try, the
// angle step and the radius.
struct GunRing {
    uint8_t angle = 0;
    int32_t step = kRingFirstStep;
    int32_t radius = 0;
};

// The ring's next try; `widened` tells whether the ring grew for it.
Spot NextRingTry(GunRing& ring, Spot point, bool* widened) {
    *widened = ring.angle + ring.step >= kFullTurn;
    if (*widened) {
        ring.radius += kRingGrowth;
        if (ring.step > kRingFinestStep) ring.step /= 2;
    }
    const Spot spot{point.x + static_cast<int32_t>((ring.radius * Sine(ring.angle)) >> kSineShift),
                    point.y - static_cast<int32_t>((ring.radius * Cosine(ring.angle)) >> kSineShift)};
    ring.angle = static_cast<uint8_t>(ring.angle + ring.step);
    return spot;
}

// The next free spot of the ring for a gun; the group's point when the ring has widened
// kPlacementRounds times for this gun without one.
Spot PlaceOnRing(GunRing& ring, Spot point) {
    int32_t widenings = 0;
    while (widenings <= kPlacementRounds) {
        bool widened = false;
        const Spot spot = NextRingTry(ring, point, &widened);
        widenings += widened ? 1 : 0;
        if (widenings <= kPlacementRounds && SpawnSpotFree(spot, Land_GroundClassAt(spot.x, spot.y))) return spot;
    }
    return point;
}

// A refused weapon or an exhausted pool makes no later unit of the group either: the group ends
// at the first unit not made.
int32_t SpawnGuns(Spot point, int32_t z, int32_t count, uint8_t weapon, bool active, uint8_t side, uint8_t boatGroup) {
    GunRing ring;
    int32_t made = 0;
    for (; made < count; ++made) {
        const Spot spot = PlaceOnRing(ring, point);
        LandUnit* gun = Unit_Create(kUnitCannon, spot.x, spot.y, weapon, active, side, nullptr);
        if (!gun) break;
        Unit_SetBaseCourage(gun);
        gun->boatGroup = boatGroup;
        gun->home[0] = point.x;
        gun->home[1] = point.y;
        gun->home[2] = z;
    }
    return made;
}

bool IsNamedPersonKind(uint8_t kind) {
    return kind == kUnitGovernor || kind == kUnitPirateOfficer || kind == kUnitPirateCaptain;
}

// "forename surname" drawn from the officer name lists, forename first.
void DrawPersonName(PersonRecord& record) {
    const OfficerName& forename =
        gOfficerFirstNames[static_cast<size_t>(Rand_Next() % kOfficerFirstNameRows)][kSpawnNameColumn];
    const OfficerName& surname =
        gOfficerSurnames[static_cast<size_t>(Rand_Next() % kOfficerSurnameRows)][kSpawnNameColumn];
    std::snprintf(record.name, sizeof record.name, "%.*s %.*s",
                  static_cast<int>(strnlen(forename.data(), forename.size())), forename.data(),
                  static_cast<int>(strnlen(surname.data(), surname.size())), surname.data());
}

LandUnit* MakeGroupUnit(uint8_t kind, Spot spot, uint8_t weapon, bool active, uint8_t side, const char* name) {
    if (!IsNamedPersonKind(kind)) return Unit_Create(kind, spot.x, spot.y, weapon, active, side, nullptr);
    PersonRecord record{};
    if (name) {
        Person_SetName(record, name);
    } else {
        DrawPersonName(record);
    }
    record.byte64 = kind;
    std::copy(kSpawnedPersonSkills.begin(), kSpawnedPersonSkills.end(), record.skills);
    return Unit_CreatePerson(kind, spot.x, spot.y, weapon, active, side, &record);
}

// As the guns, the group ends at the first unit not made. The landing party reads the ground under
// each try; the town's people take it all as open ground.
int32_t SpawnPeople(Spot point, int32_t count, uint8_t kind, uint8_t weapon, bool active, uint8_t side,
                    const char* name, uint8_t boatGroup) {
    const bool readsGround = kind >= kUnitPirateGreen && kind <= kUnitPirateCaptain;
    int32_t made = 0;
    for (; made < count; ++made) {
        Spot spot = point;
        if (active) FindSpawnSpot(&spot.x, &spot.y, readsGround);
        LandUnit* unit = MakeGroupUnit(kind, spot, weapon, active, side, name);
        if (!unit) break;
        unit->home[0] = point.x;
        unit->home[1] = point.y;
        unit->boatGroup = boatGroup;
        Unit_SetBaseCourage(unit);
    }
    return made;
}

// Officers from the end of the chosen list backwards; one gone or already ashore since is passed
// over.
class OfficerQueue {
public:
    explicit OfficerQueue(const LandingOfficers& officers)
        : officers_(officers), next_(std::clamp<int32_t>(officers.count, 0, kMaxLandingOfficers)) {}
    LandUnit* Take() {
        while (next_ > 0) {
            WorldObject* object = Obj_Resolve(officers_.refs[static_cast<size_t>(--next_)]);
            if (object && object->type == OBJ_LAND_UNIT && !Land_AsUnit(object)->active) return Land_AsUnit(object);
        }
        return nullptr;
    }

private:
    const LandingOfficers& officers_;
    int32_t next_;
};

// The officer off his ship onto a free spot near the boat's point, halted there, in the boat group.
void LandOfficer(LandUnit* officer, const LandingBoatGroup& boat, uint8_t boatGroup) {
    WorldObject& header = officer->carried.header;
    Ship_RemovePerson(&header);
    int32_t x = boat.x;
    int32_t y = boat.y;
    FindSpawnSpot(&x, &y, true);
    officer->boatGroup = boatGroup;
    officer->backToChest = 0;
    header.x = x;
    header.y = y;
    header.z = 0;
    Unit_Halt(officer);
    Unit_PutPersonOnField(officer, UnitLook::OfficerWalk);
    Land_RecountLandingParty();
}

void LandBoat(const LandingBoatGroup& boat, uint8_t boatGroup, OfficerQueue& officers) {
    for (size_t group = 0; group < kGroupUnits.size(); ++group) {
        const GroupUnit unit = kGroupUnits[group];
        Unit_SpawnGroup(boat.x, boat.y, boat.z, boat.counts[group], unit.kind, unit.weapon, true, kSidePlayer, nullptr,
                        boatGroup);
    }
    for (int32_t i = 0; i < boat.counts[kLandOfficers]; ++i) {
        LandUnit* officer = officers.Take();
        if (!officer) break;
        LandOfficer(officer, boat, boatGroup);
    }
}

// The boat the dialog's words still in the pool land in: the lowest usable landing place's.
LandingBoatGroup* PoolBoat() {
    const uint8_t place = gLandBattle.lowestPlace;
    if (place >= kLandingPlaceCount || !gLandBattle.boats[place].landIt) return nullptr;
    return &gLandBattle.boats[place];
}

void EmptyPoolInto(LandingBoatGroup& boat) {
    for (size_t group = 0; group < kLandingItemCount; ++group) {
        int16_t& word = gLandBattle.shoreCounts[group];
        if (word <= 0) continue;
        boat.counts[group] = ToCount(int64_t{boat.counts[group]} + word);
        boat.men = ToCount(int64_t{boat.men} + (group == kLandCannons ? kMenPerGun * word : word));
        word = 0;
    }
}

// One pass of the split: a man to each requested musket, grenade and pistol, four to a requested
// gun and one to a requested keg, while men remain. False when the pass dealt nobody.
bool DealOnePass(std::array<int16_t, kLandingItemCount>& requests, int32_t& men,
                 std::array<int32_t, kLandingItemCount>& groups) {
    bool dealt = false;
    for (size_t group = kLandMuskets; group <= kLandPowderKegs; ++group) {
        const int32_t need = group == kLandCannons ? kMenPerGun : 1;
        if (requests[group] <= 0 || men < need) continue;
        --requests[group];
        men -= need;
        ++groups[group];
        dealt = true;
    }
    return dealt;
}
}  // namespace

int32_t Unit_SpawnGroup(int32_t x, int32_t y, int32_t z, int32_t count, uint8_t kind, uint8_t weapon, bool active,
                        uint8_t side, const char* name, uint8_t boatGroup) {
    // Creation makes no unit of these kinds: nothing is placed or counted.
    if (kind >= kUnitWeaponKinds) return 0;
    const Spot point{x, y};
    const int32_t made = kind == kUnitCannon ? SpawnGuns(point, z, count, weapon, active, side, boatGroup)
                                             : SpawnPeople(point, count, kind, weapon, active, side, name, boatGroup);
    Land_RecountLandingParty();
    return made;
}

bool Unit_ScatterPoint(int32_t* x, int32_t* y) {
    const auto takes = [](Spot spot) { return !Unit_FindAt(nullptr, spot.x, spot.y); };
    const auto widen = [](Spot) { return kRoundGrowth; };
    return SearchAround(x, y, kPlacementRounds * kTriesPerRound, takes, widen);
}

bool Unit_FindFreeSpotNear(int32_t* x, int32_t* y) {
    const auto takes = [](Spot spot) {
        return !Land_IsWaterAt(spot.x, spot.y) && Land_GroundClassAt(spot.x, spot.y) == kGroundOpen &&
               !Unit_FindAt(nullptr, spot.x, spot.y);
    };
    const auto widen = [](Spot) { return kRoundGrowth; };
    return SearchAround(x, y, kFreeSpotTries, takes, widen);
}

void Land_SplitLandingParty(int32_t chosenOfficers) {
    LandBattleState& state = gLandBattle;
    std::array<int16_t, kLandingItemCount>& words = state.shoreCounts;
    const int16_t total = std::max<int16_t>(words[kLandMen], 0);
    state.menLeft = {total, total};
    int32_t men = total;
    std::array<int32_t, kLandingItemCount> groups{};
    while (DealOnePass(words, men, groups)) {}
    // The men left without an arm carry cutlasses.
    groups[kLandMen] = men;
    state.menLeft[0] = 0;
    for (size_t group = 0; group < kLandingItemCount; ++group)
        gLandingGroupCounts[group] = ToCount(int64_t{gLandingGroupCounts[group]} + groups[group]);
    words = gLandingGroupCounts;
    words[kLandOfficers] = ToCount(chosenOfficers);
}

void Land_SpawnBoatGroups(const LandingOfficers& officers) {
    if (LandingBoatGroup* pool = PoolBoat()) EmptyPoolInto(*pool);
    OfficerQueue queue(officers);
    for (uint8_t place = 0; place < kLandingPlaceCount; ++place) {
        if (gLandBattle.boats[place].landIt) LandBoat(gLandBattle.boats[place], place, queue);
    }
    Land_RecountLandingParty();
    Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
}
