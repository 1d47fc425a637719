/*
 * Builds the computer fleets a town sends out and lays them out off the town. A trading fleet is
 * made of up to three groups (cargo ships, merchant ships, warships), each of a randomly drawn
 * size. The first ship made becomes leader: it is placed at the town and given the trade-arrival
 * routine, and every later ship copies its towns and berth. The whole fleet is then lined up by
 * the berth's direction, Fleet_StopAll runs, and each ship draws a port stay. Guard fleets are
 * drawn the same way from guard ships and started on the town's next patrol route.
 */
#include "economy/town_ships.h"

#include <array>

#include "economy/npc_fields.h"
#include "economy/npc_spawn.h"
#include "economy/patrol_orders.h"
#include "economy/patrol_routes.h"
#include "economy/ship_tables.h"
#include "economy/town_arrivals.h"
#include "economy/town_placement.h"
#include "economy/world_seams.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "runtime/towns.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_totals.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

namespace {
// The spacing between ships in a laid-out fleet, in world units.
constexpr int32_t kFormationStep = 2048;
// The town ship kind used for every pending replacement.
constexpr int kReplacementKind = 3;
using Spawner = ShipObject* (*)(uint8_t);
// Groups are tried in this order; the first group that makes a ship supplies the fleet's leader.
constexpr std::array<Spawner, 3> kGroupSpawners = {Npc_SpawnCargoShip, Npc_SpawnMerchantShip, Npc_SpawnWarship};

// Gives count plus a random 0..extra-1. For example, count 2 with extra 3 gives 2, 3 or 4. A count
// of 0 gives 0 whatever extra is, and an extra of 0 adds nothing.
int32_t DrawCount(uint8_t count, uint8_t extra) {
    if (count == 0) return 0;
    return count + (extra != 0 ? Rand_Next() % extra : 0);
}

template <typename Visit>
void ForEachShip(ShipObject* leader, Visit visit) {
    // A member count of 0 or less still visits the leader; the walk also stops at the first null
    // link.
    const int32_t n = leader->memberCount > 0 ? leader->memberCount : 1;
    ShipObject* ship = leader;
    for (int32_t i = 0; i < n && ship; ++i, ship = ship->nextInFleet) visit(ship, i);
}

// Each ship draws its own stay, all with the spread set by the leader's member count.
void SetStays(ShipObject* leader) {
    const int32_t n = leader->memberCount;
    ForEachShip(leader, [n](ShipObject* s, int32_t) { s->stayInPort = Npc_DrawPortStay(n); });
}

// The berth's line-up direction, or -1 when the leader holds none.
int32_t BerthDirection(const ShipObject* leader, uint8_t town) {
    // Home countries have no docking nodes. Formation values of 8 and up also mean no direction,
    // since only eight offsets exist.
    if (town >= kFirstHomeCountry) return -1;
    const auto& nodes = gDockingNodes[town].nodes;
    if (leader->berth < 0 || static_cast<size_t>(leader->berth) >= nodes.size()) return -1;
    const uint8_t direction = nodes[static_cast<size_t>(leader->berth)].formation;
    return direction < 8 ? direction : -1;
}

struct Offset {
    int32_t dx;
    int32_t dy;
};

// Both tables are indexed by berth direction: kLeaderShift moves the leader out along it, and
// kMemberLine is the step from the leader to each later ship.
constexpr std::array<Offset, 8> kLeaderShift = {{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
constexpr std::array<Offset, 8> kMemberLine = {{{1, 0}, {-1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// The trading fleet's first ship of a group: it leads, or joins the fleet made so far.
void Enlist(ShipObject*& leader, ShipObject* ship) {
    if (leader) {
        Fleet_Join(ship, leader);
    } else {
        leader = ship;
    }
}

// Runs only for the fleet's leader; a leader without a berth departs from berth 0.
void SettleLeader(ShipObject* leader) {
    Npc_PlaceAtTown(leader, leader->lastTown);
    Npc_SetDepartureBerth(leader, leader->berth < 0 ? int16_t{0} : leader->berth);
    // The leader's current behaviour node, when it has one, runs the trade-arrival order.
    if (BehaviourNode* node = leader->header.root.current) node->routine = Order_TradeArrival;
}

// Ship 0 is the leader and is skipped; every other ship takes the leader's height, heading, three
// towns and departure berth.
void CopyLeader(ShipObject* leader) {
    ForEachShip(leader, [leader](ShipObject* s, int32_t i) {
        if (i == 0) return;
        s->header.z = leader->header.z;
        s->header.heading = leader->header.heading;
        s->homeTown = leader->homeTown;
        s->lastTown = leader->lastTown;
        s->destinationTown = leader->destinationTown;
        Npc_SetDepartureBerth(s, leader->berth);
    });
}

// One group of a town ship kind; it ends when its first ship cannot be made.
void SpawnGroup(uint8_t town, Spawner spawn, std::array<uint8_t, 2> pair, ShipObject*& leader) {
    // n is the whole group's size; for example, a pair of {2, 3} asks this spawner for 2 to 4
    // ships.
    const int32_t n = DrawCount(pair[0], pair[1]);
    if (n == 0) return;
    ShipObject* first = spawn(town);
    if (!first) return;
    // Read before Enlist, which sets leader when it was null; only the group that supplies the
    // leader settles it.
    const bool leads = !leader;
    Enlist(leader, first);
    for (int32_t i = 1; i < n; ++i) {
        // Extra ships join the group's first ship, not the leader. A ship that cannot be made is
        // passed over, so a group may come out smaller than n.
        if (ShipObject* ship = spawn(town)) Fleet_Join(ship, first);
    }
    if (leads) SettleLeader(leader);
    // Runs after every group, so ships from later groups also take the leader's towns and berth.
    CopyLeader(leader);
}
}  // namespace

// For example, 0 or 1 ship gives 50..1,049; two give 50..1,249; three give 50..1,549; four or more
// give 50..1,799.
int16_t Npc_DrawPortStay(int32_t ships) {
    int32_t spread = 1000;
    if (ships == 2) spread = 1200;
    if (ships == 3) spread = 1500;
    if (ships >= 4) spread = 1750;
    return static_cast<int16_t>(50 + Rand_Next() % spread);
}

void Npc_GenerateTownShips(uint8_t town) {
    // Counted before any check, so calls for a bad or empty town are counted too.
    ++gWorldSeamCalls.townShipGenerations;
    if (town >= kTownCount) return;
    TownRecord& record = gTowns[town];
    const uint16_t size = record.size;
    if (size == 0) return;
    for (const ShipGenRow& row : gShipTables.shipGen) {
        // A row fires only while the size has reached the threshold and the town is not blocked.
        // For example, size 500, threshold 0 and a row of 400..600 spawn that row's fleets and
        // raise the threshold to 601. After that, no row fires again until the size passes 600.
        if (size < record.shipGenThreshold || record.blocked != 0) continue;
        if (size < row.minSize || size > row.maxSize) continue;
        for (uint8_t kind = 0; kind < kTownShipKinds; ++kind) {
            for (uint8_t c = 0; c < row.counts[kind]; ++c) {
                // Spawns counts[kind] fleets of each kind; shipsGenerated counts the calls,
                // including calls that made no fleet.
                Npc_SpawnTownShip(town, kind);
                ++record.shipsGenerated;
            }
        }
        record.shipGenThreshold = static_cast<uint16_t>(row.maxSize + 1);
    }
    // A blocked town keeps its pending replacements for a later call.
    if (record.blocked != 0) return;
    for (uint16_t i = 0; i < record.pendingReplacements; ++i) Npc_SpawnTownShip(town, kReplacementKind);
    record.pendingReplacements = 0;
}

ShipObject* Npc_SpawnTownShip(uint8_t town, uint8_t kind) {
    if (kind >= kTownShipKinds) return nullptr;
    const TownShipKind& table = gShipTables.townKinds[kind];
    ShipObject* leader = nullptr;
    for (size_t group = 0; group < kGroupSpawners.size(); ++group) {
        SpawnGroup(town, kGroupSpawners[group], table.groups[group], leader);
    }
    if (!leader) return nullptr;
    // Formation, stop and stays cover the ships of all groups at once; the stop's flag is false
    // only while the battle screen is up.
    Npc_ArrangeFormation(leader);
    Fleet_StopAll(leader, gScreenId.load() != SCREEN_BATTLE);
    SetStays(leader);
    return leader;
}

ShipObject* Npc_SpawnPatrolFleet(uint8_t town, uint8_t kind) {
    ++gWorldSeamCalls.patrolSpawns;
    if (kind >= kPatrolKinds) return nullptr;
    const PatrolKind& table = gShipTables.patrolKinds[kind];
    const int32_t n = DrawCount(table.minimum, table.extra);
    // No ships drawn, or no first guard ship, means no fleet.
    if (n == 0) return nullptr;
    ShipObject* leader = Npc_SpawnGuardShip(town);
    if (!leader) return nullptr;
    for (int32_t i = 1; i < n; ++i) {
        if (ShipObject* ship = Npc_SpawnGuardShip(town)) Fleet_Join(ship, leader);
    }
    // Without a route the fleet stays in its town.
    if (PatrolRoute* route = Nav_NextPatrolRoute(town)) {
        Nav_StartPatrolRoute(leader, route);
        leader->patrolRoute = route->number;
        Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    }
    // Stays are drawn only when the first ship carries the fleet-leader flag.
    if (leader->header.flags & OF_FLEET_LEADER) SetStays(leader);
    return leader;
}

void Npc_ArrangeFormation(ShipObject* ship) {
    // Works from the fleet's leader whatever ship is passed; a lone ship, or one with no leader,
    // is left alone.
    ShipObject* leader = Fleet_LeaderOf(ship);
    if (!leader || leader->memberCount <= 1) return;
    const uint8_t town = leader->lastTown;
    const int32_t d = BerthDirection(leader, town);
    const bool hasNodes = town < kFirstHomeCountry && !gDockingNodes[town].nodes.empty();
    if (hasNodes && d >= 0) {
        // The leader moves out by memberCount x 2,048 on each axis of its shift. For example, with
        // 3 ships and direction 1 the leader moves +6,144 on both axes. Members 1 and 2 then sit
        // 2,048 and 4,096 below it on both axes, along kMemberLine[1].
        const int32_t s = leader->memberCount * kFormationStep;
        leader->header.x += kLeaderShift[static_cast<size_t>(d)].dx * s;
        leader->header.y += kLeaderShift[static_cast<size_t>(d)].dy * s;
    }
    // A leader without a berth lines its fleet up as at a town without docking nodes.
    const Offset line = hasNodes && d >= 0 ? kMemberLine[static_cast<size_t>(d)] : Offset{1, 0};
    // Ship k sits k steps from the leader; without a direction, ship 2 lands at the leader's x +
    // 4,096.
    ForEachShip(leader, [&](ShipObject* s, int32_t k) {
        if (k == 0) return;
        s->header.x = leader->header.x + line.dx * kFormationStep * k;
        s->header.y = leader->header.y + line.dy * kFormationStep * k;
    });
}

void Npc_ReleaseBerth(ShipObject* ship, uint8_t town) {
    // A ship without a berth, or at a home country, is left unchanged.
    if (ship->berth < 0 || town >= kFirstHomeCountry) return;
    auto& nodes = gDockingNodes[town].nodes;
    // The occupancy count is lowered only while above 0.
    if (static_cast<size_t>(ship->berth) < nodes.size() && nodes[static_cast<size_t>(ship->berth)].occupied > 0) {
        --nodes[static_cast<size_t>(ship->berth)].occupied;
    }
    // The berth is cleared even when its index lay outside the town's nodes.
    ship->berth = -1;
}
