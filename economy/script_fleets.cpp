/*
 * Starts and steers scripted fleets. Script_CheckToday finds today's schedule entries and pushes a
 * fresh ScriptFleet for each, then Script_SpawnFleet loads its file and builds the ships at their
 * first legs' towns; the first ship made leads and the rest join it. When a ship arrives,
 * Script_NextLegTick finds the fleet it leads, and NextLeg either loads the next leg onto the
 * leader and sends it on, or destroys the fleet after its last leg. gScriptFleets owns the
 * records; the leader is held as an ObjRef and resolved at each arrival.
 */
#include "economy/script_fleets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "economy/script_schedule.h"
#include "economy/town_lookup.h"
#include "engine/core/random.h"
#include "runtime/campaign_names.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/text_scan.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_refit.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"

std::vector<std::unique_ptr<ScriptFleet>> gScriptFleets;

namespace {
constexpr uint8_t kScriptRoleWarship = 2;
constexpr uint8_t kOfficerSkillBase = 5;
// Bounds on a leg's stores, so that the ship's load (tons x 2,048 in one i32) cannot overflow.
constexpr float kMaxCargoTons = 10000.0f;
// At the cap, 100000 tons times 2,048 is 204,800,000, well under the i32 limit of 2,147,483,647.
constexpr int32_t kMaxMunitionsTons = 100000;

int32_t MunitionsOf(const ScriptLeg& leg) { return std::clamp(leg.munitions, 0, kMaxMunitionsTons) * kLoadPerTon; }

// NaN or infinite tons become 0; all other values are clamped into 0..10000.
float TonsOf(float tons) { return std::isfinite(tons) ? std::clamp(tons, 0.0f, kMaxCargoTons) : 0.0f; }

// Removes the whole current count and then adds the wanted one, rather than adding a difference;
// current is the count read before the removal.
void SetCount(ShipObject* ship, int32_t (*remove)(ShipObject*, int32_t), int32_t (*add)(ShipObject*, int32_t),
              int32_t current, int32_t wanted) {
    remove(ship, current);
    add(ship, wanted);
}

// Pesos, munitions and small arms as the leg gives them.
void SetStores(ShipObject* ship, const ScriptLeg& leg) {
    ship->pesos = leg.pesos;
    Ship_RemoveMunitions(ship, ship->munitions);
    Ship_AddMunitions(ship, MunitionsOf(leg));
    SetCount(ship, Ship_RemoveMuskets, Ship_AddMuskets, ship->muskets, leg.muskets);
    SetCount(ship, Ship_RemovePistols, Ship_AddPistols, ship->pistols, leg.pistols);
    SetCount(ship, Ship_RemoveGrenades, Ship_AddGrenades, ship->grenades, leg.grenades);
}

// A named officer of the fleet's nation: surname row drawn first, read "first name surname".
void AddOfficer(ShipObject* ship, uint8_t nation) {
    // The surname is drawn before the first name, the reverse of DrawCandidate in recruitment.
    // Skills come out as 5..9, and a failed Unit_CreatePerson adds nobody.
    const auto& surname = gOfficerSurnames[static_cast<size_t>(Rand_Next() % kOfficerSurnameRows)][nation];
    const auto& firstName = gOfficerFirstNames[static_cast<size_t>(Rand_Next() % kOfficerFirstNameRows)][nation];
    PersonRecord record{};
    std::snprintf(record.name, sizeof record.name, "%s %s", firstName.data(), surname.data());
    for (uint8_t& skill : record.skills) skill = static_cast<uint8_t>(Rand_Next() % 5 + kOfficerSkillBase);
    LandUnit* person =
        Unit_CreatePerson(kKindSoldierOfficer, ship->header.x, ship->header.y, kWeaponCutlass, false, nation, &record);
    if (person) Ship_AddPerson(ship, &person->carried.header);
}

void Fit(ShipObject* ship, const ScriptShipPlan& plan, const ScriptLeg& leg, uint8_t nation) {
    // The position is set first because the bucket update and the officers created at the ship's x
    // and y both use it.
    Town_Position(leg.town, &ship->header.x, &ship->header.y);
    ship->header.screenMask = OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE;
    ship->header.flags |= OF_IN_PORT | OF_SPEED_OVERRIDE;
    ship->header.update = Ship_NormalMode;
    ship->name.fill('\0');
    // The name is filled with NULs and then at most size - 1 bytes are copied, so it always ends
    // with a NUL.
    std::copy_n(plan.name.begin(), std::min(plan.name.size(), ship->name.size() - 1), ship->name.begin());
    ship->npcRole = kScriptRoleWarship;
    ship->fleetType = FLEET_CONTROLLED;
    ship->homeTown = ship->lastTown = ship->destinationTown = leg.town;
    SetStores(ship, leg);
    Ship_SelectSprite(ship);
    Ship_AddGuns(ship, leg.cannons);
    Ship_AddSailors(ship, leg.sailors);
    Ship_AddGunners(ship, leg.gunners);
    Ship_AddTroops(ship, leg.troops);
    const auto standing = static_cast<uint8_t>(Town_ShipStanding(leg.town));
    ship->attitude = standing;
    ship->homeAttitude = standing;
    ship->tradeBytes = {0, 0};
    for (uint32_t good = 0; good < kGoodCount; ++good) Ship_AddCargo(ship, good, TonsOf(leg.cargo[good]));
    Ship_ResetGunDecks(ship);
    Ship_ResetMasts(ship);
    Obj_UpdateBucket(Ship_Object(ship));
    for (uint8_t i = 0; i < leg.officers; ++i) AddOfficer(ship, nation);
}

// Makes the plan's ship at its first leg's town; null when it has no leg or cannot be made.
ShipObject* MakeScriptShip(const ScriptShipPlan& plan, uint8_t nation, ShipObject* leader) {
    // With no leader yet, this ship becomes leader before it is fitted; otherwise it joins the
    // leader only after placement. A plan without legs never creates a ship.
    if (plan.legs.empty()) return nullptr;
    ShipObject* ship = Ship_Create(plan.shipClass, nation);
    if (!ship) return nullptr;
    if (!leader) Fleet_MakeLeader(ship);
    Fit(ship, plan, plan.legs.front(), nation);
    Order_Push(ship, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_COMPUTER_STOP);
    Ship_ChooseCaptain(ship);
    Ship_FinishPlacement(ship);
    if (leader) Fleet_Join(ship, leader);
    return ship;
}

// The next leg's crew, guns and stores, on the leader alone.
void ApplyLeg(ShipObject* ship, const ScriptLeg& leg) {
    // Later legs reset stores, crew and guns on the leader alone, and never change cargo or
    // officers.
    SetStores(ship, leg);
    SetCount(ship, Ship_RemoveGunners, Ship_AddGunners, ship->gunners, leg.gunners);
    SetCount(ship, Ship_RemoveTroops, Ship_AddTroops, ship->troops, leg.troops);
    SetCount(ship, Ship_RemoveSailors, Ship_AddSailors, ship->sailors, leg.sailors);
    SetCount(ship, Ship_RemoveGuns, Ship_AddGuns, ship->guns, leg.cannons);
}

void DestroyFleet(ShipObject* leader) {
    std::vector<ShipObject*> members;
    ShipObject* member = leader->nextInFleet;
    // Members are collected before anything is destroyed, walking at most memberCount - 1 links
    // and stopping at null or at a return to the leader; the leader is destroyed last.
    for (int32_t i = 1; i < leader->memberCount && member && member != leader; ++i, member = member->nextInFleet) {
        members.push_back(member);
    }
    for (ShipObject* ship : members) Obj_Destroy(Ship_Object(ship));
    Obj_Destroy(Ship_Object(leader));
}

// The fleet has reached a stop: the next leg, or the end of the voyage. False when it ended.
bool NextLeg(ScriptFleet& fleet, ShipObject* ship) {
    Fleet_SetInPort(ship);
    const std::vector<ScriptLeg>& legs = fleet.plan.ships[fleet.leaderPlan].legs;
    // legsDone is the leg being sailed to. With 3 legs, spawning sets 1; the first arrival raises
    // it to 2 and sends the fleet to leg 2's town; the next arrival finds 2 >= 2 and destroys the
    // fleet.
    if (fleet.legsDone >= static_cast<int32_t>(legs.size()) - 1) {
        DestroyFleet(ship);
        return false;
    }
    ++fleet.legsDone;
    const ScriptLeg& leg = legs[static_cast<size_t>(fleet.legsDone)];
    ApplyLeg(ship, leg);
    Fleet_SendToTown(ship, leg.town);
    return true;
}

void StartFleet(const ScheduleEntry& entry) {
    gScriptFleets.push_back(std::make_unique<ScriptFleet>());
    // The record is pushed before spawning, so a failed spawn leaves a record without a leader,
    // which the tick skips.
    Script_SpawnFleet(*gScriptFleets.back(), entry.name.c_str());
}

bool IsToday(const ScheduleEntry& entry) { return entry.day == gDate.day && entry.month == gDate.month; }
}  // namespace

void Script_CheckToday() {
    const int32_t index = gDate.year - kScheduleFirstYear;
    // Years before 1625 or past the schedule's end start nothing.
    if (index < 0 || index >= static_cast<int32_t>(gScriptFleetSchedule.size())) return;
    const ScheduleYear& year = gScriptFleetSchedule[static_cast<size_t>(index)];
    if (year.first.name.empty()) return;
    if (IsToday(year.first)) StartFleet(year.first);
    for (const ScheduleEntry& entry : year.further) {
        if (IsToday(entry)) StartFleet(entry);
    }
}

bool Script_SpawnFleet(ScriptFleet& fleet, const char* name) {
    if (!name) return false;
    const std::optional<std::string> path = Script_FleetPath(name);
    if (!path) return false;
    const std::optional<std::vector<uint8_t>> bytes = Econ_LoadDataFile(*path);
    if (!bytes) return false;
    std::optional<ScriptFleetFile> plan = Script_ParseFleetFile(*bytes, *path);
    if (!plan) return false;
    fleet.plan = std::move(*plan);
    ShipObject* leader = nullptr;
    // Ships that cannot be made are skipped; the first one made becomes leader, and leaderPlan
    // records its plan index.
    for (size_t i = 0; i < fleet.plan.ships.size(); ++i) {
        ShipObject* ship = MakeScriptShip(fleet.plan.ships[i], fleet.plan.nation, leader);
        if (ship && !leader) {
            leader = ship;
            fleet.leaderPlan = i;
        }
    }
    const std::vector<ScriptLeg>* legs = leader ? &fleet.plan.ships[fleet.leaderPlan].legs : nullptr;
    // A fleet with fewer than two legs, or with no ship made, gets no leader reference, so it
    // never sails and no arrival is matched to it; the call still returns true.
    if (legs && legs->size() >= 2) {
        fleet.leader = Obj_MakeRef(Ship_Object(leader));
        Fleet_SendToTown(leader, (*legs)[1].town);
    }
    fleet.legsDone = 1;
    return true;
}

int Script_NextLegTick(WorldObject* object) {
    for (auto it = gScriptFleets.begin(); it != gScriptFleets.end(); ++it) {
        WorldObject* leader = Obj_Resolve((*it)->leader);
        if (!leader) continue;
        if (leader != object) {
            Fleet_SetInPort(Ship_From(leader));
            continue;
        }
        // erase invalidates the iterator, so the loop must break at once; erasing frees the record
        // only after DestroyFleet has removed its ships.
        if (!NextLeg(**it, Ship_From(object))) gScriptFleets.erase(it);
        break;
    }
    return 0;
}

void Script_FreeFleets() { gScriptFleets.clear(); }
