#include "economy/production.h"

#include "economy/towns.h"
#include "economy/world_seams.h"
#include "economy/year_records.h"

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

void Town_ProduceAllDaily() {
    for (int town = 0; town < kTownCount; ++town) {
        Town_ProduceDaily(static_cast<uint8_t>(town));
    }
}

bool Town_NeedsHunter(uint8_t town) {
    const TownRecord& record = gTowns[town];
    return town < kCaribbeanTownCount && record.size != 0 && record.blocked == 0 &&
           record.huntersAtSea == 0 && Town_GetAttitudeLevel(town) == 0;
}

void Town_SendHunter(uint8_t town) {
    if (Npc_SpawnTownHunter(town)) {
        ++gTowns[town].huntersAtSea;
    }
}

void Town_RunDayStart(uint8_t town, const CampaignDate& today) {
    if (Town_IsYearlyUpdateDue(town, today)) {
        Town_RunYearlyUpdate(town);
    }
    if (Town_NeedsHunter(town)) {
        Town_SendHunter(town);
    }
}
