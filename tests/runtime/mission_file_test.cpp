/*
 * Tests MissionFile_Encode and MissionFile_Decode, which turn a MissionFileData (a 52-byte header,
 * two fleet slots, an optional person and an optional target) into a length-prefixed byte stream
 * and back. The stream starts with a 4-byte magic, and each record follows a 32-bit length. Each
 * fleet section follows a fleet count and a section length, and ships are followed by their own
 * sub-records. Decoding returns an empty optional for truncated input, a wrong magic, zero or
 * overlong lengths, and a ship count with its top bit set.
 */
#include "runtime/mission_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/wire.h"

namespace {
// Copies the text without its terminating NUL; the zero-filled record supplies the end.
template <size_t N>
void PutText(std::array<uint8_t, N>& record, size_t offset, const char* text) {
    std::memcpy(record.data() + offset, text, std::strlen(text));
}

// Header bytes mark both fleets, the person and the target as present. Fleet one has two ships,
// and the counts set on them give three sub-records in all. Fleet two has no ships, and its
// definition carries text at offset 73.
MissionFileData SampleMission() {
    MissionFileData data;
    Wire_StoreU16(&data.header[0], 1500);
    Wire_StoreU16(&data.header[2], 8);
    data.header[kHeaderFleet1Present] = 1;
    data.header[kHeaderFleet2Present] = 1;
    data.header[kHeaderPersonPresent] = 1;
    data.header[kHeaderTargetPresent] = 1;
    MissionFleetFile first;
    first.definition[0] = 12;
    first.definition[1] = 30;
    Wire_StoreU16(&first.definition[kFleetShipCount], 2);
    first.ships.resize(2);
    PutText(first.ships[0], 0, "Hirondelle");
    first.ships[0][88] = 1;
    first.ships[0][kShipSub60Count] = 2;
    first.ships[1][kShipSub96Count] = 1;
    data.fleets[0] = first;
    MissionFleetFile second;
    PutText(second.definition, 73, "scripted");
    data.fleets[1] = second;
    data.person.emplace();
    PutText(*data.person, 0, "Don Alonso");
    (*data.person)[68] = 44;
    data.target.emplace();
    PutText(*data.target, 0, "Capitaine No\xEBl");
    (*data.target)[34] = 7;
    return data;
}

TEST(MissionFile, RecordsHaveTheirSizesAndFieldsWhereFilesKeepThem) {
    for (const RecordLayout* layout : {&kMissionHeaderLayout, &kMissionFleetDefLayout, &kMissionShipLayout,
                                       &kMissionPersonDefLayout, &kMissionTargetDefLayout}) {
        EXPECT_TRUE(Layout_CoversRecord(*layout)) << layout->name;
    }
    EXPECT_EQ(kMissionHeaderLayout.size, 52u);
    EXPECT_EQ(kMissionFleetDefLayout.size, 108u);
    EXPECT_EQ(kMissionShipLayout.size, 136u);
    EXPECT_EQ(kMissionPersonDefLayout.size, 96u);
    EXPECT_EQ(kMissionTargetDefLayout.size, 60u);
}

TEST(MissionFile, AWrittenFileReadsBackAsWritten) {
    const MissionFileData sample = SampleMission();
    const std::vector<uint8_t> bytes = MissionFile_Encode(sample);
    // magic, header, two sections (2 ships, 3 sub-records, none), person, target
    EXPECT_EQ(bytes.size(), 4u + 56 + (8 + 108 + 2 * 140 + 2 * 64 + 100) + (8 + 108) + 100 + 64);
    const std::optional<MissionFileData> read = MissionFile_Decode(bytes, "sample");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->header, sample.header);
    ASSERT_TRUE(read->fleets[0] && read->fleets[1]);
    EXPECT_EQ(read->fleets[0]->definition, sample.fleets[0]->definition);
    EXPECT_EQ(read->fleets[0]->ships, sample.fleets[0]->ships);
    EXPECT_EQ(MissionFile_Text(std::span(read->fleets[1]->definition).subspan(73)), "scripted");
    EXPECT_EQ(MissionFile_Text(*read->target), "Capitaine No\xEBl");
    EXPECT_EQ((*read->person)[68], 44);
    // Re-encoding the decoded data gives back the same bytes.
    EXPECT_EQ(MissionFile_Encode(*read), bytes);
}

// Two fleets in section 1 whose length L is 120: the first fleet's ship record (136 bytes) comes
// between them, and the second definition must still be read with L for the person to line up.
TEST(MissionFile, EveryFleetOfASectionIsReadWithTheSectionsLength) {
    MissionFileData sample = SampleMission();
    Writer file;
    file.text("MIS0");
    sample.header[kHeaderFleet2Present] = 0;
    sample.header[kHeaderTargetPresent] = 0;
    file.u32(52);
    file.bytes(sample.header);
    // Fleet count 2 with a section length of 120, larger than the 108-byte definition.
    file.u32(2);
    file.u32(120);
    std::array<uint8_t, 120> definition{};
    definition[0] = 3;
    Wire_StoreU16(&definition[kFleetShipCount], 1);
    file.bytes(definition);
    // The first fleet's single ship record.
    file.u32(136);
    file.zeros(136);
    definition[0] = 4;
    Wire_StoreU16(&definition[kFleetShipCount], 0);
    file.bytes(definition);
    file.u32(96);
    file.bytes(*sample.person);
    const std::optional<MissionFileData> read = MissionFile_Decode(file.data(), "two fleets");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fleets[0]->definition[0], 3);  // only the first fleet is kept
    EXPECT_EQ(read->fleets[0]->ships.size(), 1u);
    EXPECT_EQ(MissionFile_Text(*read->person), "Don Alonso");
}

TEST(MissionFile, HostileFilesAreRefused) {
    const std::vector<uint8_t> good = MissionFile_Encode(SampleMission());
    // Every proper prefix of a good file, including the empty one, is refused.
    for (size_t size = 0; size < good.size(); ++size) {
        EXPECT_FALSE(MissionFile_Decode(std::span(good).first(size), "truncated")) << size;
    }
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
    };
    // Offsets: header length 4, section count 60, section length 64, first ship length 176.
    const Case cases[] = {
        {"bad magic", 0, 0x3053494D + 1},
        {"header length past the end", 4, 0x7FFFFFFF},
        {"fleet count past the end", 60, 0xFFFFFFFF},
        {"fleet length 0", 64, 0},
        {"fleet length past the end", 64, 0x10000000},
        {"ship length past the end", 176, 0xFFFFFFF0},
    };
    // Each case overwrites one 32-bit field of a good file in place.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        Wire_StoreU32(&bytes[c.offset], c.value);
        EXPECT_FALSE(MissionFile_Decode(bytes, c.name)) << c.name;
    }
    std::vector<uint8_t> negative = good;
    // Byte 68 starts the first fleet definition (4 magic + 4 + 52 header + 8 section header). A
    // ship count of 0x8000 is refused.
    Wire_StoreU16(&negative[68 + kFleetShipCount], 0x8000);
    EXPECT_FALSE(MissionFile_Decode(negative, "negative ship count"));
}

TEST(MissionFile, NamesWithoutANulEndAtTheirField) {
    MissionFileData sample = SampleMission();
    // The whole 60-byte target is filled with 'A' so no NUL appears, and MissionFile_Text stops at
    // the end of the 34-byte span it is given.
    sample.target->fill('A');
    const std::optional<MissionFileData> read = MissionFile_Decode(MissionFile_Encode(sample), "no nul");
    ASSERT_TRUE(read);
    EXPECT_EQ(MissionFile_Text(std::span(*read->target).first(34)), std::string(34, 'A'));
}
}  // namespace
