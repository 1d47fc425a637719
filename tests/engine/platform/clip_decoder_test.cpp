// Clips written by our Smacker writer, decoded by FFmpeg: the writer is checked against a decoder
// we did not write, and the decoder interface against clips whose every pixel is known.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/wire.h"
#include "engine/platform/clip_decoder.h"
#include "engine/platform/clock.h"
#include "engine/video/smacker_writer.h"

namespace {
using Pattern = std::function<uint8_t(int32_t x, int32_t y)>;

// Pixels are pushed row by row, y outer and x inner, so pixel (x, y) lands at index y * width + x.
// The frame's palette is left unset.
SmackerFrame Frame(int32_t width, int32_t height, const Pattern& pattern) {
    SmackerFrame frame;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) frame.pixels.push_back(pattern(x, y));
    return frame;
}

// Entry i gets red i * step cut to 8 bits, green 255 - i, blue i / 2 and 0 in the last field. For
// example, step 3 at i = 2 gives red 6, green 253, blue 1. Each step gives a different palette.
Palette Ramp(uint8_t step) {
    Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<uint8_t>(i * step), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0};
    return palette;
}

// Only frame 0 receives a palette (Ramp(1)), so later frames carry none unless a test sets one.
// Because frames[0] is used, patterns must not be empty.
SmackerClip Clip(int32_t width, int32_t height, std::vector<Pattern> patterns, uint32_t frameMs = 100) {
    SmackerClip clip;
    clip.width = width;
    clip.height = height;
    clip.frameMs = frameMs;
    for (const Pattern& p : patterns) clip.frames.push_back(Frame(width, height, p));
    clip.frames[0].palette = Ramp(1);
    return clip;
}

std::vector<uint8_t> Decode(ClipDecoder* clip) {
    // The buffer is filled with 0xEE so that pixels the decoder leaves unwritten do not read as
    // zero. The pitch equals the width, which matches the layout Frame uses.
    std::vector<uint8_t> pixels(static_cast<size_t>(Clip_Width(clip) * Clip_Height(clip)), 0xEE);
    EXPECT_TRUE(Clip_DecodeFrame(clip, pixels, Clip_Width(clip), Clip_Height(clip), Clip_Width(clip)));
    return pixels;
}

// Lets unique_ptr call Clip_Close whenever a test leaves, including through a failed ASSERT.
struct ClipCloser {
    void operator()(ClipDecoder* clip) const { Clip_Close(clip); }
};
using ClipPtr = std::unique_ptr<ClipDecoder, ClipCloser>;

// Without sound, the clip gathers no PCM, as the sound test shows.
ClipPtr Open(const std::vector<uint8_t>& file, bool withSound = false) {
    return ClipPtr(Clip_OpenMemory(file, withSound));
}

struct PictureCase {
    const char* name;
    int32_t width;
    int32_t height;
    // Holds one pattern per frame of the clip.
    std::vector<Pattern> frames;
};

const std::vector<PictureCase> kPictures = {
    {"one solid colour", 8, 8, {[](int32_t, int32_t) -> uint8_t { return 7; }}},
    {"every pixel apart", 12, 8, {[](int32_t x, int32_t y) -> uint8_t {
         // Values wrap at 8 bits. For example, (2, 3) gives 34 + 93 = 127.
         return static_cast<uint8_t>(x * 17 + y * 31);
     }}},
    {"solid and full blocks mixed", 16, 12, {[](int32_t x, int32_t y) -> uint8_t {
         // A checkerboard of 4 x 4 blocks: odd blocks are solid 200, even blocks hold x ^ y. For
         // example, (5, 1) lies in block sum 1 and gives 200, while (1, 1) gives 0.
         return (x / 4 + y / 4) % 2 ? 200 : static_cast<uint8_t>(x ^ y);
     }}},
    // 20 x 24 solid blocks: runs longer than the short run codes reach.
    {"long solid runs", 80, 96, {[](int32_t x, int32_t) -> uint8_t { return x < 76 ? 3 : 4; }}},
    {"frames that differ",
     76,
     96,
     {[](int32_t, int32_t) -> uint8_t { return 0; },
      [](int32_t x, int32_t y) -> uint8_t { return static_cast<uint8_t>(x + y); },
      [](int32_t x, int32_t y) -> uint8_t { return y < 48 ? 9 : static_cast<uint8_t>(255 - x); }}},
};
}  // namespace

// Each picture case is written, opened and checked for size and frame count, and then every frame
// is decoded in order.
TEST(ClipDecoder, WrittenClipsDecodeToThePixelsWritten) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.name);
        SmackerClip written = Clip(c.width, c.height, c.frames);
        ClipPtr clip = Open(Smk_Write(written));
        ASSERT_TRUE(clip);
        EXPECT_EQ(Clip_Width(clip.get()), c.width);
        EXPECT_EQ(Clip_Height(clip.get()), c.height);
        ASSERT_EQ(Clip_FrameCount(clip.get()), static_cast<int32_t>(c.frames.size()));
        for (size_t f = 0; f < c.frames.size(); ++f) {
            EXPECT_EQ(Clip_CurrentFrame(clip.get()), static_cast<int32_t>(f));
            EXPECT_EQ(Decode(clip.get()), written.frames[f].pixels) << "frame " << f;
            Clip_NextFrame(clip.get());
        }
        // A Clip_NextFrame past the last frame does not advance the current frame.
        EXPECT_EQ(Clip_CurrentFrame(clip.get()), static_cast<int32_t>(c.frames.size()) - 1) << "the last frame stays";
    }
}

TEST(ClipDecoder, APaletteHoldsUntilAFrameBringsANewOne) {
    // All three frames have the same pixels, and only frames 0 and 2 bring palettes, so frame 1
    // must still show Ramp(1).
    SmackerClip written = Clip(8, 8, std::vector<Pattern>(3, [](int32_t, int32_t) -> uint8_t { return 1; }));
    written.frames[2].palette = Ramp(3);
    ClipPtr clip = Open(Smk_Write(written));
    ASSERT_TRUE(clip);
    for (uint8_t step : {1, 1, 3}) {
        Decode(clip.get());
        Palette expected = Ramp(step);
        for (size_t i = 0; i < expected.size(); ++i) {
            const PaletteEntry& got = Clip_Palette(clip.get())[i];
            // Expected levels go through Smk_StoredLevel, since the file keeps fewer bits per
            // level than the palette.
            ASSERT_EQ(got.red, Smk_StoredLevel(expected[i].red)) << "entry " << i << " step " << int(step);
            ASSERT_EQ(got.green, Smk_StoredLevel(expected[i].green)) << "entry " << i;
            ASSERT_EQ(got.blue, Smk_StoredLevel(expected[i].blue)) << "entry " << i;
        }
        Clip_NextFrame(clip.get());
    }
    // Levels whose low bits repeat their top bits pass the file's 6 bits unchanged.
    EXPECT_EQ(Smk_StoredLevel(255), 255);
    // 130 is 10000010: its low two bits 10 repeat its top two bits, so the level survives
    // unchanged.
    EXPECT_EQ(Smk_StoredLevel(130), 130);
    EXPECT_EQ(Smk_StoredLevel(0), 0);
}

TEST(ClipDecoder, DecodingIsClippedToTheCallersMemory) {
    // Values run from 1 to 250 and never reach 0, so a zero byte always means the decoder did not
    // write that pixel.
    auto pattern = [](int32_t x, int32_t y) -> uint8_t { return static_cast<uint8_t>(1 + (x * 3 + y) % 250); };
    struct Case {
        int32_t clipWidth, clipHeight;
    };
    // Pitch 80 leaves 4 guard bytes a row; rows 96 and beyond are guard too.
    for (Case c : {Case{100, 120}, Case{40, 20}, Case{76, 96}}) {
        SCOPED_TRACE(testing::Message() << c.clipWidth << " x " << c.clipHeight);
        ClipPtr clip = Open(Smk_Write(Clip(c.clipWidth, c.clipHeight, {pattern})));
        ASSERT_TRUE(clip);
        std::vector<uint8_t> memory(80 * 100, 0);
        // Asks for 76 x 96 at pitch 80 in 80 x 100 bytes of memory; everything outside that area
        // must stay 0.
        ASSERT_TRUE(Clip_DecodeFrame(clip.get(), memory, 76, 96, 80));
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 80; ++x) {
                // Writes are limited to the smaller of the clip and asked sizes. For example, with
                // a 40 x 20 clip, pixel (50, 10) is outside because 50 is at least min(76, 40) =
                // 40.
                bool inside = x < std::min(76, c.clipWidth) && y < std::min(96, c.clipHeight);
                ASSERT_EQ(memory[static_cast<size_t>(y * 80 + x)], inside ? pattern(x, y) : 0) << x << "," << y;
            }
    }
}

TEST(ClipDecoder, MemoryTooSmallForTheAskedSizeIsRefused) {
    ClipPtr clip = Open(Smk_Write(Clip(8, 8, {[](int32_t, int32_t) -> uint8_t { return 5; }})));
    ASSERT_TRUE(clip);
    std::vector<uint8_t> memory(63);
    // 8 rows at pitch 8 need 64 bytes, one more than the 63 given.
    EXPECT_FALSE(Clip_DecodeFrame(clip.get(), memory, 8, 8, 8));
    EXPECT_FALSE(Clip_DecodeFrame(clip.get(), memory, 8, 4, 4)) << "a pitch below the width";
    // 7 rows at pitch 8 need 56 bytes, which fits; asking for fewer rows than the clip has is
    // accepted.
    EXPECT_TRUE(Clip_DecodeFrame(clip.get(), memory, 8, 7, 8));
}

TEST(ClipDecoder, SkippedFramesAreDecodedOnTheWayToTheCurrentOne) {
    SmackerClip written = Clip(8, 8,
                               {[](int32_t, int32_t) -> uint8_t { return 1; },
                                [](int32_t x, int32_t) -> uint8_t { return static_cast<uint8_t>(x); },
                                [](int32_t, int32_t y) -> uint8_t { return static_cast<uint8_t>(y + 40); }});
    ClipPtr clip = Open(Smk_Write(written));
    ASSERT_TRUE(clip);
    // Two frames are advanced without any decode, so the decode below has to reach frame 2 by
    // itself.
    Clip_NextFrame(clip.get());
    Clip_NextFrame(clip.get());
    EXPECT_EQ(Decode(clip.get()), written.frames[2].pixels);
    EXPECT_EQ(Decode(clip.get()), written.frames[2].pixels) << "decoding the same frame again";
}

TEST(ClipDecoder, FramesFallDueAtTheClipsRateFromTheOpening) {
    FakeClock clock(5000);
    // The clock is installed before opening, because frame times count from the moment the clip is
    // opened.
    Sys_SetClock(&clock);
    ClipPtr clip =
        Open(Smk_Write(Clip(8, 8, std::vector<Pattern>(3, [](int32_t, int32_t) -> uint8_t { return 2; }), 70)));
    ASSERT_TRUE(clip);
    EXPECT_TRUE(Clip_FrameDue(clip.get())) << "the first frame at once";
    Clip_NextFrame(clip.get());
    // At 70 ms per frame, frame 1 falls due 70 ms after opening; at 69 ms it is not yet due.
    clock.Advance(69);
    EXPECT_FALSE(Clip_FrameDue(clip.get()));
    clock.Advance(1);
    EXPECT_TRUE(Clip_FrameDue(clip.get()));
    // At 570 ms, frame 2 was due at 140 ms, so it reads as due straight away instead of waiting a
    // further 70 ms.
    clock.Advance(500);
    Clip_NextFrame(clip.get());
    EXPECT_TRUE(Clip_FrameDue(clip.get())) << "a late player catches up";
    Sys_SetClock(nullptr);
}

TEST(ClipDecoder, AReaderInSmallPiecesGivesTheSameFrames) {
    SmackerClip written = Clip(16, 8,
                               {[](int32_t x, int32_t y) -> uint8_t { return static_cast<uint8_t>(x * y); },
                                [](int32_t x, int32_t) -> uint8_t { return static_cast<uint8_t>(x / 4); }});
    auto file = std::make_shared<std::vector<uint8_t>>(Smk_Write(written));
    auto position = std::make_shared<uint64_t>(0);
    ClipReader reader;
    reader.size = file->size();
    // Hands out at most 7 bytes per call, so the decoder must cope with short reads. The position
    // is shared with seek through a shared_ptr.
    reader.read = [file, position](std::span<uint8_t> buffer) -> int64_t {
        size_t count = std::min<size_t>({buffer.size(), 7, file->size() - *position});
        std::copy_n(file->begin() + static_cast<ptrdiff_t>(*position), count, buffer.begin());
        *position += count;
        return static_cast<int64_t>(count);
    };
    // The position is clamped to the file size, and a seek past the end reports false.
    reader.seek = [file, position](uint64_t target) {
        *position = std::min<uint64_t>(target, file->size());
        return target <= file->size();
    };
    ClipPtr clip(Clip_OpenReader(reader, false));
    ASSERT_TRUE(clip);
    EXPECT_EQ(Decode(clip.get()), written.frames[0].pixels);
    Clip_NextFrame(clip.get());
    EXPECT_EQ(Decode(clip.get()), written.frames[1].pixels);
}

TEST(ClipDecoder, SoundTracksGiveTheirPcmWhenOpenedWithSound) {
    SmackerClip written = Clip(8, 8, std::vector<Pattern>(2, [](int32_t, int32_t) -> uint8_t { return 1; }));
    // Track 0 is mono 11025 Hz 8-bit and track 1 is stereo 22050 Hz 16-bit, in the channels, rate
    // and bits order checked below.
    written.tracks = {{1, 11025, 8}, {2, 22050, 16}};
    written.frames[0].sound = {{10, 20, 30, 40}, {1, 0, 2, 0, 3, 0, 4, 0}};
    // Frame 1 carries sound for track 0 only.
    written.frames[1].sound = {{50, 60, 70, 80, 90, 100}};
    std::vector<uint8_t> file = Smk_Write(written);

    ClipPtr silent = Open(file);
    ASSERT_TRUE(silent);
    ASSERT_EQ(Clip_TrackCount(silent.get()), 2);
    WaveFormat second = Clip_TrackFormat(silent.get(), 1);
    EXPECT_EQ(second.channels, 2);
    EXPECT_EQ(second.sampleRate, 22050u);
    EXPECT_EQ(second.bitsPerSample, 16);
    Decode(silent.get());
    EXPECT_TRUE(Clip_TakeSound(silent.get(), 0).empty()) << "no sound without asking for it";

    ClipPtr clip = Open(file, true);
    ASSERT_TRUE(clip);
    Decode(clip.get());
    Clip_NextFrame(clip.get());
    Decode(clip.get());
    // Sound builds up across decoded frames: track 0 gives frame 0's bytes followed by frame 1's.
    EXPECT_EQ(Clip_TakeSound(clip.get(), 0), (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(Clip_TakeSound(clip.get(), 1), (std::vector<uint8_t>{1, 0, 2, 0, 3, 0, 4, 0}));
    EXPECT_TRUE(Clip_TakeSound(clip.get(), 0).empty()) << "taken once";
    // An index past the last track gives an empty result.
    EXPECT_TRUE(Clip_TakeSound(clip.get(), 2).empty());
}

TEST(ClipDecoder, WhatIsNotAWholeClipNeverCrashes) {
    auto pattern = [](int32_t x, int32_t y) -> uint8_t { return static_cast<uint8_t>(x * 7 + y); };
    std::vector<uint8_t> file = Smk_Write(Clip(16, 16, {pattern, pattern, pattern}));
    EXPECT_FALSE(Open({}));
    // Rejects a RIFF WAVE header, which is not a Smacker clip.
    EXPECT_FALSE(Open({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}));
    // Decodes at most 8 frames into a 76 x 96 buffer and ignores every result; the test passes as
    // long as nothing crashes.
    auto playAll = [](ClipPtr clip) {
        if (!clip) return;
        std::vector<uint8_t> pixels(76 * 96);
        for (int32_t f = 0; f < Clip_FrameCount(clip.get()) && f < 8; ++f) {
            Clip_DecodeFrame(clip.get(), pixels, 76, 96, 76);
            Clip_NextFrame(clip.get());
        }
    };
    // Tries truncations in steps of 3 bytes, from an empty file up to one byte short of the whole.
    for (size_t length = 0; length < file.size(); length += 3)
        playAll(Open(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<ptrdiff_t>(length))));
    for (size_t at = 0; at < file.size(); ++at) {
        std::vector<uint8_t> damaged = file;
        // The mask changes with the position, so a different bit pattern is flipped at each byte.
        damaged[at] ^= static_cast<uint8_t>(0x5A + at);
        playAll(Open(damaged));
    }
}

TEST(ClipDecoder, AHeaderClaimingMoreFramesOrTreesThanTheFileHoldsIsRefusedFromTheHeaderAlone) {
    auto pattern = [](int32_t, int32_t) -> uint8_t { return 4; };
    const std::vector<uint8_t> file = Smk_Write(Clip(8, 8, {pattern, pattern}));
    // Assumes a 104-byte header followed by 5 bytes of frame table per frame, which gives the most
    // frames the file could hold.
    const uint32_t tablesHeld = static_cast<uint32_t>((file.size() - 104) / 5);
    const uint32_t frames = Wire_LoadU32(file.data() + 12);
    // The bytes left after the header and the real frame tables are the most that trees could
    // fill.
    const uint32_t treesHeld = static_cast<uint32_t>(file.size() - 104 - frames * 5);
    struct Case {
        const char* what;
        uint32_t frames;
        uint32_t flags;
        uint32_t trees;
    };
    for (const Case& c :
         {Case{"the format's largest count", 0xFFFFFF, 0, 0}, Case{"one frame too many", tablesHeld + 1, 0, 0},
          Case{"a ring frame too many", tablesHeld, 1, 0}, Case{"trees a byte past the end", frames, 0, treesHeld + 1},
          Case{"a gigabyte of trees", frames, 0, 1u << 30}}) {
        auto damaged = std::make_shared<std::vector<uint8_t>>(file);
        // Writes the frame count at offset 12, the flags at 20 and the tree size at 52.
        Wire_StoreU32(damaged->data() + 12, c.frames);
        Wire_StoreU32(damaged->data() + 20, c.flags);
        Wire_StoreU32(damaged->data() + 52, c.trees);
        auto position = std::make_shared<uint64_t>(0);
        auto furthest = std::make_shared<uint64_t>(0);
        ClipReader reader;
        reader.size = damaged->size();
        // Records the furthest byte ever read, so the test can see whether the decoder read past
        // the header before refusing.
        reader.read = [damaged, position, furthest](std::span<uint8_t> buffer) -> int64_t {
            size_t count = std::min<size_t>(buffer.size(), damaged->size() - *position);
            std::copy_n(damaged->begin() + static_cast<ptrdiff_t>(*position), count, buffer.begin());
            *position += count;
            *furthest = std::max(*furthest, *position);
            return static_cast<int64_t>(count);
        };
        reader.seek = [damaged, position](uint64_t target) {
            *position = std::min<uint64_t>(target, damaged->size());
            return target <= damaged->size();
        };
        EXPECT_EQ(Clip_OpenReader(reader, false), nullptr) << c.what;
        // A furthest read of at most 104 bytes shows the refusal came from the header counts
        // alone.
        EXPECT_LE(*furthest, 104u) << c.what << ": the decoder read on";
    }
}

TEST(ClipDecoder, TheWriterRefusesWhatItCannotWrite) {
    auto pattern = [](int32_t, int32_t) -> uint8_t { return 0; };
    SmackerClip good = Clip(8, 8, {pattern});
    EXPECT_FALSE(Smk_Write(good).empty());
    // 6 x 8 is a size the writer refuses.
    SmackerClip odd = Clip(6, 8, {pattern});
    SmackerClip empty = good;
    empty.frames.clear();
    SmackerClip shortFrame = good;
    shortFrame.frames[0].pixels.pop_back();
    SmackerClip unknownTrack = good;
    // Gives frame 0 sound although the clip declares no tracks.
    unknownTrack.frames[0].sound = {{1}};
    // Each bad clip makes Smk_Write return an empty file.
    for (const SmackerClip* bad : {&odd, &empty, &shortFrame, &unknownTrack}) EXPECT_TRUE(Smk_Write(*bad).empty());
}
