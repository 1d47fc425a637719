#include "ships/land_landing.h"

#include <algorithm>
#include <climits>

#include "engine/core/flags.h"
#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "ships/ai_groups.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/unit_kinds.h"

namespace {
constexpr uint8_t kFirstLandingBeacon = 8;
constexpr int32_t kMenPerCannon = 4;
constexpr size_t kShoreItems = kLandOfficers;  // the items carried by men: all but the officers

int16_t ToCount(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, 0, INT16_MAX)); }

// Men a boat carries for n of the item.
int32_t MenFor(size_t item, int32_t n) { return item == kLandCannons ? kMenPerCannon * n : n; }

bool IsLandingShip(const ShipObject* ship) {
    return ship->header.side == kSidePlayer && (ship->header.flags & OF_ANCHORED) &&
           !(ship->header.flags & OF_DESTROYED);
}

bool LandingShipNear(const WorldObject* beacon) {
    for (const ShipObject* ship : Land_LandingShips()) {
        if (Math_ApproxDistance(ship->header.x, ship->header.y, beacon->x, beacon->y) <= kLandingShipReach) return true;
    }
    return false;
}

int32_t PirateOfficersAboard(const ShipObject* ship) {
    int32_t count = 0;
    int32_t guard = 0;
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount; ++guard) {
        if (p->type == OBJ_LAND_UNIT && Land_AsUnit(p)->kind == kUnitPirateOfficer) ++count;
        CarriableObject* links = Obj_CarriableLinks(p);
        p = links ? links->nextInCarrier : nullptr;
    }
    return count;
}

void ClearLandingState() {
    LandBattleState& state = gLandBattle;
    state.landingTotals = {};
    state.fleetCounts = {};
    state.shoreCounts = {};
    state.landingGroupCounts = {};
    state.landingMunitions = 0;
    for (LandingBoatGroup& boat : state.boats) {
        boat.counts = {};
        boat.shownItem = 0;
        boat.landIt = 0;
        boat.men = 0;
    }
}

void CountLandingShips() {
    std::array<int64_t, kLandingItemCount> sums{};
    int64_t munitions = 0;
    for (const ShipObject* ship : Land_LandingShips()) {
        sums[kLandMen] += ship->troops;
        sums[kLandMuskets] += ship->muskets;
        sums[kLandGrenades] += ship->grenades;
        sums[kLandPistols] += ship->pistols;
        sums[kLandCannons] += ship->guns;
        sums[kLandOfficers] += std::max(0, PirateOfficersAboard(ship) - 1);
        munitions += std::max(0, ship->munitions);
    }
    LandBattleState& state = gLandBattle;
    state.landingMunitions = static_cast<int32_t>(std::min<int64_t>(munitions, INT32_MAX));
    sums[kLandPowderKegs] = state.landingMunitions / kLandKegWeight;
    for (size_t item = 0; item < kLandingItemCount; ++item) state.fleetCounts[item] = ToCount(sums[item]);
    state.landingTotals = state.fleetCounts;
    state.landingTotals[kLandPowderKegs] = ToCount(state.fleetCounts[kLandPowderKegs] - 1);
}

// The lowest usable landing place's boat, or none when that is out of range: no landing without it.
LandingBoatGroup* LowestBoat() {
    const uint8_t lowest = gLandBattle.lowestPlace;
    if (lowest >= kLandingPlaceCount || !gLandBattle.boats[lowest].landIt) return nullptr;
    return &gLandBattle.boats[lowest];
}

// What the landed boats still want of each item off the ships (men: the cutlass men).
std::array<int32_t, kShoreItems> LandedWants() {
    std::array<int32_t, kShoreItems> wants{};
    for (const LandingBoatGroup& boat : gLandBattle.boats) {
        if (!boat.landIt) continue;
        for (size_t item = 0; item < kShoreItems; ++item) wants[item] += std::max<int16_t>(boat.counts[item], 0);
    }
    return wants;
}

// One of the item off the ship when it has one.
bool TakeItem(ShipObject* ship, size_t item) {
    switch (item) {
        case kLandMen: return ship->troops > 0 && (Ship_RemoveTroops(ship, 1), true);
        case kLandMuskets: return ship->muskets > 0 && (Ship_RemoveMuskets(ship, 1), true);
        case kLandGrenades: return ship->grenades > 0 && (Ship_RemoveGrenades(ship, 1), true);
        case kLandPistols: return ship->pistols > 0 && (Ship_RemovePistols(ship, 1), true);
        case kLandCannons: return ship->guns > 0 && (Ship_RemoveGuns(ship, 1), true);
        default: return ship->munitions >= kLandKegWeight && (Ship_RemoveMunitions(ship, kLandKegWeight), true);
    }
}

// Passes over the ships, one of each wanted item a ship; the men each item taken needs join the
// men owed. Ends when nothing is wanted or a pass took nothing.
int32_t TakeItems(const std::vector<ShipObject*>& ships, std::array<int32_t, kShoreItems>& wants) {
    int32_t extraMen = 0;
    bool took = true;
    while (took && std::any_of(wants.begin() + 1, wants.end(), [](int32_t n) { return n > 0; })) {
        took = false;
        for (ShipObject* ship : ships) {
            for (size_t item = kLandMuskets; item < kShoreItems; ++item) {
                if (wants[item] <= 0 || !TakeItem(ship, item)) continue;
                --wants[item];
                extraMen += MenFor(item, 1);
                took = true;
            }
        }
    }
    return extraMen;
}

void TakeMen(const std::vector<ShipObject*>& ships, int32_t men) {
    bool took = true;
    while (men > 0 && took) {
        took = false;
        for (ShipObject* ship : ships) {
            if (men <= 0 || !TakeItem(ship, kLandMen)) continue;
            --men;
            took = true;
        }
    }
}
}  // namespace

std::vector<ShipObject*> Land_LandingShips() {
    std::vector<ShipObject*> ships;
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship || flagship->type != OBJ_SHIP) return ships;
    ShipObject* first = Ship_From(flagship);
    const ShipObject* leader = Fleet_LeaderOf(first);
    const int32_t count = leader ? Ai_RingWalkLimit(leader->memberCount) : 1;
    ShipObject* ship = first;
    for (int32_t i = 0; i < count && ship; ++i, ship = ship->nextInFleet) {
        if (IsLandingShip(ship)) ships.push_back(ship);
        if (ship->nextInFleet == first) break;
    }
    return ships;
}

int32_t Land_AvailableOfficers() {
    int32_t available = 0;
    for (const ShipObject* ship : Land_LandingShips()) available += std::max(0, PirateOfficersAboard(ship) - 1);
    return available;
}

WorldObject* Marker_FindNearest(int32_t x, int32_t y, uint8_t kind) {
    WorldObject* nearest = nullptr;
    int32_t best = INT32_MAX;
    for (WorldObject* marker = gObjectTypes[OBJ_BEACON].first; marker; marker = marker->nextOfType) {
        if (Land_AsBeacon(marker)->kind != kind) continue;
        const int32_t distance = Math_ApproxDistance(x, y, marker->x, marker->y);
        if (distance < best) {
            best = distance;
            nearest = marker;
        }
    }
    return nearest;
}

bool Marker_FlagLandingPoints() {
    LandBattleState& state = gLandBattle;
    state.usablePlaces = NoLandingPlaces();
    state.lowestPlace = kNoLandingPlace;
    size_t listed = 0;
    for (WorldObject* marker = gObjectTypes[OBJ_BEACON].first; marker; marker = marker->nextOfType) {
        Beacon* beacon = reinterpret_cast<Beacon*>(marker);
        const uint8_t place = static_cast<uint8_t>(beacon->kind - kFirstLandingBeacon);
        if (beacon->kind < kFirstLandingBeacon || place >= kLandingPlaceCount) continue;
        beacon->landingUsable = LandingShipNear(marker) ? 1 : 0;
        LandingBoatGroup& boat = state.boats[place];
        if (!beacon->landingUsable || boat.landIt) continue;
        boat.landIt = 1;
        boat.x = marker->x;
        boat.y = marker->y;
        boat.z = marker->z;
        state.usablePlaces[listed++] = place;
    }
    std::sort(state.usablePlaces.begin(), state.usablePlaces.begin() + static_cast<std::ptrdiff_t>(listed));
    if (listed > 0) state.lowestPlace = state.usablePlaces[0];
    return listed > 0;
}

bool Land_PrepareLanding() {
    ClearLandingState();
    const bool usable = Marker_FlagLandingPoints();
    if (usable) CountLandingShips();
    return usable;
}

void Land_TakeCrewFromShips() {
    if (!LowestBoat()) return;
    const std::vector<ShipObject*> ships = Land_LandingShips();
    std::array<int32_t, kShoreItems> wants = LandedWants();
    const int32_t extraMen = TakeItems(ships, wants);
    TakeMen(ships, extraMen + wants[kLandMen]);
    Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
}
