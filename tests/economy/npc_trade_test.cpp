/*
 * Covers the trading and refit routines NPC ships run: choosing where to sell, buying, selling
 * into a town's demand, refitting a fleet in port, the monthly guard refit, and turning incident
 * flags into standing with a town. Trader builds a ship at kHome with its home, last and
 * destination towns all set there, and gives it the allowance a spawned ship of that role and
 * class starts with. Each test then changes town stocks, nations or factors to steer the routine's
 * choice.
 */
#include "economy/npc_trade.h"

#include <gtest/gtest.h>

#include "economy/npc_spawn.h"
#include "npc_fixture.h"
#include "runtime/campaign_lists.h"
#include "ships/fleet_ring.h"
#include "ships/ship_stores.h"

namespace {

class NpcTradeTest : public NpcFixture {
protected:
    static ShipObject* Trader(uint8_t role = kRoleCargo, uint8_t shipClass = CLASS_GALLEON) {
        ShipObject* ship = Ship_Create(shipClass, 2);
        ship->npcRole = role;
        ship->homeTown = kHome;
        ship->lastTown = kHome;
        ship->destinationTown = kHome;
        ship->header.x = gTowns[kHome].x;
        ship->header.y = gTowns[kHome].y;
        // The allowance is in load units, 2048 per ton, so buying and selling below move it in
        // step with the load.
        Npc_SetTradeAllowance(ship, static_cast<float>(Npc_CargoAllowance(role, shipClass)));
        return ship;
    }
};

TEST_F(NpcTradeTest, TheNearestFriendlyTownLackingTheMainCargoIsChosen) {
    ShipObject* ship = Trader();
    // Sugar is the larger cargo, so it is recorded as the main cargo in tradeData[0].
    Ship_AddCargo(ship, kGoodSugar, 20.0f);
    Ship_AddCargo(ship, kGoodRum, 5.0f);
    EXPECT_EQ(Npc_ChooseTradeTown(ship), kNoTradeTown);  // nobody lacks sugar
    EXPECT_EQ(ship->tradeData[0], kGoodSugar);
    // A negative stock marks a town as lacking the good; here only kThird lacks sugar.
    gTowns[kThird].stock[kGoodSugar] = -5.0f;
    EXPECT_EQ(Npc_ChooseTradeTown(ship), kThird);
    gTowns[kOther].stock[kGoodSugar] = -1.0f;
    EXPECT_EQ(Npc_ChooseTradeTown(ship), kOther);  // nearer
    // Moving kOther to nation 1 makes its relation with side 2 decide: at 2 kOther is passed over
    // for kThird, at 3 it is chosen again.
    gTowns[kOther].nation = 1;
    gNationRelations[1][2] = 2;  // hostile to the ship's side
    EXPECT_EQ(Npc_ChooseTradeTown(ship), kThird);
    gNationRelations[1][2] = 3;
    EXPECT_EQ(Npc_ChooseTradeTown(ship), kOther);
    ship->lastTown = kOther;  // not where it has just been
    EXPECT_EQ(Npc_ChooseTradeTown(ship), kThird);
}

TEST_F(NpcTradeTest, BuyingTakesTheTownsLargestStocksWithinHalfTheAllowance) {
    ShipObject* ship = Trader(kRoleCargo, CLASS_BRIG);  // 55 tons of allowance
    gTowns[kHome].stock[kGoodSugar] = 100.0f;
    gTowns[kHome].stock[kGoodRum] = 3.7f;
    gTowns[kHome].nation = kNationPirate;
    Npc_BuyAtHomeTown(ship);
    EXPECT_EQ(ship->header.side, kNationLocal);  // a pirate town's fleet sails as local
    EXPECT_EQ(ship->cargo[kGoodSugar], 27.0f);   // trunc(55 x 0.5)
    EXPECT_EQ(gTowns[kHome].stock[kGoodSugar], 73.0f);
    // 28 tons left: m = 14 > 3 tons of rum, taken one at a time.
    EXPECT_EQ(ship->cargo[kGoodRum], 3.0f);
    // The part below one ton stays in the town: 3.7 − 3 = 0.7.
    EXPECT_NEAR(gTowns[kHome].stock[kGoodRum], 0.7f, 1e-5);
    // The 30 tons bought come off the allowance, 55 − 30 = 25 tons, and go onto the load, both at
    // 2048 units per ton.
    EXPECT_EQ(Npc_TradeAllowance(ship), 25.0f * 2048);
    EXPECT_EQ(ship->load, 30 * 2048);
    // Sugar, the largest purchase, is recorded as the main cargo.
    EXPECT_EQ(ship->tradeData[0], kGoodSugar);
}

TEST_F(NpcTradeTest, AShipWithoutAllowanceBuysNothing) {
    // kRoleNone has no allowance, so nothing is bought and the town keeps its 100.
    ShipObject* ship = Trader(kRoleNone, CLASS_BRIG);
    gTowns[kHome].stock[kGoodSugar] = 100.0f;
    Npc_BuyAtHomeTown(ship);
    EXPECT_EQ(ship->cargo[kGoodSugar], 0.0f);
    EXPECT_EQ(gTowns[kHome].stock[kGoodSugar], 100.0f);
}

TEST_F(NpcTradeTest, BuyingElsewhereLeavesTheHomeTownsOrderAlone) {
    ShipObject* ship = Trader();
    gTowns[kHome].stock[kGoodCotton] = 50.0f;
    // Records kHome's goods order first, so the test can show that buying at kOther leaves it
    // unchanged.
    Town_SortGoodsByStock(kHome, gTowns[kHome].goodsOrder);
    const auto homeOrder = gTowns[kHome].goodsOrder;
    gTowns[kOther].stock[kGoodSalt] = 80.0f;
    Npc_BuyAtTown(ship, kOther);
    EXPECT_EQ(gTowns[kHome].goodsOrder, homeOrder);
    EXPECT_GT(ship->cargo[kGoodSalt], 0.0f);
}

TEST_F(NpcTradeTest, SellingFillsThirtyDaysOfWhatTheTownConsumes) {
    ShipObject* ship = Trader();
    ship->destinationTown = kOther;
    gTowns[kOther].factor[kGoodSugar] = 0.5f;   // consumes sugar
    gTowns[kOther].factor[kGoodCotton] = 2.0f;  // produces cotton
    // The demand is 30 days of use: town size 1000 × the good's daily rate × 30. The hold carries
    // 4 more sugar than that.
    const float demand = 1000.0f * gGoodDailyRate[kGoodSugar] * 30.0f;
    Ship_AddCargo(ship, kGoodSugar, demand + 4.0f);
    Ship_AddCargo(ship, kGoodCotton, 10.0f);
    const float allowance = Npc_TradeAllowance(ship);
    const int32_t load = ship->load;
    Npc_SellCargo(ship);
    EXPECT_EQ(gTowns[kOther].stock[kGoodSugar], demand);
    EXPECT_NEAR(ship->cargo[kGoodSugar], 4.0f, 1e-3);
    EXPECT_EQ(ship->cargo[kGoodCotton], 10.0f);  // a producer buys none
    EXPECT_EQ(gTowns[kOther].stock[kGoodCotton], 0.0f);
    // Selling returns demand × 2048 to the allowance and takes the same amount off the load.
    EXPECT_EQ(Npc_TradeAllowance(ship), allowance + demand * 2048);
    EXPECT_EQ(ship->load, load - static_cast<int32_t>(demand * 2048));
    // A town that already holds its demand takes nothing more; a smaller hold goes whole.
    Npc_SellCargo(ship);
    EXPECT_NEAR(ship->cargo[kGoodSugar], 4.0f, 1e-3);
    // With the town's stock back at 0, its demand exceeds the 4 left aboard, so the whole
    // remainder is sold.
    gTowns[kOther].stock[kGoodSugar] = 0.0f;
    Npc_SellCargo(ship);
    EXPECT_EQ(ship->cargo[kGoodSugar], 0.0f);
}

TEST_F(NpcTradeTest, ARefitGivesAFleetOfFourItsStaysAndLeavesNoStrayWeight) {
    ShipObject* leader = Npc_SpawnGuardShip(kHome);
    // Three more guards join the leader, so the refit walks a fleet of four through nextInFleet.
    for (int i = 0; i < 3; ++i) Fleet_Join(Npc_SpawnGuardShip(kHome), leader);
    // Repeated rounds, since each refit starts from whatever the previous one left aboard.
    for (int round = 0; round < 30; ++round) {
        Npc_RefitInPort(leader);
        ShipObject* s = leader;
        for (int i = 0; i < 4; ++i, s = s->nextInFleet) {
            EXPECT_GE(s->stayInPort, 50);
            EXPECT_LT(s->stayInPort, 1800);
            EXPECT_EQ(s->pistols, 0);
            EXPECT_EQ(s->grenades, 0);
            // Each refit gives every troop a musket and leaves no pistols or grenades.
            EXPECT_EQ(s->muskets, s->troops);
            const int32_t load = s->load;
            // Recomputing from the cargo and stores aboard must reproduce the stored load, so the
            // refit left no weight unaccounted for.
            Ship_RecomputeLoad(s);
            EXPECT_EQ(s->load, load);  // the load holds exactly what is aboard
            EXPECT_LE(s->load, Npc_HoldCapacity(s));
        }
    }
}

TEST_F(NpcTradeTest, TheMonthlyGuardRefitKeepsTheLoadTrue) {
    ShipObject* guard = Npc_SpawnGuardShip(kHome);
    ASSERT_NE(guard, nullptr);
    // Two years of monthly refits; after each, the stored load must match a fresh recompute and
    // fit the hold.
    for (int month = 0; month < 24; ++month) {
        Npc_RefitGuardShip(Ship_Object(guard));
        const int32_t load = guard->load;
        Ship_RecomputeLoad(guard);
        EXPECT_EQ(guard->load, load) << month;
        EXPECT_LE(guard->load, Npc_HoldCapacity(guard));
        EXPECT_EQ(guard->muskets, guard->troops);
    }
    // A guard near the player, and any other ship, keep what they carry.
    guard->header.flags |= OF_NEAR;
    // Troop count kept before the refits, to show that OF_NEAR stops further changes.
    const int32_t troops = guard->troops;
    ShipObject* trader = Trader();
    // Seven sailors on a non-guard ship, which the guard refit must leave alone.
    Ship_AddSailors(trader, 7);
    for (int i = 0; i < 10; ++i) {
        Npc_RefitGuardShip(Ship_Object(guard));
        Npc_RefitGuardShip(Ship_Object(trader));
    }
    EXPECT_EQ(guard->troops, troops);
    EXPECT_EQ(trader->sailors, 7);
}

// One row: incident flags, starting standing and total, then the standing and total expected after
// the sync.
struct IncidentCase {
    uint32_t flags;
    int8_t standing;
    int8_t total;
    int8_t wantStanding;
    int8_t wantTotal;
};

TEST_F(NpcTradeTest, IncidentsLowerTheStandingNeverRaiseIt) {
    // Each flag caps the standing at its own level, so a lower standing stays put: 0x2 caps at −2
    // (−1 becomes −2, −5 stays), 0x200 at −3, 0x10000 at −1 (3 becomes −1, −4 stays). The totals
    // drop 10 to 8, 1 to 0 and 4 to 3. With no extra flag, the last row changes nothing.
    const IncidentCase cases[] = {
        {0x2, -5, 10, -5, 8},   {0x2, -1, 10, -2, 8},    {0x2, 0, 10, -2, 8}, {0x200, -1, 1, -3, 0},
        {0x10000, 3, 4, -1, 3}, {0x10000, -4, 4, -4, 3}, {0, -1, 4, -1, 4},
    };
    for (const IncidentCase& c : cases) {
        ShipObject* ship = Trader();
        ship->lastTown = kOther;
        gTowns[kOther].attitudeAdjust = 0;
        Npc_SetStanding(ship, c.standing);
        Npc_SetStandingTotal(ship, c.total);
        // Bit 0x1 is set on top of every row's flags.
        Npc_SetIncidentFlags(ship, c.flags | 0x1);
        Town_SyncFleetStanding(ship);
        EXPECT_EQ(Npc_Standing(ship), c.wantStanding) << c.flags << " " << int(c.standing);
        EXPECT_EQ(Npc_StandingTotal(ship), c.wantTotal) << c.flags << " " << int(c.standing);
        // The last town's adjustment takes the new standing when it is negative and stays 0
        // otherwise.
        EXPECT_EQ(gTowns[kOther].attitudeAdjust, std::min<int8_t>(c.wantStanding, 0));
        EXPECT_EQ(Npc_IncidentFlags(ship), 0u);
    }
}

TEST_F(NpcTradeTest, AGuardKeepsItsOtherIncidentBitsAndOnlyItsTownsNationCounts) {
    ShipObject* guard = Trader();
    // Gives the trader a guard's fleetType of 1, so the sync treats it as a guard.
    guard->fleetType = 1;
    guard->lastTown = kOther;
    Npc_SetIncidentFlags(guard, 0x2 | 0x8);
    Town_SyncFleetStanding(guard);
    // For this guard only 0x2 is used up; 0x8 is kept, and the standing change is −2.
    EXPECT_EQ(Npc_IncidentFlags(guard), 0x8u);
    EXPECT_EQ(Npc_StandingChange(guard), -2);
    ShipObject* stranger = Trader();
    // Side 1 differs from kOther's nation 2, so the stranger's incident bit is neither used nor
    // cleared.
    stranger->header.side = 1;
    stranger->lastTown = kOther;
    Npc_SetIncidentFlags(stranger, 0x2);
    Town_SyncFleetStanding(stranger);
    EXPECT_EQ(Npc_IncidentFlags(stranger), 0x2u);
}

}  // namespace
