/*
 * Tests the wave writer against its parser: a written file reads back with its format and samples,
 * header fields sit at fixed byte offsets, and the parser refuses files that are not plain PCM,
 * have fields running past the end, or are cut short. The refusal cases start from one good file
 * and overwrite a single field each.
 */
#include "engine/platform/wave_player.h"

#include <gtest/gtest.h>

#include "engine/core/wire.h"

namespace {
TEST(Wave, WrittenFilesParseBack) {
    struct Case {
        uint16_t channels;
        uint16_t bits;
        std::vector<uint8_t> samples;
        size_t parsedBytes;  // padded to whole frames
    };
    // A frame is channels times bits / 8 bytes: two 16-bit channels make 4-byte frames, so five
    // bytes come back as eight, and the empty case comes back empty.
    const Case cases[] = {
        {1, 8, {0x80, 0x90, 0x70}, 3},
        {2, 16, {1, 2, 3, 4, 5}, 8},
        {1, 16, {}, 0},
    };
    for (const Case& c : cases) {
        WaveFormat format{c.channels, 11025, c.bits};
        std::vector<uint8_t> file = Wave_Write(format, c.samples);
        auto sound = Wave_Parse(file);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->format.channels, c.channels);
        EXPECT_EQ(sound->format.sampleRate, 11025u);
        EXPECT_EQ(sound->format.bitsPerSample, c.bits);
        ASSERT_EQ(sound->samples.size(), c.parsedBytes);
        // Only the written bytes are compared; the padding added to fill the last frame is not.
        EXPECT_TRUE(std::equal(c.samples.begin(), c.samples.end(), sound->samples.begin()));
    }
}

TEST(Wave, ByteLayoutOfAWrittenFile) {
    std::vector<uint8_t> file = Wave_Write({1, 22050, 8}, std::vector<uint8_t>{7});
    ASSERT_EQ(file.size(), 46u);  // 44 bytes of headers, one sample, one pad byte
    Reader r(file);
    EXPECT_EQ(r.u32(), 0x46464952u);
    // The size after the first 8 bytes: 46 - 8 = 38, the pad byte included.
    EXPECT_EQ(r.u32(), 38u);
    r.seek(22);
    EXPECT_EQ(r.u16(), 1u);      // channels
    EXPECT_EQ(r.u32(), 22050u);  // rate
    EXPECT_EQ(r.u32(), 22050u);  // bytes a second
    EXPECT_EQ(r.u16(), 1u);      // block
    EXPECT_EQ(r.u16(), 8u);
    r.seek(40);
    // The data size counts the one sample and not the pad byte.
    EXPECT_EQ(r.u32(), 1u);
    EXPECT_EQ(r.u8(), 7u);
}

TEST(Wave, RefusesWhatIsNotPlainPcm) {
    std::vector<uint8_t> good = Wave_Write({1, 22050, 8}, std::vector<uint8_t>(10, 0x80));
    // Copies the good file and overwrites a 2- or 4-byte field at the given offset.
    auto with = [&](size_t offset, uint32_t value, int width) {
        std::vector<uint8_t> bad = good;
        if (width == 2)
            Wire_StoreU16(&bad[offset], static_cast<uint16_t>(value));
        else
            Wire_StoreU32(&bad[offset], value);
        return bad;
    };
    EXPECT_FALSE(Wave_Parse(with(20, 3, 2)));            // floating-point samples
    EXPECT_FALSE(Wave_Parse(with(22, 6, 2)));            // six channels
    EXPECT_FALSE(Wave_Parse(with(34, 24, 2)));           // 24-bit samples
    EXPECT_FALSE(Wave_Parse(with(40, 0xFFFFFFF0u, 4)));  // data past the end
    EXPECT_FALSE(Wave_Parse(with(16, 0x7FFFFFFFu, 4)));  // format chunk past the end
    EXPECT_FALSE(Wave_Parse(with(8, 0x41564157u, 4)));   // not "WAVE"
    // Cuts end at nothing, inside the form type, inside the format chunk, and inside the data
    // chunk's size field.
    for (size_t cut : {0u, 11u, 30u, 43u}) EXPECT_FALSE(Wave_Parse(std::span(good).first(cut))) << cut;
    // Playing refuses the same cut file the parser refuses.
    EXPECT_FALSE(WavePlayer_Play(std::span(good).first(30)));
}
}  // namespace
