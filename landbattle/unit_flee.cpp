// A land unit whose courage has failed: the town's women, children and priest run to ring the
// alarm, townsfolk seek a refuge post or a building, pirates fall back on their officer or the
// treasure chest, or fight on while they still can.
#include <array>
#include <cstdint>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "landbattle/buildings.h"
#include "landbattle/land_ground.h"
#include "landbattle/markers.h"
#include "landbattle/unit_action_support.h"
#include "landbattle/unit_actions.h"
#include "runtime/town_scene_state.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace unit_act::flee {
constexpr int kRefugeRoll = 101;
constexpr int kRefugeOdds = 10;
constexpr int32_t kRadiusUnits = 16;  // a beacon's radius is in battle-view pixels
constexpr int kChestRoll = 10;
constexpr int32_t kShelterReach = 4800;
constexpr int32_t kTowardEnemy = 3584;
constexpr int16_t kPanicStance = 1;
// The building types a fleeing town unit makes for, one drawn at random.
constexpr std::array<uint16_t, 12> kCivilianShelters = {0, 2, 3, 4, 5, 8, 9, 12, 13, 14, 15, 0};
constexpr std::array<uint16_t, 12> kTownShelters = {1, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 0};

bool IsCivilian(uint8_t kind) { return kind >= kUnitCivilianWoman && kind <= kUnitCivilianPriest; }

// A run to the point; a point with x or y below 1 is not taken.
bool RunTo(LandUnit* unit, int32_t x, int32_t y) {
    if (x < 1 || y < 1) return false;
    Unit_MoveTo(ObjectOf(unit), x, y, 0);
    return true;
}

bool RunToAlarm(LandUnit* unit) {
    if (!IsCivilian(unit->kind) || unit->surrendered) return false;
    if (unit->alarmCountdown <= 0 || gTownScene.alarmRaised) return false;
    const Beacon* post = Marker_FindNearestBalanced(unit, BEACON_ALARM);
    return post && RunTo(unit, post->header.x, post->header.y);
}

void PirateFlees(LandUnit* unit) {
    if (const LandUnit* leader = UnitAt(unit->leader)) {
        if (unit->kind <= kUnitPirateOfficer) RunTo(unit, ObjectOf(leader)->x, ObjectOf(leader)->y);
        return;
    }
    if (unit->stance > kPanicStance) {
        if (unit->kind != kUnitCannon && !unit->holdFire) Unit_Engage(unit);
        return;
    }
    if (Rand_Next() % kChestRoll != 1) return;
    if (const Beacon* chest = Marker_FindNearestBalanced(unit, BEACON_CHEST)) {
        RunTo(unit, chest->header.x, chest->header.y);
    }
}

// True when the unit took to the refuge post (or stays there).
bool SeekRefuge(LandUnit* unit) {
    const Beacon* refuge = Marker_FindNearestBalanced(unit, BEACON_BALANCED);
    if (!refuge) return false;
    if (Rand_Next() % kRefugeRoll > kRefugeOdds) return false;
    const WorldObject* at = &refuge->header;
    if (ApproxDistanceTo(unit, at->x, at->y) > refuge->closeRadius * kRadiusUnits) RunTo(unit, at->x, at->y);
    return true;
}

bool SeekShelter(LandUnit* unit) {
    const auto& shelters = IsCivilian(unit->kind) ? kCivilianShelters : kTownShelters;
    const uint16_t type = shelters[static_cast<size_t>(Rand_Next()) % shelters.size()];
    const Building* shelter = Bldg_FindNearestOfType(ObjectOf(unit), type, kShelterReach);
    return shelter && RunTo(unit, shelter->header.x, shelter->header.y);
}

// With nowhere to go the unit runs toward its enemy.
void RunAtEnemy(LandUnit* unit) {
    const LandUnit* enemy = UnitAt(unit->nearestEnemy);
    if (!enemy) return;
    const WorldObject* at = ObjectOf(unit);
    const uint8_t heading = Unit_HeadingTo(ObjectOf(enemy)->x, ObjectOf(enemy)->y, at->x, at->y);
    int32_t x = 0;
    int32_t y = 0;
    Math_PolarOffset(at->x, at->y, heading, kTowardEnemy, &x, &y);
    RunTo(unit, x, y);
}

void TownFlees(LandUnit* unit) {
    if (unit->surrendered || unit->enteringBuilding) return;
    if (SeekRefuge(unit) || SeekShelter(unit)) return;
    RunAtEnemy(unit);
}

void Flee(LandUnit* unit) {
    if (unit->insideBuilding || RunToAlarm(unit)) return;
    if (unit->kind >= kUnitPirateGreen) {
        PirateFlees(unit);
    } else if (IsTownKind(unit->kind)) {
        TownFlees(unit);
    }
}
}  // namespace unit_act::flee

void Unit_FleeAction(LandUnit* unit) { unit_act::flee::Flee(unit); }
