/*
 * Checks how ships carry, launch and take back boats, plus hull fouling, careening, crew recounts
 * and bank loading. Stowed boats are records in a chain hung off the ship, numbered from the
 * ship's own counter and named in Roman numerals. A launched rowing boat is a separate ship object
 * that keeps a reference to its mother and goes back into the record chain when recovered. Every
 * test builds its ships through the ShipTest fixture, which empties the object pools and resets
 * the shared globals both before and after each test.
 */
#include "ships/ship_boats.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/files/game_folder.h"
#include "runtime/behaviour.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_banks.h"
#include "ships/ship_refit.h"
#include "ships/ship_stores.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
class ShipBoatsTest : public ShipTest {};

// The record's name is a fixed character buffer, read here up to its first zero byte.
std::string NameOf(const BoatRecord* boat) { return std::string(boat->name.data()); }

// With the counter at 3 the new boat takes number 3 and the name "IV", one above its number, and
// the counter moves on to 4. With the counter at 8 the expected name is the additive "VIIII", not
// "IX".
TEST_F(ShipBoatsTest, BoatsAreNumberedByTheShipsCounterAndNamedInRomanNumerals) {
    ShipObject* ship = Make(CLASS_GALLEON);
    ship->boatCounter = 3;
    BoatRecord* boat = Ship_AddBoat(ship);
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->number, 3);
    EXPECT_EQ(NameOf(boat), "IV");
    EXPECT_EQ(ship->boatCounter, 4u);
    EXPECT_EQ(ship->boatCount, 1u);
    EXPECT_EQ(ship->boats, boat);
    // A single stowed boat is expected to bring the ship's load from nothing to 4096.
    EXPECT_EQ(ship->load, 4096);
    ship->boatCounter = 8;
    EXPECT_EQ(NameOf(Ship_AddBoat(ship)), "VIIII");
}

TEST_F(ShipBoatsTest, TakingABoatUnlinksItAndItsWeight) {
    ShipObject* ship = Make(CLASS_GALLEON);
    // An empty chain yields null whatever the index.
    EXPECT_EQ(Ship_TakeBoat(ship, 0), nullptr);  // none aboard
    BoatRecord* first = Ship_AddBoat(ship);
    BoatRecord* second = Ship_AddBoat(ship);
    // Each new record goes to the head of the chain, so index 0 is the newest boat.
    BoatRecord* third = Ship_AddBoat(ship);  // the chain: third, second, first
    // Index 5 is past the three boats, and the call is expected to hand back the tail rather than
    // fail.
    BoatRecord* taken = Ship_TakeBoat(ship, 5);
    EXPECT_EQ(taken, first);  // past the end: the last
    EXPECT_EQ(taken->next, nullptr);
    // Unlinking the tail must clear the link of the boat before it, or the chain would keep
    // pointing at freed memory.
    EXPECT_EQ(second->next, nullptr);
    Ship_FreeBoatRecord(taken);
    taken = Ship_TakeBoat(ship, 1);
    EXPECT_EQ(taken, second);
    Ship_FreeBoatRecord(taken);
    EXPECT_EQ(ship->boats, third);
    EXPECT_EQ(ship->boatCount, 1u);
    // Only one boat is left after two are taken, so the load drops back to the single-boat 4096.
    EXPECT_EQ(ship->load, 4096);
}

TEST_F(ShipBoatsTest, LaunchedBoatJoinsTheFleetAndComesBackWithEverything) {
    // Launching is tried on the battle screen, whose mask the boat is expected to carry.
    gScreenId = SCREEN_BATTLE;
    ShipObject* ship = Make(CLASS_FRIGATE, 3);
    ship->header.heading = 77;
    ShipObject* boat = Ship_LaunchRowingBoat(ship);
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->leader, ship);
    EXPECT_EQ(boat->header.screenMask, OBJ_SCREEN_BATTLE);
    EXPECT_TRUE(boat->header.flags & OF_NEAR);
    EXPECT_EQ(boat->header.heading, 77);
    EXPECT_EQ(boat->hullEfficiency, 100);
    EXPECT_EQ(Obj_Resolve(boat->motherShip), Ship_Object(ship));
    // The boat is expected to start with one order under its root, with code 22.
    EXPECT_EQ(boat->header.root.firstChild->orderCode, 22);

    Ship_AddSailors(boat, 6);
    Ship_AddMuskets(boat, 4);
    Ship_AddCargo(boat, 2, 1.0f);
    boat->pesos = 250;
    boat->lootPesos = 40;
    WorldObject* officer = Obj_Create(OBJ_LAND_UNIT);
    Land_AsUnit(officer)->kind = kKindSoldierOfficer;
    officer->side = 3;
    Ship_AddPerson(boat, officer);
    // The boat's deck condition is expected to come back as the stowed record's hull condition.
    boat->decks[0].condition = 90;
    // Recovery is expected to move every sailor, musket, cargo unit, peso, person and the boat
    // itself onto the ship, then destroy the boat object.
    ASSERT_TRUE(Ship_RecoverRowingBoat(ship, boat));
    EXPECT_TRUE(boat->header.flags & OF_DESTROYED);
    EXPECT_EQ(ship->sailors, 6);
    EXPECT_EQ(ship->muskets, 4);
    EXPECT_FLOAT_EQ(ship->cargo[2], 1.0f);
    EXPECT_EQ(ship->pesos, 250);
    EXPECT_EQ(ship->lootPesos, 40);
    EXPECT_EQ(Ship_OfPerson(officer), ship);
    EXPECT_EQ(ship->officers, 1);
    ASSERT_NE(ship->boats, nullptr);
    EXPECT_EQ(ship->boats->hullCondition, 90);
    EXPECT_EQ(ship->boats->number, 0);
    // The expected load is a sum of terms, and the last, 4096, is the single-boat load from the
    // first test.
    EXPECT_EQ(ship->load, 7 * 200 + 4 * 100 + 2048 + 4096);
    // The officer aboard the boat is expected to count as one fleet member once it is recovered.
    EXPECT_EQ(ship->memberCount, 1);
}

// The boat comes from one ship and is recovered by another, so the number comes from the
// recovering ship's counter.
TEST_F(ShipBoatsTest, ABoatTakenInByAnotherShipGetsTheNextNumberAgain) {
    gScreenId = SCREEN_BATTLE;
    ShipObject* mother = Make(CLASS_FRIGATE, 3);
    ShipObject* other = Make(CLASS_BRIG, 3);
    other->boatCounter = 5;
    ShipObject* boat = Ship_LaunchRowingBoat(mother);
    ASSERT_TRUE(Ship_RecoverRowingBoat(other, boat));
    // From a counter of 5 the recovered boat ends numbered 6, named "VII" (one above its number,
    // as before), and the counter ends at 7.
    EXPECT_EQ(other->boats->number, 6);
    EXPECT_EQ(NameOf(other->boats), "VII");
    EXPECT_EQ(other->boatCounter, 7u);
}

TEST_F(ShipBoatsTest, BoatHeadsForTheFleetWhenItsMotherIsGone) {
    gScreenId = SCREEN_BATTLE;
    ShipObject* mother = Make(CLASS_FRIGATE, 3);
    ShipObject* escort = Make(CLASS_SLOOP, 3);
    Fleet_Join(escort, mother);
    ShipObject* boat = Ship_LaunchRowingBoat(mother);
    // While its mother lives, the return order targets the mother, with order code 46.
    BehaviourNode* order = Order_ReturnToMotherShip(boat);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(Obj_Resolve(order->target), Ship_Object(mother));
    EXPECT_EQ(order->orderCode, 46);

    // The escort joined the mother's fleet, so after the mother is destroyed it becomes the next
    // ship the boat heads for.
    Obj_Destroy(Ship_Object(mother));  // the escort now leads
    order = Order_ReturnToMotherShip(boat);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(Obj_Resolve(order->target), Ship_Object(escort));

    // A boat that leads its own fleet stays.
    ShipObject* lone = Ship_LaunchRowingBoat(escort);
    // The boat leaves the escort's fleet and leads a fleet of its own. With its mother gone there
    // is no other ship to head for, so no order is made.
    Fleet_Leave(lone);
    Fleet_MakeLeader(lone);
    Obj_Destroy(Ship_Object(escort));
    EXPECT_EQ(Order_ReturnToMotherShip(lone), nullptr);
}

// Each case gives the fouling days with the speed percent and hull efficiency expected for them.
// Speed falls at 60 and 100 days and efficiency at 125, 130 and 150; nothing below 59 days
// changes. The speed factor is checked as 250 scaled by the percent, so 80 percent gives 200.
TEST_F(ShipBoatsTest, FoulingBandsByDays) {
    struct Case {
        uint32_t days;
        int speed, efficiency;
    };
    const Case cases[] = {{0, 100, 100}, {59, 100, 100}, {60, 80, 100}, {100, 40, 100}, {125, 40, 90},
                          {130, 40, 70}, {149, 40, 70},  {150, 40, 40}, {400, 40, 40}};
    for (const Case& c : cases) {
        // A fresh brig per case keeps one case's efficiency from carrying into the next.
        ShipObject* ship = Make(CLASS_BRIG);
        ship->foulingDays = c.days;
        Ship_SetFoulingEfficiency(ship, c.days);
        EXPECT_EQ(ship->hullEfficiency, c.efficiency) << c.days;
        EXPECT_EQ(Ship_FoulingSpeedFactor(ship, 250), 250 * c.speed / 100) << c.days;
    }
}

// Days of 125 first drop efficiency to 90, so the reset has to restore it. Both resets then
// recompute the ship's condition as the mean of hull and rigging condition.
TEST_F(ShipBoatsTest, CareeningCleansTheHullBeforeSettingTheEfficiency) {
    ShipObject* ship = Make(CLASS_BRIG);
    ship->foulingDays = 125;
    Ship_SetFoulingEfficiency(ship, ship->foulingDays);
    ship->riggingCondition = 100;
    Ship_ResetGunDecks(ship);
    EXPECT_EQ(ship->foulingDays, 0u);
    EXPECT_EQ(ship->hullEfficiency, 100);
    // The gun-deck reset is expected to leave the hull at 255, so the mean with rigging at 100 is
    // 177.
    EXPECT_EQ(ship->condition, (100 + 255) / 2);
    ship->hullCondition = 55;
    Ship_ResetMasts(ship);
    EXPECT_EQ(ship->riggingCondition, 255);
    // The mast reset sets rigging to 255, and with the hull at 55 the mean is 155.
    EXPECT_EQ(ship->condition, (55 + 255) / 2);
    // Both resets are expected to do nothing when given a null ship.
    Ship_ResetGunDecks(nullptr);
    Ship_ResetMasts(nullptr);
}

TEST_F(ShipBoatsTest, RecountSetsMenAboardAndTheSailLimit) {
    ShipObject* ship = Make(CLASS_GALLEON);
    ship->sailors = 30;
    ship->gunners = 10;
    ship->troops = 5;
    ship->officers = 2;
    ship->passengers = 1;
    ship->prisoners = 4;
    Ship_RecountCrew(ship);
    // 30 + 10 + 5 + 2 + 1 = 48, so the four prisoners are not counted among the men aboard.
    EXPECT_EQ(ship->menAboard, 48);
    EXPECT_EQ(ship->sailLimit, 2);  // 28 < 30 <= 42
}

TEST_F(ShipBoatsTest, MissingBankFilesLeaveTheClassesWithoutPictures) {
    // The temporary folder is empty, so no bank file can be found for any of the seven classes.
    TempFolder folder;
    File_SetGameFolder(folder.path());
    Ship_LoadBanks();
    for (size_t c = 0; c < 7; ++c) {
        EXPECT_EQ(gShipBanks.sprites[c], nullptr);
        EXPECT_EQ(gShipBanks.anims[c], nullptr);
    }
    // Freeing is expected to work even after a load that found no files.
    Ship_FreeBanks();
}
}  // namespace
