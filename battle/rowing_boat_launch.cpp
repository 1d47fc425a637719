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

// What the ship really gave, so the boat never gets more than the ship had.
void MoveMenAndStores(ShipObject* ship, ShipObject* boat, const RowingBoatLoad& load) {
    int32_t before = ship->troops;
    Ship_AddTroops(boat, before - Ship_RemoveTroops(ship, load.troops));
    before = ship->sailors;
    Ship_AddSailors(boat, before - Ship_RemoveSailors(ship, load.sailors));
    before = ship->gunners;
    Ship_AddGunners(boat, before - Ship_RemoveGunners(ship, load.gunners));
    before = ship->guns;
    Ship_AddGuns(boat, before - Ship_RemoveGuns(ship, load.cannons));
    before = ship->muskets;
    Ship_AddMuskets(boat, before - Ship_RemoveMuskets(ship, load.muskets));
    before = ship->pistols;
    Ship_AddPistols(boat, before - Ship_RemovePistols(ship, load.pistols));
    before = ship->grenades;
    Ship_AddGrenades(boat, before - Ship_RemoveGrenades(ship, load.grenades));
    before = ship->munitions;
    Ship_AddMunitions(boat, before - Ship_RemoveMunitions(ship, load.munitions));
}

bool TouchesAShip(ShipObject* boat) {
    std::array<WorldObject*, kNearShipMost> near{};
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
    int32_t distance = gTuning.hullHalfLength[Ship_ClassRow(ship)];
    uint8_t angle = static_cast<uint8_t>(ship->header.heading + kQuarterTurn);
    for (int32_t tries = 0; tries < kPlacementTries; ++tries) {
        ++angle;
        if (angle == 0) distance += kRadiusStep;
        object->x = ship->header.x + static_cast<int32_t>((int64_t{distance} * gSineTable[angle]) >> 15);
        object->y = ship->header.y - static_cast<int32_t>((int64_t{distance} * gSineTable[angle + kQuarterTurn]) >> 15);
        if (TouchesAShip(boat)) continue;
        object->terrainCode = Hook_TerrainClassAt(object->x, object->y);
        if (object->terrainCode < kOpenWaterClass || object->terrainCode == kOutsideClass) continue;
        return true;
    }
    return false;
}

void NameBoat(const ShipObject* ship, ShipObject* boat, const RowingBoatLoad& load) {
    const std::string name = std::string(ship->name.data()) + " " + load.name.data();
    const size_t length = std::min(name.size(), boat->name.size() - 1);
    boat->name.fill('\0');
    std::copy_n(name.data(), length, boat->name.data());
}

void BoardOfficers(ShipObject* boat, RowingBoatLoad& load) {
    for (int32_t guard = 0; load.officers && guard < 4096; ++guard) {
        WorldObject* person = load.officers;
        CarriableObject* links = Obj_CarriableLinks(person);
        load.officers = links ? links->nextInCarrier : nullptr;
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
    MoveMenAndStores(ship, boat, load);
    NameBoat(ship, boat, load);
    if (!PlaceBoat(ship, boat)) {
        Ship_CancelRowingBoat(ship, boat);
        return false;
    }
    WorldObject* object = Ship_Object(boat);
    object->heading = Math_HeadingTo(object->x, object->y, ship->header.x, ship->header.y);
    Ship_UpdateHullOutline(boat);
    Ship_SelectSprite(boat);
    BoardOfficers(boat, load);
    Ship_ChooseCaptain(boat);
    if (BoatRecord* record = Ship_TakeBoat(ship, load.boatNumber)) Ship_FreeBoatRecord(record);
    Advisor_RequestClip(kLaunchClip, false, false, nullptr, 0);
    return true;
}
