// The end of a town assault: the town's offer, the surrender report, sharing over the fleet and
// the landing party going back aboard or being left.
#include "ships/land_terms.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/fleet_ring.h"
#include "ships/land_orders.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "tests/ships/ship_fixture.h"

namespace {
constexpr int32_t kTermsTown = 7;

class LandTermsTest : public ShipTest {
protected:
    LandTermsTest() : savedTown_(gTowns[kTermsTown]) {
        gLoadedTown = kTermsTown;
        TownRecord& town = gTowns[kTermsTown];
        town.wealth = 50000.0f;
        town.stock.fill(0.0f);
        town.goodsOrder = {kGoodTobacco, kGoodSugar, kGoodRum, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    }
    ~LandTermsTest() override {
        gTowns[kTermsTown] = savedTown_;
        gLoadedTown = -1;
        gLandBattle = LandBattleState{};
        gTownOfferMoney = gLandMoneyTaken = gRansomTotal = gRansomPerCivilian = 0;
        gOfferGoods.fill(kNoOfferGood);
        gOfferGoodsLeft.fill(0.0f);
        gOfferGoodsTaken.fill(0.0f);
        gRansomHeads = gCapturedFighters = 0;
    }

    static Building* BuildingWithLoot(int32_t money, int32_t jewels) {
        Building* building = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        building->moneyLoot = money;
        building->jewelLoot = jewels;
        return building;
    }
    static LandUnit* Pirate(uint8_t kind, uint8_t weapon = 25) {
        LandUnit* unit = Land_AsUnit(Obj_Create(OBJ_LAND_UNIT));
        unit->kind = kind;
        unit->weapon = weapon;
        unit->active = 1;
        return unit;
    }
    // A player fleet of n sloops led by the flagship.
    static std::vector<ShipObject*> Fleet(int32_t n) {
        std::vector<ShipObject*> ships;
        for (int32_t i = 0; i < n; ++i) {
            ships.push_back(Make(CLASS_SLOOP));
            Ship_Object(ships.back())->side = kSidePlayer;
            if (i > 0) Fleet_Join(ships.back(), ships.front());
        }
        if (n > 0) {
            Fleet_MakeLeader(ships.front());
            gPlayerFlagship = Ship_Object(ships.front());
        }
        return ships;
    }

    TownRecord savedTown_;
};

// Half and a bit of the buildings' money, a sixth or so of each good in stock, nothing of a good
// out of stock; a town with nothing to give offers nothing.
TEST_F(LandTermsTest, TheOfferTakesAShareOfTheLootAndOfTheStock) {
    BuildingWithLoot(6000, 900);
    BuildingWithLoot(4000, 0);
    gTowns[kTermsTown].stock[kGoodTobacco] = 100.0f;
    gTowns[kTermsTown].stock[kGoodRum] = 30.0f;
    gOfferGoodsTaken = {1.0f, 1.0f, 1.0f};
    Rand_Seed(5);
    const int32_t percent = Rand_Next() % 11 + 50;
    const int32_t tobaccoRate = Rand_Next() % 6 + 20;
    const int32_t rumRate = Rand_Next() % 6 + 20;
    Rand_Seed(5);
    ASSERT_TRUE(Land_BuildGoodsOffer());
    EXPECT_EQ(gTownOfferMoney, static_cast<int32_t>(percent * (10000 * 0.01)));
    EXPECT_GE(gTownOfferMoney, 5000);
    EXPECT_LE(gTownOfferMoney, 6000);
    EXPECT_EQ(gOfferGoods[0], kGoodTobacco);
    EXPECT_EQ(gOfferGoods[1], kNoOfferGood);
    EXPECT_EQ(gOfferGoods[2], kGoodRum);
    EXPECT_FLOAT_EQ(gOfferGoodsLeft[0], static_cast<float>(100.0 - 100.0 / (tobaccoRate * 0.01 + 1.0)));
    EXPECT_FLOAT_EQ(gOfferGoodsLeft[2], static_cast<float>(30.0 - 30.0 / (rumRate * 0.01 + 1.0)));
    EXPECT_EQ(gOfferGoodsTaken, (std::array<float, 3>{}));

    gTowns[kTermsTown].stock.fill(0.0f);
    gTowns[kTermsTown].wealth = 0.0f;
    EXPECT_FALSE(Land_BuildGoodsOffer());
    EXPECT_EQ(gTownOfferMoney, 0);
    gLoadedTown = -1;
    EXPECT_FALSE(Land_BuildGoodsOffer());
}

// The report lists the money taken, the fighters, the ransom and the choice, in that order; the
// buildings' loot is taken once, so a report written again does not count it twice.
TEST_F(LandTermsTest, TheSurrenderReportListsWhatWasTakenAndTheRansom) {
    BuildingWithLoot(300, 200);
    Pirate(13)->money = 40;
    Pirate(16)->jewels = 60;
    gCapturedFighters = 3;
    gRansomHeads = 5;
    gRansomPerCivilian = 45;
    Land_BuildRansomReport();
    const std::string expected =
        "Vous avez pris\n600 pesos\nVous avez captur\xE9\n3 Combattants.\n\n"
        "La ville vous offre une ran\xE7on de 45 pesos pour chaque civil.\nTotal 225 pesos.\n\n"
        "Vous pouvez disposer des prisonniers,\npiller la ville ou partir.\n\n";
    EXPECT_EQ(std::string(gDialogText.data()), expected);
    EXPECT_EQ(gRansomTotal, 225);
    EXPECT_EQ(gPrisonersToDispose, 1);
    Land_BuildRansomReport();
    EXPECT_EQ(gLandMoneyTaken, 600);

    gLandMoneyTaken = 0;
    gCapturedFighters = gRansomHeads = 0;
    Land_BuildRansomReport();
    EXPECT_EQ(std::string(gDialogText.data()), "Piller la ville ou partir.\n\n");
    EXPECT_EQ(gRansomTotal, 0);
    EXPECT_EQ(gPrisonersToDispose, 0);
}

// With 3 ships and 9,000 pesos taken each ship gets 3,000 and the town loses 9,000; the accepted
// goods reach the fleet once; without a flagship the money stays counted.
TEST_F(LandTermsTest, TheEndOfTheBattleSharesMoneyAndGoodsOverTheFleet) {
    const std::vector<ShipObject*> ships = Fleet(3);
    for (ShipObject* ship : ships) ship->pesos = 0;
    gLandMoneyTaken = 6000;
    gTownOfferMoney = 3000;
    gOfferGoods = {kGoodTobacco, kNoOfferGood, kNoOfferGood};
    gOfferGoodsTaken = {6.0f, 0.0f, 0.0f};
    gTowns[kTermsTown].stock[kGoodTobacco] = 20.0f;
    const float before = ships[0]->cargo[kGoodTobacco];
    Land_EndBattle(false);
    for (ShipObject* ship : ships) {
        EXPECT_EQ(ship->pesos, 3000);
        EXPECT_FLOAT_EQ(ship->cargo[kGoodTobacco], before + 2.0f);
    }
    EXPECT_FLOAT_EQ(gTowns[kTermsTown].wealth, 41000.0f);
    EXPECT_FLOAT_EQ(gTowns[kTermsTown].stock[kGoodTobacco], 14.0f);
    EXPECT_EQ(gLandMoneyTaken, 0);
    EXPECT_EQ(gTownOfferMoney, 0);
    EXPECT_EQ(gOfferGoodsTaken[0], 0.0f);

    gPlayerFlagship = nullptr;
    gLandMoneyTaken = 500;
    Land_EndBattle(false);
    EXPECT_EQ(gLandMoneyTaken, 500);
    EXPECT_EQ(ships[0]->pesos, 3000);
}

// Once the town surrendered the party boards the flagship: a grenadier brings a troop and a
// grenade, a cannon a gun and four men, an officer comes aboard as a person.
TEST_F(LandTermsTest, TheSurvivingPartyGoesBackAboard) {
    ShipObject* flagship = Fleet(1)[0];
    gTownSurrendered = 1;
    Pirate(13, 21);
    Pirate(18);
    LandUnit* officer = Pirate(kUnitPirateOfficer);
    const int32_t troops = flagship->troops;
    const int32_t grenades = flagship->grenades;
    const int32_t guns = flagship->guns;
    Land_EndBattle(false);
    EXPECT_EQ(flagship->troops, troops + 5);
    EXPECT_EQ(flagship->grenades, grenades + 1);
    EXPECT_EQ(flagship->guns, guns + 1);
    EXPECT_EQ(Ship_OfPerson(&officer->carried.header), flagship);
    EXPECT_EQ(officer->active, 0);
}

// Goods are split evenly; with no fleet nothing is added anywhere.
TEST_F(LandTermsTest, CargoIsSharedEvenlyAndNeedsAFleet) {
    const std::vector<ShipObject*> ships = Fleet(2);
    const float before = ships[1]->cargo[kGoodSalt];
    Land_ShareCargoOverFleet(kGoodSalt, 5.0f);
    EXPECT_FLOAT_EQ(ships[0]->cargo[kGoodSalt], before + 2.5f);
    EXPECT_FLOAT_EQ(ships[1]->cargo[kGoodSalt], before + 2.5f);
    gPlayerFlagship = nullptr;
    Land_ShareCargoOverFleet(kGoodSalt, 5.0f);
    EXPECT_FLOAT_EQ(ships[1]->cargo[kGoodSalt], before + 2.5f);
}

// The men ashore are left behind; an officer aboard a ship is no part of it.
TEST_F(LandTermsTest, LeavingThePartyAshoreKeepsTheOfficersAboard) {
    ShipObject* flagship = Fleet(1)[0];
    Pirate(14);
    Pirate(18);
    LandUnit* aboard = Pirate(kUnitPirateOfficer);
    aboard->active = 0;
    Ship_AddPerson(flagship, &aboard->carried.header);
    gLandingGroupCounts = {3, 1, 0, 0, 1, 0, 1};
    Land_RemoveLandingParty();
    int32_t units = 0;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
        units += (o->flags & OF_DESTROYED) ? 0 : 1;
    EXPECT_EQ(units, 1);
    EXPECT_EQ(Ship_OfPerson(&aboard->carried.header), flagship);
    EXPECT_EQ(gLandingGroupCounts, (std::array<int16_t, kLandingItemCount>{}));
}
}  // namespace
