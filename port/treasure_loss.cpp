#include <algorithm>
#include <cstdint>

#include "engine/core/random.h"
#include "port/port_time.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/treasure_list.h"
#include "ships/ship_object.h"

namespace {
constexpr int32_t kTopCaptainRating = 20;

// A governor's promise guards a town's treasure; a beach has no governor, so nothing guards it.
bool Promised(int32_t place) {
    return place >= 0 && place < kTownCount && gTowns[static_cast<size_t>(place)].promiseFlag != 0;
}

void DugUpByOthers(TreasureRecord& record) {
    record.pesosLost += record.pesosBuried;
    record.jewelsLost += record.jewelsBuried;
    record.pesosBuried = 0;
    record.jewelsBuried = 0;
}
}  // namespace

// Without a flagship there is no captain to measure the thieves against: nothing is lost.
void Treasure_LoseToOthers(int n) {
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship || n <= 0) return;
    const int32_t chance = std::max(0, kTopCaptainRating - Ship_From(flagship)->captainRating);
    TreasureRecord* record = gCampaign.treasureHead;
    for (uint32_t i = 0; record && i < gCampaign.treasureCount; ++i, record = record->next) {
        if (!Promised(record->place) && chance > Rand_Next() % n) DugUpByOthers(*record);
        if (record->next == gCampaign.treasureHead) break;
    }
}
