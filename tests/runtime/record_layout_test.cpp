/*
 * Checks the record layouts that map in-memory structs to saved byte records. Each FieldSpec gives
 * a field's name, saved offset, width and kind, and, for fields backed by a member, the member's
 * native offset. The tests check that every table covers its record without overlap, that named
 * fields sit at their saved offsets and widths, and that the object type table has the right sizes
 * and end entry. A small table record shows encoding and decoding many records in a row.
 */
#include "runtime/record_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/wire.h"
#include "runtime/world_object.h"

namespace {
TEST(RecordLayout, EveryTableIsSortedWithoutOverlapAndCoversItsRecord) {
    for (const RecordLayout* layout : {&kWorldObjectLayout, &kBehaviourNodeLayout, &kOverlayAnimLayout, &kEffectLayout,
                                       &kCarriableLayout, &kAnimPlayerLayout}) {
        EXPECT_TRUE(Layout_CoversRecord(*layout)) << layout->name;
    }
    EXPECT_EQ(kWorldObjectLayout.size, 160u);
    EXPECT_EQ(kBehaviourNodeLayout.size, 56u);
    EXPECT_EQ(kOverlayAnimLayout.size, 44u);
    EXPECT_EQ(kEffectLayout.size, 300u);
}

// A linear search by name. It returns null for a name the layout lacks, which the caller asserts
// against.
const FieldSpec* Find(const RecordLayout& layout, std::string_view name) {
    for (const FieldSpec& field : layout.fields) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

TEST(RecordLayout, FieldsSitWhereSavedGamesKeepThem) {
    struct Place {
        const RecordLayout* layout;
        const char* field;
        uint32_t offset;
        uint32_t width;
    };
    const Place places[] = {
        {&kWorldObjectLayout, "nextSelected", 12, 4},
        {&kWorldObjectLayout, "update", 20, 4},
        {&kWorldObjectLayout, "animation", 40, kAnimPlayerLayout.size},
        {&kWorldObjectLayout, "root", 60, kBehaviourNodeLayout.size},
        {&kWorldObjectLayout, "typeBit", 116, 4},
        {&kWorldObjectLayout, "phase", 132, 1},
        {&kWorldObjectLayout, "carriedCount", 139, 1},
        {&kWorldObjectLayout, "saveId", 144, 4},
        {&kWorldObjectLayout, "firstCarried", 152, 4},
        {&kBehaviourNodeLayout, "routine", 20, 4},
        {&kBehaviourNodeLayout, "serial", 52, 4},
        {&kOverlayAnimLayout, "player", 8, 20},
        {&kOverlayAnimLayout, "number", 40, 4},
        {&kEffectLayout, "nearObjects", 164, 128},
        {&kEffectLayout, "nearCount", 292, 4},
        {&kCarriableLayout, "nextInCarrier", 160, 4},
        {&kCarriableLayout, "carrier", 212, 4},
    };
    for (const Place& place : places) {
        const FieldSpec* field = Find(*place.layout, place.field);
        ASSERT_NE(field, nullptr) << place.field;
        EXPECT_EQ(field->offset, place.offset) << place.field;
        EXPECT_EQ(field->width, place.width) << place.field;
    }
}

TEST(RecordLayout, TypeTableSizesAndItsEnd) {
    // One saved size per object type, starting at type 1, so sizes[type - 1] belongs to that type.
    const uint32_t sizes[] = {1552, 300, 184, 888, 160, 480, 316, 172, 164, 160, 168, 160, 160, 188, 160, 216};
    for (uint32_t type = 1; type <= kObjectTypeCount; ++type) {
        EXPECT_EQ(gObjectTypes[type].recordSize, sizes[type - 1]) << type;
        // The native record made for each saved size must hold at least a whole WorldObject.
        EXPECT_GE(Obj_NativeSize(sizes[type - 1]), sizeof(WorldObject)) << type;
    }
    EXPECT_EQ(gObjectTypes.size(), 18u);
    // The entry after the last type has size 0 and closes the table.
    EXPECT_EQ(gObjectTypes[kObjectTypeCount + 1].recordSize, 0u);
    EXPECT_EQ(gObjectTypes[OBJ_EFFECT].recordSize, kEffectLayout.size);
    EXPECT_EQ(gObjectTypes[OBJ_MISSION_PERSON].recordSize, kCarriableLayout.size);
}

// A record whose byte fields run together, then a word that breaks the run, a gap and numbers.
struct TableRecord {
    char name[6];
    uint8_t level;
    int8_t mood;
    uint16_t year;
    uint8_t day;
    std::array<float, 2> weights;
    int32_t count;
};

// Saved offsets pack the fields with no alignment: year sits at 8, day at 10, and the weights at
// 12. gap and link have no native offset. The test expects gap to be written as zeros, and link is
// a Zero field with no member behind it.
constexpr FieldSpec kTableFields[] = {
    {"name", 0, 6, FieldKind::Bytes, offsetof(TableRecord, name)},
    {"level", 6, 1, FieldKind::U8, offsetof(TableRecord, level)},
    {"mood", 7, 1, FieldKind::I8, offsetof(TableRecord, mood)},
    {"year", 8, 2, FieldKind::U16, offsetof(TableRecord, year)},
    {"day", 10, 1, FieldKind::U8, offsetof(TableRecord, day)},
    {"gap", 11, 1, FieldKind::Bytes},
    {"weights", 12, 8, FieldKind::F32, offsetof(TableRecord, weights)},
    {"link", 20, 4, FieldKind::Zero},
    {"count", 24, 4, FieldKind::I32, offsetof(TableRecord, count)},
};
// 28 saved bytes, ending where count (24 + 4) ends.
constexpr RecordLayout kTableLayout = {"TableRecord", 28, kTableFields};

// A table is the records one after another, each as the codec writes and reads it alone.
TEST(RecordLayout, ATableIsItsRecordsInARow) {
    // The values include range ends (255, 127, -128, 65535, 1e6f), so a wrong width or sign would
    // show on the way back.
    const std::array<TableRecord, 3> records = {{
        {"Ahab", 1, -2, 1625, 31, {0.5f, -1.0f}, 7},
        {"Bligh", 255, 127, 1700, 1, {2.0f, 3.5f}, -9},
        {"Cook", 0, -128, 65535, 0, {0.0f, 1e6f}, 123456},
    }};
    ASSERT_TRUE(Layout_CoversRecord(kTableLayout));
    Writer alone;
    for (const TableRecord& record : records) Layout_Encode(kTableLayout, &record, alone, {});
    Writer table;
    // The stride sizeof(TableRecord) tells the codec how far apart the native records sit,
    // independent of the 28 saved bytes each one takes.
    Layout_EncodeTable(kTableLayout, records.data(), records.size(), sizeof(TableRecord), table, {});
    const std::vector<uint8_t> bytes = table.take();
    EXPECT_EQ(bytes, alone.take());
    ASSERT_EQ(bytes.size(), 3 * kTableLayout.size);
    // The second record starts at byte 28, so its year is at 28 + 8.
    EXPECT_EQ(Wire_LoadU16(bytes.data() + 28 + 8), 1700);
    EXPECT_EQ(bytes[28 + 11], 0) << "a gap is written as zeros";

    std::array<TableRecord, 3> read{};
    Reader in(bytes);
    Layout_DecodeTable(kTableLayout, in, read.data(), read.size(), sizeof(TableRecord), {});
    EXPECT_TRUE(in.ok());
    // Three full records use the input exactly, with nothing left over.
    EXPECT_EQ(in.remaining(), 0u);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(read[i].name, records[i].name);
        EXPECT_EQ(read[i].level, records[i].level);
        EXPECT_EQ(read[i].mood, records[i].mood);
        EXPECT_EQ(read[i].year, records[i].year);
        EXPECT_EQ(read[i].day, records[i].day);
        EXPECT_EQ(read[i].weights, records[i].weights);
        EXPECT_EQ(read[i].count, records[i].count);
    }

    // Cutting one byte leaves the third record incomplete.
    Reader shortIn(std::span<const uint8_t>(bytes).first(bytes.size() - 1));
    Layout_DecodeTable(kTableLayout, shortIn, read.data(), read.size(), sizeof(TableRecord), {});
    EXPECT_FALSE(shortIn.ok()) << "a table cut short fails the reader";
}
}  // namespace
