// The demo towns' battlefield files read back through the land battle's readers, under the names
// the town scene tries: layouts (Havana's in the older format), markers ("All" or the alert
// variants) and troops, for the first year read and the default start year.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/math.h"
#include "landbattle/town_files.h"
#include "runtime/camera.h"
#include "runtime/towns.h"
#include "tests/tools/demo_folder_suite.h"
#include "tools/demo_land.h"

namespace {
constexpr uint8_t kLandTortuga = 75;
constexpr uint8_t kLandHavana = 31;
constexpr uint8_t kLandPortRoyal = 48;
constexpr int16_t kLandBarracks = 1;
// How far from its town's point anything of a demo town may stand, in world units.
constexpr int32_t kLandTownReach = 30000;

bool LandNearTown(uint8_t town, int32_t x, int32_t y) {
    return std::abs(x - gTowns[town].x) < kLandTownReach && std::abs(y - gTowns[town].y) < kLandTownReach;
}

std::string LandMagic(const std::string& path) {
    const auto bytes = File_ReadWhole(path);
    if (!bytes || bytes->size() < 4) return "";
    return std::string(bytes->begin(), bytes->begin() + 4);
}

class DemoLandFiles : public DemoFolderSuite {};

struct LandLayoutCase {
    uint8_t town;
    uint16_t year;
    const char* path;
    const char* magic;
    size_t count;
};

TEST_F(DemoLandFiles, LayoutsReadBackUnderTheNamesTheSceneTries) {
    const LandLayoutCase cases[] = {
        {kLandTortuga, 1624, "Data/TownData/Tortuga_1624.sf5", "SF05", 16},
        {kLandTortuga, 1625, "Data/TownData/Tortuga_1625.sf5", "SF05", 2},
        {kLandHavana, 1624, "Data/TownData/Havana_1624.sf4", "SF04", 16},
        {kLandHavana, 1625, "Data/TownData/Havana_1625.sf4", "SF04", 2},
        {kLandPortRoyal, 1624, "Data/TownData/Port Royal_1624.sf5", "SF05", 16},
        {kLandPortRoyal, 1625, "Data/TownData/Port Royal_1625.sf5", "SF05", 2},
    };
    for (const LandLayoutCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LandMagic(c.path), c.magic);
        std::vector<TownLayoutRecord> records;
        ASSERT_TRUE(Scene_ReadLayoutFile(c.path, records));
        ASSERT_EQ(records.size(), c.count);
        for (const TownLayoutRecord& r : records) {
            EXPECT_EQ(r.ownerTown, c.town);
            EXPECT_TRUE(r.firstYear <= c.year && c.year < r.lastYear) << "type " << r.type;
            EXPECT_TRUE(LandNearTown(c.town, r.x, r.y)) << "type " << r.type;
        }
    }
    // The scene tries ".sf5" first: Havana has none, so its older file is the one read.
    EXPECT_FALSE(File_Exists("Data/TownData/Havana_1624.sf5"));
}

// Havana's older file holds the same plan as the others, whole-number percents and all.
TEST_F(DemoLandFiles, TheOlderLayoutKeepsThePlan) {
    for (const uint16_t year : kDemoLandYears) {
        std::vector<TownLayoutRecord> current, older;
        ASSERT_TRUE(Scene_ReadLayoutFile("Data/TownData/Tortuga_" + std::to_string(year) + ".sf5", current));
        ASSERT_TRUE(Scene_ReadLayoutFile("Data/TownData/Havana_" + std::to_string(year) + ".sf4", older));
        ASSERT_EQ(current.size(), older.size());
        for (size_t k = 0; k < current.size(); ++k) {
            const TownLayoutRecord& a = current[k];
            const TownLayoutRecord& b = older[k];
            SCOPED_TRACE(a.type);
            EXPECT_EQ(a.type, b.type);
            // Havana's barracks alone has a place of its own, above the beach.
            if (a.type != kLandBarracks) {
                EXPECT_EQ(a.x - gTowns[kLandTortuga].x, b.x - gTowns[kLandHavana].x);
                EXPECT_EQ(a.y - gTowns[kLandTortuga].y, b.y - gTowns[kLandHavana].y);
            }
            EXPECT_EQ(a.angle, b.angle);
            EXPECT_EQ(a.wealthPercent, b.wealthPercent);
            EXPECT_EQ(a.jewelPercent, b.jewelPercent);
            EXPECT_EQ(a.productionPercent, b.productionPercent);
            EXPECT_EQ(a.stockPercent, b.stockPercent);
            EXPECT_EQ(a.roleBits, b.roleBits);
            EXPECT_EQ(a.mortarDirections, b.mortarDirections);
            EXPECT_EQ(a.armsCount, b.armsCount);
        }
    }
}

// Over both years a town has one key building, one treasury and two fort towers with mortars, the
// second within a mortar's reach of both landing places.
TEST_F(DemoLandFiles, EachTownHasItsKeyBuildingTreasuryAndFort) {
    for (const char* name : {"Tortuga", "Havana", "Port Royal"}) {
        SCOPED_TRACE(name);
        const char* extension = std::strcmp(name, "Havana") == 0 ? ".sf4" : ".sf5";
        std::vector<TownLayoutRecord> all;
        for (const uint16_t year : kDemoLandYears) {
            std::vector<TownLayoutRecord> records;
            ASSERT_TRUE(Scene_ReadLayoutFile(
                std::string("Data/TownData/") + name + "_" + std::to_string(year) + extension, records));
            all.insert(all.end(), records.begin(), records.end());
        }
        const auto count = [&](auto pred) { return std::count_if(all.begin(), all.end(), pred); };
        EXPECT_EQ(count([](const TownLayoutRecord& r) { return r.roleBits == 1; }), 1);
        EXPECT_EQ(count([](const TownLayoutRecord& r) { return r.roleBits == 2; }), 1);
        EXPECT_EQ(count([](const TownLayoutRecord& r) { return r.type == 48 && r.mortarDirections != 0; }), 2);
        EXPECT_EQ(count([](const TownLayoutRecord& r) { return r.type == 20; }), 1);
    }
}

// A mortar of Tortuga's battery covers each landing place: within a bomb's reach and its arc.
TEST_F(DemoLandFiles, TortugasBatteryCoversItsLandingPlaces) {
    constexpr int32_t kBombReach = 9600;
    constexpr int kArcHalfWidth = 32;
    std::vector<TownLayoutRecord> layout;
    std::vector<BeaconRecord> markers;
    ASSERT_TRUE(Scene_ReadLayoutFile("Data/TownData/Tortuga_1624.sf5", layout));
    ASSERT_TRUE(Scene_ReadBeaconFile("Data/BeaconData/All/Tortuga_1624.BF", markers));
    const auto covers = [](const TownLayoutRecord& fort, const BeaconRecord& place) {
        if (Math_ApproxDistance(fort.x, fort.y, place.x, place.y) > kBombReach) return false;
        const uint8_t bearing = Math_HeadingTo(place.x, place.y, fort.x, fort.y);
        for (int direction = 0; direction < 8; ++direction) {
            const auto offset = static_cast<int8_t>(static_cast<uint8_t>(bearing - direction * 32));
            if ((fort.mortarDirections >> direction & 1) && std::abs(offset) <= kArcHalfWidth) return true;
        }
        return false;
    };
    int places = 0;
    for (const BeaconRecord& place : markers) {
        if (place.kind < 8 || place.kind > 19) continue;
        ++places;
        EXPECT_TRUE(std::any_of(layout.begin(), layout.end(), [&](const TownLayoutRecord& r) {
            return r.type == 48 && covers(r, place);
        })) << place.name;
    }
    EXPECT_EQ(places, 2);
}

// The guns of a landing party fire at a building from no farther than 4,000 units, and their own
// shell's blast reaches 1,920: halfway between Havana's battery above the beach and its barracks
// they can break both without walking into the town.
TEST_F(DemoLandFiles, HavanasBatteryAndBarracksAreInTheGunsReachOfOnePlace) {
    constexpr int32_t kGunReach = 4000;
    constexpr int32_t kShellBlast = 1920;
    std::vector<TownLayoutRecord> layout;
    std::vector<BeaconRecord> markers;
    ASSERT_TRUE(Scene_ReadLayoutFile("Data/TownData/Havana_1624.sf4", layout));
    ASSERT_TRUE(Scene_ReadBeaconFile("Data/BeaconData/Aware/Havana_Aware_1624.BF", markers));
    const auto chest = std::find_if(markers.begin(), markers.end(), [](const BeaconRecord& m) { return m.kind == 20; });
    ASSERT_NE(chest, markers.end());
    const auto fromChest = [&](const TownLayoutRecord& r) { return Math_Distance(r.x, r.y, chest->x, chest->y); };
    const TownLayoutRecord* battery = nullptr;
    const TownLayoutRecord* barracks = nullptr;
    for (const TownLayoutRecord& r : layout) {
        if (r.type == 48 && (!battery || fromChest(r) < fromChest(*battery))) battery = &r;
        if (r.type == kLandBarracks) barracks = &r;
    }
    ASSERT_NE(battery, nullptr);
    ASSERT_NE(barracks, nullptr);
    const int32_t x = (battery->x + barracks->x) / 2;
    const int32_t y = (battery->y + barracks->y) / 2;
    for (const TownLayoutRecord* target : {battery, barracks}) {
        const int32_t distance = Math_Distance(x, y, target->x, target->y);
        EXPECT_GT(distance, kShellBlast) << target->type;
        EXPECT_LE(distance, kGunReach) << target->type;
    }
}

// The landing centres the view on the treasure chest: every landing place lies in that view with
// room round it for its boat's men, out of the view's edges where the mouse scrolls instead of
// selecting.
TEST_F(DemoLandFiles, TheViewOnTheChestShowsEveryLandingPlace) {
    constexpr int32_t kRoomForTheBoat = 1600;  // 100 pixels across, 50 down
    for (const char* path : {"Data/BeaconData/All/Tortuga_1624.BF", "Data/BeaconData/All/Port Royal_1624.BF",
                             "Data/BeaconData/Unaware/Havana_Unaware_1624.BF"}) {
        SCOPED_TRACE(path);
        std::vector<BeaconRecord> markers;
        ASSERT_TRUE(Scene_ReadBeaconFile(path, markers));
        const auto chest =
            std::find_if(markers.begin(), markers.end(), [](const BeaconRecord& m) { return m.kind == 20; });
        ASSERT_NE(chest, markers.end());
        int places = 0;
        for (const BeaconRecord& place : markers) {
            if (place.kind < 8 || place.kind > 19) continue;
            ++places;
            EXPECT_LE(std::abs(place.x - chest->x), kBattleHalfViewX - kRoomForTheBoat) << place.name;
            EXPECT_LE(std::abs(place.y - chest->y), kBattleHalfViewY - kRoomForTheBoat) << place.name;
        }
        EXPECT_EQ(places, 2);
    }
}

struct LandMarkerCase {
    uint8_t town;
    const char* path;
    size_t count;
    int guardMinimum;  // -1: no guard post in the file
};

// Every file's links name markers of the same file and group: names are resolved file by file.
TEST_F(DemoLandFiles, MarkersReadBackWithTheirLinksResolvedInTheirFile) {
    const LandMarkerCase cases[] = {
        {kLandTortuga, "Data/BeaconData/All/Tortuga_1624.BF", 6, 3},
        {kLandTortuga, "Data/BeaconData/All/Tortuga_1625.BF", 2, -1},
        {kLandPortRoyal, "Data/BeaconData/All/Port Royal_1624.BF", 6, 3},
        {kLandPortRoyal, "Data/BeaconData/All/Port Royal_1625.BF", 2, -1},
        {kLandHavana, "Data/BeaconData/Unaware/Havana_Unaware_1624.BF", 6, 1},
        {kLandHavana, "Data/BeaconData/Aware/Havana_Aware_1624.BF", 6, 3},
        {kLandHavana, "Data/BeaconData/Pre/Havana_Pre_1624.BF", 6, 6},
        {kLandHavana, "Data/BeaconData/Pre/Havana_Pre_1625.BF", 2, -1},
    };
    for (const LandMarkerCase& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<BeaconRecord> markers;
        ASSERT_TRUE(Scene_ReadBeaconFile(c.path, markers));
        ASSERT_EQ(markers.size(), c.count);
        for (const BeaconRecord& m : markers) {
            EXPECT_TRUE(LandNearTown(c.town, m.x, m.y)) << m.name;
            for (const char* link : m.links) {
                if (link[0] == '\0') continue;
                EXPECT_TRUE(std::any_of(markers.begin(), markers.end(),
                                        [&](const BeaconRecord& other) {
                                            return std::strcmp(other.name, link) == 0 && other.linkGroup == m.linkGroup;
                                        }))
                    << m.name << " links " << link;
            }
        }
        const auto guard =
            std::find_if(markers.begin(), markers.end(), [](const BeaconRecord& m) { return m.kind == 1; });
        EXPECT_EQ(guard == markers.end() ? -1 : guard->minDefenders, c.guardMinimum);
        if (c.count == 6) {
            for (const int16_t kind : {4, 8, 20})
                EXPECT_TRUE(std::any_of(markers.begin(), markers.end(),
                                        [kind](const BeaconRecord& m) { return m.kind == kind; }))
                    << "kind " << kind;
        }
    }
    // With no file for every alert state, the scene reads Havana's variant by its alert.
    EXPECT_FALSE(File_Exists("Data/BeaconData/All/Havana_1624.BF"));
}

TEST_F(DemoLandFiles, TroopsMakeATownOfSoldiersOfficersCiviliansAndOneGovernor) {
    for (const char* name : {"Tortuga", "Havana", "Port Royal"}) {
        for (const uint16_t year : kDemoLandYears) {
            const std::string path = std::string("Data/TroopData/All/") + name + "_" + std::to_string(year) + ".TF3";
            SCOPED_TRACE(path);
            std::vector<TroopRecord> groups;
            ASSERT_TRUE(Scene_ReadTroopFile(path, groups));
            int percent = 0;
            std::vector<int> kinds;
            for (const TroopRecord& g : groups) {
                percent += g.percentage;
                const int kind = Scene_TroopKind(g.kindBit);
                EXPECT_TRUE(kind >= 1 && kind <= 10) << g.name;
                kinds.push_back(kind);
                if (kind == 1) {
                    EXPECT_EQ(Scene_TroopWeapon(g.weaponCode), 27) << "soldiers carry muskets";
                }
                if (kind == 3) {
                    EXPECT_EQ(g.percentage, 0) << "a percentage of 0 makes exactly one governor";
                }
            }
            // Havana keeps a third of its armed men; the others their full garrison.
            EXPECT_EQ(percent, std::string(name) == "Havana" ? (year == kDemoLandBaseYear ? 30 : 40) : 100);
            for (const int kind : {1, 2, 3, 4}) EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 1) << kind;
        }
    }
}
}  // namespace
