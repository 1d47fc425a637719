/*
 * Checks the volume state: each VolumePair holds a saved setting and a current value, and the
 * keys, the start-up scaling and the config all read and write the global gVolumes. It also covers
 * the attenuation table (gVolumeTable), how volumes index it and how it is stored on disk, and the
 * mixer save and set calls. Each test opens the engine through the fixture's Open, drives the
 * globals directly and reads them back.
 */
#include "engine/audio/volumes.h"

#include "engine/audio/system_mixer.h"
#include "tests/engine/audio/sound_fixture.h"

namespace {
class VolumesTest : public SoundTest {
protected:
    VolumesTest() { Open(); }
};
}  // namespace

TEST_F(VolumesTest, StartUpScalesEveryPairByTheFullWaveOutVolumeOfTheStandIn) {
    Snd_SaveDesktopMixer();
    EXPECT_EQ(gDesktopMixer.waveVolume, 255);
    EXPECT_EQ(gDesktopMixer.cdVolume, 255);
    EXPECT_EQ(gDesktopMixer.waveSynthMute, 0);
    // 4845, 7395 and 9945 are 19, 29 and 39 times 255, so the starting values divided by 256 gave
    // 19, 29 and 39; loops start equal to music.
    Snd_ScaleLevelsByWaveVolume();
    // (setting / 256) x 255 from the program's starting values.
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].setting, 4845u);
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].current, 4845u);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].current, 7395u);
    EXPECT_EQ(gVolumes[VOLUME_LOOPS].current, 4845u);
    EXPECT_EQ(gVolumes[VOLUME_VOICE].current, 9945u);
}

TEST_F(VolumesTest, MusicKeysMoveTheSettingWithinRange) {
    struct Case {
        uint32_t setting;
        uint32_t current;
        bool up;
        uint32_t expectSetting;
        uint32_t expectCurrent;
    };
    // An up press clamps at 9999, and a setting already at 9999 leaves the current value (100)
    // alone; otherwise the new setting, such as 5000 + 500 = 5500, is copied into current. Down
    // mirrors this at 0, and a setting already at 0 leaves current at 40.
    const Case cases[] = {
        {9800, 9800, true, 9999, 9999}, {9999, 100, true, 9999, 100}, {5000, 200, true, 5500, 5500},
        {300, 300, false, 0, 0},        {0, 40, false, 0, 40},        {5000, 5000, false, 4500, 4500},
    };
    for (const Case& c : cases) {
        gVolumes[VOLUME_MUSIC] = {c.setting, c.current};
        c.up ? Music_VolumeUp(500) : Music_VolumeDown(500);
        EXPECT_EQ(gVolumes[VOLUME_MUSIC].setting, c.expectSetting) << c.setting;
        EXPECT_EQ(gVolumes[VOLUME_MUSIC].current, c.expectCurrent) << c.setting;
    }
}

TEST_F(VolumesTest, EffectsKeysRaiseTheCurrentToTheSettingThenMoveTheSetting) {
    // Current 7400 is below the setting, so the first press raises only current (7400 + 500 =
    // 7900) and the second moves the setting to 7900. Loops follow as v - v/4: 7900 - 1975 = 5925.
    gVolumes[VOLUME_EFFECTS] = {7500, 7400};
    Snd_EffectsVolumeUp(500);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].current, 7900u);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].setting, 7500u);
    Snd_EffectsVolumeUp(500);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].setting, 7900u);
    EXPECT_EQ(gVolumes[VOLUME_LOOPS].setting, 5925u) << "loops follow a quarter below";
    gVolumes[VOLUME_EFFECTS] = {9999, 9800};
    Snd_EffectsVolumeUp(500);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].current, 9999u);
    gVolumes[VOLUME_EFFECTS] = {7500, 300};
    // From current 300, a 500 drop clamps at 0, and a second press at 0 changes neither value; the
    // setting keeps 7500 throughout.
    Snd_EffectsVolumeDown(500);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].current, 0u);
    Snd_EffectsVolumeDown(500);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].current, 0u);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].setting, 7500u);
}

TEST_F(VolumesTest, AVolumeIndexesTheTableAtHalfItsValueClampedToTheTable) {
    // Snd_VolumeAttenuation uses volume / 2 clamped to 0..4999: 5000 gives 2500, 1 gives 0, 10000
    // would give 5000 but is held at 4999, and negatives give 0.
    const std::pair<int64_t, int16_t> cases[] = {
        {0, gVolumeTable[0]},       {1, gVolumeTable[0]},        {5000, gVolumeTable[2500]},
        {9999, gVolumeTable[4999]}, {10000, gVolumeTable[4999]}, {40000, gVolumeTable[4999]},
        {-5, gVolumeTable[0]},
    };
    for (auto [volume, attenuation] : cases) EXPECT_EQ(Snd_VolumeAttenuation(volume), attenuation) << volume;
    // Snd_TableAttenuation takes an index directly and clamps to 5000, one entry further than the
    // volume path reaches.
    EXPECT_EQ(Snd_TableAttenuation(6000), gVolumeTable[5000]);
    EXPECT_EQ(Snd_TableAttenuation(-1), gVolumeTable[0]);
}

TEST_F(VolumesTest, TheTableRisesFromSilenceToFullVolumeAndReadsBackFromItsFile) {
    // 10002 encoded bytes at two per entry make 5001 entries, from -10000 at silence up to 0. Half
    // volume is 20 x log10(0.5), about -6.02 dB, stored as -602.
    VolumeTable table = VolumeTable_Logarithmic();
    EXPECT_EQ(table[0], -10000);
    EXPECT_EQ(table[5000], 0);
    EXPECT_EQ(table[2500], -602) << "half the volume is 6 dB down";
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    std::vector<uint8_t> bytes = VolumeTable_Encode(table);
    ASSERT_EQ(bytes.size(), 10002u);
    EXPECT_EQ(bytes[0], 0xF0);  // -10,000 little-endian
    EXPECT_EQ(bytes[1], 0xD8);

    folder.write("Audio/log.dat", bytes);
    gVolumeTable = {};
    // The file is written as "Audio/log.dat" but loaded by an upper-case path, so the lookup
    // ignores case.
    Snd_LoadVolumeTable("AUDIO/LOG.DAT");
    EXPECT_EQ(gVolumeTable, table);

    // Three bytes fill only entry 0; the odd third byte is left over, and entries from 1 on keep
    // what the previous load wrote.
    folder.write("Audio/short.dat", {0x10, 0x00, 0x20});
    Snd_LoadVolumeTable("Audio/short.dat");
    EXPECT_EQ(gVolumeTable[0], 0x10);
    EXPECT_EQ(gVolumeTable[1], table[1]) << "a short file leaves the rest";
    gVolumeTable = {};
    Snd_LoadVolumeTable("Audio/missing.dat");
    EXPECT_EQ(gVolumeTable[0], 0) << "no file: every volume plays at full loudness";
}

TEST_F(VolumesTest, TheStandInMixerKeepsTheDesktopsStateApart) {
    // gGameMixer is cleared first, so the 255 read back shows that Snd_SaveGameMixer filled it.
    gGameMixer = {};
    Snd_SaveGameMixer();
    EXPECT_EQ(gGameMixer.waveVolume, 255);
    EXPECT_EQ(Snd_GetCdMute(), 0);
    Snd_SetWaveVolume(3);
    Snd_SetWaveSynthMute(1);
    EXPECT_EQ(Snd_GetWaveVolume(), 255) << "writes leave the system's mixer alone";
    EXPECT_EQ(Snd_GetWaveSynthMute(), 0);
}
