#include "runtime/treasure_list.h"

#include <list>

#include "runtime/campaign.h"

namespace {
// The records' storage: list nodes keep their addresses while the ring links them.
std::list<TreasureRecord> gTreasureStore;
}  // namespace

void Treasure_AddRecord(const TreasureRecord& record) {
    TreasureRecord& added = gTreasureStore.emplace_back(record);
    TreasureRecord*& head = gCampaign.treasureHead;
    if (!head) {
        added.next = added.prev = &added;
        head = &added;
    } else {
        added.next = head;
        added.prev = head->prev;
        head->prev->next = &added;
        head->prev = &added;
    }
    ++gCampaign.treasureCount;
}

void Treasure_Unlink(TreasureRecord* record) {
    if (!record || !record->next) return;
    TreasureRecord*& head = gCampaign.treasureHead;
    if (record->next == record) {
        head = nullptr;
    } else {
        record->prev->next = record->next;
        record->next->prev = record->prev;
        if (head == record) head = record->next;
    }
    record->next = record->prev = nullptr;
    if (gCampaign.treasureCount > 0) --gCampaign.treasureCount;
}

void Treasure_ClearAll() {
    gCampaign.treasureHead = nullptr;
    gCampaign.treasureCount = 0;
    gTreasureStore.clear();
}
