// The town's offer, the surrender report and the loot report as the dialogs show them (exact
// Windows-1252 bytes), and the landing men's purses emptied into what was taken.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "landbattle/land_setup.h"
#include "landbattle/unit_tick.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"
#include "ships/spoils_pool.h"
#include "ships/town_sack.h"
#include "ships/unit_kinds.h"
#include "tests/ships/ship_fixture.h"

namespace {
constexpr int32_t kLootTown = 7;

class LandLootTest : public ShipTest {
protected:
    LandLootTest() : savedTown_(gTowns[kLootTown]) {
        gLoadedTown = kLootTown;
        gLandBattle = LandBattleState{};
        gDockPool = SpoilsPool{};
        TownRecord& town = gTowns[kLootTown];
        town.wealth = 50000.0f;
        town.stock.fill(0.0f);
        town.shipyardStock.fill(0);
        town.goodsOrder = {kGoodTobacco, kGoodSugar, kGoodRum, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    }
    ~LandLootTest() override {
        gTowns[kLootTown] = savedTown_;
        gLoadedTown = -1;
        gLandBattle = LandBattleState{};
        gDockPool = SpoilsPool{};
        gLandDeathCounts = {};
        gTownOfferMoney = gRansomTotal = gRansomPerCivilian = 0;
        gRansomHeads = gCapturedFighters = 0;
        gChestMoneyDeposited = gChestJewelsDeposited = 0;
        gSurrenderLootMoved = 0;
        gOfferGoods.fill(kNoOfferGood);
        gOfferGoodsLeft.fill(0.0f);
        gOfferGoodsTaken.fill(0.0f);
    }

    static Building* BuildingWith(int32_t money, int32_t jewels, uint8_t armsKind = 0, uint8_t arms = 0) {
        Building* building = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        building->moneyLoot = money;
        building->jewelLoot = jewels;
        building->storedArmsKind = armsKind;
        building->storedArmsCount = arms;
        return building;
    }
    static LandUnit* Pirate(uint8_t kind) {
        LandUnit* unit = Land_AsUnit(Obj_Create(OBJ_LAND_UNIT));
        unit->kind = kind;
        unit->weapon = kWeaponCutlass;
        unit->active = 1;
        return unit;
    }
    static std::string DialogText() { return gDialogText.data(); }

    TownRecord savedTown_;
};

// From 10,000 of building money the town offers 50 to 60 percent; a good in stock a sixth to a
// fifth of it (a hundred tons at the lowest rate: "16.7", a full stop whatever the locale), a good
// out of stock nothing; a town with nothing to give offers nothing.
TEST_F(LandLootTest, TheOfferTakesAShareOfTheLootAndOfTheStock) {
    BuildingWith(6000, 900);
    BuildingWith(4000, 0);
    gTowns[kLootTown].stock[kGoodTobacco] = 100.0f;
    gOfferGoodsTaken = {1.0f, 1.0f, 1.0f};
    uint32_t seed = 1;
    for (;; ++seed) {  // a seed whose tobacco rate is the lowest, 20
        Rand_Seed(seed);
        Rand_Next();
        if (Rand_Next() % 6 == 0) break;
    }
    Rand_Seed(seed);
    const int32_t percent = Rand_Next() % 11 + 50;
    Rand_Seed(seed);
    ASSERT_TRUE(Land_BuildGoodsOffer());
    EXPECT_EQ(gTownOfferMoney, static_cast<int32_t>(percent * (10000 * 0.01)));
    EXPECT_GE(gTownOfferMoney, 5000);
    EXPECT_LE(gTownOfferMoney, 6000);
    EXPECT_EQ(gOfferGoods, (std::array<uint8_t, kOfferGoodCount>{kGoodTobacco, kNoOfferGood, kNoOfferGood}));
    EXPECT_FLOAT_EQ(gOfferGoodsLeft[0], static_cast<float>(100.0 - 100.0 / 1.2));
    EXPECT_EQ(gOfferGoodsTaken, (std::array<float, kOfferGoodCount>{}));
    EXPECT_EQ(DialogText(), std::to_string(gTownOfferMoney) + " pesos\n16.7  tonnes de Tabac\n");

    gTowns[kLootTown].stock.fill(0.0f);
    gTowns[kLootTown].wealth = 0.0f;
    EXPECT_FALSE(Land_BuildGoodsOffer());
    EXPECT_EQ(gTownOfferMoney, 0);
    EXPECT_EQ(DialogText(), "");
    gLoadedTown = -1;
    EXPECT_FALSE(Land_BuildGoodsOffer());
}

// The purses go into the money taken, jewels and money alike; the jewels left at the chest are
// already in a ship's pesos and are only cleared.
TEST_F(LandLootTest, CollectingEmptiesThePursesAndClearsTheChestJewels) {
    LandUnit* first = Pirate(kUnitPirateGreen);
    first->money = 40;
    first->jewels = 60;
    Pirate(kUnitPirateCaptain)->money = 100;
    LandUnit* gun = Pirate(kUnitCannon);
    gun->money = 1000;
    gChestJewelsDeposited = 500;
    gChestMoneyDeposited = 700;
    Land_CollectLoot();
    EXPECT_EQ(gLandBattle.moneyTaken, 200);
    EXPECT_EQ(first->money + first->jewels, 0);
    EXPECT_EQ(gun->money, 1000) << "a gun carries no purse";
    EXPECT_EQ(gChestJewelsDeposited, 0);
    EXPECT_EQ(gChestMoneyDeposited, 700);
}

// The surrender with 3 captured fighters and 5 civilians at 45 pesos: the money lines, the
// fighters, the ransom of 225, the choice. The first report moves the town's goods and arms to the
// quay and the buildings' loot to what was taken; reopened, it only writes the text again.
TEST_F(LandLootTest, TheSurrenderReportMovesTheLootOnce) {
    BuildingWith(300, 200, kWeaponGrenade, 6);
    BuildingWith(0, 0, kWeaponCutlass, 9);
    Pirate(kUnitPirateGreen)->money = 40;
    Pirate(kUnitPirateOfficer)->jewels = 60;
    TownRecord& town = gTowns[kLootTown];
    town.stock[kGoodSugar] = 12.5f;
    town.shipyardStock[8] = 2;   // cannons
    town.shipyardStock[9] = 3;   // muskets
    town.shipyardStock[12] = 4;  // tons of munitions
    gCapturedFighters = 3;
    gRansomHeads = 5;
    gRansomPerCivilian = 45;
    const std::string expected =
        "Vous avez pris\n600 pesos\nVous avez captur\xE9\n3 Combattants.\n\n"
        "La ville vous offre une ran\xE7on de 45 pesos pour chaque civil.\nTotal 225 pesos.\n\n"
        "Vous pouvez disposer des prisonniers,\npiller la ville ou partir.\n\n";
    for (int run = 0; run < 2; ++run) {
        Land_BuildRansomReport();
        EXPECT_EQ(DialogText(), expected) << run;
        EXPECT_EQ(gRansomTotal, 225);
        EXPECT_EQ(gPrisonersToDispose, 1);
        EXPECT_EQ(gLandBattle.moneyTaken, 600) << run;
        EXPECT_FLOAT_EQ(gDockPool.goods[kGoodSugar], 12.5f) << run;
        EXPECT_EQ(gDockPool.grenades, 6u) << run;
        EXPECT_EQ(gDockPool.muskets, 3u) << run;
        EXPECT_EQ(gDockPool.cannons, 2u) << run;
        EXPECT_FLOAT_EQ(gDockPool.munitions, 4.0f * 2048.0f) << run;
    }
    EXPECT_FLOAT_EQ(town.stock[kGoodSugar], 0.0f);
    EXPECT_EQ(town.shipyardStock[8] + town.shipyardStock[9] + town.shipyardStock[12], 0);
    EXPECT_EQ(gChestMoneyDeposited, 600);

    gLandBattle.moneyTaken = 0;
    gCapturedFighters = gRansomHeads = 0;
    Land_BuildRansomReport();
    EXPECT_EQ(DialogText(), "Piller la ville ou partir.\n\n");
    EXPECT_EQ(gRansomTotal, 0);
    EXPECT_EQ(gPrisonersToDispose, 0);
}

// The quay's goods, arms and powder, then the dead of both sides, each sentence with the report's
// own full stop after its own.
TEST_F(LandLootTest, TheLootReportListsTheQuayAndTheDead) {
    struct Case {
        const char* name;
        float rations;
        uint32_t muskets;
        float munitions;
        LandDeathCounts dead;
        std::string expected;
    };
    const std::string quay = "Les provisions et les armes sont entreposes sur le port..";
    const Case cases[] = {
        {"everything",
         2.5f,
         5,
         3.0f * 2048.0f + 205.0f,
         {4, 3, 2},
         quay + "\nRations 2.50\n\n5 Mousquet\n3.1 Poudre noire\n\n3 Civils \n4 Soldats \n2 de vos hommes "
                "sont mort pendant la bataille.."},
        {"arms only", 0.5f, 5, 0.0f, {}, "\n5 Mousquet\n"},
        {"nothing", 0.0f, 0, 0.0f, {}, "\n"},
        {"dead only", 0.0f, 0, 0.0f, {0, 1, 0}, "\n\n1 Civils sont mort pendant la bataille.."},
    };
    for (const Case& c : cases) {
        gDockPool = SpoilsPool{};
        gDockPool.goods[kGoodRations] = c.rations;
        gDockPool.muskets = c.muskets;
        gDockPool.munitions = c.munitions;
        gLandDeathCounts = c.dead;
        Land_BuildLootReport();
        EXPECT_EQ(DialogText(), c.expected) << c.name;
    }
}
}  // namespace
