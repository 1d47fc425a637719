// The town scene built from the town's files of every year up to the campaign's and torn down
// again: layouts, markers and troops by year, looks by type and nation, the layout's loot and the
// damage kept between visits, and files that are missing, cut short or refused.
#include "landbattle/town_scene_load.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/anim_bank.h"
#include "landbattle/building_looks.h"
#include "landbattle/land_setup.h"
#include "landbattle/markers.h"
#include "landbattle/town_damage.h"
#include "landbattle/town_files.h"
#include "runtime/building_outlines.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/effects.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/building_geometry.h"
#include "ships/land_objects.h"
#include "ships/town_scene.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/ground_map_fixture.h"
#include "tests/runtime/world_fixture.h"
#include "tests/support/diagnostic_capture.h"
#include "tests/support/scratch_surface.h"
#include "tests/support/temp_folder.h"

namespace {
// kSceneTown is the loaded town. kOtherTown serves as a layout owner and as the campaign's current
// place, and kLastPlace is the last town index.
constexpr int32_t kSceneTown = 12;
constexpr int32_t kOtherTown = 13;
constexpr int32_t kLastPlace = kTownCount - 1;
// The floats closest to -pi/2 and -pi/4.
constexpr float kMinusQuarterTurn = -1.5707964f;
constexpr float kMinusEighthTurn = -0.78539819f;
// Far from the scene's other objects: nothing here stands inside another's rectangle by chance.
constexpr int32_t kBaseX = 200000;
constexpr int32_t kBaseY = 300000;

// Layout type numbers as the look tables use them. Wall types 45, 47 and 49 choose their look by
// facing in quarter turns.
constexpr int16_t kTypeBarn = 0;
constexpr int16_t kTypeChurch = 5;
constexpr int16_t kTypeStreetHouse = 12;
constexpr int16_t kTypeTavern = 15;
constexpr int16_t kTypeTreasury = 16;
constexpr int16_t kTypeTurretWall90 = 45;
constexpr int16_t kTypeTurretWallNW = 47;
constexpr int16_t kTypeTurret2Wall = 49;
constexpr int16_t kTypeRock1 = 104;

// Troop kind bits from Scene_TroopKind's table: 0x10000 gives kind 1, 0x20000 kind 2, 0x8 kind 3,
// 0x1000 kind 4, 0x400 kind 10 and 0x40000 kind 13.
constexpr int32_t kSoldierBit = 0x10000;
constexpr int32_t kOfficerBit = 0x20000;
constexpr int32_t kGovernorBit = 0x8;
constexpr int32_t kCivilianManBit = 0x1000;
constexpr int32_t kNativeBit = 0x400;
constexpr int32_t kPirateBit = 0x40000;
// Weapon codes 2 and 7, which Scene_TroopWeapon maps to weapons 22 and 27.
constexpr int16_t kArrowCode = 2;
constexpr int16_t kMusketCode = 7;

// The default years 1600 to 1800 cover both the campaign year 1700 and every file year used.
// Style, angle, percents and roles stay zero.
TownLayoutRecord Layout(int16_t type, int32_t x, int32_t y, uint16_t first = 1600, uint16_t last = 1800) {
    TownLayoutRecord record{};
    record.ownerTown = kSceneTown;
    record.type = type;
    record.x = x;
    record.y = y;
    record.firstYear = first;
    record.lastYear = last;
    return record;
}

BeaconRecord Marker(int16_t kind, int32_t x, int32_t y, int16_t first = 1600, int16_t last = 1800) {
    BeaconRecord record{};
    std::strcpy(record.name, "poste");
    record.kind = kind;
    record.x = x;
    record.y = y;
    record.firstYear = first;
    record.lastYear = last;
    return record;
}

// Every troop stands at the base position on side 2. The record starts zeroed, so strncpy with
// size - 1 always leaves a NUL at the end.
TroopRecord Troop(int32_t kindBit, int16_t percentage, const char* name = "garde") {
    TroopRecord record{};
    record.x = kBaseX;
    record.y = kBaseY;
    record.kindBit = kindBit;
    record.percentage = percentage;
    record.side = 2;
    std::strncpy(record.name, name, sizeof record.name - 1);
    return record;
}

template <class T>
std::vector<T*> Live(uint32_t type) {
    std::vector<T*> objects;
    // Walks the per-type object list through nextOfType, from the first object to the null that
    // ends it.
    for (WorldObject* o = gObjectTypes[type].first; o; o = o->nextOfType) objects.push_back(reinterpret_cast<T*>(o));
    return objects;
}
std::vector<Building*> Buildings() { return Live<Building>(OBJ_BUILDING); }
std::vector<TownProp*> Props() { return Live<TownProp>(OBJ_TOWN_PROP); }
std::vector<Beacon*> Markers() { return Live<Beacon>(OBJ_BEACON); }
std::vector<LandUnit*> Units() { return Live<LandUnit>(OBJ_LAND_UNIT); }

// Returns the first building at exactly that position, or null if there is none.
Building* BuildingAt(int32_t x, int32_t y) {
    for (Building* b : Buildings())
        if (b->header.x == x && b->header.y == y) return b;
    return nullptr;
}

// The animation an object plays (the fixture banks tag each animation with its number) and the
// bank it comes from.
int32_t AnimationOf(const WorldObject* object) { return object->anim.anim ? object->anim.anim->tag : -1; }
const AnimBank* BankOf(const WorldObject* object) { return Anim_FindBank(object->anim.anim); }
// The frame's index within its animation, counted from the animation's first child.
int32_t FrameOf(const WorldObject* object) {
    return static_cast<int32_t>(object->anim.frame - object->anim.anim->firstChild);
}

class TownSceneLoadTest : public WorldTest {
protected:
    // Saves every global the tests change, so the destructor can put them back. It then sets up
    // year 1700, town 12 loaded, and the three towns unaware, of nation 0, with 10,000 wealth and
    // no civilians killed.
    TownSceneLoadTest()
        : savedTowns_(gTowns),
          savedYears_(gTownYears[kSceneTown]),
          savedLastYears_(gTownYears[kLastPlace]),
          savedOutlines_(gBuildingOutlines),
          savedDate_(gDate),
          savedOrigin_(gSceneOrigin),
          savedCurrentTown_(gCampaign.currentTown) {
        File_SetGameFolder(folder.path());
        gDate.year = 1700;
        gLoadedTown = kSceneTown;
        gLandBattle = LandBattleState{};
        gTownScene = TownSceneState{};
        for (const int32_t t : {kSceneTown, kOtherTown, kLastPlace}) {
            TownRecord& town = gTowns[static_cast<size_t>(t)];
            town.wealth = 10000.0f;
            town.alertLevel = 0;
            town.nation = 0;
            town.civiliansKilled = 0;
        }
        // One 160 x 160 base for every type: a building's rectangle reaches 1,280 units around it.
        house_.bounds = WorldRect{0, 0, 160, 160};
        house_.polygons = {GroundBox(kGroundWall, 0, 0, 160, 160)};
        // Every type and nation slot points at the one house shape, which lives in this fixture.
        for (auto& slots : gBuildingOutlines) slots.fill(&house_);
    }
    // The scene's objects, looks and land state are released first, and only then are the saved
    // globals restored.
    ~TownSceneLoadTest() override {
        Obj_DestroyAll();
        Scene_FreeLooks();
        Land_TearDown();
        gLoadedTown = -1;
        Bldg_LoadDamageFile();
        gLandBattle = LandBattleState{};
        gTownScene = TownSceneState{};
        gTowns = savedTowns_;
        gTownYears[kSceneTown] = savedYears_;
        gTownYears[kLastPlace] = savedLastYears_;
        gBuildingOutlines = savedOutlines_;
        gDate = savedDate_;
        gSceneOrigin = savedOrigin_;
        gCampaign.currentTown = savedCurrentTown_;
    }

    static std::string Named(const std::string& folderName, const std::string& infix, int32_t year, const char* ext,
                             int32_t town = kSceneTown) {
        // For example, ("Data/BeaconData/Aware/", "_Aware", 1624, ".BF") gives the folder, then
        // the town's file name, then "_Aware_1624.BF".
        return folderName + gTownFileNames[static_cast<size_t>(town)] + infix + "_" + std::to_string(year) + ext;
    }
    // Written through the game folder's own paths, which match folders whatever their case.
    static void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(File_CreateFolder(std::filesystem::path(path).parent_path().string())) << path;
        ASSERT_TRUE(File_Write(path, bytes)) << path;
    }
    void WriteLayout(int32_t year, const std::vector<TownLayoutRecord>& records, const char* ext = ".sf5") {
        // An ".sf4" extension selects the old encoding, and every other extension the current one.
        const bool old = std::strcmp(ext, ".sf4") == 0;
        Put(Named("Data/TownData/", "", year, ext), old ? Scene_EncodeOldLayout(records) : Scene_EncodeLayout(records));
    }
    void WriteMarkers(const char* variant, int32_t year, const std::vector<BeaconRecord>& records) {
        const std::string kind(variant);
        // The "All" file carries no variant in its name, while every other variant's file name
        // carries "_" and the variant.
        const std::string infix = kind == "All" ? "" : "_" + kind;
        Put(Named("Data/BeaconData/" + kind + "/", infix, year, ".BF"), Scene_EncodeBeacons(records));
    }
    void WriteTroops(int32_t year, const std::vector<TroopRecord>& records, int32_t town = kSceneTown) {
        Put(Named("Data/TroopData/All/", "", year, ".TF3", town), Scene_EncodeTroops(records));
    }
    void WriteDamage(const std::vector<TownDamageRecord>& records) {
        Put(Bldg_DamageFilePath(kSceneTown), Bldg_EncodeDamage(records));
    }
    // A bank of `count` animations of `frames` frames, each animation tagged with its number.
    void WriteLookBank(const std::string& path, int32_t count, int32_t frames) {
        AnimBank bank;
        WorldFixture_Bank(bank, count, frames, 1, true);
        Put(path, Anim_WriteBank(bank, ANIM_MAGIC_AB01));
    }

    TempFolder folder;
    ScopedScratchSurface map;

private:
    // The outline table holds pointers to house_, so it is restored in the destructor before
    // house_ goes away.
    VfShape house_;
    std::array<TownRecord, kTownCount> savedTowns_;
    TownYears savedYears_;
    TownYears savedLastYears_;
    std::array<std::array<const VfShape*, kOutlineNationCount>, kOutlineTypeCount> savedOutlines_;
    CampaignDate savedDate_;
    SceneOrigin savedOrigin_;
    int16_t savedCurrentTown_;
};

// Layouts of 1650 and 1680 loaded in 1700: each file makes what stands in its own year, the
// scene keeps what stands in 1700, and of two houses of one type within 128 units the one found
// first goes, its roles passing to the survivor.
TEST_F(TownSceneLoadTest, LayoutsOfEveryYearAreReadThenSortedByTheCampaignYear) {
    TownLayoutRecord keyBarn = Layout(kTypeBarn, kBaseX, kBaseY);
    // Role bit 1 marks the key building, and bit 2 the treasury, as the twin below with 3 shows.
    keyBarn.roleBits = 1;
    TownLayoutRecord rock = Layout(kTypeRock1, kBaseX + 5000, kBaseY + 5000);
    rock.angle = kMinusQuarterTurn;
    rock.style = 3;
    // The 1680 file holds a key barn, a church standing only from 1680 to 1690, a barn not built
    // until 1700, a street house and a turned rock.
    WriteLayout(1680, {
                          keyBarn,
                          Layout(kTypeChurch, kBaseX + 10000, kBaseY, 1680, 1690),
                          Layout(kTypeBarn, kBaseX + 20000, kBaseY, 1700, 1800),
                          Layout(kTypeStreetHouse, kBaseX, kBaseY + 10000),
                          rock,
                      });
    // This house is 100 units right of and 128 units above the 1680 house and of the same type, so
    // the two count as twins. Its roles 3 are key and treasury.
    TownLayoutRecord twin = Layout(kTypeStreetHouse, kBaseX + 100, kBaseY + 10000 - 128);
    twin.roleBits = 3;
    WriteLayout(1650,
                {
                    Layout(kTypeTavern, kBaseX + 30000, kBaseY, 1640, 1800),
                    twin,
                    Layout(kTypeBarn, kBaseX + 40000, kBaseY, 1600, 1660),
                },
                ".sf4");

    // Only the file of the given year is read, and it keeps only the records standing in that
    // year. Here that is the key barn, the church and the house; the rock becomes a prop, not a
    // building.
    ASSERT_TRUE(Scene_LoadLayout(kSceneTown, 1680));
    EXPECT_NE(BuildingAt(kBaseX + 10000, kBaseY), nullptr) << "the church stands in 1680";
    EXPECT_EQ(BuildingAt(kBaseX + 20000, kBaseY), nullptr) << "not yet built in 1680";
    EXPECT_EQ(Buildings().size(), 3u);
    // There is no file for 1681, so nothing is read.
    EXPECT_FALSE(Scene_LoadLayout(kSceneTown, 1681));
    Obj_DestroyAll();

    // Every year's file up to the campaign year 1700 is read, and only what stands in 1700 is
    // kept.
    ASSERT_EQ(Scene_LoadTown(), 1);
    EXPECT_EQ(gSceneReady, 1);
    Building* barn = BuildingAt(kBaseX, kBaseY);
    Building* house = BuildingAt(kBaseX, kBaseY + 10000);
    ASSERT_NE(barn, nullptr);
    ASSERT_NE(house, nullptr) << "the older twin stays";
    EXPECT_NE(BuildingAt(kBaseX + 30000, kBaseY), nullptr) << "the 1650 tavern";
    EXPECT_EQ(Buildings().size(), 3u) << "church, 1700 barn, fallen 1650 barn and newer twin gone";
    EXPECT_EQ(Obj_Resolve(gLandBattle.keyBuilding), &house->header) << "the later key wins, then passes on";
    EXPECT_EQ(Obj_Resolve(gLandBattle.treasury), &house->header);
    // Its index in the 1680 file is 3: key barn 0, church 1, 1700 barn 2, house 3.
    EXPECT_EQ(house->number, 3) << "its index in its layout file";

    ASSERT_EQ(Props().size(), 1u);
    const TownProp* prop = Props()[0];
    EXPECT_EQ(prop->layoutType, kTypeRock1);
    EXPECT_EQ(prop->header.heading, 2) << "-pi/2 is the third eighth";
    // A decoration's side takes the layout's style, here 3.
    EXPECT_EQ(prop->header.side, 3);
    EXPECT_EQ(prop->header.flags & 0x2200000u, 0x2200000u);
    EXPECT_EQ(prop->header.screenMask, OBJ_SCREEN_BATTLE);
    EXPECT_EQ(prop->header.draw, Fx_DrawSprite);
    EXPECT_EQ(prop->header.update, nullptr);
}

// Only the first building whose rectangle holds a building's position is looked at: a twin of
// another type or beyond 128 units leaves both standing.
TEST_F(TownSceneLoadTest, TwinsWithin128UnitsOfOneTypeAreOne) {
    struct Case {
        const char* what;
        int16_t secondType;
        int32_t dx;
        int32_t dy;
        size_t left;
    };
    // Twins must be within 128 units on both axes: an offset of 129 on either axis keeps two
    // buildings. A different type at the same spot is never merged.
    const Case cases[] = {
        {"same type, 128 both ways", kTypeBarn, 128, -128, 1}, {"same type, on the spot", kTypeBarn, 0, 0, 1},
        {"same type, 129 in x", kTypeBarn, 129, 0, 2},         {"same type, 129 in y", kTypeBarn, 0, -129, 2},
        {"another type on the spot", kTypeTavern, 0, 0, 2},
    };
    for (const Case& c : cases) {
        TownLayoutRecord second = Layout(c.secondType, kBaseX + c.dx, kBaseY + c.dy);
        second.roleBits = 2;
        WriteLayout(1700, {Layout(kTypeBarn, kBaseX, kBaseY), second});
        ASSERT_EQ(Scene_LoadTown(), 1) << c.what;
        EXPECT_EQ(Buildings().size(), c.left) << c.what;
        ASSERT_NE(BuildingAt(kBaseX, kBaseY), nullptr) << c.what << ": the first record stays";
        // When the twins merge, the treasury role of the second record moves to the first. When
        // they do not merge, the second record keeps it.
        const Building* treasury = c.left == 1 ? BuildingAt(kBaseX, kBaseY) : BuildingAt(kBaseX + c.dx, kBaseY + c.dy);
        EXPECT_EQ(Obj_Resolve(gLandBattle.treasury), &treasury->header) << c.what;
        Obj_DestroyAll();
    }
}

// Look 229 probes 1,500 units either side for its neighbours; on the right two segments of one
// type 100 units apart both hold the probe point. The newer twin goes, and the chain is linked
// again so that the wall names the survivor.
TEST_F(TownSceneLoadTest, AWallsNeighbourIsTheSurvivingTwin) {
    TownLayoutRecord corner = Layout(kTypeTurretWall90, kBaseX, kBaseY);
    corner.angle = kMinusQuarterTurn;
    // A corner at the base faces 1, which gives look 229. Walls stand 2,700 units to its left and
    // right, and the right one has a twin 100 units nearer the corner.
    WriteLayout(1700,
                {corner, Layout(kTypeTurretWallNW, kBaseX - 2700, kBaseY),
                 Layout(kTypeTurretWallNW, kBaseX + 2700, kBaseY), Layout(kTypeTurretWallNW, kBaseX + 2600, kBaseY)});
    ASSERT_EQ(Scene_LoadTown(), 1);
    // What remains is the corner, the left wall and one right wall; the twin is gone.
    ASSERT_EQ(Buildings().size(), 3u);
    const Building* wall = BuildingAt(kBaseX, kBaseY);
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->look, 229);
    const Building* left = BuildingAt(kBaseX - 2700, kBaseY);
    const Building* right = BuildingAt(kBaseX + 2700, kBaseY);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr) << "the first record of the twins stays";
    EXPECT_EQ(Obj_Resolve(wall->wallNeighbours[0]), &left->header);
    EXPECT_EQ(Obj_Resolve(wall->wallNeighbours[1]), &right->header);
}

// Marker files of 1624 and 1690 read in 1700: in increasing years, a record already present as a
// marker is not made again, and each file read spawns the people of every spawn point present.
TEST_F(TownSceneLoadTest, MarkersOfEveryYearAreReadOldestFirst) {
    BeaconRecord gate = Marker(BEACON_GUARD, kBaseX, kBaseY);
    gate.priority = 1;
    BeaconRecord houses = Marker(BEACON_SPAWN, kBaseX + 5000, kBaseY);
    houses.recruitedKinds = {0x20, 0};  // kinds 5..8
    houses.minDefenders = 2;
    WriteMarkers("All", 1624, {gate, houses});
    // This marker is 128 units off on each axis with the same kind, so it matches the 1624 gate
    // and is not made again. The gate keeps priority 1, not 3.
    BeaconRecord sameGate = Marker(BEACON_GUARD, kBaseX + 128, kBaseY - 128);
    sameGate.priority = 3;
    WriteMarkers("All", 1690,
                 {sameGate, Marker(BEACON_WATCH, kBaseX + 10000, kBaseY),
                  Marker(BEACON_WATCH, kBaseX + 20000, kBaseY, 1600, 1695)});

    ASSERT_EQ(Scene_LoadTown(), 1);
    const std::vector<Beacon*> markers = Markers();
    ASSERT_EQ(markers.size(), 3u) << "the gate once, the spawn point, the watch; not the one gone by 1700";
    int guards = 0;
    for (const Beacon* marker : markers) {
        if (marker->kind != BEACON_GUARD) continue;
        ++guards;
        EXPECT_EQ(marker->priority, 1) << "the 1624 gate came first";
        EXPECT_EQ(marker->header.x, kBaseX);
    }
    EXPECT_EQ(guards, 1);
    const std::vector<LandUnit*> people = Units();
    // The spawn point asks for at least two defenders, and two files are read (1624 and 1690), so
    // 2 x 2 = 4.
    EXPECT_EQ(people.size(), 4u) << "two people for each file read";
    for (const LandUnit* unit : people) {
        EXPECT_GE(unit->kind, kUnitCivilianWoman);
        EXPECT_LE(unit->kind, kUnitCivilianGirl);
    }
}

// Every marker file clearing the chest would lose it to a later file that repeats it (a duplicate
// is not made again) or to a year without a file.
TEST_F(TownSceneLoadTest, TheTownKeepsItsChestThroughLaterMarkerFiles) {
    const BeaconRecord chest = Marker(kBeaconTreasureChest, kBaseX + 3000, kBaseY + 700);
    WriteMarkers("All", 1624, {chest});
    WriteMarkers("All", 1690, {chest, Marker(BEACON_WATCH, kBaseX + 10000, kBaseY)});

    ASSERT_EQ(Scene_LoadTown(), 1);
    EXPECT_EQ(Markers().size(), 2u);
    // The chest marker from the 1624 file sets the scene's chest. The 1690 file repeats it, so it
    // is not made again, yet the chest and its position stay.
    EXPECT_EQ(gLandBattle.hasChest, 1);
    EXPECT_EQ(gLandBattle.chestPosition[0], kBaseX + 3000);
    EXPECT_EQ(gLandBattle.chestPosition[1], kBaseY + 700);
}

TEST_F(TownSceneLoadTest, WithoutTheAllFileTheTownsAlertChoosesTheMarkers) {
    const auto several = [](int16_t kind, int count) {
        std::vector<BeaconRecord> records;
        for (int i = 0; i < count; ++i) records.push_back(Marker(kind, kBaseX + i * 1000, kBaseY));
        return records;
    };
    WriteMarkers("Unaware", 1624, several(BEACON_WATCH, 1));
    WriteMarkers("Aware", 1624, several(BEACON_WATCH, 2));
    WriteMarkers("Pre", 1624, several(BEACON_GUARD, 3));
    struct Case {
        uint8_t alert;
        bool read;
        size_t markers;
    };
    // With no "All" file, alert 0 reads "Unaware", 1 reads "Aware" and 2 reads "Pre". Alert 3
    // reads nothing and returns false.
    for (const Case& c : {Case{0, true, 1}, Case{1, true, 2}, Case{2, true, 3}, Case{3, false, 0}}) {
        gTowns[kSceneTown].alertLevel = c.alert;
        EXPECT_EQ(Scene_LoadBeacons(kSceneTown, 1624), c.read) << int{c.alert};
        EXPECT_EQ(Markers().size(), c.markers) << int{c.alert};
        Obj_DestroyAll();
    }
    // Once an "All" file exists for the year, it is read instead of the alert's own file.
    WriteMarkers("All", 1624, several(BEACON_ALARM, 4));
    gTowns[kSceneTown].alertLevel = 2;
    EXPECT_TRUE(Scene_LoadBeacons(kSceneTown, 1624));
    EXPECT_EQ(Markers().size(), 4u) << "the All file goes before every alert's";
}

TEST_F(TownSceneLoadTest, OnlyTheNewestTroopFileIsRead) {
    // The 1701 file lies past the campaign year and is skipped. Of the rest, only 1690, the
    // newest, is read, so no soldier appears.
    WriteTroops(1650, {Troop(kSoldierBit, 0, "1650")});
    WriteTroops(1690, {Troop(kCivilianManBit, 0, "1690")});
    WriteTroops(1701, {Troop(kSoldierBit, 0, "1701")});
    ASSERT_EQ(Scene_LoadTown(), 1);
    const std::vector<LandUnit*> people = Units();
    ASSERT_EQ(people.size(), 1u);
    // A percentage of 0 makes exactly one unit, a civilian man.
    EXPECT_EQ(people[0]->kind, kUnitCivilianMan);
    EXPECT_STREQ(people[0]->name, "") << "only named persons keep the record's name";
    // The unit keeps the side from its record, 2.
    EXPECT_EQ(people[0]->carried.header.side, 2);
    EXPECT_EQ(people[0]->active, 1);
}

// count = trunc((sqrt(population) x 5 x 0.01 x percentage + 0.5) x 0.01 x factor), the population
// and factor of the kind's class and the town's alert; a percentage of 0 makes exactly one.
TEST_F(TownSceneLoadTest, TroopCountsComeFromThePopulationOfTheYear) {
    struct Case {
        const char* what;
        uint8_t alert;
        int32_t kindBit;
        int16_t weaponCode;
        size_t populationSlot;
        uint16_t population;
        int16_t percentage;
        size_t count;
    };
    // With 10,000 civilians in slot 0 and 5 percent: sqrt gives 100, 100 x 5 x 0.01 x 5 = 25, plus
    // 0.5 is 25.5, then x 0.01 x 100 = 25.5, which truncates to 25. Civilians use slot 0, officers
    // and the governor slot 1, and soldiers and natives slot 2.
    const Case cases[] = {
        {"civilians, prepared town: 25.5", 2, kCivilianManBit, 0, 0, 10000, 5, 25},
        {"soldiers, unaware town: 25.25", 0, kSoldierBit, kMusketCode, 2, 10000, 10, 25},
        {"officers, aware town: 25.875", 1, kOfficerBit, 0, 1, 1600, 17, 25},
        {"natives, any other alert: 20.4", 7, kNativeBit, kArrowCode, 2, 10000, 5, 20},
        {"a governor at 0 percent", 2, kGovernorBit, 0, 1, 0, 0, 1},
        {"1.5 makes one", 2, kCivilianManBit, 0, 0, 100, 2, 1},
        {"below one makes none", 2, kCivilianManBit, 0, 0, 4, 1, 0},
        {"pirates are not the town's", 2, kPirateBit, 0, 0, 10000, 5, 0},
        {"a bit outside the table", 2, 0x2, 0, 0, 10000, 5, 0},
    };
    for (const Case& c : cases) {
        // Econ_YearSlot chooses the table row for 1700.
        TownYearRecord& year = gTownYears[kSceneTown][static_cast<size_t>(Econ_YearSlot(1700))];
        // Every slot is cleared, so only the case's own slot can add people.
        year.population = {};
        year.population[c.populationSlot] = c.population;
        gTowns[kSceneTown].alertLevel = c.alert;
        TroopRecord record = Troop(c.kindBit, c.percentage);
        record.weaponCode = c.weaponCode;
        WriteTroops(1700, {record});
        EXPECT_TRUE(Scene_LoadTroops(kSceneTown, 1700)) << c.what;
        EXPECT_EQ(Units().size(), c.count) << c.what;
        Obj_DestroyAll();
    }
}

// The last place's slot of a year far past the table would lie beyond the table itself.
TEST_F(TownSceneLoadTest, AYearPastTheTableCountsFromItsLastSlot) {
    gDate.year = 1800;
    // Year 1800 for the last place reads from the table's last slot. Civilians of a prepared town
    // give 25, as in the civilian case above.
    gTownYears[kLastPlace][kYearSlots - 1].population = {10000, 0, 0};
    gTowns[kLastPlace].alertLevel = 2;
    WriteTroops(1800, {Troop(kCivilianManBit, 5)}, kLastPlace);
    EXPECT_TRUE(Scene_LoadTroops(kLastPlace, 1800));
    EXPECT_EQ(Units().size(), 25u);
}

TEST_F(TownSceneLoadTest, ATownThatFoughtRecentlyLosesTwoGroupsInThree) {
    // A town with civilians killed drops each troop group unless a random draw allows it.
    gTowns[kSceneTown].civiliansKilled = 1;
    WriteTroops(1700, {Troop(kGovernorBit, 0)});
    int kept = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Rand_Seed(seed);
        // After reseeding, the test draws the number the loader will draw first. The group stays
        // only when that number mod 3 is 1.
        const bool keeps = Rand_Next() % 3 == 1;
        Rand_Seed(seed);
        ASSERT_TRUE(Scene_LoadTroops(kSceneTown, 1700));
        EXPECT_EQ(Units().size(), keeps ? 1u : 0u) << seed;
        kept += keeps;
        Obj_DestroyAll();
    }
    // Both outcomes occur among the 30 seeds, so neither branch is stuck.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 30);
}

TEST(TownSceneLooks, LookIndexAndAnimationByTypeAndFacing) {
    struct Case {
        int type;
        int32_t facing;
        int16_t look;
        int32_t animation;
    };
    // Type 49 has one look per facing, 269 to 272, playing animations 0, 2, 1 and 3. Type 0 and
    // type 186 play the animation of their facing.
    const Case cases[] = {
        {45, 1, 229, 0}, {45, 0, 228, 1}, {46, 0, 238, 0}, {47, 2, 250, 2}, {49, 0, 269, 0},  {49, 1, 270, 2},
        {49, 2, 271, 1}, {49, 3, 272, 3}, {50, 0, 274, 0}, {51, 0, 279, 0}, {52, 0, 284, 0},  {54, 0, 288, 0},
        {54, 1, 289, 0}, {55, 1, 299, 1}, {0, 5, 29, 5},   {73, 0, 389, 0}, {186, 7, 961, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scene_LookIndex(c.type, c.facing), c.look) << c.type << " facing " << c.facing;
        EXPECT_EQ(Scene_LookAnimation(c.look, c.facing), c.animation) << c.look;
    }
}

TEST(TownSceneLooks, PathsByNationLookOrTheSharedOne) {
    EXPECT_EQ(Scene_LookPath(kTypeBarn, 0), "Graphics/Buildings/AllNations/Barn");
    // The barn has only the shared look, filed under nation 0. Nation 2 has no barn of its own, so
    // its path is empty.
    EXPECT_EQ(Scene_LookPath(kTypeBarn, 2), "");
    EXPECT_EQ(Scene_LookPath(kTypeChurch, 1), "Graphics/Buildings/French/French_Church");
    EXPECT_EQ(Scene_LookPath(kTypeTavern, 4), "Graphics/Buildings/Danish/Danish_Tavern");
    // The flag pole has a look for each of nations 0 to 3, and nation 4 falls back to the shared
    // one.
    EXPECT_EQ(Scene_LookPath(73, 3), "Graphics/Buildings/Dutch/Dutch_FlagPole");
    EXPECT_EQ(Scene_LookPath(73, 4), "Graphics/Buildings/AllNations/FlagPole");
    EXPECT_EQ(Scene_LookPath(kTypeRock1, 0), "Graphics/Buildings/AllNations/Rock1");
    EXPECT_EQ(Scene_LookPath(97, 0), "Graphics/Buildings/AllNations/Statue1");
    EXPECT_EQ(Scene_LookPath(158, 0), "Graphics/Buildings/AllNations/Palm22");
    for (const int type : {-1, 187, 500}) EXPECT_EQ(Scene_LookPath(type, 0), "") << type;
    EXPECT_EQ(Scene_LookPath(kTypeBarn, 5), "");
    // Styles with no look of their own use style 0's, as the barn shows. The church has a look for
    // each style.
    EXPECT_EQ(Scene_LookStyle(kTypeBarn, 3), 0);
    EXPECT_EQ(Scene_LookStyle(kTypeChurch, 3), 3);
}

// Walls turn in quarters: -pi/2 faces 1, look 229 plays animation 0 and look 270 animation 2. A
// decoration shows the frame of its heading; a style without a look of its own takes style 0's.
TEST_F(TownSceneLoadTest, LoadedObjectsStartTheAnimationOfTheirLook) {
    // The wall banks hold four one-frame animations, the barn and tavern banks eight, and the rock
    // bank one animation of eight frames.
    WriteLookBank("Graphics/Buildings/AllNations/TurretWall90.AnB", 4, 1);
    WriteLookBank("Graphics/Buildings/AllNations/Turret2Wall_NSEW.AnB", 4, 1);
    WriteLookBank("Graphics/Buildings/AllNations/Barn.AnB", 8, 1);
    WriteLookBank("Graphics/Buildings/Dutch/Dutch_Tavern.AnB", 8, 1);
    WriteLookBank("Graphics/Buildings/AllNations/Rock1.AnB", 1, 8);
    TownLayoutRecord wall = Layout(kTypeTurretWall90, kBaseX, kBaseY);
    wall.angle = kMinusQuarterTurn;
    TownLayoutRecord corner = Layout(kTypeTurret2Wall, kBaseX + 10000, kBaseY);
    corner.angle = kMinusQuarterTurn;
    TownLayoutRecord barn = Layout(kTypeBarn, kBaseX + 20000, kBaseY);
    barn.angle = kMinusEighthTurn;
    barn.style = 3;
    TownLayoutRecord tavern = Layout(kTypeTavern, kBaseX + 30000, kBaseY);
    tavern.style = 3;
    TownLayoutRecord church = Layout(kTypeChurch, kBaseX + 40000, kBaseY);
    church.style = 1;
    TownLayoutRecord rock = Layout(kTypeRock1, kBaseX + 50000, kBaseY);
    rock.angle = kMinusQuarterTurn;
    TownLayoutRecord leaning = Layout(kTypeRock1, kBaseX + 60000, kBaseY);
    leaning.angle = 0.3f;
    WriteLayout(1700, {wall, corner, barn, tavern, church, rock, leaning});
    ASSERT_EQ(Scene_LoadTown(), 1);

    struct Case {
        int32_t x;
        int32_t facing;
        int16_t look;
        int32_t animation;
        const AnimBank* bank;
    };
    // The barn at -pi/4 faces 1 and plays animation 1 of look 25. The tavern of style 3 uses the
    // Dutch bank written above.
    const Case cases[] = {
        {kBaseX, 1, 229, 0, Scene_LookBank(kTypeTurretWall90, 0)},
        {kBaseX + 10000, 1, 270, 2, Scene_LookBank(kTypeTurret2Wall, 0)},
        {kBaseX + 20000, 1, 25, 1, Scene_LookBank(kTypeBarn, 0)},
        {kBaseX + 30000, 0, 99, 0, Scene_LookBank(kTypeTavern, 3)},
    };
    for (const Case& c : cases) {
        const Building* building = BuildingAt(c.x, kBaseY);
        ASSERT_NE(building, nullptr) << c.x - kBaseX;
        ASSERT_NE(c.bank, nullptr) << c.x - kBaseX;
        EXPECT_EQ(building->facing, c.facing) << c.x - kBaseX;
        EXPECT_EQ(building->look, c.look) << c.x - kBaseX;
        EXPECT_EQ(AnimationOf(&building->header), c.animation) << c.x - kBaseX;
        EXPECT_EQ(BankOf(&building->header), c.bank) << c.x - kBaseX;
    }
    EXPECT_EQ(Scene_LookBank(kTypeBarn, 3), nullptr) << "the Dutch barn is the shared one";

    const Building* frenchChurch = BuildingAt(kBaseX + 40000, kBaseY);
    ASSERT_NE(frenchChurch, nullptr);
    // No French church bank was written, so the church gets look 49 but no animation.
    EXPECT_EQ(frenchChurch->look, 49);
    EXPECT_EQ(frenchChurch->header.anim.anim, nullptr) << "its bank is missing: drawn without frames";

    const std::vector<TownProp*> props = Props();
    ASSERT_EQ(props.size(), 2u);
    for (const TownProp* prop : props) {
        const bool turned = prop->header.x == kBaseX + 50000;
        // The rock at -pi/2 gets heading 2 and frame 2. The rock at 0.3 radians rounds to heading
        // 0 and frame 0.
        EXPECT_EQ(prop->header.heading, turned ? 2 : 0);
        EXPECT_EQ(BankOf(&prop->header), Scene_LookBank(kTypeRock1, 0));
        EXPECT_EQ(AnimationOf(&prop->header), 0);
        EXPECT_EQ(FrameOf(&prop->header), turned ? 2 : 0);
    }
}

// The flag pole flies the loaded town's flag, not the campaign's place's nor the layout's style:
// nations 0..3 their own, any other the shared one.
TEST_F(TownSceneLoadTest, TheFlagPoleFliesTheLoadedTownsNation) {
    WriteLookBank("Graphics/Buildings/AllNations/FlagPole.AnB", 1, 1);
    WriteLookBank("Graphics/Buildings/French/French_FlagPole.AnB", 1, 1);
    TownLayoutRecord pole = Layout(73, kBaseX, kBaseY);
    pole.style = 2;
    WriteLayout(1700, {pole});
    // The campaign's current place is French. Because the pole must follow the loaded town
    // instead, the player and local cases must still get the shared pole.
    gTowns[kOtherTown].nation = kNationFrench;
    gCampaign.currentTown = kOtherTown;
    struct Case {
        uint8_t nation;
        int style;
    };
    for (const Case& c : {Case{kNationPlayer, 4}, Case{kNationFrench, 1}, Case{kNationLocal, 4}}) {
        gTowns[kSceneTown].nation = c.nation;
        ASSERT_EQ(Scene_LoadTown(), 1);
        ASSERT_EQ(Buildings().size(), 1u);
        const AnimBank* bank = Scene_LookBank(73, c.style);
        ASSERT_NE(bank, nullptr) << int{c.nation};
        EXPECT_EQ(BankOf(&Buildings()[0]->header), bank) << int{c.nation};
        Obj_DestroyAll();
        // The looks are freed between cases so each load fetches the bank for its own nation.
        Scene_FreeLooks();
    }
}

// v = wealth of the loaded town x 0.01 x p, halved when it is aware, quartered when prepared; the
// owner's wealth only says whether there is any.
TEST_F(TownSceneLoadTest, MoneyAndJewelValuesOfALayoutPercent) {
    struct Case {
        const char* what;
        int32_t owner;
        float ownerWealth;
        float loadedWealth;
        uint8_t alert;
        float percent;
        int32_t value;
    };
    // Unaware: 10,000 x 0.01 x 12.5 = 1,250. Prepared: 1,250 / 4 = 312.5, which truncates to 312.
    // For the truncated case: 1,234.5 x 0.03 = 37.035, giving 37.
    const Case cases[] = {
        {"unaware", kOtherTown, 5.0f, 10000.0f, 0, 12.5f, 1250},
        {"aware: halved", kOtherTown, 5.0f, 10000.0f, 1, 12.5f, 625},
        {"prepared: quartered and truncated", kOtherTown, 5.0f, 10000.0f, 2, 12.5f, 312},
        {"another alert", kOtherTown, 5.0f, 10000.0f, 3, 12.5f, 1250},
        {"truncated", kOtherTown, 5.0f, 1234.5f, 0, 3.0f, 37},
        {"an owner without wealth", kOtherTown, 0.0f, 10000.0f, 0, 12.5f, 0},
        {"a negative percent", kOtherTown, 5.0f, 10000.0f, 0, -1.0f, 0},
        {"an owner past the places", kTownCount, 5.0f, 10000.0f, 0, 12.5f, 0},
    };
    for (const Case& c : cases) {
        // An owner index past the table has no entry to set, and its value is 0.
        if (c.owner < kTownCount) gTowns[static_cast<size_t>(c.owner)].wealth = c.ownerWealth;
        gTowns[kSceneTown].wealth = c.loadedWealth;
        gTowns[kSceneTown].alertLevel = c.alert;
        EXPECT_EQ(Scene_MoneyValue(c.owner, c.percent), c.value) << c.what;
    }
    gLoadedTown = -1;
    EXPECT_EQ(Scene_MoneyValue(kOtherTown, 12.5f), 0) << "no loaded town";

    // Goods sell at 50 % at attitude level 3: 50 x (300 x 0.01) x (200 x 0.01 x 10).
    gLoadedTown = kSceneTown;
    gTowns[kSceneTown].attitudeBase = 3;
    gTowns[kSceneTown].attitudeAdjust = 0;
    gTowns[kSceneTown].price[kGoodJewels] = 300.0f;
    gTowns[kOtherTown].stock[kGoodJewels] = 200.0f;
    EXPECT_EQ(Scene_JewelValue(kOtherTown, 10.0f), 3000);
    // With no jewels in the owner's stock there is nothing to sell, so the value is 0.
    gTowns[kOtherTown].stock[kGoodJewels] = 0.0f;
    EXPECT_EQ(Scene_JewelValue(kOtherTown, 10.0f), 0);
}

// The treasury keeps what the layout's buildings do not hold of the town's wealth; a building
// damaged when the scene is read holds no loot.
TEST_F(TownSceneLoadTest, TheTreasuryTakesTheRestOfTheWealth) {
    TownLayoutRecord house = Layout(kTypeStreetHouse, kBaseX, kBaseY);
    house.wealthPercent = 10.0f;
    house.armsCode = kMusketCode;
    house.armsCount = 4;
    TownLayoutRecord barn = Layout(kTypeBarn, kBaseX + 10000, kBaseY);
    barn.wealthPercent = 5.0f;
    TownLayoutRecord damaged = Layout(kTypeStreetHouse, kBaseX + 20000, kBaseY);
    damaged.wealthPercent = 20.0f;
    damaged.armsCode = kMusketCode;
    damaged.armsCount = 4;
    TownLayoutRecord treasury = Layout(kTypeTreasury, kBaseX + 30000, kBaseY);
    treasury.roleBits = 2;
    // The house holds 10 percent of 10,000, which is 1,000, and the barn 5 percent, which is 500.
    // The damaged house's 20 percent is not placed, so 1,500 is placed and the treasury gets
    // 8,500.
    WriteLayout(1700, {house, barn, damaged, treasury});
    TownDamageRecord kept{};
    kept.x = damaged.x;
    kept.y = damaged.y;
    kept.type = kTypeStreetHouse;
    kept.damage = 10;
    // "DAM" with its NUL fills the 4-byte tag.
    std::memcpy(kept.tag, "DAM", 4);
    WriteDamage({kept});

    ASSERT_EQ(Scene_LoadTown(), 1);
    EXPECT_EQ(gLandBattle.wealthAtLoad, 10000);
    EXPECT_EQ(gLandBattle.moneyPlaced, 1500);
    EXPECT_EQ(gLandBattle.treasuryRest, 8500);
    const Building* treasuryBuilding = BuildingAt(kBaseX + 30000, kBaseY);
    ASSERT_NE(treasuryBuilding, nullptr);
    EXPECT_EQ(Obj_Resolve(gLandBattle.treasury), &treasuryBuilding->header);
    EXPECT_EQ(treasuryBuilding->moneyLoot, 8500);
    const Building* armed = BuildingAt(kBaseX, kBaseY);
    EXPECT_EQ(armed->moneyLoot, 1000);
    EXPECT_EQ(armed->storedArmsKind, kWeaponMusket);
    EXPECT_EQ(armed->storedArmsCount, 4);
    const Building* hit = BuildingAt(kBaseX + 20000, kBaseY);
    EXPECT_EQ(hit->damage, 10);
    EXPECT_EQ(hit->loadedDamaged, 1);
    EXPECT_EQ(hit->destroyed, 0);
    EXPECT_EQ(hit->moneyLoot, 0);
    // The damaged house ends up with a cutlass, not the musket its record names.
    EXPECT_EQ(hit->storedArmsKind, kWeaponCutlass);
}

TEST_F(TownSceneLoadTest, ATreasuryFallenInAnEarlierBattleHoldsNothing) {
    TownLayoutRecord house = Layout(kTypeStreetHouse, kBaseX, kBaseY);
    house.wealthPercent = 10.0f;
    TownLayoutRecord treasury = Layout(kTypeTreasury, kBaseX + 30000, kBaseY);
    treasury.roleBits = 2;
    WriteLayout(1700, {house, treasury});
    TownDamageRecord fallen{};
    fallen.x = treasury.x;
    fallen.y = treasury.y;
    fallen.type = kTypeTreasury;
    fallen.damage = 30;
    fallen.halfDestroyed = 1;
    std::memcpy(fallen.tag, "DAM", 4);
    WriteDamage({fallen});

    ASSERT_EQ(Scene_LoadTown(), 1);
    const Building* building = BuildingAt(treasury.x, treasury.y);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->damage, 30) << "1,030 read: at least half destroyed";
    EXPECT_EQ(building->destroyed, 1);
    EXPECT_EQ(building->moneyLoot, 0);
    EXPECT_EQ(gLandBattle.treasuryRest, 0);
    // Only the house's 10 percent is placed, and the fallen treasury keeps no rest.
    EXPECT_EQ(gLandBattle.moneyPlaced, 1000);
}

TEST_F(TownSceneLoadTest, TheUnloadKeepsTheDamageAndLeavesOnlyThePeopleAboard) {
    WriteLookBank("Graphics/Buildings/AllNations/Barn.AnB", 1, 1);
    TownLayoutRecord barn = Layout(kTypeBarn, kBaseX, kBaseY);
    WriteLayout(1700, {barn, Layout(kTypeRock1, kBaseX + 5000, kBaseY)});
    BeaconRecord houses = Marker(BEACON_SPAWN, kBaseX + 9000, kBaseY);
    houses.recruitedKinds = {0x20, 0};
    houses.minDefenders = 2;
    WriteMarkers("All", 1700, {houses, Marker(BEACON_GUARD, kBaseX + 8000, kBaseY)});
    ASSERT_EQ(Scene_LoadTown(), 1);
    ASSERT_EQ(Units().size(), 2u);
    ASSERT_NE(Scene_LookBank(kTypeBarn, 0), nullptr);
    // Damage set by hand must show up in the damage file written at unload.
    BuildingAt(kBaseX, kBaseY)->damage = 50;
    WorldObject* ship = Obj_Create(OBJ_SHIP);
    LandUnit* aboard = Unit_Create(kUnitPirateGreen, 0, 0, kWeaponCutlass, false, kSidePlayer, "matelot");
    ASSERT_NE(aboard, nullptr);
    // This unit is carried by a ship, so it is not one of the town's people.
    Obj_AttachToCarrier(&aboard->carried.header, ship);

    Scene_UnloadTown();
    EXPECT_EQ(gLoadedTown, -1);
    EXPECT_EQ(gSceneReady, 0);
    EXPECT_TRUE(Buildings().empty());
    EXPECT_TRUE(Props().empty());
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(Units(), std::vector<LandUnit*>{aboard}) << "the town's people are gone, the ship's man stays";
    EXPECT_EQ(Scene_LookBank(kTypeBarn, 0), nullptr);
    const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(Bldg_DamageFilePath(kSceneTown));
    ASSERT_TRUE(bytes);
    const std::vector<TownDamageRecord> file = Bldg_DecodeDamage(*bytes);
    // Only the damaged barn is written. The rock and the undamaged objects add nothing.
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].x, kBaseX);
    EXPECT_EQ(file[0].y, kBaseY);
    EXPECT_EQ(file[0].damage, 50);
    EXPECT_EQ(gTowns[kSceneTown].damagedBuildings, 1);

    // Without a scene there is nothing to write, whatever buildings are about.
    Obj_Create(OBJ_BUILDING);
    // The file is deleted first, so any write by the second unload would show.
    ASSERT_TRUE(File_Delete(Bldg_DamageFilePath(kSceneTown)));
    Scene_UnloadTown();
    EXPECT_FALSE(File_Exists(Bldg_DamageFilePath(kSceneTown)));
    // The stray building stays, because with no scene loaded the unload neither writes the file
    // nor destroys objects.
    EXPECT_EQ(Buildings().size(), 1u);
    EXPECT_EQ(gTowns[kSceneTown].damagedBuildings, 1);
}

TEST_F(TownSceneLoadTest, ATownWithoutFilesHasAnEmptyScene) {
    ASSERT_EQ(Scene_LoadTown(), 1);
    EXPECT_EQ(gSceneReady, 1);
    for (uint32_t type : {OBJ_BUILDING, OBJ_TOWN_PROP, OBJ_BEACON, OBJ_LAND_UNIT})
        EXPECT_EQ(gObjectTypes[type].first, nullptr) << type;
    EXPECT_FALSE(Obj_Resolve(gLandBattle.treasury));
    EXPECT_FALSE(Scene_LoadLayout(kSceneTown, 1700));
    EXPECT_FALSE(Scene_LoadBeacons(kSceneTown, 1700));
    EXPECT_FALSE(Scene_LoadTroops(kSceneTown, 1700));
    // Town -1 and kTownCount are both outside the town table, so every loader returns false.
    for (const int32_t town : {-1, kTownCount}) {
        EXPECT_FALSE(Scene_LoadLayout(town, 1700)) << town;
        EXPECT_FALSE(Scene_LoadBeacons(town, 1700)) << town;
        EXPECT_FALSE(Scene_LoadTroops(town, 1700)) << town;
    }
    gLoadedTown = -1;
    EXPECT_EQ(Scene_LoadTown(), 1) << "no town: an empty scene too";
}

TEST_F(TownSceneLoadTest, YearsBefore1624AreNeverRead) {
    WriteLayout(1624, {Layout(kTypeBarn, kBaseX, kBaseY, 1500, 1800)});
    WriteMarkers("All", 1624, {Marker(BEACON_WATCH, kBaseX, kBaseY, 1500, 1800)});
    WriteTroops(1624, {Troop(kGovernorBit, 0)});
    WriteLayout(1623, {Layout(kTypeBarn, kBaseX, kBaseY, 1500, 1800)});
    // The campaign year is 1623, so no file is read at all, not even those of 1623 or of 1624
    // whose records span that year.
    gDate.year = 1623;
    ASSERT_EQ(Scene_LoadTown(), 1);
    EXPECT_TRUE(Buildings().empty());
    EXPECT_TRUE(Markers().empty());
    EXPECT_TRUE(Units().empty());
}

// A refused ".sf5" reads as missing: the year's ".sf4" stands in for it. Refused marker and troop
// files are missing years.
TEST_F(TownSceneLoadTest, RefusedFilesReadAsMissing) {
    std::vector<uint8_t> cut = Scene_EncodeLayout(std::vector<TownLayoutRecord>{Layout(kTypeBarn, kBaseX, kBaseY)});
    // A cut ".sf5" file is refused, and the same year's ".sf4" is read instead, so a tavern
    // stands.
    cut.resize(cut.size() - 10);
    Put(Named("Data/TownData/", "", 1700, ".sf5"), cut);
    WriteLayout(1700, {Layout(kTypeTavern, kBaseX, kBaseY)}, ".sf4");
    TownLayoutRecord hostile = Layout(kTypeBarn, kBaseX + 5000, kBaseY);
    // Style 9 is past the decoder's limit, so the whole 1690 file is refused.
    hostile.style = 9;
    WriteLayout(1690, {hostile});
    std::vector<uint8_t> markers = Scene_EncodeBeacons(std::vector<BeaconRecord>{Marker(BEACON_WATCH, 0, 0)});
    markers.resize(markers.size() - 1);
    Put(Named("Data/BeaconData/All/", "", 1700, ".BF"), markers);
    std::vector<uint8_t> troops = Scene_EncodeTroops(std::vector<TroopRecord>{Troop(kGovernorBit, 0)});
    // The marker file is one byte short and the troop file has a broken magic, so both years count
    // as missing.
    troops[0] = 'X';
    Put(Named("Data/TroopData/All/", "", 1700, ".TF3"), troops);

    DiagnosticCapture capture;
    ASSERT_EQ(Scene_LoadTown(), 1);
    const std::string lines = capture.Finish();
    ASSERT_EQ(Buildings().size(), 1u);
    EXPECT_EQ(Buildings()[0]->buildingType, static_cast<uint32_t>(kTypeTavern));
    EXPECT_TRUE(Markers().empty());
    EXPECT_TRUE(Units().empty());
    // The log names each refused file.
    for (const char* file : {".sf5", "_1690.sf5", ".BF", ".TF3"})
        EXPECT_NE(lines.find(file), std::string::npos) << file << " is named in\n" << lines;
}

// A restored building or decoration may name a type or style no look has.
TEST_F(TownSceneLoadTest, ObjectsOfUnknownTypesOrStylesGetNoLook) {
    WriteLookBank("Graphics/Buildings/AllNations/Barn.AnB", 1, 1);
    Building* stray = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    // A type no look exists for leaves the object with no animation.
    stray->buildingType = 999;
    Scene_LoadObjectLook(&stray->header);
    EXPECT_EQ(stray->header.anim.anim, nullptr);
    Building* barn = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    // Style 200 has no look, so style 0's bank is used.
    barn->style = 200;
    Scene_LoadObjectLook(&barn->header);
    EXPECT_EQ(BankOf(&barn->header), Scene_LookBank(kTypeBarn, 0)) << "an unknown style is style 0";
    EXPECT_NE(Scene_LookBank(kTypeBarn, 0), nullptr);
    for (const int32_t type : {-3, 187, 4000}) {
        WorldObject* prop = Obj_Create(OBJ_TOWN_PROP);
        Land_AsTownProp(prop)->layoutType = type;
        // For a decoration, the side stands in for the style.
        prop->side = 7;
        Scene_LoadObjectLook(prop);
        EXPECT_EQ(prop->anim.anim, nullptr) << type;
    }
    // A null object and a beacon, which has no look, must return without failing.
    Scene_LoadObjectLook(nullptr);
    Scene_LoadObjectLook(Obj_Create(OBJ_BEACON));
}

TEST_F(TownSceneLoadTest, WithoutAGroundMapNothingIsMade) {
    WriteLayout(1700, {Layout(kTypeBarn, kBaseX, kBaseY)});
    WriteMarkers("All", 1700, {Marker(BEACON_WATCH, kBaseX, kBaseY)});
    WriteTroops(1700, {Troop(kGovernorBit, 0)});
    Surface* const ground = gScratchSurface;
    // With no ground map the load returns 0 and makes nothing. The surface is put back at once so
    // the fixture's teardown finds it.
    gScratchSurface = nullptr;
    EXPECT_EQ(Scene_LoadTown(), 0);
    gScratchSurface = ground;
    EXPECT_EQ(gSceneReady, 0);
    for (uint32_t type : {OBJ_BUILDING, OBJ_TOWN_PROP, OBJ_BEACON, OBJ_LAND_UNIT})
        EXPECT_EQ(gObjectTypes[type].first, nullptr) << type;
}
}  // namespace
