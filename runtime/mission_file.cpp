/*
 * Reads and writes mission files: a "MIS0" magic and a length-prefixed header, then the parts that
 * the header's present bytes at 16, 32, 40 and 48 announce. Those parts are two fleet sections, a
 * person record and a target record. Decoding fills a local MissionFileData through ReadParts and
 * returns it only when every announced part was found; otherwise it prints one line naming the
 * fault. Every record read goes through ReadRecord, which fits a record of any stated length into
 * its fixed array. Encoding writes the parts in the same order, so its output decodes back to the
 * parts that were kept. The FieldSpec tables describe each record's bytes for the exported
 * RecordLayouts.
 */
#include "runtime/mission_file.h"

#include <algorithm>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"

namespace {
// Each entry gives a field name, byte offset, size and kind. The entries run back to back from 0
// to the record size, here ending at 51 + 1 = 52, and the present bytes sit at the offsets the
// header constants name.
constexpr FieldSpec kMissionHeaderFields[] = {
    {"reward", 0, 2, FieldKind::U16},          {"goal", 2, 2, FieldKind::I16},
    {"pairFirst", 4, 1, FieldKind::U8},        {"carried5", 5, 1, FieldKind::Bytes},
    {"pairSecond", 6, 1, FieldKind::U8},       {"carried7", 7, 1, FieldKind::Bytes},
    {"options1to3", 8, 3, FieldKind::U8},      {"carried11", 11, 1, FieldKind::Bytes},
    {"fleet1Slot", 12, 4, FieldKind::Pointer}, {"fleet1Present", 16, 1, FieldKind::U8},
    {"carried17", 17, 3, FieldKind::Bytes},    {"fleet3Slot", 20, 4, FieldKind::Pointer},
    {"carried24", 24, 4, FieldKind::Bytes},    {"fleet2Slot", 28, 4, FieldKind::Pointer},
    {"fleet2Present", 32, 1, FieldKind::U8},   {"carried33", 33, 3, FieldKind::Bytes},
    {"personSlot", 36, 4, FieldKind::Pointer}, {"personPresent", 40, 1, FieldKind::U8},
    {"carried41", 41, 3, FieldKind::Bytes},    {"targetSlot", 44, 4, FieldKind::Pointer},
    {"targetPresent", 48, 1, FieldKind::U8},   {"options4and5", 49, 2, FieldKind::U8},
    {"carried51", 51, 1, FieldKind::Bytes},
};
// Ends at 73 + 35 = 108, the fleet definition size; shipCount at 64 is the i16 that ReadSection
// takes as the number of ship records following the definition.
constexpr FieldSpec kFleetFields[] = {
    {"startTown", 0, 1, FieldKind::U8},      {"destinationTown", 1, 1, FieldKind::U8},
    {"carried2", 2, 34, FieldKind::Bytes},   {"destinationX", 36, 4, FieldKind::I32},
    {"destinationY", 40, 4, FieldKind::I32}, {"startX", 44, 4, FieldKind::I32},
    {"startY", 48, 4, FieldKind::I32},       {"carried52", 52, 12, FieldKind::Bytes},
    {"shipCount", 64, 2, FieldKind::I16},    {"carried66", 66, 2, FieldKind::Bytes},
    {"ships", 68, 4, FieldKind::Pointer},    {"nation", 72, 1, FieldKind::U8},
    {"text", 73, 35, FieldKind::Bytes},
};
// The bytes at 124 and 132 are the counts ReadShip uses for the 60- and 96-byte sub-records that
// follow each ship; the table ends at 133 + 3 = 136.
constexpr FieldSpec kShipFields[] = {
    {"name", 0, 32, FieldKind::Bytes},        {"cargo", 32, 56, FieldKind::F32},
    {"flags", 88, 1, FieldKind::U8},          {"shipClass", 89, 1, FieldKind::U8},
    {"carried90", 90, 14, FieldKind::Bytes},  {"troops", 104, 1, FieldKind::U8},
    {"sailors", 105, 1, FieldKind::U8},       {"gunners", 106, 1, FieldKind::U8},
    {"pistols", 107, 1, FieldKind::U8},       {"carried108", 108, 4, FieldKind::Bytes},
    {"value", 112, 4, FieldKind::I32},        {"muskets", 116, 1, FieldKind::U8},
    {"grenades", 117, 1, FieldKind::U8},      {"guns", 118, 1, FieldKind::U8},
    {"carried119", 119, 1, FieldKind::Bytes}, {"sub60", 120, 4, FieldKind::Pointer},
    {"sub60Count", 124, 1, FieldKind::U8},    {"carried125", 125, 3, FieldKind::Bytes},
    {"sub96", 128, 4, FieldKind::Pointer},    {"sub96Count", 132, 1, FieldKind::U8},
    {"carried133", 133, 3, FieldKind::Bytes},
};
constexpr FieldSpec kPersonDefFields[] = {
    {"name", 0, 34, FieldKind::Bytes}, {"carried34", 34, 34, FieldKind::Bytes},
    {"town", 68, 1, FieldKind::U8},    {"carried69", 69, 23, FieldKind::Bytes},
    {"value", 92, 1, FieldKind::U8},   {"carried93", 93, 3, FieldKind::Bytes},
};
constexpr FieldSpec kTargetFields[] = {
    {"name", 0, 34, FieldKind::Bytes},
    {"town", 34, 1, FieldKind::U8},
    {"side", 35, 1, FieldKind::U8},
    {"x", 36, 4, FieldKind::I32},
    {"y", 40, 4, FieldKind::I32},
    {"buildingNumber", 44, 4, FieldKind::I32},
    {"buildingType", 48, 4, FieldKind::I32},
    {"carried52", 52, 4, FieldKind::Bytes},
    {"kind", 56, 1, FieldKind::U8},
    {"flags", 57, 1, FieldKind::U8},
    {"carried58", 58, 2, FieldKind::Bytes},
};

// Reads a record of `length` bytes into `record`: a shorter one leaves the rest zero, a longer
// one has its extra bytes skipped. False when the bytes are not there.
bool ReadRecord(Reader& reader, uint32_t length, std::span<uint8_t> record) {
    // The length is checked before anything is read, so the skip of any surplus cannot run past
    // the data, and a failing record consumes nothing.
    if (length > reader.remaining()) return false;
    std::fill(record.begin(), record.end(), 0);
    // A 40-byte record read into a 52-byte array keeps 40 bytes and leaves 12 zero; a 60-byte
    // record keeps 52 and skips 8.
    const size_t kept = std::min<size_t>(length, record.size());
    reader.bytes(record.first(kept));
    reader.skip(length - kept);
    return reader.ok();
}

bool ReadLengthAndRecord(Reader& reader, std::span<uint8_t> record) {
    const uint32_t length = reader.u32();
    return reader.ok() && ReadRecord(reader, length, record);
}

// Each sub-record carries its own length and is read into scratch and dropped, so only the stream
// position moves; count comes from one byte, so it is at most 255.
bool SkipSubRecords(Reader& reader, uint32_t count, size_t size) {
    std::vector<uint8_t> scratch(size);
    for (uint32_t i = 0; i < count; ++i) {
        if (!ReadLengthAndRecord(reader, scratch)) return false;
    }
    return true;
}

bool ReadShip(Reader& reader, std::array<uint8_t, kMissionShipSize>& ship) {
    // The counts are read from the ship after it is filled, so a ship record too short to reach
    // byte 124 or 132 gives a count of 0 there and no sub-records are skipped.
    return ReadLengthAndRecord(reader, ship) && SkipSubRecords(reader, ship[kShipSub60Count], kMissionSub60Size) &&
           SkipSubRecords(reader, ship[kShipSub96Count], kMissionSub96Size);
}

// Every fleet definition of a section is read with the section's length L.
const char* ReadSection(Reader& reader, std::optional<MissionFleetFile>& first) {
    // Returns null on success or a fixed fault text. All count definitions and their ships are
    // parsed so the reader ends after the section, but only the first fleet is kept; with count 0,
    // first stays empty.
    const uint32_t count = reader.u32();
    const uint32_t length = reader.u32();
    if (!reader.ok()) return "fleet section header past the end";
    // Only a zero length with a nonzero count is refused; a section of count 0 passes whatever its
    // length.
    if (count > 0 && length == 0) return "fleet definition of length 0";
    for (uint32_t i = 0; i < count; ++i) {
        MissionFleetFile fleet;
        if (!ReadRecord(reader, length, fleet.definition)) return "fleet definition past the end";
        // The two bytes at 64 are read as a signed count. A definition shorter than 66 bytes
        // leaves them zero and so gives no ships, and a raw value above 32767 is negative and
        // refused.
        const int16_t ships = static_cast<int16_t>(Wire_LoadU16(&fleet.definition[kFleetShipCount]));
        if (ships < 0) return "negative ship count";
        fleet.ships.resize(static_cast<size_t>(ships));
        for (auto& ship : fleet.ships) {
            if (!ReadShip(reader, ship)) return "ship record past the end";
        }
        if (i == 0) first = std::move(fleet);
    }
    return nullptr;
}

// Parts follow in a fixed order: magic, header, fleet section 1, fleet section 2, person, target.
// Each optional part is read only when its header byte is nonzero, so a zero byte means the file
// holds no bytes for that part.
const char* ReadParts(Reader& reader, MissionFileData& data) {
    const std::span<const uint8_t> magic = reader.take(4);
    // The four bytes are compared with the first four characters of the literal; a span of any
    // other size fails first.
    if (magic.size() != 4 || !std::equal(magic.begin(), magic.end(), "MIS0")) return "not a MIS0 file";
    if (!ReadLengthAndRecord(reader, data.header)) return "header past the end";
    const size_t sectionFlags[2] = {kHeaderFleet1Present, kHeaderFleet2Present};
    for (size_t s = 0; s < 2; ++s) {
        if (data.header[sectionFlags[s]] == 0) continue;
        if (const char* fault = ReadSection(reader, data.fleets[s])) return fault;
    }
    if (data.header[kHeaderPersonPresent] != 0) {
        // The array is created before reading so the record has a place to land; on failure the
        // caller discards the whole data.
        data.person.emplace();
        if (!ReadLengthAndRecord(reader, *data.person)) return "person past the end";
    }
    if (data.header[kHeaderTargetPresent] != 0) {
        data.target.emplace();
        if (!ReadLengthAndRecord(reader, *data.target)) return "target past the end";
    }
    return nullptr;
}

template <size_t N>
void WriteRecord(Writer& writer, const std::array<uint8_t, N>& record) {
    // The stated length is always the array's own size N, so a decoder keeps the whole record and
    // skips nothing.
    writer.u32(static_cast<uint32_t>(N));
    writer.bytes(record);
}

void WriteSection(Writer& writer, const std::optional<MissionFleetFile>& fleet) {
    // A section holds at most one definition, since decoding keeps only the first. An absent fleet
    // under a set header byte becomes a section of count 0, which ReadSection accepts with this
    // nonzero length.
    writer.u32(fleet ? 1 : 0);
    writer.u32(kMissionFleetDefSize);
    if (!fleet) return;
    // The definition has no length of its own: the section's shared length written just before
    // covers it.
    writer.bytes(fleet->definition);
    for (const auto& ship : fleet->ships) {
        WriteRecord(writer, ship);
        // Zero-filled sub-records, one per count in the ship's bytes, so the stream holds exactly
        // as many as a decoder will skip for this ship.
        for (uint8_t i = 0; i < ship[kShipSub60Count]; ++i)
            WriteRecord(writer, std::array<uint8_t, kMissionSub60Size>{});
        for (uint8_t i = 0; i < ship[kShipSub96Count]; ++i)
            WriteRecord(writer, std::array<uint8_t, kMissionSub96Size>{});
    }
}
}  // namespace

// Each field table is paired with its record name and size for users of the layouts.
const RecordLayout kMissionHeaderLayout{"MissionHeader", kMissionHeaderSize, kMissionHeaderFields};
const RecordLayout kMissionFleetDefLayout{"MissionFleetDef", kMissionFleetDefSize, kFleetFields};
const RecordLayout kMissionShipLayout{"MissionShipRecord", kMissionShipSize, kShipFields};
const RecordLayout kMissionPersonDefLayout{"MissionPersonDef", kMissionPersonDefSize, kPersonDefFields};
const RecordLayout kMissionTargetDefLayout{"MissionTargetDef", kMissionTargetDefSize, kTargetFields};

std::optional<MissionFileData> MissionFile_Decode(std::span<const uint8_t> file, const char* name) {
    Reader reader(file);
    MissionFileData data;
    if (const char* fault = ReadParts(reader, data)) {
        // One diagnostic line with the caller's name and the fault text; the partly filled data is
        // dropped.
        Debug_Printf("Mission file %s: %s\n", name, fault);
        return std::nullopt;
    }
    return data;
}

std::vector<uint8_t> MissionFile_Encode(const MissionFileData& data) {
    Writer writer;
    writer.text("MIS0");
    WriteRecord(writer, data.header);
    if (data.header[kHeaderFleet1Present] != 0) WriteSection(writer, data.fleets[0]);
    if (data.header[kHeaderFleet2Present] != 0) WriteSection(writer, data.fleets[1]);
    // A set present byte with no record writes a zeroed record, so the part the header announces
    // is always in the stream.
    if (data.header[kHeaderPersonPresent] != 0)
        WriteRecord(writer, data.person.value_or(std::array<uint8_t, kMissionPersonDefSize>{}));
    if (data.header[kHeaderTargetPresent] != 0)
        WriteRecord(writer, data.target.value_or(std::array<uint8_t, kMissionTargetDefSize>{}));
    return writer.take();
}

// The copy stops at the first zero byte, or at the field's end when there is none; the bytes are
// kept as they stand, with no character conversion.
std::string MissionFile_Text(std::span<const uint8_t> field) {
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return std::string(field.begin(), end);
}
