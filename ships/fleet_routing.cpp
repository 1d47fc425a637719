/*
 * Plans routes for a whole fleet and turns them into orders on the leader. Each entry point first
 * forms the members up on the leader. It then picks start and goal nodes on gSeaChart by nearest
 * or sector search, walks a route between them, and on some paths prunes it, on the sailing
 * screen's grid or at sea. Finally it pushes a delete-when-done final order and inserts the legs
 * before it. Player and computer fleets take different finals, codes and speed steps; player
 * routes also claim a town berth and push a go-to at the leader's own position with the
 * keep-current flag.
 */
#include "ships/fleet_routing.h"

#include <array>

#include "engine/core/flags.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/behaviour.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/clock.h"
#include "runtime/screen_state.h"
#include "runtime/terrain_map.h"
#include "runtime/towns.h"
#include "ships/combat_seams.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/nav_lines.h"
#include "ships/nav_search.h"
#include "ships/sea_nodes.h"
#include "ships/ship_object.h"
#include "ships/ship_order_arrivals.h"
#include "ships/ship_orders.h"
#include "ships/ship_speed.h"

namespace {
// The computer fleets' town-final routines are the economy's: the routing names them by their
// entries in the behaviour callback table.
constexpr int32_t kCallbackArriveTownTick = 74;
constexpr int32_t kCallbackWanderTick = 87;
constexpr int32_t kCallbackContinueStep = 88;
constexpr int32_t kCallbackNextLegTick = 89;
// This is the grid step for line and prune tests on town routes; free points use kPointStep.
constexpr int32_t kTownStep = 40960;
constexpr int32_t kPointStep = 10240;
constexpr uint32_t kBefore = BEHAV_INSERT_BEFORE;
constexpr uint32_t kBeforeKeep = BEHAV_INSERT_BEFORE | BEHAV_KEEP_CURRENT;
// Towns at or above this index have no berths.
constexpr uint8_t kCaribbeanTowns = 80;

using RouteList = std::array<int32_t, kRouteListCapacity>;

// A walked route: the first count entries of nodes hold sea-chart node indices.
struct Route {
    RouteList nodes{};
    int32_t count = 0;
};

ShipObject* RouteLeaderOrSelf(ShipObject* ship) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    return leader ? leader : ship;
}

// Node 0 and any node outside the chart are invalid, and NodePoint gives a default point for them.
bool ValidNode(int32_t node) { return node > 0 && static_cast<size_t>(node) < gSeaChart.size(); }

MathPoint NodePoint(int32_t node) {
    if (!ValidNode(node)) return {};
    return {gSeaChart[node].x, gSeaChart[node].y};
}

int32_t NearestSeaNode(const WorldObject* object) { return Nav_FindNearestSeaNode(object->x, object->y); }

// An out-of-range town gives node 0, which ValidNode rejects.
int32_t TownDockNode(uint8_t town) { return town < kTownCount ? gTowns[town].dockNode : 0; }

// Both points are scaled down by 16 before the heading is taken.
uint8_t HeadingBetween(MathPoint to, MathPoint from) {
    return Math_HeadingTo(to.x / 16, to.y / 16, from.x / 16, from.y / 16);
}

bool LineClear(MathPoint from, MathPoint to, int32_t step) {
    // Off the sailing screen the open-sea test is used; on it the terrain grid is walked at the
    // given step. The points are this function's own copies, so the grid walk's writes to them do
    // not reach the caller.
    if (gScreenId.load() != SCREEN_SAILING) return Route_IsClearAtSea(from.x, from.y, to.x, to.y);
    return Route_WalkGrid(gTerrainMapDesc, &from.x, &from.y, &to.x, &to.y, kRouteBlockingClasses, step);
}

// A node near the position in the direction of `toward` that it can see; else the nearest node.
int32_t SectorSearch(MathPoint position, MathPoint toward, int32_t step) {
    const uint8_t h = HeadingBetween(toward, position);
    // The sector widens from half-width 16 to 32 to 48, and the first valid node with a clear line
    // wins.
    for (int32_t halfWidth : {16, 32, 48}) {
        const int32_t n = Nav_FindNodeInSector(gSeaChart, position.x, position.y, h, halfWidth, nullptr);
        if (ValidNode(n) && LineClear(position, NodePoint(n), step)) return n;
    }
    return Nav_FindNearestNode(gSeaChart, position.x, position.y, nullptr);
}

Route Walk(int32_t from, int32_t to) {
    Route route;
    route.count = Nav_WalkRoute(gSeaChart, from, to, route.nodes);
    return route;
}

void Prune(Route& route, MathPoint from, MathPoint to, int32_t step) {
    // An empty route is left as it is; otherwise the count is replaced by what the pruning
    // returns.
    if (route.count <= 0) return;
    if (gScreenId.load() == SCREEN_SAILING) {
        route.count = Route_PrunePathOnGrid(gTerrainMapDesc, from.x, from.y, to.x, to.y, route.nodes, route.count,
                                            kRouteBlockingClasses, step);
    } else {
        route.count = Route_PrunePath(from.x, from.y, to.x, to.y, route.nodes, route.count);
    }
}

MathPoint Position(const ShipObject* ship) { return {ship->header.x, ship->header.y}; }

void PushOrder(ShipObject* leader, uint32_t flags, BehaviourFn routine, int32_t code) {
    Order_Push(leader, flags, 1, routine, code);
}

void PushGo(ShipObject* leader, MathPoint point, uint32_t flags, int32_t code) {
    Order_PushGoTo(leader, point.x, point.y, flags, 1, code, false);
}

// The legs, inserted last to first before the final order: slow before the last node, full speed
// after the first when asked.
void PushLegs(ShipObject* leader, const Route& route, int32_t code, bool resumeAfterFirst) {
    // Trace for nodes a, b, c with resumeAfterFirst: the pushes are go c, slow, go b, full speed,
    // go a. Each insert-before push lands ahead of the one before it, so they run as go a, full
    // speed, go b, slow, go c, and then the final order.
    for (int32_t i = route.count - 1; i >= 0; --i) {
        if (i == 0 && resumeAfterFirst) PushOrder(leader, kBefore, Order_ResumeFullSpeed, code);
        PushGo(leader, NodePoint(route.nodes[i]), kBefore, code);
        if (i == route.count - 1) PushOrder(leader, kBefore, Order_SlowSpeed, code);
    }
}

// Same order without any speed changes; an empty route pushes nothing.
void PlainLegs(ShipObject* leader, const Route& route, int32_t code) {
    for (int32_t i = route.count - 1; i >= 0; --i) PushGo(leader, NodePoint(route.nodes[i]), kBefore, code);
}

// The player's goal in a town: its first free berth when it has any, else its docking node. The
// berth stays the flagship's until the player is routed again.
int32_t PlayerGoal(ShipObject* leader, uint8_t town) {
    // The berth held for the previous destination is freed first, so the flagship never holds two.
    Fleet_FreeBerth(leader, static_cast<uint8_t>(leader->destinationTown));
    if (town < kCaribbeanTowns && !gDockingNodes[town].nodes.empty()) {
        // Ship_TakeBerth gives null when every berth is taken or when the ship lacks the leader
        // flag; the dock node is used then.
        if (const DockingNode* berth = Ship_TakeBerth(leader, town)) return berth->node;
    }
    return TownDockNode(town);
}

void SendPlayerToTown(ShipObject* leader, uint8_t town) {
    Flags_Clear(FLAG_AT_BEACH);
    Camp_DropTrackMarker();
    const int32_t goal = PlayerGoal(leader, town);
    // The start is a visible node in the direction of the goal, searched with the town step.
    const int32_t start = SectorSearch(Position(leader), NodePoint(goal), kTownStep);
    const Route route = Walk(start, goal);
    // When leaving port, full speed follows the first leg, and a slow order runs before the first
    // leg.
    const bool inPort = leader->header.flags & OF_IN_PORT;
    const MathPoint origin = Position(leader);
    PushOrder(leader, kOrderDeleteWhenDone, Order_ArriveAtTown, ORDER_PLAYER_ARRIVAL);
    PushLegs(leader, route, ORDER_PLAYER_LEG, inPort);
    if (inPort) PushOrder(leader, kBefore, Order_SlowSpeed, ORDER_PLAYER_LEG);
    // This go-to is pushed last, with the keep-current flag, so it sits ahead of the legs.
    PushGo(leader, origin, kBeforeKeep, ORDER_RETURN);
    // Both the leader and the campaign record the town. PlayerGoal reads leader->destinationTown
    // on the next routing to free the berth.
    leader->destinationTown = town;
    gCampaign.destinationTown = town;
}

// Mission fleets continue their step and controlled fleets take their next leg, both under the
// stop code. Every other type arrives at the town under the arrival code.
BehaviourFn ComputerTownFinal(ShipObject* leader, uint8_t town, int32_t* code) {
    *code = ORDER_COMPUTER_STOP;
    if (leader->fleetType == FLEET_MISSION) return Behav_RoutineAt(kCallbackContinueStep);
    if (leader->fleetType == FLEET_CONTROLLED) {
        leader->destinationTown = town;
        return Behav_RoutineAt(kCallbackNextLegTick);
    }
    *code = ORDER_COMPUTER_ARRIVAL;
    return Behav_RoutineAt(kCallbackArriveTownTick);
}

void SendComputerToTown(ShipObject* leader, uint8_t town) {
    const int32_t dock = TownDockNode(town);
    const MathPoint origin = Position(leader);
    // In port, the route starts at the nearest sea node and the final order depends on the fleet
    // type. At sea, below, the final is always the town arrival routine.
    if (leader->header.flags & OF_IN_PORT) {
        const Route route = Walk(NearestSeaNode(Ship_Object(leader)), dock);
        int32_t code = 0;
        BehaviourFn final = ComputerTownFinal(leader, town, &code);
        PushOrder(leader, kOrderDeleteWhenDone, final, code);
        PushLegs(leader, route, ORDER_COMPUTER_LEG, true);
        // This runs before the first leg: slow out of port, then full speed once the first node is
        // reached.
        PushOrder(leader, kBefore, Order_SlowSpeed, ORDER_COMPUTER_LEG);
        return;
    }
    // At sea, the start is the node found in a sector of half-width 40 facing the dock, with no
    // line test.
    const int32_t start =
        Nav_FindNodeInSector(gSeaChart, origin.x, origin.y, HeadingBetween(NodePoint(dock), origin), 40, nullptr);
    const Route route = Walk(start, dock);
    PushOrder(leader, kOrderDeleteWhenDone, Behav_RoutineAt(kCallbackArriveTownTick), ORDER_COMPUTER_ARRIVAL);
    PushLegs(leader, route, ORDER_COMPUTER_LEG, false);
    // This runs first, so the computer fleet sails at full speed from the start.
    PushOrder(leader, kBefore, Order_ResumeFullSpeed, ORDER_COMPUTER_LEG);
}

void RouteComputerToPoint(ShipObject* leader, MathPoint point) {
    const MathPoint origin = Position(leader);
    // The goal node is searched around the point, facing back toward the fleet.
    const int32_t goal = Nav_FindNodeInSector(gSeaChart, point.x, point.y, HeadingBetween(origin, point), 40, nullptr);
    const bool inPort = leader->header.flags & OF_IN_PORT;
    // A fleet in port starts from its destination town's dock node.
    const int32_t start = inPort ? TownDockNode(leader->destinationTown) : NearestSeaNode(Ship_Object(leader));
    const Route route = Walk(start, goal);
    const BehaviourFn final =
        leader->fleetType == FLEET_PIRATEHUNTER ? Behav_RoutineAt(kCallbackWanderTick) : Order_StandBy;
    PushOrder(leader, kOrderDeleteWhenDone, final, ORDER_COMPUTER_STOP);
    PushGo(leader, point, kBefore, ORDER_COMPUTER_LEG);
    PlainLegs(leader, route, ORDER_COMPUTER_LEG);
    // At sea, the fleet first sails to the start node itself. Run order: start node, legs, point,
    // final.
    if (!inPort) PushGo(leader, NodePoint(start), kBefore, ORDER_COMPUTER_LEG);
}

// The player's ring to a point: final order, stop, the point, the legs, and the way back.
void PushPlayerPointRing(ShipObject* leader, BehaviourFn final, MathPoint point, const Route& route, MathPoint origin,
                         int32_t returnCode) {
    // Run order: go to origin, legs, point, stop, final.
    PushOrder(leader, kOrderDeleteWhenDone, final, ORDER_COMPUTER_STOP);
    PushOrder(leader, kBefore, Order_Stop, ORDER_COMPUTER_STOP);
    PushGo(leader, point, kBefore, ORDER_PLAYER_LEG);
    PlainLegs(leader, route, ORDER_PLAYER_LEG);
    PushGo(leader, origin, kBeforeKeep, returnCode);
}

void RoutePlayerToPoint(ShipObject* leader, MathPoint point) {
    Camp_DropTrackMarker();
    const MathPoint origin = Position(leader);
    // Line tests and pruning measure from the flagship when there is one, and from the leader
    // otherwise.
    const MathPoint flagship = gPlayerFlagship ? MathPoint{gPlayerFlagship->x, gPlayerFlagship->y} : origin;
    if (leader->header.flags & OF_IN_PORT) {
        // From port, the route starts at the sea node nearest the flagship and ends at a visible
        // node near the point, looking back toward the leader.
        const int32_t start = Nav_FindNearestSeaNode(flagship.x, flagship.y);
        Route route = Walk(start, SectorSearch(point, origin, kPointStep));
        Prune(route, flagship, point, kPointStep);
        PushPlayerPointRing(leader, Order_ArriveOnMap, point, route, origin, ORDER_RETURN_FROM_PORT);
        return;
    }
    Route route;
    // A clear line leaves the route empty, so only the point itself is sailed to.
    const bool direct = LineClear(flagship, point, kPointStep);
    if (!direct) {
        route = Walk(SectorSearch(origin, point, kPointStep), SectorSearch(point, origin, kPointStep));
        Prune(route, flagship, point, kPointStep);
    }
    const BehaviourFn final =
        !direct && (gCourseFlags & COURSE_ARRIVE_AT_TOWN) ? Order_ArriveAtTown : Order_ArriveOnMap;
    PushPlayerPointRing(leader, final, point, route, origin, ORDER_RETURN);
}

}  // namespace

bool Fleet_SendToTown(ShipObject* ship, uint8_t town) {
    ShipObject* leader = RouteLeaderOrSelf(ship);
    // Members are set to keep station on the leader before the leader's route is pushed.
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    if (leader->header.side == kSidePlayer) {
        SendPlayerToTown(leader, town);
        return false;
    }
    SendComputerToTown(leader, town);
    return true;
}

bool Fleet_SendToPortPoint(ShipObject* ship, int32_t x, int32_t y) {
    ShipObject* leader = RouteLeaderOrSelf(ship);
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    const MathPoint point{x, y};
    const MathPoint origin = Position(leader);
    const int32_t goal = Nav_FindNearestNode(gSeaChart, x, y, nullptr);
    Camp_DropTrackMarker();
    // In port, the start is the nearest sea node; at sea, it is a visible node toward the point.
    const int32_t start = (leader->header.flags & OF_IN_PORT) ? NearestSeaNode(Ship_Object(leader))
                                                              : SectorSearch(origin, point, kTownStep);
    Route route = Walk(start, goal);
    Prune(route, origin, point, kTownStep);
    // Run order: go to origin, legs, point, stop, then Order_EnterPort.
    PushOrder(leader, kOrderDeleteWhenDone, Order_EnterPort, ORDER_COMPUTER_STOP);
    PushOrder(leader, kBefore, Order_Stop, ORDER_COMPUTER_STOP);
    PushGo(leader, point, kBefore, ORDER_PLAYER_LEG);
    PlainLegs(leader, route, ORDER_PLAYER_LEG);
    PushGo(leader, origin, kBeforeKeep, ORDER_RETURN);
    return true;
}

bool Fleet_RouteToPoint(ShipObject* ship, int32_t x, int32_t y) {
    ShipObject* leader = RouteLeaderOrSelf(ship);
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    if (leader->header.side == kSidePlayer) {
        RoutePlayerToPoint(leader, {x, y});
    } else {
        RouteComputerToPoint(leader, {x, y});
    }
    // Returns true for both sides.
    return true;
}

void Fleet_FreeBerth(ShipObject* ship, uint8_t town) {
    // A negative berth means none is held, and towns at or above 80 hold none.
    if (ship->berth < 0 || town >= kCaribbeanTowns) return;
    auto& nodes = gDockingNodes[town].nodes;
    // The count is lowered only for a berth index inside the list whose count is positive. The
    // ship's berth is cleared either way.
    if (static_cast<size_t>(ship->berth) < nodes.size() && nodes[ship->berth].occupied > 0) {
        --nodes[ship->berth].occupied;
    }
    ship->berth = -1;
}

void Fleet_SendToDestination(ShipObject* ship) {
    // Only fleet types at or below FLEET_CONTROLLED are sent, to their recorded destination town.
    if (ship->fleetType <= FLEET_CONTROLLED) Fleet_SendToTown(ship, ship->destinationTown);
}
