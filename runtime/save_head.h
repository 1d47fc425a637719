#pragma once
// Where the seven saved games lie, "SavedGames/%02d.sav", and the 248-byte header each file starts
// with: its name and description, which the slot lists show without reading the rest, and the
// counts and campaign state the reader checks first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/clock.h"
#include "runtime/record_layout.h"

constexpr int kSaveSlotCount = 7;
constexpr char kSaveMagic[4] = {'B', 'M', 'K', '5'};
constexpr size_t kSaveHeaderSize = 248;
constexpr size_t kSaveNameSize = 64;
constexpr size_t kSaveDescriptionSize = 128;

struct SaveHeader {
    std::array<char, 4> magic;
    std::array<char, kSaveNameSize> name;
    std::array<char, kSaveDescriptionSize> description;
    uint32_t recordCount;
    uint32_t nodeTotal;
    uint32_t townCount;
    uint32_t tickerCount;
    uint32_t screenId;
    int32_t sceneMode;
    CampaignDate date;
    uint32_t flags;
    int32_t focusId;
    uint32_t reserved;
    uint32_t stepCounterLow;
    uint32_t stepCounterHigh;
};

extern const RecordLayout kSaveHeaderLayout;  // 248 bytes

// The path of slot 0..6.
std::string Save_SlotPath(int slot);
