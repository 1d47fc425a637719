// Looting a struck ship, taking it as a prize, and transfers between two ships of one side.
#include "ships/looting.h"

#include <gtest/gtest.h>

#include "ships/fleet_ring.h"
#include "ships/grappling.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/unit_popup.h"
#include "tests/ships/boarding_fixture.h"

namespace {
// The looted ship's side; the prize test overwrites it with 7 to show the prize takes the player's
// side whatever it had.
constexpr uint8_t kLootingEnemy = 2;

// Pairs the player's ship with one 500 away, each the other's partner, then starts looting. The
// exchange is over once ship_'s partner is cleared, which is why Run stops there.
class LootingTest : public BoardingTest {
protected:
    LootingTest() {
        ship_ = At(0, kSidePlayer);
        other_ = At(500, kLootingEnemy);
        ship_->partner = other_;
        other_->partner = ship_;
        Combat_StartLooting(ship_, false);
    }

    // Runs the looting steps over the ticks [from, to).
    void Run(uint64_t from, uint64_t to) {
        for (uint64_t step = from; step < to && ship_->partner; ++step) {
            gStepCounter = step;
            Combat_LootingStep(ship_);
        }
    }

    ShipObject* ship_;
    ShipObject* other_;
};

// With 50 troops each trip carries up to 50. The first tick takes 50 of the 70 jewels and nothing
// else; pesos reach 100 by step 33 and all 120 by step 49. Looting ends with 20 jewels still
// aboard, and the popup reports 120 pesos and 50 jewels.
TEST_F(LootingTest, LootingCarriesOffJewelsThenPesosAsManyAsTheTroops) {
    Crew(ship_, 0, 0, 50);
    other_->pesos = 120;
    other_->cargo[kGoodJewels] = 70.0f;
    Ship_OpenPopup(ship_, POPUP_LOOTING, 0);
    Run(0, 1);
    EXPECT_FLOAT_EQ(ship_->cargo[kGoodJewels], 50.0f);
    EXPECT_EQ(ship_->pesos, 0);  // nothing else on a jewel tick
    Run(1, 33);
    EXPECT_EQ(ship_->pesos, 100);
    EXPECT_EQ(other_->pesos, 20);
    Run(33, 49);
    EXPECT_EQ(ship_->pesos, 120);
    EXPECT_EQ(Battle_UnitPopupKind(&ship_->popup), POPUP_LOOTING);
    // Once the pesos are gone the looting ends, jewels left or not.
    Run(49, 65);
    EXPECT_EQ(Battle_UnitPopupKind(&ship_->popup), POPUP_STRUCK_OPTIONS);
    EXPECT_EQ(ship_->popupAmountA, 120);
    EXPECT_FLOAT_EQ(ship_->popupAmountB, 50.0f);
    EXPECT_FLOAT_EQ(other_->cargo[kGoodJewels], 20.0f);
}

// The prize starts at exactly the crewTable threshold. Each sailor moved past it takes one
// non-captain officer, highest first: level 7 with the first sailor, becoming captain, and level 3
// with the second. The first tick also gives the prize the player's side and ship_'s lead, clears
// struck and marks it new.
TEST_F(LootingTest, APrizeTakesOneFreeOfficerWithEachSailorPastTheThreshold) {
    Captain(ship_, {1, 0, 0, 0, 0});
    WorldObject* low = Officer(ship_, {3, 0, 0, 0, 0});
    WorldObject* high = Officer(ship_, {7, 0, 0, 0, 0});
    Crew(ship_, 20, 2, 2);
    other_->header.flags |= OF_STRUCK;
    other_->header.side = 7;
    const int32_t threshold = gTuning.crewTable[CLASS_BRIG][1];
    Crew(other_, threshold, 0, 0);
    ship_->markedSailors = 3;
    ship_->markedTroops = 1;
    ship_->markedGunners = 1;
    Ship_OpenPopup(ship_, POPUP_TAKING_PRIZE, 0);
    Run(0, 1);
    EXPECT_EQ(other_->sailors, threshold + 1);
    EXPECT_EQ(Ship_OfPerson(high), other_);
    EXPECT_EQ(Ship_FindCaptain(other_), high);
    EXPECT_EQ(Fleet_LeaderOf(other_), ship_);
    EXPECT_EQ(other_->header.side, kSidePlayer);
    EXPECT_EQ(other_->header.flags & (OF_STRUCK | OF_NEW_PRIZE), OF_NEW_PRIZE);
    Run(1, 9);
    EXPECT_EQ(Ship_OfPerson(low), other_);
    Run(9, 17);
    EXPECT_EQ(other_->sailors, threshold + 3);
    EXPECT_EQ(ship_->officers, 1);  // the captain, who is not free, stays
    EXPECT_EQ(ship_->markedSailors, 0);
    Run(17, 25);
    EXPECT_EQ(other_->troops, 1);
    EXPECT_EQ(other_->gunners, 1);
    EXPECT_NE(ship_->partner, nullptr);
    Run(25, 29);
    EXPECT_EQ(ship_->partner, nullptr);
    EXPECT_EQ(other_->partner, nullptr);
    EXPECT_EQ(ship_->fleetCounters[2], 1);
    EXPECT_EQ(ship_->popup, nullptr);
    EXPECT_EQ(ship_->statusText, 37);
    ASSERT_NE(other_->header.root.current, nullptr);
    EXPECT_EQ(other_->header.root.current->routine, Order_Stop);
}

// Two sailors leave the prize short of the threshold, so the officer stays and the ship stays
// struck, yet fleetCounters[2] is still raised.
TEST_F(LootingTest, APrizeShortOfSailorsStaysStruck) {
    Officer(ship_, {3, 0, 0, 0, 0});
    Crew(ship_, 5, 0, 0);
    other_->header.flags |= OF_STRUCK;
    ship_->markedSailors = 2;
    Ship_OpenPopup(ship_, POPUP_TAKING_PRIZE, 0);
    Run(0, 40);
    EXPECT_EQ(other_->sailors, 2);
    EXPECT_TRUE(other_->header.flags & OF_STRUCK);
    EXPECT_EQ(ship_->officers, 1);
    EXPECT_EQ(ship_->fleetCounters[2], 1);
}

// Marks above the crew move only what is aboard: one sailor and no troops, and the exchange still
// finishes.
TEST_F(LootingTest, PrizeMarksBeyondWhatTheShipHoldsMoveOnlyWhatIsThere) {
    Crew(ship_, 1, 0, 0);
    ship_->markedSailors = 4;
    ship_->markedTroops = 3;
    Ship_OpenPopup(ship_, POPUP_TAKING_PRIZE, 0);
    Run(0, 64);
    EXPECT_EQ(other_->sailors, 1);
    EXPECT_EQ(other_->troops, 0);
    EXPECT_EQ(ship_->partner, nullptr);
}

// A positive mark is given by ship_ and a negative one by the partner, each capped by what the
// giver holds: 120 pesos marked with 70 aboard moves 70. Men move one of each kind per tick, and
// both loads must match a fresh recompute at the end.
TEST_F(LootingTest, TransfersMoveWhatTheGiverGaveUp) {
    other_->header.side = kSidePlayer;
    Crew(ship_, 1, 2, 0);
    Crew(other_, 0, 0, 4);
    ship_->pesos = 70;
    other_->cargo[kGoodJewels] = 3.0f;
    ship_->markedSailors = 3;  // one aboard
    ship_->markedGunners = 2;
    ship_->markedTroops = -2;  // from the partner
    ship_->markedWord = 120;   // 70 pesos aboard
    ship_->markedAmount = -5.0f;
    Ship_OpenPopup(ship_, POPUP_TRANSFER, 0);
    Run(0, 1);
    EXPECT_EQ(other_->sailors, 1);
    EXPECT_EQ(other_->gunners, 1);
    EXPECT_EQ(ship_->troops, 1);
    EXPECT_EQ(other_->pesos, 50);
    EXPECT_FLOAT_EQ(ship_->cargo[kGoodJewels], 2.0f);
    Run(1, 5);
    EXPECT_EQ(ship_->markedSailors, 0);
    EXPECT_EQ(ship_->pesos + other_->pesos, 70);
    EXPECT_EQ(other_->pesos, 70);
    EXPECT_FLOAT_EQ(ship_->cargo[kGoodJewels] + other_->cargo[kGoodJewels], 3.0f);
    Run(5, 40);
    EXPECT_EQ(ship_->partner, nullptr);
    EXPECT_EQ(other_->partner, nullptr);
    EXPECT_EQ(ship_->sailors + other_->sailors, 1);
    EXPECT_EQ(ship_->troops + other_->troops, 4);
    EXPECT_EQ(ship_->troops, 2);
    EXPECT_EQ(other_->gunners, 2);
    EXPECT_EQ(other_->statusText, 37);
    for (ShipObject* s : {ship_, other_}) {
        const int32_t load = s->load;
        Ship_RecomputeLoad(s);
        EXPECT_EQ(s->load, load);
    }
}
}  // namespace
