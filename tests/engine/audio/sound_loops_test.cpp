/*
 * Tests the building-loop slots driven by Snd_PlayLoopAt and Snd_UpdateLoops on the fake device.
 * The worldToScreen hook maps world points into the battle view, and file-scope maps supply object
 * positions and damage. Each test starts a loop of Audio/Ambient/Work1.wav, then reads back the
 * stream buffer's level and pan, the slot's stream id, range and object, or the device's buffer
 * count. The level falls with straight-line distance from the listener. A slot follows its object
 * until the object is forgotten or damaged, or the scene leaves the battle.
 */
#include "engine/audio/sound_loops.h"

#include <map>

#include "tests/engine/audio/sound_fixture.h"

namespace {
// World points are screen points shifted by (1000, 1000); the battle view's listener stands at
// screen (399, 399): the middle of (0, 0)-(598, 398) plus (100, 200).
constexpr int32_t kShift = 1000;
constexpr int32_t kListener = 399;

// Read by the installed hooks, so a test changes the scene, moves a building or marks it damaged
// by assigning these; the constructor clears them.
SoundScene gLoopScene = SoundScene::Battle;
std::map<const void*, MathPoint> gLoopObjects;
// Looking up with operator[] inserts false for an unseen object, so any object not marked damaged
// keeps its loop.
std::map<const void*, bool> gDamaged;

class SoundLoopsTest : public SoundTest {
protected:
    SoundLoopsTest() {
        gLoopScene = SoundScene::Battle;
        gLoopObjects.clear();
        gDamaged.clear();
        gSoundWorld.scene = [] { return gLoopScene; };
        gSoundWorld.battleView = [](ClipRect* rect) {
            *rect = {0, 0, 598, 398};
            return true;
        };
        gSoundWorld.worldToScreen = [](int32_t x, int32_t y, int32_t* sx, int32_t* sy) {
            *sx = x - kShift;
            *sy = y - kShift;
            return true;
        };
        gSoundWorld.objectPosition = [](const void* object, int32_t* x, int32_t* y) {
            auto found = gLoopObjects.find(object);
            if (found == gLoopObjects.end()) return false;
            *x = found->second.x;
            *y = found->second.y;
            return true;
        };
        gSoundWorld.objectSilencesLoop = [](const void* object) { return gDamaged[object]; };
        Open();
        WriteWav("Audio/Ambient/Work1.wav", Pattern(2000), kEffectFormat);
    }

    // A building loop at a screen offset from the listener.
    SoundLoopSlot& PlayAt(int32_t dx, int32_t dy, const void* object = nullptr) {
        // Turns the screen offset into a world point; a given object is registered first, so its
        // position is known before the loop starts.
        MathPoint point{kListener + dx + kShift, kListener + dy + kShift};
        if (object) gLoopObjects[object] = point;
        // Range 600 with the last argument false; returns slot 0, which the callers leave empty
        // before each start.
        Snd_PlayLoopAt(object, "Audio/Ambient/Work1.wav", &point, 600, false);
        return gSoundLoops[0];
    }
};

// Only its address matters, as an object key.
int gBuilding;
}  // namespace

TEST_F(SoundLoopsTest, ABuildingLoopIsLevelledAndPannedFromWhereItStands) {
    struct Case {
        int32_t dx;
        int32_t dy;
        int16_t attenuation;  // the table entry (loops 5,000 / 2) x 0.0002 x level
        int32_t pan;          // (10,000 / 2,400 = 4) x dx
    };
    // The expected entries fall by 4 per pixel from 2,500: 100 pixels gives 2,500 − 400 = 2,100,
    // 300 gives 1,300 and 624 gives 4. The point (−60, 80) is also 100 pixels away, and the
    // listener itself gives 2,499.
    const Case cases[] = {
        {0, 0, gVolumeTable[2499], 0}, {100, 0, gVolumeTable[2100], 400},   {-300, 0, gVolumeTable[1300], -1200},
        {0, 624, gVolumeTable[4], 0},  {-60, 80, gVolumeTable[2100], -240},
    };
    for (const Case& c : cases) {
        SoundLoopSlot& slot = PlayAt(c.dx, c.dy);
        ASSERT_NE(slot.streamId, -1) << c.dx << "," << c.dy;
        EXPECT_EQ(StreamBuffer(slot.streamId).Volume(), c.attenuation) << c.dx << "," << c.dy;
        EXPECT_EQ(StreamBuffer(slot.streamId).Pan(), c.pan) << c.dx << "," << c.dy;
        EXPECT_EQ(slot.range, 600);
        // Clears slot 0 so that the next case's loop lands there again.
        Snd_StopAllLoops();
    }
}

TEST_F(SoundLoopsTest, ABuildingLoop625PixelsAwayIsSilentAndNotStarted) {
    // 625 × 4 = 2,500, so from 625 pixels the level would be 0 and no stream is created.
    for (auto [dx, dy] : {std::pair{625, 0}, std::pair{0, -700}, std::pair{3000, 3000}}) {
        SoundLoopSlot& slot = PlayAt(dx, dy);
        EXPECT_EQ(slot.streamId, -1);
        EXPECT_TRUE(Device().Buffers().empty());
    }
}

TEST_F(SoundLoopsTest, AFifthLoopWhileFourPlayIsNotStartedButAnEndedSlotIsTakenAgain) {
    // Four unplaced loops fill the four slots, and a fifth is dropped while they all play.
    for (int i = 0; i < 4; ++i) Snd_PlayLoopAt(nullptr, "Audio/Ambient/Work1.wav", nullptr, 0, true);
    EXPECT_EQ(Device().Buffers().size(), 4u);
    Snd_PlayLoopAt(nullptr, "Audio/Ambient/Work1.wav", nullptr, 0, true);
    EXPECT_EQ(Device().Buffers().size(), 4u);
    // Stopping the fake buffer ends slot 2's stream, so the next start frees it and reuses slot 2.
    StreamBuffer(gSoundLoops[2].streamId).Stop();  // that loop's sound came to its end
    Snd_PlayLoopAt(nullptr, "Audio/Ambient/Work1.wav", nullptr, 0, true);
    EXPECT_EQ(Device().Buffers().size(), 4u) << "the ended stream was freed for the new one";
    EXPECT_TRUE(Snd_IsStreamPlaying(gSoundLoops[2].streamId));
}

TEST_F(SoundLoopsTest, AnUnplacedLoopPlaysAtTheLoopVolumeAndNotAtAll) {
    // Outside the battle scene the loop is unplaced: half the loops volume (index 2,500), centred,
    // with no range and no object kept.
    gLoopScene = SoundScene::Other;
    MathPoint point{5, 5};
    Snd_PlayLoopAt(&gBuilding, "Audio/Ambient/Work1.wav", &point, 600, true);
    SoundLoopSlot slot = gSoundLoops[0];
    ASSERT_NE(slot.streamId, -1);
    EXPECT_EQ(StreamBuffer(slot.streamId).Volume(), gVolumeTable[2500]);
    EXPECT_EQ(StreamBuffer(slot.streamId).Pan(), 0);
    EXPECT_EQ(slot.range, 0);
    EXPECT_EQ(slot.object, nullptr);
    Snd_StopAllLoops();
    // With the loops volume at 0, not even an unplaced loop is started.
    gVolumes[VOLUME_LOOPS].current = 0;
    Snd_PlayLoopAt(nullptr, "Audio/Ambient/Work1.wav", nullptr, 0, true);
    EXPECT_EQ(gSoundLoops[0].streamId, -1);
}

TEST_F(SoundLoopsTest, UpdatesFollowTheObjectUntilItIsDestroyed) {
    SoundLoopSlot& slot = PlayAt(100, 0, &gBuilding);
    // Moved 300 pixels left, the loop gets index 2,500 − 1,200 = 1,300 and pan −1,200.
    gLoopObjects[&gBuilding] = {kListener - 300 + kShift, kListener + kShift};
    Snd_UpdateLoops();
    EXPECT_EQ(StreamBuffer(slot.streamId).Volume(), gVolumeTable[1300]);
    EXPECT_EQ(StreamBuffer(slot.streamId).Pan(), -1200);

    // At 700 pixels an update drops the level to entry 0 but keeps the stream playing, unlike a
    // start from that distance.
    gLoopObjects[&gBuilding] = {kListener + 700 + kShift, kListener + kShift};
    Snd_UpdateLoops();
    EXPECT_EQ(StreamBuffer(slot.streamId).Volume(), gVolumeTable[0]) << "out of range: silent, still playing";
    EXPECT_TRUE(Snd_IsStreamPlaying(slot.streamId));

    // Forgetting clears the slot's object pointer. Erasing the map entry as well shows that
    // updates no longer ask for the position, and x stays at the last point.
    Snd_ForgetObject(&gBuilding);
    gLoopObjects.erase(&gBuilding);
    EXPECT_EQ(slot.object, nullptr);
    Snd_UpdateLoops();
    EXPECT_TRUE(Snd_IsStreamPlaying(slot.streamId)) << "heard on from where the object was";
    EXPECT_EQ(slot.x, kListener + 700 + kShift);
}

TEST_F(SoundLoopsTest, ADamagedBuildingOrLeavingTheBattleScreenStopsItsLoop) {
    SoundLoopSlot& slot = PlayAt(10, 10, &gBuilding);
    // objectSilencesLoop answering true makes the next update stop the stream and clear the
    // object.
    gDamaged[&gBuilding] = true;
    Snd_UpdateLoops();
    EXPECT_EQ(slot.streamId, -1);
    EXPECT_EQ(slot.object, nullptr);
    gDamaged[&gBuilding] = false;
    PlayAt(10, 10, &gBuilding);
    // Leaving the battle scene stops the loop and frees its stream buffer.
    gLoopScene = SoundScene::Sailing;
    Snd_UpdateLoops();
    EXPECT_EQ(gSoundLoops[0].streamId, -1);
    EXPECT_TRUE(Device().Buffers().empty());
}
