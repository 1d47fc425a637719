// The landing's operations over a small fleet: a player ship anchored by landing beacon 3, two by
// beacon 7, a fourth one at sea; persons and stores are put aboard by the ships' own routines.
#include "ships/land_landing.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/gfx/math.h"
#include "landbattle/markers.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/land_terms.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "tests/ships/landing_stores.h"
#include "tests/ships/ship_fixture.h"

namespace {
constexpr int32_t kLandPlaceX = 2'000'000;
constexpr int32_t kLandPlaceY = 1'000'000;
constexpr int32_t kLandPlaceStep = 200'000;

using Items = std::array<int16_t, kLandingItemCount>;

class LandLandingTest : public ShipTest {
protected:
    LandLandingTest() {
        gLandBattle = LandBattleState{};
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
    }
    ~LandLandingTest() override {
        gLandBattle = LandBattleState{};
        gLandFightActive = 0;
        gCampaign.standing = 0;
    }

    static WorldObject* Beacon(uint8_t kind, int32_t x, int32_t y) {
        WorldObject* beacon = Obj_Create(OBJ_BEACON);
        reinterpret_cast<::Beacon*>(beacon)->kind = kind;
        beacon->x = x;
        beacon->y = y;
        return beacon;
    }
    static int32_t PlaceX(uint8_t place) { return kLandPlaceX + kLandPlaceStep * place; }

    // A player ship by landing place `place` (anchored there), with officers and stores.
    static ShipObject* LandingShip(uint8_t place, int32_t officers, bool anchored = true) {
        ShipObject* ship = Make(CLASS_GALLEON, kSidePlayer);
        ship->header.x = PlaceX(place) + 3000;
        ship->header.y = kLandPlaceY;
        if (anchored) ship->header.flags |= OF_ANCHORED;
        for (int32_t i = 0; i < officers; ++i) {
            WorldObject* person = Obj_Create(OBJ_LAND_UNIT);
            Land_AsUnit(person)->kind = kUnitPirateOfficer;
            person->side = kSidePlayer;
            Ship_AddPerson(ship, person);
        }
        Ship_AddTroops(ship, 20);
        Ship_AddMuskets(ship, 4);
        Ship_AddGrenades(ship, 2);
        Ship_AddPistols(ship, 3);
        Ship_AddGuns(ship, 2);
        Ship_AddMunitions(ship, 5000);
        ship->provisionWord = 7;
        return ship;
    }

    // The beacons in list order (each made goes first): place 7, then 3, then 9 (no ship near it),
    // then a second beacon of place 3 beside the first.
    void MakeFleet() {
        first_ = LandingShip(3, 3);
        second_ = LandingShip(7, 1);
        third_ = LandingShip(7, 2);
        atSea_ = LandingShip(9, 4, false);
        for (ShipObject* ship : {second_, third_, atSea_}) Fleet_Join(ship, first_);
        gPlayerFlagship = Ship_Object(first_);
        Beacon(8 + 3, PlaceX(3) + 100, kLandPlaceY);
        Beacon(8 + 9, PlaceX(9), kLandPlaceY);
        Beacon(8 + 3, PlaceX(3), kLandPlaceY);
        Beacon(8 + 7, PlaceX(7), kLandPlaceY);
    }

    // The units ashore in the boat group of the landing place.
    static std::vector<LandUnit*> UnitsOfBoat(uint8_t place) {
        std::vector<LandUnit*> units;
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
            if (Land_AsUnit(o)->boatGroup == place && Land_AsUnit(o)->active) units.push_back(Land_AsUnit(o));
        return units;
    }

    ShipObject* first_ = nullptr;
    ShipObject* second_ = nullptr;
    ShipObject* third_ = nullptr;
    ShipObject* atSea_ = nullptr;
};

// The places with an anchored player ship near are listed in beacon order, each once; the lowest
// is the first usable point; each usable boat gets its beacon's point; the ship last found is
// remembered. A beacon kind asks for its place's point.
TEST_F(LandLandingTest, LandingPointsAreFlaggedWhereALandingShipLies) {
    MakeFleet();
    ASSERT_TRUE(Marker_FlagLandingPoints(-1, nullptr));
    const std::array<uint8_t, kLandingPlaceCount> places{7, 3, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(gLandBattle.usablePlaces, places);
    EXPECT_EQ(gLandBattle.lowestPlace, 3);
    for (uint8_t place = 0; place < kLandingPlaceCount; ++place) {
        const bool usable = place == 3 || place == 7;
        EXPECT_EQ(gLandBattle.boats[place].landIt, usable ? 1 : 0) << int{place};
        EXPECT_EQ(gLandBattle.boats[place].x, usable ? PlaceX(place) : 0) << int{place};
        EXPECT_EQ(gLandBattle.boats[place].y, usable ? kLandPlaceY : 0) << int{place};
    }
    EXPECT_EQ(Obj_Resolve(gLandBattle.chestShip), Ship_Object(first_)) << "found by the last beacon, place 3's twin";
    for (WorldObject* o = gObjectTypes[OBJ_BEACON].first; o; o = o->nextOfType)
        EXPECT_EQ(Land_AsBeacon(o)->landingUsable, Land_AsBeacon(o)->kind == 8 + 9 ? 0 : 1);

    WorldPoint point;
    EXPECT_TRUE(Marker_FlagLandingPoints(8 + 7, &point));
    EXPECT_EQ(point.x, PlaceX(7));
    EXPECT_EQ(point.y, kLandPlaceY);
    for (int16_t kind : {int16_t{8 + 9}, int16_t{8 + 5}, int16_t{20}, int16_t{-2}}) {
        point = {};
        EXPECT_FALSE(Marker_FlagLandingPoints(kind, &point)) << kind;
        EXPECT_EQ(point.x, 0) << kind;
    }
}

// Preparing empties the landing and the battle's state, marks the places and counts what the
// ships there carry (each all its officers but one; the munitions with their tons' word); the
// fight is on.
TEST_F(LandLandingTest, PrepareResetsTheBattleAndCountsTheLandingShips) {
    MakeFleet();
    gLandBattle.boats[3].counts[0] = 9;
    gLandBattle.boats[5].landIt = 1;
    gLandBattle.landingGroupCounts[1] = 4;
    gLandBattle.capturedCounts[5] = 2;
    gLandBattle.moneyTaken = 300;
    gLandBattle.townSurrendered = 1;
    gLandBattle.offerAnswer = 0;
    gLandBattle.evaluateNow = 1;
    gTownOfferMoney = 50;
    gCampaign.standing = 12;
    ASSERT_TRUE(Land_PrepareLanding());
    EXPECT_EQ(gLandBattle.boats[3].counts[0], 0);
    EXPECT_EQ(gLandBattle.boats[5].landIt, 0);
    EXPECT_EQ(gLandBattle.landingGroupCounts, Items{});
    EXPECT_EQ(gLandBattle.capturedCounts[5], 0);
    EXPECT_EQ(gLandBattle.moneyTaken, 0);
    EXPECT_EQ(gLandBattle.townSurrendered, 0);
    EXPECT_EQ(gLandBattle.offerAnswer, kOfferUnanswered);
    EXPECT_EQ(gLandBattle.evaluateNow, 0);
    EXPECT_EQ(gLandBattle.lootDelay, 4);
    EXPECT_EQ(gTownOfferMoney, 0);
    EXPECT_EQ(gLandBattle.standingAtSetup, 12);
    EXPECT_EQ(gLandFightActive, 1);
    EXPECT_EQ(gLandBattle.landingMunitions, 15021);
    EXPECT_EQ(gLandBattle.fleetCounts, (Items{60, 12, 6, 9, 6, 15, 3}));
    EXPECT_EQ(gLandBattle.landingTotals, (Items{60, 12, 6, 9, 6, 14, 3}));
    EXPECT_EQ(Land_AvailableOfficers(), 3);
}

// 10 cutlass men, 2 musketeers and a gun take 2 muskets, the gun and 10 + 2 + 4 men, a round at a
// time over the landing ships; the ship at sea gives nothing and the party is counted.
TEST_F(LandLandingTest, TheCrewTakenForTenTwoAndOne) {
    MakeFleet();
    ASSERT_TRUE(Land_PrepareLanding());
    gLandBattle.boats[3].counts = {10, 2, 0, 0, 1, 0, 0};
    gLandBattle.boats[9].counts = {50, 0, 0, 0, 0, 0, 0};  // no ship lies by place 9
    const LandingStores before = SumLandingStores({first_, second_, third_});
    const int32_t seaTroops = atSea_->troops;
    Land_TakeCrewFromShips();
    ExpectShipsShortBy({first_, second_, third_}, before, {16, 2, 1, 0});
    EXPECT_EQ(first_->guns, 1) << "the first round takes the gun from the first ship";
    EXPECT_EQ(first_->muskets, 3);
    EXPECT_EQ(atSea_->troops, seaTroops);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));
}

TEST_F(LandLandingTest, NoShipByALandingPlaceMarksNothing) {
    MakeFleet();
    for (ShipObject* ship : {first_, second_, third_}) ship->header.flags &= ~OF_ANCHORED;
    EXPECT_FALSE(Land_PrepareLanding());
    EXPECT_EQ(gLandBattle.lowestPlace, kNoLandingPlace);
    EXPECT_EQ(gLandBattle.fleetCounts, Items{});
    Land_SpawnBoatGroups(LandingOfficers{});
    Land_TakeCrewFromShips();
    EXPECT_TRUE(UnitsOfBoat(3).empty());
}

// The pool lands at the lowest place with an officer chosen for no row; each boat's men, cannons and
// officers come ashore round its point; the ships give up exactly what landed and their loads stay true.
TEST_F(LandLandingTest, LandingPutsThePartyAshoreAndTakesItOffTheShips) {
    MakeFleet();
    ASSERT_TRUE(Land_PrepareLanding());
    std::vector<WorldObject*> officers;
    for (ShipObject* ship : {first_, third_})
        for (WorldObject* p = ship->header.firstCarried; p; p = Obj_CarriableLinks(p)->nextInCarrier)
            officers.push_back(p);
    LandingOfficers chosen;
    for (WorldObject* officer : {officers[0], officers[1], officers[3], officers[4]})
        chosen.refs[static_cast<size_t>(chosen.count++)] = Obj_MakeRef(officer);
    Ship_RemovePerson(officers[1]);
    Obj_Destroy(officers[1]);
    gLandBattle.shoreCounts = {10, 3, 0, 0, 1, 2, 0};
    Land_SplitLandingParty(chosen.count);
    // Place 7 takes two musketeers and two officers; the rest is the pool, which goes to place 3 and
    // lands first: the last two officers chosen. Place 7 gets the first, the one gone passed over.
    LandingBoatGroup& seven = gLandBattle.boats[7];
    seven.counts[kLandMuskets] = 2;
    seven.counts[kLandOfficers] = 2;
    seven.men = 4;
    gLandBattle.shoreCounts[kLandMuskets] -= 2;
    gLandBattle.shoreCounts[kLandOfficers] -= 2;
    const LandingStores before = SumLandingStores({first_, second_, third_, atSea_});
    const LandingStores seaBefore = SumLandingStores({atSea_});

    Land_SpawnBoatGroups(chosen);
    Land_TakeCrewFromShips();

    const std::vector<LandUnit*> atThree = UnitsOfBoat(3);
    const std::vector<LandUnit*> atSeven = UnitsOfBoat(7);
    std::array<int32_t, 32> byWeapon{};
    int32_t cannons = 0;
    int32_t landedOfficers = 0;
    for (const LandUnit* unit : atThree) {
        EXPECT_EQ(unit->boatGroup, 3);
        EXPECT_EQ(unit->carried.header.side, kSidePlayer);
        if (unit->kind == 18) ++cannons;
        if (unit->kind == kUnitPirateOfficer) ++landedOfficers;
        if (unit->kind == 13) ++byWeapon[unit->weapon];
    }
    EXPECT_EQ(byWeapon[25], 1);  // cutlass
    EXPECT_EQ(byWeapon[27], 1);  // musket
    EXPECT_EQ(byWeapon[28], 2);  // powder
    EXPECT_EQ(cannons, 1);
    EXPECT_EQ(landedOfficers, 2);
    EXPECT_EQ(atSeven.size(), 3u);
    for (const LandUnit* unit : atSeven) EXPECT_EQ(unit->boatGroup, 7);
    for (WorldObject* officer : {officers[0], officers[3], officers[4]}) {
        EXPECT_EQ(Ship_OfPerson(officer), nullptr);
        EXPECT_EQ(officer->flags & PF_ABOARD, 0u);
        EXPECT_EQ(Land_AsUnit(officer)->active, 1);
    }
    EXPECT_EQ(Land_AsUnit(officers[0])->boatGroup, 7);
    EXPECT_EQ(Land_AsUnit(officers[3])->boatGroup, 3);
    EXPECT_EQ(Land_AsUnit(officers[4])->boatGroup, 3);
    EXPECT_LE(Math_ApproxDistance(officers[4]->x, officers[4]->y, PlaceX(3), kLandPlaceY), 1344);

    // 1 cutlass man, 3 musketeers, 4 cannon crew and 2 powder carriers.
    ExpectShipsShortBy({first_, second_, third_, atSea_}, before, {10, 3, 1, 2000});
    EXPECT_EQ(atSea_->troops, seaBefore.troops);
    EXPECT_EQ(atSea_->munitions, seaBefore.munitions);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));
    EXPECT_TRUE(Land_HasLandingParty());
}

// Ships short of what the party needs give what they hold, and the taking ends.
TEST_F(LandLandingTest, ShipsShortOfThePartyGiveWhatTheyHold) {
    MakeFleet();
    ASSERT_TRUE(Land_PrepareLanding());
    gLandBattle.boats[3].counts = {100, 50, 0, 0, 20, 30, 0};
    Land_TakeCrewFromShips();
    for (ShipObject* ship : {first_, second_, third_}) {
        EXPECT_EQ(ship->troops, 0);
        EXPECT_EQ(ship->muskets, 0);
        EXPECT_EQ(ship->guns, 0);
        EXPECT_EQ(ship->munitions, 0);
    }
    EXPECT_EQ(atSea_->troops, 20);
}

// Saved places, lowest place and counts out of range neither index past the boats nor land anything.
TEST_F(LandLandingTest, OutOfRangeLandingStateLandsNothing) {
    MakeFleet();
    for (uint8_t lowest : {uint8_t{12}, uint8_t{200}, uint8_t{5}}) {
        gLandBattle = LandBattleState{};
        gLandBattle.lowestPlace = lowest;
        gLandBattle.usablePlaces.fill(200);
        gLandBattle.shoreCounts = {5, 0, 0, 0, 0, 0, 3};
        Land_SpawnBoatGroups(LandingOfficers{});
        Land_TakeCrewFromShips();
        EXPECT_EQ(gLandBattle.shoreCounts[0], 5) << int{lowest};
    }
    LandingOfficers hostile;
    hostile.count = 500;
    ASSERT_TRUE(Land_PrepareLanding());
    gLandBattle.shoreCounts = {0, 0, 0, 0, 0, 0, 2};
    Land_SpawnBoatGroups(hostile);
    EXPECT_TRUE(UnitsOfBoat(3).empty());
}
}  // namespace
