#pragma once
// A player fleet of real ship records in a town's port, an empty quay and the tuning defaults, for
// the port panels' tests.
#include <gtest/gtest.h>

#include <vector>

#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_campaign.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

struct TestPortFleet {
    TestPortFleet() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Ships_InstallCampaignRoutines();
        Spoils_Reset(gDockPool, 0);
        gDockPool = {};
        gPlayerFlagship = nullptr;
        gNextScreenInit = nullptr;
    }
    ~TestPortFleet() {
        Spoils_Reset(gDockPool, 0);
        gDockPool = {};
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gNextScreenInit = nullptr;
        gCampRoutines = Camp_DefaultRoutines();
        gCampaign = {};
        Tune_SetDefaults();
    }
    // A ship of the player's fleet with nothing aboard; the first one is the flagship.
    ShipObject* AddShip(uint8_t shipClass) {
        ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
        EXPECT_NE(ship, nullptr);
        if (!ship) return nullptr;
        Empty(ship);
        if (ships.empty()) {
            Fleet_MakeLeader(ship);
            gPlayerFlagship = Ship_Object(ship);
        } else {
            Fleet_Join(ship, ships.front());
        }
        ships.push_back(ship);
        return ship;
    }
    static void Empty(ShipObject* ship) {
        ship->cargo.fill(0.0f);
        ship->sailors = ship->gunners = ship->troops = ship->officers = 0;
        ship->guns = ship->muskets = ship->pistols = ship->grenades = ship->munitions = ship->pesos = 0;
    }

    std::vector<ShipObject*> ships;
};

class PortFleetFixture : public ::testing::Test {
protected:
    ShipObject* AddShip(uint8_t shipClass) { return fleet.AddShip(shipClass); }

    TestPortFleet fleet;
};
