/*
 * Builds the player's starting flagship. The old fleet is destroyed and a ship of the chosen class
 * is created for the player's side, then renamed from the settings. Three randomly drawn officers
 * and a captain are added, the ship is stocked from the tuning block, and it is placed in port at
 * the home town under a hold-in-port order. Player_DestroyFleet, Player_AddStartOfficers and
 * Player_PutInPort can also be called on their own.
 */
#include "economy/player_fleet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "economy/town_placement.h"
#include "engine/core/random.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/campaign.h"
#include "runtime/campaign_names.h"
#include "runtime/new_game_settings.h"
#include "runtime/startup_tables.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_totals.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"

namespace {
constexpr float kStartRations = 12.0f;
constexpr float kStartRum = 1.0f;
constexpr uint32_t kOrderInsertFlags = BEHAV_DELETE_WHEN_DONE;
constexpr uint32_t kOrderDepthLimit = 1;
constexpr int kOfficerNameColumn = 0;
constexpr uint8_t kSkillBase = 5;
constexpr int kSkillSpread = 5;

// The settings' name may lack its NUL: it is cut to the ship's field.
void CopyFleetName(ShipObject* ship, const char (&name)[64]) {
    // The length stops at the first NUL or at one short of the ship's field, whichever comes
    // first, so the terminator written below always fits; for a field of 32 bytes, at most 31
    // characters are kept.
    const size_t length = strnlen(name, std::min(sizeof(name), ship->name.size() - 1));
    std::memcpy(ship->name.data(), name, length);
    ship->name[length] = '\0';
}

template <size_t Rows>
const char* DrawName(const OfficerNameTable<Rows>& table) {
    // The row is the random number modulo the table's row count; only the first column is read.
    return table[static_cast<size_t>(Rand_Next() % static_cast<int>(Rows))][kOfficerNameColumn].data();
}

// Draws in this order: first name, surname, five skills, portrait.
void AddStartOfficer(ShipObject* ship) {
    // The two names are drawn before the skills and the portrait, so reordering these steps
    // changes every later random draw for the officer.
    const char* first = DrawName(gOfficerFirstNames);
    const char* last = DrawName(gOfficerSurnames);
    PersonRecord record{};
    std::snprintf(record.name, sizeof(record.name), "%s %s", first, last);
    // Each skill is 5 plus the draw modulo 5, which is 5 to 9 for a non-negative draw.
    for (uint8_t& skill : record.skills) skill = static_cast<uint8_t>(kSkillBase + Rand_Next() % kSkillSpread);
    // Without any portrait loaded every officer shows the first.
    if (gOfficerPortraitCount > 0) record.portrait = static_cast<uint8_t>(Rand_Next() % gOfficerPortraitCount);
    // The officer is created at the ship's position for the player's side and joins the ship only
    // when creation succeeds; a failed creation leaves one officer fewer.
    LandUnit* officer = Unit_CreatePerson(kUnitPirateOfficer, ship->header.x, ship->header.y, kWeaponCutlass, false,
                                          kSidePlayer, &record);
    if (officer) Ship_AddPerson(ship, &officer->carried.header);
}

void LoadFleetStores(ShipObject* ship) {
    const TuningBlock& t = gTuning;
    ship->pesos = t.startGold;
    Ship_AddCargo(ship, kGoodRations, kStartRations);
    Ship_AddCargo(ship, kGoodRum, kStartRum);
    Ship_AddMunitions(ship, t.startMunitions);
    // This is computed after the munitions are added, so it divides the starting munitions by the
    // load per ton; moving it earlier would read the ship's previous munitions.
    ship->provisionWord = ship->munitions / kLoadPerTon;
    Ship_AddGuns(ship, t.startGuns);
    Ship_AddSailors(ship, t.startSailors);
    Ship_AddGunners(ship, t.startGunners);
    Ship_AddTroops(ship, t.startTroops);
}
}  // namespace

void Player_DestroyFleet() {
    while (gPlayerFlagship && !(gPlayerFlagship->flags & OF_DESTROYED)) Obj_Destroy(gPlayerFlagship);
}

void Player_AddStartOfficers(ShipObject* ship) {
    for (int i = 0; i < kStartOfficerCount; ++i) AddStartOfficer(ship);
    // Runs only after all three officers are aboard.
    Ship_ChooseCaptain(ship);
}

void Player_PutInPort(ShipObject* ship, uint8_t town) {
    ship->lastTown = town;
    ship->destinationTown = town;
    // The last and destination towns are set first. Then the ship is placed, marked near and in
    // port, and shown on the map. It is given the one-deep hold-in-port order that deletes itself
    // when done, and only then is its placement finished.
    Npc_PlaceAtTown(ship, town);
    ship->header.flags |= OF_NEAR;
    Fleet_SetInPort(ship);
    ship->header.screenMask |= OBJ_SCREEN_MAP;
    Behav_Push(Ship_Object(ship), kOrderInsertFlags, kOrderDepthLimit, Behav_RoutineAt(kHoldInPortEntry),
               kOrderArrivalCode);
    Ship_FinishPlacement(ship);
}

bool Screen_CreatePlayerFleet(const NewGameSettings* settings) {
    Player_DestroyFleet();
    const uint8_t shipClass = settings ? settings->flagshipClass : gTuning.startClass;
    ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
    // A refused class leaves the flagship pointer null rather than naming the destroyed old ship;
    // the function still returns true.
    gPlayerFlagship = ship ? Ship_Object(ship) : nullptr;
    if (!ship) return true;
    if (settings) CopyFleetName(ship, settings->flagshipName);
    Player_AddStartOfficers(ship);
    LoadFleetStores(ship);
    Player_PutInPort(ship, settings ? settings->homeTown : gTuning.startHomeTown);
    return true;
}
