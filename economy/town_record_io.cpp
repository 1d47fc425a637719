#include "economy/town_record_io.h"

#include <cstring>

#include "engine/core/wire.h"

namespace {
constexpr TownField kTownFields[] = {
    {"x", 0, 4},
    {"y", 4, 4},
    {"beachX", 8, 4},
    {"beachY", 12, 4},
    {"reserved16", 16, 1},
    {"gap17", 17, 3},
    {"dockNode", 20, 4},
    {"portPicture", 24, 1},
    {"gap25", 25, 3},
    {"promiseFlag", 28, 4},
    {"discount", 32, 4},
    {"townNumber", 36, 1},
    {"flags", 37, 1},
    {"nation", 38, 1},
    {"alertLevel", 39, 1},
    {"nextUpdate", 40, 8},
    {"lastVisit", 48, 8},
    {"intel.firstGood", 56, 1},
    {"intel.lastGood", 57, 1},
    {"intel.sizeClass", 58, 1},
    {"intel.wealthClass", 59, 1},
    {"intel.attitudeClass", 60, 1},
    {"intel.nation", 61, 1},
    {"intel.icon", 62, 1},
    {"intel.governorName", 63, 33},
    {"missionLists", 96, 6},
    {"goodsOrder", 102, 14},
    {"factor", 116, 56},
    {"price", 172, 56},
    {"stock", 228, 56},
    {"wealth", 284, 4},
    {"shipyardCash", 288, 4},
    {"marketCash", 292, 4},
    {"size", 296, 2},
    {"recruitsTotal", 298, 2},
    {"arrivals", 300, 2},
    {"shipsGenerated", 302, 2},
    {"pendingReplacements", 304, 2},
    {"huntersAtSea", 306, 2},
    {"shipGenThreshold", 308, 2},
    {"patrolThreshold", 310, 2},
    {"attitudeBase", 312, 1},
    {"attitudeAdjust", 313, 1},
    {"gap314", 314, 2},
    {"people", 316, 4},
    {"peopleCount", 320, 2},
    {"menForHire", 322, 6},
    {"startOfYearCounts", 328, 8},
    {"damagedBuildings", 336, 4},
    {"blocked", 340, 4},
    {"shipyardStock", 344, 26},
    {"reserved370", 370, 160},
    {"buildingsDestroyed", 530, 1},
    {"civiliansKilled", 531, 1},
};

template <typename T, size_t N>
void WriteFloats(Writer& writer, const std::array<T, N>& values) {
    for (T v : values) {
        writer.f32(v);
    }
}

template <size_t N>
void WriteU16s(Writer& writer, const std::array<uint16_t, N>& values) {
    for (uint16_t v : values) {
        writer.u16(v);
    }
}

template <size_t N>
void ReadFloats(Reader& reader, std::array<float, N>& values) {
    for (float& v : values) {
        v = reader.f32();
    }
}

template <size_t N>
void ReadU16s(Reader& reader, std::array<uint16_t, N>& values) {
    for (uint16_t& v : values) {
        v = reader.u16();
    }
}

void EncodeIntel(const TownIntel& intel, Writer& writer) {
    writer.i8(intel.firstGood);
    writer.i8(intel.lastGood);
    writer.i8(intel.sizeClass);
    writer.i8(intel.wealthClass);
    writer.i8(intel.attitudeClass);
    writer.u8(intel.nation);
    writer.u8(intel.icon);
    writer.bytes({reinterpret_cast<const uint8_t*>(intel.governorName), sizeof intel.governorName});
}

void DecodeIntel(Reader& reader, TownIntel& intel) {
    intel.firstGood = reader.i8();
    intel.lastGood = reader.i8();
    intel.sizeClass = reader.i8();
    intel.wealthClass = reader.i8();
    intel.attitudeClass = reader.i8();
    intel.nation = reader.u8();
    intel.icon = reader.u8();
    reader.bytes({reinterpret_cast<uint8_t*>(intel.governorName), sizeof intel.governorName});
}

void EncodeHead(const TownRecord& town, Writer& writer) {
    writer.i32(town.x);
    writer.i32(town.y);
    writer.i32(town.beachX);
    writer.i32(town.beachY);
    writer.u8(town.reserved16);
    writer.zeros(3);
    writer.i32(town.dockNode);
    writer.u8(town.portPicture);
    writer.zeros(3);
    writer.i32(town.promiseFlag);
    writer.f32(town.discount);
    writer.u8(town.townNumber);
    writer.u8(town.flags);
    writer.u8(town.nation);
    writer.u8(town.alertLevel);
    CampaignDate_Encode(town.nextUpdate, writer);
    CampaignDate_Encode(town.lastVisit, writer);
    EncodeIntel(town.intel, writer);
    for (int16_t list : town.missionLists) {
        writer.i16(list);
    }
    writer.bytes(town.goodsOrder);
}

void EncodeTail(const TownRecord& town, Writer& writer) {
    WriteFloats(writer, town.factor);
    WriteFloats(writer, town.price);
    WriteFloats(writer, town.stock);
    writer.f32(town.wealth);
    writer.i32(town.shipyardCash);
    writer.i32(town.marketCash);
    for (uint16_t v : {town.size, town.recruitsTotal, town.arrivals, town.shipsGenerated,
                       town.pendingReplacements, town.huntersAtSea, town.shipGenThreshold,
                       town.patrolThreshold}) {
        writer.u16(v);
    }
    writer.i8(town.attitudeBase);
    writer.i8(town.attitudeAdjust);
    writer.zeros(2);
    writer.u32(0);
    writer.u16(static_cast<uint16_t>(town.people.size()));
    WriteU16s(writer, town.menForHire);
    WriteU16s(writer, town.startOfYearCounts);
    writer.i32(town.damagedBuildings);
    writer.i32(town.blocked);
    WriteU16s(writer, town.shipyardStock);
    writer.bytes(town.reserved370);
    writer.u8(town.buildingsDestroyed);
    writer.u8(town.civiliansKilled);
}

void DecodeHead(Reader& reader, TownRecord& town) {
    town.x = reader.i32();
    town.y = reader.i32();
    town.beachX = reader.i32();
    town.beachY = reader.i32();
    town.reserved16 = reader.u8();
    reader.skip(3);
    town.dockNode = reader.i32();
    town.portPicture = reader.u8();
    reader.skip(3);
    town.promiseFlag = reader.i32();
    town.discount = reader.f32();
    town.townNumber = reader.u8();
    town.flags = reader.u8();
    town.nation = reader.u8();
    town.alertLevel = reader.u8();
    town.nextUpdate = CampaignDate_Decode(reader);
    town.lastVisit = CampaignDate_Decode(reader);
    DecodeIntel(reader, town.intel);
    for (int16_t& list : town.missionLists) {
        list = reader.i16();
    }
    reader.bytes(town.goodsOrder);
}

void DecodeTail(Reader& reader, TownRecord& town) {
    ReadFloats(reader, town.factor);
    ReadFloats(reader, town.price);
    ReadFloats(reader, town.stock);
    town.wealth = reader.f32();
    town.shipyardCash = reader.i32();
    town.marketCash = reader.i32();
    for (uint16_t* v : {&town.size, &town.recruitsTotal, &town.arrivals, &town.shipsGenerated,
                        &town.pendingReplacements, &town.huntersAtSea, &town.shipGenThreshold,
                        &town.patrolThreshold}) {
        *v = reader.u16();
    }
    town.attitudeBase = reader.i8();
    town.attitudeAdjust = reader.i8();
    reader.skip(2);
    reader.u32();  // the people pointer, restored by the caller
    town.people.assign(reader.u16(), OfficerCandidate{});
    ReadU16s(reader, town.menForHire);
    ReadU16s(reader, town.startOfYearCounts);
    town.damagedBuildings = reader.i32();
    town.blocked = reader.i32();
    ReadU16s(reader, town.shipyardStock);
    reader.bytes(town.reserved370);
    town.buildingsDestroyed = reader.u8();
    town.civiliansKilled = reader.u8();
}
}  // namespace

std::span<const TownField> Town_RecordLayout() { return kTownFields; }

void CampaignDate_Encode(const CampaignDate& date, Writer& writer) {
    writer.u16(date.year);
    for (uint8_t v : {date.month, date.weekday, date.day, date.hour, date.minute, date.second}) {
        writer.u8(v);
    }
}

CampaignDate CampaignDate_Decode(Reader& reader) {
    CampaignDate date{};
    date.year = reader.u16();
    for (uint8_t* v : {&date.month, &date.weekday, &date.day, &date.hour, &date.minute, &date.second}) {
        *v = reader.u8();
    }
    return date;
}

void Town_Encode(const TownRecord& town, Writer& writer) {
    EncodeHead(town, writer);
    EncodeTail(town, writer);
}

bool Town_Decode(Reader& reader, TownRecord& town) {
    if (reader.remaining() < kTownRecordSize) {
        reader.fail();
        return false;
    }
    TownRecord decoded{};
    DecodeHead(reader, decoded);
    DecodeTail(reader, decoded);
    if (!reader.ok()) {
        return false;
    }
    town = std::move(decoded);
    return true;
}
