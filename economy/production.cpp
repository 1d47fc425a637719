#include "economy/production.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// A factor of 0 (or one so small the quotient leaves the float range) would store an infinite
// price that every reader of prices must then survive; the price field's largest value stands in.
// A good worth nothing stays worth nothing, even where it is not produced at all.
float PriceOf(float baseValue, float factor) {
    const double price = static_cast<double>(baseValue) / factor;
    if (std::isnan(price)) {
        return 0.0f;
    }
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(price, -kLargest, kLargest));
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
        record.price[g] = PriceOf(gGoodBaseValue[g], record.factor[g]);
    }
    Town_SortGoodsByStock(town, record.goodsOrder);
}
