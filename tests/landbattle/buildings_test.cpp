/*
 * Tests the building rules of a land battle: the per-type table rows and the strength taken from
 * them, when a key building counts as taken, how hits become damage and lit fire points, the
 * destruction weight a fall adds, razing a town, loot totals, entry and alarm points, and the town
 * losses that fallen buildings cause. BuildingsTest makes buildings through Test_MakeBuilding on
 * top of WorldTest. Its destructor resets gTownDestruction, gLandBattle, gLoadedTown and
 * gTownScene.lossesApplied, so one test's battle state does not carry into the next. ShowFrame
 * hangs a fixture-owned animation frame on a building, and Bldg_Damage looks for fire hotspots
 * among that frame's parts.
 */
#include "landbattle/buildings.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "runtime/building_types.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_objects.h"
#include "ships/town_sack.h"
#include "ships/town_scene.h"
#include "tests/landbattle/building_fixture.h"
#include "tests/runtime/world_fixture.h"

namespace {
// These are type numbers as the building type table indexes them. The governor's type needs ten
// pirates inside in the key-building cases below.
constexpr uint32_t kBldgBarn = 0;
constexpr uint32_t kBldgChurch = 5;
constexpr uint32_t kBldgGovernor = 9;

class BuildingsTest : public WorldTest {
protected:
    ~BuildingsTest() override {
        gTownDestruction = {};
        gLandBattle = LandBattleState{};
        gLoadedTown = -1;
        // This is cleared because Bldg_ApplyTownLosses skips its work while the flag is set.
        // Without the reset, the next test's first call would do nothing.
        gTownScene.lossesApplied = false;
    }

    // The default position (8000, 6000) is the point the fire-point test counts its hotspot
    // offsets from.
    static Building* Make(uint32_t type, int32_t x = 8000, int32_t y = 6000) { return Test_MakeBuilding(type, x, y); }

    // A frame of parts: fire hotspots among others, offsets in sprite pixels.
    void ShowFrame(Building* building, std::vector<AnimNode> parts) {
        parts_ = std::move(parts);
        // The frame's children point into parts_'s storage, so parts_ must stay unchanged for as
        // long as the building reads the frame.
        frame_.firstChild = parts_.data();
        frame_.childCount = static_cast<int32_t>(parts_.size());
        building->header.anim.frame = &frame_;
    }

    // Offsets become world positions at 16 units per sprite pixel. A part at (2, 0) on a building
    // at x 8000 gives a fire point at x 8032.
    static AnimNode Part(int32_t tag, int32_t x, int32_t y) {
        AnimNode part;
        part.tag = tag;
        part.x = x;
        part.y = y;
        return part;
    }

    AnimNode frame_;
    std::vector<AnimNode> parts_;
};

TEST(BuildingTypes, RowsGiveEntryWeightStrengthAndClass) {
    struct Case {
        int type;
        BuildingTypeRow row;
        int16_t strength;  // as a building of the type gets it
    };
    // Every row with destructible 0 expects strength 32767 from Land_BuildingStrength, while a
    // destructible row gives its own row strength. Type -1 is asked as well and answers with such
    // a non-destructible row.
    const Case cases[] = {
        {0, {0, 2, 1, 125, 3}, 125},    {1, {0, 25, 1, 300, 3}, 300},   {5, {0, 10, 1, 400, 3}, 400},
        {10, {-1, 0, 0, 0, 0}, 32767},  {21, {-1, 0, 1, 25, 1}, 25},    {26, {-1, 0, 0, 0, 0}, 32767},
        {36, {0, 2, 1, 100, 2}, 100},   {48, {-1, 10, 1, 500, 1}, 500}, {55, {-1, 0, 1, 25, 1}, 25},
        {62, {-1, 0, 1, 20, 1}, 20},    {63, {-1, 0, 0, 0, 0}, 32767},  {88, {0, 20, 1, 600, 4}, 600},
        {169, {-1, 0, 1, 100, 1}, 100}, {184, {0, 0, 0, 0, 0}, 32767},  {187, {-1, 0, 0, 0, 0}, 32767},
        {-1, {-1, 0, 0, 0, 0}, 32767},
    };
    for (const Case& c : cases) {
        const BuildingTypeRow& row = Land_BuildingTypeRow(c.type);
        EXPECT_EQ(row.entryMark, c.row.entryMark) << c.type;
        EXPECT_EQ(row.weight, c.row.weight) << c.type;
        EXPECT_EQ(row.destructible, c.row.destructible) << c.type;
        EXPECT_EQ(row.strength, c.row.strength) << c.type;
        EXPECT_EQ(row.typeClass, c.row.typeClass) << c.type;
        EXPECT_EQ(Land_BuildingStrength(c.type), c.strength) << c.type;
        // Land_IsDestructible is checked against the row's own flag, so the two answers agree for
        // every case.
        EXPECT_EQ(Land_IsDestructible(c.type), c.row.destructible == 1) << c.type;
    }
}

// The pirates needed to take a key building, with no town person inside.
TEST_F(BuildingsTest, KeyBuildingIsTakenAtItsTypesThreshold) {
    struct Case {
        uint32_t type;
        bool key;
        uint8_t pirates;
        uint8_t townPeople;
        bool taken;
    };
    // The governor cases vary one condition at a time. Nine pirates is one short and ten takes it.
    // One town person inside blocks the capture, and the same ten do nothing when the building is
    // not the key building.
    const Case cases[] = {
        {kBldgGovernor, true, 9, 0, false},
        {kBldgGovernor, true, 10, 0, true},
        {kBldgGovernor, true, 10, 1, false},
        {kBldgGovernor, false, 10, 0, false},
        {kBldgBarn, true, 1, 0, true},
        {3, true, 1, 0, false},
        {3, true, 2, 0, true},
        {13, true, 3, 0, false},
        {35, true, 4, 0, true},
        {88, true, 3, 0, true},
        {20, true, 4, 0, false},
        {20, true, 5, 0, true},
    };
    for (const Case& c : cases) {
        Building* building = Make(c.type);
        // The key building is named in gLandBattle, not on the building itself, so an empty ObjRef
        // is how a case makes the building not the key one.
        gLandBattle.keyBuilding = c.key ? Obj_MakeRef(&building->header) : ObjRef{};
        building->piratesInside = c.pirates;
        building->townPeopleInside = c.townPeople;
        EXPECT_EQ(Bldg_KeyBuildingTaken(building), c.taken) << c.type << " with " << int{c.pirates};
    }
}

// Strength 125 and no fire hotspots: the first hit only sets it burning, then each hit of 10 adds
// 16 through the accumulator.
TEST_F(BuildingsTest, HitsOnABuildingWithoutHotspotsAddUp) {
    Building* barn = Make(kBldgBarn);
    ShowFrame(barn, {Part(150, 0, 0)});
    std::vector<uint16_t> damage;
    for (int hit = 0; hit < 3; ++hit) {
        // At strength 125 a hit of 10 adds 10 x 200 / 125 = 16. After the first hit sets damage to
        // 1, the reads are 16 and then 32; the first hit's 1 is not carried into them.
        Bldg_Damage(barn, 10);
        damage.push_back(barn->damage);
    }
    EXPECT_EQ(damage, (std::vector<uint16_t>{1, 16, 32}));
    EXPECT_EQ(barn->firePointCount, 0);
    EXPECT_EQ(barn->firePoints, nullptr);
    // 255 marks a building without fire points. The hotspot test reads 0 here once a point has
    // been lit.
    EXPECT_EQ(barn->firePointState, 255);
    EXPECT_EQ(barn->fireAlarm, 1);
    // Each hit of 100 adds 160, far past 125 within twenty hits, so the damage stops at the
    // strength.
    for (int hit = 0; hit < 20; ++hit) Bldg_Damage(barn, 100);
    EXPECT_EQ(barn->damage, 125) << "capped at the strength";
}

// The first hit lights the hotspot nearest the previous hit; later hits push the burning points on.
TEST_F(BuildingsTest, FirstHitLightsTheHotspotNearestTheLastBlast) {
    Building* church = Make(kBldgChurch);
    // This overrides the table's 400 for this building, and the per-stage figure in the comment
    // below is based on it.
    church->strength = 300;
    ShowFrame(church, {Part(101, 2, 0), Part(150, 0, 0), Part(301, -3, 1)});
    // The blast lies 10 units left of the hotspot at (-3, 1) x 16 = (7952, 6016), and about 90
    // from the one at (8032, 6000). So the second point is the one lit, at stage 1 with full
    // progress.
    church->lastBlast[0] = 8000 - 3 * 16 - 10;
    church->lastBlast[1] = 6000 + 16;
    Bldg_Damage(church, 250);
    EXPECT_EQ(church->damage, 1) << "the first hit's value is not applied";
    ASSERT_EQ(church->firePointCount, 3);
    ASSERT_NE(church->firePoints, nullptr);
    const FirePoint* points = church->firePoints;
    EXPECT_EQ(points[0].x, 8032);
    EXPECT_EQ(points[0].stage, 0);
    EXPECT_EQ(points[1].x, 8000 - 48);
    EXPECT_EQ(points[1].y, 6016);
    EXPECT_EQ(points[1].stage, 1);
    EXPECT_EQ(points[1].progress, 1.0f);
    // The third slot stays empty, with bearing 255 and x 0, although firePointCount counts it.
    EXPECT_EQ(points[2].bearing, 255);
    EXPECT_EQ(points[2].x, 0);
    EXPECT_EQ(church->firePointState, 0);

    // trunc(300 / 3) / 18 per stage: a hit of 300 brings the burning point to 1.5 (stage 1), then
    // a hit of 600 to 2.5 (stage 2).
    Bldg_Damage(church, 300);
    EXPECT_EQ(church->damage, 5);
    Bldg_Damage(church, 600);
    EXPECT_EQ(church->damage, 11);
    EXPECT_EQ(points[0].stage, 0) << "a cold point takes no hit";
}

TEST_F(BuildingsTest, FallingBuildingAddsItsWeightTimesOneBuildingsShare) {
    struct Case {
        int32_t destructibleCount;
        uint32_t type;
        int32_t share;
        int16_t total;
    };
    // The share is 100 / destructibleCount truncated: 3 gives 33 and 7 gives 14. The total adds
    // the row weight times the share, so the church's weight of 10 gives 330 and type 88's 20
    // gives 280. Type 21 has weight 0 and adds nothing, and a count of 0 gives share 0.
    const Case cases[] = {{3, kBldgChurch, 33, 330}, {7, 88, 14, 280}, {4, 21, 25, 0}, {0, kBldgChurch, 0, 0}};
    for (const Case& c : cases) {
        gTownDestruction = {};
        gLandBattle.destructibleCount = static_cast<int16_t>(c.destructibleCount);
        Building* building = Make(c.type);
        // The loot is set to non-zero values to show that the fall clears both kinds whatever the
        // share is.
        building->moneyLoot = 900;
        building->jewelLoot = 40;
        EXPECT_EQ(Bldg_AddDestructionWeight(building), c.share) << c.destructibleCount;
        EXPECT_EQ(gTownDestruction.total, c.total) << c.destructibleCount;
        EXPECT_EQ(building->moneyLoot + building->jewelLoot, 0);
    }
}

TEST_F(BuildingsTest, RazingBringsStandingBuildingsBelowFullStrength) {
    struct Case {
        uint32_t type;
        uint16_t damage;
        bool razed;
        uint32_t infamy;
    };
    // A barn of strength 125 still counts as standing at damage 61 but not at 62 = 125 / 2. Type
    // 10's row is not destructible, and it is neither razed nor worth infamy. The infamy differs
    // by type.
    const Case cases[] = {
        {kBldgChurch, 0, true, 1000},  {kBldgBarn, 61, true, 250}, {kBldgBarn, 62, false, 0},
        {kBldgGovernor, 1, true, 100}, {10, 0, false, 0},
    };
    for (const Case& c : cases) {
        // Clearing all objects leaves this case's building as the only one, so Bldg_RazeTown
        // returns 1 or 0 for it alone.
        Obj_DestroyAll();
        gCampaign.infamy = 0;
        Building* building = Make(c.type);
        building->damage = c.damage;
        EXPECT_EQ(Bldg_RazeTown(), c.razed ? 1 : 0) << c.type;
        EXPECT_EQ(gCampaign.infamy, c.infamy) << c.type;
        EXPECT_EQ(building->damage, c.razed ? building->strength - 1 : c.damage) << c.type;
    }
}

TEST_F(BuildingsTest, LootSumsCountPositiveLootOnly) {
    const std::array<std::array<int32_t, 2>, 3> loot = {{{700, 30}, {-50, -5}, {300, 0}}};
    for (const auto& [money, jewels] : loot) {
        Building* building = Make(kBldgBarn);
        building->moneyLoot = money;
        building->jewelLoot = jewels;
    }
    // Only positive values are summed: money is 700 + 300 and jewels are 30, while the negative
    // building adds nothing to either.
    EXPECT_EQ(Bldg_TotalMoneyLoot(), 1000);
    EXPECT_EQ(Bldg_TotalJewelLoot(), 30);
}

TEST_F(BuildingsTest, EntryAndAlarmPointsNeedADoor) {
    Building* building = Make(kBldgBarn);
    building->kPoint[0] = 8100;
    building->kPoint[1] = 6100;
    building->passagePoint[0] = 8200;
    building->passagePoint[1] = 6300;
    int32_t x = 1;
    int32_t y = 1;
    // With no door both lookups fail and zero their outputs, even though kPoint and passagePoint
    // are set.
    EXPECT_FALSE(Bldg_GetEntryPoint(building, &x, &y));
    EXPECT_EQ(x + y, 0);
    EXPECT_FALSE(Bldg_GetAlarmPoint(building, &x, &y));
    // With any door present, the entry lookup returns kPoint and the alarm lookup returns
    // passagePoint, not the door's own position.
    building->doors = new DoorPoint[1]{{8000, 6400, 0}};
    building->doorCount = 1;
    ASSERT_TRUE(Bldg_GetEntryPoint(building, &x, &y));
    EXPECT_EQ(x, 8100);
    EXPECT_EQ(y, 6100);
    ASSERT_TRUE(Bldg_GetAlarmPoint(building, &x, &y));
    EXPECT_EQ(x, 8200);
    EXPECT_EQ(y, 6300);
}

// Fallen buildings take their share of the goods and of the production, once per loaded scene,
// and no stock or factor goes below 0.
TEST_F(BuildingsTest, TownLossesFloorAtZeroAndApplyOncePerScene) {
    constexpr int32_t kTown = 6;
    TownRecord& town = gTowns[kTown];
    const TownRecord saved = town;
    town.stock.fill(0.0f);
    town.stock[0] = 1000.0f;
    town.stock[1] = 30.0f;
    town.stock[2] = -5.0f;
    // Jewels are left out of the 1,030-ton total and are not reduced.
    town.stock[kGoodJewels] = 500.0f;
    town.factor.fill(0.0f);
    town.factor[0] = 2.0f;
    town.factor[3] = 0.5f;
    // A church has strength 400. Damage 200 counts as fallen and 199 does not, so only one
    // building's 26 % and 130 % are applied.
    for (uint16_t damage : {200, 199}) {
        Building* store = Make(kBldgChurch);
        store->damage = damage;
        store->stockLoss = 26.0f;
        store->productionLoss = 130.0f;
    }
    gLoadedTown = kTown;
    Bldg_ApplyTownLosses();
    // 26 % of the 1,030 tons over 13 goods: 20.6 tons off each positive stock.
    EXPECT_FLOAT_EQ(town.stock[0], 1000.0f - 20.6f);
    EXPECT_FLOAT_EQ(town.stock[1], 30.0f - 20.6f);
    EXPECT_EQ(town.stock[2], -5.0f) << "a stock at or below 0 is left as it is";
    EXPECT_EQ(town.stock[kGoodJewels], 500.0f);
    // 130 % of the factors' 2.5 over 13: 0.25 off each, the smaller one floored.
    EXPECT_FLOAT_EQ(town.factor[0], 1.75f);
    EXPECT_FLOAT_EQ(town.factor[3], 0.25f);
    Bldg_ApplyTownLosses();
    EXPECT_FLOAT_EQ(town.factor[0], 1.75f) << "once per loaded scene";
    // A mill at full damage with a 1000 % production loss would take factor 3 far below 0.
    // Clearing lossesApplied lets the losses run again for it.
    Building* mill = Make(kBldgChurch);
    mill->damage = 400;
    mill->productionLoss = 1000.0f;
    gTownScene.lossesApplied = false;
    Bldg_ApplyTownLosses();
    EXPECT_EQ(town.factor[3], 0.0f) << "a factor does not go below 0";
    // The shared town record is restored so later tests see its saved goods and factors.
    town = saved;
}
}  // namespace
