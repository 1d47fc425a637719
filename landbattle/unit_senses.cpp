// What a land unit sees on its scan: the threats and friends around it, its officers' heart, the
// nearest enemy with the distance at which it may be engaged, and its nearest friend and leader.
#include <algorithm>
#include <climits>
#include <iterator>

#include "engine/gfx/math.h"
#include "landbattle/unit_move.h"
#include "landbattle/unit_tick.h"
#include "landbattle/unit_tick_rules.h"
#include "runtime/campaign.h"
#include "ships/unit_orders.h"

namespace tick_senses {
using namespace unit_tick;

constexpr int32_t kAlarmTicks = 300;
constexpr int32_t kCannonThreats = 5;  // a gun frightens the town as five men
constexpr int32_t kCannonFriends = 6;  // and heartens the party as six
constexpr int32_t kGunGuardRadius = 1792;
constexpr int32_t kOfficerReachUnit = 1600;
constexpr uint8_t kSecondKindPrisoner = 11;
constexpr int32_t kNoFriendDistance = INT32_MAX;
constexpr uint32_t kInsideRangeDivisor = 3;

// Town people who may be counted as armed: soldiers, the governor, townsmen and natives.
bool IsArmedTownsman(uint8_t kind) {
    return kind == kUnitSoldierRegular || kind == kUnitGovernor || kind == kUnitCivilianMan ||
           kind == kUnitNativeRegular;
}

int32_t ApproxDistance(const WorldObject* a, const WorldObject* b) {
    return Math_ApproxDistance(a->x, a->y, b->x, b->y);
}

// The counts of one unit in sight: the town (and kinds above the landing party) fear the party
// and take heart from each other; the party alarms whatever it sees.
void CountSeen(LandUnit* unit, LandUnit* other, int32_t distance) {
    if (!IsLandingKind(unit->kind)) {
        if (IsLandingKind(other->kind)) {
            unit->alarmCountdown = kAlarmTicks;
            unit->threatsSeen += other->kind == kUnitCannon ? kCannonThreats : 1;
        } else if (IsTownKind(other->kind) && !IsChild(unit->kind)) {
            ++unit->friendsSeen;
        }
        return;
    }
    other->alarmCountdown = kAlarmTicks;
    if (IsArmedTownsman(other->kind) && !other->ledAsPrisoner) {
        ++unit->threatsSeen;
        if (unit->kind == kUnitCannon && !other->surrendered && distance <= kGunGuardRadius) ++unit->townArmedNear;
    }
    if (IsLandingKind(other->kind)) unit->friendsSeen += other->kind == kUnitCannon ? kCannonFriends : 1;
    if (other->kind == kUnitPirateOfficer && distance <= other->skills[4] * kOfficerReachUnit)
        unit->officerBonus = static_cast<int16_t>(unit->officerBonus + other->skills[2]);
}

// Whom the unit may take for its nearest enemy: the party takes the town's grown people (a
// surrendered one only as its own target, never the mission's prisoner); the town takes the
// player's people and a gun with a crew place manned.
bool MayBeEnemy(const LandUnit* unit, const LandUnit* other, const WorldObject* target, const WorldObject* mission) {
    if (other->deadMark) return false;
    if (IsLandingKind(unit->kind)) {
        if (other->kind > kLastTownKind || IsChild(other->kind)) return false;
        if (other->surrendered && ObjectOf(other) != target) return false;
        return !(ObjectOf(other) == mission && other->secondKind == kSecondKindPrisoner);
    }
    if (IsPirateKind(other->kind)) return true;
    return other->kind == kUnitCannon && Unit_CannonManned(other);
}

struct Sighting {
    WorldObject* object = nullptr;
    int32_t distance = INT32_MAX;
};

// Counts what the unit sees and finds its nearest enemy, in the chain order of the land units.
Sighting LookAround(LandUnit* unit, const WorldObject* target) {
    const WorldObject* self = ObjectOf(unit);
    const WorldObject* mission = Obj_Resolve(gCampaign.mission.target);
    Sighting enemy;
    const ObjectTypeEntry& chain = gObjectTypes[OBJ_LAND_UNIT];
    WorldObject* object = chain.first;
    for (int32_t i = 0; object && i < chain.liveCount; ++i, object = object->nextOfType) {
        LandUnit* other = Land_AsUnit(object);
        if (object == self || !other->active) continue;
        const int32_t distance = ApproxDistance(self, object);
        const bool bothOutside = !unit->insideBuilding && !other->insideBuilding;
        if (distance <= static_cast<int64_t>(unit->sightRange) && !other->deadMark && bothOutside)
            CountSeen(unit, other, distance);
        if (distance < enemy.distance && MayBeEnemy(unit, other, target, mission)) enemy = {object, distance};
    }
    return enemy;
}

// The unit's view of its candidate: in sight, and the distance at which it may be engaged (0 when
// it may not be).
void Judge(LandUnit* unit, const Sighting& candidate, const WorldObject* target) {
    const int32_t distance = candidate.distance;
    bool inSight = distance <= static_cast<int64_t>(unit->sightRange);
    bool engageable = distance <= static_cast<int64_t>(unit->engageRange);
    if (const LandUnit* other = Unit_From(candidate.object)) {
        const uint32_t range = unit->insideBuilding ? unit->engageRange / kInsideRangeDivisor : unit->engageRange;
        const int32_t lineLength = std::min<int64_t>(distance, unit->sightRange);
        inSight = inSight && !other->deadMark && other->insideBuilding == unit->insideBuilding &&
                  Unit_ClearLine(unit, candidate.object->x, candidate.object->y, lineLength);
        engageable = distance <= static_cast<int64_t>(range) && (!other->surrendered || candidate.object == target);
    }
    unit->nearestEnemy = Obj_MakeRef(candidate.object);
    unit->enemyInSight = inSight ? 1 : 0;
    unit->engageDistance = inSight && engageable ? distance : 0;
}

// The nearest of the unit's friends among its near units; town people also follow an officer or
// the governor there while their heart holds, the party its officers and captain.
void FindFriend(LandUnit* unit) {
    const WorldObject* self = ObjectOf(unit);
    LandUnit* best = nullptr;
    int32_t bestDistance = kNoFriendDistance;
    for (uint8_t i = 0; i < unit->nearUnitCount && i < std::size(unit->nearUnits); ++i) {
        LandUnit* other = UnitAt(unit->nearUnits[i]);
        if (!other || !other->active || other->deadMark) continue;
        const bool ally = IsTownKind(unit->kind) ? IsTownKind(other->kind)
                                                 : other->kind >= kUnitPirateGreen && other->kind <= kUnitMissionItem;
        const int32_t distance = Math_Distance(self->x, self->y, ObjectOf(other)->x, ObjectOf(other)->y);
        if (ally && distance < bestDistance) {
            best = other;
            bestDistance = distance;
        }
    }
    unit->nearestFriend = Obj_MakeRef(best ? ObjectOf(best) : nullptr);
    unit->friendDistance = bestDistance;
    if (!best) return;
    if (IsTownKind(unit->kind)) {
        const bool heartened = unit->stance >= 6 && !unit->surrendered && !unit->ledAsPrisoner;
        const bool commands = best->kind == kUnitSoldierOfficer || best->kind == kUnitGovernor;
        if (heartened && commands && !best->surrendered) unit->leader = Obj_MakeRef(ObjectOf(best));
    } else if (best->kind >= kUnitPirateOfficer) {
        unit->leader = Obj_MakeRef(ObjectOf(best));
    }
}
}  // namespace tick_senses

bool Unit_ScanThreats(LandUnit* unit) {
    using namespace tick_senses;
    unit->threatsSeen = 0;
    unit->friendsSeen = 0;
    unit->officerBonus = 0;
    if (unit->kind == kUnitCannon) unit->townArmedNear = 0;
    WorldObject* target = Obj_Resolve(unit->target);
    Sighting candidate = LookAround(unit, target);
    if (target) {
        const int32_t targetDistance = ApproxDistance(ObjectOf(unit), target);
        if (targetDistance < candidate.distance) candidate = {target, targetDistance};
    }
    if (candidate.object) {
        Judge(unit, candidate, target);
    } else {
        unit->nearestEnemy = {};
        unit->enemyInSight = 0;
        unit->engageDistance = 0;
    }
    if (unit->enemyInSight && ObjectOf(unit) == Obj_Resolve(gCampaign.mission.target)) unit->orderMark = 1;
    if (unit->engageDistance == 0) {
        unit->attacking = 0;
        unit->reloadCountdown = 0;
    }
    return unit->enemyInSight != 0;
}

void Unit_ScanFriends(LandUnit* unit) {
    if (!unit->ledAsPrisoner) unit->leader = {};
    tick_senses::FindFriend(unit);
}
