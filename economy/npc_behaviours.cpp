/*
 * Drives computer fleets through their arrival at a town and through roaming. On arrival the fleet
 * leader asks for a berth at its destination. When it gets one, a go-to leg, the dock approach and
 * the first finishing step are pushed as behaviour nodes, and the approach turns the leader and
 * glides it onto the berth's node. The finishing steps then rewrite their own node's routine in
 * place: step one becomes step two, and step two becomes the trade arrival. Wandering pirate
 * hunters chase the player, head for a hotspot node, or sail for a drawn town.
 */
#include "economy/npc_behaviours.h"

#include "economy/npc_spawn.h"
#include "economy/town_arrivals.h"
#include "economy/world_seams.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_totals.h"
#include "ships/nav_network.h"
#include "ships/sea_nodes.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

namespace {
constexpr int kRunning = 0;
constexpr uint32_t kPushFlags = BEHAV_DELETE_WHEN_DONE;
constexpr uint32_t kPushBefore = BEHAV_INSERT_BEFORE | BEHAV_DELETE_WHEN_DONE;
constexpr uint32_t kDepthOne = 1;
// Largest heading change per tick, on the 256-step circle of an 8-bit heading.
constexpr int kTurnStep = 4;
constexpr int32_t kGlideShare = 16;
// Docking reach per screen: the approach snaps onto its node within 2560 units while sailing, but
// only within 32 in battle.
constexpr int32_t kSailingDockReach = 2560;
constexpr int32_t kBattleDockReach = 32;
constexpr int32_t kChaseReach = 4096000;
// Low four bits compared in SkipsThisTick, which gives one berth request every sixteen steps.
constexpr uint8_t kRetryMask = 15;
// Bound on the random draws in DrawHuntTown: 65536 tries.
constexpr int kDrawTries = 1 << 16;

bool IsLeader(const ShipObject* ship) { return ship->header.flags & OF_FLEET_LEADER; }

bool ChartHas(int32_t node) { return node >= 0 && static_cast<size_t>(node) < gSeaChart.size(); }

MathPoint NodePoint(int32_t node) {
    return {gSeaChart[static_cast<size_t>(node)].x, gSeaChart[static_cast<size_t>(node)].y};
}

// A town where no berth can ever be had: a home country, or a town without docking nodes.
bool NoBerthsAt(uint8_t town) { return town >= kFirstHomeCountry || gDockingNodes[town].nodes.empty(); }

// Looks up the berth index the ship holds at its destination. Returns null for a home country, a
// negative index, an index past the town's nodes, or a berth whose node lies outside the loaded
// chart; the approach ends on null.
const DockingNode* HeldBerth(const ShipObject* ship) {
    const uint8_t town = ship->destinationTown;
    if (town >= kFirstHomeCountry || ship->berth < 0) return nullptr;
    const auto& nodes = gDockingNodes[town].nodes;
    if (static_cast<size_t>(ship->berth) >= nodes.size()) return nullptr;
    const DockingNode& berth = nodes[static_cast<size_t>(ship->berth)];
    return ChartHas(berth.node) ? &berth : nullptr;
}

// Pushes three nodes, each with depth 1: first the finishing step, then the dock approach and the
// go-to leg, both with BEHAV_INSERT_BEFORE. If the berth's node is not in the chart, the leg
// targets the ship's own position.
void PushApproach(ShipObject* ship, const DockingNode& berth) {
    Order_Push(ship, kPushFlags, kDepthOne, Npc_FinishStep1, ORDER_COMPUTER_ARRIVAL);
    Order_Push(ship, kPushBefore, kDepthOne, Npc_ApproachDockTick, ORDER_COMPUTER_ARRIVAL);
    const MathPoint point = ChartHas(berth.node) ? NodePoint(berth.node) : MathPoint{ship->header.x, ship->header.y};
    Order_PushGoTo(ship, point.x, point.y, kPushBefore, kDepthOne, ORDER_COMPUTER_LEG, false);
}

// Away from the sea map a near ship asks for a berth only one tick in sixteen, paced by the step
// counter (the creation counter stands still while nothing is made, and the ship would never ask).
bool SkipsThisTick(const ShipObject* ship) {
    if (gScreenId.load() == SCREEN_SEA_MAP || !(ship->header.flags & OF_NEAR)) return false;
    // Asks only when the phase and the step counter agree in their low four bits. Phase 3 with
    // step 19 gives 3 ^ 19 = 16, and 16 & 15 = 0, so the ship asks; step 20 gives 23 & 15 = 7, so
    // it skips. Ships with different phases ask on different steps.
    return ((ship->header.phase ^ gStepCounter.load()) & kRetryMask) != 0;
}

// Only in battle does a leader without a berth keep moving: it steers toward its town's dock node
// and refreshes its sprite. On other screens, or without a valid dock node, it does nothing this
// tick.
void WaitWithoutBerth(ShipObject* ship) {
    if (gScreenId.load() != SCREEN_BATTLE) return;
    const uint8_t town = ship->destinationTown;
    if (town >= kTownCount || !ChartHas(gTowns[town].dockNode)) return;
    Ship_SteerInBattle(ship, NodePoint(gTowns[town].dockNode), false);
    Ship_SelectSprite(ship);
}

// Turns at most 4 steps, the shorter way round the 256-step circle. Heading 250 toward goal 10: 10
// - 250 wraps to 16, which is above 4, so the result is 254. Once the goal is within 4 steps
// either way, it snaps to the goal.
uint8_t TurnToward(uint8_t heading, uint8_t goal) {
    const auto diff = static_cast<int8_t>(static_cast<uint8_t>(goal - heading));
    if (diff > kTurnStep) return static_cast<uint8_t>(heading + kTurnStep);
    if (diff < -kTurnStep) return static_cast<uint8_t>(heading - kTurnStep);
    return goal;
}

// On screens other than sailing and battle, any distance counts as arrived, so the approach ends
// as soon as the heading matches.
bool CloseEnough(int32_t distance) {
    switch (gScreenId.load()) {
        case SCREEN_SAILING: return distance <= kSailingDockReach;
        case SCREEN_BATTLE: return distance <= kBattleDockReach;
        default: return true;
    }
}

// Swaps the routine of the object's current behaviour node, so the same node runs the new routine
// on its next tick. With no current node, nothing changes.
void SetRoutine(WorldObject* object, BehaviourFn routine) {
    if (BehaviourNode* node = object->root.current) node->routine = routine;
}

// A town 0..79 with a size or of the home town's nation, drawn only when one exists; else home.
uint8_t DrawHuntTown(uint8_t home) {
    const uint8_t nation = home < kTownCount ? gTowns[home].nation : static_cast<uint8_t>(kNationLocal);
    const auto qualifies = [nation](int t) { return gTowns[t].size != 0 || gTowns[t].nation == nation; };
    int first = -1;
    // This first scan proves that a qualifying town exists, so the random draws below can succeed;
    // if none qualifies, the home town is returned.
    for (int t = 0; t < kFirstHomeCountry && first < 0; ++t) {
        if (qualifies(t)) first = t;
    }
    if (first < 0) return home;
    // Draws up to 65536 random towns below kFirstHomeCountry. If every draw misses, the lowest
    // qualifying town from the scan is used.
    for (int i = 0; i < kDrawTries; ++i) {
        const int t = Rand_Next() % kFirstHomeCountry;
        if (qualifies(t)) return static_cast<uint8_t>(t);
    }
    return static_cast<uint8_t>(first);
}

// Stores the approximate distance to the player's flagship on the ship, and routes toward the
// flagship only within 4096000 units. With no flagship, or one farther away, it returns false and
// the caller picks another target.
bool ChasePlayer(ShipObject* ship) {
    WorldObject* flagship = gPlayerFlagship;
    if (!flagship) return false;
    ship->distanceToPlayer = Math_ApproxDistance(ship->header.x, ship->header.y, flagship->x, flagship->y);
    if (ship->distanceToPlayer > kChaseReach) return false;
    Fleet_RouteToPoint(ship, flagship->x, flagship->y);
    return true;
}
}  // namespace

// Every path returns kRunning. Fleet members and skipped ticks do nothing, and a destination at or
// beyond kTownCount leaves the leader waiting.
int Npc_ArriveTownTick(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    if (!IsLeader(ship) || SkipsThisTick(ship)) return kRunning;
    const uint8_t town = ship->destinationTown;
    if (town >= kTownCount) return kRunning;
    // The berth also has to lie on a charted node; otherwise the code falls through as if no berth
    // had been taken.
    if (const DockingNode* berth = Ship_TakeBerth(ship, town); berth && ChartHas(berth->node)) {
        PushApproach(ship, *berth);
        return kRunning;
    }
    // Where no berth can ever be had the fleet finishes at once instead of waiting for ever.
    if (NoBerthsAt(town)) {
        Order_Push(ship, kPushFlags, kDepthOne, Npc_FinishStep1, ORDER_COMPUTER_ARRIVAL);
        return kRunning;
    }
    WaitWithoutBerth(ship);
    return kRunning;
}

// Matches the fleet's speed to its slowest ship, then rewrites this node to run Npc_FinishStep2 on
// its next tick.
int Npc_FinishStep1(WorldObject* object) {
    Fleet_MatchSlowestSpeed(Ship_From(object));
    SetRoutine(object, Npc_FinishStep2);
    return kRunning;
}

// Each tick turns the ship toward the berth heading and moves it a sixteenth of the remaining
// distance: at 4096 units away it moves 256, so the gap shrinks geometrically. It snaps onto the
// node and finishes only when the heading matches and the screen's reach allows. A lost berth ends
// the node at once.
int Npc_ApproachDockTick(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    const DockingNode* berth = HeldBerth(ship);
    if (!berth) return kBehaviourDone;
    const MathPoint node = NodePoint(berth->node);
    object->heading = TurnToward(object->heading, berth->heading);
    const int32_t distance = Math_ApproxDistance(object->x, object->y, node.x, node.y);
    const uint8_t toward = Math_HeadingTo(node.x, node.y, object->x, object->y);
    Math_PolarOffset(object->x, object->y, toward, distance / kGlideShare, &object->x, &object->y);
    if (object->heading != berth->heading || !CloseEnough(distance)) return kRunning;
    object->x = node.x;
    object->y = node.y;
    return kBehaviourDone;
}

int Npc_DoneStep(WorldObject*) { return kBehaviourDone; }

// Clears the in-port state first, then tries each target in turn: the player within reach, then a
// hotspot node other than the one nearest the ship, then a drawn town.
int Npc_WanderTick(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    Fleet_ClearInPort(ship);
    if (ChasePlayer(ship)) return kRunning;
    const int32_t hotspot = Npc_FindHotspotNode();
    if (ChartHas(hotspot) && hotspot != Nav_FindNearestSeaNode(object->x, object->y)) {
        const MathPoint point = NodePoint(hotspot);
        Fleet_RouteToPoint(ship, point.x, point.y);
        return kRunning;
    }
    const uint8_t town = DrawHuntTown(ship->homeTown);
    ship->destinationTown = town;
    const uint8_t home = ship->homeTown;
    // When a hotspot exists but was not taken, the ship is first moved onto its home town's dock
    // node, then sent to the drawn town.
    if (hotspot >= 0 && home < kTownCount && ChartHas(gTowns[home].dockNode)) {
        const MathPoint dock = NodePoint(gTowns[home].dockNode);
        object->x = dock.x;
        object->y = dock.y;
    }
    Fleet_SendToTown(ship, town);
    return kRunning;
}

int Npc_ContinueStep(WorldObject*) { return kRunning; }

// Sets the fleet in port and matches speeds again, then hands the same node to Order_TradeArrival.
int Npc_FinishStep2(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    Fleet_SetInPort(ship);
    Fleet_MatchSlowestSpeed(ship);
    SetRoutine(object, Order_TradeArrival);
    return kRunning;
}
