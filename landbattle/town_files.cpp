/*
 * Decodes, checks and encodes a town's three battle files: building layouts, markers and troops.
 * Each read bounds the file's size, reads it whole and hands the bytes to its decoder. The decoder
 * checks the four-byte magic and that the declared record count fits in the bytes left, then
 * decodes every record through its field table. Layouts come in two formats: "SF05" with a count
 * and a record size of 56, and the older "SF04" of 44-byte records, which are widened on read and
 * narrowed on write, with percents as whole bytes. Decoders clear their output first and leave it
 * empty on any refusal.
 */
#include "landbattle/town_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"

namespace {
// These fields make 56 bytes. The first 14 (offsets 0..31) also serve as the older record's shared
// head through kSharedHeadLayout, so reordering them changes both formats.
constexpr FieldSpec kTownLayoutFields[] = {
    {"ownerTown", 0, 1, FieldKind::U8, offsetof(TownLayoutRecord, ownerTown)},
    {"pad1", 1, 3, FieldKind::Bytes, offsetof(TownLayoutRecord, pad1)},
    {"x", 4, 4, FieldKind::I32, offsetof(TownLayoutRecord, x)},
    {"y", 8, 4, FieldKind::I32, offsetof(TownLayoutRecord, y)},
    {"type", 12, 2, FieldKind::I16, offsetof(TownLayoutRecord, type)},
    {"firstYear", 14, 2, FieldKind::U16, offsetof(TownLayoutRecord, firstYear)},
    {"lastYear", 16, 2, FieldKind::U16, offsetof(TownLayoutRecord, lastYear)},
    {"style", 18, 1, FieldKind::U8, offsetof(TownLayoutRecord, style)},
    {"pad19", 19, 1, FieldKind::Bytes, offsetof(TownLayoutRecord, pad19)},
    {"angle", 20, 4, FieldKind::F32, offsetof(TownLayoutRecord, angle)},
    {"armsCode", 24, 2, FieldKind::I16, offsetof(TownLayoutRecord, armsCode)},
    {"armsCount", 26, 1, FieldKind::U8, offsetof(TownLayoutRecord, armsCount)},
    {"pad27", 27, 1, FieldKind::Bytes, offsetof(TownLayoutRecord, pad27)},
    {"unread28", 28, 4, FieldKind::Bytes, offsetof(TownLayoutRecord, unread28)},
    {"wealthPercent", 32, 4, FieldKind::F32, offsetof(TownLayoutRecord, wealthPercent)},
    {"jewelPercent", 36, 4, FieldKind::F32, offsetof(TownLayoutRecord, jewelPercent)},
    {"productionPercent", 40, 4, FieldKind::F32, offsetof(TownLayoutRecord, productionPercent)},
    {"stockPercent", 44, 4, FieldKind::F32, offsetof(TownLayoutRecord, stockPercent)},
    {"unread48", 48, 1, FieldKind::U8, offsetof(TownLayoutRecord, unread48)},
    {"roleBits", 49, 1, FieldKind::U8, offsetof(TownLayoutRecord, roleBits)},
    {"towerParts", 50, 1, FieldKind::U8, offsetof(TownLayoutRecord, towerParts)},
    {"mortarDirections", 51, 1, FieldKind::U8, offsetof(TownLayoutRecord, mortarDirections)},
    {"copied52", 52, 1, FieldKind::U8, offsetof(TownLayoutRecord, copied52)},
    {"pad53", 53, 3, FieldKind::Bytes, offsetof(TownLayoutRecord, pad53)},
};

// These fields make 44 bytes: the same 32-byte head as raw bytes, four whole-number percents, five
// tail bytes and three unused bytes.
constexpr FieldSpec kOldTownLayoutFields[] = {
    {"shared", 0, 32, FieldKind::Bytes, offsetof(OldTownLayoutRecord, shared)},
    {"percents", 32, 4, FieldKind::U8, offsetof(OldTownLayoutRecord, percents)},
    {"tail", 36, 5, FieldKind::U8, offsetof(OldTownLayoutRecord, tail)},
    {"unused", 41, 3, FieldKind::Bytes, offsetof(OldTownLayoutRecord, unused)},
};

// These fields make 224 bytes. The name and each link are fixed char arrays that the decoder
// forces to end in a zero.
constexpr FieldSpec kBeaconFields[] = {
    {"name", 0, 32, FieldKind::Bytes, offsetof(BeaconRecord, name)},
    {"unread32", 32, 1, FieldKind::U8, offsetof(BeaconRecord, unread32)},
    {"weaponGroup", 33, 1, FieldKind::U8, offsetof(BeaconRecord, weaponGroup)},
    {"lifetime", 34, 1, FieldKind::U8, offsetof(BeaconRecord, lifetime)},
    {"unread35", 35, 1, FieldKind::U8, offsetof(BeaconRecord, unread35)},
    {"defenderShare", 36, 1, FieldKind::U8, offsetof(BeaconRecord, defenderShare)},
    {"copied37", 37, 1, FieldKind::U8, offsetof(BeaconRecord, copied37)},
    {"priority", 38, 1, FieldKind::U8, offsetof(BeaconRecord, priority)},
    {"pad39", 39, 1, FieldKind::Bytes, offsetof(BeaconRecord, pad39)},
    {"firstYear", 40, 2, FieldKind::I16, offsetof(BeaconRecord, firstYear)},
    {"lastYear", 42, 2, FieldKind::I16, offsetof(BeaconRecord, lastYear)},
    {"sightDiameter", 44, 2, FieldKind::I16, offsetof(BeaconRecord, sightDiameter)},
    {"closeDiameter", 46, 2, FieldKind::I16, offsetof(BeaconRecord, closeDiameter)},
    {"recruitDiameter", 48, 2, FieldKind::I16, offsetof(BeaconRecord, recruitDiameter)},
    {"links", 50, 128, FieldKind::Bytes, offsetof(BeaconRecord, links)},
    {"viewDirection", 178, 2, FieldKind::I16, offsetof(BeaconRecord, viewDirection)},
    {"viewArc", 180, 2, FieldKind::I16, offsetof(BeaconRecord, viewArc)},
    {"minDefenders", 182, 1, FieldKind::U8, offsetof(BeaconRecord, minDefenders)},
    {"pad183", 183, 1, FieldKind::Bytes, offsetof(BeaconRecord, pad183)},
    {"kind", 184, 2, FieldKind::I16, offsetof(BeaconRecord, kind)},
    {"pad186", 186, 2, FieldKind::Bytes, offsetof(BeaconRecord, pad186)},
    {"linkGroup", 188, 2, FieldKind::I16, offsetof(BeaconRecord, linkGroup)},
    {"pad190", 190, 2, FieldKind::Bytes, offsetof(BeaconRecord, pad190)},
    {"copied192", 192, 2, FieldKind::I16, offsetof(BeaconRecord, copied192)},
    {"pad194", 194, 2, FieldKind::Bytes, offsetof(BeaconRecord, pad194)},
    {"x", 196, 4, FieldKind::I32, offsetof(BeaconRecord, x)},
    {"y", 200, 4, FieldKind::I32, offsetof(BeaconRecord, y)},
    {"copied204", 204, 4, FieldKind::I32, offsetof(BeaconRecord, copied204)},
    {"recruitedKinds", 208, 8, FieldKind::U32, offsetof(BeaconRecord, recruitedKinds)},
    {"watchedKinds", 216, 8, FieldKind::U32, offsetof(BeaconRecord, watchedKinds)},
};

// These fields make 112 bytes; the unread spans are decoded as raw bytes.
constexpr FieldSpec kTroopFields[] = {
    {"unread0", 0, 4, FieldKind::Bytes, offsetof(TroopRecord, unread0)},
    {"x", 4, 4, FieldKind::I32, offsetof(TroopRecord, x)},
    {"y", 8, 4, FieldKind::I32, offsetof(TroopRecord, y)},
    {"unread12", 12, 1, FieldKind::U8, offsetof(TroopRecord, unread12)},
    {"name", 13, 39, FieldKind::Bytes, offsetof(TroopRecord, name)},
    {"percentage", 52, 2, FieldKind::I16, offsetof(TroopRecord, percentage)},
    {"unread54", 54, 4, FieldKind::Bytes, offsetof(TroopRecord, unread54)},
    {"weaponCode", 58, 2, FieldKind::I16, offsetof(TroopRecord, weaponCode)},
    {"kindBit", 60, 4, FieldKind::I32, offsetof(TroopRecord, kindBit)},
    {"unread64", 64, 44, FieldKind::Bytes, offsetof(TroopRecord, unread64)},
    {"side", 108, 1, FieldKind::U8, offsetof(TroopRecord, side)},
    {"pad109", 109, 3, FieldKind::Bytes, offsetof(TroopRecord, pad109)},
};

// These are the upper bounds for LayoutFieldsInRange; a record above any of them refuses the whole
// layout file.
constexpr int16_t kLastBuildingType = 186;
constexpr uint8_t kLastStyle = 4;
constexpr uint8_t kLastOwnerTown = 84;

// Entries are matched by exact value, so a kindBit with two bits set, or one that is not listed,
// finds no kind.
constexpr std::array<std::pair<int32_t, int>, 15> kTroopKinds = {{
    {0x8, 3},
    {0x10, 5},
    {0x40, 9},
    {0x400, 10},
    {0x1000, 4},
    {0x2000, 6},
    {0x4000, 7},
    {0x8000, 8},
    {0x10000, 1},
    {0x20000, 2},
    {0x40000, 13},
    {0x80000, 14},
    {0x100000, 15},
    {0x200000, 16},
    {0x400000, 17},
}};

// Every refusal goes through here, so each one names the file and the reason on the debug output.
void Diagnose(std::string_view path, const char* problem) {
    Debug_Printf("Town battle file %.*s: %s.\n", static_cast<int>(path.size()), path.data(), problem);
}

// The record count after the magic, when count records of the size fit in what remains.
std::optional<size_t> CheckedCount(int32_t count, const Reader& reader, uint32_t recordSize, std::string_view path) {
    // A negative count, or a reader that is no longer ok after reading it, refuses the file.
    if (!reader.ok() || count < 0) {
        Diagnose(path, "refused, its record count is missing or negative");
        return std::nullopt;
    }
    // The product is taken in 64 bits so the largest count cannot overflow; 10 layout records need
    // 560 bytes after the header.
    if (static_cast<uint64_t>(count) * recordSize > reader.remaining()) {
        Diagnose(path, "refused, its records run past its end");
        return std::nullopt;
    }
    return static_cast<size_t>(count);
}

bool IsMagic(std::span<const uint8_t> found, const char* magic) {
    // A short take, of fewer than 4 bytes, never matches.
    return found.size() == 4 && std::memcmp(found.data(), magic, 4) == 0;
}

bool HasMagic(Reader& reader, const char* magic, std::string_view path) {
    if (IsMagic(reader.take(4), magic)) return true;
    Diagnose(path, "refused, its magic is not the one expected");
    return false;
}

template <typename Record>
std::vector<Record> DecodeRecords(Reader& reader, const RecordLayout& layout, size_t count) {
    // Records start value-initialised and are then filled in file order.
    std::vector<Record> records(count);
    for (Record& record : records) Layout_Decode(layout, reader, &record, {});
    return records;
}

template <typename Record>
std::vector<uint8_t> EncodeRecords(const char* magic, std::span<const Record> records, const RecordLayout& layout) {
    Writer writer;
    // The output is the magic, the record count as an i32, then each record through its layout;
    // only the new layout format adds a size field.
    writer.text(magic);
    writer.i32(static_cast<int32_t>(records.size()));
    for (const Record& record : records) Layout_Encode(layout, &record, writer, {});
    return writer.take();
}

// The layout record's fields in its first 32 bytes, which the older record shares.
constexpr size_t kSharedFieldCount = 14;
// The first 14 layout fields cover exactly bytes 0..31, the size of the older record's shared
// head.
const RecordLayout kSharedHeadLayout = {"TownLayoutHead", sizeof(OldTownLayoutRecord::shared),
                                        std::span<const FieldSpec>(kTownLayoutFields).first(kSharedFieldCount)};

TownLayoutRecord Widen(const OldTownLayoutRecord& old) {
    TownLayoutRecord record{};
    // Decoding the old head with the new field table fills ownerTown through unread28 exactly as a
    // new record would be filled.
    Reader head(old.shared);
    Layout_Decode(kSharedHeadLayout, head, &record, {});
    // Percents widen from whole bytes, so 37 becomes 37.0.
    record.wealthPercent = old.percents[0];
    record.jewelPercent = old.percents[1];
    record.productionPercent = old.percents[2];
    record.stockPercent = old.percents[3];
    record.unread48 = old.tail[0];
    record.roleBits = old.tail[1];
    record.towerParts = old.tail[2];
    record.mortarDirections = old.tail[3];
    record.copied52 = old.tail[4];
    return record;
}

uint8_t PercentByte(float percent) {
    // Rounds to the nearest whole number and clamps to a byte, with non-finite values giving 0:
    // 37.6 gives 38, 300 gives 255 and -5 gives 0.
    return static_cast<uint8_t>(std::clamp(std::lround(std::isfinite(percent) ? percent : 0.0f), 0L, 255L));
}

// Narrow mirrors Widen: the head re-encodes through the same 14 fields and the tail bytes copy
// across unchanged.
OldTownLayoutRecord Narrow(const TownLayoutRecord& record) {
    OldTownLayoutRecord old{};
    Writer head;
    Layout_Encode(kSharedHeadLayout, &record, head, {});
    const std::vector<uint8_t> bytes = head.take();
    std::copy(bytes.begin(), bytes.end(), std::begin(old.shared));
    // Fractions are lost here, so a record that is narrowed and then widened can differ from the
    // first one in its percents.
    old.percents[0] = PercentByte(record.wealthPercent);
    old.percents[1] = PercentByte(record.jewelPercent);
    old.percents[2] = PercentByte(record.productionPercent);
    old.percents[3] = PercentByte(record.stockPercent);
    old.tail[0] = record.unread48;
    old.tail[1] = record.roleBits;
    old.tail[2] = record.towerParts;
    old.tail[3] = record.mortarDirections;
    old.tail[4] = record.copied52;
    return old;
}

bool LayoutFieldsInRange(const TownLayoutRecord& record) {
    // NaN or infinite floats refuse the record, as do a negative type, or a type, style or owner
    // town above its bound.
    const float floats[] = {record.angle, record.wealthPercent, record.jewelPercent, record.productionPercent,
                            record.stockPercent};
    return std::all_of(std::begin(floats), std::end(floats), [](float value) { return std::isfinite(value); }) &&
           record.type >= 0 && record.type <= kLastBuildingType && record.style <= kLastStyle &&
           record.ownerTown <= kLastOwnerTown;
}

std::optional<std::vector<TownLayoutRecord>> DecodeOldLayoutRecords(Reader& reader, std::string_view path) {
    // The older format has no record size field; the count follows the magic directly.
    const std::optional<size_t> count = CheckedCount(reader.i32(), reader, kOldTownLayoutRecordSize, path);
    if (!count) return std::nullopt;
    const std::vector<OldTownLayoutRecord> old =
        DecodeRecords<OldTownLayoutRecord>(reader, kOldTownLayoutRecordLayout, *count);
    std::vector<TownLayoutRecord> records(old.size());
    std::transform(old.begin(), old.end(), records.begin(), Widen);
    return records;
}

std::optional<std::vector<TownLayoutRecord>> DecodeLayoutRecords(Reader& reader, std::string_view path) {
    // take consumes the magic, so seek(0) rewinds to let HasMagic read it again and report a
    // mismatch.
    if (IsMagic(reader.take(4), "SF04")) return DecodeOldLayoutRecords(reader, path);
    reader.seek(0);
    if (!HasMagic(reader, "SF05", path)) return std::nullopt;
    const int32_t count = reader.i32();
    const uint32_t size = reader.u32();
    // Checked only when the reader is ok; after a failed read, CheckedCount refuses the file
    // instead.
    if (reader.ok() && size != kTownLayoutRecordSize) {
        Diagnose(path, "refused, its record size is not 56");
        return std::nullopt;
    }
    const std::optional<size_t> checked = CheckedCount(count, reader, kTownLayoutRecordSize, path);
    if (!checked) return std::nullopt;
    // SF05 records are decoded directly, with no widening.
    return DecodeRecords<TownLayoutRecord>(reader, kTownLayoutRecordLayout, *checked);
}

template <typename Record>
bool ReadFile(std::string_view path, std::vector<Record>& out,
              bool (*decode)(std::span<const uint8_t>, std::string_view, std::vector<Record>&)) {
    // Cleared first, so any refusal below leaves out empty.
    out.clear();
    const std::optional<uint64_t> size = File_SizeOf(path);
    // When no size is known, the read returns false without a diagnostic.
    if (!size) return false;
    // The size is checked before the read, so an oversized file is never loaded.
    if (*size > kTownFileLimit) {
        Diagnose(path, "refused, larger than 1 MB");
        return false;
    }
    const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    if (!bytes) {
        Diagnose(path, "cannot be read");
        return false;
    }
    // The decoder clears out again and fills it only on success.
    return decode(*bytes, path, out);
}
}  // namespace

// The field tables above become the exported layouts that the decoders and encoders use.
const RecordLayout kTownLayoutRecordLayout = {"TownLayoutRecord", kTownLayoutRecordSize, kTownLayoutFields};
const RecordLayout kBeaconRecordLayout = {"BeaconRecord", kBeaconRecordSize, kBeaconFields};
const RecordLayout kOldTownLayoutRecordLayout = {"OldTownLayoutRecord", kOldTownLayoutRecordSize, kOldTownLayoutFields};
const RecordLayout kTroopRecordLayout = {"TroopRecord", kTroopRecordSize, kTroopFields};

// Layout decoding adds range checks that the marker and troop decoders do not make.
bool Scene_DecodeLayout(std::span<const uint8_t> bytes, std::string_view path, std::vector<TownLayoutRecord>& out) {
    out.clear();
    Reader reader(bytes);
    // Both formats end up as new records, so the range check below sees a single type.
    std::optional<std::vector<TownLayoutRecord>> records = DecodeLayoutRecords(reader, path);
    if (!records) return false;
    // One record out of range refuses the whole file, not only that record.
    if (!std::all_of(records->begin(), records->end(), LayoutFieldsInRange)) {
        Diagnose(path, "refused, a record holds a type, style, owner town or number out of range");
        return false;
    }
    out = std::move(*records);
    return true;
}

bool Scene_DecodeBeacons(std::span<const uint8_t> bytes, std::string_view path, std::vector<BeaconRecord>& out) {
    out.clear();
    Reader reader(bytes);
    // Marker files have a single format: "BF03", a count, then 224-byte records.
    if (!HasMagic(reader, "BF03", path)) return false;
    const std::optional<size_t> count = CheckedCount(reader.i32(), reader, kBeaconRecordSize, path);
    if (!count) return false;
    out = DecodeRecords<BeaconRecord>(reader, kBeaconRecordLayout, *count);
    for (BeaconRecord& record : out) {
        // The name's last byte is overwritten with zero, so a name that fills the field loses its
        // last character.
        record.name[kBeaconNameBytes - 1] = '\0';
        // Each link name gets the same terminating zero.
        for (char* link : record.links) link[kBeaconNameBytes - 1] = '\0';
    }
    return true;
}

bool Scene_DecodeTroops(std::span<const uint8_t> bytes, std::string_view path, std::vector<TroopRecord>& out) {
    out.clear();
    Reader reader(bytes);
    if (!HasMagic(reader, "TF03", path)) return false;
    const std::optional<size_t> count = CheckedCount(reader.i32(), reader, kTroopRecordSize, path);
    if (!count) return false;
    out = DecodeRecords<TroopRecord>(reader, kTroopRecordLayout, *count);
    // Troop names end at their last byte in the same way.
    for (TroopRecord& record : out) record.name[kTroopNameBytes - 1] = '\0';
    return true;
}

// The new format's header is the magic, the count, then the record size, ahead of the 56-byte
// records.
std::vector<uint8_t> Scene_EncodeLayout(std::span<const TownLayoutRecord> records) {
    Writer writer;
    writer.text("SF05");
    writer.i32(static_cast<int32_t>(records.size()));
    // Writes the record size, which DecodeLayoutRecords requires to be 56.
    writer.u32(kTownLayoutRecordSize);
    for (const TownLayoutRecord& record : records) Layout_Encode(kTownLayoutRecordLayout, &record, writer, {});
    return writer.take();
}

std::vector<uint8_t> Scene_EncodeOldLayout(std::span<const TownLayoutRecord> records) {
    std::vector<OldTownLayoutRecord> old(records.size());
    // Each record is narrowed, with its percents rounded into bytes.
    std::transform(records.begin(), records.end(), old.begin(), Narrow);
    return EncodeRecords<OldTownLayoutRecord>("SF04", old, kOldTownLayoutRecordLayout);
}

std::vector<uint8_t> Scene_EncodeBeacons(std::span<const BeaconRecord> records) {
    return EncodeRecords("BF03", records, kBeaconRecordLayout);
}

std::vector<uint8_t> Scene_EncodeTroops(std::span<const TroopRecord> records) {
    return EncodeRecords("TF03", records, kTroopRecordLayout);
}

bool Scene_ReadLayoutFile(std::string_view path, std::vector<TownLayoutRecord>& out) {
    // Each reader pairs ReadFile's size limit and whole read with one decoder.
    return ReadFile(path, out, Scene_DecodeLayout);
}

bool Scene_ReadBeaconFile(std::string_view path, std::vector<BeaconRecord>& out) {
    return ReadFile(path, out, Scene_DecodeBeacons);
}

bool Scene_ReadTroopFile(std::string_view path, std::vector<TroopRecord>& out) {
    return ReadFile(path, out, Scene_DecodeTroops);
}

// Gives -1 when the bit is not in kTroopKinds.
int Scene_TroopKind(int32_t kindBit) {
    const auto found = std::find_if(kTroopKinds.begin(), kTroopKinds.end(),
                                    [kindBit](const auto& entry) { return entry.first == kindBit; });
    return found == kTroopKinds.end() ? -1 : found->second;
}

uint8_t Scene_TroopWeapon(int16_t weaponCode) {
    constexpr uint8_t kFirstWeapon = 20;
    constexpr uint8_t kCannonBall = 24;
    constexpr uint8_t kCutlass = 25;
    // Codes 1..3 and 6..8 map to 20 plus the code, so 3 gives 23 and 8 gives 28; 9 gives 24; 0, 5,
    // negatives and anything above 9 give 25.
    switch (weaponCode) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
        case 8: return static_cast<uint8_t>(kFirstWeapon + weaponCode);
        case 9: return kCannonBall;
        default: return kCutlass;
    }
}
