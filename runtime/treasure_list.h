#pragma once
// The campaign's buried-treasure records: a ring in gCampaign (head and count) of 28-byte records,
// one per place where pesos and jewels lie buried or were dug up by others.
#include <cstddef>
#include <cstdint>

constexpr size_t kTreasureRecordSize = 28;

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

// Links a copy of the record at the end of the campaign's ring and counts it.
void Treasure_AddRecord(const TreasureRecord& record);
// Takes the record out of the ring and uncounts it; the record itself stays stored.
void Treasure_Unlink(TreasureRecord* record);
// Empties the ring and frees its records.
void Treasure_ClearAll();
