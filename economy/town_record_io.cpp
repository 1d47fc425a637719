/*
 * Converts a TownRecord to and from its fixed 532-byte saved form by running one field table
 * through the generic layout encoder and decoder. Each table entry pairs a saved offset and byte
 * count with a member's offset in memory, so the struct's own layout never has to match the file.
 * The people count is the one saved value not taken from a member: encoding patches it in after
 * the table has run, and decoding reads it back to size the people array. CampaignDate has its own
 * eight-byte table for saving a date alone.
 */
#include "economy/town_record_io.h"

#include <cstddef>
#include <vector>

#include "engine/core/wire.h"

namespace {
// This gives the member's offset in memory; the second column, not this one, decides where the
// bytes sit in the saved record.
#define Member(field) static_cast<uint32_t>(offsetof(TownRecord, field))
// Each row gives the name, the offset in the saved record, the total byte count, how the bytes are
// read and the member offset. For example, factor's 56 bytes are fourteen F32s. Gap rows name no
// member. The date rows move six single bytes starting at month, so month and the five bytes after
// it must stay consecutive in CampaignDate. The people row is written as zeros in place of the
// array. peopleCount has no member and is handled by hand at kTownPeopleCountOffset.
constexpr FieldSpec kTownFields[] = {
    {"x", 0, 4, FieldKind::I32, Member(x)},
    {"y", 4, 4, FieldKind::I32, Member(y)},
    {"beachX", 8, 4, FieldKind::I32, Member(beachX)},
    {"beachY", 12, 4, FieldKind::I32, Member(beachY)},
    {"reserved16", 16, 1, FieldKind::U8, Member(reserved16)},
    {"gap17", 17, 3, FieldKind::Bytes},
    {"dockNode", 20, 4, FieldKind::I32, Member(dockNode)},
    {"portPicture", 24, 1, FieldKind::U8, Member(portPicture)},
    {"gap25", 25, 3, FieldKind::Bytes},
    {"promiseFlag", 28, 4, FieldKind::I32, Member(promiseFlag)},
    {"discount", 32, 4, FieldKind::F32, Member(discount)},
    {"townNumber", 36, 1, FieldKind::U8, Member(townNumber)},
    {"flags", 37, 1, FieldKind::U8, Member(flags)},
    {"nation", 38, 1, FieldKind::U8, Member(nation)},
    {"alertLevel", 39, 1, FieldKind::U8, Member(alertLevel)},
    {"nextUpdate.year", 40, 2, FieldKind::U16, Member(nextUpdate.year)},
    {"nextUpdate.monthToSecond", 42, 6, FieldKind::U8, Member(nextUpdate.month)},
    {"lastVisit.year", 48, 2, FieldKind::U16, Member(lastVisit.year)},
    {"lastVisit.monthToSecond", 50, 6, FieldKind::U8, Member(lastVisit.month)},
    {"intel.firstGood", 56, 1, FieldKind::I8, Member(intel.firstGood)},
    {"intel.lastGood", 57, 1, FieldKind::I8, Member(intel.lastGood)},
    {"intel.sizeClass", 58, 1, FieldKind::I8, Member(intel.sizeClass)},
    {"intel.wealthClass", 59, 1, FieldKind::I8, Member(intel.wealthClass)},
    {"intel.attitudeClass", 60, 1, FieldKind::I8, Member(intel.attitudeClass)},
    {"intel.nation", 61, 1, FieldKind::U8, Member(intel.nation)},
    {"intel.icon", 62, 1, FieldKind::U8, Member(intel.icon)},
    {"intel.governorName", 63, 33, FieldKind::Bytes, Member(intel.governorName)},
    {"missionLists", 96, 6, FieldKind::I16, Member(missionLists)},
    {"goodsOrder", 102, 14, FieldKind::Bytes, Member(goodsOrder)},
    {"factor", 116, 56, FieldKind::F32, Member(factor)},
    {"price", 172, 56, FieldKind::F32, Member(price)},
    {"stock", 228, 56, FieldKind::F32, Member(stock)},
    {"wealth", 284, 4, FieldKind::F32, Member(wealth)},
    {"shipyardCash", 288, 4, FieldKind::I32, Member(shipyardCash)},
    {"marketCash", 292, 4, FieldKind::I32, Member(marketCash)},
    {"size", 296, 2, FieldKind::U16, Member(size)},
    {"recruitsTotal", 298, 2, FieldKind::U16, Member(recruitsTotal)},
    {"arrivals", 300, 2, FieldKind::U16, Member(arrivals)},
    {"shipsGenerated", 302, 2, FieldKind::U16, Member(shipsGenerated)},
    {"pendingReplacements", 304, 2, FieldKind::U16, Member(pendingReplacements)},
    {"huntersAtSea", 306, 2, FieldKind::U16, Member(huntersAtSea)},
    {"shipGenThreshold", 308, 2, FieldKind::U16, Member(shipGenThreshold)},
    {"patrolThreshold", 310, 2, FieldKind::U16, Member(patrolThreshold)},
    {"attitudeBase", 312, 1, FieldKind::I8, Member(attitudeBase)},
    {"attitudeAdjust", 313, 1, FieldKind::I8, Member(attitudeAdjust)},
    {"gap314", 314, 2, FieldKind::Bytes},
    {"people", 316, 4, FieldKind::Zero, Member(people)},
    {"peopleCount", 320, 2, FieldKind::U16},  // the people array's size, set by the codec's caller
    {"menForHire", 322, 6, FieldKind::U16, Member(menForHire)},
    {"startOfYearCounts", 328, 8, FieldKind::U16, Member(startOfYearCounts)},
    {"damagedBuildings", 336, 4, FieldKind::I32, Member(damagedBuildings)},
    {"blocked", 340, 4, FieldKind::I32, Member(blocked)},
    {"shipyardStock", 344, 26, FieldKind::U16, Member(shipyardStock)},
    {"reserved370", 370, 160, FieldKind::Bytes, Member(reserved370)},
    {"buildingsDestroyed", 530, 1, FieldKind::U8, Member(buildingsDestroyed)},
    {"civiliansKilled", 531, 1, FieldKind::U8, Member(civiliansKilled)},
};
#undef Member

// Uses the same six-byte run from month as the town table, after the two-byte year.
constexpr FieldSpec kDateFields[] = {
    {"year", 0, 2, FieldKind::U16, offsetof(CampaignDate, year)},
    {"monthToSecond", 2, 6, FieldKind::U8, offsetof(CampaignDate, month)},
};
constexpr RecordLayout kDateLayout = {"CampaignDate", 8, kDateFields};

constexpr RecordLayout kTownLayout = {"TownRecord", kTownRecordSize, kTownFields};
}  // namespace

// Returns the very table the two codec functions run on, not a copy.
std::span<const TownField> Town_RecordLayout() { return kTownFields; }

void CampaignDate_Encode(const CampaignDate& date, Writer& writer) { Layout_Encode(kDateLayout, &date, writer, {}); }

CampaignDate CampaignDate_Decode(Reader& reader) {
    CampaignDate date{};
    Layout_Decode(kDateLayout, reader, &date, {});
    return date;
}

// Encodes into a separate writer so the finished 532 bytes can be patched with the people count at
// offset 320 before they are appended. For example, a town with 12 people saves 12 there, whatever
// the zeroed people row wrote. A size above 65,535 keeps only its low 16 bits.
void Town_Encode(const TownRecord& town, Writer& writer) {
    Writer record;
    record.reserve(kTownRecordSize);
    Layout_Encode(kTownLayout, &town, record, {});
    std::vector<uint8_t> bytes = record.take();
    Wire_StoreU16(bytes.data() + kTownPeopleCountOffset, static_cast<uint16_t>(town.people.size()));
    writer.bytes(bytes);
}

bool Town_Decode(Reader& reader, TownRecord& town) {
    // Takes the whole record before decoding anything; a short reader returns false with town
    // untouched.
    const std::span<const uint8_t> bytes = reader.take(kTownRecordSize);
    if (!reader.ok()) return false;
    // Decodes into a fresh record and moves it over town, so any member the table does not name
    // comes back as its default rather than keeping town's old value.
    TownRecord decoded{};
    Reader record(bytes);
    Layout_Decode(kTownLayout, record, &decoded, {});
    // A saved count of 3 gives three default OfficerCandidate entries for the caller to fill.
    decoded.people.assign(Wire_LoadU16(bytes.data() + kTownPeopleCountOffset), OfficerCandidate{});
    town = std::move(decoded);
    return true;
}
