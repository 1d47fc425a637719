/*
 * Drives the positional effect calls against the fake sound device, with the gSoundWorld hooks
 * answered from file-scope values that each test sets. Each test loads an effect table, then
 * plays, fades, moves or frees voices. It checks the level and pan the fake sample buffer
 * received, the voice's flags and which voice of a group was chosen. Expected levels are entries
 * of the logarithmic volume table, indexed by the effects volume scaled by how loud the point is
 * heard and by the voice's own volume.
 */
#include "engine/audio/sound_effects.h"

#include <map>

#include "engine/audio/sound_position.h"
#include "tests/engine/audio/sound_fixture.h"

namespace {
// The hooks installed in the constructor read these values, so a test changes the scene, moves the
// camera or places an object by assigning them; the constructor resets all three before each test.
SoundScene gScene = SoundScene::Battle;
MathPoint gCamera{1000, 2000};
// Keyed by object address; an object missing from the map makes objectPosition report failure, so
// it has no position.
std::map<const void*, MathPoint> gObjects;

constexpr int32_t kBattleX = 1000 + 4768;  // the battle listener with the camera at (1000, 2000)
constexpr int32_t kBattleY = 2000 + 13776;
// kSmoke and kCannon index groups of gBattleSounds; after loading that table, the tests expect 4 +
// 2 buffers, one per voice of these two groups.
constexpr int kSmoke = 42;  // four voices
constexpr int kCannon = 7;  // two voices

class SoundEffectsTest : public SoundTest {
protected:
    // Only the smoke, cannon and five click files are written, so the table loads expect buffers
    // for those groups alone.
    SoundEffectsTest() {
        gScene = SoundScene::Battle;
        gCamera = {1000, 2000};
        gObjects.clear();
        gSoundWorld.scene = [] { return gScene; };
        gSoundWorld.camera = [](int32_t* x, int32_t* y) {
            *x = gCamera.x;
            *y = gCamera.y;
        };
        // A fixed 800 by 600 display; screen-coordinate points are measured from its middle, (400,
        // 300), as the screen cases show.
        gSoundWorld.displaySize = [](int32_t* w, int32_t* h) {
            *w = 800;
            *h = 600;
            return true;
        };
        gSoundWorld.objectPosition = [](const void* object, int32_t* x, int32_t* y) {
            auto found = gObjects.find(object);
            if (found == gObjects.end()) return false;
            *x = found->second.x;
            *y = found->second.y;
            return true;
        };
        Open();
        WriteWav("Audio/Effects/Smoke1.wav", Pattern(800));
        WriteWav("Audio/Effects/CannonFire1.wav", Pattern(600));
        for (int i = 1; i <= 5; ++i) WriteWav("Audio/Effects/Click" + std::to_string(i) + ".wav", Pattern(100));
        std::rename((folder.path() / "Audio/Effects/Click3.wav").c_str(),
                    (folder.path() / "Audio/Effects/Click3_coin.wav").c_str());
    }

    // Maps a voice to the fake buffer behind its sample id, where the level, pan, cursor and play
    // count sent to the device can be read.
    FakeSoundBuffer& Of(const SoundVoice* voice) { return SampleBuffer(voice->sampleId); }
    // Looks up the volume-table entry for an index already scaled from the effects volume.
    int16_t Attenuation(int64_t effectsTimesVolume) { return gVolumeTable[effectsTimesVolume]; }
};

// Only its address is used, as the object key for gObjects and the follow calls.
int gShip;
}  // namespace

TEST_F(SoundEffectsTest, PanAndLoudnessOfAPointOnEachScreen) {
    struct Case {
        SoundScene scene;
        bool screenCoords;
        int32_t x;
        int32_t y;
        uint8_t volume;
        int32_t pan;
    };
    // The battle values fit a range of 20,480 world units: 10,240 to the side gives 255 × 10,240 /
    // 20,480 = 127 and pan 10,240 × 2,500 / 10,240 = 2,500, while (3,000, 4,000) at distance 5,500
    // gives 255 × 14,980 / 20,480 = 186 and pan 3,000 × 2,500 / 10,240 = 732, truncated. The
    // screen cases sit 400 pixels from the display middle.
    const Case cases[] = {
        {SoundScene::Battle, false, kBattleX, kBattleY, 255, 0},
        {SoundScene::Battle, false, kBattleX + 10240, kBattleY, 127, 2500},
        {SoundScene::Battle, false, kBattleX - 10240, kBattleY, 127, -2500},
        {SoundScene::Battle, false, kBattleX, kBattleY + 20480, 0, 0},
        {SoundScene::Battle, false, kBattleX - 20479, kBattleY, 0, -4999},        // octagonal distance 20,479
        {SoundScene::Battle, false, kBattleX + 3000, kBattleY + 4000, 186, 732},  // octagonal 5,500
        // Offsets whose pan product passes 32 bits.
        {SoundScene::Sailing, false, 1000 + 696320 + 400000, 2000 + 696320, 166, 2712},
        {SoundScene::Sailing, false, 1000 + 696320 - 737280, 2000 + 696320, 91, -5000},
        {SoundScene::Other, false, 800, 300, 170, 1250},
        {SoundScene::Battle, true, 0, 300, 170, -1250},
        {SoundScene::Sailing, true, 400, 900, 127, 0},
    };
    for (const Case& c : cases) {
        gScene = c.scene;
        // Start values that no case expects, so a call that left either output unwritten fails
        // even where 0 is expected.
        uint8_t volume = 1;
        int32_t pan = 1;
        Snd_PanVolumeAt(c.x, c.y, &volume, &pan, c.screenCoords);
        EXPECT_EQ(volume, c.volume) << c.x << "," << c.y;
        EXPECT_EQ(pan, c.pan) << c.x << "," << c.y;
    }
}

TEST_F(SoundEffectsTest, AnEffectPlaysAtItsPositionTimesItsVolumeTimesTheEffectsVolume) {
    ASSERT_TRUE(Snd_LoadEffectTable(gBattleSounds));
    struct Case {
        int32_t dx;
        uint8_t volume;
        int64_t index;  // effects 7,500 x ((heard x volume) / 256) / 512
        int32_t pan;
    };
    // At the listener the heard level is 255, so 255 × 255 / 256 = 254 and the index is 7,500 ×
    // 254 / 512 = 3,720. At 10,240 to the side, heard 127 gives 126, and voice volume 100 gives
    // 127 × 100 / 256 = 49. At −30,000 the point is past the range, so the index is 0.
    const Case cases[] = {
        {0, 255, 7500 * 254 / 512, 0},
        {10240, 255, 7500 * 126 / 512, 2500},
        {10240, 100, 7500 * 49 / 512, 2500},
        {-30000, 255, 0, -4999},
    };
    for (const Case& c : cases) {
        SoundVoice* voice =
            Snd_PlayEffect(gBattleSounds, kCannon, kBattleX + c.dx, kBattleY, false, false, c.volume, false);
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(Of(voice).Volume(), gVolumeTable[c.index]) << c.dx;
        EXPECT_EQ(Of(voice).Pan(), c.pan) << c.dx;
        EXPECT_EQ(voice->volume, c.volume);
        // World positions mark the voice positional; the screen-position click tested later
        // carries only VOICE_LOADED.
        EXPECT_EQ(voice->flags, VOICE_LOADED | VOICE_POSITIONAL);
        EXPECT_EQ(voice->x, kBattleX + c.dx);
        Snd_StopVoice(voice);
    }
    // With the effects volume at 0, the index is 0 however loud the point is heard, which gives
    // table entry 0.
    gVolumes[VOLUME_EFFECTS].current = 0;
    SoundVoice* quiet = Snd_PlayEffect(gBattleSounds, kCannon, kBattleX, kBattleY, false, false, 255, false);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(Of(quiet).Volume(), gVolumeTable[0]);
}

TEST_F(SoundEffectsTest, AFullGroupTakesOverTheVoiceThatStartedFirst) {
    ASSERT_TRUE(Snd_LoadEffectTable(gBattleSounds));
    SoundGroup& smoke = gBattleSounds[kSmoke];
    // The clock stamps 1010, 1020, 1030 and 1040 on voices 0 to 3, taken in slot order while free
    // ones remain.
    for (int i = 0; i < 4; ++i) {
        clock.Advance(10);
        ASSERT_EQ(Snd_PlayEffect(gBattleSounds, kSmoke, kBattleX, kBattleY, false, false, 200, false),
                  &smoke.voices[i]);
    }
    // The third voice started earliest once the first was restarted later.
    clock.Advance(10);
    // Voice 0 is re-stamped 1050, which leaves voice 1 (1020) the oldest; voice 2's cursor is
    // moved so that its later restart can be seen.
    smoke.voices[0].startTime = Sys_GetTicks();
    Of(&smoke.voices[2]).MoveCursor(300);
    clock.Advance(10);
    // At 1060 the full group steals voice 1. At 1070 voice 2 (1030) is the oldest and is stolen:
    // it is rewound to 0, played again and stamped with the current tick.
    SoundVoice* taken = Snd_PlayEffect(gBattleSounds, kSmoke, kBattleX, kBattleY, false, false, 200, false);
    EXPECT_EQ(taken, &smoke.voices[1]);
    clock.Advance(10);
    taken = Snd_PlayEffect(gBattleSounds, kSmoke, kBattleX, kBattleY, false, false, 200, false);
    EXPECT_EQ(taken, &smoke.voices[2]);
    EXPECT_EQ(Of(taken).Cursor(), 0u) << "restarted from its beginning";
    EXPECT_EQ(Of(taken).PlayCount(), 2u);
    EXPECT_EQ(taken->startTime, Sys_GetTicks());

    // Finish makes the fake buffer report voice 3 as stopped.
    Of(&smoke.voices[3]).Finish();
    EXPECT_EQ(Snd_PlayEffect(gBattleSounds, kSmoke, kBattleX, kBattleY, false, false, 200, false), &smoke.voices[3])
        << "a voice that has ended is taken before any is stolen";
    // Voice 0 was neither stolen nor stopped, so it is the voice reported as playing.
    EXPECT_EQ(Snd_FindPlayingVoice(gBattleSounds, kSmoke), &smoke.voices[0]);
}

TEST_F(SoundEffectsTest, AQuickSecondClickRestartsTheSameClick) {
    ASSERT_TRUE(Snd_LoadEffectTable(gUiSounds));
    // A screen position at the display middle, with the screen flag set.
    SoundVoice* first = Snd_PlayEffect(gUiSounds, 2, 400, 300, true, false, 255, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->flags, VOICE_LOADED) << "screen positions are not re-levelled";
    Of(first).MoveCursor(60);
    // The second click lands on the same voice: its cursor returns to 0 and the fake buffer counts
    // a second play.
    SoundVoice* second = Snd_PlayEffect(gUiSounds, 2, 400, 300, true, false, 255, false);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Of(second).Cursor(), 0u);
    EXPECT_EQ(Of(second).PlayCount(), 2u);
}

TEST_F(SoundEffectsTest, AFadeOutFrom255StopsTheVoiceAfter32Updates) {
    ASSERT_TRUE(Snd_LoadEffectTable(gBattleSounds));
    // Placed at the listener, so the heard level is 255 and only the fade changes the level.
    SoundVoice* voice = Snd_PlayEffect(gBattleSounds, kCannon, kBattleX, kBattleY, false, true, 255, false);
    ASSERT_NE(voice, nullptr);
    Snd_FadeOutVoice(voice);
    // Each update lowers the volume by 8, so after 31 updates it is 255 − 248 = 7 and still
    // playing. The 32nd step would go below 0, so it stops the voice, sets its volume to 0 and
    // cuts its flags back to VOICE_LOADED.
    for (int update = 1; update <= 31; ++update) {
        Snd_UpdateVoices(gBattleSounds);
        ASSERT_EQ(voice->volume, 255 - 8 * update);
        // 131,072 is 256 × 512, so this folds both divisions of the cannon formula into one:
        // volume × 7,500 × heard 255 / 131,072.
        EXPECT_EQ(Of(voice).Volume(), gVolumeTable[(voice->volume * 7500 * 255) / 131072]);
    }
    EXPECT_TRUE(Of(voice).Playing());
    Snd_UpdateVoices(gBattleSounds);
    EXPECT_FALSE(Of(voice).Playing());
    EXPECT_EQ(voice->flags, VOICE_LOADED);
    EXPECT_EQ(voice->volume, 0);
}

TEST_F(SoundEffectsTest, AFadeInStartsSilentWhereItStandsAndReachesItsTargetExactly) {
    ASSERT_TRUE(Snd_LoadEffectTable(gBattleSounds));
    int32_t x = kBattleX + 10240;
    // Starts 10,240 to the right, heard at 127 with pan 2,500, and fades in toward voice volume
    // 200.
    SoundVoice* voice = Snd_PlayEffect(gBattleSounds, kCannon, x, kBattleY, false, true, 200, true);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(Of(voice).Volume(), gVolumeTable[0]) << "the first level is silence, not the unplaced volume";
    EXPECT_EQ(Of(voice).Pan(), 2500);
    EXPECT_EQ(voice->volume, 0);
    EXPECT_EQ(voice->targetVolume, 200);
    // Twenty-four steps of 8 reach 192. The 25th would pass 200, so it stops at exactly 200 and
    // clears VOICE_FADING_IN, and a later update leaves the volume there.
    for (int update = 1; update <= 24; ++update) {
        Snd_UpdateVoices(gBattleSounds);
        ASSERT_EQ(voice->volume, 8 * update);
        EXPECT_EQ(Of(voice).Volume(), gVolumeTable[(8 * update * 7500 * 127) / 131072]);
    }
    Snd_UpdateVoices(gBattleSounds);
    EXPECT_EQ(voice->volume, 200);
    EXPECT_FALSE(voice->flags & VOICE_FADING_IN);
    Snd_UpdateVoices(gBattleSounds);
    EXPECT_EQ(voice->volume, 200);
}

TEST_F(SoundEffectsTest, AVoiceFollowsItsObjectUntilTheObjectIsDestroyed) {
    ASSERT_TRUE(Snd_LoadEffectTable(gBattleSounds));
    // A null object returns no voice and leaves no voice of the group playing.
    EXPECT_EQ(Snd_PlayEffectOnObject(gBattleSounds, kSmoke, nullptr, true, 255, false), nullptr);
    EXPECT_EQ(Snd_FindPlayingVoice(gBattleSounds, kSmoke), nullptr) << "a null object plays nothing";

    gObjects[&gShip] = {kBattleX, kBattleY};
    SoundVoice* voice = Snd_PlayEffectOnObject(gBattleSounds, kSmoke, &gShip, true, 255, false);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->flags, VOICE_LOADED | VOICE_POSITIONAL | VOICE_FOLLOWS);
    EXPECT_EQ(Snd_FindObjectVoice(gBattleSounds, &gShip), voice);
    // Moving the object and then updating carries the voice to the new point and repans it to
    // −2,500.
    gObjects[&gShip] = {kBattleX - 10240, kBattleY};
    Snd_UpdateVoices(gBattleSounds);
    EXPECT_EQ(voice->x, kBattleX - 10240);
    EXPECT_EQ(Of(voice).Pan(), -2500);

    // Once the object is forgotten, updates stop reading its position, and the voice keeps playing
    // at the last point.
    Snd_ForgetObject(&gShip);
    EXPECT_EQ(Snd_FindObjectVoice(gBattleSounds, &gShip), nullptr);
    gObjects[&gShip] = {kBattleX + 10240, kBattleY};
    Snd_UpdateVoices(gBattleSounds);
    EXPECT_EQ(voice->x, kBattleX - 10240) << "heard on from where the object was";
    EXPECT_TRUE(Of(voice).Playing());
}

TEST_F(SoundEffectsTest, LoadingATableTwiceFreesItsFirstSamplesAndGivesFreshIds) {
    ASSERT_TRUE(Snd_LoadEffectTable(gUiSounds));
    // One sample buffer for each click voice of the UI table.
    EXPECT_EQ(Device().Buffers().size(), 5u);
    uint16_t firstId = gUiSounds[0].voices[0].sampleId;
    // Reloading a loaded table frees its old buffers first, so the count stays at 5, and takes new
    // ids from the running sample-id counter.
    ASSERT_TRUE(Snd_LoadEffectTable(gUiSounds));
    EXPECT_EQ(Device().Buffers().size(), 5u);
    EXPECT_NE(gUiSounds[0].voices[0].sampleId, firstId);
    // Freeing clears each voice's flags, after which playing from the table returns no voice.
    Snd_FreeEffectTable(gUiSounds);
    EXPECT_TRUE(Device().Buffers().empty());
    EXPECT_EQ(gUiSounds[0].voices[0].flags, 0);
    EXPECT_EQ(Snd_PlayEffect(gUiSounds, 0, 0, 0, true, false, 255, false), nullptr);
}

TEST_F(SoundEffectsTest, GroupsWhoseFileFailsStayUnloadedAndSilent) {
    ASSERT_TRUE(Snd_LoadEffectTable(gBattleSounds));
    EXPECT_EQ(Device().Buffers().size(), 4u + 2u) << "only the smoke and cannon files exist";
    EXPECT_EQ(gBattleSounds[0].voices[0].flags, 0);
    EXPECT_EQ(Snd_PlayEffect(gBattleSounds, 0, kBattleX, kBattleY, false, false, 255, false), nullptr);
    // Group 45 and group −1 return no voice, as does group 0, whose file is absent.
    EXPECT_EQ(Snd_PlayEffect(gBattleSounds, 45, kBattleX, kBattleY, false, false, 255, false), nullptr);
    EXPECT_EQ(Snd_PlayEffect(gBattleSounds, -1, kBattleX, kBattleY, false, false, 255, false), nullptr);
    // A null table fails to load.
    EXPECT_FALSE(Snd_LoadEffectTable(nullptr));
}

TEST_F(SoundEffectsTest, NothingSoundsWithAudioOffOrSoundOff) {
    ASSERT_TRUE(Snd_LoadEffectTable(gUiSounds));
    // An audioEnabled hook answering false blocks play; with the hook cleared, the gSoundOn flag
    // alone blocks it.
    gSoundWorld.audioEnabled = [] { return false; };
    EXPECT_EQ(Snd_PlayEffect(gUiSounds, 0, 0, 0, true, false, 255, false), nullptr);
    gSoundWorld.audioEnabled = nullptr;
    gSoundOn.store(false);
    EXPECT_EQ(Snd_PlayEffect(gUiSounds, 0, 0, 0, true, false, 255, false), nullptr);
    gSoundOn.store(true);
}

TEST_F(SoundEffectsTest, AnAmbientSourceLoopsAtItsScreenPositionAndFollowsItsOwnersUpdates) {
    ASSERT_TRUE(Snd_LoadEffectTable(gUiSounds));
    // An ambient source at the display middle with volume 128, playing group 1 of the UI table.
    AmbientSound source{400, 300, 128, nullptr, gUiSounds, 1};
    ASSERT_TRUE(Snd_StartAmbientSource(&source));
    ASSERT_NE(source.voice, nullptr);
    EXPECT_TRUE(Of(source.voice).Looping());
    EXPECT_EQ(source.voice->volume, 128);
    // Heard at 255 in the middle: 255 × 128 / 256 = 127, so the index is 7,500 × 127 / 512.
    EXPECT_EQ(Of(source.voice).Volume(), gVolumeTable[7500 * 127 / 512]);
    source.x = 800;
    source.volume = 200;
    // Moving to x 800, 400 right of the middle, gives pan 1,250 and a heard level of 170, now
    // scaled by the new volume 200.
    Snd_UpdateAmbientSource(&source);
    EXPECT_EQ(Of(source.voice).Pan(), 1250);
    EXPECT_EQ(Of(source.voice).Volume(), gVolumeTable[(200 * 7500 * 170) / 131072]);
    SoundVoice* voice = source.voice;
    // Stopping clears the source's voice pointer and stops that voice's buffer.
    Snd_StopAmbientSource(&source);
    EXPECT_EQ(source.voice, nullptr);
    EXPECT_FALSE(Of(voice).Playing());
}
