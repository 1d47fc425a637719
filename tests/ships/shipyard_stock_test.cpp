// A town's yard stock, drawn from the table's bounds by the town's size.
#include "ships/shipyard_stock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "runtime/towns.h"

namespace {
// The one town record that every test here overwrites; the fixture puts it back afterwards.
constexpr uint8_t kTown = 20;

class ShipyardStockTest : public ::testing::Test {
protected:
    // The record is copied when the fixture is built and written back in the destructor, so the
    // size and stock these tests set never reach later tests that read gTowns.
    ShipyardStockTest() : saved_(gTowns[kTown]) {}
    ~ShipyardStockTest() override { gTowns[kTown] = saved_; }

private:
    TownRecord saved_;
};

TEST_F(ShipyardStockTest, TheTownsSizeChoosesTheColumn) {
    const struct {
        uint16_t size;
        int column;
    } cases[] = {{0, 0},    {499, 0},  {500, 1},  {999, 1},  {1000, 2},
                 {1500, 3}, {1999, 3}, {2000, 4}, {2001, 4}, {65535, 4}};
    // The cases show the cut points: 499 and 500 straddle the first, 999 and 1000 the second, and
    // 1999 and 2000 the last. Every size from 2000 up to 65535 stays in column 4.
    for (const auto& c : cases) EXPECT_EQ(Yard_StockColumn(c.size), c.column) << c.size;
}

// Each word is a draw below its bound (munitions one more), in row order, one draw per row.
TEST_F(ShipyardStockTest, EachWordIsADrawBelowItsRowsBound) {
    for (uint16_t size : {100, 700, 1200, 1800, 5000}) {
        const auto column = static_cast<size_t>(Yard_StockColumn(size));
        gTowns[kTown].size = size;
        // Seeding again with the same value replays the sequence the generator just used, so the
        // loop below redraws its values in the same order.
        Rand_Seed(size);
        Yard_GenerateTownStock(kTown);
        Rand_Seed(size);
        for (size_t row = 0; row < kYardStockRows; ++row) {
            // A zero bound in the table is raised to 1, so that row's word is draw % 1, which is
            // always 0.
            const int32_t bound = std::max(kShipyardStockTable[row][column], 1);
            const int draw = Rand_Next() % bound;
            EXPECT_EQ(gTowns[kTown].shipyardStock[row], row == kYardStockMunitions ? draw + 1 : draw)
                << size << " row " << row;
        }
    }
}

TEST_F(ShipyardStockTest, NoYardEverHoldsAGalleonAndFrigatesOnlyInTheLargestTowns) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        Rand_Seed(seed);
        // Sizes step by 13 from 0 to 2587, so every column is reached.
        gTowns[kTown].size = static_cast<uint16_t>(seed * 13);
        Yard_GenerateTownStock(kTown);
        const auto& stock = gTowns[kTown].shipyardStock;
        EXPECT_EQ(stock[kYardStockFirstShip], 0);
        if (gTowns[kTown].size < 2000) {
            EXPECT_EQ(stock[kYardStockFirstShip + 1], 0);
        }
        // Munitions are stored as a draw plus one, so the word is never 0.
        EXPECT_GE(stock[kYardStockMunitions], 1);
        EXPECT_LE(stock[kYardStockMunitions], 4);
    }
}

TEST_F(ShipyardStockTest, APlaceOutsideTheTableKeepsEverything) {
    // After seeding, neither call for a place outside the table may draw. The next value must
    // equal the first draw after a fresh seed of 7.
    Rand_Seed(7);
    Yard_GenerateTownStock(85);
    Yard_GenerateTownStock(-1);
    const int next = Rand_Next();
    Rand_Seed(7);
    EXPECT_EQ(next, Rand_Next());
}

TEST_F(ShipyardStockTest, AStockWordCountsNoMoreThanItsRowsLargestBound) {
    const struct {
        int row;
        uint16_t word;
        uint16_t counted;
    } cases[] = {{0, 60000, 8}, {2, 1, 1}, {2, 500, 1}, {7, 65535, 6}, {7, 3, 3}, {12, 9, 4}};
    // The cap clamps a word to its row's largest bound and keeps smaller words. Row 7 takes 65535
    // down to 6 but keeps 3, and row 2 counts 1 even for 500.
    for (const auto& c : cases) EXPECT_EQ(Yard_StockCap(c.row, c.word), c.counted) << c.row << " " << c.word;
}
}  // namespace
