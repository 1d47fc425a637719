/*
 * Creates computer ships at a town in three families: trading ships (cargo, merchant, warship),
 * guards and pirate hunters; it also removes all computer ships. Every spawn follows one order.
 * CreateFor makes the ship and resets its fields; the ship is then placed, crewed and armed within
 * the room Npc_FitAmount leaves, and given its standing, rigging and officers. Finally it gets
 * stores, an optional bottom stop order, a captain and placement. Room is hold capacity less the
 * current load, so anything that raised the load earlier leaves less room for later additions. The
 * town hunter variant also gives back its berth and sends the ship wandering at once.
 */
#include "economy/npc_spawn.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "economy/npc_behaviours.h"
#include "economy/npc_fields.h"
#include "economy/ship_draws.h"
#include "economy/town_placement.h"
#include "economy/town_ships.h"
#include "economy/world_seams.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign_names.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/startup_tables.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_orders.h"
#include "ships/ship_refit.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"

namespace {
// Days in port are 50 plus a draw below 1000, so 50..1049.
constexpr int32_t kStayBase = 50;
constexpr int32_t kStaySpread = 1000;
// Munitions wanted: ten rounds of the per-gun amount for each gun.
constexpr int64_t kMunitionsRounds = 10;
// Days of provisions for each of the four stores.
constexpr std::array<int32_t, kProvisionStores> kProvisionDays = {7, 6, 4, 5};
constexpr uint8_t kOfficerKind = 2;
constexpr uint8_t kWeaponOfficer = 25;
constexpr uint32_t kGuardFlags = OF_NEW | OF_SPEED_OVERRIDE;
constexpr uint32_t kScreensAtSea = OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE;
constexpr uint32_t kStopInsert = BEHAV_DELETE_WHEN_DONE;
// Depth limit for the bottom stop order: the largest uint32_t.
constexpr uint32_t kNoDepthLimit = 0xffffffff;

// Cargo allowance in tons, by role row 0 or 1 and ship class 0..7. A zero cell gives no allowance;
// Npc_CargoAllowance scales a cell by kLoadPerTon.
constexpr std::array<std::array<int32_t, 8>, 2> kAllowanceTons = {{
    {170, 100, 70, 55, 25, 13, 0, 0},
    {120, 70, 35, 35, 0, 0, 0, 0},
}};

struct Point {
    int32_t x;
    int32_t y;
};

// A sea-chart node's position; the town's own when the node is not in the loaded chart.
Point NodeOrTown(int32_t node, uint8_t town) {
    if (node >= 0 && static_cast<size_t>(node) < gSeaChart.size()) {
        return {gSeaChart[static_cast<size_t>(node)].x, gSeaChart[static_cast<size_t>(node)].y};
    }
    return {gTowns[town].x, gTowns[town].y};
}

// Ships spawned at a pirate-owned town take kNationLocal; every other town's owner is used as is.
uint8_t SpawnNation(uint8_t town) {
    const uint8_t owner = gTowns[town].nation;
    return owner == kNationPirate ? static_cast<uint8_t>(kNationLocal) : owner;
}

ShipDrawKey KeyOf(const ShipObject* ship) { return {ship->npcRole, ship->shipClass}; }

void SetTowns(ShipObject* ship, uint8_t town) {
    ship->homeTown = town;
    ship->lastTown = town;
    ship->destinationTown = town;
}

// Adds guns, sailors, gunners and marines in that order, each cut to the room left at that moment.
// Gunners are counted from ship->guns as read after Ship_AddGuns.
void AddFittedCrew(ShipObject* ship) {
    const ShipDrawKey key = KeyOf(ship);
    const TuningBlock& t = gTuning;
    Ship_AddGuns(ship, Npc_FitAmount(ship, Npc_PickCannonCount(key.role, key.shipClass), t.gunWeight));
    Ship_AddSailors(ship, Npc_FitAmount(ship, Npc_PickSailorCount(&key), t.manWeight));
    const int64_t gunners = static_cast<int64_t>(ship->guns) * Npc_PickGunnersPerGun(key.role, key.shipClass);
    Ship_AddGunners(ship, Npc_FitAmount(ship, gunners, t.manWeight));
    Ship_AddTroops(ship, Npc_FitAmount(ship, Npc_PickMarineCount(&key), t.manWeight));
}

void SetStanding(ShipObject* ship, int8_t level) {
    Npc_SetAttitude(ship, level);
    Npc_SetStandingTotal(ship, level);
    Npc_SetStanding(ship, 0);
}

void FreshRigging(ShipObject* ship) {
    Ship_ResetGunDecks(ship);
    Ship_ResetMasts(ship);
    Ship_UpdateNearFar(ship);
    Obj_UpdateBucket(Ship_Object(ship));
}

// The common start of every spawn: the ship, its nation, role and towns.
ShipObject* CreateFor(uint8_t town, uint8_t role, uint8_t fleetType) {
    // Rejects towns at or beyond kTownCount and roles for which no ship class is drawn. It then
    // zeroes the berths, incident flags and allowance, and sets home, last and destination town to
    // the spawn town.
    if (town >= kTownCount) return nullptr;
    const uint8_t shipClass = Npc_PickShipClass(role);
    if (shipClass == kNoShipClass) return nullptr;
    ShipObject* ship = Ship_Create(shipClass, SpawnNation(town));
    if (!ship) return nullptr;
    ship->npcRole = role;
    ship->fleetType = fleetType;
    ship->header.screenMask = kScreensAtSea;
    ship->loadFactor = 0;
    ship->riggingCondition = 255;
    ship->berth = 0;
    Npc_SetDepartureBerth(ship, 0);
    Npc_SetIncidentFlags(ship, 0);
    Npc_SetTradeAllowance(ship, 0.0f);
    SetTowns(ship, town);
    return ship;
}

void PlaceAt(ShipObject* ship, Point point) {
    ship->header.x = point.x;
    ship->header.y = point.y;
}

uint8_t DrawOfficerCount(const ShipObject* ship) {
    const ShipDrawKey key = KeyOf(ship);
    return Npc_PickOfficerCount(&key);
}

void AddOfficers(ShipObject* ship, int32_t count) {
    for (int32_t i = 0; i < count; ++i) Npc_AddOfficer(ship);
}

// Fills stores before the captain is chosen and placement is finished. bottomOrder pushes
// Order_Stop with no depth limit; trading ships and hunters pass true, guards pass false.
void Finish(ShipObject* ship, bool bottomOrder) {
    Npc_FillStores(ship);
    if (bottomOrder) Order_Push(ship, kStopInsert, kNoDepthLimit, Order_Stop, ORDER_COMPUTER_STOP);
    Ship_ChooseCaptain(ship);
    Ship_FinishPlacement(ship);
}

ShipObject* SpawnTrading(uint8_t town, uint8_t role) {
    ShipObject* ship = CreateFor(town, role, FLEET_TRADE);
    if (!ship) return nullptr;
    // Trading ships start at the town's own position. For a home country they start at chart node
    // 0, or at the town's position when node 0 is not in the chart.
    PlaceAt(ship, town < kFirstHomeCountry ? Point{gTowns[town].x, gTowns[town].y} : NodeOrTown(0, town));
    ship->header.flags |= OF_SPEED_OVERRIDE;
    Fleet_SetInPort(ship);
    ship->stayInPort = static_cast<int16_t>(Rand_Next() % kStaySpread + kStayBase);
    // The allowance is stored as a float in load units, from the role and the class picked at
    // creation.
    Npc_SetTradeAllowance(ship, static_cast<float>(Npc_CargoAllowance(role, ship->shipClass)));
    Ship_SelectSprite(ship);
    AddFittedCrew(ship);
    // At most one musket per marine, fewer when the muskets' weight exceeds the room left.
    Ship_AddMuskets(ship, Npc_FitAmount(ship, ship->troops, gTuning.musketWeight));
    SetStanding(ship, Town_GetAttitudeLevel(town));
    FreshRigging(ship);
    // The drawn officer count is cut by man weight against the room left.
    AddOfficers(ship, Npc_FitAmount(ship, DrawOfficerCount(ship), gTuning.manWeight));
    Finish(ship, true);
    return ship;
}
}  // namespace

ShipObject* Npc_SpawnCargoShip(uint8_t town) { return SpawnTrading(town, kRoleCargo); }
ShipObject* Npc_SpawnMerchantShip(uint8_t town) { return SpawnTrading(town, kRoleMerchant); }
ShipObject* Npc_SpawnWarship(uint8_t town) { return SpawnTrading(town, kRoleWarship); }

ShipObject* Npc_SpawnGuardShip(uint8_t town) {
    ShipObject* ship = CreateFor(town, kRoleGuard, FLEET_GUARD);
    if (!ship) return nullptr;
    // Guards start on their town's dock node, marked new with the speed override, and run in
    // normal mode with no bottom stop order.
    PlaceAt(ship, NodeOrTown(gTowns[town].dockNode, town));
    ship->header.flags |= kGuardFlags;
    ship->header.update = Ship_NormalMode;
    ship->stayInPort = static_cast<int16_t>(Rand_Next() % kStaySpread + kStayBase);
    Ship_SelectSprite(ship);
    AddFittedCrew(ship);
    // Guards carry a musket, a pistol and a grenade for every marine, whatever their weight.
    Ship_AddMuskets(ship, ship->troops);
    Ship_AddPistols(ship, ship->troops);
    Ship_AddGrenades(ship, ship->troops);
    SetStanding(ship, Town_GetAttitudeLevel(town));
    FreshRigging(ship);
    // A guard always gets exactly one officer, with no room check.
    Npc_AddOfficer(ship);
    Finish(ship, false);
    return ship;
}

ShipObject* Npc_SpawnHunterShip(uint8_t town) {
    ShipObject* ship = CreateFor(town, kRoleHunter, FLEET_PIRATEHUNTER);
    if (!ship) return nullptr;
    PlaceAt(ship, {gTowns[town].x, gTowns[town].y});
    ship->header.flags |= OF_MOVING;
    ship->header.update = Ship_NormalMode;
    ship->stayInPort = static_cast<int16_t>(Rand_Next() % kStaySpread + kStayBase);
    Ship_SelectSprite(ship);
    AddFittedCrew(ship);
    Ship_AddMuskets(ship, Npc_FitAmount(ship, ship->troops, gTuning.musketWeight));
    // A hunter's standing is the town's attitude base less its adjustment, not the town attitude
    // level the other spawns use.
    SetStanding(ship, static_cast<int8_t>(gTowns[town].attitudeBase - gTowns[town].attitudeAdjust));
    FreshRigging(ship);
    // The count is drawn anew after each officer, so a hunter's officers vary more.
    int32_t made = 0;
    // Example: a first draw of 3 allows one officer; if the second draw is 1, the loop stops at
    // one.
    while (made < Npc_FitAmount(ship, DrawOfficerCount(ship), gTuning.manWeight)) {
        Npc_AddOfficer(ship);
        ++made;
    }
    Finish(ship, true);
    return ship;
}

ShipObject* Npc_SpawnTownHunter(uint8_t town) {
    ++gWorldSeamCalls.hunterSpawns;
    ShipObject* ship = Npc_SpawnHunterShip(town);
    if (!ship) return nullptr;
    // Moves the new hunter to its last town and records its berth as the departure berth, with a
    // negative berth stored as 0. It then arranges the formation, gives the berth back, and stops
    // the fleet (passing true except in battle). Finally it runs one wander tick so the ship has a
    // target at once.
    Npc_PlaceAtTown(ship, ship->lastTown);
    Npc_SetDepartureBerth(ship, std::max<int16_t>(ship->berth, 0));
    Npc_ArrangeFormation(ship);
    Npc_ReleaseBerth(ship, ship->lastTown);
    Fleet_StopAll(ship, gScreenId.load() != SCREEN_BATTLE);
    Npc_WanderTick(Ship_Object(ship));
    return ship;
}

void Npc_RemoveComputerShips() {
    ++gWorldSeamCalls.computerShipRemovals;
    std::vector<WorldObject*> ships;
    // Copies the type list into a vector before destroying anything, so no object is destroyed
    // while its nextOfType link is being followed. Ships already destroyed and ships on the
    // player's side are kept.
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) ships.push_back(o);
    for (WorldObject* o : ships) {
        if (!(o->flags & OF_DESTROYED) && o->side != kSidePlayer) Obj_Destroy(o);
    }
}

// Zero for role 2 and up or class 8 and up; role 0 with class 1 gives 100 x kLoadPerTon.
int32_t Npc_CargoAllowance(uint8_t role, uint8_t shipClass) {
    if (role >= kAllowanceTons.size() || shipClass >= kAllowanceTons[0].size()) return 0;
    return kAllowanceTons[role][shipClass] * kLoadPerTon;
}

// Capacity in load units, from the tuning table; classes at or above kSailingClassCount have none.
int64_t Npc_HoldCapacity(const ShipObject* ship) {
    if (ship->shipClass >= kSailingClassCount) return 0;
    return static_cast<int64_t>(gTuning.holdCapacity[ship->shipClass]) * kLoadPerTon;
}

// Room is capacity less current load. Nothing fits when wanted is 0 or below, or when the load
// already exceeds capacity. A weight of 0 or below lets everything wanted through. Example: room
// 600, weight 50, wanted 20 gives min(20, 12) = 12. The result is clamped to INT32_MAX.
int32_t Npc_FitAmount(const ShipObject* ship, int64_t wanted, int64_t unitWeight) {
    const int64_t room = Npc_HoldCapacity(ship) - ship->load;
    if (wanted <= 0 || room < 0) return 0;
    const int64_t fits = unitWeight > 0 ? std::min(wanted, room / unitWeight) : wanted;
    return static_cast<int32_t>(std::min<int64_t>(fits, INT32_MAX));
}

// Munitions are cut to the room, and they are set and added to the load only when positive.
// Provisions are men aboard x storesFactor x the store's days; they are neither checked against
// the room nor added to the load.
void Npc_FillStores(ShipObject* ship) {
    const int64_t wanted = static_cast<int64_t>(ship->guns) * gTuning.munitionsPerGun * kMunitionsRounds;
    const int64_t munitions = std::min(wanted, Npc_HoldCapacity(ship) - ship->load);
    if (munitions > 0) {
        ship->munitions = static_cast<int32_t>(std::min<int64_t>(munitions, INT32_MAX));
        ship->load += ship->munitions;
    }
    for (int store = 0; store < kProvisionStores; ++store) {
        const double tons = static_cast<double>(ship->menAboard) * gTuning.storesFactor * kProvisionDays[store];
        Npc_SetProvisionStore(ship, store, static_cast<float>(tons));
    }
}

void Npc_AddOfficer(ShipObject* ship) {
    // Picks the name column by the ship's side, using column 0 for a side beyond the table.
    // snprintf truncates the name to the record's field. Every skill is drawn anew, and the
    // officer joins the ship only when the unit is created.
    const size_t column = ship->header.side < kOfficerNameColumns ? ship->header.side : 0;
    const char* surname = gOfficerSurnames[static_cast<size_t>(Rand_Next() % kOfficerSurnameRows)][column].data();
    const char* first = gOfficerFirstNames[static_cast<size_t>(Rand_Next() % kOfficerFirstNameRows)][column].data();
    PersonRecord record{};
    std::snprintf(record.name, sizeof(record.name), "%s %s", first, surname);
    const ShipDrawKey key = KeyOf(ship);
    for (uint8_t& skill : record.skills) skill = Npc_PickOfficerSkill(&key);
    // Without any portrait loaded every officer shows the first.
    if (gOfficerPortraitCount > 0) record.portrait = static_cast<uint8_t>(Rand_Next() % gOfficerPortraitCount);
    LandUnit* officer = Unit_CreatePerson(kOfficerKind, ship->header.x, ship->header.y, kWeaponOfficer, false,
                                          ship->header.side, &record);
    if (officer) Ship_AddPerson(ship, &officer->carried.header);
}
