/*
 * Gives front-end tests a player flagship in one of two ways: a hand-filled ShipObject owned here,
 * or a real ship from the ship code with its crews added. Both paths point gPlayerFlagship at the
 * ship's header, and TestFleet_View copies that ship's fields into a plain struct.
 * TestFlagship_Clear undoes the hand-made ship and TestFleet_Reset undoes the created one.
 */
#include "tests/frontend/test_flagship.h"

#include <cstring>
#include <memory>

#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// Owns the hand-made ship; a second TestFlagship_Make frees the previous ship as it replaces it.
std::unique_ptr<ShipObject> gShip;
}  // namespace

WorldObject* TestFlagship_Make(int32_t x, int32_t y, bool inPort, const char* name) {
    gShip = std::make_unique<ShipObject>();
    gShip->header.type = OBJ_SHIP;
    gShip->header.x = x;
    gShip->header.y = y;
    gShip->header.flags = OF_FLEET_LEADER | (inPort ? OF_IN_PORT : 0);
    gShip->memberCount = 1;
    // At most size - 1 bytes are copied, so a longer name is cut and the last byte is never
    // written here.
    std::strncpy(gShip->name.data(), name, gShip->name.size() - 1);
    gPlayerFlagship = &gShip->header;
    return gPlayerFlagship;
}

void TestFlagship_Clear() {
    // The global is nulled before the ship is freed so it never points at freed memory.
    gPlayerFlagship = nullptr;
    gShip.reset();
}

bool TestFleet_Create(uint8_t shipClass, int32_t sailors, int32_t gunners, int32_t troops) {
    ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
    // On failure gPlayerFlagship is left as it was.
    if (!ship) return false;
    gPlayerFlagship = Ship_Object(ship);
    Ship_AddSailors(ship, sailors);
    Ship_AddGunners(ship, gunners);
    Ship_AddTroops(ship, troops);
    return true;
}

TestFleetView TestFleet_View() {
    TestFleetView view;
    // With no flagship the view keeps its defaults: class -1, last town -1, all else zero or
    // false.
    if (!gPlayerFlagship) return view;
    const ShipObject* ship = Ship_From(gPlayerFlagship);
    view.shipClass = ship->shipClass;
    view.guns = ship->guns;
    view.sailors = ship->sailors;
    view.gunners = ship->gunners;
    view.troops = ship->troops;
    view.pesos = ship->pesos;
    view.rations = ship->cargo[0];
    view.inPort = (ship->header.flags & OF_IN_PORT) != 0;
    view.lastTown = ship->lastTown;
    view.boats = ship->boatCount;
    view.officers = Ship_CountPeople(ship);
    return view;
}

void TestFleet_Reset() {
    Ship_InstallCleanup();
    Obj_DestroyAll();
    // Cleared by hand so the global does not keep pointing at an object that was just destroyed.
    gPlayerFlagship = nullptr;
    Tune_SetDefaults();
}
