/*
 * Tests the wind maps: their file image of 60 maps (five alternatives per month, at month × 5),
 * the month pick by chance, the start of a month, loads that fail, the blend step toward the
 * target map, and bilinear sampling between cell centres. Each test starts in a temporary game
 * folder with a "data" folder, random seed 7 and a calm current map, so that chance-driven picks
 * repeat from run to run. TearDown frees the loaded maps so that the next test loads afresh.
 */
#include "ships/wind_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "tests/support/temp_folder.h"

namespace {
// World units per wind cell: column c's centre lies at c × kCell + kHalf, which is where the
// sampling tests aim.
constexpr int32_t kCell = 1 << 23;
constexpr int32_t kHalf = kCell / 2;

class WindTest : public ::testing::Test {
protected:
    void SetUp() override {
        File_SetGameFolder(folder.path());
        File_CreateFolder("data");
        Rand_Seed(7);
        // Starts every test from all-zero cells, so cells a test does not set read as calm.
        gWindCurrent = WindMap{};
    }
    void TearDown() override { Wind_FreeMaps(); }

    static void SetCell(int32_t column, int32_t row, uint8_t strength, uint8_t direction) {
        // Cells are stored row by row; for example, (3, 2) is index 2 × kWindColumns + 3.
        WindCell& cell = gWindCurrent.cells[static_cast<size_t>(row * kWindColumns + column)];
        cell.strength = strength;
        cell.direction = direction;
    }
    static void Sample(int32_t x, int32_t y, int* direction, int* strength) {
        uint8_t d = 0;
        uint8_t s = 0;
        Wind_Sample(x, y, &d, &s);
        *direction = d;
        *strength = s;
    }

    TempFolder folder;
};

// Each alternative marked by its place in the file: chance 100 for the wanted one.
std::vector<WindMap> MarkedMaps() {
    std::vector<WindMap> maps(kWindMapCount);
    for (size_t i = 0; i < maps.size(); ++i) {
        // Marks both ends of each map with its index i, so a misplaced block shows at either end.
        maps[i].cells[0].strength = static_cast<uint8_t>(i);
        maps[i].cells[kWindCellCount - 1].direction = static_cast<uint8_t>(200 - i);
    }
    return maps;
}

TEST_F(WindTest, EachAlternativeLiesAtItsMonthAndIndexInTheFile) {
    std::vector<WindMap> maps = MarkedMaps();
    std::vector<uint8_t> image = Wind_EncodeMaps(maps);
    ASSERT_EQ(image.size(), 156480u);
    // Alternative 3 of month 7 begins at (7 x 5 + 3) x 2,608; its first cell follows the 4-byte head.
    EXPECT_EQ(image[38 * 2608 + 4], 38);
    // The last cell's direction mark is expected two bytes before the end of that map's block.
    EXPECT_EQ(image[38 * 2608 + 2607 - 2], 200 - 38);

    std::vector<WindMap> decoded;
    ASSERT_TRUE(Wind_DecodeMaps(image, decoded));
    // Re-encoding what was decoded must give the same bytes back.
    EXPECT_EQ(Wind_EncodeMaps(decoded), image);
}

TEST_F(WindTest, MonthPickFollowsTheChances) {
    std::vector<WindMap> maps = MarkedMaps();
    maps[4 * 5 + 0].chance = 100;  // May: always the first
    maps[6 * 5 + 2].chance = 0;    // July: all zero, always the fifth
    maps[9 * 5 + 0].chance = 200;  // October: 200 then 56 more wraps to 0, then 100 at the third
    maps[9 * 5 + 1].chance = 56;
    maps[9 * 5 + 2].chance = 100;
    ASSERT_TRUE(Wind_WriteMapsFile("data/winds.wmp", maps));
    Wind_LoadMaps(0);
    for (int draw = 0; draw < 20; ++draw) {
        // May's block starts at 4 × 5 = 20; July's all-zero chances fall through to its fifth map,
        // 6 × 5 + 4 = 34.
        EXPECT_EQ(Wind_PickMonthMap(4), &gWindMaps[20]);
        EXPECT_EQ(Wind_PickMonthMap(6), &gWindMaps[34]);
    }
    // 200 always succeeds at the first test.
    EXPECT_EQ(Wind_PickMonthMap(9), &gWindMaps[45]);
}

TEST_F(WindTest, EvenChancesGiveEveryAlternativeSometimes) {
    std::vector<WindMap> maps(kWindMapCount);
    for (WindMap& map : maps) map.chance = 20;
    ASSERT_TRUE(Wind_WriteMapsFile("data/winds.wmp", maps));
    Wind_LoadMaps(0);
    std::vector<int> seen(5, 0);
    // The offset from month 2's first map (index 10) gives the alternative, 0 to 4.
    for (int draw = 0; draw < 500; ++draw) ++seen[static_cast<size_t>(Wind_PickMonthMap(2) - &gWindMaps[10])];
    for (int count : seen) EXPECT_GT(count, 0);
    EXPECT_GT(seen[0], seen[4]);  // the first has 1 in 5; the last only what the others leave
}

TEST_F(WindTest, StartOfCampaignTakesThisMonthAndAimsAtTheNext) {
    std::vector<WindMap> maps = MarkedMaps();
    for (WindMap& map : maps) map.chance = 100;
    ASSERT_TRUE(Wind_WriteMapsFile("data/winds.wmp", maps));
    Wind_LoadMaps(3);
    // Chance 100 takes April's first map, whose cell 0 carries its index, 3 × 5 + 0 = 15.
    EXPECT_EQ(gWindCurrent.cells[0].strength, 15);
    Wind_StartMonth(11);
    // December's first map is index 11 × 5 = 55.
    EXPECT_EQ(gWindCurrent.cells[0].strength, 55);
    EXPECT_EQ(gWindTarget, &gWindMaps[0]);  // December's next month is January
}

TEST_F(WindTest, MissingOrShortFileLeavesACalmSea) {
    for (bool shortFile : {false, true}) {
        if (shortFile) {
            // One byte short of the full 156,480-byte image.
            ASSERT_TRUE(File_Write("data/winds.wmp", std::vector<uint8_t>(156479, 90)));
        }
        gWindCurrent.cells[5].strength = 77;
        Wind_LoadMaps(5);
        // Even a failed load leaves a full table of maps, so the month can still start.
        ASSERT_EQ(gWindMaps.size(), kWindMapCount);
        Wind_StartMonth(5);
        int direction = -1;
        int strength = -1;
        Sample(100'000'000, 80'000'000, &direction, &strength);
        EXPECT_EQ(strength, 0) << shortFile;
        EXPECT_EQ(direction, 0) << shortFile;
    }
}

TEST_F(WindTest, BlendStepMovesOneStepTowardTheTarget) {
    struct Case {
        uint8_t fromStrength, toStrength, fromDirection, toDirection, strength, direction;
    };
    const Case cases[] = {
        {10, 20, 0, 128, 11, 1},     // opposite direction turns clockwise
        {10, 5, 0, 129, 9, 255},     // just past opposite turns counter-clockwise
        {30, 30, 250, 10, 30, 251},  // across zero the short way
        {30, 30, 10, 250, 30, 9},   {0, 0, 40, 40, 0, 40},
    };
    WindMap target;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case uses its own cell, so one blend step checks them all at once.
        gWindCurrent.cells[i] = {cases[i].fromStrength, cases[i].fromDirection, {}};
        target.cells[i] = {cases[i].toStrength, cases[i].toDirection, {}};
    }
    gWindTarget = &target;
    Wind_BlendStep();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(gWindCurrent.cells[i].strength, cases[i].strength) << i;
        EXPECT_EQ(gWindCurrent.cells[i].direction, cases[i].direction) << i;
    }
    // A second step moves one more unit in the same turning sense: 1 to 2, and 255 to 254.
    Wind_BlendStep();
    EXPECT_EQ(gWindCurrent.cells[0].direction, 2);
    EXPECT_EQ(gWindCurrent.cells[1].direction, 254);
}

TEST_F(WindTest, SampleAtACellCentreGivesTheCell) {
    SetCell(3, 2, 100, 64);
    SetCell(4, 2, 250, 32);
    int direction = 0;
    int strength = 0;
    Sample(3 * kCell + kHalf, 2 * kCell + kHalf, &direction, &strength);
    EXPECT_EQ(direction, 64);
    EXPECT_NEAR(strength, 100, 1);
    Sample(4 * kCell + kHalf, 2 * kCell + kHalf, &direction, &strength);
    EXPECT_NEAR(direction, 32, 1);  // the sine table's rounding
    // The stored strength of 250 reads back as 160.
    EXPECT_EQ(strength, 160);       // capped
}

TEST_F(WindTest, SampleBlendsBilinearlyBetweenCentres) {
    // Opposite winds of equal strength cancel halfway between the centres.
    SetCell(5, 5, 80, 64);
    SetCell(6, 5, 80, 192);
    int direction = -1;
    int strength = -1;
    // x = 6 × kCell is halfway between the centres of columns 5 and 6.
    Sample(6 * kCell, 5 * kCell + kHalf, &direction, &strength);
    EXPECT_EQ(strength, 0);
    EXPECT_EQ(direction, 0);

    // A quarter of the way from an eastward 100 toward a calm cell: 75 east.
    SetCell(8, 9, 100, 64);
    // A quarter cell east of column 8's centre gives column 8 a weight of 0.75, so 100 × 0.75 =
    // 75.
    Sample(8 * kCell + kHalf + kCell / 4, 9 * kCell + kHalf, &direction, &strength);
    EXPECT_EQ(direction, 64);
    EXPECT_NEAR(strength, 75, 1);

    // Halfway along both axes between four cells, one blowing south: a quarter of it.
    SetCell(10, 10, 120, 128);
    // 11 × kCell is halfway between the centres of cells 10 and 11 on both axes, so cell (10, 10)
    // weighs 0.5 × 0.5, and 120 × 0.25 = 30.
    Sample(11 * kCell, 11 * kCell, &direction, &strength);
    EXPECT_EQ(direction, 128);
    EXPECT_NEAR(strength, 30, 1);
}

TEST_F(WindTest, SamplesNearTheWestAndNorthEdgesUseTheEdgeCell) {
    SetCell(0, 0, 90, 160);
    int direction = 0;
    int strength = 0;
    // Points west or north of the first centre, under kHalf, have no centre on that side, so they
    // read cell (0, 0) unblended.
    for (auto [x, y] : {std::pair{0, 0}, {kHalf - 1, 10}, {10, kHalf - 1}}) {
        Sample(x, y, &direction, &strength);
        EXPECT_NEAR(direction, 160, 1) << x << "," << y;
        EXPECT_NEAR(strength, 90, 1) << x << "," << y;
    }
    SetCell(30, 20, 50, 16);
    // This point lies about 30.99 and 20.98 cells in, nearly half a cell past cell (30, 20)'s
    // centre, and is expected to read that cell's wind unchanged.
    Sample(260'000'000, 176'000'000, &direction, &strength);
    EXPECT_NEAR(direction, 16, 1);
    EXPECT_NEAR(strength, 50, 1);
}

TEST_F(WindTest, DemoFileHoldsASteadyWindEverywhere) {
    // A strength of 96 and a direction of 80 in every cell, as the assertions below expect.
    ASSERT_TRUE(Wind_WriteDemoFile("data/winds.wmp", 96, 80));
    Wind_LoadMaps(8);
    Wind_StartMonth(8);
    // One blend step toward the next month is expected to leave the steady wind as it was.
    Wind_BlendStep();
    int direction = 0;
    int strength = 0;
    Sample(122'880'000, 81'920'000, &direction, &strength);
    EXPECT_NEAR(direction, 80, 1);
    EXPECT_NEAR(strength, 96, 1);
}
}  // namespace
