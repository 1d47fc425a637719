/*
 * Checks how persons carried on a ship are counted and ranked. Person makes a land unit of a given
 * kind, side and five skills. Tests add it with Ship_AddPerson, take it off with
 * Ship_RemovePerson, and read the ship's officer, passenger and prisoner counts, men aboard, load
 * and the head of its people chain. Further tests cover recounting on a change of side, moving a
 * person between ships, choosing a captain, and the officer skill sums and rating table.
 */
#include "ships/people_aboard.h"

#include <gtest/gtest.h>

#include <array>

#include "ships/land_objects.h"
#include "tests/ships/ship_fixture.h"

namespace {
class PeopleTest : public ShipTest {
protected:
    // Skills stay zero unless given; each of the five given skills is copied into the unit.
    static WorldObject* Person(uint8_t kind, uint8_t side, std::array<uint8_t, 5> skills = {}) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        LandUnit* unit = Land_AsUnit(object);
        unit->kind = kind;
        object->side = side;
        for (size_t i = 0; i < 5; ++i) unit->skills[i] = skills[i];
        return object;
    }
};

TEST_F(PeopleTest, PersonsCountBySideAndRole) {
    struct Case {
        const char* what;
        uint8_t kind, side, role;
        uint32_t flags;
        int officers, passengers, prisoners;
    };
    // An officer of the ship's side counts as an officer unless its role makes it a passenger or
    // PF_PRISONER makes it a prisoner. Another side's officer and a kind-9 person count as
    // passengers, and a prisoner counts as a prisoner whatever its side.
    const Case cases[] = {
        {"officer of the ship's side", kKindSoldierOfficer, 2, 0, 0, 1, 0, 0},
        {"officer carried as a passenger", kKindSoldierOfficer, 2, kRolePassenger, 0, 0, 1, 0},
        {"officer held prisoner", kKindSoldierOfficer, 2, kRolePassenger, PF_PRISONER, 0, 0, 1},
        {"another side's officer", kKindSoldierOfficer, 3, 0, 0, 0, 1, 0},
        {"another side's prisoner", 9, 3, 0, PF_PRISONER, 0, 0, 1},
        {"a governor of the ship's side", 9, 2, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        ShipObject* ship = Make(CLASS_BRIG, 2);
        WorldObject* person = Person(c.kind, c.side);
        Land_AsUnit(person)->secondKind = c.role;
        person->flags |= c.flags;
        Ship_AddPerson(ship, person);
        EXPECT_EQ(ship->officers, c.officers) << c.what;
        EXPECT_EQ(ship->passengers, c.passengers) << c.what;
        EXPECT_EQ(ship->prisoners, c.prisoners) << c.what;
        EXPECT_EQ(ship->menAboard, 1) << c.what;
        // Each person adds 1 to men aboard and 200 to the load; with one person aboard, the chain
        // starts at that person.
        EXPECT_EQ(ship->load, 200) << c.what;
        EXPECT_EQ(ship->people, person) << c.what;
        EXPECT_TRUE(person->flags & PF_ABOARD) << c.what;
        Ship_RemovePerson(person);
        // Removal takes the person off whichever count it landed in, leaving all three counts at
        // zero.
        EXPECT_EQ(ship->officers + ship->passengers + ship->prisoners, 0) << c.what;
        EXPECT_EQ(ship->menAboard, 0) << c.what;
        EXPECT_EQ(ship->load, 0) << c.what;
        EXPECT_EQ(ship->people, nullptr) << c.what;
    }
}

// Under new colours two officers of the old side are passengers; each leaves as what he counts
// as now, so no count goes below zero and each says what the chain holds.
TEST_F(PeopleTest, CountsFollowTheChainWhenTheShipChangesSide) {
    ShipObject* ship = Make(CLASS_BRIG, 2);
    std::array<WorldObject*, 2> officers = {Person(kKindSoldierOfficer, 2), Person(kKindSoldierOfficer, 2)};
    for (WorldObject* officer : officers) Ship_AddPerson(ship, officer);
    ASSERT_EQ(ship->officers, 2);
    // Changing to side 7 recounts both side-2 officers as passengers.
    Ship_ChangeSide(ship, 7);
    EXPECT_EQ(ship->officers, 0);
    EXPECT_EQ(ship->passengers, 2);
    Ship_RemovePerson(officers[0]);
    EXPECT_EQ(ship->passengers, 1);
    // Back on side 2, the remaining officer counts as an officer again.
    Ship_ChangeSide(ship, 2);
    EXPECT_EQ(ship->officers, 1);
    EXPECT_EQ(ship->passengers, 0);
    // Counts left from before a change of colours (as an older save may hold them) come right at the
    // next leaving.
    ship->header.side = 7;
    // The side was set directly, without a recount, so the counts still show one officer; removal
    // recounts from the chain and leaves every count at zero.
    Ship_RemovePerson(officers[1]);
    EXPECT_EQ(ship->officers, 0);
    EXPECT_EQ(ship->passengers, 0);
    EXPECT_EQ(ship->prisoners, 0);
}

TEST_F(PeopleTest, RemovedPersonStepsAshoreAtTheShip) {
    ShipObject* ship = Make(CLASS_BRIG, 2);
    ship->header.x = 5000;
    ship->header.y = 7000;
    WorldObject* person = Person(kKindSoldierOfficer, 2);
    Ship_AddPerson(ship, person);
    // While aboard, a person carries OF_CARRIED as well as PF_ABOARD.
    EXPECT_TRUE(person->flags & OF_CARRIED);
    Ship_RemovePerson(person);
    // The person is put ashore at the ship's position.
    EXPECT_EQ(person->x, 5000);
    EXPECT_EQ(person->y, 7000);
    EXPECT_FALSE(person->flags & (OF_CARRIED | PF_ABOARD));
    EXPECT_EQ(Ship_OfPerson(person), nullptr);
    Ship_RemovePerson(person);  // ashore already: nothing
    EXPECT_EQ(ship->officers, 0);
    EXPECT_EQ(ship->menAboard, 0);

    // A person that names the ship but is missing from its chain is not counted off.
    Ship_AddPerson(ship, Person(kKindSoldierOfficer, 2));
    WorldObject* stray = Person(kKindSoldierOfficer, 2);
    // The stray names the ship as its carrier without being in its chain, so removing it leaves
    // the officer added above still counted.
    Obj_CarriableLinks(stray)->carrier = Ship_Object(ship);
    Ship_RemovePerson(stray);
    EXPECT_EQ(ship->officers, 1);
    EXPECT_EQ(ship->menAboard, 1);
    EXPECT_EQ(ship->load, 200);
    Obj_CarriableLinks(stray)->carrier = nullptr;
}

TEST_F(PeopleTest, MovingAPersonBetweenShipsCountsItOffTheFirst) {
    ShipObject* a = Make(CLASS_BRIG, 2);
    ShipObject* b = Make(CLASS_SLOOP, 2);
    WorldObject* person = Person(kKindSoldierOfficer, 2);
    Ship_AddPerson(a, person);
    // Adding the person to b while still aboard a takes it off a's counts first.
    Ship_AddPerson(b, person);
    EXPECT_EQ(a->officers, 0);
    EXPECT_EQ(a->menAboard, 0);
    EXPECT_EQ(b->officers, 1);
    EXPECT_EQ(Ship_OfPerson(person), b);
}

TEST_F(PeopleTest, CaptainIsTheBestOfficerOfTheShipsSide) {
    ShipObject* ship = Make(CLASS_GALLEON, 2);
    // Skills 1..5; equal skill 1 and 5, skill 2 decides.
    WorldObject* seven = Person(kKindSoldierOfficer, 2, {5, 7, 1, 1, 4});
    WorldObject* nine = Person(kKindSoldierOfficer, 2, {5, 9, 0, 0, 4});
    // This officer is better in every skill but is a side-3 prisoner, so it is no candidate; the
    // pirate captain below is passed over as a passenger.
    WorldObject* prisoner = Person(kKindSoldierOfficer, 3, {9, 9, 9, 9, 9});
    prisoner->flags |= PF_PRISONER;
    WorldObject* passenger = Person(kUnitPirateCaptain, 2, {9, 9, 9, 9, 9});
    Land_AsUnit(passenger)->secondKind = kRolePassenger;
    for (WorldObject* p : {seven, nine, prisoner, passenger}) Ship_AddPerson(ship, p);
    Ship_ChooseCaptain(ship);
    EXPECT_EQ(Ship_FindCaptain(ship), nine);
    // Only the two side-2 officers count as officers.
    EXPECT_EQ(ship->officers, 2);
    EXPECT_FALSE(ship->header.flags & OF_NO_CAPTAIN);

    Ship_RemovePerson(nine);
    // With nine gone, seven is found as captain without another Ship_ChooseCaptain call.
    EXPECT_EQ(Ship_FindCaptain(ship), seven);
    Ship_RemovePerson(seven);
    // Only a prisoner and a passenger left: nobody commands.
    EXPECT_EQ(Ship_FindCaptain(ship), nullptr);
    EXPECT_TRUE(ship->header.flags & OF_NO_CAPTAIN);
}

TEST_F(PeopleTest, SkillSumsAndTheRatingIndexStayInTheTable) {
    ShipObject* ship = Make(CLASS_GALLEON, 2);
    Ship_AddPerson(ship, Person(kKindSoldierOfficer, 2, {1, 2, 3, 4, 5}));
    Ship_AddPerson(ship, Person(kKindSoldierOfficer, 4, {1, 20, 30, 4, 50}));
    Ship_AddPerson(ship, Person(9, 2, {1, 100, 100, 1, 100}));  // not an officer
    // Skill 2 sums both officers, 2 + 20, whatever their side, while skills 3 and 5 come out as
    // the side-2 officer's 3 and 5 alone. The kind-9 person adds to none of the sums.
    EXPECT_EQ(Ship_SumOfficerSkill2(ship), 22);
    EXPECT_EQ(Ship_SumOfficerSkill3(ship), 3);
    EXPECT_EQ(Ship_SumOfficerSkill5(ship), 5);
    // Indices below 0 read as 0 (75) and those above 20 as 20 (200); values in between come from
    // the table, such as 6 giving 110.
    EXPECT_EQ(Ship_RatingPercent(-3), 75);
    EXPECT_EQ(Ship_RatingPercent(0), 75);
    EXPECT_EQ(Ship_RatingPercent(6), 110);
    EXPECT_EQ(Ship_RatingPercent(19), 195);
    EXPECT_EQ(Ship_RatingPercent(20), 200);
    EXPECT_EQ(Ship_RatingPercent(500), 200);
}
}  // namespace
