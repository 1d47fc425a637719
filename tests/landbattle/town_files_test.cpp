/*
 * Checks how the town data files are encoded and decoded: town layouts in the current and the
 * older format, beacons and troops. Fixtures fill every byte of a record from its position and
 * then set only the fields the decoder range-checks, so a round trip can be compared byte for byte
 * with memcmp. Further tests pin field offsets in the encoded bytes, the widening of old layout
 * records and the cutting of names that lack a NUL. They also cover the kind-bit and weapon-code
 * maps and the refusal of malformed input, where each refusal writes exactly one diagnostic line
 * naming the file.
 */
#include "landbattle/town_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/wire.h"
#include "engine/files/game_folder.h"
#include "tests/support/diagnostic_capture.h"
#include "tests/support/temp_folder.h"

namespace {

// Every byte of a record set from its position, so a field read from a wrong offset shows.
template <typename Record>
Record PatternedRecord(uint8_t seed) {
    Record record{};
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    // The value seed + i * 7 wraps modulo 256. With seed 1 the bytes run 1, 8, 15, 22 and so on,
    // and because 7 is odd, any two bytes fewer than 256 apart differ.
    for (size_t i = 0; i < sizeof record; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return record;
}

// The decoder refuses an owner town of 85, a type of 187 or above, a style of 5 or above, and a
// NaN or infinite angle or percent. These overrides keep a patterned layout record inside those
// limits.
TownLayoutRecord LayoutFixture(uint8_t seed) {
    TownLayoutRecord record = PatternedRecord<TownLayoutRecord>(seed);
    record.ownerTown = 31;
    record.type = 48;
    record.style = 2;
    // The float closest to -pi/2.
    record.angle = -1.5707964f;
    // The percents are whole numbers below 256. The older format stores each percent in one byte,
    // so these values still survive a round trip through it exactly.
    record.wealthPercent = 50.0f;
    record.jewelPercent = 0.0f;
    record.productionPercent = 10.0f;
    record.stockPercent = 5.0f;
    return record;
}

BeaconRecord BeaconFixture(uint8_t seed) {
    BeaconRecord record = PatternedRecord<BeaconRecord>(seed);
    // snprintf stops at the NUL it writes, so the patterned bytes after "porte_nord" stay in the
    // field, and the round trip must keep them too.
    std::snprintf(record.name, sizeof record.name, "porte_nord");
    std::snprintf(record.links[3], sizeof record.links[3], "fort");
    return record;
}

TroopRecord TroopFixture(uint8_t seed) {
    TroopRecord record = PatternedRecord<TroopRecord>(seed);
    std::snprintf(record.name, sizeof record.name, "Garnison");
    return record;
}

template <typename Record>
bool SameBytes(const std::vector<Record>& a, const std::vector<Record>& b) {
    // The comparison covers every byte of the records, including padding and fields the game never
    // reads, so any byte the decoder fails to carry over makes it fail.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Record)) == 0;
}

// A diagnostic is one line when it holds exactly one '\n'.
size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Builds one record of the older SF04 format by hand. The header is only the magic and a count,
// with no record-size field. The record is 44 bytes, and every field gets a distinct value so the
// widening test can match each one.
std::vector<uint8_t> OldLayoutBytes(std::span<const uint8_t> percents) {
    Writer writer;
    writer.text("SF04");
    writer.i32(1);
    // One byte for the owner, then three zero bytes, so that x starts 4 bytes into the record.
    writer.u8(12);  // owner town
    writer.zeros(3);
    writer.i32(640);
    writer.i32(-320);
    writer.i16(48);  // a fort tower
    // The first and last years of the record.
    writer.u16(1650);
    writer.u16(1700);
    // Style, followed by one padding byte before the angle.
    writer.u8(1);
    writer.zeros(1);
    // The float closest to -pi/4.
    writer.f32(-0.7853982f);
    // The arms code as an i16, then the arms count as one byte and one padding byte.
    writer.i16(7);
    writer.u8(30);
    writer.zeros(1);
    // These two 16-bit values fill unread28, and the test below reads the second one back at
    // unread28 + 2.
    writer.u16(0xBEEF);
    writer.u16(0xCAFE);
    // Wealth, jewel, production and stock percents, one byte each, which the decoder widens to
    // floats.
    writer.bytes(percents);
    // These bytes land in unread48, roleBits, towerParts, mortarDirections and copied52, in that
    // order.
    writer.bytes(std::vector<uint8_t>{9, 3, 0x1F, 0x81, 77});
    // The record's trailing bytes. Without them the record is one byte short, and "old record cut"
    // shows that a short record is refused.
    writer.bytes(std::vector<uint8_t>{0xAA, 0xBB, 0xCC});
    return writer.take();
}

TEST(TownFilesTest, FieldTablesCoverTheRecordsAtTheirMemoryOffsets) {
    for (const RecordLayout* layout :
         {&kTownLayoutRecordLayout, &kOldTownLayoutRecordLayout, &kBeaconRecordLayout, &kTroopRecordLayout}) {
        SCOPED_TRACE(layout->name);
        EXPECT_TRUE(Layout_CoversRecord(*layout));
        // Each of the four tables must list the same offset for a field in memory and in the file,
        // so that the memcmp round trips below compare like with like.
        for (const FieldSpec& field : layout->fields) EXPECT_EQ(field.memory, field.offset) << field.name;
    }
}

TEST(TownFilesTest, FieldsLieAtTheirFileOffsets) {
    TownLayoutRecord layout{};
    layout.type = 0x0102;
    layout.style = 4;
    layout.angle = 2.5f;
    layout.stockPercent = 7.0f;
    layout.roleBits = 2;
    layout.copied52 = 0x33;
    // One record is enough to pin the offsets. The fields left unset are zero, so a misplaced
    // write would show up as a non-zero byte.
    const std::vector<uint8_t> layoutBytes = Scene_EncodeLayout({&layout, 1});
    // An SF05 file starts with a 12-byte header: the magic, the count at offset 4 and the record
    // size at offset 8.
    ASSERT_EQ(layoutBytes.size(), 12 + kTownLayoutRecordSize);
    EXPECT_EQ(Wire_LoadU32(&layoutBytes[8]), kTownLayoutRecordSize);
    const uint8_t* l = &layoutBytes[12];
    // The type 0x0102 has two different bytes, so a read with swapped or shifted bytes does not
    // match.
    EXPECT_EQ(Wire_LoadU16(l + 12), 0x0102);
    EXPECT_EQ(l[18], 4);
    // 0x40200000 is the IEEE-754 single-precision bit pattern of 2.5f.
    EXPECT_EQ(Wire_LoadU32(l + 20), 0x40200000u);
    // 0x40E00000 is the bit pattern of 7.0f. It holds stockPercent, the last of the four percents.
    EXPECT_EQ(Wire_LoadU32(l + 44), 0x40E00000u);
    EXPECT_EQ(l[49], 2);
    EXPECT_EQ(l[52], 0x33);

    BeaconRecord beacon{};
    std::strcpy(beacon.links[3], "fort");
    beacon.weaponGroup = 9;
    beacon.viewDirection = 270;
    beacon.kind = 4;
    beacon.linkGroup = 6;
    beacon.x = 1000;
    beacon.recruitedKinds = {0x8, 0x1};
    beacon.watchedKinds = {0x20000, 0};
    const std::vector<uint8_t> beaconBytes = Scene_EncodeBeacons({&beacon, 1});
    // Beacon and troop files have an 8-byte header holding only the magic and the count, with no
    // record size.
    ASSERT_EQ(beaconBytes.size(), 8 + kBeaconRecordSize);
    const uint8_t* b = &beaconBytes[8];
    EXPECT_EQ(b[33], 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(b + 146), "fort");
    EXPECT_EQ(Wire_LoadU16(b + 178), 270);
    EXPECT_EQ(Wire_LoadU16(b + 184), 4);
    EXPECT_EQ(Wire_LoadU16(b + 188), 6);
    EXPECT_EQ(Wire_LoadU32(b + 196), 1000u);
    // recruitedKinds is two 32-bit words at offsets 208 and 212, and watchedKinds starts right
    // after at 216.
    EXPECT_EQ(Wire_LoadU32(b + 208), 8u);
    EXPECT_EQ(Wire_LoadU32(b + 212), 1u);
    EXPECT_EQ(Wire_LoadU32(b + 216), 0x20000u);

    TroopRecord troop{};
    std::strcpy(troop.name, "Milice");
    troop.percentage = 40;
    troop.weaponCode = 7;
    troop.kindBit = 0x1000;
    troop.side = 3;
    const std::vector<uint8_t> troopBytes = Scene_EncodeTroops({&troop, 1});
    ASSERT_EQ(troopBytes.size(), 8 + kTroopRecordSize);
    const uint8_t* t = &troopBytes[8];
    EXPECT_STREQ(reinterpret_cast<const char*>(t + 13), "Milice");
    EXPECT_EQ(Wire_LoadU16(t + 52), 40);
    EXPECT_EQ(Wire_LoadU16(t + 58), 7);
    EXPECT_EQ(Wire_LoadU32(t + 60), 0x1000u);
    // The side is one byte, at offset 108 of the troop record.
    EXPECT_EQ(t[108], 3);
}

TEST(TownFilesTest, EveryWriterRoundTripsItsRecordsWithTheUnreadBytes) {
    const std::vector<TownLayoutRecord> layouts = {LayoutFixture(1), LayoutFixture(90)};
    std::vector<TownLayoutRecord> layoutsRead;
    ASSERT_TRUE(Scene_DecodeLayout(Scene_EncodeLayout(layouts), "a.sf5", layoutsRead));
    EXPECT_TRUE(SameBytes(layoutsRead, layouts));

    std::vector<TownLayoutRecord> oldRead;
    // The same records are written in the old format. That format does not carry pad53, so these
    // records come back with pad53 zeroed and everything else unchanged.
    ASSERT_TRUE(Scene_DecodeLayout(Scene_EncodeOldLayout(layouts), "a.sf4", oldRead));
    std::vector<TownLayoutRecord> widened = layouts;
    for (TownLayoutRecord& record : widened) std::fill(std::begin(record.pad53), std::end(record.pad53), 0);
    EXPECT_TRUE(SameBytes(oldRead, widened));

    const std::vector<BeaconRecord> beacons = {BeaconFixture(3), BeaconFixture(200)};
    std::vector<BeaconRecord> beaconsRead;
    ASSERT_TRUE(Scene_DecodeBeacons(Scene_EncodeBeacons(beacons), "a.BF", beaconsRead));
    std::vector<BeaconRecord> beaconsMended = beacons;
    for (BeaconRecord& record : beaconsMended) {
        // The decoder forces the last byte of every name and link to NUL. This expected copy does
        // the same, while the patterned bytes after each name's first NUL must survive.
        record.name[kBeaconNameBytes - 1] = '\0';
        for (char* link : record.links) link[kBeaconNameBytes - 1] = '\0';
    }
    EXPECT_TRUE(SameBytes(beaconsRead, beaconsMended));

    const std::vector<TroopRecord> troops = {TroopFixture(5), TroopFixture(77)};
    std::vector<TroopRecord> troopsRead;
    ASSERT_TRUE(Scene_DecodeTroops(Scene_EncodeTroops(troops), "a.TF3", troopsRead));
    std::vector<TroopRecord> troopsMended = troops;
    for (TroopRecord& record : troopsMended) record.name[kTroopNameBytes - 1] = '\0';
    EXPECT_TRUE(SameBytes(troopsRead, troopsMended));
}

TEST(TownFilesTest, OldLayoutIsWidenedWithItsPercentsAsNumbers) {
    const uint8_t percents[] = {50, 0, 10, 5};
    std::vector<TownLayoutRecord> records;
    // OldLayoutBytes writes owner town 12 and type 48, so this record stays inside the decoder's
    // range checks.
    ASSERT_TRUE(Scene_DecodeLayout(OldLayoutBytes(percents), "old.sf4", records));
    ASSERT_EQ(records.size(), 1u);
    const TownLayoutRecord& record = records[0];
    EXPECT_EQ(record.ownerTown, 12);
    EXPECT_EQ(record.x, 640);
    EXPECT_EQ(record.y, -320);
    EXPECT_EQ(record.type, 48);
    EXPECT_EQ(record.lastYear, 1700);
    EXPECT_FLOAT_EQ(record.angle, -0.7853982f);
    EXPECT_EQ(record.armsCode, 7);
    EXPECT_EQ(record.armsCount, 30);
    // The 16-bit value written second is the one at unread28 + 2.
    EXPECT_EQ(Wire_LoadU16(record.unread28 + 2), 0xCAFE);
    // The byte 50 becomes exactly 50.0f, because every byte value is exact in a float.
    EXPECT_EQ(record.wealthPercent, 50.0f);
    EXPECT_EQ(record.jewelPercent, 0.0f);
    EXPECT_EQ(record.productionPercent, 10.0f);
    EXPECT_EQ(record.stockPercent, 5.0f);
    EXPECT_EQ(record.unread48, 9);
    // The old-format byte 3 lands in roleBits unchanged.
    EXPECT_EQ(record.roleBits, 3);
    EXPECT_EQ(record.towerParts, 0x1F);
    EXPECT_EQ(record.mortarDirections, 0x81);
    EXPECT_EQ(record.copied52, 77);
}

TEST(TownFilesTest, FilesAreReadByTheirMagicWhateverTheirName) {
    TempFolder folder;
    // From here on, the relative paths below resolve inside the temporary folder.
    File_SetGameFolder(folder.path());
    const uint8_t percents[] = {50, 0, 10, 5};
    // An SF04 image saved under an ".sf5" name still loads, because the reader picks the format by
    // the magic.
    folder.write("Data/TownData/Havana_1650.sf5", OldLayoutBytes(percents));
    folder.write("Data/BeaconData/All/Havana_1650.BF", Scene_EncodeBeacons(std::vector{BeaconFixture(1)}));
    // A troop file with zero records is valid and decodes to an empty list.
    folder.write("Data/TroopData/All/Havana_1650.TF3", Scene_EncodeTroops({}));

    std::vector<TownLayoutRecord> layouts;
    ASSERT_TRUE(Scene_ReadLayoutFile("Data/TownData/Havana_1650.sf5", layouts));
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].productionPercent, 10.0f);
    std::vector<BeaconRecord> beacons;
    ASSERT_TRUE(Scene_ReadBeaconFile("Data/BeaconData/All/Havana_1650.BF", beacons));
    EXPECT_STREQ(beacons.at(0).name, "porte_nord");
    // The vector starts with one record. Coming back empty shows that reading replaces the
    // vector's contents rather than appending to them.
    std::vector<TroopRecord> troops = {TroopFixture(1)};
    EXPECT_TRUE(Scene_ReadTroopFile("Data/TroopData/All/Havana_1650.TF3", troops));
    EXPECT_TRUE(troops.empty());

    DiagnosticCapture capture;
    // No ".sf4" file was written. A missing file returns false and clears the output, but unlike a
    // refused file it writes no diagnostic.
    EXPECT_FALSE(Scene_ReadLayoutFile("Data/TownData/Havana_1650.sf4", layouts));
    EXPECT_TRUE(layouts.empty());
    EXPECT_EQ(capture.Finish(), "");
}

TEST(TownFilesTest, NamesWithoutTheirNulAreCutToTheirField) {
    BeaconRecord beacon{};
    // Every byte of the name and of all links is non-NUL, so no terminator lies inside the field.
    std::memset(beacon.name, 'A', sizeof beacon.name);
    std::memset(beacon.links, 'B', sizeof beacon.links);
    std::vector<BeaconRecord> beacons;
    ASSERT_TRUE(Scene_DecodeBeacons(Scene_EncodeBeacons({&beacon, 1}), "names.BF", beacons));
    // The name keeps kBeaconNameBytes - 1 characters, because the decoder replaces the last byte
    // with NUL.
    EXPECT_EQ(std::string(beacons[0].name), std::string(kBeaconNameBytes - 1, 'A'));
    for (const char* link : beacons[0].links) EXPECT_EQ(std::string(link), std::string(kBeaconNameBytes - 1, 'B'));

    TroopRecord troop{};
    std::memset(troop.name, 'C', sizeof troop.name);
    std::vector<TroopRecord> troops;
    ASSERT_TRUE(Scene_DecodeTroops(Scene_EncodeTroops({&troop, 1}), "names.TF3", troops));
    EXPECT_EQ(std::string(troops[0].name), std::string(kTroopNameBytes - 1, 'C'));
    // The percentage after the full name is still 0, so the decoder did not run the name into the
    // next field.
    EXPECT_EQ(troops[0].percentage, 0);
}

TEST(TownFilesTest, KindBitsAndWeaponCodesMapToTheirUnits) {
    // Each listed single bit maps to its kind. Zero, the unlisted bit 0x20, the two bits together
    // in 0x18, 0x800000 and -1 all give -1.
    const std::pair<int32_t, int> kinds[] = {
        {0x8, 3},       {0x10, 5},    {0x40, 9},    {0x400, 10},   {0x1000, 4},    {0x2000, 6},    {0x4000, 7},
        {0x8000, 8},    {0x10000, 1}, {0x20000, 2}, {0x40000, 13}, {0x80000, 14},  {0x100000, 15}, {0x200000, 16},
        {0x400000, 17}, {0, -1},      {0x20, -1},   {0x18, -1},    {0x800000, -1}, {-1, -1},
    };
    for (const auto& [bit, kind] : kinds) EXPECT_EQ(Scene_TroopKind(bit), kind) << std::hex << bit;

    // Codes 1 to 8 map to weapons 21 to 28 and code 9 maps to 24. Every other code, whether 0,
    // negative or large, falls back to 25.
    const std::pair<int16_t, uint8_t> weapons[] = {{1, 21}, {2, 22}, {3, 23}, {4, 24}, {5, 25},  {6, 26},
                                                   {7, 27}, {8, 28}, {9, 24}, {0, 25}, {-3, 25}, {300, 25}};
    for (const auto& [code, weapon] : weapons) EXPECT_EQ(Scene_TroopWeapon(code), weapon) << code;
}

using DecodeCall = std::function<bool(std::span<const uint8_t>)>;

// A malformed input case: its label for the trace, its bytes, and the decoder to run on them.
struct HostileCase {
    const char* what;
    std::vector<uint8_t> bytes;
    DecodeCall decode;
};

// Starts from a valid fixture and changes one field, so that field alone can be the cause of a
// refusal.
std::vector<uint8_t> PatchedLayout(const std::function<void(TownLayoutRecord&)>& patch) {
    TownLayoutRecord record = LayoutFixture(4);
    patch(record);
    return Scene_EncodeLayout({&record, 1});
}

// Encodes two records and rewrites the record-size field at offset 8. The data still holds two
// records of the true size.
std::vector<uint8_t> LayoutWithSize(uint32_t size) {
    std::vector<uint8_t> bytes = Scene_EncodeLayout(std::vector{LayoutFixture(2), LayoutFixture(3)});
    Wire_StoreU32(&bytes[8], size);
    return bytes;
}

// All three formats keep the count at offset 4, so one helper serves them all.
std::vector<uint8_t> WithCount(std::vector<uint8_t> bytes, int32_t count) {
    Wire_StoreU32(&bytes[4], static_cast<uint32_t>(count));
    return bytes;
}

// Drops bytes from the end. The drop count must not be larger than the buffer.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
}

TEST(TownFilesTest, HostileFilesAreRefusedWithOneLine) {
    const DecodeCall layout = [](std::span<const uint8_t> b) {
        std::vector<TownLayoutRecord> out;
        // Returns true if decoding succeeded or left any records behind, so EXPECT_FALSE checks
        // both the failure and an empty output.
        return Scene_DecodeLayout(b, "hostile.sf5", out) || !out.empty();
    };
    const DecodeCall beacon = [](std::span<const uint8_t> b) {
        std::vector<BeaconRecord> out;
        return Scene_DecodeBeacons(b, "hostile.BF", out) || !out.empty();
    };
    const DecodeCall troop = [](std::span<const uint8_t> b) {
        std::vector<TroopRecord> out;
        return Scene_DecodeTroops(b, "hostile.TF3", out) || !out.empty();
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const uint8_t percents[] = {1, 2, 3, 4};
    const std::vector<uint8_t> layouts = Scene_EncodeLayout(std::vector{LayoutFixture(1)});
    const std::vector<uint8_t> beacons = Scene_EncodeBeacons(std::vector{BeaconFixture(1), BeaconFixture(2)});
    const std::vector<uint8_t> troops = Scene_EncodeTroops(std::vector{TroopFixture(1), TroopFixture(2)});
    // The limits sit at the first value out of range: sizes 55 and 57 around the real size of 56,
    // type 187, style 5 and owner 85. ExtremeValuesInRangeAreKept shows that 186, 4 and 84 are
    // accepted. Each huge or negative count claims more records than the bytes can hold.
    const HostileCase cases[] = {
        {"empty", {}, layout},
        {"magic cut", {'S', 'F', '0'}, layout},
        {"unknown version", {'S', 'F', '0', '6', 0, 0, 0, 0, 56, 0, 0, 0}, layout},
        {"no size", {'S', 'F', '0', '5', 0, 0, 0, 0}, layout},
        {"size 0", LayoutWithSize(0), layout},
        {"size 55", LayoutWithSize(55), layout},
        {"size 57", LayoutWithSize(57), layout},
        {"negative count", WithCount(layouts, -1), layout},
        {"huge count", WithCount(layouts, 0x7FFFFFFF), layout},
        {"record cut", Cut(layouts, 1), layout},
        {"old record cut", Cut(OldLayoutBytes(percents), 1), layout},
        {"old negative count", WithCount(OldLayoutBytes(percents), -5), layout},
        {"NaN angle", PatchedLayout([nan](TownLayoutRecord& r) { r.angle = nan; }), layout},
        {"infinite percent", PatchedLayout([inf](TownLayoutRecord& r) { r.jewelPercent = -inf; }), layout},
        {"NaN stock percent", PatchedLayout([nan](TownLayoutRecord& r) { r.stockPercent = nan; }), layout},
        {"type 187", PatchedLayout([](TownLayoutRecord& r) { r.type = 187; }), layout},
        {"type -1", PatchedLayout([](TownLayoutRecord& r) { r.type = -1; }), layout},
        {"style 5", PatchedLayout([](TownLayoutRecord& r) { r.style = 5; }), layout},
        {"owner town 85", PatchedLayout([](TownLayoutRecord& r) { r.ownerTown = 85; }), layout},
        {"beacon magic", {'B', 'F', '0', '0', 0, 0, 0, 0}, beacon},
        {"beacon count cut", {'B', 'F', '0', '3', 1, 0}, beacon},
        {"beacon negative count", WithCount(beacons, -2), beacon},
        {"beacon huge count", WithCount(beacons, 0x40000000), beacon},
        {"beacon record cut", Cut(beacons, 100), beacon},
        {"troop magic", {'T', 'F', '0', '2', 0, 0, 0, 0}, troop},
        {"troop negative count", WithCount(troops, std::numeric_limits<int32_t>::min()), troop},
        {"troop huge count", WithCount(troops, 3), troop},
        {"troop record cut", Cut(troops, 1), troop},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        DiagnosticCapture capture;
        EXPECT_FALSE(c.decode(c.bytes));
        const std::string text = capture.Finish();
        // Each refusal writes exactly one line, and the line names the file.
        EXPECT_EQ(LineCount(text), 1u) << text;
        EXPECT_NE(text.find("hostile"), std::string::npos) << text;
    }
}

TEST(TownFilesTest, ExtremeValuesInRangeAreKept) {
    TownLayoutRecord record = LayoutFixture(8);
    // The largest accepted type, style and owner must pass through the decoder unchanged.
    record.type = 186;
    record.style = 4;
    record.ownerTown = 84;
    std::vector<TownLayoutRecord> records;
    ASSERT_TRUE(Scene_DecodeLayout(Scene_EncodeLayout({&record, 1}), "edge.sf5", records));
    EXPECT_TRUE(SameBytes(records, std::vector{record}));
    // The vector still holds the record from the previous decode. Decoding an empty file must
    // clear it and succeed.
    ASSERT_TRUE(Scene_DecodeLayout(Scene_EncodeLayout({}), "empty.sf5", records));
    EXPECT_TRUE(records.empty());
}

}  // namespace
