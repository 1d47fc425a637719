#pragma once
// The campaign's buried-treasure records: a ring in gCampaign (head and count) of 28-byte records,
// at most one per place where pesos and jewels lie buried or were dug up by others.
#include <cstddef>
#include <cstdint>

constexpr size_t kTreasureRecordSize = 28;
constexpr uint32_t kTreasureRecordLimit = 1000;

struct TreasureRecord {
    TreasureRecord* next;
    TreasureRecord* prev;
    // A town 0..84 or the beach 85 + k.
    int32_t place;
    uint32_t pesosBuried;
    uint32_t jewelsBuried;
    // Dug up by others: still counted in a map's value.
    uint32_t pesosLost;
    uint32_t jewelsLost;
};

// Adds the record's amounts to the record of its place, or links a copy of it at the end of the
// ring while it holds fewer than 1,000. Returns the record that now holds the amounts; null when
// the list is full or the place names no town or beach of the table (one diagnostic line).
TreasureRecord* Treasure_AddRecord(const TreasureRecord& record);
// Takes the record out of the ring and uncounts it; the record itself stays stored.
void Treasure_Unlink(TreasureRecord* record);
// Takes the record out of the ring and frees it.
void Treasure_Release(TreasureRecord* record);
// The first record of the ring at the place, or null.
TreasureRecord* Treasure_FindPlace(int32_t place);
// What a map of the record sells for: a jewel counts as 100 pesos, the map a tenth of it all.
uint32_t Treasure_MapValue(const TreasureRecord& record);
// Empties the ring and frees its records.
void Treasure_ClearAll();
