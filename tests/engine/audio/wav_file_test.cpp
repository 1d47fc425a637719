/*
 * Checks the WAV reader against files built byte by byte, either by Wav_Write or by the Riff and
 * Fmt helpers, which can declare any chunk size. Wav_ReadInfo returns nothing when the RIFF
 * structure does not fit the bytes or has no data chunk. When the data chunk is found but the
 * format can't be played, it still returns info, with an empty format. The extension check is
 * tested last.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/wire.h"

namespace {
// Wraps the bytes in a string stream so the reader sees them as a file under a fixed name.
std::optional<WavInfo> ReadInfo(const std::vector<uint8_t>& bytes) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    return Wav_ReadInfo(in, "test.wav");
}

// A RIFF file from chunks given as (id, declared size, body).
struct Chunk {
    const char* id;
    uint32_t size;
    std::vector<uint8_t> body;
};

// The RIFF size is written as 0 and patched once every chunk is in. Each chunk's size is written
// as declared, separate from its body, so a test can make it lie.
std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks, const char* form = "WAVE") {
    Writer w;
    w.text("RIFF");
    w.u32(0);
    w.text(form);
    for (const Chunk& c : chunks) {
        w.text(c.id);
        w.u32(c.size);
        w.bytes(c.body);
    }
    std::vector<uint8_t> bytes = w.take();
    // The patched size is the total length minus 8, the "RIFF" id and the size field itself.
    Wire_StoreU32(&bytes[4], static_cast<uint32_t>(bytes.size() - 8));
    return bytes;
}

std::vector<uint8_t> Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Writer w;
    w.u16(tag);
    w.u16(channels);
    w.u32(rate);
    // The byte rate and block align follow from the other fields: 22,050 Hz mono 16-bit gives
    // 44,100 bytes a second and 2-byte blocks.
    w.u32(rate * channels * bits / 8);
    w.u16(static_cast<uint16_t>(channels * bits / 8));
    w.u16(bits);
    return w.take();
}
}  // namespace

TEST(WavFile, WrittenFilesReadBackWithTheirFormatAndDataPlace) {
    const WaveFormat formats[] = {{1, 22050, 16}, {2, 22050, 16}, {1, 11025, 8}, {2, 44100, 8}};
    for (const WaveFormat& format : formats) {
        std::vector<uint8_t> samples(101, 0x42);
        std::vector<uint8_t> file = Wav_Write(format, samples);
        std::optional<WavInfo> info = ReadInfo(file);
        ASSERT_TRUE(info);
        ASSERT_TRUE(info->format);
        EXPECT_EQ(info->format->channels, format.channels);
        EXPECT_EQ(info->format->sampleRate, format.sampleRate);
        EXPECT_EQ(info->format->bitsPerSample, format.bitsPerSample);
        // A written file has a 12-byte RIFF header, a 24-byte fmt chunk (8 + 16) and an 8-byte
        // data header, so the data starts at 44.
        EXPECT_EQ(info->dataStart, 44u);
        EXPECT_EQ(info->dataSize, 101u);
        EXPECT_EQ(file.size(), 44u + 102u) << "odd data is padded to an even size";
    }
}

TEST(WavFile, OtherChunksBeforeTheDataAreSkippedIncludingTheirPadByte) {
    std::vector<uint8_t> file =
        Riff({{"LIST", 3, {1, 2, 3, 0}}, {"fmt ", 16, Fmt(1, 1, 22050, 16)}, {"data", 4, {9, 9, 9, 9}}});
    std::optional<WavInfo> info = ReadInfo(file);
    ASSERT_TRUE(info);
    // 12 bytes of RIFF header, then LIST with an 8-byte header and 3 bytes padded to 4, then fmt
    // at 8 + 16, then the data header of 8: 56 in all.
    EXPECT_EQ(info->dataStart, 12u + 12u + 24u + 8u);
    EXPECT_EQ(info->dataSize, 4u);
}

TEST(WavFile, HostileFilesAreRefused) {
    std::vector<uint8_t> good = Wav_Write({1, 22050, 16}, std::vector<uint8_t>(64, 1));
    std::vector<uint8_t> dataPastEnd = good;
    // In the 44-byte layout, offset 40 is the data size, 16 the fmt size and 4 the RIFF size; each
    // is patched to claim more bytes than the file holds.
    Wire_StoreU32(&dataPastEnd[40], 0xFFFFFFF0u);
    std::vector<uint8_t> fmtPastEnd = good;
    Wire_StoreU32(&fmtPastEnd[16], 0x7FFFFFFFu);
    std::vector<uint8_t> riffPastEnd = good;
    Wire_StoreU32(&riffPastEnd[4], 0x10000000u);
    const std::vector<uint8_t> cases[] = {
        dataPastEnd,
        fmtPastEnd,
        riffPastEnd,
        Riff({{"fmt ", 16, Fmt(1, 1, 22050, 16)}}),  // no data chunk
        Riff({{"data", 4, {1, 2, 3, 4}}}, "AVI "),   // not a WAVE form
        {'R', 'I', 'F', 'F'},
        {},
    };
    for (const auto& bytes : cases) EXPECT_FALSE(ReadInfo(bytes));
    // Each prefix of a good file, from empty to one byte short, must be refused, so no cut point
    // is accepted.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(ReadInfo(std::vector<uint8_t>(good.begin(), good.begin() + cut))) << cut;
}

TEST(WavFile, FormatsTheDeviceCannotPlayLeaveTheFormatEmpty) {
    struct Case {
        std::vector<uint8_t> fmt;
        bool playable;
    };
    const Case cases[] = {
        {Fmt(1, 1, 22050, 16), true},
        {Fmt(3, 1, 22050, 32), false},  // floating point
        {Fmt(1, 6, 22050, 16), false},  // six channels
        {Fmt(1, 2, 22050, 24), false},
        {Fmt(1, 1, 0, 16), false},
        {Fmt(2, 1, 22050, 4), false},  // ADPCM
        {{1, 0, 1}, false},            // a format chunk too short to read
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> body = c.fmt;
        // An odd body gets its pad byte, while the declared size keeps the odd length, so the data
        // chunk sits where the reader's padding rule puts it.
        if (body.size() % 2 == 1) body.push_back(0);
        std::optional<WavInfo> info =
            ReadInfo(Riff({{"fmt ", static_cast<uint32_t>(c.fmt.size()), body}, {"data", 2, {0, 0}}}));
        ASSERT_TRUE(info) << "the data chunk is still found";
        EXPECT_EQ(info->format.has_value(), c.playable);
    }
}

TEST(WavFile, WavPathsAreKnownInAnyCase) {
    EXPECT_TRUE(Wav_IsWavPath("Audio/Effects/Click1.wav"));
    EXPECT_TRUE(Wav_IsWavPath("AUDIO/EFFECTS/CLICK1.WAV"));
    // "a.Wav.raw" is accepted, so the match is not tied to the end of the name; a bare "wav" with
    // no dot is refused.
    EXPECT_TRUE(Wav_IsWavPath("a.Wav.raw"));
    EXPECT_FALSE(Wav_IsWavPath("Audio/Effects/Click1.raw"));
    EXPECT_FALSE(Wav_IsWavPath("wav"));
}
