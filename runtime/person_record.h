#pragma once
// A named person as the ships, the towns and the missions hand it to the land units: a name and
// eight bytes the unit keeps (the five skills and the portrait among them).
#include <cstddef>
#include <cstdint>

#include "runtime/record_layout.h"

constexpr size_t kPersonRecordSize = 72;
constexpr size_t kPersonNameBytes = 64;

struct PersonRecord {
    char name[kPersonNameBytes];  // Windows-1252; a file may leave it without its NUL
    uint8_t byte64;
    uint8_t skills[5];  // numbered 1..5 in this order
    uint8_t portrait;   // an entry of the officers' portrait bank
    uint8_t extra;
};
static_assert(sizeof(PersonRecord) == kPersonRecordSize);
extern const RecordLayout kPersonRecordLayout;

// Puts the text in the record's name, cut to 63 bytes and a NUL.
void Person_SetName(PersonRecord& record, const char* name);
