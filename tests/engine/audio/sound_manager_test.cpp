/*
 * Tests the sound manager's streams and cached samples on the fake device with no refill thread,
 * so each Snd_RefillTick call is one refill pass. A stream's ring buffer is filled whole at start
 * and then refilled a quarter at a time. When the play cursor enters a new quarter, the quarter it
 * left gets the next kQ bytes of data, or silence after the end. The tests also cover id wrapping
 * for streams and samples, shared sample copies, pause and resume, the manager's enabled flag, and
 * files or devices that are refused.
 */
#include "engine/audio/sound_manager.h"

#include <algorithm>

#include "engine/core/wire.h"
#include "tests/engine/audio/sound_fixture.h"

namespace {
// One quarter of the stream ring; every refill writes exactly this many bytes.
constexpr uint32_t kQ = kStreamQuarterSize;

class SoundManagerTest : public SoundTest {
protected:
    SoundManagerTest() { Open(); }

    // Selects frequency and volume from params, so the ring gets volume −300; loop adds SND_LOOP.
    int32_t PlayStream(const std::string& path, bool loop) {
        int32_t id = -1;
        SoundParams params{0, 0, -300};
        EXPECT_TRUE(Snd_PlayStream(path, &id, SND_FREQUENCY | SND_VOLUME | (loop ? SND_LOOP : 0), &params));
        return id;
    }
    uint16_t Cache(const std::string& path) {
        uint16_t id = 0;
        EXPECT_TRUE(Snd_CacheSample(path, &id));
        return id;
    }
};

// One refill pass with the play cursor at a place: the offset of the part written (-1: none),
// and whether the voice still plays afterwards.
struct RefillStep {
    uint32_t cursor;
    int64_t writtenAt;
    bool playing;
};

// For each step, moves the cursor and runs one refill pass. It then checks for either no write or
// exactly one quarter-sized write at the expected offset, and checks the stream's playing state.
void RunRefills(FakeSoundBuffer& ring, int32_t id, const std::vector<RefillStep>& steps) {
    for (const RefillStep& step : steps) {
        size_t before = ring.Writes().size();
        ring.MoveCursor(step.cursor);
        Snd_RefillTick();
        std::vector<FakeSoundBuffer::WriteRecord> writes = ring.Writes();
        if (step.writtenAt < 0) {
            EXPECT_EQ(writes.size(), before) << "cursor " << step.cursor;
        } else {
            ASSERT_EQ(writes.size(), before + 1) << "cursor " << step.cursor;
            EXPECT_EQ(writes.back().offset, step.writtenAt);
            EXPECT_EQ(writes.back().size, kQ);
        }
        EXPECT_EQ(Snd_IsStreamPlaying(id), step.playing) << "cursor " << step.cursor;
    }
}

bool AllZero(const std::vector<uint8_t>& bytes, size_t from, size_t to) {
    return std::all_of(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to),
                       [](uint8_t b) { return b == 0; });
}
}  // namespace

TEST_F(SoundManagerTest, AStreamShorterThanTheRingPlaysOnceAndStopsWhenTheRingWraps) {
    std::vector<uint8_t> data = Pattern(40000);
    WriteWav("Audio/Music/short.wav", data, kMusicFormat);
    int32_t id = PlayStream("Audio/Music/short.wav", false);
    FakeSoundBuffer& ring = StreamBuffer(id);
    std::vector<uint8_t> first = ring.Contents();
    EXPECT_TRUE(std::equal(data.begin(), data.end(), first.begin()));
    EXPECT_TRUE(AllZero(first, data.size(), first.size())) << "silence follows the data";
    EXPECT_TRUE(ring.Playing());
    EXPECT_EQ(ring.Volume(), -300);

    // At 100 the cursor is still in quarter 0, so nothing is written. At kQ + 5 it has entered
    // quarter 1, so quarter 0 is refilled; kQ + 6 is in the same quarter, so nothing. 2kQ and 3kQ
    // refill quarters 1 and 2. Back at 0 the ring has wrapped past the data's end, so the stream
    // stops with no write.
    RunRefills(ring, id,
               {{100, -1, true},
                {kQ + 5, 0, true},
                {kQ + 6, -1, true},
                {2 * kQ, kQ, true},
                {3 * kQ, 2 * kQ, true},
                {0, -1, false}});
    EXPECT_EQ(ring.Cursor(), 0u) << "rewound";
    // Once the stream has stopped, later passes write nothing even when the cursor moves.
    RunRefills(ring, id, {{2 * kQ, -1, false}});
    EXPECT_TRUE(Snd_StopStream(id)) << "the ended voice stays listed until its owner stops it";
    EXPECT_FALSE(Snd_StopStream(id));
}

TEST_F(SoundManagerTest, SilenceAfterTheDataIsTheSilenceOfTheStreamsFormat) {
    // 8-bit mono, so the silence after the 1,000 data bytes must be the unsigned midpoint 0x80
    // rather than 0.
    WriteWav("eight.wav", Pattern(1000), {1, 22050, 8});
    int32_t id = PlayStream("eight.wav", false);
    std::vector<uint8_t> ring = StreamBuffer(id).Contents();
    EXPECT_EQ(ring[999], Pattern(1000)[999]);
    EXPECT_EQ(ring[1000], 0x80) << "8-bit samples are unsigned";
    EXPECT_EQ(ring.back(), 0x80);
}

TEST_F(SoundManagerTest, ALongStreamStopsWhenTheCursorLeavesTheQuarterHoldingItsEnd) {
    std::vector<uint8_t> data = Pattern(150000);
    WriteWav("Audio/Music/long.wav", data, kMusicFormat);
    int32_t id = PlayStream("Audio/Music/long.wav", false);
    FakeSoundBuffer& ring = StreamBuffer(id);
    // The first pass refills quarter 0 with the rest of the data past the first full ring, then
    // silence up to the end of that quarter.
    RunRefills(ring, id, {{kQ, 0, true}});
    std::vector<uint8_t> now = ring.Contents();
    EXPECT_TRUE(std::equal(data.begin() + kStreamBufferSize, data.end(), now.begin())) << "the rest of the data";
    EXPECT_TRUE(AllZero(now, data.size() - kStreamBufferSize, kQ));
    // Quarters 1, 2 and 3 then get silence. When the cursor leaves quarter 0, which holds the
    // data's end, the stream stops.
    RunRefills(ring, id, {{2 * kQ, kQ, true}, {3 * kQ, 2 * kQ, true}, {0, 3 * kQ, true}, {kQ, -1, false}});
}

TEST_F(SoundManagerTest, ALoopingStreamWrapsToItsStartAsOftenAsAQuarterNeeds) {
    // Shorter than a quarter, exactly a quarter, and ending in the middle of a quarter.
    for (uint32_t size : {10000u, kQ, 140000u}) {
        std::vector<uint8_t> data = Pattern(size, static_cast<uint8_t>(size % 200));
        WriteWav("Audio/loop.wav", data, kMusicFormat);
        int32_t id = PlayStream("Audio/loop.wav", true);
        FakeSoundBuffer& ring = StreamBuffer(id);
        // Counts the bytes written, so data[(emitted + j) % size] is the byte the loop should have
        // reached, wrapping to the start as often as needed.
        uint64_t emitted = 0;  // bytes of the looping sound put in the ring so far
        auto expectFill = [&](uint32_t offset, uint32_t length) {
            std::vector<uint8_t> bytes = ring.Contents();
            for (uint32_t j = 0; j < length; ++j) {
                ASSERT_EQ(bytes[offset + j], data[(emitted + j) % size]) << "size " << size << " byte " << j;
            }
            emitted += length;
        };
        expectFill(0, kStreamBufferSize);
        // In round r the cursor goes to the start of quarter r mod 4, and quarter (r − 1) mod 4
        // should be refilled, so rounds 5 and 6 go round the ring a second time.
        for (uint32_t round = 1; round <= 6; ++round) {
            uint32_t quarter = (round - 1) % 4;
            ring.MoveCursor(((quarter + 1) % 4) * kQ);
            Snd_RefillTick();
            expectFill(quarter * kQ, kQ);
            EXPECT_TRUE(Snd_IsStreamPlaying(id));
        }
        EXPECT_TRUE(Snd_StopStream(id));
    }
}

TEST_F(SoundManagerTest, StreamIdsWrapAfter29999AndSkipIdsStillInUse) {
    WriteWav("a.wav", Pattern(100), kMusicFormat);
    int32_t first = PlayStream("a.wav", false);
    EXPECT_EQ(first, 0);
    // Jumps the counter to its last value: 29,999 is handed out, then the next id wraps to 0,
    // which is in use, so 1 is given.
    gNextStreamId = kStreamIdCount - 1;
    EXPECT_EQ(PlayStream("a.wav", false), 29999);
    EXPECT_EQ(PlayStream("a.wav", false), 1) << "0 is still playing";
    Snd_StopStream(first);
    gNextStreamId = kStreamIdCount - 1;
    // With 0 and 29,999 both free again, the counter hands out 29,999 and then wraps to 0.
    Snd_StopStream(29999);
    EXPECT_EQ(PlayStream("a.wav", false), 29999);
    EXPECT_EQ(PlayStream("a.wav", false), 0);
}

TEST_F(SoundManagerTest, SampleIdsRunTo65534ThenStartAt1SkippingIdsInUse) {
    WriteWav("click.wav", Pattern(10));
    uint16_t click = Cache("click.wav");
    EXPECT_EQ(click, 1);
    // Jumps to the last sample id, 65,534; the next wraps to 1, which still names click, so 2 is
    // given.
    gNextSampleId = kLastSampleId;
    uint16_t late = Cache("click.wav");
    EXPECT_EQ(late, 65534);
    uint16_t wrapped = Cache("click.wav");
    EXPECT_EQ(wrapped, 2) << "1 still names the first click";
    EXPECT_TRUE(Snd_FreeSample(wrapped));
    EXPECT_TRUE(Snd_FreeSample(late));
    EXPECT_TRUE(Snd_PlaySample(click, false)) << "freeing the newer samples left the first alone";
}

TEST_F(SoundManagerTest, SamplesHoldTheDataChunkOrARawFileWhole) {
    std::vector<uint8_t> data = Pattern(300);
    // Stored as 44,100 Hz 8-bit stereo, yet the buffer gets the effect format (mono, 22,050 Hz,
    // 16-bit) and only the data chunk is copied.
    WriteWav("Audio/Effects/Shot.WAV", data, {2, 44100, 8});  // its own format is not read
    // A file without a WAV header is kept byte for byte.
    folder.write("Audio/Effects/raw.pcm", Pattern(77, 5));
    uint16_t wav = Cache("Audio/Effects/Shot.WAV");
    uint16_t raw = Cache("Audio/Effects/raw.pcm");
    EXPECT_EQ(SampleBuffer(wav).Contents(), data);
    EXPECT_EQ(SampleBuffer(raw).Contents(), Pattern(77, 5));
    EXPECT_EQ(SampleBuffer(wav).Format().sampleRate, 22050u);
    EXPECT_EQ(SampleBuffer(wav).Format().channels, 1);
    EXPECT_EQ(SampleBuffer(wav).Format().bitsPerSample, 16);
}

TEST_F(SoundManagerTest, SamplePlayStopAndParameters) {
    WriteWav("s.wav", Pattern(400));
    uint16_t id = Cache("s.wav");
    FakeSoundBuffer& buffer = SampleBuffer(id);
    // Frequency 11,025 is set in params but not selected by the flags.
    SoundParams params{11025, -2500, -600};
    EXPECT_TRUE(Snd_SetSampleParams(id, SND_PAN | SND_VOLUME, params));
    EXPECT_EQ(buffer.Pan(), -2500);
    EXPECT_EQ(buffer.Volume(), -600);
    EXPECT_EQ(buffer.Frequency(), 0u) << "the frequency was not selected";
    EXPECT_TRUE(Snd_PlaySample(id, true));
    bool playing = false;
    EXPECT_TRUE(Snd_IsSamplePlaying(id, &playing));
    EXPECT_TRUE(playing);
    EXPECT_TRUE(buffer.Looping());
    buffer.MoveCursor(200);
    // Stopping rewinds the cursor to 0; the id stays cached, so the playing query still succeeds.
    EXPECT_TRUE(Snd_StopSample(id));
    EXPECT_TRUE(Snd_IsSamplePlaying(id, &playing));
    EXPECT_FALSE(playing);
    EXPECT_EQ(buffer.Cursor(), 0u);
    // The unknown id 999 fails both calls.
    EXPECT_FALSE(Snd_IsSamplePlaying(999, &playing));
    EXPECT_FALSE(Snd_PlaySample(999, false));
}

TEST_F(SoundManagerTest, CopiesShareTheSourceDataAndOnlySourcesAreCopied) {
    WriteWav("s.wav", Pattern(64));
    uint16_t source = Cache("s.wav");
    uint16_t copy = 0;
    ASSERT_TRUE(Snd_DuplicateSample(source, &copy));
    EXPECT_NE(copy, source);
    // The same data pointer: the copy shares the source's bytes rather than holding its own.
    EXPECT_EQ(SampleBuffer(copy).Data(), SampleBuffer(source).Data());
    uint16_t copyOfCopy = 0;
    // Copies of copies and unknown ids are refused.
    EXPECT_FALSE(Snd_DuplicateSample(copy, &copyOfCopy));
    EXPECT_FALSE(Snd_DuplicateSample(4321, &copyOfCopy));
    EXPECT_TRUE(Snd_FreeSample(source));
    EXPECT_EQ(SampleBuffer(copy).Contents(), Pattern(64)) << "the copy keeps the shared data";
}

TEST_F(SoundManagerTest, ACopyRefusedForWantOfVoicesIsTriedAgainAfterOneSecond) {
    WriteWav("s.wav", Pattern(64));
    uint16_t source = Cache("s.wav");
    uint16_t copy = 0;
    // The fake device refuses the next duplicate once; the manager waits at least 1,000 ticks on
    // the fake clock, then tries once more.
    Device().BusyDuplicates(1);
    uint32_t before = Sys_GetTicks();
    EXPECT_TRUE(Snd_DuplicateSample(source, &copy));
    EXPECT_GE(Sys_GetTicks() - before, 1000u);
    // Two refusals exceed the single retry, so the copy fails.
    Device().BusyDuplicates(2);
    EXPECT_FALSE(Snd_DuplicateSample(source, &copy)) << "only one second attempt";
}

TEST_F(SoundManagerTest, PauseKeepsStreamsWhereTheyStandAndRestartsSamples) {
    WriteWav("m.wav", Pattern(200000), kMusicFormat);
    WriteWav("s.wav", Pattern(500));
    int32_t stream = PlayStream("m.wav", true);
    uint16_t looping = Cache("s.wav");
    uint16_t idle = Cache("s.wav");
    Snd_PlaySample(looping, true);
    FakeSoundBuffer& ring = StreamBuffer(stream);
    // Puts the cursor inside quarter 1 and the looping sample 300 bytes in, to show which position
    // pause keeps.
    ring.MoveCursor(kQ + 10);
    SampleBuffer(looping).MoveCursor(300);

    // Pausing stops the ring but keeps its cursor, while the sample is rewound; refill passes
    // write nothing while paused.
    ASSERT_TRUE(Snd_PauseAll());
    EXPECT_FALSE(ring.Playing());
    EXPECT_FALSE(SampleBuffer(looping).Playing());
    EXPECT_EQ(SampleBuffer(looping).Cursor(), 0u);
    size_t writes = ring.Writes().size();
    Snd_RefillTick();
    EXPECT_EQ(ring.Writes().size(), writes) << "no refill while paused";

    // Resume continues the stream at kQ + 10 and replays, looping, only the sample that was
    // playing; the next pass then makes one refill write.
    ASSERT_TRUE(Snd_ResumeAll());
    EXPECT_TRUE(ring.Playing());
    EXPECT_EQ(ring.Cursor(), kQ + 10);
    EXPECT_TRUE(SampleBuffer(looping).Playing());
    EXPECT_TRUE(SampleBuffer(looping).Looping());
    EXPECT_EQ(SampleBuffer(looping).PlayCount(), 2u);
    EXPECT_FALSE(SampleBuffer(idle).Playing());
    Snd_RefillTick();
    EXPECT_EQ(ring.Writes().size(), writes + 1);
}

TEST_F(SoundManagerTest, StreamCallsFailWhileTheManagerIsNotEnabled) {
    WriteWav("m.wav", Pattern(1000), kMusicFormat);
    int32_t id = PlayStream("m.wav", false);
    // With enabled false, every stream call and pause or resume fails; the stream itself is kept,
    // so stopping succeeds once the manager is enabled again.
    gSoundManager->enabled = false;
    int32_t other = -1;
    EXPECT_FALSE(Snd_PlayStream("m.wav", &other, 0, nullptr));
    EXPECT_FALSE(Snd_IsStreamPlaying(id));
    EXPECT_FALSE(Snd_StopStream(id));
    EXPECT_FALSE(Snd_PauseAll());
    EXPECT_FALSE(Snd_ResumeAll());
    gSoundManager->enabled = true;
    EXPECT_TRUE(Snd_StopStream(id));
}

TEST_F(SoundManagerTest, FilesThatCannotBePlayedAreRefusedWithoutHarm) {
    std::vector<uint8_t> good = Wav_Write(kMusicFormat, Pattern(5000));
    std::vector<uint8_t> cutShort(good.begin(), good.begin() + 3000);
    std::vector<uint8_t> chunkPastEnd = good;
    // Overwrites the 32-bit value at byte 40 of the written file with 0x7FFFFFFF, a chunk size far
    // past the file's end.
    Wire_StoreU32(&chunkPastEnd[40], 0x7FFFFFFFu);
    folder.write("cut.wav", cutShort);
    folder.write("past.wav", chunkPastEnd);
    folder.write("odd.wav", Wav_Write({2, 22050, 24}, Pattern(600)));
    folder.write("empty.wav", Wav_Write(kMusicFormat, {}));
    folder.write("text.wav", {'h', 'e', 'l', 'l', 'o'});
    // Every refused stream leaves id at −1; cut, past-end, 24-bit, empty, non-WAV, missing and
    // empty-path files are all refused.
    for (const char* path : {"cut.wav", "past.wav", "odd.wav", "empty.wav", "text.wav", "missing.wav", ""}) {
        int32_t id = -1;
        EXPECT_FALSE(Snd_PlayStream(path, &id, 0, nullptr)) << path;
        EXPECT_EQ(id, -1);
    }
    // The 24-bit and empty files are left out of this list; the 24-bit file is accepted as a
    // sample, since a sample's format is not read.
    for (const char* path : {"cut.wav", "past.wav", "text.wav", "missing.wav"}) {
        uint16_t id = 0;
        EXPECT_FALSE(Snd_CacheSample(path, &id)) << path;
    }
    uint16_t oddSample = 0;
    EXPECT_TRUE(Snd_CacheSample("odd.wav", &oddSample)) << "a sample's own format is not read";
    // Only the 24-bit sample made a buffer; no refused call left one behind.
    EXPECT_TRUE(Device().Buffers().size() == 1);
}

TEST_F(SoundManagerTest, ADeviceThatRefusesABufferOrAPlayFailsTheCall) {
    WriteWav("m.wav", Pattern(1000), kMusicFormat);
    int32_t id = -1;
    // The first play fails at buffer creation and the second at play, after which its buffer is
    // freed; the third call succeeds.
    Device().FailCreates(1);
    EXPECT_FALSE(Snd_PlayStream("m.wav", &id, 0, nullptr));
    Device().FailPlays(1);
    EXPECT_FALSE(Snd_PlayStream("m.wav", &id, 0, nullptr));
    EXPECT_TRUE(Device().Buffers().empty()) << "the voice of the failed play was freed";
    EXPECT_TRUE(Snd_PlayStream("m.wav", &id, 0, nullptr));
}
