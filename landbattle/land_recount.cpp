#include "landbattle/land_recount.h"

#include <algorithm>
#include <array>
#include <optional>

#include "landbattle/unit_chain.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace {
constexpr uint8_t kFirstCountedTownKind = kUnitSoldierRegular;
constexpr uint8_t kLastCountedTownKind = kUnitNativeRegular;
constexpr double kWhole = 100.0;

template <typename Visit>
void ForEachActiveUnit(Visit visit) {
    Land_ForEachLiveUnit([&visit](LandUnit* unit) {
        if (unit->active) visit(unit);
    });
}

// The weapon group a fighter counts in: grenadiers and pistol men only while they have shots
// left, the landing party's guns only while one of their places is manned.
std::optional<size_t> WeaponGroup(const LandUnit* unit, bool gunNeedsCrew) {
    switch (unit->weapon) {
        case kWeaponCutlass: return kLandMen;
        case kWeaponMusket: return kLandMuskets;
        case kWeaponGrenade: return unit->shots > 0 ? std::optional<size_t>(kLandGrenades) : std::nullopt;
        case kWeaponPistol: return unit->shots > 0 ? std::optional<size_t>(kLandPistols) : std::nullopt;
        case kWeaponCannonBall:
            return !gunNeedsCrew || Land_MannedPlaces(unit) > 0 ? std::optional<size_t>(kLandCannons) : std::nullopt;
        case kWeaponPowder: return kLandPowderKegs;
        default: return std::nullopt;
    }
}

// As the creation keeps the list: newest first, the oldest pointing to itself.
void JoinNamedPersons(LandUnit* person) {
    LandBattleState& state = gLandBattle;
    person->nextNamed = state.namedPersons ? state.namedPersons : person;
    state.namedPersons = state.lastNamedPerson = person;
    ++state.namedPersonCount;
}

void CountLandingMan(LandUnit* man) {
    LandBattleState& state = gLandBattle;
    ++(man->leadsPrisoners ? state.menWithPrisoner : state.menWithoutPrisoner);
    man->leadsPrisoners = 0;
    ++(man->money > 0 || man->jewels > 0 ? state.menWithLoot : state.menWithoutLoot);
    ++state.liveLandingParty;
    if (man->kind == kUnitPirateOfficer || man->kind == kUnitPirateCaptain) {
        JoinNamedPersons(man);
    } else if (const std::optional<size_t> group = WeaponGroup(man, true)) {
        ++state.landingGroupCounts[*group];
    }
}

// Each led prisoner marks its leader as leading; one whose leader is gone is no longer led.
void MarkPrisonerLeaders() {
    ForEachActiveUnit([](LandUnit* prisoner) {
        if (prisoner->kind >= kUnitPirateGreen || !prisoner->surrendered || !prisoner->ledAsPrisoner) return;
        WorldObject* leader = Obj_Resolve(prisoner->leader);
        if (leader && leader->type == OBJ_LAND_UNIT) {
            Land_AsUnit(leader)->leadsPrisoners = 1;
        } else {
            prisoner->ledAsPrisoner = 0;
        }
    });
}
}  // namespace

void Land_RecountLandingParty() {
    LandBattleState& state = gLandBattle;
    state.landingGroupCounts = {};
    state.namedPersons = state.lastNamedPerson = nullptr;
    state.namedPersonCount = 0;
    state.menWithLoot = state.menWithoutLoot = state.menWithPrisoner = state.menWithoutPrisoner = 0;
    state.liveLandingParty = 0;
    ForEachActiveUnit([](LandUnit* unit) {
        if (unit->kind >= kUnitPirateGreen && unit->kind <= kUnitCannon) CountLandingMan(unit);
    });
    MarkPrisonerLeaders();
}

void Land_RecountTownFighters() {
    gLandBattle.townFighterCounts = {};
    ForEachActiveUnit([](const LandUnit* unit) {
        if (unit->kind >= kUnitPirateGreen) return;
        if (const std::optional<size_t> group = WeaponGroup(unit, false)) ++gLandBattle.townFighterCounts[*group];
    });
}

// Both lists start empty, so the recount may run at any time.
void Land_RecountByKind() {
    gLandBattle.liveCounts = {};
    gLandBattle.landingLiveCounts = {};
    ForEachActiveUnit([](const LandUnit* unit) {
        if (unit->kind >= kFirstCountedTownKind && unit->kind <= kLastCountedTownKind)
            ++gLandBattle.liveCounts[unit->kind];
        if (unit->kind >= kUnitPirateGreen && unit->kind <= kUnitPirateCaptain)
            ++gLandBattle.landingLiveCounts[unit->kind - kUnitPirateGreen];
    });
}

int32_t Land_MannedPlaces(const LandUnit* gun) {
    return static_cast<int32_t>(std::count(gun->crewPlaces, gun->crewPlaces + kCannonCrewPlaces, uint8_t{1}));
}

int16_t Land_PercentRemaining(uint8_t kind) {
    if (kind >= kTownKindCount) return 0;
    const int16_t start = gLandBattle.startCounts[kind];
    const int16_t live = gLandBattle.liveCounts[kind];
    int16_t& percent = gLandBattle.percentRemaining[kind];
    // A saved game may hold any counts: the percent is kept within its word.
    percent = start == 0 ? int16_t{0} : static_cast<int16_t>(std::clamp(kWhole / start * live, -32768.0, 32767.0));
    return percent;
}
