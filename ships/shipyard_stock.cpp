/*
 * Fills a town's shipyard stock with random counts bounded by a table of rows against five
 * town-size columns, and caps stored counts at a row's largest entry.
 */
#include "ships/shipyard_stock.h"

#include <algorithm>

#include "engine/core/random.h"
#include "runtime/towns.h"

const ShipyardStockTable kShipyardStockTable = {{
    {4, 5, 6, 7, 8},
    {3, 4, 5, 6, 7},
    {0, 0, 0, 0, 1},
    {0, 0, 0, 1, 2},
    {0, 0, 1, 2, 3},
    {0, 1, 2, 3, 4},
    {1, 2, 3, 4, 5},
    {2, 3, 4, 5, 6},
    {10, 15, 21, 28, 36},
    {15, 30, 45, 60, 75},
    {15, 30, 45, 60, 75},
    {15, 30, 45, 60, 75},
    {1, 2, 3, 3, 4},
}};

int Yard_StockColumn(uint16_t size) {
    constexpr std::array<uint16_t, kYardSizeBands - 1> kBandTops = {500, 1000, 1500, 2000};
    // Sizes below 500 give column 0, 500 to 999 give 1, and 2000 or more give 4.
    const auto band = std::upper_bound(kBandTops.begin(), kBandTops.end(), size);
    return static_cast<int>(band - kBandTops.begin());
}

void Yard_GenerateTownStock(int32_t town) {
    if (town < 0 || town >= kTownCount) return;
    TownRecord& record = gTowns[static_cast<size_t>(town)];
    record.shipyardStock.fill(0);
    const auto column = static_cast<size_t>(Yard_StockColumn(record.size));
    for (size_t row = 0; row < kYardStockRows; ++row) {
        // A draw lies in 0..bound-1, so a zero entry gives 0; the munitions row adds 1 so it never
        // stocks none.
        const int32_t bound = std::max(kShipyardStockTable[row][column], 1);
        const int32_t draw = Rand_Next() % bound;
        record.shipyardStock[row] = static_cast<uint16_t>(row == kYardStockMunitions ? draw + 1 : draw);
    }
}

uint16_t Yard_StockCap(int row, uint16_t word) {
    const auto& bounds = kShipyardStockTable[static_cast<size_t>(row)];
    // The cap is the row's largest entry across all size columns, whatever the town's size.
    return static_cast<uint16_t>(std::min<int32_t>(word, *std::max_element(bounds.begin(), bounds.end())));
}
