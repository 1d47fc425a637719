/*
 * Covers the NPC spawn helpers: the cargo allowance table by role and class, how much of a wanted
 * amount fits in a hold, the stores filled at spawn, and what each spawn function sets on the ship
 * it returns. All tests run on NpcFixture's world, so town positions and chart nodes come from
 * there. Loads and allowances are counted at 2048 units per ton, so a 100-ton fluyte holds 204800.
 * The last test removes computer ships and checks that a player-side ship survives.
 */
#include "economy/npc_spawn.h"

#include <gtest/gtest.h>

#include <cstring>

#include "economy/npc_behaviours.h"
#include "npc_fixture.h"
#include "ships/fleet_totals.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_orders.h"

namespace {

class NpcSpawnTest : public NpcFixture {};

TEST_F(NpcSpawnTest, AllowancesByRoleAndClass) {
    // Allowance in tons per role (row) and class (column). The function returns the value scaled
    // by 2048, so role 0, class 0 gives 170 × 2048 = 348160.
    const int32_t tons[3][8] = {
        {170, 100, 70, 55, 25, 13, 0, 0},
        {120, 70, 35, 35, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (uint8_t role = 0; role < 3; ++role) {
        for (uint8_t c = 0; c < 8; ++c)
            EXPECT_EQ(Npc_CargoAllowance(role, c), tons[role][c] * 2048) << int(role) << int(c);
    }
    // Roles beyond the table's three rows give no allowance.
    for (uint8_t role : {3, 4, 5, 9}) EXPECT_EQ(Npc_CargoAllowance(role, 0), 0);
}

TEST_F(NpcSpawnTest, FittingTakesWhatTheHoldCanStillCarry) {
    ShipObject* ship = Ship_Create(CLASS_FLUYTE, 2);  // 100 tons: 204,800
    struct Case {
        int32_t load;
        int64_t wanted;
        int64_t weight;
        int32_t fitted;
    };
    // Each row reads: load, amount wanted, weight per unit, amount expected. In the second row,
    // 5000 free units at 2048 each fit 2 whole units. A zero weight fits everything wanted unless
    // the hold is already over full. A 2^40 weight fits nothing. A wanted 2^40 at weight 1 is
    // capped at the 204800 free.
    const Case cases[] = {
        {0, 10, 2048, 10},
        {204800 - 5000, 10, 2048, 2},
        {204800, 3, 1, 0},
        {204800 + 1, 3, 0, 0},
        {0, 3, 0, 3},
        {0, 5, INT64_C(1) << 40, 0},
        {0, INT64_C(1) << 40, 1, 204800},
        {0, 0, 2048, 0},
    };
    for (const Case& c : cases) {
        ship->load = c.load;
        EXPECT_EQ(Npc_FitAmount(ship, c.wanted, c.weight), c.fitted) << c.load << " " << c.wanted << " " << c.weight;
    }
}

TEST_F(NpcSpawnTest, StoresWorkedExample) {
    ShipObject* ship = Ship_Create(CLASS_FLUYTE, 2);
    ship->guns = 10;
    ship->menAboard = 30;
    ship->load = 0;
    Npc_FillStores(ship);
    // Ten guns come to 1000 munitions here, and the load rises by the same 1000, so each munition
    // adds one unit of load.
    EXPECT_EQ(ship->munitions, 10 * 10 * 10);
    EXPECT_EQ(ship->load, 1000);
    // Each provision store is menAboard × 10 × a per-store factor of 7, 6, 4 or 5; with 30 men,
    // store 0 holds 2100.
    const float stores[4] = {30 * 10 * 7, 30 * 10 * 6, 30 * 10 * 4, 30 * 10 * 5};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Npc_ProvisionStore(ship, s), stores[s]);
    // Near a full hold the munitions take only the room left; a full hold keeps what it had.
    ship->munitions = 0;
    ship->load = 204800 - 300;
    Npc_FillStores(ship);
    EXPECT_EQ(ship->munitions, 300);
    EXPECT_EQ(ship->load, 204800);
    // With the hold already full, a nonzero munitions count is left as it was rather than reset.
    ship->munitions = 77;
    Npc_FillStores(ship);
    EXPECT_EQ(ship->munitions, 77);
    EXPECT_EQ(ship->load, 204800);
}

TEST_F(NpcSpawnTest, HugeTuningValuesAreComputedWithoutOverflow) {
    // At INT32_MAX per gun, 200 guns ask for far more than 32 bits hold, yet the result is still
    // capped by the room left: 204800 − 4800 = 200000.
    gTuning.munitionsPerGun = INT32_MAX;
    ShipObject* ship = Ship_Create(CLASS_FLUYTE, 2);
    ship->guns = 200;
    ship->load = 4800;
    Npc_FillStores(ship);
    EXPECT_EQ(ship->munitions, 200000);
    EXPECT_EQ(ship->load, 204800);
}

TEST_F(NpcSpawnTest, ATradingShipIsMadeInPortAtItsTown) {
    ShipObject* ship = Npc_SpawnMerchantShip(kHome);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->npcRole, kRoleMerchant);
    EXPECT_EQ(ship->fleetType, 0);
    EXPECT_EQ(ship->header.side, 2);
    EXPECT_EQ(ship->header.x, gTowns[kHome].x);
    EXPECT_EQ(ship->header.screenMask, 6u);
    EXPECT_TRUE(ship->header.flags & OF_IN_PORT);
    EXPECT_TRUE(ship->header.flags & OF_SPEED_OVERRIDE);
    EXPECT_EQ(ship->homeTown, kHome);
    EXPECT_EQ(ship->lastTown, kHome);
    EXPECT_EQ(ship->destinationTown, kHome);
    EXPECT_GE(ship->stayInPort, 50);
    EXPECT_LT(ship->stayInPort, 1050);
    // A new merchant's trade allowance starts at the full cargo allowance for its role and class.
    EXPECT_EQ(Npc_TradeAllowance(ship), static_cast<float>(Npc_CargoAllowance(kRoleMerchant, ship->shipClass)));
    // The standing total copies the home town's attitude level, and the ship's own standing change
    // starts at 0.
    EXPECT_EQ(Npc_StandingTotal(ship), Town_GetAttitudeLevel(kHome));
    EXPECT_EQ(Npc_Standing(ship), 0);
    EXPECT_EQ(ship->muskets, ship->troops);
    EXPECT_EQ(ship->pistols, 0);
    EXPECT_LE(ship->load, Npc_HoldCapacity(ship));
    EXPECT_GT(ship->officers, 0);
    ASSERT_NE(ship->people, nullptr);
    // The first person aboard is read as a LandUnit, named from the fixture's tables as first name
    // then surname.
    EXPECT_STREQ(reinterpret_cast<LandUnit*>(ship->people)->name, "Jean Bart");
    EXPECT_EQ(ship->header.root.current->routine, Order_Stop);
}

TEST_F(NpcSpawnTest, AHoldThatCannotTakeOneGunGetsNoGunsAndNoGunners) {
    gTuning.gunWeight = 300 * 2048;  // more than any hold
    // Without room for a single gun, the spawn zeroes the gunners as well as the guns.
    ShipObject* ship = Npc_SpawnWarship(kHome);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->guns, 0);
    EXPECT_EQ(ship->gunners, 0);
}

TEST_F(NpcSpawnTest, AHomeCountryShipStartsOnNodeZeroOrAtTheTownWithoutAChart) {
    ShipObject* ship = Npc_SpawnCargoShip(kHomeCountry);
    ASSERT_NE(ship, nullptr);
    // With a chart present, a home-country ship starts on chart node 0 rather than at the
    // country's own 900000, 900000.
    EXPECT_EQ(ship->header.x, gSeaChart[0].x);
    EXPECT_EQ(ship->header.y, gSeaChart[0].y);
    // Once the chart is empty, both a home-country ship and a guard fall back to their town's
    // coordinates.
    gSeaChart.clear();
    ShipObject* guard = Npc_SpawnGuardShip(kHome);
    ship = Npc_SpawnCargoShip(kHomeCountry);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(ship->header.x, gTowns[kHomeCountry].x);
    EXPECT_EQ(guard->header.x, gTowns[kHome].x);
    EXPECT_EQ(guard->header.y, gTowns[kHome].y);
}

TEST_F(NpcSpawnTest, AGuardCarriesSmallArmsForEveryMarine) {
    // Repeated spawns, so each check must hold for every guard made, not just the first.
    for (int i = 0; i < 20; ++i) {
        ShipObject* ship = Npc_SpawnGuardShip(kHome);
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->fleetType, 1);
        EXPECT_EQ(ship->npcRole, kRoleGuard);
        // Guards start on chart node 1, kHome's dock node.
        EXPECT_EQ(ship->header.x, gSeaChart[1].x);
        EXPECT_TRUE(ship->header.flags & OF_NEW);
        EXPECT_EQ(ship->muskets, ship->troops);
        EXPECT_EQ(ship->pistols, ship->troops);
        EXPECT_EQ(ship->grenades, ship->troops);
        EXPECT_EQ(ship->officers, 1);
    }
}

TEST_F(NpcSpawnTest, AHunterHasItsTownsGrudgeAndGivesItsBerthBack) {
    // A single berth at kHome on chart node 2, heading 64, line-up direction 0.
    addBerth(kHome, 2, 64, 0);
    gTowns[kHome].attitudeBase = 1;
    gTowns[kHome].attitudeAdjust = -2;
    ShipObject* hunter = Npc_SpawnTownHunter(kHome);
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(hunter->fleetType, 4);
    // With attitude base 1 and adjust −2, the hunter's standing total comes to 3.
    EXPECT_EQ(Npc_StandingTotal(hunter), 3);
    // The hunter's departure berth is index 0, the one added above. Afterwards that berth is free,
    // the ship holds berth −1, and it is out of port.
    EXPECT_EQ(Npc_DepartureBerth(hunter), 0);
    EXPECT_EQ(gDockingNodes[kHome].nodes[0].occupied, 0);
    EXPECT_EQ(hunter->berth, -1);
    EXPECT_FALSE(hunter->header.flags & OF_IN_PORT);
}

TEST_F(NpcSpawnTest, RemovingComputerShipsKeepsThePlayers) {
    ShipObject* player = Ship_Create(CLASS_SLOOP, kSidePlayer);
    Npc_SpawnCargoShip(kHome);
    Npc_SpawnGuardShip(kHome);
    Npc_RemoveComputerShips();
    // Of the three ships created, only the player's stays live.
    EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, 1);
    EXPECT_FALSE(player->header.flags & OF_DESTROYED);
}

}  // namespace
