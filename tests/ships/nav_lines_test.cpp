#include "ships/nav_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/shell/app_shell.h"
#include "runtime/campaign_map.h"
#include "runtime/terrain_map.h"

namespace {
constexpr size_t kRowBytes = kSeaMaskRowWords * 4;

// World coordinates of the middle of a mask cell.
int32_t CellX(int32_t cx) {
    return static_cast<int32_t>((int64_t{cx} * kWorldWidth + kWorldWidth / 2) / kSeaMaskWidth);
}
int32_t CellY(int32_t cy) {
    return static_cast<int32_t>((int64_t{cy} * kWorldHeight + kWorldHeight / 2) / kSeaMaskHeight);
}

class RouteLineTest : public ::testing::Test {
protected:
    RouteLineTest() { gExploredMask.bytes.assign(kRowBytes * kSeaMaskHeight, 0); }
    ~RouteLineTest() override {
        gExploredMask.bytes.clear();
        gSeaChart.clear();
    }

    // Cells of row cy from x0 to x1 become sea.
    static void Sea(int32_t cy, int32_t x0, int32_t x1) {
        for (int32_t cx = x0; cx <= x1; ++cx) {
            gExploredMask.bytes[static_cast<size_t>(cy) * kRowBytes + static_cast<size_t>(cx / 8)] |=
                static_cast<uint8_t>(0x80 >> (cx % 8));
        }
    }

    static bool Clear(int32_t x1, int32_t x2, int32_t cy = 10) {
        return Route_IsClearAtSea(CellX(x1), CellY(cy), CellX(x2), CellY(cy));
    }
};

TEST_F(RouteLineTest, LinesMayEndOnLandButNotCrossItBetweenSeas) {
    Sea(10, 10, 20);
    Sea(10, 25, 30);
    struct Case {
        const char* what;
        int32_t from;
        int32_t to;
        bool clear;
    };
    const Case cases[] = {
        {"sea to sea", 11, 19, true},      {"land, sea, land", 5, 22, true},
        {"sea, land, sea", 15, 27, false}, {"sea, land and the last cell sea", 18, 25, false},
        {"land only", 0, 8, false},        {"one land cell", 3, 3, false},
        {"one sea cell", 12, 12, true},    {"backwards across land", 27, 15, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Clear(c.from, c.to), c.clear) << c.what;
}

TEST_F(RouteLineTest, PointsOutsideTheMaskAreLand) {
    gExploredMask.bytes.clear();  // no mask: every cell inside counts as sea
    EXPECT_TRUE(Route_IsClearAtSea(1000, 1000, 2000000, 3000000));
    EXPECT_FALSE(Route_IsClearAtSea(-5000000, 1000, -1000000, 1000));
    EXPECT_FALSE(Route_IsClearAtSea(kWorldWidth + 10, 5, kWorldWidth + 5000000, 5));
    // Sea inside, then outside the world: ends on land after sea.
    EXPECT_TRUE(Route_IsClearAtSea(kWorldWidth - 100000, 5, kWorldWidth + 5000000, 5));
}

TEST_F(RouteLineTest, DiagonalLinesStepTheLongerAxisEveryCell) {
    // A diagonal of sea cells from (40, 40) to (44, 44) is clear; a land cell in it is a gap.
    for (int32_t i = 40; i <= 44; ++i) Sea(i, i, i);
    EXPECT_TRUE(Route_IsClearAtSea(CellX(40), CellY(40), CellX(44), CellY(44)));
    gExploredMask.bytes[42 * kRowBytes + 42 / 8] = 0;
    EXPECT_FALSE(Route_IsClearAtSea(CellX(40), CellY(40), CellX(44), CellY(44)));
}

// A chart of five nodes along row 10, cells 12, 16, 20, 24, 28.
std::array<int32_t, 5> ChartOnRow10() {
    gSeaChart.assign(6, NavNode{});
    std::array<int32_t, 5> list{};
    for (int32_t i = 1; i <= 5; ++i) {
        gSeaChart[static_cast<size_t>(i)].x = CellX(8 + 4 * i);
        gSeaChart[static_cast<size_t>(i)].y = CellY(10);
        list[static_cast<size_t>(i - 1)] = i;
    }
    return list;
}

TEST_F(RouteLineTest, PruningCutsTheRouteWhereTheEndsCanBeSeen) {
    std::array<int32_t, 5> list = ChartOnRow10();
    Sea(10, 10, 30);
    EXPECT_EQ(Route_PrunePath(CellX(10), CellY(10), CellX(30), CellY(10), list, 5), 0);  // straight
    EXPECT_EQ(Route_PrunePath(CellX(10), CellY(10), CellX(30), CellY(10), list, 0), 0);
    // Land at cells 14 and 26.
    gExploredMask.bytes.assign(kRowBytes * kSeaMaskHeight, 0);
    Sea(10, 10, 13);
    Sea(10, 15, 25);
    Sea(10, 27, 30);
    // From cell 10 nothing past cell 13 is seen; toward cell 30 only from beyond cell 26.
    EXPECT_EQ(Route_PrunePath(CellX(10), CellY(10), CellX(30), CellY(10), list, 5), 5);
    // Between the two strips of land the goal is seen directly; without the direct test the tail
    // ends at node 2 (cell 16), and the start sees node 2 too.
    list = {1, 2, 3, 4, 5};
    EXPECT_EQ(Route_PrunePath(CellX(17), CellY(10), CellX(25), CellY(10), list, 5), 0);
    list = {1, 2, 3, 4, 5};
    EXPECT_EQ(Route_PrunePathInNetwork(gSeaChart, CellX(17), CellY(10), CellX(25), CellY(10), list, 5), 1);
    EXPECT_EQ(list[0], 2);
}

TEST_F(RouteLineTest, TheHeadIsCutOnlyFromTheSea) {
    std::array<int32_t, 5> list = ChartOnRow10();
    Sea(10, 15, 25);
    // The goal at cell 29 is land and the start at 11 is land: nothing is cut.
    EXPECT_EQ(Route_PrunePathInNetwork(gSeaChart, CellX(11), CellY(10), CellX(29), CellY(10), list, 5), 5);
    // With sea beyond the land at 26 too, a start on sea at cell 15 sees nodes 2 to 4 but not
    // node 5 across the land: the head is cut to node 4.
    Sea(10, 27, 30);
    EXPECT_EQ(Route_PrunePathInNetwork(gSeaChart, CellX(15), CellY(10), CellX(29), CellY(10), list, 5), 2);
    EXPECT_EQ(list[0], 4);
    EXPECT_EQ(list[1], 5);
}

class RouteGridTest : public ::testing::Test {
protected:
    RouteGridTest() {
        gScreenId = SCREEN_SAILING;
        gTerrainArea = {0, 0, 100 * 2560, 100 * 2560};
        pixels.assign(100 * 100, 0);  // code 0: deep water, class 12
        terrain = {100, 100, 100, 8, pixels.data()};
    }
    ~RouteGridTest() override {
        gScreenId = SCREEN_SEA_MAP;
        gTerrainArea = {};
    }
    // A land column (code row 7: class 10) at map x.
    void LandColumn(int32_t mapX) {
        for (int32_t y = 0; y < 100; ++y) pixels[static_cast<size_t>(y) * 100 + static_cast<size_t>(mapX)] = 7 << 3;
    }
    std::vector<uint8_t> pixels;
    SurfaceDesc terrain;
};

TEST_F(RouteGridTest, TheWalkBracketsTheFirstObstacle) {
    const int32_t step = 2560;
    LandColumn(40);
    LandColumn(41);
    EXPECT_FALSE(Route_IsPointClear(terrain, 40 * step + 10, 5 * step, kRouteBlockingClasses));
    EXPECT_TRUE(Route_IsPointClear(terrain, 40 * step + 10, 5 * step, 0x400 ^ kRouteBlockingClasses));
    EXPECT_TRUE(Route_IsPointClear(terrain, -50, 5 * step, kRouteBlockingClasses));  // off the map
    int32_t fromX = 10 * step;
    int32_t fromY = 5 * step;
    int32_t toX = 90 * step;
    int32_t toY = 5 * step;
    EXPECT_FALSE(Route_WalkGrid(terrain, &fromX, &fromY, &toX, &toY, kRouteBlockingClasses, step));
    EXPECT_EQ(fromX, 40 * step);
    EXPECT_EQ(toX, 42 * step);
    EXPECT_EQ(fromY, 5 * step);
    // Short of the land the line is clear; the goal point itself is never tested.
    fromX = 10 * step;
    toX = 40 * step + 10;
    EXPECT_TRUE(Route_WalkGrid(terrain, &fromX, &fromY, &toX, &toY, kRouteBlockingClasses, step));
    // Diagonal: y is the main axis on equal counts.
    fromX = 30 * step;
    fromY = 0;
    toX = 50 * step;
    toY = 20 * step;
    EXPECT_FALSE(Route_WalkGrid(terrain, &fromX, &fromY, &toX, &toY, kRouteBlockingClasses, step));
    EXPECT_EQ(fromX, 40 * step);
    EXPECT_EQ(fromY, 10 * step);
}

TEST_F(RouteGridTest, GridPruningUsesTheWalkAsItsSight) {
    const int32_t step = 2560;
    gSeaChart.assign(4, NavNode{});
    gSeaChart[1] = NavNode{1, 20 * step, 50 * step, {}, {}, 0, 0, 0};
    gSeaChart[2] = NavNode{2, 50 * step, 20 * step, {}, {}, 0, 0, 0};
    gSeaChart[3] = NavNode{3, 80 * step, 50 * step, {}, {}, 0, 0, 0};
    std::array<int32_t, 3> list = {1, 2, 3};
    EXPECT_EQ(Route_PrunePathOnGrid(terrain, 10 * step, 50 * step, 90 * step, 50 * step, list, 3, kRouteBlockingClasses,
                                    step),
              0);
    // A wall at x 50 from y 30 down: only node 2 passes above it.
    for (int32_t y = 30; y < 100; ++y) pixels[static_cast<size_t>(y) * 100 + 50] = 7 << 3;
    EXPECT_EQ(Route_PrunePathOnGrid(terrain, 10 * step, 50 * step, 90 * step, 50 * step, list, 3, kRouteBlockingClasses,
                                    step),
              1);
    EXPECT_EQ(list[0], 2);
    gSeaChart.clear();
}
}  // namespace
