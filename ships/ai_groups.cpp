/*
 * Keeps ships in AI groups. Each group is a circular doubly linked ring through nextInGroup and
 * prevInGroup. Its leader carries OF_GROUP_LEADER and groupCount, and every other member points to
 * the leader through groupLeader. Joining, leaving and leadership changes update these words
 * together, and ring walks are clamped by Ai_RingWalkLimit to the number of live ships.
 * Ai_FormGroups splits a fleet into single-ship groups and regroups it by role. Ai_GroupSpeed
 * returns the slowest usable member's speed and splits off ships that are too slow or struck.
 */
#include "ships/ai_groups.h"

#include <algorithm>

#include "engine/gfx/math.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/ai_codes.h"
#include "ships/fleet_ring.h"
#include "ships/ship_object.h"
#include "ships/ship_refit.h"

namespace {
constexpr int kRolesPerGroup = 3;

bool LeadsGroup(const ShipObject* ship) { return ship->header.flags & OF_GROUP_LEADER; }

void Unlink(ShipObject* ship) {
    // A ship missing either link is left untouched. The ship's own links stay until
    // ClearGroupWords.
    if (ship->nextInGroup && ship->prevInGroup) {
        ship->prevInGroup->nextInGroup = ship->nextInGroup;
        ship->nextInGroup->prevInGroup = ship->prevInGroup;
    }
}

void ClearGroupWords(ShipObject* ship) {
    ship->nextInGroup = nullptr;
    ship->prevInGroup = nullptr;
    ship->groupLeader = nullptr;
    ship->groupCount = 0;
    ship->header.flags &= ~OF_GROUP_LEADER;
}

// The ship takes the group over from its leader: the count and every member's leader word.
void TakeOverGroup(ShipObject* ship, ShipObject* old) {
    old->header.flags &= ~OF_GROUP_LEADER;
    ship->groupCount = old->groupCount;
    ShipObject* member = old;
    // Every ring member except the new leader, the old leader included, now points to the new one.
    for (int32_t i = Ai_RingWalkLimit(old->groupCount); i > 0 && member; --i, member = member->nextInGroup) {
        if (member != ship) member->groupLeader = ship;
    }
    old->groupCount = 0;
    ship->groupLeader = nullptr;
}

// A ship in no group that still has ring links gathers them; otherwise it stands alone.
void GatherGroup(ShipObject* ship) {
    // A ship with no ring, or a ring of only itself, becomes a one-ship ring.
    if (!ship->nextInGroup || ship->nextInGroup == ship) {
        ship->groupCount = 1;
        ship->nextInGroup = ship->prevInGroup = ship;
        return;
    }
    int32_t count = 1;
    int32_t limit = Ai_FleetWalkCount(ship);
    // The walk counts ring members up to the fleet walk limit, so three linked ships give
    // groupCount 3.
    for (ShipObject* s = ship->nextInGroup; s && s != ship && limit > 0; s = s->nextInGroup, --limit) {
        s->groupLeader = ship;
        ++count;
    }
    ship->groupCount = count;
}

void LeaveAsLeader(ShipObject* ship) {
    ShipObject* heir = ship->nextInGroup;
    // A leader alone, or with no heir, just unlinks.
    if (ship->groupCount < 2 || !heir || heir == ship) {
        Unlink(ship);
        return;
    }
    TakeOverGroup(heir, ship);
    heir->header.flags |= OF_GROUP_LEADER;
    Unlink(ship);
    // The heir copied a count that includes the departing ship, so one is taken off: 4 becomes 3.
    --heir->groupCount;
}

int32_t ClassTopSpeed(const ShipObject* ship) {
    // Classes beyond the battle speed table use the rowing speed.
    if (ship->shipClass < gTuning.battleMaxSpeed.size()) return gTuning.battleMaxSpeed[ship->shipClass];
    return gTuning.rowingMaxSpeed;
}

// Ship x's own class, rigging and fouling; the leader's hull, wind and load for every ship.
int32_t GroupShipSpeed(const ShipObject* x, const ShipObject* leader) {
    // Example: top speed 1000 at rigging 256 stays 1000. Hull efficiency 90 gives 900. Wind 64
    // picks step 4; at 80 percent that gives 720. Load 128 takes 90 off, leaving 630 before
    // fouling.
    int64_t v = int64_t{ClassTopSpeed(x)} * x->riggingCondition / 256;
    v = v * leader->hullEfficiency / 100;
    const size_t step = std::min<size_t>(leader->windStrength / 16, gTuning.speedPercentSteps.size() - 1);
    v = v * gTuning.speedPercentSteps[step] / 100;
    v = v - (v / 4) * leader->loadFactor / 256;
    return Ship_FoulingSpeedFactor(x, static_cast<int32_t>(v));
}

void JoinAnchor(ShipObject*& anchor, ShipObject* ship) {
    // The first ship becomes the anchor. Joining itself returns at once, so it keeps its current
    // group words.
    if (!anchor) anchor = ship;
    Ai_JoinGroup(ship, anchor);
}
}  // namespace

// The clamp bounds walks over damaged rings. For example, a count of 50 with 12 live ships walks
// 12.
int32_t Ai_RingWalkLimit(int32_t count) { return std::clamp(count, 0, gObjectTypes[OBJ_SHIP].liveCount); }

int32_t Ai_FleetWalkCount(ShipObject* ship) {
    const ShipObject* leader = Fleet_LeaderOf(ship);
    return Ai_RingWalkLimit(leader ? leader->memberCount : 1);
}

void Ai_SplitOff(ShipObject* ship) {
    Ai_LeaveGroup(ship);
    Ai_MakeGroupLeader(ship);
}

void Ai_LeaveGroup(ShipObject* ship) {
    if (LeadsGroup(ship)) {
        LeaveAsLeader(ship);
    } else if (ship->groupLeader) {
        --ship->groupLeader->groupCount;
        Unlink(ship);
    } else {
        Unlink(ship);
    }
    ClearGroupWords(ship);
}

void Ai_JoinGroup(ShipObject* ship, ShipObject* other) {
    // Joining targets the group's leader, so a member named as other resolves to its leader. A
    // ship equal to that leader or already under it is left alone.
    ShipObject* q = (LeadsGroup(other) || !other->groupLeader) ? other : other->groupLeader;
    if (ship == q || ship->groupLeader == q) return;
    Ai_LeaveGroup(ship);
    // A ship in no group has no ring to join yet: it becomes a group of one first.
    Ai_MakeGroupLeader(q);
    // The new ship is spliced in at the ring's tail, just before q.
    ShipObject* last = q->prevInGroup ? q->prevInGroup : q;
    ++q->groupCount;
    ship->groupLeader = q;
    ship->nextInGroup = q;
    ship->prevInGroup = last;
    last->nextInGroup = ship;
    q->prevInGroup = ship;
}

ShipObject* Ai_MakeGroupLeader(ShipObject* ship) {
    // Calling this again on a leader changes nothing.
    if (LeadsGroup(ship)) return ship;
    if (ship->groupLeader) {
        TakeOverGroup(ship, ship->groupLeader);
    } else {
        GatherGroup(ship);
    }
    ship->header.flags |= OF_GROUP_LEADER;
    return ship;
}

void Ai_FormGroups(ShipObject* ship) {
    ShipObject* s = ship;
    // Each fleet member becomes its own one-ship group and is marked before regrouping.
    for (int32_t i = Ai_FleetWalkCount(ship); i > 0 && s; --i, s = s->nextInFleet) {
        Ai_SplitOff(s);
        s->aiFlags |= AIF_GROUPS_FORMED;
    }
    Ai_RegroupByRole(ship);
}

void Ai_RegroupByRole(ShipObject* ship) {
    const int32_t count = Ai_FleetWalkCount(ship);
    ShipObject* anchor = nullptr;
    ShipObject* s = ship;
    for (int32_t i = count; i > 0 && s; --i, s = s->nextInFleet) {
        // All ships of role 0 or 1 join one group anchored on the first such ship.
        if (s->npcRole <= 1) JoinAnchor(anchor, s);
    }
    anchor = nullptr;
    // Trace for six ships of higher role: ships 1 and 2 form a group, ships 3 to 5 form the next,
    // and ship 6 starts another.
    int running = 1;
    s = ship;
    for (int32_t i = count; i > 0 && s; --i, s = s->nextInFleet) {
        if (s->npcRole <= 1) continue;
        if (!anchor) {
            anchor = s;
            ++running;
        } else if (running < kRolesPerGroup) {
            Ai_JoinGroup(s, anchor);
            ++running;
        } else {
            // The ship leads a new group, taking over any group it already sits in.
            anchor = Ai_MakeGroupLeader(s);
            running = 1;
        }
    }
}

int32_t Ai_GroupSpeed(ShipObject* groupLeader) {
    int32_t speed = GroupShipSpeed(groupLeader, groupLeader);
    ShipObject* s = groupLeader->nextInGroup;
    // The walk covers at most groupCount - 1 followers. next is saved first because splitting
    // rewrites the ship's links.
    for (int32_t i = Ai_RingWalkLimit(groupLeader->groupCount - 1); i > 0 && s && s != groupLeader; --i) {
        ShipObject* next = s->nextInGroup;
        const int32_t v = GroupShipSpeed(s, groupLeader);
        // Followers below speed 5, or struck, leave the group and are ignored for the minimum. The
        // leader's own speed always counts.
        if (v < 5 || (s->header.flags & OF_STRUCK)) {
            Ai_SplitOff(s);
        } else {
            speed = std::min(speed, v);
        }
        s = next;
    }
    return speed;
}

ShipObject* Fleet_PickNearestMember(ShipObject* ship, int32_t x, int32_t y, ShipObject* const* excluded) {
    if (!ship) return nullptr;
    ShipObject* leader = Fleet_LeaderOf(ship);
    // A ship with no fleet leader is its own answer.
    if (!leader) return ship;
    auto isExcluded = [excluded](const ShipObject* s) {
        // The excluded list ends at a null entry, and a null list excludes nothing.
        for (ShipObject* const* e = excluded; e && *e; ++e) {
            if (*e == s) return true;
        }
        return false;
    };
    // The leader is the starting choice and is not checked against the list. Only the later
    // members are checked, and a strictly closer one replaces it.
    ShipObject* best = leader;
    int32_t bestDistance = Math_ApproxDistance(x, y, leader->header.x, leader->header.y);
    ShipObject* s = leader->nextInFleet;
    for (int32_t i = Ai_FleetWalkCount(leader) - 1; i > 0 && s && s != leader; --i, s = s->nextInFleet) {
        const int32_t distance = Math_ApproxDistance(x, y, s->header.x, s->header.y);
        if (distance < bestDistance && !isExcluded(s)) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}
