// The end of a town assault: what was taken shared over the fleet, the accepted goods, the party
// going back aboard or being left ashore. Ships are sloops of the player's fleet; the treasure
// chest, when there is one, is a revealed beacon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/math.h"
#include "landbattle/markers.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/fleet_campaign.h"
#include "ships/fleet_ring.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"
#include "tests/ships/ship_fixture.h"

namespace {
constexpr int32_t kEndTown = 7;
constexpr int32_t kEndChestX = 4'000'000;
constexpr int32_t kEndChestY = 2'000'000;

class LandEndTest : public ShipTest {
protected:
    LandEndTest() : savedTown_(gTowns[kEndTown]) {
        gLoadedTown = kEndTown;
        gLandBattle = LandBattleState{};
        TownRecord& town = gTowns[kEndTown];
        town.wealth = 50000.0f;
        town.stock.fill(0.0f);
        town.price.fill(0.0f);
    }
    ~LandEndTest() override {
        gTowns[kEndTown] = savedTown_;
        gLoadedTown = -1;
        gLandBattle = LandBattleState{};
        gTownOfferMoney = gRansomTotal = 0;
        gOfferGoods.fill(kNoOfferGood);
        gOfferGoodsTaken.fill(0.0f);
    }

    // A player fleet of n sloops led by the flagship, the i-th lying i x 50,000 east of the chest.
    static std::vector<ShipObject*> Fleet(int32_t n) {
        std::vector<ShipObject*> ships;
        for (int32_t i = 0; i < n; ++i) {
            ShipObject* ship = Make(CLASS_SLOOP, kSidePlayer);
            ship->header.x = kEndChestX + 50'000 * i;
            ship->header.y = kEndChestY;
            ship->pesos = 0;
            if (i > 0) Fleet_Join(ship, ships.front());
            ships.push_back(ship);
        }
        if (n > 0) {
            Fleet_MakeLeader(ships.front());
            gPlayerFlagship = Ship_Object(ships.front());
        }
        return ships;
    }
    static void RevealedChest() {
        Beacon* chest = Land_AsBeacon(Obj_Create(OBJ_BEACON));
        chest->kind = BEACON_CHEST;
        chest->chestRevealed = 1;
        chest->header.x = kEndChestX;
        chest->header.y = kEndChestY;
    }
    static LandUnit* Pirate(uint8_t kind, uint8_t weapon = kWeaponCutlass) {
        return Unit_Create(kind, kEndChestX, kEndChestY, weapon, true, kSidePlayer, nullptr);
    }
    static int32_t LiveUnits() {
        int32_t units = 0;
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
            units += (o->flags & OF_DESTROYED) ? 0 : 1;
        return units;
    }
    static void ExpectLoadsRecounted(const std::vector<ShipObject*>& ships) {
        for (ShipObject* ship : ships) {
            const int32_t load = ship->load;
            Ship_RecomputeLoad(ship);
            EXPECT_EQ(ship->load, load);
        }
    }

    TownRecord savedTown_;
};

// Three ships share 9,000 pesos (the offer's 3,000 among them) and 600 pesos of jewels at 200 a
// ton; the town loses the 9,000 and the accepted tobacco, and nothing else.
TEST_F(LandEndTest, ThreeShipsShareNineThousand) {
    const std::vector<ShipObject*> ships = Fleet(3);
    gLandBattle.moneyTaken = 6000;
    gLandBattle.jewelsTaken = 600;
    gTownOfferMoney = 3000;
    gRansomTotal = 77;
    gTowns[kEndTown].price[kGoodJewels] = 200.0f;
    gTowns[kEndTown].stock[kGoodTobacco] = 20.0f;
    gOfferGoods = {kGoodTobacco, kNoOfferGood, kNoOfferGood};
    gOfferGoodsTaken = {6.0f, 0.0f, 0.0f};
    const float jewelsBefore = ships[2]->cargo[kGoodJewels];
    const float tobaccoBefore = ships[2]->cargo[kGoodTobacco];
    Land_EndBattle(false);
    for (ShipObject* ship : ships) {
        EXPECT_EQ(ship->pesos, 3000) << "no pesos for the goods";
        EXPECT_FLOAT_EQ(ship->cargo[kGoodJewels], jewelsBefore + 1.0f);
        EXPECT_FLOAT_EQ(ship->cargo[kGoodTobacco], tobaccoBefore + 2.0f);
    }
    ExpectLoadsRecounted(ships);
    EXPECT_FLOAT_EQ(gTowns[kEndTown].wealth, 41000.0f);
    EXPECT_FLOAT_EQ(gTowns[kEndTown].stock[kGoodTobacco], 14.0f);
    EXPECT_EQ(gLandBattle.moneyTaken, 0);
    EXPECT_EQ(gLandBattle.jewelsTaken, 0);
    EXPECT_EQ(gTownOfferMoney, 0);
    EXPECT_EQ(gRansomTotal, 0);
    EXPECT_EQ(gOfferGoodsTaken[0], 0.0f);
}

// The gold the victory screen shows after a town's surrender holds what the town paid.
TEST_F(LandEndTest, TheCampaignsGoldHoldsWhatTheShipsTook) {
    const CampaignRoutines savedRoutines = gCampRoutines;
    Ships_InstallCampaignRoutines();
    const std::vector<ShipObject*> ships = Fleet(2);
    ships[0]->pesos = 500;
    Camp_CacheTotalGold();
    gLandBattle.moneyTaken = 95250;
    Land_EndBattle(false);
    EXPECT_EQ(gCampaign.totalGold, Camp_TotalGold());
    EXPECT_GE(gCampaign.totalGold, 95750u);
    gCampRoutines = savedRoutines;
}

// Only the chest's ships share: none without a revealed chest (the money is dropped all the
// same), the ship beside it alone, every ship once the town surrendered.
TEST_F(LandEndTest, NearTheChestOnlyTheShipsByItShare) {
    struct Case {
        bool chest;
        bool surrendered;
        std::vector<int32_t> pesos;
    };
    const Case cases[] = {
        {false, false, {0, 0, 0}},
        {false, true, {0, 0, 0}},
        {true, false, {1200, 1200, 0}},
        {true, true, {800, 800, 800}},
    };
    for (const Case& c : cases) {
        Obj_DestroyAll();
        const std::vector<ShipObject*> ships = Fleet(3);
        if (c.chest) RevealedChest();
        gTownSurrendered = c.surrendered ? 1 : 0;
        gLandBattle.moneyTaken = 2400;
        Land_EndBattle(true);
        for (size_t i = 0; i < ships.size(); ++i) EXPECT_EQ(ships[i]->pesos, c.pesos[i]) << c.chest << c.surrendered;
        EXPECT_EQ(gLandBattle.moneyTaken, 0);
    }
}

// The party boards the first ship by the chest: a grenadier with grenades left brings a troop and
// a grenade, one without only himself; a gun comes with the men at its two manned places; the
// officer is a person aboard again and the ship has its captain.
TEST_F(LandEndTest, TheSurvivingPartyGoesBackAboard) {
    const std::vector<ShipObject*> ships = Fleet(2);
    ShipObject* ship = ships[0];
    RevealedChest();
    Pirate(kUnitPirateGreen, kWeaponGrenade)->shots = 2;
    Pirate(kUnitPirateGreen, kWeaponGrenade)->shots = 0;
    ASSERT_NE(Pirate(kUnitPirateGreen, kWeaponMusket), nullptr);
    LandUnit* gun = Pirate(kUnitCannon, kWeaponCannonBall);
    gun->crewPlaces[1] = gun->crewPlaces[3] = 0;
    PersonRecord record{};
    LandUnit* officer =
        Unit_CreatePerson(kUnitPirateOfficer, kEndChestX, kEndChestY, kWeaponCutlass, true, kSidePlayer, &record);
    ASSERT_NE(officer, nullptr);
    gLandingGroupCounts = {1, 1, 1, 0, 1, 0, 0};
    const int32_t troops = ship->troops;
    const int32_t grenades = ship->grenades;
    const int32_t muskets = ship->muskets;
    const int32_t guns = ship->guns;
    Land_EndBattle(false);
    EXPECT_EQ(ship->troops, troops + 3 + 2);
    EXPECT_EQ(ship->grenades, grenades + 1);
    EXPECT_EQ(ship->muskets, muskets + 1);
    EXPECT_EQ(ship->guns, guns + 1);
    EXPECT_EQ(Ship_OfPerson(&officer->carried.header), ship);
    EXPECT_EQ(officer->active, 0);
    EXPECT_NE(Ship_FindCaptain(ship), nullptr);
    EXPECT_EQ(LiveUnits(), 1) << "only the officer, aboard";
    EXPECT_EQ(gLandingGroupCounts, (std::array<int16_t, kLandingItemCount>{}));
    ExpectLoadsRecounted(ships);
}

// Without a flagship nothing is shared or taken aboard and the money stays counted; without a ship
// by the chest the party stays ashore.
TEST_F(LandEndTest, NoFlagshipOrNoShipNearTheChestTakesNobodyAboard) {
    const std::vector<ShipObject*> ships = Fleet(1);
    RevealedChest();
    Pirate(kUnitPirateGreen);
    gPlayerFlagship = nullptr;
    gLandBattle.moneyTaken = 500;
    gTownOfferMoney = 100;
    gOfferGoods = {kGoodTobacco, kNoOfferGood, kNoOfferGood};
    gOfferGoodsTaken = {3.0f, 0.0f, 0.0f};
    gTowns[kEndTown].stock[kGoodTobacco] = 20.0f;
    Land_EndBattle(false);
    EXPECT_EQ(gLandBattle.moneyTaken, 600);
    EXPECT_EQ(ships[0]->pesos, 0);
    EXPECT_FLOAT_EQ(gTowns[kEndTown].stock[kGoodTobacco], 20.0f);
    EXPECT_EQ(LiveUnits(), 1);

    gPlayerFlagship = Ship_Object(ships[0]);
    ships[0]->header.x = kEndChestX + 90'000;
    Land_EndBattle(false);
    EXPECT_EQ(LiveUnits(), 1) << "no ship by the chest";
    EXPECT_EQ(ships[0]->pesos, 600) << "the whole fleet shares";
}

// Goods are split evenly; with no fleet nothing is added anywhere.
TEST_F(LandEndTest, CargoIsSharedEvenlyAndNeedsAFleet) {
    const std::vector<ShipObject*> ships = Fleet(2);
    const float before = ships[1]->cargo[kGoodSalt];
    Land_ShareCargoOverFleet(kGoodSalt, 5.0f);
    EXPECT_FLOAT_EQ(ships[0]->cargo[kGoodSalt], before + 2.5f);
    EXPECT_FLOAT_EQ(ships[1]->cargo[kGoodSalt], before + 2.5f);
    ExpectLoadsRecounted(ships);
    gPlayerFlagship = nullptr;
    Land_ShareCargoOverFleet(kGoodSalt, 5.0f);
    EXPECT_FLOAT_EQ(ships[1]->cargo[kGoodSalt], before + 2.5f);
}

// The men ashore are left behind; an officer aboard a ship is no part of it.
TEST_F(LandEndTest, LeavingThePartyAshoreKeepsTheOfficersAboard) {
    ShipObject* flagship = Fleet(1)[0];
    Pirate(14);
    Pirate(kUnitCannon, kWeaponCannonBall);
    LandUnit* aboard = Pirate(kUnitPirateOfficer);
    aboard->active = 0;
    Ship_AddPerson(flagship, &aboard->carried.header);
    gLandingGroupCounts = {3, 1, 0, 0, 1, 0, 1};
    Land_RemoveLandingParty();
    EXPECT_EQ(LiveUnits(), 1);
    EXPECT_EQ(Ship_OfPerson(&aboard->carried.header), flagship);
    EXPECT_EQ(gLandingGroupCounts, (std::array<int16_t, kLandingItemCount>{}));
}
}  // namespace
