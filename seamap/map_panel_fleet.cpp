// The panel's and windows' view of the player's fleet: its ships, the crew they lack, the gauges'
// scales and the route that "Appareiller" resumes.
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "seamap/map_gauges.h"
#include "seamap/map_panel.h"
#include "seamap/map_places.h"
#include "seamap/map_state.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_totals.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/spoils_pool.h"

namespace {
// Behaviour codes pushed or searched in the fleet's behaviour trees: the route Map_CancelLookout
// resumes, the stand-by pushed on landing, and the form-up order given to fleet leaders.
constexpr int32_t kRouteOrder = 23;
constexpr int32_t kStandByOrder = 22;
constexpr int32_t kFormUpOrder = 29;
// Ninety days of stores make a full gauge.
constexpr float kGaugeDays = 90.0f;

void FleetClip(const char* path) { Advisor_RequestClip(path, false, false, nullptr, 0); }
void FleetSendToTown(ShipObject* flagship, uint8_t town) { Fleet_SendToTown(flagship, town); }
void FleetRouteToPoint(ShipObject* flagship, int32_t x, int32_t y) { Fleet_RouteToPoint(flagship, x, y); }
void FleetSendToPortPoint(ShipObject* flagship, int32_t x, int32_t y) { Fleet_SendToPortPoint(flagship, x, y); }
// Hands everything in the dock pool to the flagship's fleet.
void EmbarkQuay(ShipObject* flagship) { Spoils_Distribute(gDockPool, flagship, 0x0FFFFFFF); }

// Walks the live ship list and calls fn for each undestroyed ship on the player's side.
template <typename Fn>
void ForEachPlayerShip(Fn fn) {
    WorldObject* object = gObjectTypes[OBJ_SHIP].first;
    // The guard caps the walk at liveCount + 1 objects, so a list that is longer than its count,
    // or loops back on itself, still ends.
    for (int32_t guard = 0; object && guard <= gObjectTypes[OBJ_SHIP].liveCount; ++guard) {
        // The next link is read before fn runs.
        WorldObject* next = object->nextOfType;
        if (object->side == kSidePlayer && !(object->flags & OF_DESTROYED)) fn(Ship_From(object));
        object = next;
    }
}
}  // namespace

MapActions gMapActions = Map_DefaultActions();

MapActions Map_DefaultActions() {
    // The order must match MapActions' fields: clip, sendToTown, routeToPoint, sendToPortPoint,
    // embarkQuay.
    return {FleetClip, FleetSendToTown, FleetRouteToPoint, FleetSendToPortPoint, EmbarkQuay};
}

ShipObject* Map_Flagship() {
    WorldObject* flagship = Camp_LiveFlagship();
    // Null when there is no live flagship or it is not a ship object.
    return flagship && flagship->type == OBJ_SHIP ? Ship_From(flagship) : nullptr;
}

std::vector<ShipObject*> Map_PlayerFleet() {
    std::vector<ShipObject*> fleet;
    ShipObject* flagship = Map_Flagship();
    if (!flagship) return fleet;
    fleet.push_back(flagship);
    // A flagship that does not lead a fleet is a fleet of one.
    if (!(flagship->header.flags & OF_FLEET_LEADER)) return fleet;
    ShipObject* member = flagship->nextInFleet;
    // Takes up to memberCount - 1 further ships along nextInFleet, stopping early at a null link
    // or on returning to the flagship. With memberCount 3 the result is the flagship plus two
    // members.
    for (int32_t i = 1; i < flagship->memberCount && member && member != flagship; ++i, member = member->nextInFleet)
        fleet.push_back(member);
    return fleet;
}

void Map_LandFleetAt(int32_t place) {
    int32_t x = 0;
    int32_t y = 0;
    // The landing point is looked up once for the whole fleet. When the place is unknown, the
    // ships keep their positions but are still stopped and anchored.
    const bool known = Map_PlaceLanding(place, &x, &y);
    for (ShipObject* ship : Map_PlayerFleet()) {
        if (known) {
            ship->header.x = x;
            ship->header.y = y;
        }
        ship->currentSpeed = 0;
        ship->header.flags |= OF_ANCHORED;
        Behav_Push(Ship_Object(ship), kOrderDeleteWhenDone, 1, Order_StandBy, kStandByOrder);
    }
}

bool Map_IsShortOfCrew(const ShipObject* ship) {
    // Classes at or past kSailingClassCount are never short of crew. Other ships are compared with
    // column 1 of their class's crew table row.
    return ship->shipClass < kSailingClassCount && ship->sailors < gTuning.crewTable[ship->shipClass][1];
}

void Map_ComputeGaugeScales() {
    const std::vector<ShipObject*> fleet = Map_PlayerFleet();
    int32_t crew = 0;
    // The gauges' crew is the sum over the flagship and its fleet members; it is 0 without a
    // flagship.
    for (const ShipObject* ship : fleet) crew += Map_ShipCrew(ship);
    // Cleared first so stores past the loop and the crew start from zero.
    gGaugeCapacity = {};
    for (size_t store = 0; store < gGaugeCapacity.goods.size(); ++store) {
        const float perShip = static_cast<float>(crew) * kGaugeDays *
                              static_cast<float>(Map_DailyConsumption(static_cast<int32_t>(store)));
        gGaugeCapacity.goods[store] = perShip * static_cast<float>(fleet.size());
    }
    gGaugeCapacity.crew = static_cast<uint16_t>(crew);
}

void Map_CancelLookout() {
    ShipObject* flagship = Map_Flagship();
    // The route is the flagship's behaviour node with code 23; without a flagship or that node, no
    // route is resumed.
    BehaviourNode* route = flagship ? Behav_FindByCode(&flagship->header.root, kRouteOrder) : nullptr;
    Map_EnableLookoutButtons();
    if (route) {
        Behav_DeleteChildren(route);
        // The route's orders are cleared, the current town becomes home, and each fleet leader
        // forms up again, unselected and moving.
        gCampaign.homeTown = gCampaign.currentTown;
        ForEachPlayerShip([](ShipObject* ship) {
            if (!(ship->header.flags & OF_FLEET_LEADER)) return;
            Fleet_FormUp(ship, kFormUpOrder, false);
            ship->header.flags = (ship->header.flags & ~OF_SELECTED) | OF_MOVING;
        });
    }
    ForEachPlayerShip([](ShipObject* ship) {
        // Every player ship, route or not, gets the speed override at full ordered speed.
        ship->header.flags |= OF_SPEED_OVERRIDE;
        ship->orderedSpeed = 255;
    });
    if (flagship) Fleet_ClearInPort(flagship);
    gCourseFlags |= COURSE_UNDER_WAY;
    // Scene mode 1 makes the map's world step update every object again instead of only drawing
    // markers and the flagship.
    gSceneMode = 1;
}
