/*
 * Resets the globals that the port's tests read, so that every test starts from the same world.
 * The constructor destroys all objects, restores the tuning defaults, and clears the towns, the
 * relations, the campaign and the dock pool. It then sets the campaign in town 21 on a fixed 1650
 * date on the port screen, and places that town as a Spanish town of size 400. The random
 * generator is seeded with 1 last. Tests then add ships through AddPlayerShip or AddMooredFleet
 * and read the governor's record through Governor.
 */
#pragma once
// A player's fleet lying in a town's port, with the town's year records, for the port's tests.
#include <gtest/gtest.h>

#include "economy/year_records.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/files/memory_files.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/clock.h"
#include "runtime/port_save_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "tests/support/map_towns.h"

class PortFixture : public ::testing::Test {
protected:
    static constexpr int kTown = 21;

    PortFixture() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        TestTowns_Clear();
        gGovernorYears = {};
        gNationRelations = {};
        gPrevNationRelations = {};
        gCampaign = CampaignState{};
        gCampaign.currentTown = kTown;
        gDate = {1650, 5, 2, 10, 12, 0, 0};
        gFlags = 0;
        gSceneMode = 0;
        gScreenId = SCREEN_PORT;
        gNextScreenInit = nullptr;
        gPortState = PortState{};
        Port_SetRumour({-1, 0, 0});
        Spoils_Reset(gDockPool, 0);
        TestTown_Place(kTown, 1000, 1000, 400, kNationSpanish);
        Rand_Seed(1);
    }
    // The flagship pointer is cleared after the objects are destroyed, so no later test starts
    // with a pointer to a freed ship.
    ~PortFixture() override {
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gCampaign = CampaignState{};
        Spoils_Reset(gDockPool, 0);
        File_ReleaseHeldFiles();
        TestTowns_Clear();
        gFlags = 0;
        gNextScreenInit = nullptr;
    }

    // A ship of the player's fleet; the first becomes the flagship.
    ShipObject* AddPlayerShip(uint32_t shipClass, int32_t pesos = 0) {
        ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
        ship->pesos = pesos;
        if (gPlayerFlagship) {
            Fleet_Join(ship, Ship_From(gPlayerFlagship));
        } else {
            gPlayerFlagship = Ship_Object(ship);
        }
        return ship;
    }

    // A fleet of another side lying at its berth in the town.
    ShipObject* AddMooredFleet(uint8_t side, int32_t size, int town = kTown) {
        // A brig leads, and size - 1 sloops join it. A size of 1 or less gives a lone brig.
        ShipObject* leader = Fleet_MakeLeader(Ship_Create(CLASS_BRIG, side));
        for (int32_t n = 1; n < size; ++n) Fleet_Join(Ship_Create(CLASS_SLOOP, side), leader);
        leader->header.side = side;
        leader->header.flags |= OF_IN_PORT | OF_FLEET_LEADER;
        leader->destinationTown = static_cast<uint8_t>(town);
        leader->berth = 2;
        return leader;
    }

    // Indexed by the year slot of gDate.year at the time of the call. A test that changes the date
    // writes the governor afterwards, as the arrest cases do.
    static GovernorYearRecord& Governor(int town = kTown) {
        return gGovernorYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    }
};
