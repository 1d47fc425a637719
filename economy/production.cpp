#include "economy/production.h"

#include "runtime/towns.h"

namespace {
// Full stores slow production down: the factor applied for the stock before the change.
double StockDamping(float stock) {
    if (stock <= 200.0f) {
        return 1.0;
    }
    if (stock <= 400.0f) {
        return 0.6;
    }
    if (stock <= 600.0f) {
        return 0.4;
    }
    if (stock <= 800.0f) {
        return 0.1;
    }
    return stock <= 1000.0f ? 0.01 : 0.0001;
}
}  // namespace

void Town_ProduceDaily(uint8_t town) {
    TownRecord& record = gTowns[town];
    if (record.size == 0) {
        return;
    }
    for (int g = 0; g < kGoodCount; ++g) {
        double delta = (static_cast<double>(record.factor[g]) - 1.0) * gGoodDailyRate[g] * record.size * 0.05;
        delta *= StockDamping(record.stock[g]);
        record.stock[g] = static_cast<float>(record.stock[g] + delta);
        record.price[g] = gGoodBaseValue[g] / record.factor[g];
    }
    Town_SortGoodsByStock(town, record.goodsOrder);
}
