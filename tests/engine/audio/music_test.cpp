/*
 * Tests music, speech and ambience streams on the fake sound device of SoundTest: how a track's
 * volume is derived, how replacing a heard track waits on a fade, when a path is remembered though
 * nothing plays, and how port tracks are drawn. The fixture routes the audio option and the
 * display query through gSoundWorld to two flags each test can flip, clears all three voices to -1
 * and writes five short tracks before each test. A volume setting indexes gVolumeTable at half its
 * value, e.g. 3000 picks entry 1500.
 */
#include "engine/audio/music.h"

#include "engine/core/random.h"
#include "tests/engine/audio/sound_fixture.h"

namespace {
// Read by the fixture's hooks: whether audio is on, and whether a display answers the size query.
bool gAudioOption = true;
bool gHasDisplay = true;

class MusicTest : public SoundTest {
protected:
    MusicTest() {
        gAudioOption = true;
        gHasDisplay = true;
        gSoundWorld.audioEnabled = [] { return gAudioOption; };
        gSoundWorld.displaySize = [](int32_t* w, int32_t* h) {
            *w = 800;
            *h = 600;
            return gHasDisplay;
        };
        gMusicVoice = gSpeechVoice = gAmbienceVoice = -1;
        gMusicPlaying = false;
        Open();
        for (const char* track : {"Audio/Music/a.wav", "Audio/Music/b.wav", "Audio/Music/InPort1.wav",
                                  "Audio/Music/InPort2.wav", "Audio/Music/InPort3.wav"})
            WriteWav(track, Pattern(1000), kMusicFormat);
    }
    // The fake buffer behind the current music voice.
    FakeSoundBuffer& Music() { return StreamBuffer(gMusicVoice); }
};
}  // namespace

TEST_F(MusicTest, APlayedTrackTakesTheMusicSettingAsItsVolume) {
    gVolumes[VOLUME_MUSIC] = {3000, 10};
    ASSERT_TRUE(Music_Play("Audio/Music/a.wav", true));
    EXPECT_TRUE(gMusicPlaying);
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].current, 3000u);
    EXPECT_EQ(Music().Volume(), gVolumeTable[1500]);
    EXPECT_EQ(gMusicPath, "Audio/Music/a.wav");
    EXPECT_TRUE(gMusicLoop);
    // 20000 is held within range first, so it reaches entry 4999 and no further.
    Music_SetVolume(20000);
    EXPECT_EQ(Music().Volume(), gVolumeTable[4999]) << "clamped before the table is indexed";
}

// Playing a track while one is heard fades the old one from 5000 in steps of 100, one per vertical
// blank: 50 blanks, about 833 ms at 60 Hz, checked within 49 to 51 blanks. The old voice is then
// freed, so one buffer remains and the new track starts at cursor 0 with volume back at 5000.
TEST_F(MusicTest, ReplacingAHeardTrackFadesItOverFiftyBlanksFirst) {
    ASSERT_TRUE(Music_Play("Audio/Music/a.wav", true));
    int32_t first = gMusicVoice;
    uint32_t before = Sys_GetTicks();
    ASSERT_TRUE(Music_Play("Audio/Music/a.wav", true));
    uint32_t elapsed = Sys_GetTicks() - before;
    EXPECT_GE(elapsed, 49u * 1000 / 60) << "5,000 / 100 vertical blanks";
    EXPECT_LE(elapsed, 51u * 1000 / 60);
    EXPECT_FALSE(Snd_StopStream(first)) << "the old voice was freed";
    EXPECT_EQ(Device().Buffers().size(), 1u);
    EXPECT_EQ(Music().Cursor(), 0u) << "started again from its beginning";
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].current, 5000u);
}

// A fade leaves the buffer playing at table entry 0; the next Play sees a silent track, so it
// frees it without waiting.
TEST_F(MusicTest, AFadedTrackPlaysOnSilentlyAndIsFreedWithoutASecondFade) {
    ASSERT_TRUE(Music_Play("Audio/Music/a.wav", true));
    Music_FadeOutBlocking(100);
    EXPECT_FALSE(gMusicPlaying);
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].current, 0u);
    EXPECT_EQ(Music().Volume(), gVolumeTable[0]);
    EXPECT_TRUE(Music().Playing());
    uint32_t before = Sys_GetTicks();
    ASSERT_TRUE(Music_Play("Audio/Music/b.wav", false));
    EXPECT_EQ(Sys_GetTicks(), before);
    EXPECT_EQ(Device().Buffers().size(), 1u);
}

// A step of 0, or no display to wait on for a blank, drops the volume to 0 at once with no ticks
// passing.
TEST_F(MusicTest, FadesWithoutABlankToWaitForSilenceInOneStep) {
    struct Case {
        int32_t step;
        bool display;
    };
    for (Case c : {Case{0, true}, Case{100, false}}) {
        gHasDisplay = c.display;
        gVolumes[VOLUME_MUSIC] = {5000, 5000};
        ASSERT_TRUE(Music_Play("Audio/Music/a.wav", true));
        uint32_t before = Sys_GetTicks();
        Music_FadeOutBlocking(c.step);
        EXPECT_EQ(Sys_GetTicks(), before);
        EXPECT_EQ(gVolumes[VOLUME_MUSIC].current, 0u);
        EXPECT_FALSE(gMusicPlaying);
    }
    ASSERT_TRUE(Music_Play("Audio/Music/a.wav", true));
    gVolumes[VOLUME_MUSIC].current = 0;
    Music_FadeOutBlocking(100);
    EXPECT_FALSE(gMusicPlaying) << "a silent track counts as faded at once";
}

// With audio off the path and loop flag are kept, so replaying gMusicPath with gMusicLoop once
// audio is back restores the track.
TEST_F(MusicTest, WithAudioOffATrackIsOnlyRememberedAndPlaysWhenAudioReturns) {
    gAudioOption = false;
    EXPECT_FALSE(Music_Play("Audio/Music/b.wav", true));
    EXPECT_EQ(gMusicVoice, -1);
    EXPECT_EQ(gMusicPath, "Audio/Music/b.wav");
    gAudioOption = true;
    ASSERT_TRUE(Music_Play(gMusicPath, gMusicLoop));
    EXPECT_TRUE(Music().Playing());
    EXPECT_TRUE(gMusicLoop);
}

// Both an empty path and a file that does not exist stop the current track and free its buffer,
// but leave gMusicPath as it was.
TEST_F(MusicTest, AnEmptyOrMissingPathStopsTheTrackAndStartsNothing) {
    for (const char* path : {"", "Audio/Music/none.wav"}) {
        ASSERT_TRUE(Music_Play("Audio/Music/a.wav", true));
        gMusicPath = "kept";
        EXPECT_FALSE(Music_Play(path, false));
        EXPECT_EQ(gMusicVoice, -1);
        EXPECT_FALSE(gMusicPlaying);
        EXPECT_TRUE(Device().Buffers().empty());
        EXPECT_EQ(gMusicPath, "kept") << "nothing remembered";
    }
}

// Unlike the audio option, sound off keeps no path, and speech is refused as well.
TEST_F(MusicTest, WithSoundOffNothingIsPlayedOrRemembered) {
    gSoundOn.store(false);
    EXPECT_FALSE(Music_Play("Audio/Music/a.wav", true));
    EXPECT_TRUE(gMusicPath.empty());
    EXPECT_FALSE(Snd_PlaySpeech("Audio/Music/a.wav"));
    EXPECT_TRUE(Device().Buffers().empty());
}

// Over 12 seeds and 10 visits each, every drawn track is 1 to 3 and differs from the one before;
// starting from 0, the first draw may be any of the three, and across the seeds each one appears.
TEST_F(MusicTest, APortTrackNeverRepeatsThePreviousOne) {
    bool drawn[4] = {};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Rand_Seed(seed);
        gLastPortTrack = 0;
        uint8_t last = 0;
        for (int visit = 0; visit < 10; ++visit) {
            Music_PlayPortTrack();
            ASSERT_NE(gLastPortTrack, last);
            ASSERT_GE(gLastPortTrack, 1);
            ASSERT_LE(gLastPortTrack, 3);
            EXPECT_EQ(gMusicPath, "Audio/Music/InPort" + std::to_string(gLastPortTrack) + ".wav");
            if (visit == 0) drawn[gLastPortTrack] = true;
            last = gLastPortTrack;
            gMusicPlaying = false;
            gVolumes[VOLUME_MUSIC].current = 0;  // no fade between visits, to keep the test quick
        }
    }
    EXPECT_TRUE(drawn[1] && drawn[2] && drawn[3]) << "the first visit can draw any track";
}

// Speech uses the voice setting and ambience the effects setting, each halved for the table: 8000
// gives 4000 and 2000 gives 1000. A missing ambience file stops the ambience stream, leaving only
// the speech buffer.
TEST_F(MusicTest, SpeechAndAmbienceReplaceTheirStreamAtTheirOwnVolumes) {
    gVolumes[VOLUME_VOICE].current = 8000;
    gVolumes[VOLUME_EFFECTS].current = 2000;
    ASSERT_TRUE(Snd_PlaySpeech("Audio/Music/a.wav"));
    int32_t firstSpeech = gSpeechVoice;
    ASSERT_TRUE(Snd_PlaySpeech("Audio/Music/b.wav"));
    EXPECT_FALSE(Snd_StopStream(firstSpeech));
    EXPECT_EQ(StreamBuffer(gSpeechVoice).Volume(), gVolumeTable[4000]);
    Snd_PlayAmbience("Audio/Music/a.wav", true);
    ASSERT_NE(gAmbienceVoice, -1);
    EXPECT_EQ(StreamBuffer(gAmbienceVoice).Volume(), gVolumeTable[1000]);
    EXPECT_EQ(Device().Buffers().size(), 2u);
    Snd_PlayAmbience("Audio/Music/none.wav", false);
    EXPECT_EQ(gAmbienceVoice, -1);
    EXPECT_EQ(Device().Buffers().size(), 1u);
}
