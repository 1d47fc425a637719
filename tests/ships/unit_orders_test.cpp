// The land units' orders on units made by the land battle's creator: the move order's near limits,
// the click order, prisoners, kegs, cannon crews and gathering on an officer.
#include "ships/unit_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/screen_state.h"
#include "ships/unit_create.h"
#include "tests/ships/ship_fixture.h"

namespace {
constexpr int32_t kOrdersX = 100'000;
constexpr int32_t kOrdersY = 80'000;
constexpr uint8_t kOrdersMusket = 27;

class UnitOrdersTest : public ShipTest {
protected:
    ~UnitOrdersTest() override {
        Obj_ClearSelection();
        gOrderPoint = {};
    }

    static LandUnit* Man(uint8_t kind, int32_t x = kOrdersX, int32_t y = kOrdersY, uint8_t weapon = kWeaponCutlass,
                         bool active = true) {
        // No creator arms a lying item or a veteran: they are made as a landing-party man first.
        const bool armed = Unit_MayCarry(kind, weapon);
        LandUnit* unit = Unit_Create(armed ? kind : kUnitPirateGreen, x, y, weapon, active, kSidePlayer, nullptr);
        EXPECT_NE(unit, nullptr);
        unit->kind = kind;
        return unit;
    }
    // A gun made with its four places manned, left with only these.
    static void ManPlaces(LandUnit* gun, std::initializer_list<int> places) {
        std::fill(std::begin(gun->crewPlaces), std::end(gun->crewPlaces), uint8_t{0});
        for (int place : places) gun->crewPlaces[place] = 1;
    }
    static WorldObject* Obj(LandUnit* unit) { return &unit->carried.header; }
    static void Select(std::initializer_list<LandUnit*> units) {
        for (LandUnit* unit : units) Obj_AddToSelection(Obj(unit));
    }
};

TEST_F(UnitOrdersTest, ClickOrderSendsFreeUnitsAndCrewedGunsToTheOrderPoint) {
    gOrderPoint = {140'000, 90'000};
    LandUnit* enemy = Man(1);
    LandUnit* loose = Man(kUnitPirateGreen);
    LandUnit* fighting = Man(kUnitPirateGreen);
    fighting->engagedWith = Obj(enemy);
    LandUnit* idleGun = Man(kUnitCannon, kOrdersX, kOrdersY, 24);
    LandUnit* crewedGun = Man(kUnitCannon, kOrdersX, kOrdersY, 24);
    ManPlaces(idleGun, {});
    ManPlaces(crewedGun, {3});
    for (LandUnit* unit : {loose, fighting, idleGun, crewedGun}) {
        unit->target = Obj_MakeRef(Obj(enemy));
        unit->entranceSlot = 1;
        unit->routeSteps = 5;
        unit->holdPosition = 1;
        Unit_WalkToOrderPoint(Obj(unit));
    }
    for (LandUnit* unit : {loose, crewedGun}) {
        EXPECT_EQ(unit->walking, 1);
        EXPECT_EQ(unit->destination[0], 140'000);
        EXPECT_EQ(unit->home[1], 90'000);
        EXPECT_EQ(unit->holdPosition, 0);
        EXPECT_EQ(Obj_Resolve(unit->target), nullptr);
        EXPECT_EQ(unit->routeSteps, 0);
        EXPECT_EQ(unit->entranceSlot, -1);
    }
    EXPECT_EQ(Obj_Resolve(fighting->target), Obj(enemy)) << "a unit in a fight is left alone";
    EXPECT_EQ(fighting->walking, 0);
    EXPECT_EQ(Obj_Resolve(idleGun->target), nullptr) << "the gun drops its target and route";
    EXPECT_EQ(idleGun->routeSteps, 0);
    EXPECT_EQ(idleGun->walking, 0) << "but without a manned place it stays";
    EXPECT_EQ(idleGun->holdPosition, 1);
}

TEST_F(UnitOrdersTest, FirstSelectedPirateTakesThePrisonerAtHisPace) {
    LandUnit* townsman = Man(4);
    townsman->holdPosition = 1;
    LandUnit* gun = Man(kUnitCannon, kOrdersX, kOrdersY, 24);
    LandUnit* asleep = Man(kUnitPirateGreen, kOrdersX, kOrdersY, kWeaponCutlass, false);
    LandUnit* officer = Man(kUnitPirateOfficer);
    officer->maxStamina = 50.0f;
    officer->stamina = 31.5f;
    LandUnit* later = Man(kUnitPirateGreen);
    Select({later, officer, asleep, gun});  // the selection runs newest first
    Unit_TakePrisoner(Obj(townsman));
    EXPECT_EQ(Obj_Resolve(townsman->leader), Obj(officer));
    EXPECT_EQ(townsman->ledAsPrisoner, 1);
    EXPECT_FLOAT_EQ(townsman->maxStamina, 50.0f);
    EXPECT_FLOAT_EQ(townsman->stamina, 31.5f);
    EXPECT_EQ(townsman->holdPosition, 0);
    EXPECT_EQ(officer->leadsPrisoners, 1);
    EXPECT_EQ(later->leadsPrisoners, 0);

    LandUnit* woman = Man(5);
    Unit_TakePrisonerBy(Obj(woman), Obj(gun));
    EXPECT_EQ(Obj_Resolve(woman->leader), nullptr) << "a gun leads nobody";
    Unit_TakePrisonerBy(Obj(woman), Obj(later));
    EXPECT_EQ(Obj_Resolve(woman->leader), Obj(later));
    Unit_TakePrisonerBy(Obj(later), nullptr);
    EXPECT_EQ(Obj_Resolve(later->leader), Obj(officer)) << "no leader given: the selection's";
}

TEST_F(UnitOrdersTest, NobodyTakesThePrisonerWithoutASelectedPirate) {
    LandUnit* townsman = Man(4);
    Select({Man(kUnitCannon, kOrdersX, kOrdersY, 24)});
    Unit_TakePrisoner(Obj(townsman));
    EXPECT_EQ(Obj_Resolve(townsman->leader), nullptr);
    EXPECT_EQ(townsman->ledAsPrisoner, 0);
}

TEST_F(UnitOrdersTest, ReleasingPrisonersFreesThemWithTheirOwnStamina) {
    LandUnit* pirate = Man(kUnitPirateGreen);
    pirate->leadsPrisoners = 1;
    LandUnit* other = Man(kUnitPirateGreen);
    struct Led {
        LandUnit* unit;
        WorldObject* leader;
        float stamina;  // after the release
    };
    const std::vector<Led> led = {{Man(4), Obj(pirate), 38.0f},
                                  {Man(5), Obj(pirate), 30.0f},
                                  {Man(2, kOrdersX, kOrdersY, kWeaponCutlass, false), Obj(pirate), 42.5f},
                                  {Man(7), Obj(other), 42.5f}};
    for (const Led& l : led) {
        l.unit->leader = Obj_MakeRef(l.leader);
        l.unit->ledAsPrisoner = 1;
        l.unit->surrendered = 1;
        l.unit->maxStamina = l.unit->stamina = 42.5f;
    }
    Unit_ReleaseAllPrisoners(Obj(pirate));
    EXPECT_EQ(pirate->leadsPrisoners, 0);
    for (size_t i = 0; i < led.size(); ++i) {
        const bool freed = i < 2;
        EXPECT_EQ(Obj_Resolve(led[i].unit->leader), freed ? nullptr : led[i].leader) << i;
        EXPECT_EQ(led[i].unit->ledAsPrisoner, freed ? 0 : 1) << i;
        EXPECT_FLOAT_EQ(led[i].unit->maxStamina, led[i].stamina) << i;
        EXPECT_FLOAT_EQ(led[i].unit->stamina, led[i].stamina) << i;
        EXPECT_EQ(led[i].unit->surrendered, 1) << i;
    }
}

TEST_F(UnitOrdersTest, ReleasingOnePrisonerClearsHisMarksAndHisLeaders) {
    LandUnit* pirate = Man(kUnitPirateGreen);
    pirate->leadsPrisoners = 1;
    LandUnit* prisoner = Man(4);
    prisoner->leader = Obj_MakeRef(Obj(pirate));
    prisoner->ledAsPrisoner = prisoner->surrendered = prisoner->holdPosition = 1;
    Unit_ReleasePrisoner(Obj(prisoner));
    EXPECT_EQ(pirate->leadsPrisoners, 0);
    EXPECT_EQ(Obj_Resolve(prisoner->leader), nullptr);
    EXPECT_EQ(prisoner->ledAsPrisoner + prisoner->surrendered + prisoner->holdPosition, 0);

    LandUnit* loose = Man(4);
    loose->surrendered = 1;
    Unit_ReleasePrisoner(Obj(loose));
    EXPECT_EQ(loose->surrendered, 1) << "a person nobody leads stays as he is";
}

TEST_F(UnitOrdersTest, OnlyAPowderCarrierPutsHisKegDown) {
    struct Case {
        uint8_t weapon;
        void (*order)(WorldObject*);
        uint8_t action;
        uint8_t fuse;
    };
    const std::vector<Case> cases = {{kWeaponPowder, Unit_DropKeg, kActionPutDownKeg, 0},
                                     {kWeaponPowder, Unit_LightKeg, kActionPutDownKeg, 1},
                                     {kOrdersMusket, Unit_LightKeg, 0, 0},
                                     {kWeaponCutlass, Unit_DropKeg, 0, 0}};
    for (const Case& c : cases) {
        LandUnit* unit = Man(kUnitPirateGreen, kOrdersX, kOrdersY, c.weapon);
        unit->fuseMark = 0;
        c.order(Obj(unit));
        EXPECT_EQ(unit->action, c.action) << int{c.weapon};
        EXPECT_EQ(unit->fuseMark, c.fuse) << int{c.weapon};
    }
    Unit_DropKeg(nullptr);
}

TEST_F(UnitOrdersTest, CutlassMenTakeTheGunsFreePlacesAndWalkToIt) {
    LandUnit* gun = Man(kUnitCannon, 120'000, 80'000, 24);
    ManPlaces(gun, {1});
    LandUnit* musketeer = Man(kUnitPirateGreen, kOrdersX, kOrdersY, kOrdersMusket);
    LandUnit* veteran = Man(kUnitPirateVeteran);
    LandUnit* asleep = Man(kUnitPirateGreen, kOrdersX, kOrdersY, kWeaponCutlass, false);
    std::vector<LandUnit*> men;
    for (int i = 0; i < 5; ++i) men.push_back(Man(kUnitPirateGreen));
    Select({musketeer, veteran, asleep});
    for (LandUnit* man : men) Select({man});
    Obj_AddToSelection(Obj(gun));
    Unit_AssignCannonCrew(Obj(gun));
    // Newest first: the last three men made take places 0, 2 and 3.
    const std::vector<std::pair<LandUnit*, int>> bound = {{men[4], 0}, {men[3], 2}, {men[2], 3}};
    for (const auto& [man, place] : bound) {
        EXPECT_EQ(Obj_Resolve(gun->crew[place]), Obj(man)) << place;
        EXPECT_EQ(Obj_Resolve(man->crew[0]), Obj(gun));
        EXPECT_EQ(man->walking, 1);
        EXPECT_EQ(man->destination[0], 120'000);
    }
    EXPECT_EQ(Obj_Resolve(gun->crew[1]), nullptr) << "the manned place is not given again";
    for (LandUnit* left : {men[0], men[1], musketeer, veteran, asleep}) {
        EXPECT_EQ(Obj_Resolve(left->crew[0]), nullptr);
        EXPECT_EQ(left->walking, 0);
    }
}

TEST_F(UnitOrdersTest, AManSentToAnotherGunLeavesHisPlaceAtTheFirst) {
    LandUnit* first = Man(kUnitCannon, 120'000, 80'000, 24);
    LandUnit* second = Man(kUnitCannon, 60'000, 80'000, 24);
    ManPlaces(first, {});
    ManPlaces(second, {});
    LandUnit* man = Man(kUnitPirateGreen);
    Select({man});
    Unit_AssignCannonCrew(Obj(first));
    Unit_AssignCannonCrew(Obj(first));
    EXPECT_EQ(Obj_Resolve(first->crew[0]), Obj(man));
    EXPECT_EQ(Obj_Resolve(first->crew[1]), nullptr) << "sent twice, he holds one place";
    Unit_AssignCannonCrew(Obj(second));
    EXPECT_EQ(Obj_Resolve(first->crew[0]), nullptr);
    EXPECT_EQ(Obj_Resolve(second->crew[0]), Obj(man));
    EXPECT_EQ(man->destination[0], 60'000);
}

TEST_F(UnitOrdersTest, PiratesInTheOfficersSightGatherOnHim) {
    for (bool rally : {true, false}) {
        LandUnit* officer = Man(kUnitPirateOfficer);
        officer->sightRange = 4480;
        officer->holdPosition = 1;
        LandUnit* near = Man(kUnitPirateGreen, kOrdersX + 4000, kOrdersY);
        LandUnit* veteran = Man(kUnitPirateVeteran, kOrdersX, kOrdersY - 3000);
        LandUnit* edge = Man(kUnitPirateGreen, kOrdersX + 4480, kOrdersY);
        LandUnit* asleep = Man(kUnitPirateGreen, kOrdersX + 10, kOrdersY, kWeaponCutlass, false);
        LandUnit* gun = Man(kUnitCannon, kOrdersX + 10, kOrdersY, 24);
        (rally ? Unit_RallyToOfficer : Unit_GatherAtOfficer)(Obj(officer));
        for (LandUnit* pirate : {near, veteran}) {
            EXPECT_EQ(pirate->walking, 1) << rally;
            EXPECT_EQ(pirate->destination[0], kOrdersX);
            EXPECT_EQ(pirate->home[1], kOrdersY);
            EXPECT_EQ((Obj(pirate)->flags & OF_SELECTED) != 0, rally);
        }
        for (LandUnit* other : {edge, asleep, gun}) EXPECT_EQ(other->walking, 0) << rally;
        EXPECT_EQ((Obj(officer)->flags & OF_SELECTED) != 0, rally);
        EXPECT_EQ(officer->holdPosition, rally ? 1 : 0);
        Obj_ClearSelection();
        Obj_DestroyAll();
    }
}

TEST_F(UnitOrdersTest, GatheringWithNobodyNearLeavesTheOfficerStanding) {
    LandUnit* officer = Man(kUnitPirateOfficer);
    officer->sightRange = 4480;
    officer->holdPosition = 1;
    Man(kUnitPirateGreen, kOrdersX + 9000, kOrdersY);
    Unit_GatherAtOfficer(Obj(officer));
    EXPECT_EQ(officer->holdPosition, 1);
    Unit_RallyToOfficer(nullptr);
    EXPECT_EQ(gSelectedObjects, nullptr);
}
}  // namespace
