/*
 * Tests the store operations on fixture ships: guns spread over decks, deck manning, gunners,
 * sailors and the sail limit, counted stores and cargo. Each add or remove also moves the ship's
 * load, and the last test checks that a full recompute gives the same sum. The weights seen here
 * are 2048 per gun or cargo ton, 200 per man, 100 per musket, 50 per pistol or grenade, one per
 * munition unit and nothing for jewels.
 */
#include "ships/ship_stores.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "tests/ships/ship_fixture.h"

namespace {
class ShipStoresTest : public ShipTest {
protected:
    // Copies the six decks' gun counts so a whole layout compares in one expectation.
    static std::array<int, 6> Guns(const ShipObject* ship) {
        std::array<int, 6> guns{};
        for (size_t d = 0; d < 6; ++d) guns[d] = ship->decks[d].guns;
        return guns;
    }
};

TEST_F(ShipStoresTest, GunsSpreadOverTheUsableDecks) {
    struct Case {
        int32_t guns;
        std::array<int, 6> decks;
    };
    // Seven guns put one on each deck and the remainder on the last; three fill only the first
    // three decks.
    const Case cases[] = {
        {7, {1, 1, 1, 1, 1, 2}},
        {3, {1, 1, 1, 0, 0, 0}},
        {24, {4, 4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        ShipObject* ship = Make(CLASS_GALLEON);
        EXPECT_EQ(Ship_AddGuns(ship, c.guns), c.guns);
        EXPECT_EQ(Guns(ship), c.decks) << c.guns;
        // Each gun adds 2048 to the load, so 7 guns give 14336.
        EXPECT_EQ(ship->load, c.guns * 2048);
    }
    // A sloop's missing decks get nothing.
    ShipObject* sloop = Make(CLASS_SLOOP);
    Ship_AddGuns(sloop, 8);
    // Decks 2 and 3 get no guns, so the 8 guns go two each on the other four decks.
    EXPECT_EQ(Guns(sloop), (std::array<int, 6>{2, 2, 0, 0, 2, 2}));
    // No usable deck: the total alone grows.
    ShipObject* wreck = Make(CLASS_BRIG);
    // At condition 10 no deck takes a gun, yet the call still reports all 5.
    for (GunDeck& deck : wreck->decks) deck.condition = 10;
    EXPECT_EQ(Ship_AddGuns(wreck, 5), 5);
    EXPECT_EQ(Guns(wreck), (std::array<int, 6>{}));
}

TEST_F(ShipStoresTest, DeckManningSetsGunnersPerGunAndFirePower) {
    struct Case {
        uint8_t guns, gunners, perGun;
        int32_t firePower;
    };
    // A lone gunner on four guns still counts as one per gun with fire power 10; nine gunners give
    // 2 per gun and 40; no gunners or no guns give 0.
    const Case cases[] = {{4, 1, 1, 10}, {4, 0, 1, 0}, {4, 9, 2, 40}, {0, 5, 0, 0}};
    for (const Case& c : cases) {
        GunDeck deck{};
        deck.guns = c.guns;
        deck.gunners = c.gunners;
        Ship_RecomputeDeck(deck);
        EXPECT_EQ(deck.gunnersPerGun, c.perGun) << int{c.guns} << "/" << int{c.gunners};
        EXPECT_EQ(deck.firePower, c.firePower) << int{c.guns} << "/" << int{c.gunners};
    }
}

TEST_F(ShipStoresTest, RemovingGunsTakesPassesOverTheDecks) {
    ShipObject* ship = Make(CLASS_GALLEON);
    Ship_AddGuns(ship, 24);
    // 13 / 6 + 1 = 3 from each deck in turn until 13 are off: 3, 3, 3, 3, 1.
    EXPECT_EQ(Ship_RemoveGuns(ship, 13), 11);
    EXPECT_EQ(Guns(ship), (std::array<int, 6>{1, 1, 1, 1, 3, 4}));
    EXPECT_EQ(ship->load, 11 * 2048);
    // Removing 0 leaves the decks alone and returns the current total.
    EXPECT_EQ(Ship_RemoveGuns(ship, 0), 11);
    // Asking for more than is aboard stops at 0 and empties every deck.
    EXPECT_EQ(Ship_RemoveGuns(ship, 50), 0);
    EXPECT_EQ(Guns(ship), (std::array<int, 6>{}));
    EXPECT_EQ(ship->load, 0);
}

TEST_F(ShipStoresTest, RemovingGunnersKeepsMenAndLoadWithTheCount) {
    ShipObject* ship = Make(CLASS_GALLEON);
    Ship_AddGuns(ship, 12);
    Ship_AddGunners(ship, 24);
    // Six gunners were lost from the decks without the total knowing.
    ship->decks[0].gunners = static_cast<uint8_t>(ship->decks[0].gunners - 4);
    ship->decks[1].gunners = static_cast<uint8_t>(ship->decks[1].gunners - 2);
    // The result, 12, is the decks' 18 less 6, not the total's 24 less 6; menAboard and the men's
    // share of the load follow that count.
    EXPECT_EQ(Ship_RemoveGunners(ship, 6), 12);
    EXPECT_EQ(ship->menAboard, 12);
    EXPECT_EQ(ship->load, 12 * 2048 + 12 * 200);
    int onDecks = 0;
    for (const GunDeck& deck : ship->decks) onDecks += deck.gunners;
    EXPECT_EQ(onDecks, 12);

    // Removing 100 stops at 0 and resets each deck's gunners, per-gun count and fire power.
    EXPECT_EQ(Ship_RemoveGunners(ship, 100), 0);
    EXPECT_EQ(ship->menAboard, 0);
    EXPECT_EQ(ship->load, 12 * 2048);
    for (const GunDeck& deck : ship->decks) {
        EXPECT_EQ(deck.gunners, 0);
        EXPECT_EQ(deck.gunnersPerGun, 0);
        EXPECT_EQ(deck.firePower, 0);
    }
}

// A saved ship may come with any count of men and any load: taking men off moves both only as
// far as an int32 goes.
TEST_F(ShipStoresTest, MenAndLoadStopAtTheInt32Range) {
    struct Case {
        const char* what;
        int32_t load;
        int32_t gunners;
        int32_t sailors;
        int32_t menAboard;
        bool sailorsOff;
        int32_t expectedLoad;
        int32_t expectedMen;
    };
    // In the last two cases a count of INT32_MIN makes the removal push load and menAboard upward;
    // both stop at INT32_MAX rather than wrapping, while the call returns 0.
    const Case cases[] = {
        {"gunners off the lightest load", INT32_MIN, 24, 0, 24, false, INT32_MIN, 0},
        {"gunners below any count", INT32_MAX - 100, INT32_MIN, 0, 0, false, INT32_MAX, INT32_MAX},
        {"sailors below any count", 0, 0, INT32_MIN, 0, true, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        ShipObject* ship = Make(CLASS_GALLEON);
        ship->load = c.load;
        ship->gunners = c.gunners;
        ship->sailors = c.sailors;
        ship->menAboard = c.menAboard;
        if (c.sailorsOff) {
            EXPECT_EQ(Ship_RemoveSailors(ship, INT32_MAX), 0) << c.what;
        } else {
            EXPECT_EQ(Ship_RemoveGunners(ship, 24), 0) << c.what;
        }
        EXPECT_EQ(ship->load, c.expectedLoad) << c.what;
        EXPECT_EQ(ship->menAboard, c.expectedMen) << c.what;
    }
}

TEST_F(ShipStoresTest, SailorsSetTheSailLimitByTheCrewTable) {
    // Brig thresholds 5, 11, 17.
    struct Case {
        int32_t sailors;
        uint8_t limit;
    };
    // With the brig's thresholds, 11 sailors still give limit 1 and 12 reach 2; 18 or more stay at
    // 3.
    const Case cases[] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {17, 2}, {18, 3}, {40, 3}};
    for (const Case& c : cases) {
        ShipObject* brig = Make(CLASS_BRIG);
        Ship_AddSailors(brig, c.sailors);
        EXPECT_EQ(brig->sailLimit, c.limit) << c.sailors;
        // Mast 0 of a two-masted brig does not stand.
        EXPECT_EQ(brig->masts[0].sailors, 0);
        // Sailors go only onto masts 1 and 2, their sum equal to the count added.
        EXPECT_EQ(brig->masts[1].sailors + brig->masts[2].sailors, c.sailors);
    }
    ShipObject* brig = Make(CLASS_BRIG);
    Ship_AddSailors(brig, 20);
    // Taking 9 of 20 leaves 11, which the table puts back at limit 1.
    EXPECT_EQ(Ship_RemoveSailors(brig, 9), 11);
    EXPECT_EQ(brig->sailLimit, 1);
    EXPECT_EQ(brig->masts[1].sailors + brig->masts[2].sailors, 11);
    EXPECT_EQ(Ship_RemoveSailors(brig, 11), 0);
    EXPECT_EQ(brig->sailLimit, 0);
    // With every sailor gone the load is 0 again, so the sailors' weight comes off with them.
    EXPECT_EQ(brig->load, 0);
}

TEST_F(ShipStoresTest, CountedStoresNeverGoNegative) {
    ShipObject* ship = Make(CLASS_FLUYTE);
    EXPECT_EQ(Ship_AddMuskets(ship, 10), 10);
    EXPECT_EQ(Ship_RemoveMuskets(ship, 4), 6);
    // Removing 20 of 6 muskets stops at 0 instead of going negative.
    EXPECT_EQ(Ship_RemoveMuskets(ship, 20), 0);
    EXPECT_EQ(Ship_AddTroops(ship, 8), 8);
    // Troops count among the men aboard, so clearing them leaves menAboard at 0.
    EXPECT_EQ(Ship_RemoveTroops(ship, 30), 0);
    EXPECT_EQ(ship->menAboard, 0);
    Ship_AddMunitions(ship, 5000);
    // Removing 0 munitions returns the 5000 held.
    EXPECT_EQ(Ship_RemoveMunitions(ship, 0), 5000);
    EXPECT_EQ(Ship_RemoveMunitions(ship, 6000), 0);
    EXPECT_EQ(ship->load, 0);
}

TEST_F(ShipStoresTest, CargoWeighsTwoThousandFortyEightPerTonExceptJewels) {
    ShipObject* ship = Make(CLASS_GALLEON);
    EXPECT_FLOAT_EQ(Ship_AddCargo(ship, 3, 2.0f), 2.0f);
    EXPECT_EQ(ship->load, 4096);
    // Removing 2.5 of the 2 tons held ends at 0.0 and takes the full 4096 off the load.
    EXPECT_FLOAT_EQ(Ship_RemoveCargo(ship, 3, 2.5f), 0.0f);
    EXPECT_EQ(ship->load, 0);
    Ship_AddCargo(ship, 1, 1.3f);
    EXPECT_EQ(ship->load, 2662);  // 1.3 x 2048 truncated
    Ship_AddCargo(ship, kGoodJewels, 4.0f);
    Ship_RemoveCargo(ship, kGoodJewels, 1.0f);
    // Jewels change the cargo count but never the load.
    EXPECT_EQ(ship->load, 2662);
    EXPECT_FLOAT_EQ(ship->cargo[kGoodJewels], 3.0f);
    // Good index 14 yields 0.0.
    EXPECT_FLOAT_EQ(Ship_AddCargo(ship, 14, 1.0f), 0.0f);
}

TEST_F(ShipStoresTest, RecomputedLoadMatchesTheOperations) {
    ShipObject* ship = Make(CLASS_FRIGATE);
    Ship_AddGuns(ship, 10);
    Ship_AddGunners(ship, 30);
    Ship_AddSailors(ship, 25);
    Ship_AddTroops(ship, 7);
    Ship_AddMuskets(ship, 9);
    Ship_AddPistols(ship, 3);
    Ship_AddGrenades(ship, 2);
    Ship_AddMunitions(ship, 777);
    Ship_AddCargo(ship, 0, 3.5f);
    Ship_AddCargo(ship, kGoodJewels, 2.0f);
    const int32_t load = ship->load;
    // The 62 men are 30 gunners, 25 sailors and 7 troops at 200 each; 3.5 tons of cargo weigh
    // 7168; the jewels add nothing.
    EXPECT_EQ(load, 10 * 2048 + 62 * 200 + 9 * 100 + 3 * 50 + 2 * 50 + 777 + 7168);
    ship->load = 0;
    // Zeroing the load and recomputing it from the stores must give the same sum the operations
    // built up.
    Ship_RecomputeLoad(ship);
    EXPECT_EQ(ship->load, load);
    // Respreading returns the gun total and leaves the load unchanged.
    EXPECT_EQ(Ship_RespreadGuns(ship), 10);
    EXPECT_EQ(ship->load, load);
}
}  // namespace
