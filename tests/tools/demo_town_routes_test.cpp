// The demo towns' street networks read back as the land battle loads them: every demo town finds
// its network in any campaign year, every street leads everywhere, and no street runs through a
// building of the demo layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/gfx/math.h"
#include "landbattle/town_files.h"
#include "landbattle/unit_move.h"
#include "runtime/building_outlines.h"
#include "runtime/clock.h"
#include "runtime/geo_shape.h"
#include "runtime/town_scene_state.h"
#include "ships/nav_search.h"
#include "tests/tools/demo_folder_suite.h"
#include "tools/demo_land.h"

namespace {
// The year is substituted for the layout pattern's %d in Footprints, giving one file per demo
// year.
struct RouteTown {
    int32_t town;
    const char* layout;  // the layout files' pattern
};
constexpr RouteTown kRouteTowns[] = {
    {75, "Data/TownData/Tortuga_%d.sf5"},
    {31, "Data/TownData/Havana_%d.sf4"},
    {48, "Data/TownData/Port Royal_%d.sf5"},
};
constexpr size_t kRouteNodes = 18;  // the placeholder and 17 street corners
// The step, in map units, between checked points along a street: a 200-unit street is checked at
// 0, 64, 128 and 192.
constexpr int32_t kStreetSample = 64;
// Map units per outline cell, scaling outline bounds into the layout's coordinates in Footprints.
constexpr int32_t kOutlineUnits = 16;

class DemoTownRoutes : public DemoFolderSuite {
protected:
    // LoadFor overwrites these two globals, so they are captured here and put back when the test
    // ends.
    DemoTownRoutes() : savedTown_(gLoadedTown), savedYear_(gDate.year) {}
    // The network is freed before the globals are restored, so no test inherits another's loaded
    // streets.
    ~DemoTownRoutes() override {
        Land_FreeRouteNetwork();
        gLoadedTown = savedTown_;
        gDate.year = savedYear_;
    }

    // The loader reads the town and year from these globals, so both must be set before the call.
    static bool LoadFor(int32_t town, int32_t year) {
        gLoadedTown = town;
        gDate.year = year;
        return Land_LoadRouteNetwork();
    }

    // Around every building of the town's layouts of all demo years, the circle its footprint
    // stays within whichever way it turns.
    struct Footprint {
        int32_t x;
        int32_t y;
        double radius;
    };
    // Records from every demo year are pooled, so a street must clear the buildings of all years
    // at once; records whose outline is missing are skipped.
    static std::vector<Footprint> Footprints(const RouteTown& town) {
        std::vector<Footprint> footprints;
        for (const uint16_t year : kDemoLandYears) {
            char path[96];
            std::snprintf(path, sizeof path, town.layout, year);
            std::vector<TownLayoutRecord> records;
            EXPECT_TRUE(Scene_ReadLayoutFile(path, records)) << path;
            for (const TownLayoutRecord& r : records) {
                const VfShape* shape = gBuildingOutlines[static_cast<size_t>(r.type)][r.style];
                if (!shape) continue;
                // For bounds right 3 and bottom 2, side is 4 cells, or 64 units; times the square
                // root of one half, that gives a radius of about 45.25, half the diagonal of a
                // 64-unit square.
                const int32_t side = std::max(shape->bounds.right, shape->bounds.bottom) + 1;
                footprints.push_back({r.x, r.y, side * kOutlineUnits * std::sqrt(0.5)});
            }
        }
        return footprints;
    }

    int32_t savedTown_;
    int32_t savedYear_;
};

// For each town and year, the network must hold kRouteNodes nodes and a full next-hop matrix of 18
// by 18, that is 324 entries.
TEST_F(DemoTownRoutes, EveryDemoTownFindsItsStreetsInAnyCampaignYear) {
    for (const RouteTown& town : kRouteTowns) {
        for (const int32_t year : {1624, 1680, 1720}) {
            SCOPED_TRACE(std::to_string(town.town) + " in " + std::to_string(year));
            ASSERT_TRUE(LoadFor(town.town, year));
            EXPECT_EQ(gTownRoutes.size(), kRouteNodes);
            EXPECT_EQ(gTownRouteMatrix.size(), kRouteNodes * kRouteNodes);
        }
    }
    EXPECT_FALSE(LoadFor(0, 1680)) << "a town without a demo layout has no streets";
}

// Node 0 is skipped; every ordered pair of corners, including a corner to itself, must yield a
// walk of at least one step.
TEST_F(DemoTownRoutes, EveryStreetCornerLeadsToEveryOther) {
    ASSERT_TRUE(LoadFor(kRouteTowns[0].town, 1680));
    std::vector<int32_t> list(kRouteListCapacity);
    for (int32_t from = 1; from < static_cast<int32_t>(kRouteNodes); ++from) {
        for (int32_t to = 1; to < static_cast<int32_t>(kRouteNodes); ++to) {
            EXPECT_GT(Nav_WalkNextHopMatrix(gTownRoutes, gTownRouteMatrix, from, to, list), 0) << from << " to " << to;
        }
    }
}

// The outlines must be loaded before Footprints reads gBuildingOutlines.
TEST_F(DemoTownRoutes, NoStreetRunsThroughABuilding) {
    Outline_LoadAll();
    for (const RouteTown& town : kRouteTowns) {
        ASSERT_TRUE(LoadFor(town.town, 1680));
        const std::vector<Footprint> footprints = Footprints(town);
        ASSERT_FALSE(footprints.empty());
        for (const NavNode& a : gTownRoutes) {
            for (const int32_t b : a.neighbours) {
                // A neighbour of 0 marks an empty slot, not a street.
                if (b == 0) continue;
                const NavNode& c = gTownRoutes[static_cast<size_t>(b)];
                const int32_t length = Math_Distance(a.x, a.y, c.x, c.y);
                for (int32_t d = 0; d <= length; d += kStreetSample) {
                    // Sixty-four-bit products keep the offset from overflowing; for a at (0,0), c
                    // at (200,0) and d of 64, the point is (64,0).
                    const int64_t x = a.x + int64_t{c.x - a.x} * d / length;
                    const int64_t y = a.y + int64_t{c.y - a.y} * d / length;
                    for (const Footprint& f : footprints) {
                        // The test is strict, so a point lying exactly on a footprint's circle
                        // fails.
                        EXPECT_GT(std::hypot(static_cast<double>(x - f.x), static_cast<double>(y - f.y)), f.radius)
                            << "town " << town.town << ", street " << a.index << "-" << b;
                    }
                }
            }
        }
    }
    Outline_FreeAll();
}
}  // namespace
