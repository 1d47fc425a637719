/*
 * Checks campaign gold, fame and morale against a player fleet of a galleon leading a brig, with a
 * loose sloop outside it and the quay's pool. The fixture clears gCampaign and the pool and
 * installs the campaign routines before any ship is built. The destructor restores the default
 * routines and clears both again, so no test sees another's globals. Fame adds weighted men, guns,
 * class values and officer skill to the base, plus a hundredth of the cached gold.
 */
#include "ships/fleet_campaign.h"

#include <gtest/gtest.h>

#include <array>

#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/spoils_pool.h"
#include "tests/ships/ship_fixture.h"

namespace {
// The built-in weights: a man, a gun and a class point weigh 1 fame, an officer's skill point 1/2.
class FleetCampaignTest : public ShipTest {
protected:
    FleetCampaignTest() {
        gCampaign = CampaignState{};
        Spoils_Reset(gDockPool, 0);
        Ships_InstallCampaignRoutines();
        // 30 + 10 + 20 gives the galleon 60 men, and the brig below has 10 + 0 + 5 = 15, so the
        // fleet's crew is 75.
        galleon_ = Crewed(CLASS_GALLEON, 30, 10, 20, 20, 1000);
        brig_ = Crewed(CLASS_BRIG, 10, 0, 5, 8, 2500);
        Fleet_Join(brig_, galleon_);
        // Skills 1 to 5 make 15 points, worth 7 fame at half a point each with the half dropped.
        Ship_AddPerson(galleon_, Person(kUnitPirateOfficer, {1, 2, 3, 4, 5}));
        Ship_AddPerson(galleon_, Person(13, {50, 50, 50, 50, 50}));
        Crewed(CLASS_SLOOP, 40, 0, 0, 4, 9000);  // not of the fleet
        gPlayerFlagship = Ship_Object(galleon_);
        gDockPool.pesos = 500;
        gCampaign.fameBase = 100.5f;
        gCampaign.morale = 50;
    }
    ~FleetCampaignTest() override {
        Spoils_Reset(gDockPool, 0);
        gCampRoutines = Camp_DefaultRoutines();
        gCampaign = CampaignState{};
    }

    // Builds a player-side ship of the class with its crews, guns and purse set directly.
    static ShipObject* Crewed(uint32_t shipClass, int32_t sailors, int32_t gunners, int32_t troops, int32_t guns,
                              int32_t pesos) {
        ShipObject* ship = Make(shipClass);
        ship->header.side = kSidePlayer;
        ship->sailors = sailors;
        ship->gunners = gunners;
        ship->troops = troops;
        ship->guns = guns;
        ship->pesos = pesos;
        return ship;
    }
    // Builds a player-side land unit that is aboard nothing until a caller adds it to a ship or
    // the pool.
    static WorldObject* Person(uint8_t kind, std::array<uint8_t, 5> skills) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        LandUnit* unit = Land_AsUnit(object);
        unit->kind = kind;
        object->side = kSidePlayer;
        for (size_t i = 0; i < 5; ++i) unit->skills[i] = skills[i];
        return object;
    }

    ShipObject* galleon_ = nullptr;
    ShipObject* brig_ = nullptr;
};

TEST_F(FleetCampaignTest, TotalGoldIsTheQuayAndEveryFleetPurse) {
    EXPECT_EQ(Camp_TotalGold(), 500u + 1000u + 2500u);
    Camp_SpendGold(1200.0f);  // the galleon gives all it has; the quay covers what is left
    EXPECT_EQ(galleon_->pesos, 0);
    EXPECT_EQ(brig_->pesos, 2500);
    EXPECT_EQ(gDockPool.pesos, 300u);
    // 4000 − 1200 = 2800 is the total kept in the campaign state; the sloop's 9000 never counted.
    EXPECT_EQ(gCampaign.totalGold, 2800u);
    Camp_ClearGold();
    EXPECT_EQ(gDockPool.pesos, 0u);
    // Zero here means the brig's 2500 were cleared too, not only the quay.
    EXPECT_EQ(Camp_TotalGold(), 0u);
}

TEST_F(FleetCampaignTest, FameWeighsEachShipAndTheQuayOnlyInPort) {
    // The gold term, 4000 / 100 = 40, is read from this cached total, so caching must come before
    // the fame update.
    Camp_CacheTotalGold();
    // Galleon: 60 men, 20 guns, class value 250, one officer of 15 points (7); brig: 15, 8, 100;
    // the passenger's skills count for nothing; gold 4000 / 100.
    Camp_UpdateFame();
    // The sum is 600, with the base of 100.5 entering as 100.
    EXPECT_EQ(gCampaign.fame, 100u + 60 + 20 + 250 + 7 + 15 + 8 + 100 + 40);

    gDockPool.troops = 3;
    gDockPool.gunners = 4;
    gDockPool.sailors = 5;
    gDockPool.cannons = 6;
    Spoils_AddPerson(gDockPool, Person(kUnitPirateOfficer, {10, 10, 10, 10, 10}));
    Camp_UpdateFame();
    EXPECT_EQ(gCampaign.fame, 600u) << "the quay counts only while the flagship is in port";

    Fleet_SetInPort(galleon_);
    Camp_UpdateFame();
    // In port the quay adds 3 + 4 + 5 = 12 men, 6 cannons and 25 for its officer's 50 skill
    // points.
    EXPECT_EQ(gCampaign.fame, 600u + 12 + 6 + 25);
}

TEST_F(FleetCampaignTest, MoraleMovesByMenTimesHundredOverTheFleetsCrew) {
    struct Case {
        int32_t amount;
        bool lower;
        uint8_t morale;
    };
    // The fleet's crew is 75: the sloop outside it and the quay's men do not count.
    gDockPool.sailors = 1000;
    // 15 lost is 15 × 100 / 75 = 20, so 50 drops to 30. 10 gained is 13 with the fraction dropped,
    // so morale reaches 43. 100 lost floors at 0 and 200 gained caps at 100.
    const Case cases[] = {{15, true, 30}, {10, false, 43}, {100, true, 0}, {200, false, 100}};
    for (const Case& c : cases) {
        Camp_AdjustMorale(c.amount, c.lower);
        EXPECT_EQ(gCampaign.morale, c.morale) << c.amount << (c.lower ? " lost" : " gained");
    }
}

TEST_F(FleetCampaignTest, HostileCountsStayBoundedAndNeverOverflow) {
    galleon_->memberCount = INT32_MAX;
    galleon_->sailors = INT32_MAX;
    galleon_->troops = INT32_MAX;
    brig_->gunners = INT32_MIN;
    FameCounts counts;
    Ships_FameCounts(Ship_Object(galleon_), &counts);
    // Sailors and troops of INT32_MAX each saturate instead of wrapping negative.
    EXPECT_EQ(counts.men, INT32_MAX);
    // At most the live ships are walked, whatever the leader counts.
    EXPECT_EQ(gCampRoutines.fleetMemberCount(Ship_Object(galleon_)), 3);
    Camp_CacheTotalGold();
    Camp_UpdateFame();
    Camp_AdjustMorale(INT32_MAX, true);
    EXPECT_LE(gCampaign.morale, 100);
    // A land unit has no ship purse, so the routine gives null.
    EXPECT_EQ(gCampRoutines.shipPesos(Obj_Create(OBJ_LAND_UNIT)), nullptr);
}
}  // namespace
