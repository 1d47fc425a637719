// Readying a landing and taking the landed party off the ships: the landing places a player's
// ship lies by, what the landing ships carry, and the men and stores the boats took ashore.
#include "ships/land_landing.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "engine/core/flags.h"
#include "landbattle/land_ground.h"
#include "landbattle/land_recount.h"
#include "landbattle/land_setup.h"
#include "landbattle/markers.h"
#include "runtime/campaign.h"
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// Passed as the kind to Marker_FlagLandingPoints so that it marks the boat of every usable place
// instead of looking up one place.
constexpr int16_t kAllLandingPlaces = -1;
// Each cannon taken off a ship owes this many men, on top of the cutlass men the boats want.
constexpr int32_t kMenPerGun = 4;
constexpr size_t kShoreItems = kLandOfficers;  // the items men carry ashore: all but the officers

// Clamps to 0..INT16_MAX: 40000 gives 32767 and -5 gives 0.
int16_t ToCount(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, 0, INT16_MAX)); }

// The landing's counts, the town kinds' courage and captures and the boats start empty.
void ClearLandingState() {
    LandBattleState& state = gLandBattle;
    state.liveTownPeople = 0;
    state.landingTotals = {};
    state.fleetCounts = {};
    state.shoreCounts = {};
    state.landingGroupCounts = {};
    state.landingMunitions = 0;
    state.townCourage = {};
    state.capturedCounts = {};
    state.landingLiveCounts = {};
    state.landingCourage = {};
    // Boat positions are kept. With landIt at 0, no boat counts in LandedWants until
    // Marker_FlagLandingPoints marks it again.
    for (LandingBoatGroup& boat : state.boats) {
        boat.counts = {};
        boat.shownItem = 0;
        boat.landIt = 0;
        boat.men = 0;
    }
}

// What the landed boats want of each item off the ships (men: the cutlass men).
std::array<int32_t, kShoreItems> LandedWants() {
    std::array<int32_t, kShoreItems> wants{};
    for (const LandingBoatGroup& boat : gLandBattle.boats) {
        if (!boat.landIt) continue;
        // Negative boat counts count as none wanted.
        for (size_t item = 0; item < kShoreItems; ++item) wants[item] += std::max<int16_t>(boat.counts[item], 0);
    }
    return wants;
}

// One of the item off the ship when it has one.
bool TakeItem(ShipObject* ship, size_t item) {
    switch (item) {
        // The comma operator removes one and then yields true; a ship with none of the item is
        // left untouched.
        case kLandMen: return ship->troops > 0 && (Ship_RemoveTroops(ship, 1), true);
        case kLandMuskets: return ship->muskets > 0 && (Ship_RemoveMuskets(ship, 1), true);
        case kLandGrenades: return ship->grenades > 0 && (Ship_RemoveGrenades(ship, 1), true);
        case kLandPistols: return ship->pistols > 0 && (Ship_RemovePistols(ship, 1), true);
        case kLandCannons: return ship->guns > 0 && (Ship_RemoveGuns(ship, 1), true);
        // Any other item index is a powder keg, and takes a whole keg weight of munitions.
        default: return ship->munitions >= kLandKegWeight && (Ship_RemoveMunitions(ship, kLandKegWeight), true);
    }
}

// Rounds over the ships, one of each wanted item a ship; the men an item taken needs are owed.
// Ships short of what was chosen end the rounds at the first round that took nothing.
int32_t TakeItems(const std::vector<ShipObject*>& ships, std::array<int32_t, kShoreItems>& wants) {
    int32_t menOwed = 0;
    bool took = true;
    // Stops when nothing more is wanted or a full round over the ships took nothing. For example,
    // 3 muskets wanted and one ship holding 2: rounds one and two take one each, round three takes
    // none, and 1 stays wanted.
    while (took && std::any_of(wants.begin(), wants.end(), [](int32_t n) { return n > 0; })) {
        took = false;
        for (ShipObject* ship : ships) {
            for (size_t item = 0; item < kShoreItems; ++item) {
                if (wants[item] <= 0 || !TakeItem(ship, item)) continue;
                --wants[item];
                // A musket, pistol, grenade or keg owes one man and a cannon owes four. Cutlass
                // men are not owed; they come from what is still wanted of them.
                if (item != kLandMen) menOwed += item == kLandCannons ? kMenPerGun : 1;
                took = true;
            }
        }
    }
    // For 5 cutlass men, 1 cannon and 2 muskets wanted, suppose the rounds take the cannon and the
    // muskets but no men. This gives 4 + 2 owed plus 5 still wanted = 11.
    return menOwed + wants[kLandMen];
}

// Takes one man per ship per round until the count is met or a round finds no troops; whatever is
// short stays untaken.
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

bool Marker_FlagLandingPoints(int16_t kind, WorldPoint* point) {
    LandBattleState& state = gLandBattle;
    state.usablePlaces = NoLandingPlaces();
    state.lowestPlace = kNoLandingPlace;
    std::array<const WorldObject*, kLandingPlaceCount> usable{};
    size_t listed = 0;
    for (WorldObject* object = gObjectTypes[OBJ_BEACON].first; object; object = object->nextOfType) {
        Beacon* beacon = Land_AsBeacon(object);
        if ((object->flags & OF_DESTROYED) || beacon->kind < BEACON_FIRST_LANDING || beacon->kind > BEACON_LAST_LANDING)
            continue;
        ShipObject* ship = Marker_FindLandingShipNear(nullptr, object->x, object->y);
        // Overwritten at every landing beacon, so it ends as the ship found near the last beacon
        // scanned, or empty.
        gLandBattle.chestShip = ship ? Obj_MakeRef(Ship_Object(ship)) : ObjRef{};
        beacon->landingUsable = ship ? 1 : 0;
        // Beacon kinds from BEACON_FIRST_LANDING to BEACON_LAST_LANDING become place indices 0 and
        // up.
        const auto place = static_cast<size_t>(beacon->kind - BEACON_FIRST_LANDING);
        // A place is listed once, at its first beacon.
        if (!ship || usable[place]) continue;
        usable[place] = object;
        state.usablePlaces[listed++] = static_cast<uint8_t>(place);
    }
    const auto end = state.usablePlaces.begin() + static_cast<std::ptrdiff_t>(listed);
    // Stays kNoLandingPlace when no place was listed.
    if (listed > 0) state.lowestPlace = *std::min_element(state.usablePlaces.begin(), end);
    if (kind == kAllLandingPlaces) {
        // Each usable place's boat takes the position of that place's first beacon and is marked
        // to land.
        for (size_t place = 0; place < kLandingPlaceCount; ++place) {
            if (!usable[place]) continue;
            LandingBoatGroup& boat = state.boats[place];
            boat.x = usable[place]->x;
            boat.y = usable[place]->y;
            boat.z = usable[place]->z;
            boat.landIt = 1;
        }
        return listed > 0;
    }
    // For a single kind, the result is false when the kind is out of range or the place has no
    // ship near. The point is filled only when one is given.
    const int32_t place = kind - BEACON_FIRST_LANDING;
    if (place < 0 || place >= static_cast<int32_t>(kLandingPlaceCount) || !usable[static_cast<size_t>(place)])
        return false;
    const WorldObject* beacon = usable[static_cast<size_t>(place)];
    if (point) *point = {beacon->x, beacon->y, beacon->z};
    return true;
}

void Land_CountLandingCrew() {
    std::array<int64_t, kLandingItemCount> sums{};
    int64_t munitions = 0;
    for (const ShipObject* ship : Land_LandingShips()) {
        sums[kLandMen] += ship->troops;
        sums[kLandMuskets] += ship->muskets;
        sums[kLandGrenades] += ship->grenades;
        sums[kLandPistols] += ship->pistols;
        sums[kLandCannons] += ship->guns;
        // Provisions count as munitions here; negative values in either field add nothing.
        munitions += int64_t{std::max(0, ship->munitions)} + std::max(0, ship->provisionWord);
    }
    sums[kLandOfficers] = Land_AvailableOfficers();
    LandBattleState& state = gLandBattle;
    state.landingMunitions = static_cast<int32_t>(std::min<int64_t>(munitions, INT32_MAX));
    // Integer division, so a remainder below one keg weight gives no keg.
    sums[kLandPowderKegs] = state.landingMunitions / kLandKegWeight;
    for (size_t item = 0; item < kLandingItemCount; ++item) state.fleetCounts[item] = ToCount(sums[item]);
    state.landingTotals = state.fleetCounts;
    // The totals offer one keg fewer than the fleet holds, never below 0.
    state.landingTotals[kLandPowderKegs] = ToCount(state.fleetCounts[kLandPowderKegs] - 1);
    state.standingAtSetup = gCampaign.standing;
}

bool Land_PrepareLanding() {
    // The ground map is locked and the state cleared before the places are flagged. The crew is
    // counted only when some place is usable, yet the battle state is reset and the scene flags
    // are set either way.
    Land_LockGroundMap();
    ClearLandingState();
    const bool usable = Marker_FlagLandingPoints(kAllLandingPlaces, nullptr);
    if (usable) Land_CountLandingCrew();
    Land_ResetBattleState();
    gSceneReady = 1;
    gLandFightActive = 1;
    return usable;
}

void Land_TakeCrewFromShips() {
    const std::vector<ShipObject*> ships = Land_LandingShips();
    // Only boats marked to land add their wants. Items are taken first, then the men they owe
    // along with the cutlass men still wanted, before the party is recounted.
    std::array<int32_t, kShoreItems> wants = LandedWants();
    TakeMen(ships, TakeItems(ships, wants));
    Land_RecountLandingParty();
    Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
}
