// The land command windows of the demo battle layout, driven by hand with UiEvents: the tooltips,
// the orders each button gives to gCommandTarget or the selection, and the window closing after
// every activation; the view opens them on a right press and walks the selection on a click.
#include "battle/land_commands.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/battle_view_input.h"
#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "runtime/land_records.h"
#include "runtime/land_view.h"
#include "runtime/object_select.h"
#include "runtime/render_list.h"
#include "runtime/screen_state.h"
#include "ships/land_objects.h"
#include "ships/land_orders.h"
#include "ships/unit_create.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_battle.h"

namespace {
// The ground point every man is made at unless a test says otherwise; expected destinations are
// offsets from it, so a house at kLandX + 6000 is expected as destination 206000.
constexpr int32_t kLandX = 200'000;
constexpr int32_t kLandY = 150'000;
// The weapon given to men who are expected to fire, set against the kWeaponCutlass men who, in the
// attack tests, storm with hold fire set.
constexpr uint8_t kLandMusket = 27;

// The four order bytes in their record order: hold fire, hold position, cutlass only, charge.
struct StandingOrders {
    uint8_t holdFire;
    uint8_t holdPosition;
    uint8_t cutlassOnly;
    uint8_t charge;
    // The defaulted comparison matches all four bytes member by member, so EXPECT_EQ can check a
    // unit's whole set of orders in one line.
    bool operator==(const StandingOrders&) const = default;
};

// Copies a record's raw bytes, padding included, so a test can prove a whole object came through a
// run of presses without a single byte changed.
std::vector<uint8_t> LandBytes(const void* record, size_t size) {
    std::vector<uint8_t> bytes(size);
    std::memcpy(bytes.data(), record, size);
    return bytes;
}

// Each test gets a battle screen whose windows are built from the demo layout file. The destructor
// destroys those windows and resets the selection, command target, order point, picked object,
// mouse ground point and tooltip, so state from one test cannot carry into the next.
class LandCommandsTest : public ShipTest {
protected:
    LandCommandsTest() {
        Land_InstallObjectCleanups();  // the houses' doors go with them
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        // The game folder is set and the layout file written before Battle_CreateWindows, which is
        // given only the layout path.
        File_SetGameFolder(folder_.path());
        folder_.write(kBattleLayoutPath, DemoBattle_Layout());
        // Windows are built under the UI lock, the same lock every handler call in these tests
        // takes.
        LockGuard ui(gUiLock);
        Battle_CreateWindows(kBattleLayoutPath, nullptr);
        // Start every test with no tooltip text.
        gTooltipText[0] = '\0';
    }
    ~LandCommandsTest() override {
        {
            // The windows are torn down under the lock first; the selection and globals are reset
            // after they are gone.
            LockGuard ui(gUiLock);
            Battle_DestroyWindows();
        }
        Obj_ClearSelection();
        gCommandTarget = {};
        gOrderPoint = {};
        gPickedObject = nullptr;
        gMouseGroundX = gMouseGroundY = 0;
        gTooltipText[0] = '\0';
    }

    // Builds the event the UI would send for one element of a window and calls that window's
    // handler directly under the UI lock. A failed ASSERT here returns only from Send, not from
    // the calling test, but the test is still marked failed.
    static void Send(BattleWindow slot, int32_t code, int32_t id) {
        UiWindow* window = gBattleWindows[slot];
        ASSERT_NE(window, nullptr) << slot;
        UiEvent event;
        event.code = code;
        event.window = window;
        event.element = Ui_FindWindowElement(window, id);
        ASSERT_NE(event.element, nullptr) << window->name << " " << id;
        LockGuard ui(gUiLock);
        window->handler(&event);
    }
    // Opens the window over the target and presses the button.
    static void Press(BattleWindow slot, int32_t id, WorldObject* target) {
        // The target is set before the window opens because the handlers act on gCommandTarget.
        // Since every press is followed by the check that the window closed, each test using Press
        // also covers the rule that activation closes the window.
        gCommandTarget = Obj_MakeRef(target);
        {
            LockGuard ui(gUiLock);
            Ui_OpenWindow(gBattleWindows[slot], PLACE_LAYOUT);
        }
        Send(slot, UIEV_ACTIVATED, id);
        EXPECT_FALSE(IsOpen(slot)) << gBattleWindows[slot]->name << " " << id;
    }
    // Open means the WF_OPEN bit is set in the window's flags.
    static bool IsOpen(BattleWindow slot) { return gBattleWindows[slot]->flags & WF_OPEN; }

    // Defaults to an active cutlass man of kSidePlayer at the ground point. The requested kind is
    // written over whatever kind the unit was created as, so the test sees that kind whichever
    // path creation took.
    static LandUnit* Man(uint8_t kind, int32_t x = kLandX, int32_t y = kLandY, uint8_t weapon = kWeaponCutlass,
                         bool active = true, uint8_t side = kSidePlayer) {
        // No creator arms a lying item or a veteran: they are made as a landing-party man first.
        const bool armed = Unit_MayCarry(kind, weapon);
        LandUnit* unit = Unit_Create(armed ? kind : kUnitPirateGreen, x, y, weapon, active, side, nullptr);
        EXPECT_NE(unit, nullptr);
        unit->kind = kind;
        return unit;
    }
    // A gun is made with its four places manned; the test leaves it unmanned.
    static LandUnit* EmptyGun(int32_t x) {
        LandUnit* gun = Man(kUnitCannon, x, kLandY, 24);
        // Every crew place is zeroed; a test that wants a crewed gun refills one place by hand.
        std::fill(std::begin(gun->crewPlaces), std::end(gun->crewPlaces), uint8_t{0});
        return gun;
    }
    // Selection, references and window targets all use the header inside the carried record, so
    // tests pass this wherever a WorldObject is wanted.
    static WorldObject* Obj(LandUnit* unit) { return &unit->carried.header; }
    // Adds to the current selection without clearing it, so tests that loop with new men clear the
    // selection themselves.
    static void Select(std::initializer_list<LandUnit*> units) {
        for (LandUnit* unit : units) Obj_AddToSelection(Obj(unit));
    }
    static StandingOrders OrdersOf(const LandUnit* unit) {
        return {unit->holdFire, unit->holdPosition, unit->cutlassOnly, unit->charge};
    }
    static void SetOrders(LandUnit* unit, StandingOrders orders) {
        unit->holdFire = orders.holdFire;
        unit->holdPosition = orders.holdPosition;
        unit->cutlassOnly = orders.cutlassOnly;
        unit->charge = orders.charge;
    }
    // A standing building of a type without a strength row, its way in beside it.
    static Building* House(int32_t x, int32_t y) {
        Building* building = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        building->header.x = x;
        building->header.y = y;
        building->doors = new DoorPoint[1]{{x - 700, y + 500, 0}};
        building->doorCount = 1;
        // The points are fixed offsets from the house. The passage lies at x - 900, so a house at
        // kLandX + 6000 sends an entering man first to 205100.
        building->kPoint[0] = x - 600;
        building->kPoint[1] = y + 400;
        building->passagePoint[0] = x - 900;
        building->passagePoint[1] = y + 1200;
        return building;
    }

    // As a member, the folder exists before the constructor body asks for its path and is
    // destroyed only after the destructor body has removed the windows.
    TempFolder folder_;
};

// Each listed window must exist and have the UIEV_ELEMENT_ENTER bit in its flags, and each listed
// id must be a clickable element of that window.
TEST_F(LandCommandsTest, DemoWindowsHaveEveryButtonAndHearTheMouseEnter) {
    const std::vector<std::pair<BattleWindow, std::vector<int32_t>>> windows = {
        {BW_OFFICER_COMMANDS, {10, 11, 12, 13, 14}},
        {BW_PIRATE_COMMANDS, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {BW_OFFICER_COMMANDS_2, {10}},
        {BW_BUILDING_ATTACK, {1, 2}},
        {BW_TREASURE_CHEST, {1, 2}},
        {BW_SURRENDERED, {1, 2}},
        {BW_PRISONER, {1, 2}},
        {BW_ATTACH_CANNON, {1}}};
    for (const auto& [slot, ids] : windows) {
        const UiWindow* window = gBattleWindows[slot];
        ASSERT_NE(window, nullptr) << slot;
        EXPECT_TRUE(window->flags & UIEV_ELEMENT_ENTER) << window->name;
        for (int32_t id : ids) {
            const UiElement* button = Ui_FindWindowElement(gBattleWindows[slot], id);
            ASSERT_NE(button, nullptr) << window->name << " " << id;
            EXPECT_TRUE(button->flags & EF_CLICKABLE) << window->name << " " << id;
        }
    }
}

// Each case primes the tooltip with a sentinel and sends element-enter. The tooltip must then hold
// the case's text in Text_ToCp1252's form, or the untouched sentinel when the case has no text.
TEST_F(LandCommandsTest, TooltipsNameTheOrders) {
    struct Case {
        BattleWindow slot;
        int32_t id;
        const char* text;  // none: the tooltip is left as it was
    };
    const std::vector<Case> cases = {
        {BW_OFFICER_COMMANDS, 10, "Regroupement"},
        {BW_OFFICER_COMMANDS, 11, nullptr},
        {BW_OFFICER_COMMANDS, 12, "Relâcher les prisonniers"},
        {BW_OFFICER_COMMANDS, 13, "Rester sur place"},
        {BW_OFFICER_COMMANDS, 14, "Venir en aide"},
        {BW_PIRATE_COMMANDS, 2, "Relâcher les prisonniers"},
        {BW_PIRATE_COMMANDS, 3, "Maintenir le feu"},
        {BW_PIRATE_COMMANDS, 4, "Cesser le feu"},
        {BW_PIRATE_COMMANDS, 5, "Rester sur place"},
        {BW_PIRATE_COMMANDS, 6, "Coutelas uniquement"},
        {BW_PIRATE_COMMANDS, 7, "Déposer le baril de poudre"},
        {BW_PIRATE_COMMANDS, 8, "Allumer la poudre"},
        {BW_PIRATE_COMMANDS, 9, nullptr},
        {BW_PIRATE_COMMANDS, 10, "En mouvement"},
        {BW_PIRATE_COMMANDS, 11, "Arme principale"},
        {BW_PIRATE_COMMANDS, 12, "Attaque totale"},
        {BW_ATTACH_CANNON, 1, "Affecter au canon"},
        {BW_TREASURE_CHEST, 1, "Déposer butin"},
        {BW_TREASURE_CHEST, 2, "Retourner"},
        {BW_SURRENDERED, 1, nullptr},
        {BW_SURRENDERED, 2, nullptr},
        {BW_PRISONER, 1, "Tuer cet prisonniers"},
        {BW_PRISONER, 2, "Relâcher les prisonniers"},
        {BW_BUILDING_ATTACK, 1, "Attaquer"},
        {BW_BUILDING_ATTACK, 2, "Entrer"},
    };
    for (const Case& c : cases) {
        // The sentinel is rewritten before every case, so text left over from the case before
        // cannot satisfy the check.
        std::strcpy(gTooltipText.data(), "avant");
        Send(c.slot, UIEV_ELEMENT_ENTER, c.id);
        const std::string expected = c.text ? Text_ToCp1252(c.text) : "avant";
        EXPECT_EQ(std::string(gTooltipText.data()), expected) << gBattleWindows[c.slot]->name << " " << c.id;
    }
}

// With a holding pirate selected, element 11 changes nothing: the pirate neither walks nor drops
// his order, the selection stays as it was, and the officer is not selected. Element 10, by
// contrast, does select the officer.
TEST_F(LandCommandsTest, ElementElevenOfTheOfficerWindowOnlyCloses) {
    LandUnit* officer = Man(kUnitPirateOfficer);
    // This is the sight range under which element 10 gathers a man 2000 away; here a man only 1000
    // away must stay put.
    officer->sightRange = 4480;
    LandUnit* pirate = Man(kUnitPirateGreen, kLandX + 1000, kLandY);
    pirate->holdPosition = 1;
    Select({pirate});
    Press(BW_OFFICER_COMMANDS, 11, Obj(officer));
    EXPECT_EQ(pirate->walking, 0);
    EXPECT_EQ(pirate->holdPosition, 1);
    EXPECT_EQ(gSelectedObjects, Obj(pirate));
    EXPECT_FALSE(Obj(officer)->flags & OF_SELECTED);
}

// From the orders before, the selection's active men end with the orders after; the inactive man
// keeps his.
TEST_F(LandCommandsTest, StandingOrderButtonsSetTheSelectionsOrders) {
    struct Case {
        BattleWindow slot;
        int32_t id;
        StandingOrders before;
        StandingOrders after;
    };
    // Each row gives the orders before and after a press. Button 5, for example, turns {0,0,0,1}
    // into {0,1,0,0}, setting hold position and clearing charge. Button 9 does the opposite,
    // setting charge and clearing hold position.
    const std::vector<Case> cases = {
        {BW_PIRATE_COMMANDS, 3, {0, 0, 0, 0}, {1, 0, 0, 0}},
        {BW_PIRATE_COMMANDS, 4, {1, 0, 0, 0}, {0, 0, 0, 0}},
        {BW_PIRATE_COMMANDS, 5, {0, 0, 0, 1}, {0, 1, 0, 0}},
        {BW_PIRATE_COMMANDS, 6, {0, 0, 0, 0}, {0, 0, 1, 0}},
        {BW_PIRATE_COMMANDS, 9, {0, 1, 0, 0}, {0, 0, 0, 1}},
        {BW_PIRATE_COMMANDS, 10, {0, 1, 0, 0}, {0, 0, 0, 0}},
        {BW_PIRATE_COMMANDS, 11, {0, 0, 1, 0}, {0, 0, 0, 0}},
        {BW_OFFICER_COMMANDS, 13, {0, 0, 0, 1}, {0, 1, 0, 0}},
        // "Attaque totale": main weapon, move, open fire, charge.
        {BW_PIRATE_COMMANDS, 12, {1, 1, 1, 0}, {0, 0, 0, 1}},
    };
    // The target is only the window's command target and is never selected. The veteran carries a
    // musket, to show that his kind and weapon change nothing, and the last man is created
    // inactive.
    LandUnit* target = Man(kUnitPirateOfficer);
    LandUnit* green = Man(kUnitPirateGreen);
    LandUnit* veteran = Man(kUnitPirateVeteran, kLandX, kLandY, kLandMusket);
    LandUnit* asleep = Man(kUnitPirateGreen, kLandX, kLandY, kWeaponCutlass, false);
    Select({green, veteran, asleep});
    for (const Case& c : cases) {
        // The same three men are reused across every case, so their orders are reset first;
        // otherwise one case's result would become the next case's starting state.
        for (LandUnit* unit : {green, veteran, asleep}) SetOrders(unit, c.before);
        Press(c.slot, c.id, Obj(target));
        EXPECT_EQ(OrdersOf(green), c.after) << c.id;
        EXPECT_EQ(OrdersOf(veteran), c.after) << c.id;
        EXPECT_EQ(OrdersOf(asleep), c.before) << c.id;
    }
}

// Only the attackers that can act take part. The unmanned gun gets no target, stays still and
// keeps hold fire. The two musket men target the house, drop every order, and walk to the house's
// own x rather than to a door or the passage. The house is marked attacked.
TEST_F(LandCommandsTest, AttackingABuildingLeavesAnUnmannedCannonOut) {
    Building* house = House(kLandX + 6000, kLandY);
    LandUnit* cannon = EmptyGun(kLandX);
    LandUnit* first = Man(kUnitPirateGreen, kLandX, kLandY, kLandMusket);
    LandUnit* second = Man(kUnitPirateGreen, kLandX, kLandY + 500, kLandMusket);
    // All three start with hold fire and hold position set, so any order that is cleared shows.
    for (LandUnit* unit : {cannon, first, second}) SetOrders(unit, {1, 1, 0, 0});
    Select({cannon, first, second});
    Press(BW_BUILDING_ATTACK, 1, &house->header);
    EXPECT_EQ(Obj_Resolve(cannon->target), nullptr);
    EXPECT_EQ(cannon->walking, 0);
    EXPECT_EQ(cannon->holdFire, 1);
    for (LandUnit* musketeer : {first, second}) {
        EXPECT_EQ(Obj_Resolve(musketeer->target), &house->header);
        EXPECT_EQ(OrdersOf(musketeer), (StandingOrders{0, 0, 0, 0})) << "they move and fire";
        EXPECT_EQ(musketeer->walking, 1);
        EXPECT_EQ(musketeer->destination[0], kLandX + 6000);
        EXPECT_EQ(Obj_Resolve(musketeer->buildingToEnter), nullptr);
    }
    EXPECT_EQ(house->attacked, 1);
}

// A gun with a single filled crew place, unlike an empty one, takes the house as target, walks and
// opens fire. A cutlass man also targets the house but keeps hold fire, and the building he
// already had to enter stays set, with entering marked.
TEST_F(LandCommandsTest, CutlassMenAndACrewedCannonJoinTheAttack) {
    Building* house = House(kLandX + 6000, kLandY);
    LandUnit* cannon = EmptyGun(kLandX);
    cannon->crewPlaces[2] = 1;
    LandUnit* swordsman = Man(kUnitPirateGreen);
    swordsman->buildingToEnter = Obj_MakeRef(&house->header);
    Select({cannon, swordsman});
    Press(BW_BUILDING_ATTACK, 1, &house->header);
    EXPECT_EQ(Obj_Resolve(cannon->target), &house->header);
    EXPECT_EQ(cannon->walking, 1);
    EXPECT_EQ(cannon->holdFire, 0);
    EXPECT_EQ(Obj_Resolve(swordsman->target), &house->header);
    EXPECT_EQ(swordsman->holdFire, 1) << "cutlass men storm without firing";
    EXPECT_EQ(Obj_Resolve(swordsman->buildingToEnter), &house->header) << "he goes into it";
    EXPECT_EQ(swordsman->enteringBuilding, 1);
}

TEST_F(LandCommandsTest, EnteringGoesInOnlyWhileTheBuildingHoldsSomething) {
    struct Case {
        uint8_t treasure;
        int32_t money;
        int32_t jewels;
        bool holds;
    };
    // The rows show what counts as holding something: a treasure, positive money, or any nonzero
    // jewels, even -5. Negative money alone holds nothing.
    const std::vector<Case> cases = {
        {0, 0, 0, false}, {1, 0, 0, true}, {0, 1, 0, true}, {0, 0, -5, true}, {0, -3, 0, false}};
    for (const Case& c : cases) {
        Building* house = House(kLandX + 6000, kLandY);
        house->treasureCount = c.treasure;
        house->moneyLoot = c.money;
        house->jewelLoot = c.jewels;
        // The house starts as attacked so the test can see a successful enter clear that mark.
        house->attacked = 1;
        LandUnit* pirate = Man(kUnitPirateGreen);
        SetOrders(pirate, {0, 1, 0, 0});
        Select({pirate});
        Press(BW_BUILDING_ATTACK, 2, &house->header);
        EXPECT_EQ(Obj_Resolve(pirate->buildingToEnter), c.holds ? &house->header : nullptr)
            << int{c.treasure} << c.money << c.jewels;
        // When the house holds something, the man is left with hold fire only and walks first to
        // the passage, and the house's attacked mark and loot countdown both go to 0. Otherwise he
        // stays still and the countdown is set to 10.
        if (c.holds) {
            EXPECT_EQ(OrdersOf(pirate), (StandingOrders{1, 0, 0, 0}));
            EXPECT_EQ(pirate->enteringBuilding, 1);
            EXPECT_EQ(pirate->destination[0], kLandX + 6000 - 900) << "first to the passage";
            EXPECT_EQ(house->attacked, 0);
            EXPECT_EQ(house->lootCountdown, 0);
        } else {
            EXPECT_EQ(pirate->walking, 0);
            EXPECT_EQ(house->lootCountdown, 10);
        }
        // Each round creates a new man, who must be the only one selected.
        Obj_ClearSelection();
    }
}

// A countdown that is already running, here 4, is kept as it is rather than set to 10.
TEST_F(LandCommandsTest, EnteringAnEmptyBuildingKeepsARunningCountdown) {
    Building* house = House(kLandX, kLandY);
    house->lootCountdown = 4;
    Select({Man(kUnitPirateGreen)});
    Press(BW_BUILDING_ATTACK, 2, &house->header);
    EXPECT_EQ(house->lootCountdown, 4);
}

// Both chest buttons send the man to the chest. Button 2 sets backToChest and button 1 leaves it
// at 0. Either way his waiting, route steps and entrance slot are reset to 0, 0 and -1, he walks
// to the chest's point, and he drops hold position.
TEST_F(LandCommandsTest, ChestButtonsMarkTheErrandAndWalkTheMenToTheChest) {
    for (int32_t id : {1, 2}) {
        WorldObject* chest = Obj_Create(OBJ_BEACON);
        // The beacon's kind is what makes it a treasure chest, and with it the chest window on a
        // right press.
        reinterpret_cast<Beacon*>(chest)->kind = kBeaconTreasureChest;
        chest->x = kLandX + 9000;
        chest->y = kLandY - 2000;
        LandUnit* man = Man(kUnitPirateGreen);
        // Nonzero starting values, so the resets can be seen.
        man->entranceSlot = 2;
        man->routeSteps = 6;
        man->waitCountdown = 40;
        man->holdPosition = 1;
        Select({man});
        Press(BW_TREASURE_CHEST, id, chest);
        EXPECT_EQ(man->backToChest, id == 2 ? 1 : 0);
        EXPECT_EQ(Obj_Resolve(man->target), chest);
        EXPECT_EQ(man->waitCountdown, 0);
        EXPECT_EQ(man->routeSteps, 0);
        EXPECT_EQ(man->entranceSlot, -1);
        EXPECT_EQ(man->walking, 1);
        EXPECT_EQ(man->destination[0], kLandX + 9000);
        EXPECT_EQ(man->destination[1], kLandY - 2000);
        EXPECT_EQ(man->holdPosition, 0);
        Obj_ClearSelection();
    }
}

// One person goes through three steps. Taking him makes the pirate his leader without the pirate
// walking. Releasing him clears the leader, the surrender and the pirate's leadsPrisoners.
// Finally, button 1 of either window makes the pirate chase him with every order cleared.
TEST_F(LandCommandsTest, SurrenderedPeopleAreAttackedTakenAndReleased) {
    LandUnit* person = Man(4, kLandX + 5000, kLandY, kWeaponCutlass, true, 1);
    person->surrendered = 1;
    LandUnit* pirate = Man(kUnitPirateGreen);
    SetOrders(pirate, {1, 1, 0, 0});
    Select({pirate});
    Press(BW_SURRENDERED, 2, Obj(person));
    EXPECT_EQ(Obj_Resolve(person->leader), Obj(pirate));
    EXPECT_EQ(pirate->leadsPrisoners, 1);
    EXPECT_EQ(pirate->walking, 0);

    Press(BW_PRISONER, 2, Obj(person));
    EXPECT_EQ(Obj_Resolve(person->leader), nullptr);
    EXPECT_EQ(person->surrendered, 0);
    EXPECT_EQ(pirate->leadsPrisoners, 0);

    for (BattleWindow slot : {BW_SURRENDERED, BW_PRISONER}) {
        // The pirate's orders, target and walking are reset before each window, so the second
        // window's result does not rest on the first.
        SetOrders(pirate, {1, 1, 0, 0});
        pirate->target = {};
        pirate->walking = 0;
        Press(slot, 1, Obj(person));
        EXPECT_EQ(Obj_Resolve(pirate->target), Obj(person)) << slot;
        EXPECT_EQ(OrdersOf(pirate), (StandingOrders{0, 0, 0, 0})) << slot;
        EXPECT_EQ(pirate->walking, 1) << slot;
        EXPECT_EQ(pirate->destination[0], kLandX + 5000) << slot;
    }
}

// A left press on a town person: a surrendered one is led off, another chased by the selection;
// one already taken out of the fight (dying, or gone at the chest) is left alone.
TEST_F(LandCommandsTest, ALeftPressLeadsOrChasesTownPeopleStillInTheFight) {
    struct Case {
        uint8_t surrendered;
        uint8_t takenOut;
        bool ordered;
    };
    // takenOut is written to deadMark. A person counts as ordered if he ends up led by the pirate
    // or chased by him, and ledAsPrisoner must be set exactly when a surrendered person was
    // ordered.
    for (const Case c : {Case{1, 0, true}, Case{0, 0, true}, Case{1, 1, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "surrendered " << int{c.surrendered} << " taken out " << int{c.takenOut});
        LandUnit* person = Man(4, kLandX + 5000, kLandY, kWeaponCutlass, true, 1);
        person->surrendered = c.surrendered;
        person->deadMark = c.takenOut;
        LandUnit* pirate = Man(kUnitPirateGreen);
        Obj_ClearSelection();
        Select({pirate});
        // The left press finds the pressed object through gPickedObject; the event carries only
        // the code.
        gPickedObject = Obj(person);
        UiEvent event;
        event.code = UIEV_ACTIVATED;
        {
            LockGuard ui(gUiLock);
            Battle_ViewLeftPress(&event);
        }
        const bool led = Obj_Resolve(person->leader) == Obj(pirate);
        const bool chased = Obj_Resolve(pirate->target) == Obj(person);
        EXPECT_EQ(led || chased, c.ordered);
        EXPECT_EQ(person->ledAsPrisoner == 1, c.ordered && c.surrendered);
    }
}

// Order matters here. Element 10 selects the officer and the man 2000 away and sets the man's home
// x to the officer's, 200000. That selection is then what the attach-cannon press works on, and it
// makes the gun the man's first crew reference.
TEST_F(LandCommandsTest, OfficerAndCannonButtonsOrderTheirTarget) {
    LandUnit* officer = Man(kUnitPirateOfficer);
    officer->sightRange = 4480;
    LandUnit* near = Man(kUnitPirateGreen, kLandX + 2000, kLandY);
    Press(BW_OFFICER_COMMANDS, 10, Obj(officer));
    EXPECT_TRUE(Obj(near)->flags & OF_SELECTED);
    EXPECT_TRUE(Obj(officer)->flags & OF_SELECTED);
    EXPECT_EQ(near->home[0], kLandX);

    LandUnit* cannon = EmptyGun(kLandX - 3000);
    Press(BW_ATTACH_CANNON, 1, Obj(cannon));
    EXPECT_EQ(Obj_Resolve(near->crew[0]), Obj(cannon));
}

// Every window closes and nothing changes: not the target, not the units outside the selection.
TEST_F(LandCommandsTest, OrdersOnAnEmptySelectionOnlyClose) {
    LandUnit* pirate = Man(kUnitPirateGreen);
    SetOrders(pirate, {1, 1, 1, 0});
    LandUnit* person = Man(4, kLandX + 5000, kLandY, kWeaponCutlass, true, 1);
    person->surrendered = 1;
    Building* house = House(kLandX + 6000, kLandY);
    house->moneyLoot = 300;
    WorldObject* chest = Obj_Create(OBJ_BEACON);
    reinterpret_cast<Beacon*>(chest)->kind = kBeaconTreasureChest;
    struct Case {
        BattleWindow slot;
        int32_t id;
        WorldObject* target;
    };
    // One target of the right kind for each window. The house has money, so entering it would go
    // in if anyone were selected, and the attach press is aimed at a man, not a gun.
    const std::vector<Case> cases = {{BW_PIRATE_COMMANDS, 12, Obj(pirate)},   {BW_PIRATE_COMMANDS, 3, Obj(pirate)},
                                     {BW_OFFICER_COMMANDS, 13, Obj(pirate)},  {BW_SURRENDERED, 1, Obj(person)},
                                     {BW_SURRENDERED, 2, Obj(person)},        {BW_PRISONER, 1, Obj(person)},
                                     {BW_BUILDING_ATTACK, 1, &house->header}, {BW_BUILDING_ATTACK, 2, &house->header},
                                     {BW_TREASURE_CHEST, 1, chest},           {BW_ATTACH_CANNON, 1, Obj(pirate)}};
    // Snapshots are taken after setup and compared only once all ten presses are done, so a change
    // made by any press shows.
    const std::vector<uint8_t> pirateBefore = LandBytes(pirate, sizeof *pirate);
    const std::vector<uint8_t> personBefore = LandBytes(person, sizeof *person);
    const std::vector<uint8_t> houseBefore = LandBytes(house, sizeof *house);
    for (const Case& c : cases) Press(c.slot, c.id, c.target);
    EXPECT_EQ(LandBytes(pirate, sizeof *pirate), pirateBefore);
    EXPECT_EQ(LandBytes(person, sizeof *person), personBefore);
    EXPECT_EQ(LandBytes(house, sizeof *house), houseBefore);
}

// The full attack button is pressed over a target that is either marked dead or destroyed
// outright. The pirate's orders must stay {1,1,1,0} and the window must still close.
TEST_F(LandCommandsTest, ADeadOrGoneTargetGivesNoOrderButTheWindowCloses) {
    for (bool destroyed : {false, true}) {
        LandUnit* target = Man(kUnitPirateGreen, kLandX + 100, kLandY);
        LandUnit* pirate = Man(kUnitPirateGreen);
        SetOrders(pirate, {1, 1, 1, 0});
        Select({pirate});
        // The reference is made while the target still exists, and the window is opened by hand.
        // Press would build a new reference from a pointer that is already destroyed.
        gCommandTarget = Obj_MakeRef(Obj(target));
        if (destroyed) {
            Obj_RemoveFromSelection(Obj(target));
            Obj_Destroy(Obj(target));
        } else {
            target->deadMark = 1;
        }
        {
            LockGuard ui(gUiLock);
            Ui_OpenWindow(gBattleWindows[BW_PIRATE_COMMANDS], PLACE_LAYOUT);
        }
        Send(BW_PIRATE_COMMANDS, UIEV_ACTIVATED, 12);
        EXPECT_FALSE(IsOpen(BW_PIRATE_COMMANDS)) << destroyed;
        EXPECT_EQ(OrdersOf(pirate), (StandingOrders{1, 1, 1, 0})) << destroyed;
        Obj_ClearSelection();
    }
}

// A right press opens the window for the kind of object pressed and makes that object the command
// target. Officers and captains get the officer window, the gun the attach window, and a
// surrendered person or one already led each get their own window. The second officer window never
// opens.
TEST_F(LandCommandsTest, RightPressOpensTheWindowOfTheObjectPressed) {
    LandUnit* pirate = Man(kUnitPirateGreen);
    Select({pirate});
    LandUnit* person = Man(4, kLandX, kLandY, kWeaponCutlass, true, 1);
    person->surrendered = 1;
    LandUnit* prisoner = Man(5, kLandX, kLandY, kWeaponCutlass, true, 1);
    prisoner->surrendered = prisoner->ledAsPrisoner = 1;
    WorldObject* chest = Obj_Create(OBJ_BEACON);
    reinterpret_cast<Beacon*>(chest)->kind = kBeaconTreasureChest;
    struct Case {
        WorldObject* picked;
        BattleWindow window;
    };
    const std::vector<Case> cases = {{Obj(Man(kUnitPirateOfficer)), BW_OFFICER_COMMANDS},
                                     {Obj(Man(kUnitPirateCaptain)), BW_OFFICER_COMMANDS},
                                     {Obj(Man(kUnitCannon, kLandX, kLandY, 24)), BW_ATTACH_CANNON},
                                     {Obj(Man(kUnitPirateVeteran)), BW_PIRATE_COMMANDS},
                                     {Obj(person), BW_SURRENDERED},
                                     {Obj(prisoner), BW_PRISONER},
                                     {&House(kLandX, kLandY)->header, BW_BUILDING_ATTACK},
                                     {chest, BW_TREASURE_CHEST}};
    for (const Case& c : cases) {
        gPickedObject = c.picked;
        {
            LockGuard ui(gUiLock);
            Battle_ViewRightPress();
        }
        EXPECT_TRUE(IsOpen(c.window)) << gBattleWindows[c.window]->name;
        EXPECT_FALSE(IsOpen(BW_OFFICER_COMMANDS_2));
        EXPECT_EQ(Obj_Resolve(gCommandTarget), c.picked);
        // This guard is held until the end of the iteration, and the next iteration takes the lock
        // again.
        LockGuard ui(gUiLock);
        Ui_CloseWindow(gBattleWindows[c.window]);
    }
}

// A left release walks only the selected men, an officer among them, to the ground point under the
// mouse and makes it their home. Each gets destination 220000 whatever his own start, while the
// man who is not selected stays still.
TEST_F(LandCommandsTest, AClickInTheViewWalksTheSelectedUnitsToTheOrderPoint) {
    LandUnit* first = Man(kUnitPirateGreen);
    LandUnit* second = Man(kUnitPirateOfficer, kLandX + 800, kLandY);
    LandUnit* left = Man(kUnitPirateGreen, kLandX - 800, kLandY);
    Select({first, second});
    gMouseGroundX = kLandX + 20'000;
    gMouseGroundY = kLandY + 4000;
    UiEvent event;
    // The release reads the point from gMouseGroundX and gMouseGroundY; the event carries only its
    // code.
    event.code = UIEV_RELEASED;
    {
        LockGuard ui(gUiLock);
        Battle_ViewLeftRelease(&event);
    }
    for (LandUnit* unit : {first, second}) {
        EXPECT_EQ(unit->walking, 1);
        EXPECT_EQ(unit->destination[0], kLandX + 20'000);
        EXPECT_EQ(unit->home[1], kLandY + 4000);
    }
    EXPECT_EQ(left->walking, 0);
}
}  // namespace
