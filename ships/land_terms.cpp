#include "ships/land_terms.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/land_orders.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"

int32_t gTownOfferMoney = 0;
std::array<uint8_t, kOfferGoodCount> gOfferGoods = {kNoOfferGood, kNoOfferGood, kNoOfferGood};
std::array<float, kOfferGoodCount> gOfferGoodsLeft{};
std::array<float, kOfferGoodCount> gOfferGoodsTaken{};
std::array<int16_t, kOfferGoodCount> gOfferGoodsStart{};
int32_t gRansomPerCivilian = 0;
int32_t gRansomTotal = 0;
uint8_t gPrisonersToDispose = 0;
int32_t gMenAshoreCountdown = 0;
int32_t gLandMoneyTaken = 0;
std::array<char, kDialogTextBytes> gDialogText{};

namespace {
constexpr int32_t kChestReach = 81920;
constexpr int32_t kMenPerGun = 4;

bool InLandingParty(const LandUnit* unit) { return unit->kind >= kUnitPirateGreen && unit->kind <= kUnitCannon; }

TownRecord* LoadedTown() {
    const int32_t town = gLoadedTown;
    return town >= 0 && town < kTownCount ? &gTowns[static_cast<size_t>(town)] : nullptr;
}

ShipObject* Flagship() {
    WorldObject* object = Camp_LiveFlagship();
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

// Calls fn on each ship of the flagship's fleet from its leader, as many as the leader counts.
template <typename Fn>
void ForEachFleetShip(Fn fn) {
    ShipObject* flagship = Flagship();
    ShipObject* leader = flagship ? Fleet_LeaderOf(flagship) : nullptr;
    if (!leader) leader = flagship;
    const int32_t count = leader ? std::max(1, leader->memberCount) : 0;
    ShipObject* ship = leader;
    for (int32_t i = 0; i < count && ship; ++i, ship = ship->nextInFleet) fn(ship);
}

template <typename Fn>
void ForEachObject(ObjectType type, Fn fn) {
    WorldObject* object = gObjectTypes[type].first;
    while (object) {
        WorldObject* next = object->nextOfType;
        if (!(object->flags & OF_DESTROYED)) fn(object);
        object = next;
    }
}

int32_t BuildingMoneyLoot() {
    int64_t sum = 0;
    ForEachObject(OBJ_BUILDING, [&sum](WorldObject* o) { sum += Land_AsBuilding(o)->moneyLoot; });
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void AddTaken(int64_t pesos) {
    gLandMoneyTaken = static_cast<int32_t>(std::clamp<int64_t>(gLandMoneyTaken + pesos, INT32_MIN, INT32_MAX));
}

// The buildings' remaining loot, money and jewels alike, goes to what was taken.
void TakeBuildingLoot() {
    ForEachObject(OBJ_BUILDING, [](WorldObject* o) {
        Building* building = Land_AsBuilding(o);
        AddTaken(int64_t{building->moneyLoot} + building->jewelLoot);
        building->moneyLoot = building->jewelLoot = 0;
    });
}

void SetDialogText(const std::string& utf8) {
    const std::string text = Text_ToCp1252(utf8);
    const size_t n = std::min(text.size(), gDialogText.size() - 1);
    std::copy_n(text.begin(), n, gDialogText.begin());
    gDialogText[n] = '\0';
}

bool OfferMoney(const TownRecord& town) {
    gTownOfferMoney = 0;
    if (!(town.wealth > 0.0f)) return false;
    const int32_t percent = Rand_Next() % 11 + 50;
    gTownOfferMoney = static_cast<int32_t>(percent * (BuildingMoneyLoot() * 0.01));
    return gTownOfferMoney > 0;
}

bool OfferGood(const TownRecord& town, size_t i) {
    const uint8_t good = town.goodsOrder[i];
    gOfferGoods[i] = kNoOfferGood;
    gOfferGoodsLeft[i] = 0.0f;
    if (good >= kGoodCount || !(town.stock[good] > 0.0f)) return false;
    const double stock = town.stock[good];
    const int32_t rate = Rand_Next() % 6 + 20;
    gOfferGoods[i] = good;
    gOfferGoodsLeft[i] = static_cast<float>(stock - stock / (rate * 0.01 + 1.0));
    return gOfferGoodsLeft[i] > 0.0f;
}

// The ships that share the money: the whole fleet, or those near the revealed chest.
std::vector<ShipObject*> SharingShips(bool nearChestOnly, const WorldObject* chest) {
    std::vector<ShipObject*> ships;
    ForEachFleetShip([&](ShipObject* ship) {
        const WorldObject* o = Ship_Object(ship);
        const bool near = !chest || Math_ApproxDistance(o->x, o->y, chest->x, chest->y) < kChestReach;
        if (!nearChestOnly || gTownSurrendered || near) ships.push_back(ship);
    });
    return ships;
}

void ShareMoney(bool nearChestOnly, const WorldObject* chest) {
    if (nearChestOnly && !chest) return;
    const std::vector<ShipObject*> ships = SharingShips(nearChestOnly, chest);
    if (ships.empty()) return;
    if (TownRecord* town = LoadedTown()) town->wealth = std::max(0.0f, town->wealth - gLandMoneyTaken);
    const int32_t share = gLandMoneyTaken / static_cast<int32_t>(ships.size());
    for (ShipObject* ship : ships) ship->pesos += share;
}

// The ship the party goes back aboard: the flagship once the town surrendered, else the first of
// the fleet near the revealed chest.
ShipObject* ReembarkShip(const WorldObject* chest) {
    if (gTownSurrendered) return Flagship();
    ShipObject* found = nullptr;
    if (!chest) return found;
    ForEachFleetShip([&](ShipObject* ship) {
        const WorldObject* o = Ship_Object(ship);
        if (!found && Math_ApproxDistance(o->x, o->y, chest->x, chest->y) < kChestReach) found = ship;
    });
    return found;
}

void AddSmallArm(ShipObject* ship, uint8_t weapon) {
    if (weapon == kWeaponGrenade) Ship_AddGrenades(ship, 1);
    if (weapon == kWeaponPistol) Ship_AddPistols(ship, 1);
    if (weapon == kWeaponMusket) Ship_AddMuskets(ship, 1);
}

void Reembark(ShipObject* ship) {
    ForEachObject(OBJ_LAND_UNIT, [ship](WorldObject* o) {
        LandUnit* unit = Land_AsUnit(o);
        if (!unit->active || !InLandingParty(unit)) return;
        if (unit->kind == kUnitPirateOfficer || unit->kind == kUnitPirateCaptain) {
            Ship_AddPerson(ship, o);
            unit->target = {};
            unit->active = 0;
            return;
        }
        if (unit->kind == kUnitCannon) {
            Ship_AddGuns(ship, 1);
            Ship_AddTroops(ship, kMenPerGun);
        } else {
            Ship_AddTroops(ship, 1);
            AddSmallArm(ship, unit->weapon);
        }
        Obj_Destroy(o);
    });
}

// Each accepted good goes over the fleet once and leaves the town's stock.
void ShareAcceptedGoods() {
    TownRecord* town = LoadedTown();
    for (size_t i = 0; i < kOfferGoodCount; ++i) {
        const uint8_t good = gOfferGoods[i];
        const float taken = gOfferGoodsTaken[i];
        gOfferGoodsTaken[i] = 0.0f;
        if (good >= kGoodCount || !(taken > 0.0f)) continue;
        Land_ShareCargoOverFleet(good, taken);
        if (town) town->stock[good] = std::max(0.0f, town->stock[good] - taken);
    }
}
}  // namespace

bool Land_BuildGoodsOffer() {
    gDialogText[0] = '\0';
    gOfferGoodsTaken.fill(0.0f);
    const TownRecord* town = LoadedTown();
    if (!town) {
        gTownOfferMoney = 0;
        gOfferGoods.fill(kNoOfferGood);
        gOfferGoodsLeft.fill(0.0f);
        return false;
    }
    bool offered = OfferMoney(*town);
    for (size_t i = 0; i < kOfferGoodCount; ++i) offered = OfferGood(*town, i) || offered;
    return offered;
}

void Land_CollectLoot() {
    ForEachObject(OBJ_LAND_UNIT, [](WorldObject* o) {
        LandUnit* unit = Land_AsUnit(o);
        if (unit->kind < kUnitPirateGreen || unit->kind > kUnitPirateCaptain) return;
        if (unit->money > 0) AddTaken(unit->money);
        if (unit->jewels > 0) AddTaken(unit->jewels);
        unit->money = std::min(unit->money, 0);
        unit->jewels = std::min(unit->jewels, 0);
    });
}

void Land_BuildRansomReport() {
    TakeBuildingLoot();
    Land_CollectLoot();
    std::string text;
    if (gLandMoneyTaken > 0) text += "Vous avez pris\n" + std::to_string(gLandMoneyTaken) + " pesos\n";
    if (gCapturedFighters > 0) text += "Vous avez capturé\n" + std::to_string(gCapturedFighters) + " Combattants.\n\n";
    gRansomTotal = gRansomHeads > 0 ? gRansomPerCivilian * gRansomHeads : 0;
    if (gRansomHeads > 0) {
        text +=
            "La ville vous offre une rançon de " + std::to_string(gRansomPerCivilian) + " pesos pour chaque civil.\n";
        text += "Total " + std::to_string(gRansomTotal) + " pesos.\n\n";
    }
    gPrisonersToDispose = gCapturedFighters > 0 ? 1 : 0;
    text += gPrisonersToDispose ? "Vous pouvez disposer des prisonniers,\npiller la ville " : "Piller la ville ";
    SetDialogText(text + "ou partir.\n\n");
}

void Land_EndBattle(bool nearChestOnly) {
    AddTaken(gTownOfferMoney);
    gTownOfferMoney = 0;
    ShipObject* flagship = Flagship();
    const WorldObject* chest = nullptr;
    if (flagship && gLandQueries.findNearestMarker) {
        const WorldObject* o = Ship_Object(flagship);
        chest = gLandQueries.findNearestMarker(o->x, o->y, kBeaconTreasureChest, 0);
    }
    if (flagship) {
        ShareMoney(nearChestOnly, chest);
        gLandMoneyTaken = 0;
        gRansomTotal = 0;
    }
    if (ShipObject* ship = ReembarkShip(chest)) Reembark(ship);
    ShareAcceptedGoods();
    gLandingGroupCounts.fill(0);
    gRansomHeads = 0;
    gCapturedFighters = 0;
}

void Land_ShareCargoOverFleet(uint8_t good, float tons) {
    int32_t ships = 0;
    ForEachFleetShip([&ships](ShipObject*) { ++ships; });
    if (ships == 0) return;
    ForEachFleetShip([&](ShipObject* ship) { Ship_AddCargo(ship, good, tons / static_cast<float>(ships)); });
}

void Land_RemoveLandingParty() {
    ForEachObject(OBJ_LAND_UNIT, [](WorldObject* o) {
        const LandUnit* unit = Land_AsUnit(o);
        if (unit->active && InLandingParty(unit)) Obj_Destroy(o);
    });
    gLandingGroupCounts.fill(0);
}
