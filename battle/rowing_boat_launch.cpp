// One boat of "RowingBoatDeploy" put on the water beside its ship with its load.
#include <algorithm>
#include <array>
#include <string>

#include "battle/rowing_boat_deploy.h"
#include "engine/gfx/math.h"
#include "engine/video/advisor.h"
#include "runtime/object_select.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "ships/people_aboard.h"
#include "ships/ship_boats.h"
#include "ships/ship_contact.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// Ships are searched within this radius, and at most kNearShipMost are checked for contact.
constexpr uint32_t kNearShipRadius = 2621440;
constexpr size_t kNearShipMost = 64;
constexpr int32_t kRadiusStep = 512;
constexpr uint8_t kQuarterTurn = 64;
constexpr uint8_t kOpenWaterClass = 12;
// Off the map: no water to put a boat on.
constexpr uint8_t kOutsideClass = 255;
// Eight turns round the ship, each 512 units further out, before the launch gives up.
constexpr int32_t kPlacementTries = 8 * 256;
constexpr const char* kLaunchClip = "gfx/ad/sm/smrowboat.smk";

// Moves what the ship really gave, so the boat never gets more than the ship had.
template <auto Remove, auto Add>
void MoveStore(ShipObject* ship, ShipObject* boat, int32_t ShipObject::*count, int32_t amount) {
    // Remove's result is taken as the ship's count afterward, so the boat gets only the
    // difference. If the ship had 30 and Remove leaves 10, the boat gets 20 whatever the load
    // asked for.
    const int32_t before = ship->*count;
    Add(boat, before - Remove(ship, amount));
}

void MoveMenAndStores(ShipObject* ship, ShipObject* boat, const RowingBoatLoad& load) {
    MoveStore<Ship_RemoveTroops, Ship_AddTroops>(ship, boat, &ShipObject::troops, load.troops);
    MoveStore<Ship_RemoveSailors, Ship_AddSailors>(ship, boat, &ShipObject::sailors, load.sailors);
    MoveStore<Ship_RemoveGunners, Ship_AddGunners>(ship, boat, &ShipObject::gunners, load.gunners);
    MoveStore<Ship_RemoveGuns, Ship_AddGuns>(ship, boat, &ShipObject::guns, load.cannons);
    MoveStore<Ship_RemoveMuskets, Ship_AddMuskets>(ship, boat, &ShipObject::muskets, load.muskets);
    MoveStore<Ship_RemovePistols, Ship_AddPistols>(ship, boat, &ShipObject::pistols, load.pistols);
    MoveStore<Ship_RemoveGrenades, Ship_AddGrenades>(ship, boat, &ShipObject::grenades, load.grenades);
    MoveStore<Ship_RemoveMunitions, Ship_AddMunitions>(ship, boat, &ShipObject::munitions, load.munitions);
}

bool TouchesAShip(ShipObject* boat) {
    std::array<WorldObject*, kNearShipMost> near{};
    // Contact is tested only against the ships this search returns, up to the array's size.
    const int32_t count = Obj_FindNearObject(Ship_Object(boat), OBJ_SHIP, near, kNearShipRadius);
    for (int32_t i = 0; i < count; ++i) {
        if (Ship_IsInContact(boat, Ship_From(near[static_cast<size_t>(i)]))) return true;
    }
    return false;
}

// Walks round the ship from a quarter turn off its heading, further out after each full turn,
// until the boat touches no ship and lies on open water.
bool PlaceBoat(const ShipObject* ship, ShipObject* boat) {
    WorldObject* object = Ship_Object(boat);
    // The first ring sits at the half length of the ship's hull class, and each later ring is 512
    // units further out.
    int32_t distance = gTuning.hullHalfLength[Ship_ClassRow(ship)];
    uint8_t angle = static_cast<uint8_t>(ship->header.heading + kQuarterTurn);
    for (int32_t tries = 0; tries < kPlacementTries; ++tries) {
        // The angle is stepped before its first use, so the first spot lies one step past the
        // quarter turn. Wrapping to 0 marks a full turn and moves out a ring.
        ++angle;
        if (angle == 0) distance += kRadiusStep;
        // Offsets are the distance times the table values, shifted down by 15 bits; y takes the
        // value a quarter turn on and is subtracted.
        object->x = ship->header.x + static_cast<int32_t>((int64_t{distance} * gSineTable[angle]) >> 15);
        object->y = ship->header.y - static_cast<int32_t>((int64_t{distance} * gSineTable[angle + kQuarterTurn]) >> 15);
        // Ship contact is checked before terrain, so the terrain class is looked up only for spots
        // free of ships.
        if (TouchesAShip(boat)) continue;
        object->terrainCode = Hook_TerrainClassAt(object->x, object->y);
        // A class below kOpenWaterClass, or off the map, rejects the spot. The rejected class
        // stays stored on the object until a later spot overwrites it.
        if (object->terrainCode < kOpenWaterClass || object->terrainCode == kOutsideClass) continue;
        return true;
    }
    return false;
}

void NameBoat(const ShipObject* ship, ShipObject* boat, const RowingBoatLoad& load) {
    // The ship's name, a space and the load's name, cut to leave room for a terminator; the zero
    // fill ends the copy.
    const std::string name = std::string(ship->name.data()) + " " + load.name.data();
    const size_t length = std::min(name.size(), boat->name.size() - 1);
    boat->name.fill('\0');
    std::copy_n(name.data(), length, boat->name.data());
}

void BoardOfficers(ShipObject* boat, RowingBoatLoad& load) {
    // The guard stops the walk after 4096 people even if the chain never ends. The load is emptied
    // either way.
    for (int32_t guard = 0; load.officers && guard < 4096; ++guard) {
        WorldObject* person = load.officers;
        CarriableObject* links = Obj_CarriableLinks(person);
        load.officers = links ? links->nextInCarrier : nullptr;
        // Each person is unlinked from the chain before going aboard, so none keeps a link into
        // the rest.
        if (links) links->nextInCarrier = nullptr;
        Ship_AddPerson(boat, person);
    }
    load.officers = nullptr;
    load.officerCount = 0;
    load.selectedOfficer = 0;
}
}  // namespace

bool Battle_LaunchRowingBoat(ShipObject* ship, RowingBoatLoad& load) {
    ShipObject* boat = Ship_LaunchRowingBoat(ship);
    if (!boat) return false;
    // Men and stores move before placement, so a failed placement hands them to
    // Ship_CancelRowingBoat.
    MoveMenAndStores(ship, boat, load);
    NameBoat(ship, boat, load);
    // The officers are boarded only after placement, so they stay in the load when no spot is
    // found.
    if (!PlaceBoat(ship, boat)) {
        Ship_CancelRowingBoat(ship, boat);
        return false;
    }
    WorldObject* object = Ship_Object(boat);
    // The boat faces its own ship.
    object->heading = Math_HeadingTo(object->x, object->y, ship->header.x, ship->header.y);
    Ship_UpdateHullOutline(boat);
    Ship_SelectSprite(boat);
    BoardOfficers(boat, load);
    Ship_ChooseCaptain(boat);
    // The ship's boat record numbered in the load is taken and freed only after a successful
    // launch.
    if (BoatRecord* record = Ship_TakeBoat(ship, load.boatNumber)) Ship_FreeBoatRecord(record);
    Advisor_RequestClip(kLaunchClip, false, false, nullptr, 0);
    return true;
}
