// Advisor clip sound: each sound track plays through the sound engine's device while the clip
// shows, at the voice volume x 3 on the clip scale, centre pan, and stops when the clip closes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/clip_voice.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/sound_world.h"
#include "engine/audio/volumes.h"
#include "engine/files/game_folder.h"
#include "engine/platform/fake_sound_device.h"
#include "tests/engine/video/fake_clips.h"
#include "tests/engine/video/written_clips.h"
#include "tests/support/temp_folder.h"

using fake_clips::AdvisorTest;
using fake_clips::gLibrary;

namespace {
constexpr const char* kClip = "gfx/ad/qm/qrum.smk";
// Read by the audioEnabled hook that SetUp installs, so a test turns the audio option off by
// assigning this flag alone.
bool gAudioOption = true;

class AdvisorSoundTest : public AdvisorTest {
protected:
    // The base SetUp runs first to install the fake clip source and clock; the sound world is then
    // cleared before its audioEnabled hook is set, and the voice volume starts at 9999 on both
    // sides.
    void SetUp() override {
        AdvisorTest::SetUp();
        gAudioOption = true;
        gSoundWorld = {};
        gSoundWorld.audioEnabled = [] { return gAudioOption; };
        gVolumes[VOLUME_VOICE] = {9999, 9999};
    }
    // Puts the voice volume back to the 9999 pair SetUp uses, after the base TearDown has shut the
    // advisor down and checked that every fake clip is closed.
    void TearDown() override {
        AdvisorTest::TearDown();
        Snd_Shutdown();
        gSoundWorld = {};
        gVolumes[VOLUME_VOICE] = {9999, 9999};
    }

    // Sound on through the fake device, without the refill thread.
    static void OpenSound() {
        gSoundManager = Snd_Create();
        gSoundManager->device = FakeSoundDevice_Open();
        gSoundManager->enabled = true;
        gSoundOn.store(true);
    }
    static FakeSoundDevice& Device() { return *FakeSoundDevice_Current(); }

    // The clip gets three frames of 50 ms, and its tracks are handed over only if the open asks
    // for sound. A failing ASSERT here returns from this helper only, so the calling test goes on.
    static void StartClipWithTracks(std::vector<ClipTrackPcm> tracks) {
        gLibrary.clips[kClip] = {3, 50, 10};
        gLibrary.sounds[kClip] = std::move(tracks);
        Request(kClip);
        ASSERT_TRUE(Advisor_StartNextClip());
    }
};

// The two tracks differ in channels, rate, sample size and bytes, so a buffer holding the wrong
// track or format fails the checks.
const std::vector<ClipTrackPcm> kTwoTracks = {{{1, 22050, 16}, {1, 2, 3, 4, 5, 6}}, {{2, 11025, 8}, {9, 8, 7, 6}}};
}  // namespace

// Levels above unity clamp to 0. Half of unity gives -602 (about -6 dB) and a tenth gives -2000.
// 9999 x 3 sits just below unity at -77. 0 hits the -10000 floor, while 1 stays above it at -9031.
TEST(ClipVolume, TheClipScaleBecomesHundredthsOfADecibel) {
    struct Case {
        uint32_t level;
        int32_t attenuation;
    };
    const Case cases[] = {
        {kClipUnityVolume, 0},        {kClipUnityVolume * 2, 0},  // no louder than recorded
        {kClipUnityVolume / 2, -602}, {kClipUnityVolume / 10, -2000}, {9999 * 3, -77}, {1, -9031}, {0, -10000},
    };
    for (const Case& c : cases) EXPECT_EQ(Snd_ClipAttenuation(c.level), c.attenuation) << c.level;
}

// Each pass opens a fresh sound manager and device and shuts it down at the end. Voice 0 gives
// level 0 and so the -10000 floor; 5000 gives level 15000.
TEST_F(AdvisorSoundTest, EachTrackPlaysAtTheVoiceVolumeTimesThreeWithCentrePan) {
    for (uint32_t voice : {9999u, 5000u, 0u}) {
        SCOPED_TRACE(voice);
        OpenSound();
        gVolumes[VOLUME_VOICE] = {voice, voice};
        gLibrary.withSound.clear();
        StartClipWithTracks(kTwoTracks);
        EXPECT_EQ(gLibrary.withSound, std::vector<bool>{true});
        // The checks below expect the device's buffers in the clip's track order.
        std::vector<FakeSoundBuffer*> buffers = Device().Buffers();
        ASSERT_EQ(buffers.size(), 2u);
        for (size_t t = 0; t < 2; ++t) {
            EXPECT_EQ(buffers[t]->Contents(), kTwoTracks[t].pcm);
            EXPECT_EQ(buffers[t]->Format().channels, kTwoTracks[t].format.channels);
            EXPECT_EQ(buffers[t]->Format().sampleRate, kTwoTracks[t].format.sampleRate);
            EXPECT_EQ(buffers[t]->Format().bitsPerSample, kTwoTracks[t].format.bitsPerSample);
            EXPECT_TRUE(buffers[t]->Playing());
            EXPECT_FALSE(buffers[t]->Looping());
            EXPECT_EQ(buffers[t]->Volume(), Snd_ClipAttenuation(voice * 3));
            EXPECT_EQ(buffers[t]->Pan(), 0);
        }
        // The reset closes the clip and its sound, so the next pass starts idle; shutting sound
        // down lets OpenSound create a new device.
        Advisor_ResetSlots(true);
        Snd_Shutdown();
    }
}

// The first clip has three frames, so PlayAll runs it to its end. The second has 50 frames of 50
// ms, so it is still playing when the reset closes it.
TEST_F(AdvisorSoundTest, TheSoundStopsWhenTheClipEndsOrIsClosed) {
    OpenSound();
    StartClipWithTracks(kTwoTracks);
    PlayAll();
    EXPECT_TRUE(Device().Buffers().empty()) << "played to its end";
    gLibrary.clips["gfx/ad/qm/qyes.smk"] = {50, 50, 10};
    gLibrary.sounds["gfx/ad/qm/qyes.smk"] = kTwoTracks;
    Request("gfx/ad/qm/qyes.smk");
    ASSERT_TRUE(Advisor_StartNextClip());
    ASSERT_EQ(Device().Buffers().size(), 2u);
    Advisor_ResetSlots(true);
    EXPECT_TRUE(Device().Buffers().empty()) << "closed by a reset";
}

// The first case has a device but the audio option off; the second has the option on but no sound
// manager opened. In both, the clip opens without sound.
TEST_F(AdvisorSoundTest, NoSoundWithoutTheAudioOptionOrASoundDevice) {
    struct Case {
        const char* name;
        bool soundOn;
        bool audioOption;
    };
    for (Case c : {Case{"audio option off", true, false}, Case{"no sound device", false, true}}) {
        SCOPED_TRACE(c.name);
        if (c.soundOn) OpenSound();
        gAudioOption = c.audioOption;
        gLibrary.withSound.clear();
        StartClipWithTracks(kTwoTracks);
        EXPECT_EQ(gLibrary.withSound, std::vector<bool>{false}) << "opened without sound";
        // Device() is read only when a device was opened, since it needs OpenSound first.
        if (c.soundOn) {
            EXPECT_TRUE(Device().Buffers().empty());
        }
        EXPECT_EQ(Playing(), kClip) << "the picture plays all the same";
        Advisor_ResetSlots(true);
        Snd_Shutdown();
    }
}

namespace {
// Frame 1 carries no sound, so each track's bytes are frame 0's followed by frame 2's. Needs at
// least three frames.
SmackerClip ClipWithSound(int32_t frames) {
    SmackerClip written = written_clips::MakeClip(76, 96, frames, 0);
    written.tracks = {{1, 11025, 8}, {2, 22050, 16}};
    written.frames[0].sound = {{10, 20, 30, 40}, {1, 0, 2, 0, 3, 0, 4, 0}};
    written.frames[2].sound = {{50, 60, 70, 80, 90, 100}, {5, 0, 6, 0, 7, 0, 8, 0}};
    return written;
}
}  // namespace

TEST_F(AdvisorSoundTest, AWrittenClipsTracksReachTheDeviceAsWritten) {
    TempFolder folder;
    File_SetGameFolder(folder.path());
    folder.write("gfx/ad/sm/smaye.smk", Smk_Write(ClipWithSound(3)));
    // With a null source the advisor reads the clip written to the temp folder instead of the fake
    // library.
    Advisor_SetClipSource(nullptr);
    OpenSound();
    Advisor_RequestClip("gfx/ad/sm/smaye.smk", false, false, nullptr, 0);
    ASSERT_TRUE(Advisor_StartNextClip());
    std::vector<FakeSoundBuffer*> buffers = Device().Buffers();
    ASSERT_EQ(buffers.size(), 2u);
    // Track 0 holds 4 bytes from frame 0 and 6 from frame 2, 10 in all; track 1 holds 8 + 8 = 16.
    EXPECT_EQ(buffers[0]->Contents(), (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(buffers[1]->Contents(), (std::vector<uint8_t>{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0}));
    EXPECT_EQ(buffers[1]->Format().channels, 2);
    Advisor_ResetSlots(true);
    EXPECT_TRUE(Device().Buffers().empty());
}

// Frames 3 to 5 add 400 bytes each to track 0 only, then 2000 bytes are cut off the file's end.
// The sound of frames 0 and 2 must still lead track 0; whatever follows it is not checked.
TEST_F(AdvisorSoundTest, AClipCutShortPlaysWhatSoundItHolds) {
    TempFolder folder;
    File_SetGameFolder(folder.path());
    SmackerClip written = ClipWithSound(6);
    for (size_t f = 3; f < 6; ++f) written.frames[f].sound = {std::vector<uint8_t>(400, 7)};
    std::vector<uint8_t> bytes = Smk_Write(written);
    bytes.resize(bytes.size() - 2000);
    folder.write("gfx/ad/fm/fmrest1.smk", bytes);
    Advisor_SetClipSource(nullptr);
    OpenSound();
    Advisor_RequestClip("gfx/ad/fm/fmrest1.smk", false, false, nullptr, 0);
    ASSERT_TRUE(Advisor_StartNextClip());
    std::vector<FakeSoundBuffer*> buffers = Device().Buffers();
    ASSERT_FALSE(buffers.empty());
    std::vector<uint8_t> first = buffers[0]->Contents();
    ASSERT_GE(first.size(), 10u);
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.begin() + 10),
              (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // Playing the cut clip out must end it and remove every buffer from the device.
    PlayAll();
    EXPECT_TRUE(Advisor_IsIdle());
    EXPECT_TRUE(Device().Buffers().empty());
}
