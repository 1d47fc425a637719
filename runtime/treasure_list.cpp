/*
 * Keeps the buried-treasure records in a std::list that owns them and links them into the circular
 * doubly linked ring whose head and count live in gCampaign. Treasure_AddRecord checks the place,
 * then either merges the amounts into the record Treasure_FindPlace finds or links a new copy in
 * front of the head, which is the ring's end. Treasure_Unlink only detaches a record, while
 * Treasure_Release also destroys its stored node. Treasure_ClearAll drops the ring and every
 * stored node at once, so a pointer to a released or cleared record must not be used again.
 */
#include "runtime/treasure_list.h"

#include <list>

#include "engine/core/debug_link.h"
#include "runtime/beach_table.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"

namespace {
// The records' storage: list nodes keep their addresses while the ring links them.
std::list<TreasureRecord> gTreasureStore;

// Town indices below kPlaceCount are accepted directly; any other value is accepted only when the
// beach table resolves it, and Treasure_AddRecord refuses the rest.
bool NamesAPlace(int32_t place) { return (place >= 0 && place < kPlaceCount) || Beach_FromPlace(place) != nullptr; }

// Only the four amounts are summed; the held record keeps its place and its links.
void MergeInto(TreasureRecord& held, const TreasureRecord& added) {
    held.pesosBuried += added.pesosBuried;
    held.jewelsBuried += added.jewelsBuried;
    held.pesosLost += added.pesosLost;
    held.jewelsLost += added.jewelsLost;
}

// emplace_back also copies the record's next and prev, so both are set before the record is
// reachable from the ring.
TreasureRecord* LinkCopy(const TreasureRecord& record) {
    TreasureRecord& added = gTreasureStore.emplace_back(record);
    TreasureRecord*& head = gCampaign.treasureHead;
    if (!head) {
        added.next = added.prev = &added;
        head = &added;
        gCampaign.treasureCount = 1;
        return &added;
    }
    // Inserting between the head and its predecessor puts the new record at the ring's end, so
    // Treasure_FindPlace meets older records first.
    added.next = head;
    added.prev = head->prev;
    head->prev->next = &added;
    head->prev = &added;
    ++gCampaign.treasureCount;
    return &added;
}
}  // namespace

TreasureRecord* Treasure_AddRecord(const TreasureRecord& record) {
    if (!NamesAPlace(record.place)) {
        Debug_Printf("Treasure record refused: place %d names no town or beach.\n", record.place);
        return nullptr;
    }
    if (TreasureRecord* held = Treasure_FindPlace(record.place)) {
        MergeInto(*held, record);
        return held;
    }
    if (gCampaign.treasureHead && gCampaign.treasureCount >= kTreasureRecordLimit) return nullptr;
    return LinkCopy(record);
}

TreasureRecord* Treasure_FindPlace(int32_t place) {
    TreasureRecord* record = gCampaign.treasureHead;
    // The walk ends after treasureCount records or on coming back round to the head, whichever
    // comes first, so it stops even when the count and the ring disagree.
    for (uint32_t i = 0; record && i < gCampaign.treasureCount; ++i, record = record->next) {
        if (record->place == place) return record;
        if (record->next == gCampaign.treasureHead) break;
    }
    return nullptr;
}

void Treasure_Unlink(TreasureRecord* record) {
    // A null next marks a record that is not in the ring, so unlinking it a second time changes
    // nothing.
    if (!record || !record->next) return;
    TreasureRecord*& head = gCampaign.treasureHead;
    // A record that links to itself is the only member, so removing it leaves the ring empty.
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

void Treasure_Release(TreasureRecord* record) {
    Treasure_Unlink(record);
    // The node is matched by address, so only this record is destroyed, even when another record
    // holds the same place and amounts.
    gTreasureStore.remove_if([record](const TreasureRecord& stored) { return &stored == record; });
}

uint32_t Treasure_MapValue(const TreasureRecord& record) {
    // For example, 500 pesos buried, 200 lost and 3 jewels buried give (700 + 300) / 10 = 100; the
    // division truncates.
    return (record.pesosBuried + record.pesosLost + 100 * (record.jewelsBuried + record.jewelsLost)) / 10;
}

void Treasure_ClearAll() {
    gCampaign.treasureHead = nullptr;
    gCampaign.treasureCount = 0;
    gTreasureStore.clear();
}
