// The treasure chest's round over a small fleet: the landing ship it looks for, the loot left
// there, the men going back aboard with their arms and the prisoners brought to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/flags.h"
#include "engine/gfx/step_counter.h"
#include "landbattle/land_setup.h"
#include "landbattle/markers.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
constexpr int32_t kChestX = 40000;
constexpr int32_t kChestY = 40000;
constexpr int32_t kNearChest = 30000;  // a ship's distance from the chest, within 40,959
constexpr int32_t kFarFromChest = 50000;

class MarkerChestTest : public LandUnitFixture {
protected:
    MarkerChestTest() {
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gFlags = 0;
        gChestMoneyDeposited = gChestJewelsDeposited = 0;
        gTowns[7].wealth = 1000.0f;
        PlaceChest();
    }
    ~MarkerChestTest() override {
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gCampaign.mission.active = 0;
        gFlags = 0;
    }

    // The player's fleet from the flagship in order: each ship at its distance east of the chest,
    // anchored (a landing ship) unless the distance is negative.
    std::vector<ShipObject*> Fleet(std::vector<int32_t> distances) {
        std::vector<ShipObject*> ships;
        for (const int32_t distance : distances) {
            ShipObject* ship = Ship_Create(CLASS_GALLEON, kSidePlayer);
            ship->header.x = kChestX + std::abs(distance);
            ship->header.y = kChestY;
            if (distance >= 0) ship->header.flags |= OF_ANCHORED;
            if (!ships.empty()) Fleet_Join(ship, ships.front());
            ships.push_back(ship);
        }
        gPlayerFlagship = Ship_Object(ships.front());
        return ships;
    }
    void PlaceChest() {
        chest_ = Land_AsBeacon(Obj_Create(OBJ_BEACON));
        chest_->kind = BEACON_CHEST;
        chest_->header.x = kChestX;
        chest_->header.y = kChestY;
    }
    // Starts a case afresh: no objects but the chest, none remembered.
    void Restart() {
        Obj_DestroyAll();
        gLandBattle.chestShip = {};
        PlaceChest();
    }
    void Round() {
        gStepCounter = chest_->header.phase;
        Marker_BeaconTick(&chest_->header);
    }
    ShipObject* ChestShip() const {
        WorldObject* ship = Obj_Resolve(gLandBattle.chestShip);
        return ship ? Ship_From(ship) : nullptr;
    }
    LandUnit* Man(uint8_t weapon, int32_t dx = 500) { return Pirate(kUnitPirateGreen, kChestX + dx, kChestY, weapon); }

    Beacon* chest_ = nullptr;
};

TEST_F(MarkerChestTest, AChestWithNoLandingShipNearIsHiddenAndTakesNothing) {
    Fleet({kFarFromChest, -kNearChest});
    LandUnit* man = Man(kWeaponCutlass);
    man->money = 300;
    man->backToChest = 1;
    chest_->chestRevealed = 1;
    Round();
    EXPECT_EQ(chest_->chestRevealed, 0);
    EXPECT_EQ(ChestShip(), nullptr);
    EXPECT_EQ(man->money, 300);
    EXPECT_EQ(man->deadMark, 0);
    EXPECT_EQ(gChestMoneyDeposited, 0);
}

// The search goes on from the ship found last and wraps round the fleet: a lone landing ship
// keeps the chest shown every round, two near ships take turns.
TEST_F(MarkerChestTest, TheShipSearchWrapsRoundTheFleet) {
    struct Case {
        std::vector<int32_t> fleet;
        std::vector<int> found;  // the ship found each round, -1 none
    };
    const Case cases[] = {
        {{kFarFromChest, kNearChest}, {1, 1, 1}},
        {{kNearChest, kFarFromChest, kNearChest}, {0, 2, 0, 2}},
        {{kNearChest, -kNearChest}, {0, 0}},
        {{-kNearChest, kFarFromChest}, {-1, -1}},
    };
    for (const Case& c : cases) {
        Restart();
        const std::vector<ShipObject*> ships = Fleet(c.fleet);
        for (size_t round = 0; round < c.found.size(); ++round) {
            Round();
            const int expected = c.found[round];
            EXPECT_EQ(ChestShip(), expected < 0 ? nullptr : ships[static_cast<size_t>(expected)]) << round;
            EXPECT_EQ(chest_->chestRevealed, expected < 0 ? 0 : 1) << round;
        }
    }
}

// Before the party is sent back, a man at the chest only leaves his loot in the ship: his money
// comes out of the town's wealth (not below 0), his jewels are the ship's pesos too.
TEST_F(MarkerChestTest, MenAtTheChestLeaveTheirLootInTheShip) {
    ShipObject* ship = Fleet({kNearChest}).front();
    const int32_t pesos = ship->pesos;
    const int32_t troops = ship->troops;
    LandUnit* man = Man(kWeaponMusket, 2000);
    man->money = 300;
    man->jewels = 200;
    man->orderMark = man->leadsPrisoners = 1;
    man->target = Obj_MakeRef(&chest_->header);
    LandUnit* away = Man(kWeaponCutlass, 3000);
    away->money = 50;
    Round();
    EXPECT_EQ(man->money, 0);
    EXPECT_EQ(man->jewels, 0);
    EXPECT_EQ(man->orderMark, 0);
    EXPECT_EQ(man->leadsPrisoners, 0);
    EXPECT_EQ(Obj_Resolve(man->target), nullptr);
    EXPECT_EQ(man->deadMark, 0) << "he stays ashore";
    EXPECT_EQ(man->active, 1);
    EXPECT_EQ(ship->pesos, pesos + 500);
    EXPECT_EQ(ship->troops, troops);
    EXPECT_EQ(gChestMoneyDeposited, 300);
    EXPECT_EQ(gChestJewelsDeposited, 200);
    EXPECT_FLOAT_EQ(gTowns[7].wealth, 700.0f);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));
    EXPECT_EQ(away->money, 50) << "beyond 2,400";

    man->money = 900;
    Round();
    EXPECT_FLOAT_EQ(gTowns[7].wealth, 0.0f);
    EXPECT_EQ(gChestMoneyDeposited, 1200);
}

// Sent back (or the whole party re-embarking), each man goes aboard with what his weapon brings:
// a grenadier without grenades still brings himself, a gun the men at its manned places (a man
// sent out from it comes back on his own).
TEST_F(MarkerChestTest, EachWeaponBringsItsMenAndArmsAboard) {
    struct Case {
        uint8_t weapon;
        uint8_t shots;
        int32_t troops, muskets, pistols, grenades, guns, munitions;
    };
    const Case cases[] = {
        {kWeaponCutlass, 0, 1, 0, 0, 0, 0, 0},      {kWeaponMusket, 0, 1, 1, 0, 0, 0, 0},
        {kWeaponPistol, 0, 1, 0, 1, 0, 0, 0},       {kWeaponGrenade, 2, 1, 0, 0, 1, 0, 0},
        {kWeaponGrenade, 0, 1, 0, 0, 0, 0, 0},      {kWeaponPowder, 0, 1, 0, 0, 0, 0, 1000},
        {kUnitMissionItem, 0, 1, 0, 0, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        Restart();
        ShipObject* ship = Fleet({kNearChest}).front();
        const ShipObject before = *ship;
        LandUnit* man = Man(kWeaponCutlass);
        man->weapon = c.weapon;
        man->shots = c.shots;
        man->backToChest = 1;
        Round();
        SCOPED_TRACE(testing::Message() << "weapon " << int{c.weapon} << " shots " << int{c.shots});
        EXPECT_EQ(man->deadMark, 1);
        EXPECT_EQ(man->lastWound, 0);
        EXPECT_EQ(ship->troops - before.troops, c.troops);
        EXPECT_EQ(ship->muskets - before.muskets, c.muskets);
        EXPECT_EQ(ship->pistols - before.pistols, c.pistols);
        EXPECT_EQ(ship->grenades - before.grenades, c.grenades);
        EXPECT_EQ(ship->guns - before.guns, c.guns);
        EXPECT_EQ(ship->munitions - before.munitions, c.munitions);
    }

    Restart();
    ShipObject* ship = Fleet({kNearChest}).front();
    const int32_t troops = ship->troops;
    const int32_t guns = ship->guns;
    LandUnit* nearGun = Pirate(kUnitCannon, kChestX + 4000, kChestY, kWeaponCannonBall);
    LandUnit* farGun = Pirate(kUnitCannon, kChestX + 5000, kChestY, kWeaponCannonBall);
    nearGun->crewPlaces[0] = 0;
    gLandBattle.reembark = 1;
    Round();
    EXPECT_EQ(nearGun->deadMark, 1) << "a gun within 4,800";
    EXPECT_EQ(farGun->deadMark, 0);
    EXPECT_EQ(ship->troops - troops, 3);
    EXPECT_EQ(ship->guns - guns, 1);
}

// An officer goes aboard as a person and leaves the party's named persons; the party is counted
// again without him.
TEST_F(MarkerChestTest, OfficersGoAboardAsPersons) {
    ShipObject* ship = Fleet({kNearChest}).front();
    PersonRecord record{};
    LandUnit* officer =
        Unit_CreatePerson(kUnitPirateOfficer, kChestX, kChestY + 100, kWeaponCutlass, true, kSidePlayer, &record);
    ASSERT_NE(officer, nullptr);
    officer->money = 40;
    Man(kWeaponMusket, 4000);
    ASSERT_EQ(gLandBattle.namedPersonCount, 1);
    const int32_t people = Ship_CountPeople(ship);
    const int32_t troops = ship->troops;
    const int32_t pesos = ship->pesos;
    gLandBattle.reembark = 1;
    Round();
    EXPECT_EQ(officer->active, 0);
    EXPECT_EQ(officer->deadMark, 0);
    EXPECT_EQ(Ship_OfPerson(&officer->carried.header), ship);
    EXPECT_EQ(Ship_CountPeople(ship), people + 1);
    EXPECT_EQ(ship->troops, troops) << "no man of the crew";
    EXPECT_EQ(ship->pesos, pesos + 40);
    EXPECT_EQ(gLandBattle.namedPersonCount, 0);
    EXPECT_EQ(gLandBattle.namedPersons, nullptr);
    EXPECT_EQ(gLandBattle.liveLandingParty, 1);
    EXPECT_EQ(gLandingGroupCounts[kLandMuskets], 1);
}

// A townsman led there as a prisoner is captured: counted by kind, or handed to the mission under
// way; either way he leaves the field. One not led stays.
TEST_F(MarkerChestTest, PrisonersLedToTheChestAreCaptured) {
    Fleet({kNearChest});
    auto prisoner = [this](int32_t dx, bool led) {
        LandUnit* unit = TownUnit(kUnitCivilianWoman, kChestX + dx, kChestY);
        unit->surrendered = 1;
        unit->ledAsPrisoner = led ? 1 : 0;
        return unit;
    };
    LandUnit* led = prisoner(4000, true);
    LandUnit* loose = prisoner(100, false);
    LandUnit* far = prisoner(5000, true);
    Round();
    EXPECT_EQ(led->deadMark, 1);
    EXPECT_EQ(led->lastWound, 0);
    EXPECT_EQ(loose->deadMark, 0);
    EXPECT_EQ(far->deadMark, 0);
    EXPECT_EQ(gLandBattle.capturedCounts[kUnitCivilianWoman], 1);

    gCampaign.mission.active = 1;
    LandUnit* target = prisoner(200, true);
    Round();
    EXPECT_EQ(target->deadMark, 1);
    EXPECT_EQ(gLandBattle.capturedCounts[kUnitCivilianWoman], 1) << "the mission takes him";
}

// The nearest marker of a kind: the hidden chest only when asked for; balanced posts left to the
// side that is weaker there.
TEST_F(MarkerChestTest, TheNearestMarkerSuitsTheAskAndTheSide) {
    Beacon* farChest = Land_AsBeacon(Obj_Create(OBJ_BEACON));
    farChest->kind = BEACON_CHEST;
    farChest->header.x = kChestX + 9000;
    farChest->header.y = kChestY;
    farChest->chestRevealed = 1;
    EXPECT_EQ(Marker_FindNearest(kChestX, kChestY, BEACON_CHEST, 1), chest_);
    EXPECT_EQ(Marker_FindNearest(kChestX, kChestY, BEACON_CHEST, 0), farChest) << "the near one is hidden";
    EXPECT_EQ(Marker_FindNearest(kChestX, kChestY, BEACON_GUARD, 1), nullptr);

    LandUnit* pirate = Man(kWeaponCutlass, 0);
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kChestX, kChestY);
    EXPECT_EQ(Marker_FindNearestBalanced(pirate, BEACON_CHEST), farChest);
    struct Case {
        int32_t friendly;
        int32_t hostile;
        bool forPirate;
        bool forSoldier;
    };
    Obj_Destroy(&farChest->header);
    for (const Case& c : {Case{2, 1, false, true}, Case{1, 2, true, false}, Case{0, 0, true, true},
                          Case{3, 3, true, true}, Case{0, 5, true, false}}) {
        Beacon* post = Land_AsBeacon(Obj_Create(OBJ_BEACON));
        post->kind = BEACON_BALANCED_OTHER;
        post->header.x = kChestX + 100;
        post->header.y = kChestY;
        post->friendlyInSight = c.friendly;
        post->hostileInSight = c.hostile;
        EXPECT_EQ(Marker_FindNearestBalanced(pirate, BEACON_BALANCED_OTHER) == post, c.forPirate)
            << c.friendly << " friendly, " << c.hostile << " hostile";
        EXPECT_EQ(Marker_FindNearestBalanced(soldier, BEACON_BALANCED_OTHER) == post, c.forSoldier)
            << c.friendly << " friendly, " << c.hostile << " hostile";
        Obj_Destroy(&post->header);
    }
}
}  // namespace
