// The land units' orders on units made by the land battle's creator: the move order's near limits,
// standing orders, prisoners, kegs, attacks of the selection, the chest errands and the victory
// screen's killing of the town's people.
#include "ships/unit_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/screen_state.h"
#include "ships/land_orders.h"
#include "ships/town_sack.h"
#include "ships/unit_create.h"
#include "ships/unit_popup.h"
#include "tests/ships/ship_fixture.h"

namespace {
constexpr int32_t kOrdersX = 100'000;
constexpr int32_t kOrdersY = 80'000;
constexpr uint8_t kOrdersMusket = 27;

// Fixture for the order tests; the destructor empties the global selection and resets gOrderPoint
// so that no test sees the previous test's selected units or order point.
class UnitOrdersTest : public ShipTest {
protected:
    ~UnitOrdersTest() override {
        Obj_ClearSelection();
        gOrderPoint = {};
    }

    // Every unit comes from Unit_Create with a kind that may carry the weapon, falling back to
    // kUnitPirateGreen, and then has its kind overwritten, so the order routines see the asked
    // kind on a unit that was built armed.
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
    // The order and selection routines work on the world-object header inside the unit's carried
    // record, not on the LandUnit itself.
    static WorldObject* Obj(LandUnit* unit) { return &unit->carried.header; }
    static void Select(std::initializer_list<LandUnit*> units) {
        for (LandUnit* unit : units) Obj_AddToSelection(Obj(unit));
    }
    // Puts a unit the player cannot pick (a town unit, an item) at the head of the selection.
    static void ForceSelect(LandUnit* unit) {
        // Pushes the header straight onto the gSelectedObjects list and sets OF_SELECTED by hand,
        // skipping Obj_AddToSelection, so the order routines meet units that the normal path would
        // not add.
        Obj(unit)->nextSelected = gSelectedObjects;
        gSelectedObjects = Obj(unit);
        Obj(unit)->flags |= OF_SELECTED;
    }
};

// The four order bytes in their record order: hold fire, hold position, cutlass only, charge.
struct StandingOrders {
    // Aggregate initialisation in the case tables follows this field order, and the defaulted
    // operator== lets EXPECT_EQ compare whole sets of orders.
    uint8_t holdFire;
    uint8_t holdPosition;
    uint8_t cutlassOnly;
    uint8_t charge;
    bool operator==(const StandingOrders&) const = default;
};

StandingOrders OrdersOf(const LandUnit* unit) {
    return {unit->holdFire, unit->holdPosition, unit->cutlassOnly, unit->charge};
}

void SetOrders(LandUnit* unit, StandingOrders orders) {
    unit->holdFire = orders.holdFire;
    unit->holdPosition = orders.holdPosition;
    unit->cutlassOnly = orders.cutlassOnly;
    unit->charge = orders.charge;
}

// "Attaque totale" of the pirates' pop-up: main weapon, move, open fire, charge, in that order.
void AllOut(WorldObject* target) {
    // Traced from {1, 1, 1, 0}: main weapon clears cutlassOnly to {1, 1, 0, 0}, move clears
    // holdPosition to {1, 0, 0, 0}, open fire clears holdFire to {0, 0, 0, 0}, and charge sets
    // charge to {0, 0, 0, 1}, the table's expected result.
    Unit_SelectionMainWeapon(target);
    Unit_SelectionMove(target);
    Unit_SelectionOpenFire(target);
    Unit_SelectionCharge(target);
}

// From the orders before, the selection's active men of kinds 13..20 end with the orders after;
// a sleeper and a town unit keep theirs, and a null target changes nothing.
TEST_F(UnitOrdersTest, StandingOrdersSetTheSelectionsOrderBytes) {
    struct Case {
        const char* name;
        void (*order)(WorldObject*);
        StandingOrders before;
        StandingOrders after;
    };
    // Hold position and charge exclude each other: hold position takes {1, 0, 1, 1} to {1, 1, 1,
    // 0}, and charge takes {1, 1, 1, 0} to {1, 0, 1, 1}; move only clears holdPosition, and main
    // weapon only clears cutlassOnly.
    const std::vector<Case> cases = {
        {"hold fire", Unit_SelectionHoldFire, {0, 1, 1, 1}, {1, 1, 1, 1}},
        {"open fire", Unit_SelectionOpenFire, {1, 1, 1, 1}, {0, 1, 1, 1}},
        {"hold position", Unit_SelectionHoldPosition, {1, 0, 1, 1}, {1, 1, 1, 0}},
        {"charge", Unit_SelectionCharge, {1, 1, 1, 0}, {1, 0, 1, 1}},
        {"move", Unit_SelectionMove, {1, 1, 1, 1}, {1, 0, 1, 1}},
        {"main weapon", Unit_SelectionMainWeapon, {1, 1, 1, 1}, {1, 1, 0, 1}},
        {"cutlass only", Unit_SelectionCutlassOnly, {0, 0, 0, 0}, {0, 0, 1, 0}},
        {"attaque totale", AllOut, {1, 1, 1, 0}, {0, 0, 0, 1}},
    };
    // The officer is only the order's target and is never selected, so its own orders are not
    // checked.
    LandUnit* officer = Man(kUnitPirateOfficer);
    LandUnit* green = Man(kUnitPirateGreen, kOrdersX, kOrdersY, kOrdersMusket);
    LandUnit* gun = Man(kUnitCannon, kOrdersX, kOrdersY, 24);
    LandUnit* keg = Man(kUnitMissionItem);
    LandUnit* asleep = Man(kUnitPirateGreen, kOrdersX, kOrdersY, kWeaponCutlass, false);
    LandUnit* townsman = Man(4);
    // The green, the gun and the sleeper join through Select; the keg and the townsman are forced
    // in, and only the keg is expected to take the new orders.
    Select({green, gun, asleep});
    ForceSelect(keg);
    ForceSelect(townsman);
    for (const Case& c : cases) {
        // Each case resets every unit to its own starting orders, so no case depends on what the
        // previous case left behind.
        for (LandUnit* unit : {green, gun, keg, asleep, townsman}) SetOrders(unit, c.before);
        // With a null target the order must change nothing; only the green man is checked here.
        c.order(nullptr);
        EXPECT_EQ(OrdersOf(green), c.before) << c.name << ": no target, no order";
        c.order(Obj(officer));
        for (LandUnit* unit : {green, gun, keg}) EXPECT_EQ(OrdersOf(unit), c.after) << c.name << int{unit->kind};
        for (LandUnit* unit : {asleep, townsman}) EXPECT_EQ(OrdersOf(unit), c.before) << c.name << int{unit->kind};
    }
}

TEST_F(UnitOrdersTest, FirstSelectedPirateTakesThePrisonerAtHisPace) {
    LandUnit* townsman = Man(4);
    townsman->holdPosition = 1;
    LandUnit* gun = Man(kUnitCannon, kOrdersX, kOrdersY, 24);
    LandUnit* asleep = Man(kUnitPirateGreen, kOrdersX, kOrdersY, kWeaponCutlass, false);
    // The officer's stamina values differ from the creator's, so the test can see the prisoner
    // take them over.
    LandUnit* officer = Man(kUnitPirateOfficer);
    officer->maxStamina = 50.0f;
    officer->stamina = 31.5f;
    LandUnit* later = Man(kUnitPirateGreen);
    Select({later, officer, asleep, gun});  // the selection runs newest first
    // The selection runs gun, sleeper, officer, later; the gun and the inactive sleeper are passed
    // over, so the officer becomes the leader. The townsman loses holdPosition and copies the
    // officer's 50 and 31.5 stamina.
    Unit_TakePrisoner(Obj(townsman));
    EXPECT_EQ(Obj_Resolve(townsman->leader), Obj(officer));
    EXPECT_EQ(townsman->ledAsPrisoner, 1);
    EXPECT_FLOAT_EQ(townsman->maxStamina, 50.0f);
    EXPECT_FLOAT_EQ(townsman->stamina, 31.5f);
    EXPECT_EQ(townsman->holdPosition, 0);
    EXPECT_EQ(officer->leadsPrisoners, 1);
    EXPECT_EQ(later->leadsPrisoners, 0);

    LandUnit* woman = Man(5);
    // With a leader given, a gun is refused, a pirate is accepted, and a null leader falls back to
    // the first pirate in the selection, which is the officer.
    Unit_TakePrisonerBy(Obj(woman), Obj(gun));
    EXPECT_EQ(Obj_Resolve(woman->leader), nullptr) << "a gun leads nobody";
    Unit_TakePrisonerBy(Obj(woman), Obj(later));
    EXPECT_EQ(Obj_Resolve(woman->leader), Obj(later));
    Unit_TakePrisonerBy(Obj(later), nullptr);
    EXPECT_EQ(Obj_Resolve(later->leader), Obj(officer)) << "no leader given: the selection's";
}

TEST_F(UnitOrdersTest, NobodyTakesThePrisonerWithoutASelectedPirate) {
    LandUnit* townsman = Man(4);
    // The only selected unit is a cannon, so the prisoner is left with no leader and is not marked
    // as led.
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
    // The pirate leads the first three and the other pirate leads the fourth. Only the first two
    // are active, so only they are freed: kinds 4 and 5 end with 38 and 30 stamina, while the
    // sleeper and the fourth keep the 42.5 they were given.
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
    // The release clears the pirate's leadsPrisoners mark but leaves surrendered set on every
    // unit.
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

TEST_F(UnitOrdersTest, ReleasingOnePrisonerClearsTheLeadersMarkThoughHeLeadsOthers) {
    LandUnit* pirate = Man(kUnitPirateGreen);
    pirate->leadsPrisoners = 1;
    LandUnit* prisoner = Man(4);
    LandUnit* still = Man(5);
    for (LandUnit* led : {prisoner, still}) {
        led->leader = Obj_MakeRef(Obj(pirate));
        led->ledAsPrisoner = led->surrendered = led->holdPosition = 1;
    }
    // Releasing one prisoner clears the leader's leadsPrisoners mark even though the other
    // prisoner still follows him.
    Unit_ReleasePrisoner(Obj(prisoner));
    EXPECT_EQ(pirate->leadsPrisoners, 0);
    EXPECT_EQ(Obj_Resolve(prisoner->leader), nullptr);
    // Because each byte is non-negative, the sum is zero only when ledAsPrisoner, surrendered and
    // holdPosition have all been cleared.
    EXPECT_EQ(prisoner->ledAsPrisoner + prisoner->surrendered + prisoner->holdPosition, 0);
    EXPECT_EQ(Obj_Resolve(still->leader), Obj(pirate)) << "the other prisoner is still led";
    EXPECT_EQ(still->ledAsPrisoner, 1);

    LandUnit* loose = Man(4);
    loose->surrendered = 1;
    // The unit has no leader, so the release leaves it unchanged, including its surrendered byte.
    Unit_ReleasePrisoner(Obj(loose));
    EXPECT_EQ(loose->surrendered, 1) << "a person nobody leads stays as he is";
}

TEST_F(UnitOrdersTest, OnlyAPowderCarrierPutsHisKegDown) {
    struct Case {
        uint8_t weapon;
        void (*order)(WorldObject*);
        uint8_t fuseBefore;
        uint8_t action;
        uint8_t fuse;  // the light flag after the order
    };
    // With kWeaponPowder, a drop sets kActionPutDownKeg and clears fuseMark, while a light sets
    // the same action and sets fuseMark. Any other weapon leaves the action at 0 and fuseMark as
    // it was.
    const std::vector<Case> cases = {{kWeaponPowder, Unit_DropKeg, 1, kActionPutDownKeg, 0},
                                     {kWeaponPowder, Unit_LightKeg, 0, kActionPutDownKeg, 1},
                                     {kOrdersMusket, Unit_LightKeg, 0, 0, 0},
                                     {kWeaponCutlass, Unit_DropKeg, 1, 0, 1}};
    for (const Case& c : cases) {
        LandUnit* unit = Man(kUnitPirateGreen, kOrdersX, kOrdersY, c.weapon);
        unit->fuseMark = c.fuseBefore;
        c.order(Obj(unit));
        EXPECT_EQ(unit->action, c.action) << int{c.weapon};
        EXPECT_EQ(unit->fuseMark, c.fuse) << int{c.weapon};
    }
    // A null unit must simply return; the test has no expectation beyond surviving the call.
    Unit_DropKeg(nullptr);
}

// Every other active selected unit takes the keg as target out of its held position; the cutlass
// men of kinds 13..15 also go to pick it up.
TEST_F(UnitOrdersTest, TheSelectionAttacksAKegAndItsCutlassMenGoToPickItUp) {
    LandUnit* keg = Man(kUnitMissionItem, kOrdersX + 3000, kOrdersY);
    struct Case {
        uint8_t kind;
        uint8_t weapon;
        bool active;
        bool attacks;
        uint8_t itemFlag;
    };
    // Only the active cutlass men of kinds green and veteran also get fuseMark 1. The musket man,
    // the officer and the gun only take the keg as target, and the sleeper gets nothing.
    const std::vector<Case> cases = {
        {kUnitPirateGreen, kWeaponCutlass, true, true, 1},
        {kUnitPirateVeteran, kWeaponCutlass, true, true, 1},
        {kUnitPirateGreen, kOrdersMusket, true, true, 0},
        {kUnitPirateOfficer, kWeaponCutlass, true, true, 0},
        {kUnitCannon, 24, true, true, 0},
        {kUnitPirateGreen, kWeaponCutlass, false, false, 0},
    };
    std::vector<LandUnit*> units;
    for (const Case& c : cases) {
        units.push_back(Man(c.kind, kOrdersX, kOrdersY, c.weapon, c.active));
        // fuseMark starts at 0 and holdPosition at 1, so both the pick-up and the loss of the held
        // position show up afterwards.
        units.back()->fuseMark = 0;
        units.back()->holdPosition = 1;
        Select({units.back()});
    }
    // The keg sits at the head of the selection, so the attack meets the keg itself as a selected
    // unit.
    ForceSelect(keg);
    Unit_SelectionAttack(Obj(keg));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Obj_Resolve(units[i]->target), cases[i].attacks ? Obj(keg) : nullptr) << i;
        EXPECT_EQ(units[i]->holdPosition, cases[i].attacks ? 0 : 1) << i;
        EXPECT_EQ(units[i]->fuseMark, cases[i].itemFlag) << i;
    }
    EXPECT_EQ(Obj_Resolve(keg->target), nullptr) << "the keg does not attack itself";
}

TEST_F(UnitOrdersTest, OnlyPiratesWithFreeHandsGoForAMissionPerson) {
    WorldObject* person = Obj_Create(OBJ_MISSION_PERSON);
    person->x = kOrdersX + 3000;
    person->y = kOrdersY;
    LandUnit* free = Man(kUnitPirateGreen);
    LandUnit* carrying = Man(kUnitPirateVeteran);
    // The veteran has carriedItem set to 0 and is expected to get no target, just like the officer
    // and the gun; only the green man goes for the person.
    carrying->carriedItem = 0;
    LandUnit* officer = Man(kUnitPirateOfficer);
    LandUnit* gun = Man(kUnitCannon, kOrdersX, kOrdersY, 24);
    Select({free, carrying, officer, gun});
    for (LandUnit* unit : {free, carrying, officer, gun}) unit->fuseMark = 0;
    Unit_SelectionAttackFree(person);
    EXPECT_EQ(Obj_Resolve(free->target), person);
    EXPECT_EQ(free->fuseMark, 0) << "he does not pick it up";
    for (LandUnit* other : {carrying, officer, gun}) EXPECT_EQ(Obj_Resolve(other->target), nullptr) << int{other->kind};
}

TEST_F(UnitOrdersTest, TheSelectionHoldsPiratesOnlyWithAnActiveManOfKinds13To15) {
    // With an empty selection the answer is false. The officer, the cannon and the inactive green
    // do not change it; only the active veteran does.
    EXPECT_FALSE(Unit_SelectionHasPirates());
    Select({Man(kUnitPirateOfficer), Man(kUnitCannon, kOrdersX, kOrdersY, 24),
            Man(kUnitPirateGreen, kOrdersX, kOrdersY, kWeaponCutlass, false)});
    EXPECT_FALSE(Unit_SelectionHasPirates());
    Select({Man(kUnitPirateVeteran)});
    EXPECT_TRUE(Unit_SelectionHasPirates());
}

TEST_F(UnitOrdersTest, AUnitIsEngagedWithItsNearestEnemyOnlyWithinReach) {
    LandUnit* enemy = Man(1);
    LandUnit* pirate = Man(kUnitPirateGreen);
    pirate->nearestEnemy = Obj_MakeRef(Obj(enemy));
    // The nearest enemy is set, but with the creator's engageDistance no enemy is returned; at 300
    // the enemy is returned, and a null unit gives null.
    EXPECT_EQ(Unit_EngagedWith(Obj(pirate)), nullptr);
    pirate->engageDistance = 300;
    EXPECT_EQ(Unit_EngagedWith(Obj(pirate)), Obj(enemy));
    EXPECT_EQ(Unit_EngagedWith(nullptr), nullptr);
}

TEST_F(UnitOrdersTest, GoingBackAboardMakesTheChestTheReturnPoint) {
    WorldObject* chest = Obj_Create(OBJ_BEACON);
    chest->x = kOrdersX + 9000;
    chest->y = kOrdersY - 2000;
    for (const ChestErrand errand : {CHEST_DEPOSIT, CHEST_RETURN}) {
        LandUnit* man = Man(kUnitPirateGreen);
        // The unit is given a three-step route so the test can see the errand clear it.
        man->route = new RoutePoint[3]{};
        man->routeSteps = 3;
        Unit_SendToChest(Obj(man), chest, errand);
        EXPECT_EQ(man->route, nullptr);
        // Only CHEST_RETURN sets backToChest and copies the chest's x and y into returnPoint;
        // CHEST_DEPOSIT leaves both at 0. Either errand makes the chest the target.
        EXPECT_EQ(man->backToChest, errand == CHEST_RETURN ? 1 : 0);
        EXPECT_EQ(man->returnPoint[0], errand == CHEST_RETURN ? kOrdersX + 9000 : 0);
        EXPECT_EQ(man->returnPoint[1], errand == CHEST_RETURN ? kOrdersY - 2000 : 0);
        EXPECT_EQ(Obj_Resolve(man->target), chest);
    }
}

// The victory screen's destroy panel: each kill marks every active unit of its kinds dying at once,
// counts them and adds their infamy; units of other kinds and inactive ones are spared.
TEST_F(UnitOrdersTest, KillingTheTownsPeopleCountsOnlyActiveUnitsAndTheirInfamy) {
    struct Case {
        const char* name;
        int32_t (*kill)();
        std::vector<uint8_t> killed;
        uint32_t infamy;
    };
    // Infamy per kill: soldiers give 3 each for 9 in all; militia kind 3 gives 9 and each kind 4
    // gives 3, for 15; each civilian gives 25, for 125.
    const std::vector<Case> cases = {
        {"soldiers", Unit_KillSoldiers, {1, 2, 10}, 3 * 3},
        {"militia", Unit_KillMilitia, {3, 4, 4}, 9 + 3 + 3},
        {"civilians", Unit_KillCivilians, {5, 6, 7, 8, 9}, 5 * 25},
    };
    for (const Case& c : cases) {
        // Every object is cleared before each case, so the previous case's units are neither
        // killed nor counted again.
        Obj_DestroyAll();
        gCampaign.infamy = 100;
        std::vector<LandUnit*> doomed;
        for (uint8_t kind : c.killed) doomed.push_back(Man(kind));
        doomed.back()->deadMark = 1;  // dying already: marked and counted again
        std::vector<LandUnit*> spared;
        // Each kind from 1 to kUnitMissionItem gets an inactive unit, and kinds outside the kill
        // get an active one too; none of them may end marked as dead.
        for (uint8_t kind = 1; kind <= kUnitMissionItem; ++kind) {
            spared.push_back(Man(kind, kOrdersX, kOrdersY, kWeaponCutlass, false));
            if (std::find(c.killed.begin(), c.killed.end(), kind) == c.killed.end()) spared.push_back(Man(kind));
        }
        // The count equals killed.size(), so it includes the unit that was already marked dying.
        EXPECT_EQ(c.kill(), static_cast<int32_t>(c.killed.size())) << c.name;
        EXPECT_EQ(gCampaign.infamy, 100 + c.infamy) << c.name;
        for (LandUnit* unit : doomed) EXPECT_EQ(unit->deadMark, 1) << c.name << int{unit->kind};
        for (LandUnit* unit : spared) EXPECT_EQ(unit->deadMark, 0) << c.name << int{unit->kind};
    }
    // Infamy is reset to 0 so later tests do not start from the raised campaign value.
    gCampaign.infamy = 0;
}
}  // namespace

// Bldg_OfPopup returns the building whose lootPopup has the given root. A building with no pop-up
// is passed over, and an unknown root or null gives null.
TEST_F(UnitOrdersTest, ABuildingsPopUpIsFoundByItsRoot) {
    UiElement roots[2]{};
    UnitPopup popups[2]{};
    std::vector<Building*> buildings;
    for (size_t i = 0; i < 2; ++i) {
        buildings.push_back(Land_AsBuilding(Obj_Create(OBJ_BUILDING)));
        popups[i].root = &roots[i];
        buildings[i]->lootPopup = &popups[i];
    }
    Land_AsBuilding(Obj_Create(OBJ_BUILDING))->lootPopup = nullptr;
    EXPECT_EQ(Bldg_OfPopup(&roots[0]), buildings[0]);
    EXPECT_EQ(Bldg_OfPopup(&roots[1]), buildings[1]);
    const UiElement other{};
    EXPECT_EQ(Bldg_OfPopup(&other), nullptr) << "a ship's pop-up";
    EXPECT_EQ(Bldg_OfPopup(nullptr), nullptr);
    // The pop-ups and roots live on this test's stack, so the buildings' pointers to them are
    // cleared before the test returns.
    for (Building* building : buildings) building->lootPopup = nullptr;
}
