#include "ships/fleet_routing.h"

#include <array>

#include "economy/npc_behaviours.h"
#include "economy/npc_trade.h"
#include "economy/world_seams.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/clock.h"
#include "runtime/screen_state.h"
#include "runtime/terrain_map.h"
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
constexpr int32_t kTownStep = 40960;
constexpr int32_t kPointStep = 10240;
constexpr uint32_t kBefore = BEHAV_INSERT_BEFORE;
constexpr uint32_t kBeforeKeep = BEHAV_INSERT_BEFORE | BEHAV_KEEP_CURRENT;
constexpr uint8_t kCaribbeanTowns = 80;
constexpr int32_t kDrawBound = 1 << 20;
constexpr uint8_t kPlaces = 85;

using RouteList = std::array<int32_t, kRouteListCapacity>;

struct Route {
    RouteList nodes{};
    int32_t count = 0;
};

ShipObject* RouteLeaderOrSelf(ShipObject* ship) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    return leader ? leader : ship;
}

bool ValidNode(int32_t node) { return node > 0 && static_cast<size_t>(node) < gSeaChart.size(); }

MathPoint NodePoint(int32_t node) {
    if (!ValidNode(node)) return {};
    return {gSeaChart[node].x, gSeaChart[node].y};
}

int32_t NearestSeaNode(const WorldObject* object) { return Nav_FindNearestSeaNode(object->x, object->y); }

int32_t TownDockNode(uint8_t town) { return Town_DockNode(town); }

uint8_t HeadingBetween(MathPoint to, MathPoint from) {
    return Math_HeadingTo(to.x / 16, to.y / 16, from.x / 16, from.y / 16);
}

bool LineClear(MathPoint from, MathPoint to, int32_t step) {
    if (gScreenId.load() != SCREEN_SAILING) return Route_IsClearAtSea(from.x, from.y, to.x, to.y);
    return Route_WalkGrid(gTerrainMapDesc, &from.x, &from.y, &to.x, &to.y, kRouteBlockingClasses, step);
}

// A node near the position in the direction of `toward` that it can see; else the nearest node.
int32_t SectorSearch(MathPoint position, MathPoint toward, int32_t step) {
    const uint8_t h = HeadingBetween(toward, position);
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
    for (int32_t i = route.count - 1; i >= 0; --i) {
        if (i == 0 && resumeAfterFirst) PushOrder(leader, kBefore, Order_ResumeFullSpeed, code);
        PushGo(leader, NodePoint(route.nodes[i]), kBefore, code);
        if (i == route.count - 1) PushOrder(leader, kBefore, Order_SlowSpeed, code);
    }
}

void PlainLegs(ShipObject* leader, const Route& route, int32_t code) {
    for (int32_t i = route.count - 1; i >= 0; --i) PushGo(leader, NodePoint(route.nodes[i]), kBefore, code);
}

void FreeBerth(ShipObject* ship, uint8_t town) {
    if (ship->berth < 0 || town >= kCaribbeanTowns) return;
    auto& nodes = gDockingNodes[town].nodes;
    if (static_cast<size_t>(ship->berth) < nodes.size() && nodes[ship->berth].occupied > 0) {
        --nodes[ship->berth].occupied;
    }
    ship->berth = -1;
}

// The player's goal in a town: its first free berth when it has any, else its docking node. The
// berth stays the flagship's until the player is routed again.
int32_t PlayerGoal(ShipObject* leader, uint8_t town) {
    FreeBerth(leader, static_cast<uint8_t>(leader->destinationTown));
    if (town < kCaribbeanTowns && !gDockingNodes[town].nodes.empty()) {
        if (const DockingNode* berth = Ship_TakeBerth(leader, town)) return berth->node;
    }
    return TownDockNode(town);
}

void SendPlayerToTown(ShipObject* leader, uint8_t town) {
    Flags_Clear(FLAG_AT_BEACH);
    Camp_DropTrackMarker();
    const int32_t goal = PlayerGoal(leader, town);
    const int32_t start = SectorSearch(Position(leader), NodePoint(goal), kTownStep);
    const Route route = Walk(start, goal);
    const bool inPort = leader->header.flags & OF_IN_PORT;
    const MathPoint origin = Position(leader);
    PushOrder(leader, kOrderDeleteWhenDone, Order_ArriveAtTown, ORDER_PLAYER_ARRIVAL);
    PushLegs(leader, route, ORDER_PLAYER_LEG, inPort);
    if (inPort) PushOrder(leader, kBefore, Order_SlowSpeed, ORDER_PLAYER_LEG);
    PushGo(leader, origin, kBeforeKeep, ORDER_RETURN);
    leader->destinationTown = town;
    gCampaign.destinationTown = town;
}

BehaviourFn ComputerTownFinal(ShipObject* leader, uint8_t town, int32_t* code) {
    *code = ORDER_COMPUTER_STOP;
    if (leader->fleetType == FLEET_MISSION) return Npc_ContinueStep;
    if (leader->fleetType == FLEET_CONTROLLED) {
        leader->destinationTown = town;
        return Script_NextLegTick;
    }
    *code = ORDER_COMPUTER_ARRIVAL;
    return Npc_ArriveTownTick;
}

void SendComputerToTown(ShipObject* leader, uint8_t town) {
    const int32_t dock = TownDockNode(town);
    const MathPoint origin = Position(leader);
    if (leader->header.flags & OF_IN_PORT) {
        const Route route = Walk(NearestSeaNode(Ship_Object(leader)), dock);
        int32_t code = 0;
        BehaviourFn final = ComputerTownFinal(leader, town, &code);
        PushOrder(leader, kOrderDeleteWhenDone, final, code);
        PushLegs(leader, route, ORDER_COMPUTER_LEG, true);
        PushOrder(leader, kBefore, Order_SlowSpeed, ORDER_COMPUTER_LEG);
        return;
    }
    const int32_t start =
        Nav_FindNodeInSector(gSeaChart, origin.x, origin.y, HeadingBetween(NodePoint(dock), origin), 40, nullptr);
    const Route route = Walk(start, dock);
    PushOrder(leader, kOrderDeleteWhenDone, Npc_ArriveTownTick, ORDER_COMPUTER_ARRIVAL);
    PushLegs(leader, route, ORDER_COMPUTER_LEG, false);
    PushOrder(leader, kBefore, Order_ResumeFullSpeed, ORDER_COMPUTER_LEG);
}

void RouteComputerToPoint(ShipObject* leader, MathPoint point) {
    const MathPoint origin = Position(leader);
    const int32_t goal = Nav_FindNodeInSector(gSeaChart, point.x, point.y, HeadingBetween(origin, point), 40, nullptr);
    const bool inPort = leader->header.flags & OF_IN_PORT;
    const int32_t start = inPort ? TownDockNode(leader->destinationTown) : NearestSeaNode(Ship_Object(leader));
    const Route route = Walk(start, goal);
    const BehaviourFn final = leader->fleetType == FLEET_PIRATEHUNTER ? Npc_WanderTick : Order_StandBy;
    PushOrder(leader, kOrderDeleteWhenDone, final, ORDER_COMPUTER_STOP);
    PushGo(leader, point, kBefore, ORDER_COMPUTER_LEG);
    PlainLegs(leader, route, ORDER_COMPUTER_LEG);
    if (!inPort) PushGo(leader, NodePoint(start), kBefore, ORDER_COMPUTER_LEG);
}

// The player's ring to a point: final order, stop, the point, the legs, and the way back.
void PushPlayerPointRing(ShipObject* leader, BehaviourFn final, MathPoint point, const Route& route, MathPoint origin,
                         int32_t returnCode) {
    PushOrder(leader, kOrderDeleteWhenDone, final, ORDER_COMPUTER_STOP);
    PushOrder(leader, kBefore, Order_Stop, ORDER_COMPUTER_STOP);
    PushGo(leader, point, kBefore, ORDER_PLAYER_LEG);
    PlainLegs(leader, route, ORDER_PLAYER_LEG);
    PushGo(leader, origin, kBeforeKeep, returnCode);
}

void RoutePlayerToPoint(ShipObject* leader, MathPoint point) {
    Camp_DropTrackMarker();
    const MathPoint origin = Position(leader);
    const MathPoint flagship = gPlayerFlagship ? MathPoint{gPlayerFlagship->x, gPlayerFlagship->y} : origin;
    if (leader->header.flags & OF_IN_PORT) {
        const int32_t start = Nav_FindNearestSeaNode(flagship.x, flagship.y);
        Route route = Walk(start, SectorSearch(point, origin, kPointStep));
        Prune(route, flagship, point, kPointStep);
        PushPlayerPointRing(leader, Order_ArriveOnMap, point, route, origin, ORDER_RETURN_FROM_PORT);
        return;
    }
    Route route;
    const bool direct = LineClear(flagship, point, kPointStep);
    if (!direct) {
        route = Walk(SectorSearch(origin, point, kPointStep), SectorSearch(point, origin, kPointStep));
        Prune(route, flagship, point, kPointStep);
    }
    const BehaviourFn final =
        !direct && (gCourseFlags & COURSE_ARRIVE_AT_TOWN) ? Order_ArriveAtTown : Order_ArriveOnMap;
    PushPlayerPointRing(leader, final, point, route, origin, ORDER_RETURN);
}

bool DrawableTown(uint8_t town, uint8_t except) { return Town_HasSize(town) && town != except; }

// A random town of the first `limit` that qualifies, drawn only when one does; else `fallback`.
template <typename Qualifies>
uint8_t DrawTown(int32_t limit, uint8_t fallback, Qualifies qualifies) {
    int32_t first = -1;
    for (int32_t t = 0; t < limit && first < 0; ++t) {
        if (qualifies(static_cast<uint8_t>(t))) first = t;
    }
    if (first < 0) return fallback;
    for (int32_t i = 0; i < kDrawBound; ++i) {
        const auto r = static_cast<uint8_t>(Rand_Next() % limit);
        if (qualifies(r)) return r;
    }
    return static_cast<uint8_t>(first);
}

bool HunterArrives(ShipObject* leader) {
    const uint8_t home = leader->homeTown < kPlaces ? leader->homeTown : 0;
    if (Town_AttitudeLevelOf(home) != 0) {
        Obj_Destroy(Ship_Object(leader));
        return false;
    }
    const int32_t hotspot = Npc_FindHotspotNode();
    if (hotspot == -1) {
        const uint8_t nation = Town_Nation(home);
        const uint8_t r =
            DrawTown(kCaribbeanTowns, home, [&](uint8_t t) { return Town_HasSize(t) || Town_Nation(t) == nation; });
        leader->destinationTown = r;
        const MathPoint dock = NodePoint(TownDockNode(home));
        leader->header.x = dock.x;
        leader->header.y = dock.y;
        Fleet_SendToTown(leader, r);
    } else if (ValidNode(hotspot) && hotspot != NearestSeaNode(Ship_Object(leader))) {
        const MathPoint point = NodePoint(hotspot);
        Fleet_RouteToPoint(leader, point.x, point.y);
    }
    return true;
}

void TraderArrives(ShipObject* leader) {
    Npc_RefitInPort(leader);
    const uint8_t home = leader->homeTown < kPlaces ? leader->homeTown : 0;
    const uint8_t destination = leader->destinationTown;
    if (destination != home) {
        if (destination < kPlaces) {
            Town_CountArrival(destination);
            Npc_BuyAtTown(leader, destination);
        }
        leader->lastTown = destination;
        leader->destinationTown = home;
        Fleet_SendToTown(leader, home);
        return;
    }
    Npc_BuyAtHomeTown(leader);
    const uint8_t chosen = Npc_ChooseTradeTown(leader);
    leader->homeAttitude = static_cast<uint8_t>(Town_AttitudeLevelOf(home));
    leader->lastTown = destination;
    if (chosen < kPlaces) {
        leader->destinationTown = chosen;
    } else {
        const uint8_t last = leader->lastTown;
        leader->destinationTown = DrawTown(kPlaces, home, [&](uint8_t t) { return DrawableTown(t, last); });
    }
    Fleet_SendToTown(leader, leader->destinationTown);
}

// Members wait in port with their leader.
void HoldMembers(ShipObject* leader) {
    for (ShipObject* s = leader->nextInFleet; s && s != leader; s = s->nextInFleet) {
        if (gSceneMode == 3) {
            s->currentSpeed = 0;
            s->header.flags |= OF_SPEED_OVERRIDE;
            Order_Push(s, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_PLAIN);
        } else {
            Order_PushStopPair(s, 1, ORDER_PLAIN);
        }
    }
}
}  // namespace

bool Fleet_SendToTown(ShipObject* ship, uint8_t town) {
    ShipObject* leader = RouteLeaderOrSelf(ship);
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
    const int32_t start = (leader->header.flags & OF_IN_PORT) ? NearestSeaNode(Ship_Object(leader))
                                                              : SectorSearch(origin, point, kTownStep);
    Route route = Walk(start, goal);
    Prune(route, origin, point, kTownStep);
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
    return true;
}

void Fleet_SendToDestination(ShipObject* ship) {
    if (ship->fleetType <= FLEET_CONTROLLED) Fleet_SendToTown(ship, ship->destinationTown);
}

bool Fleet_ArriveAtTown(ShipObject* leader) {
    FreeBerth(leader, leader->destinationTown);
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    if (leader->fleetType == FLEET_PIRATEHUNTER) return HunterArrives(leader);
    if (leader->fleetType == FLEET_TRADE) TraderArrives(leader);
    return true;
}

int Order_TradeArrival(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    if (ship->stayInPort > 0) {
        if (!(object->flags & OF_FLEET_LEADER)) return 0;
        Town_SyncFleetStanding(ship);
        HoldMembers(ship);
        return 0;
    }
    if (gSceneMode < 1 || gSceneMode > 3) return 0;
    if (gSceneMode != 1) Ship_AdjustSpeed(ship);
    Ship_LeaveAnchor(ship);
    const bool kept = Fleet_ArriveAtTown(ship);
    if (gSceneMode == 1 && !kept) return kBehaviourFailed;
    if (object->flags & OF_DESTROYED) return kBehaviourFailed;
    Fleet_ClearInPort(ship);
    Ai_InitPersonalityBytes(ship);
    ship->stayInPort = 1;
    return kBehaviourDone;
}
