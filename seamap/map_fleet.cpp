#include "seamap/map_fleet.h"

#include <algorithm>
#include <vector>

#include "engine/core/flags.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "ships/fleet_routing.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_order_arrivals.h"
#include "ships/ship_orders.h"

namespace {
// The two flags a ship waiting out its countdown carries, and the code of the wait order itself:
// the campaign clock clears them when the countdown runs out, the sea map at its opening.
constexpr uint32_t kWaitingFlags = 0x2 | 0x1000000;
constexpr int32_t kCountdownWaitOrder = 21;

void EndWaiting(ShipObject* ship) {
    WorldObject* o = Ship_Object(ship);
    if (ship->countdown == 0 && !(o->flags & 0x2)) return;
    ship->countdown = 0;
    o->flags &= ~kWaitingFlags;
    BehaviourNode* current = o->root.current;
    if (current && current->orderCode == kCountdownWaitOrder) Behav_DeleteNode(current);
}

// An arrival still to be made is routed again from where the fleet now lies; a fleet already in
// port is not, as that would take a berth at its own town that nothing gives back. The hold goes on
// top of whatever the flagship keeps, so that "Appareiller" finds its route beneath it. A hold still
// current from an earlier visit is taken up again: a new one on top of it at every visit would grow
// the tree without end.
void HoldFleetFlagship(ShipObject* flagship) {
    const BehaviourNode* arrival = Behav_FindByCode(&flagship->header.root, ORDER_PLAYER_ARRIVAL);
    if (arrival && arrival->routine == Order_ArriveAtTown) Fleet_SendToTown(flagship, flagship->destinationTown);
    BehaviourNode* current = flagship->header.root.current;
    if (current && current->orderCode == ORDER_HALT) {
        current->routine = Order_Hold;
        return;
    }
    Behav_Push(Ship_Object(flagship), BEHAV_DELETE_WHEN_DONE, kBehavNoLimit, Order_Hold, ORDER_HALT);
}
}  // namespace

void Map_PrepareShips() {
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        o->flags |= OF_NEW;
        EndWaiting(ship);
        o->anim = {};
        ship->flagAnim = {};
        ship->deckAnim = {};
        if (o == Camp_LiveFlagship()) {
            // A restored game keeps the orders it was saved with.
            if (!Flags_Any(FLAG_RESTORING_SAVE)) HoldFleetFlagship(ship);
            Ship_SelectSprite(ship);
        }
        Ship_UpdateNearFar(ship);
    }
}

void Map_DestroyShipsOfTowns(std::span<const int32_t> towns) {
    std::vector<WorldObject*> doomed;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        const int32_t home = Ship_From(o)->homeTown;
        if (o->side != kSidePlayer && std::find(towns.begin(), towns.end(), home) != towns.end()) doomed.push_back(o);
    }
    for (WorldObject* o : doomed) Obj_Destroy(o);
}
