#pragma once
// The campaign's buried-treasure records: a ring in gCampaign (head and count) of 28-byte records
// whose payload the treasure maps will name; until then the payload is carried as it stands.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kTreasureRecordSize = 28;

struct TreasureRecord {
    TreasureRecord* next;
    TreasureRecord* prev;
    std::array<uint8_t, kTreasureRecordSize - 8> payload;
};

// Links a copy of the record at the end of the campaign's ring and counts it.
void Treasure_AddRecord(const TreasureRecord& record);
// Takes the record out of the ring and uncounts it; the record itself stays stored.
void Treasure_Unlink(TreasureRecord* record);
// Empties the ring and frees its records.
void Treasure_ClearAll();
