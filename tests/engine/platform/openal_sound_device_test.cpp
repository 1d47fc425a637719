// OpenAL Soft's null driver: a device that mixes in real time into nothing.
#include "engine/platform/openal_sound_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {
// The ring is 131072 bytes, so a quarter is 32768 bytes.
constexpr uint32_t kRing = 131072;
constexpr uint32_t kQuarter = kRing / 4;

std::unique_ptr<SoundDevice> OpenNullDevice() {
    // Selects OpenAL Soft's null backend before the device opens. The variable stays set for the
    // rest of the process.
    setenv("ALSOFT_DRIVERS", "null", 1);
    return OpenAl_OpenDevice();
}
}  // namespace

TEST(OpenAlSoundDevice, PlaysASampleAndItsCopyOnTheNullDevice) {
    std::unique_ptr<SoundDevice> device = OpenNullDevice();
    ASSERT_NE(device, nullptr);
    // 44100 bytes of mono 16-bit audio at 22050 Hz is one second of sound.
    std::vector<uint8_t> data(44100, 0x10);
    std::unique_ptr<SoundBuffer> sample = device->CreateSample({1, 22050, 16}, static_cast<uint32_t>(data.size()));
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->Write(0, data));
    EXPECT_TRUE(sample->SetVolume(-600));
    EXPECT_TRUE(sample->SetPan(-4999));
    EXPECT_TRUE(sample->SetFrequency(11025));
    EXPECT_TRUE(sample->Play(true));
    EXPECT_EQ(sample->Status(), SoundStatus::Playing);
    DuplicateResult result = DuplicateResult::Failed;
    // Starts as Failed, so the check below sees Duplicate report Done.
    std::unique_ptr<SoundBuffer> copy = device->Duplicate(*sample, &result);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(result, DuplicateResult::Done);
    EXPECT_TRUE(copy->Play(false));
    // Stopping the original must not stop the copy, which is checked at the end.
    EXPECT_TRUE(sample->Stop());
    EXPECT_EQ(sample->Status(), SoundStatus::Stopped);
    EXPECT_TRUE(sample->SetPosition(0));
    EXPECT_EQ(sample->PlayCursor(), 0u);
    EXPECT_EQ(copy->Status(), SoundStatus::Playing) << "copies play on their own";
}

TEST(OpenAlSoundDevice, AStreamTakesEachQuarterBackOnceItHasBeenPlayed) {
    std::unique_ptr<SoundDevice> device = OpenNullDevice();
    ASSERT_NE(device, nullptr);
    std::unique_ptr<SoundBuffer> ring = device->CreateStream({2, 22050, 16}, kRing);
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->Write(0, std::vector<uint8_t>(kRing, 1)));
    ASSERT_TRUE(ring->Play(true));
    EXPECT_EQ(ring->Status(), SoundStatus::Playing);
    std::vector<uint8_t> quarter(kQuarter, 2);
    // Offset kQuarter holds a quarter that has not been played yet, so the write is refused.
    EXPECT_FALSE(ring->Write(kQuarter, quarter)) << "a quarter waiting to be played is not overwritten";
    // 100 is not on a quarter boundary.
    EXPECT_FALSE(ring->Write(100, quarter)) << "only whole quarters";
    // A quarter lasts about 0.37 s at 22,050 Hz stereo 16-bit.
    std::optional<uint32_t> cursor;
    // Polls for up to about 3 s (300 tries of 10 ms) until the cursor passes the first quarter,
    // which is 32768 / (22050 * 4) or about 0.37 s of playing.
    for (int i = 0; i < 300; ++i) {
        cursor = ring->PlayCursor();
        if (cursor && *cursor >= kQuarter) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(cursor);
    EXPECT_GE(*cursor, kQuarter);
    EXPECT_LT(*cursor, kRing);
    // Quarter 0 has now been played, so writing into it is accepted.
    EXPECT_TRUE(ring->Write(0, quarter));
    EXPECT_TRUE(ring->Stop());
    EXPECT_EQ(ring->Status(), SoundStatus::Stopped);
    EXPECT_TRUE(ring->SetPosition(0));
}
