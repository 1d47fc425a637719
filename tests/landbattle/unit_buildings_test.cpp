// Land units going in and out of buildings, the arms and items found there, looting, and putting
// down what a unit carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/video/advisor.h"
#include "landbattle/unit_actions.h"
#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/town_scene_state.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/unit_action_fixture.h"

namespace buildings_test {
// Origin point for every building and unit in these tests.
constexpr int32_t kX = 25000;
constexpr int32_t kY = 25000;
// Ground codes passed to Unit_UpdateInsideOnGround: 'W' puts the unit inside the building at its
// point and 0 takes it out; '?' also counts as inside, and 'O' marks water.
constexpr uint8_t kWall = 'W';
constexpr uint8_t kOpen = 0;

// Collects each advisor clip path queued, so a test can count how often a clip was told.
std::vector<std::string>& Clips() {
    static std::vector<std::string> clips;
    return clips;
}

class UnitBuildingsTest : public UnitActionFixture {
protected:
    // Clears the collected clips and the advisor slots, then routes every queued clip into
    // Clips().
    UnitBuildingsTest() {
        Clips().clear();
        Advisor_ResetSlots(true);
        gAdvisorHooks.clipQueued = [](const char* path) { Clips().emplace_back(path); };
    }
    // Empties the advisor hooks and resets the slots so no capture outlives the test.
    ~UnitBuildingsTest() override {
        gAdvisorHooks = {};
        Advisor_ResetSlots(true);
    }

    // A pirate inside the house, looting from the start.
    LandUnit* Looter(Building* house) {
        LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
        // Setting insideBuilding and buildingIn directly skips Unit_UpdateInsideOnGround, so the
        // house's inside counts do not change.
        pirate->insideBuilding = 1;
        pirate->buildingIn = Obj_MakeRef(&house->header);
        return pirate;
    }
};

TEST_F(UnitBuildingsTest, TownPeopleAreCountedInAndOut) {
    Building* house = House(12, kX, kY);
    // lootBlock is set beforehand; the exit with no pirate left inside must clear it.
    house->lootBlock = 1;
    LandUnit* townsman = TownUnit(kUnitCivilianMan, kX, kY);
    Unit_UpdateInsideOnGround(townsman, kWall);
    EXPECT_EQ(townsman->insideBuilding, 1);
    EXPECT_EQ(Obj_Resolve(townsman->buildingIn), &house->header);
    EXPECT_EQ(house->townPeopleInside, 1);
    Unit_UpdateInsideOnGround(townsman, kOpen);
    EXPECT_EQ(townsman->insideBuilding, 0);
    EXPECT_EQ(house->townPeopleInside, 0);
    EXPECT_EQ(house->lootBlock, 0) << "no pirate is left inside";
}

TEST_F(UnitBuildingsTest, ASurrenderedTownsmanWhoEntersIsNoLongerSurrendered) {
    Building* house = House(12, kX, kY);
    LandUnit* townsman = TownUnit(kUnitCivilianMan, kX, kY);
    townsman->surrendered = 1;
    // '?' still counts as inside; a surrendered man entering loses his surrender and is not added
    // to townPeopleInside.
    Unit_UpdateInsideOnGround(townsman, '?');
    EXPECT_EQ(townsman->surrendered, 0);
    EXPECT_EQ(townsman->insideBuilding, 1);
    EXPECT_EQ(house->townPeopleInside, 0) << "he came in as a prisoner";
}

TEST_F(UnitBuildingsTest, ChildrenNeverCountAsInside) {
    Building* house = House(12, kX, kY);
    LandUnit* boy = TownUnit(kUnitCivilianBoy, kX, kY);
    // A boy on wall ground is not marked inside and adds nothing to the count.
    Unit_UpdateInsideOnGround(boy, 'k');
    EXPECT_EQ(boy->insideBuilding, 0);
    EXPECT_EQ(house->townPeopleInside, 0);
}

TEST_F(UnitBuildingsTest, WaterUnderAUnitIsMarked) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    // 'O' sets layer to 1; open ground sets it back to 0.
    Unit_UpdateInsideOnGround(pirate, 'O');
    EXPECT_EQ(pirate->layer, 1);
    Unit_UpdateInsideOnGround(pirate, kOpen);
    EXPECT_EQ(pirate->layer, 0);
}

TEST_F(UnitBuildingsTest, ACutlassManTakesTheArmsStoredInside) {
    Building* barracks = House(1, kX, kY);
    barracks->storedArmsCount = 2;
    barracks->storedArmsKind = kWeaponPistol;
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    LandUnit* musketeer = Pirate(kUnitPirateGreen, kX, kY, kWeaponMusket);
    LandUnit* officer = Pirate(kUnitPirateOfficer, kX, kY);
    // Selected before entering, so the test can see entry clear OF_SELECTED.
    Obj_AddToSelection(ObjectOf(pirate));
    Unit_UpdateInsideOnGround(pirate, kWall);
    Unit_UpdateInsideOnGround(musketeer, kWall);
    Unit_UpdateInsideOnGround(officer, kWall);
    // Only the cutlass-armed green pirate swaps arms: he gets a pistol with 2 shots and the store
    // drops from 2 to 1, while all three count in piratesInside.
    EXPECT_EQ(pirate->weapon, kWeaponPistol);
    EXPECT_EQ(pirate->shots, 2);
    EXPECT_EQ(musketeer->weapon, kWeaponMusket);
    EXPECT_EQ(officer->weapon, kWeaponCutlass) << "an officer carries no pistol";
    EXPECT_EQ(barracks->storedArmsCount, 1);
    EXPECT_EQ(barracks->piratesInside, 3);
    EXPECT_FALSE(ObjectOf(pirate)->flags & OF_SELECTED) << "a man inside leaves the selection";
}

TEST_F(UnitBuildingsTest, TheArmsClipIsToldOnceInFiftyEntries) {
    Building* barracks = House(1, kX, kY);
    barracks->storedArmsCount = 200;
    barracks->storedArmsKind = kWeaponMusket;
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY, kWeaponPistol);
    // Slots are reset after each visit, so a busy slot cannot be what holds the clip back; across
    // fifty entries exactly one musket clip is queued.
    for (int i = 0; i < 50; ++i) {
        Unit_UpdateInsideOnGround(pirate, kWall);
        Unit_UpdateInsideOnGround(pirate, kOpen);
        Advisor_ResetSlots(true);
    }
    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_EQ(Clips()[0], "gfx/ad/cm/mweapon.smk");
}

TEST_F(UnitBuildingsTest, ALooterTakesAPesoOfEachEveryFewTicks) {
    Building* house = House(12, kX, kY);
    house->moneyLoot = 100;
    house->jewelLoot = 100;
    LandUnit* pirate = Looter(house);
    // Seed 5's first draw fixes the countdown the looter should get: value mod 2 plus 4, so 4 or
    // 5.
    Rand_Seed(5);
    const int32_t expected = Rand_Next() % 2 + 4;
    Rand_Seed(5);
    // One peso and one jewel are taken, so lootTakes counts 2.
    Unit_LootBuilding(pirate);
    EXPECT_EQ(pirate->money, 1);
    EXPECT_EQ(pirate->jewels, 1);
    EXPECT_EQ(house->moneyLoot, 99);
    EXPECT_EQ(house->lootTakes, 2);
    EXPECT_EQ(pirate->lootWait, 0);
    EXPECT_EQ(pirate->lootCountdown, expected);
    // The countdown ticks down with nothing taken; the call after it loots another peso.
    for (int32_t i = 0; i < expected; ++i) Unit_LootBuilding(pirate);
    EXPECT_EQ(pirate->money, 1) << "the countdown runs first";
    Unit_LootBuilding(pirate);
    EXPECT_EQ(pirate->money, 2);
}

TEST_F(UnitBuildingsTest, ALooterWithAFullPurseTakesOnlyJewels) {
    Building* house = House(12, kX, kY);
    house->moneyLoot = 100;
    house->jewelLoot = 100;
    LandUnit* pirate = Looter(house);
    // At 500 money no peso moves; only the jewel is taken and counted.
    pirate->money = 500;
    Unit_LootBuilding(pirate);
    EXPECT_EQ(pirate->money, 500);
    EXPECT_EQ(house->moneyLoot, 100);
    EXPECT_EQ(pirate->jewels, 1);
    EXPECT_EQ(house->lootTakes, 1);
}

TEST_F(UnitBuildingsTest, NothingIsLootedWhileTownPeopleAreInsideOrTheBlockIsSet) {
    Building* house = House(12, kX, kY);
    house->moneyLoot = 100;
    LandUnit* pirate = Looter(house);
    // Either townPeopleInside or lootBlock alone stops looting and leaves lootCountdown at 0.
    house->townPeopleInside = 1;
    Unit_LootBuilding(pirate);
    house->townPeopleInside = 0;
    house->lootBlock = 1;
    Unit_LootBuilding(pirate);
    EXPECT_EQ(pirate->money, 0);
    EXPECT_EQ(pirate->lootCountdown, 0);
}

TEST_F(UnitBuildingsTest, AQuarterDamagedBuildingIsNotLooted) {
    Building* house = House(12, kX, kY);
    house->moneyLoot = 100;
    LandUnit* pirate = Looter(house);
    pirate->lootCountdown = 4;
    // Damage of a quarter of strength stops looting: the running countdown is zeroed and later
    // calls only count lootWait down by one.
    house->damage = static_cast<uint16_t>(house->strength / 4);
    Unit_LootBuilding(pirate);
    EXPECT_EQ(pirate->lootCountdown, 0);
    const int32_t wait = pirate->lootWait;
    Unit_LootBuilding(pirate);
    EXPECT_EQ(pirate->money, 0);
    EXPECT_EQ(pirate->lootWait, wait - 1);
}

TEST_F(UnitBuildingsTest, AnItemInsideIsTakenAndPutDownAgain) {
    Building* house = House(12, kX, kY);
    WorldObject* person = Obj_Create(OBJ_MISSION_PERSON);
    // Attached as carried by the house; entering on wall ground, the pirate 300,200 off picks it
    // up.
    Obj_AttachToCarrier(person, &house->header);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX + 300, kY + 200);
    Unit_UpdateInsideOnGround(pirate, kWall);
    EXPECT_EQ(ObjectOf(pirate)->firstCarried, person);
    EXPECT_NE(pirate->carriedItem, -1);

    // Dropped while inside, the person goes back into the house and takes the house's x.
    Unit_DropCarriedItem(pirate);
    EXPECT_EQ(pirate->carriedItem, -1);
    EXPECT_EQ(house->header.firstCarried, person) << "dropped in a building, it goes back into it";
    EXPECT_EQ(person->x, kX);

    // Picked up again and carried 5000 away, the drop leaves the person at the pirate's x and no
    // longer carried.
    Unit_UpdateInsideOnGround(pirate, kWall);
    ObjectOf(pirate)->x = kX + 5000;
    Unit_DropCarriedItem(pirate);
    EXPECT_EQ(person->x, kX + 5000);
    EXPECT_FALSE(person->flags & OF_CARRIED);
}
}  // namespace buildings_test
