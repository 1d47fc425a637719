/*
 * Checks the 21-byte settings record. Bytes 0 to 2 are detail A, detail B and the frame limiter, 3
 * to 6 the scroll speed, 7 the message speed, 8 sound on, and 9 to 20 the music, effects and voice
 * volumes. Cfg_ApplyRecord decodes a record into gFlags, gVolumes and the three values
 * gConfigTargets points at. Cfg_LoadConfig reads the file and applies it, and Cfg_SaveConfig
 * writes the record back. The fixture points the targets at its own members after clearing the
 * flags and volumes.
 */
#include "engine/config/config_file.h"

#include <gtest/gtest.h>

#include "engine/audio/volumes.h"
#include "engine/core/flags.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data.h"

namespace {
class ConfigFileTest : public ::testing::Test {
protected:
    ConfigFileTest() {
        File_SetGameFolder(folder.path());
        gFlags = 0;
        for (VolumePair& v : gVolumes) v = {};
        // Points the loader at this fixture's scroll, message and sound members; the destructor
        // empties the list again, because these members die with the fixture.
        gConfigTargets = {&scroll, &message, &sound};
    }
    ~ConfigFileTest() override { gConfigTargets = {}; }

    // Builds a record in file order. Scroll 700, message 3 and sound 0 are fixed, so only the
    // detail, limiter and volume fields vary.
    std::vector<uint8_t> Record(uint8_t a, uint8_t b, uint8_t limiter, uint32_t music, uint32_t effects,
                                uint32_t voice) {
        Writer w;
        w.u8(a);
        w.u8(b);
        w.u8(limiter);
        w.u32(700);
        w.u8(3);
        w.u8(0);
        w.u32(music);
        w.u32(effects);
        w.u32(voice);
        return w.take();
    }

    TempFolder folder;
    uint32_t scroll = 512;
    uint8_t message = 2;
    uint8_t sound = 1;
};
}  // namespace

TEST_F(ConfigFileTest, ReadsEveryFieldOfTheTwentyOneByteRecord) {
    folder.write("Brinemark.cfg", Record(1, 1, 0, 1234, 8000, 42));
    // The limiter flag is set beforehand, so the 0 byte in the record shows that loading clears
    // the flag, not only sets it.
    Flags_Set(FLAG_FRAME_LIMITER);
    Cfg_LoadConfig();
    EXPECT_TRUE(Flags_Any(FLAG_DETAIL_A));
    EXPECT_TRUE(Flags_Any(FLAG_DETAIL_B));
    EXPECT_FALSE(Flags_Any(FLAG_FRAME_LIMITER));
    EXPECT_EQ(scroll, 700u);
    EXPECT_EQ(message, 3);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].setting, 1234u);
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].current, 1234u);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].setting, 8000u);
    // Loops are worked out as v - v/4: 8000 - 2000 = 6000.
    EXPECT_EQ(gVolumes[VOLUME_LOOPS].current, 6000u) << "loops run a quarter below effects";
    EXPECT_EQ(gVolumes[VOLUME_LOOPS].setting, 6000u);
    EXPECT_EQ(gVolumes[VOLUME_VOICE].setting, 42u);
}

TEST_F(ConfigFileTest, DetailBytesGiveTheDetailLevelBits) {
    struct Case {
        uint8_t a, b;
        bool flagA, flagB;
    };
    // The flags carry over between cases, so the {0, 0} case after {1, 1} shows that a 0 byte
    // clears its flag.
    for (Case c :
         {Case{1, 0, true, false}, Case{1, 1, true, true}, Case{0, 0, false, false}, Case{0, 1, false, true}}) {
        Cfg_ApplyRecord(Record(c.a, c.b, 1, 0, 0, 0));
        EXPECT_EQ(Flags_Any(FLAG_DETAIL_A), c.flagA) << int(c.a) << int(c.b);
        EXPECT_EQ(Flags_Any(FLAG_DETAIL_B), c.flagB) << int(c.a) << int(c.b);
    }
}

TEST_F(ConfigFileTest, VolumesAreClampedBeforeUse) {
    // 70000, 0xFFFFFFFF and 10000 all clamp to 9999. Loops come from the clamped effects: 9999 -
    // 9999/4 = 9999 - 2499 = 7500.
    Cfg_ApplyRecord(Record(1, 0, 1, 70000, 0xFFFFFFFF, 10000));
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].current, 9999u);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].current, 9999u);
    EXPECT_EQ(gVolumes[VOLUME_LOOPS].current, 7500u);
    EXPECT_EQ(gVolumes[VOLUME_VOICE].current, 9999u);
    Cfg_ApplyRecord(Record(1, 0, 1, 0, 0, 0));
    EXPECT_EQ(gVolumes[VOLUME_LOOPS].current, 0u);
}

TEST_F(ConfigFileTest, AShortFileKeepsTheFieldsItLacks) {
    gVolumes[VOLUME_VOICE] = {555, 555};
    std::vector<uint8_t> record = Record(0, 0, 1, 100, 200, 300);
    // Music fills bytes 9 to 12, so 15 bytes hold it whole but only two bytes of effects. The
    // partial effects value is not applied, effects keep the cleared 0, and voice keeps 555.
    record.resize(15);  // ends inside the effects volume
    folder.write("Brinemark.cfg", record);
    Cfg_LoadConfig();
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].setting, 100u);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].setting, 0u);
    EXPECT_EQ(gVolumes[VOLUME_VOICE].setting, 555u);
    EXPECT_EQ(scroll, 700u);
}

TEST_F(ConfigFileTest, AMissingFileChangesNothing) {
    // No file is written in this test, so the load finds nothing and the flags and scroll keep
    // their earlier values.
    Flags_Set(FLAG_DETAIL_A | FLAG_FRAME_LIMITER);
    Cfg_LoadConfig();
    EXPECT_TRUE(Flags_Any(FLAG_DETAIL_A | FLAG_FRAME_LIMITER));
    EXPECT_EQ(scroll, 512u);
}

TEST_F(ConfigFileTest, SavingWritesSettingsNotCurrentValuesAndReadsBack) {
    Flags_Set(FLAG_DETAIL_A | FLAG_FRAME_LIMITER);
    scroll = 900;
    message = 4;
    // Music's setting (3000) differs from its current value (1000), so the saved bytes and the
    // reload show which one is stored: loading puts 3000 into current as well.
    gVolumes[VOLUME_MUSIC] = {3000, 1000};  // F5 lowered the current value only
    gVolumes[VOLUME_EFFECTS] = {4000, 4000};
    gVolumes[VOLUME_VOICE] = {5000, 5000};
    ASSERT_EQ(Cfg_SaveConfig(), 0);
    std::vector<uint8_t> bytes = folder.read("Brinemark.cfg");
    ASSERT_EQ(bytes.size(), kConfigRecordSize);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(Wire_LoadU32(&bytes[3]), 900u);
    EXPECT_EQ(bytes[7], 4);
    // Byte 8 is 1 because the fixture's sound member starts at 1 and is not changed here.
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(Wire_LoadU32(&bytes[9]), 3000u);
    EXPECT_EQ(Wire_LoadU32(&bytes[13]), 4000u);
    EXPECT_EQ(Wire_LoadU32(&bytes[17]), 5000u);

    gFlags = 0;
    scroll = 0;
    for (VolumePair& v : gVolumes) v = {};
    Cfg_LoadConfig();
    EXPECT_TRUE(Flags_Any(FLAG_DETAIL_A | FLAG_FRAME_LIMITER));
    EXPECT_EQ(scroll, 900u);
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].current, 3000u);
}

TEST_F(ConfigFileTest, TheDemoFolderGetsTheSettingsInForceWithoutAFile) {
    // The writer's process never starts the program: no flags, no tuning block, start-up volumes.
    gConfigTargets = {};
    gVolumes[VOLUME_MUSIC] = {5000, 5000};
    gVolumes[VOLUME_EFFECTS] = {7500, 7500};
    gVolumes[VOLUME_VOICE] = {9999, 9999};
    ASSERT_TRUE(DemoData_WriteConfig());
    const std::vector<uint8_t> expected = {
        1,    0,    1,           // detail bit A, not B, the limiter on
        0x00, 0x02, 0x00, 0x00,  // scroll speed 512
        2,    1,                 // message speed 2, sound on
        0x88, 0x13, 0x00, 0x00,  // music 5,000
        0x4C, 0x1D, 0x00, 0x00,  // effects 7,500
        0x0F, 0x27, 0x00, 0x00,  // voice 9,999
    };
    EXPECT_EQ(folder.read(kConfigPath), expected);
    EXPECT_EQ(gFlags.load(), 0u) << "the process's own flags are left alone";
}
