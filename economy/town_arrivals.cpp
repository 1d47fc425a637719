/*
 * Handles a fleet reaching its destination town, and the order that drives this.
 * Order_TradeArrival holds a fleet while stayInPort is positive. On arrival it calls
 * Fleet_ArriveAtTown, which frees the berth, forms the fleet up and gives pirate hunters and
 * traders their next move, and then it marks the leader as staying in port. Traders shuttle
 * between their home town and a trade town. Hunters are destroyed when their home's attitude level
 * is non-zero; otherwise they head for the hotspot node, or, when there is none, sail from their
 * home dock to a drawn town.
 */
#include "economy/town_arrivals.h"

#include "economy/npc_trade.h"
#include "economy/world_seams.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "runtime/behaviour.h"
#include "runtime/clock.h"
#include "ships/ai_personality.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/sea_nodes.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_speed.h"

namespace {
constexpr uint8_t kCaribbeanTowns = 80;
constexpr int32_t kDrawBound = 1 << 20;
constexpr uint8_t kArrivalPlaces = 85;

// Node 0 is invalid, as is anything at or past the chart's end.
bool ChartNodeValid(int32_t node) { return node > 0 && static_cast<size_t>(node) < gSeaChart.size(); }

MathPoint ChartNodePoint(int32_t node) {
    // An invalid node gives the zero point rather than failing.
    if (!ChartNodeValid(node)) return {};
    return {gSeaChart[node].x, gSeaChart[node].y};
}

int32_t NearestSeaNode(const WorldObject* object) { return Nav_FindNearestSeaNode(object->x, object->y); }

bool DrawableTown(uint8_t town, uint8_t except) { return Town_HasSize(town) && town != except; }

// A random town of the first `limit` that qualifies, drawn only when one does; else `fallback`.
template <typename Qualifies>
uint8_t DrawTown(int32_t limit, uint8_t fallback, Qualifies qualifies) {
    // The scan first proves that some town qualifies, so the random draws cannot run for nothing;
    // they stop after 2^20 tries and fall back to that first match. Example: limit 85 with only
    // town 40 qualifying returns 40 either way.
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
    // A home number of 85 or more is read as town 0.
    const uint8_t home = leader->homeTown < kArrivalPlaces ? leader->homeTown : 0;
    // A non-zero attitude level destroys the leader and reports false, which Order_TradeArrival
    // turns into failure in scene mode 1.
    if (Town_AttitudeLevelOf(home) != 0) {
        Obj_Destroy(Ship_Object(leader));
        return false;
    }
    const int32_t hotspot = Npc_FindHotspotNode();
    // With no hotspot (-1), the hunter is placed at its home's dock node and sent to one of the
    // first 80 towns that has a size or shares home's nation, or to home when none does.
    if (hotspot == -1) {
        const uint8_t nation = Town_Nation(home);
        const uint8_t r =
            DrawTown(kCaribbeanTowns, home, [&](uint8_t t) { return Town_HasSize(t) || Town_Nation(t) == nation; });
        leader->destinationTown = r;
        const MathPoint dock = ChartNodePoint(Town_DockNode(home));
        leader->header.x = dock.x;
        leader->header.y = dock.y;
        Fleet_SendToTown(leader, r);
    } else if (ChartNodeValid(hotspot) && hotspot != NearestSeaNode(Ship_Object(leader))) {
        const MathPoint point = ChartNodePoint(hotspot);
        Fleet_RouteToPoint(leader, point.x, point.y);
    }
    return true;
}

void TraderArrives(ShipObject* leader) {
    Npc_RefitInPort(leader);
    const uint8_t home = leader->homeTown < kArrivalPlaces ? leader->homeTown : 0;
    const uint8_t destination = leader->destinationTown;
    // Away from home, the arrival is counted and the leader buys only at a town index in range,
    // then heads home; a destination out of range still becomes lastTown.
    if (destination != home) {
        if (destination < kArrivalPlaces) {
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
    // Destination equals home here, so lastTown becomes home.
    leader->homeAttitude = static_cast<uint8_t>(Town_AttitudeLevelOf(home));
    leader->lastTown = destination;
    // A choice of 85 or more means none; then a random sized town other than home is drawn, or
    // home itself when none qualifies.
    if (chosen < kArrivalPlaces) {
        leader->destinationTown = chosen;
    } else {
        const uint8_t last = leader->lastTown;
        leader->destinationTown = DrawTown(kArrivalPlaces, home, [&](uint8_t t) { return DrawableTown(t, last); });
    }
    Fleet_SendToTown(leader, leader->destinationTown);
}

bool RunsAStop(const ShipObject* ship) {
    const BehaviourNode* current = ship->header.root.current;
    // A node with no current behaviour counts as not stopped.
    return current && current->routine == Order_Stop;
}

// Members wait in port with their leader. On the battle screen each holds one stop however long
// the stay: a far member runs its orders once in many ticks, and a stop on top at every run of
// its leader would pile up until no save could hold its tree.
void HoldMembers(ShipObject* leader) {
    // Walks the ring from the first member until it returns to the leader or a link is null; the
    // leader itself is not held.
    for (ShipObject* s = leader->nextInFleet; s && s != leader; s = s->nextInFleet) {
        if (gSceneMode == 3) {
            s->currentSpeed = 0;
            s->header.flags |= OF_SPEED_OVERRIDE;
            if (!RunsAStop(s)) Order_Push(s, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_PLAIN);
        } else {
            // Outside mode 3, a stop pair is pushed at every call, with no check for one already
            // there.
            Order_PushStopPair(s, 1, ORDER_PLAIN);
        }
    }
}
}  // namespace

bool Fleet_ArriveAtTown(ShipObject* leader) {
    // The berth is freed before TraderArrives changes the destination.
    Fleet_FreeBerth(leader, leader->destinationTown);
    Fleet_FormUp(leader, ORDER_KEEP_STATION, false);
    // Only pirate hunters can report false; fleet types other than hunters and traders just form
    // up.
    if (leader->fleetType == FLEET_PIRATEHUNTER) return HunterArrives(leader);
    if (leader->fleetType == FLEET_TRADE) TraderArrives(leader);
    return true;
}

int Order_TradeArrival(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    if (ship->stayInPort > 0) {
        // While the stay lasts, only the leader acts; members return at once and are held by their
        // leader's HoldMembers.
        if (!(object->flags & OF_FLEET_LEADER)) return 0;
        Town_SyncFleetStanding(ship);
        HoldMembers(ship);
        return 0;
    }
    // Arrival is handled only in scene modes 1 to 3, and mode 1 skips the speed adjustment.
    if (gSceneMode < 1 || gSceneMode > 3) return 0;
    if (gSceneMode != 1) Ship_AdjustSpeed(ship);
    Ship_LeaveAnchor(ship);
    const bool kept = Fleet_ArriveAtTown(ship);
    if (gSceneMode == 1 && !kept) return kBehaviourFailed;
    // In modes 2 and 3, a false result is not checked; only this flag decides failure there.
    if (object->flags & OF_DESTROYED) return kBehaviourFailed;
    Fleet_ClearInPort(ship);
    Ai_InitPersonalityBytes(ship);
    // A stay of 1 sends later runs of this order down the hold branch above.
    ship->stayInPort = 1;
    return kBehaviourDone;
}
