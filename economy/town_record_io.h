#pragma once
// The 532-byte saved form of a TownRecord, used by the save game and the world snapshots. The
// people array is saved by its owner after the record; the record carries only its count.
#include <cstdint>
#include <span>

#include "runtime/record_layout.h"
#include "runtime/towns.h"

class Reader;
class Writer;

constexpr uint32_t kTownRecordSize = 532;
// Where the record keeps the count of its people (u16).
constexpr uint32_t kTownPeopleCountOffset = 320;

using TownField = FieldSpec;

// Every field and gap of the record in offset order, covering all 532 bytes; the one table
// both Town_Encode and Town_Decode run on.
std::span<const TownField> Town_RecordLayout();

// Writes the record's 532 bytes (the people pointer as 0).
void Town_Encode(const TownRecord& town, Writer& writer);
// Reads 532 bytes over the record; the people array gets the saved count of empty entries for
// the caller to fill. False (record unchanged) when the reader runs short.
bool Town_Decode(Reader& reader, TownRecord& town);

void CampaignDate_Encode(const CampaignDate& date, Writer& writer);
CampaignDate CampaignDate_Decode(Reader& reader);
