// The markers' rounds (Marker_BeaconTick, declared with the callback routines): once in sixteen
// frames of the battle screen a post counts the units about it, then runs its kind's routine:
// watch posts alert the posts they link, guard posts call defenders, alarm posts raise the town
// and ring the church bell, rally points recruit for their short life and the treasure chest takes
// the landing party's deposits.
#include <algorithm>

#include "engine/gfx/math.h"
#include "engine/gfx/step_counter.h"
#include "engine/shell/app_shell.h"
#include "landbattle/ground_map.h"
#include "landbattle/land_sound.h"
#include "landbattle/markers.h"
#include "landbattle/unit_chain.h"
#include "landbattle/unit_commands.h"
#include "landbattle/unit_move.h"
#include "runtime/town_scene_state.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"
#include "ships/unit_orders.h"

namespace {
constexpr uint32_t kRoundPhaseMask = 15;
constexpr int64_t kPixelUnits = 16;
constexpr int32_t kRadiusStep = 200;
constexpr int32_t kAlarmDemand = 10;
constexpr int32_t kBellSoundGroup = 41;
constexpr uint8_t kRecruitedMark = 4;
constexpr int16_t kTimidStance = 2;  // at this stance or below a unit does not answer a call
constexpr uint8_t kRallyLowestKind = kUnitSoldierRegular;
constexpr uint8_t kRallyHighestKind = kUnitNativeRegular;

bool RoundDue(const WorldObject* object) {
    const uint32_t step = static_cast<uint32_t>(gStepCounter.load());
    return gScreenId.load() == SCREEN_BATTLE && ((object->phase ^ step) & kRoundPhaseMask) == 0;
}

bool IsTownKind(int32_t kind) { return kind < kUnitPirateGreen; }
// A post recruiting only town kinds is the town's; any other, the player's.
bool IsTownPost(const Beacon* post) { return IsTownKind(post->recruitedKinds[1]); }
bool IsFriendly(const Beacon* post, const LandUnit* unit) { return IsTownPost(post) == IsTownKind(unit->kind); }

// On the field: active, not carried and not taken out.
bool OnField(const LandUnit* unit) { return unit->active && !unit->carried.carrier && !unit->deadMark; }

int64_t DistanceTo(const Beacon* post, const LandUnit* unit) {
    const WorldObject& at = unit->carried.header;
    return Math_ApproxDistance(post->header.x, post->header.y, at.x, at.y);
}

template <typename Visit>
void ForEachFieldUnit(Visit visit) {
    Land_ForEachLiveUnit([&visit](LandUnit* unit) {
        if (OnField(unit)) visit(unit);
    });
}

template <typename Visit>
void ForEachPost(Visit visit) {
    for (WorldObject* object = gObjectTypes[OBJ_BEACON].first; object; object = object->nextOfType) {
        if (!(object->flags & OF_DESTROYED)) visit(Land_AsBeacon(object));
    }
}

Beacon* LinkedPost(const ObjRef& link) {
    WorldObject* object = Obj_Resolve(link);
    return object && object->type == OBJ_BEACON ? Land_AsBeacon(object) : nullptr;
}

bool CountsUnits(int32_t kind) {
    switch (kind) {
        case BEACON_WATCH:
        case BEACON_GUARD:
        case BEACON_GUARD_STEADY:
        case BEACON_BALANCED:
        case BEACON_ALARM:
        case BEACON_RALLY: return true;
        default: return false;
    }
}

void CountUnit(Beacon* post, const LandUnit* unit) {
    const int64_t d = DistanceTo(post, unit);
    const WorldObject* hisPost = Obj_Resolve(unit->postBeacon);
    const bool holdsThisPost = hisPost == &post->header;
    if (holdsThisPost) ++post->assigned;
    if (!IsFriendly(post, unit)) {
        if (d <= post->sightRadius * kPixelUnits) ++post->hostileInSight;
        return;
    }
    const bool seen = d <= post->sightRadius * kPixelUnits || (holdsThisPost && unit->enemyInSight);
    if (seen && (!hisPost || holdsThisPost)) ++post->friendlyInSight;
    if (d <= post->closeRadius * kPixelUnits) ++post->closeCount;
}

// The defenders the post asks for once the hostiles in sight reach its demand.
int32_t RecountTarget(const Beacon* post) {
    if (post->hostileInSight < post->demand) return post->demand;
    switch (post->kind) {
        case BEACON_WATCH:
        case BEACON_GUARD: return post->hostileInSight;
        case BEACON_GUARD_STEADY:
        case BEACON_RALLY: return post->minDefenders;
        default: return 0;
    }
}

void Recount(Beacon* post) {
    post->friendlyInSight = post->hostileInSight = post->closeCount = post->wanted = 0;
    post->assigned = 0;
    if (!CountsUnits(post->kind)) return;
    ForEachFieldUnit([post](const LandUnit* unit) {
        if (unit->kind < kUnitMissionItem) CountUnit(post, unit);
    });
    const int64_t missing = int64_t{RecountTarget(post)} - post->closeCount - post->assigned;
    post->wanted = missing <= 0 ? 0 : static_cast<int32_t>(std::max<int64_t>(missing, post->minDefenders));
}

// The watched side: the landing party and its items when the watched range reaches past the town
// kinds, else the town.
bool IsWatched(const Beacon* post, const LandUnit* unit) {
    if (IsTownKind(post->watchedKinds[1])) return IsTownKind(unit->kind);
    return unit->kind >= kUnitPirateGreen && unit->kind <= kUnitMissionItem;
}

// Whether a unit of the watched side stands within sight and inside the view sector.
bool Spots(const Beacon* post) {
    constexpr int32_t kMiss = 0x7FFFFFFF;
    const bool allRound = post->viewArc == 0 || post->viewArc == 255;
    const auto bearing = static_cast<uint8_t>(post->viewDirection - post->viewArc / 2);
    const uint32_t window = allRound ? 256u : post->viewArc;
    const auto reach = static_cast<int32_t>(std::clamp<int64_t>(post->sightRadius * kPixelUnits, 0, INT32_MAX));
    const MathPoint from{post->header.x, post->header.y};
    bool spotted = false;
    ForEachFieldUnit([&](const LandUnit* unit) {
        if (spotted || !IsWatched(post, unit)) return;
        const MathPoint to{unit->carried.header.x, unit->carried.header.y};
        uint8_t heading = 0;
        spotted = Math_RangeBearingTest(from, reach, bearing, window, to, &heading) != kMiss;
    });
    return spotted;
}

// What a post asks of another: the number seen, none when its own men already reach it.
int32_t DemandFor(const Beacon* post, int32_t seen) {
    return int64_t{post->closeCount} + post->assigned >= seen ? 0 : seen;
}

void WatchRound(Beacon* post) {
    const bool spotted = Spots(post);
    const int32_t seen = IsTownKind(post->watchedKinds[1]) ? post->hostileInSight : post->friendlyInSight;
    for (const ObjRef& link : post->links) {
        Beacon* linked = LinkedPost(link);
        if (!linked) continue;
        linked->alarmed = spotted ? 1 : 0;
        linked->demand = spotted ? DemandFor(linked, seen) : 0;
    }
}

int32_t Share(const Beacon* post) {
    if (post->sharePercent == 0) return 0;
    return static_cast<int32_t>(post->sharePercent * 0.01 * post->demand);
}

// An alarmed post short of its demand wants its share, or at least its minimum.
void AdjustAlarmedWanted(Beacon* post, int32_t share) {
    if (!post->alarmed || post->wanted >= post->demand) return;
    if (post->assigned < share && share > post->minDefenders) {
        post->wanted = std::max<int32_t>(share - post->assigned, post->minDefenders);
    } else if (post->assigned < post->minDefenders) {
        post->wanted = post->minDefenders;
    }
}

uint8_t KindBound(int32_t kind) { return static_cast<uint8_t>(std::clamp(kind, 0, 255)); }

// The recruiting radius widens while defenders are wanted and narrows again once none are.
void CallDefenders(Beacon* post) {
    if (post->wanted <= 0) {
        post->recruitRadius = std::max(post->recruitRadius - kRadiusStep, 0);
        return;
    }
    if (post->recruitRadius < post->maxRecruitRadius) post->recruitRadius += kRadiusStep;
    Marker_Recruit(post, KindBound(post->recruitedKinds[0]), KindBound(post->recruitedKinds[1]));
}

void GuardRound(Beacon* post) {
    const bool spotted = Spots(post);
    if (spotted) {
        const bool watchesParty =
            post->watchedKinds[0] >= kUnitPirateGreen && post->watchedKinds[1] <= kUnitMissionItem;
        post->demand = DemandFor(post, watchesParty ? post->hostileInSight : post->friendlyInSight);
    }
    const int32_t share = Share(post);
    if (!spotted && !post->alarmed && share == 0) {
        post->recruitRadius = 0;
        return;
    }
    AdjustAlarmedWanted(post, share);
    CallDefenders(post);
}

void SteadyGuardRound(Beacon* post) {
    const int32_t share = Share(post);
    if (post->closeCount >= post->minDefenders && share == 0 && !post->alarmed) {
        post->recruitRadius = 0;
        return;
    }
    AdjustAlarmedWanted(post, share);
    CallDefenders(post);
}

bool SeesAlertedRecruit(const Beacon* post) {
    bool seen = false;
    for (WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first; object && !seen; object = object->nextOfType) {
        const LandUnit* unit = Land_AsUnit(object);
        if ((object->flags & OF_DESTROYED) || !unit->active || unit->alarmCountdown <= 0) continue;
        if (unit->kind < post->recruitedKinds[0] || unit->kind > post->recruitedKinds[1]) continue;
        seen = DistanceTo(post, unit) <= post->sightRadius * kPixelUnits;
    }
    return seen;
}

void Alarm(Beacon* post) {
    post->alarmed = 1;
    if (IsTownPost(post)) post->demand = kAlarmDemand;
}

void RingBell(const Beacon* post) {
    int16_t& delay = gTownScene.bellDelay;
    if (delay > 0) {
        --delay;
        return;
    }
    delay = kBellDelayMax;
    Land_PlaySound(kBellSoundGroup, post->header.x, post->header.y);
}

void AlarmRound(Beacon* post) {
    if (!gTownScene.alarmRaised && SeesAlertedRecruit(post)) gTownScene.alarmRaised = 1;
    if (!gTownScene.alarmRaised) return;
    ForEachPost([](Beacon* other) {
        if (other->kind == BEACON_GUARD) Alarm(other);
        if (other->kind != BEACON_WATCH) return;
        for (const ObjRef& link : other->links) {
            if (Beacon* linked = LinkedPost(link)) Alarm(linked);
        }
    });
    RingBell(post);
}

void RallyRound(Beacon* post) {
    if (post->lifetime <= 0) {
        Obj_Destroy(&post->header);
        return;
    }
    --post->lifetime;
    post->recruitRadius = post->maxRecruitRadius;
    Marker_Recruit(post, kRallyLowestKind, kRallyHighestKind);
}

void SetHomeAtPost(LandUnit* unit, const Beacon* post) {
    unit->home[0] = post->header.x;
    unit->home[1] = post->header.y;
    unit->home[2] = 0;
}

void TakePost(LandUnit* unit, Beacon* post) {
    unit->postBeacon = Obj_MakeRef(&post->header);
    unit->recruitMark = kRecruitedMark;
}

// A unit inside a building comes out by its exit; false when the building cannot be found.
bool CallOutOfBuilding(Beacon* post, LandUnit* unit) {
    const WorldObject* in = Obj_Resolve(unit->buildingIn);
    if (!in || in->type != OBJ_BUILDING) {
        Building* found = Bldg_FindAtPoint(unit->carried.header.x, unit->carried.header.y, nullptr, nullptr);
        if (!found) return false;
        unit->buildingIn = Obj_MakeRef(&found->header);
    }
    TakePost(unit, post);
    unit->postPriority = post->priority;
    unit->planRoute = 1;
    Unit_LeaveBuilding(unit);
    SetHomeAtPost(unit, post);
    return true;
}

// A rally point only gathers the units; a post takes them for good, as their home.
bool CallToPost(Beacon* post, LandUnit* unit) {
    if (unit->insideBuilding) return CallOutOfBuilding(post, unit);
    TakePost(unit, post);
    if (post->kind == BEACON_RALLY) {
        Unit_MoveToOpenGround(unit, post->header.x, post->header.y, 0, false);
    } else {
        unit->postPriority = post->priority;
        Unit_MoveTo(&unit->carried.header, post->header.x, post->header.y, 0);
        SetHomeAtPost(unit, post);
    }
    unit->planRoute = 1;
    return true;
}
}  // namespace

bool Marker_BeaconTick(WorldObject* object) {
    if (!RoundDue(object)) return true;
    Beacon* post = Land_AsBeacon(object);
    Recount(post);
    switch (post->kind) {
        case BEACON_WATCH: WatchRound(post); break;
        case BEACON_GUARD: GuardRound(post); break;
        case BEACON_GUARD_STEADY: SteadyGuardRound(post); break;
        case BEACON_ALARM: AlarmRound(post); break;
        case BEACON_CHEST: Marker_ChestRound(post); break;
        case BEACON_RALLY: RallyRound(post); break;
        default: break;
    }
    return true;
}

void Marker_Recruit(Beacon* post, uint8_t lowest, uint8_t highest) {
    int32_t wanted = post->wanted;
    const int64_t reach = post->recruitRadius * kPixelUnits;
    const int64_t close = post->closeRadius * kPixelUnits;
    ForEachFieldUnit([&](LandUnit* unit) {
        if (wanted <= 0 || unit->surrendered || unit->kind < lowest || unit->kind > highest) return;
        if (unit->postPriority >= post->priority) return;
        const int64_t d = DistanceTo(post, unit);
        if (d > reach) return;
        if (d <= close) {
            --wanted;
            return;
        }
        if (unit->attacking || unit->enemyInSight || unit->stance <= kTimidStance) return;
        if (CallToPost(post, unit)) --wanted;
    });
}
