// The end of the land battle: what was taken is shared over the fleet and leaves the town, the
// surviving landing party goes back aboard, the accepted goods reach the ships; or the party is
// left ashore.
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "engine/gfx/math.h"
#include "landbattle/land_recount.h"
#include "landbattle/land_setup.h"
#include "landbattle/markers.h"
#include "landbattle/unit_chain.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_landing.h"
#include "ships/land_terms.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/unit_kinds.h"

namespace {
constexpr int32_t kChestShipReach = 81920;

bool InLandingParty(const LandUnit* unit) { return unit->kind >= kUnitPirateGreen && unit->kind <= kUnitCannon; }

bool NearChest(const ShipObject* ship, const WorldObject* chest) {
    return Math_ApproxDistance(ship->header.x, ship->header.y, chest->x, chest->y) <= kChestShipReach;
}

int32_t AddClamped(int32_t to, int64_t pesos) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{to} + pesos, INT32_MIN, INT32_MAX));
}

// The ships that share: the whole fleet, or those near the revealed chest (all of them once the
// town surrendered); none when only the chest's ships share and no chest is revealed.
std::vector<ShipObject*> SharingShips(bool nearChestOnly, const WorldObject* chest) {
    if (nearChestOnly && !chest) return {};
    std::vector<ShipObject*> ships = Land_FleetShips();
    if (!nearChestOnly || gTownSurrendered) return ships;
    std::erase_if(ships, [chest](const ShipObject* ship) { return !NearChest(ship, chest); });
    return ships;
}

void ShareTaken(bool nearChestOnly, const WorldObject* chest) {
    LandBattleState& state = gLandBattle;
    const std::vector<ShipObject*> ships = SharingShips(nearChestOnly, chest);
    if (!ships.empty()) {
        TownRecord* town = Land_LoadedTown();
        if (town) town->wealth = std::max(0.0f, town->wealth - static_cast<float>(state.moneyTaken));
        const float jewelPrice = town ? town->price[kGoodJewels] : 0.0f;
        const float jewels = jewelPrice > 0.0f ? state.jewelsTaken / jewelPrice : static_cast<float>(state.jewelsTaken);
        const auto count = static_cast<int32_t>(ships.size());
        for (ShipObject* ship : ships) {
            Ship_AddCargo(ship, kGoodJewels, jewels / static_cast<float>(count));
            ship->pesos = AddClamped(ship->pesos, state.moneyTaken / count);
        }
        // The screens after a land battle (the victory screen first) show the fleet's new gold.
        Camp_CacheTotalGold();
    }
    state.moneyTaken = state.jewelsTaken = 0;
    gRansomTotal = 0;
}

// The first ship of the fleet near the revealed chest takes the party back, the flagship once the
// town surrendered.
ShipObject* ReembarkShip(ShipObject* flagship, const WorldObject* chest) {
    if (gTownSurrendered) return flagship;
    if (!chest) return nullptr;
    for (ShipObject* ship : Land_FleetShips()) {
        if (NearChest(ship, chest)) return ship;
    }
    return nullptr;
}

// A man brings his musket, pistol or (while he has one left) grenade; a gun comes with the men at
// its manned places, its men sent out coming back on their own.
void StowUnit(ShipObject* ship, LandUnit* unit) {
    if (unit->kind == kUnitCannon) {
        Ship_AddGuns(ship, 1);
        Ship_AddTroops(ship, Land_MannedPlaces(unit));
        return;
    }
    Ship_AddTroops(ship, 1);
    if (unit->weapon == kWeaponMusket) Ship_AddMuskets(ship, 1);
    if (unit->weapon == kWeaponPistol) Ship_AddPistols(ship, 1);
    if (unit->weapon == kWeaponGrenade && unit->shots > 0) Ship_AddGrenades(ship, 1);
}

void Reembark(ShipObject* ship) {
    bool officers = false;
    Land_ForEachLiveUnit([ship, &officers](LandUnit* unit) {
        if (!unit->active || !InLandingParty(unit)) return;
        if (unit->kind == kUnitPirateOfficer || unit->kind == kUnitPirateCaptain) {
            Ship_AddPerson(ship, &unit->carried.header);
            unit->target = {};
            unit->active = 0;
            officers = true;
            return;
        }
        StowUnit(ship, unit);
        Obj_Destroy(&unit->carried.header);
    });
    if (officers) Ship_ChooseCaptain(ship);
}

// Each accepted good goes over the fleet once and leaves the town's stock.
void ShareAcceptedGoods() {
    TownRecord* town = Land_LoadedTown();
    for (size_t i = 0; i < kOfferGoodCount; ++i) {
        const uint8_t good = gOfferGoods[i];
        const float taken = std::exchange(gOfferGoodsTaken[i], 0.0f);
        if (good >= kGoodCount || !(taken > 0.0f)) continue;
        Land_ShareCargoOverFleet(good, taken);
        if (town) town->stock[good] = std::max(0.0f, town->stock[good] - taken);
    }
}

void ClearPartyCounts() {
    LandBattleState& state = gLandBattle;
    state.landingGroupCounts = {};
    state.namedPersons = state.lastNamedPerson = nullptr;
    state.namedPersonCount = 0;
    state.carriedMoney = state.carriedJewels = 0;
    state.menWithLoot = state.menWithoutLoot = state.menWithPrisoner = state.menWithoutPrisoner = 0;
}
}  // namespace

void Land_EndBattle(bool nearChestOnly) {
    LandBattleState& state = gLandBattle;
    state.moneyTaken = AddClamped(state.moneyTaken, gTownOfferMoney);
    gTownOfferMoney = 0;
    WorldObject* flagshipObject = Camp_LiveFlagship();
    if (flagshipObject && flagshipObject->type == OBJ_SHIP) {
        ShipObject* flagship = Ship_From(flagshipObject);
        const Beacon* beacon = Marker_FindNearest(flagshipObject->x, flagshipObject->y, BEACON_CHEST, 0);
        const WorldObject* chest = beacon ? &beacon->header : nullptr;
        ShareTaken(nearChestOnly, chest);
        if (ShipObject* ship = ReembarkShip(flagship, chest)) Reembark(ship);
        ShareAcceptedGoods();
    }
    ClearPartyCounts();
}

void Land_ShareCargoOverFleet(uint8_t good, float tons) {
    const std::vector<ShipObject*> ships = Land_FleetShips();
    if (ships.empty()) return;
    for (ShipObject* ship : ships) Ship_AddCargo(ship, good, tons / static_cast<float>(ships.size()));
}

void Land_RemoveLandingParty() {
    Land_ForEachLiveUnit([](LandUnit* unit) {
        if (unit->active && InLandingParty(unit)) Obj_Destroy(&unit->carried.header);
    });
    gLandingGroupCounts.fill(0);
}
