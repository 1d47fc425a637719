// The flag boxes: strip and mast as exact bytes, the flag lowered and raised two pixels a step
// with the halyard's volume, the old halyard stopped before a new flag goes up, and the saved
// record's field table.
#include "seamap/sail_flag_boxes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/sound_system.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "runtime/clock.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_screen_state.h"
#include "tests/support/temp_folder.h"

namespace {
// A small 8-bit back buffer filled with kBackground. The background, strip and mast colours
// differ, so each pixel read shows which sprite covered it.
constexpr int32_t kWidth = 80;
constexpr int32_t kHeight = 70;
constexpr uint8_t kBackground = 7;
constexpr uint8_t kStripColour = 120;
constexpr uint8_t kMastColour = 140;
// Must match the strip frame's width in ScreenBank and the FLAGBOX_STRIP_WIDTH word set in the
// fixture.
constexpr int32_t kStripWidth = 12;
// The box at x 10..29, y 5..64.
constexpr ClipRect kBox = {10, 5, 29, 64};

// Entry 1: one 12 x 3 strip frame; entry 4: a 2 x 2 mast.
std::vector<uint8_t> ScreenBank() {
    // Five entries named e0 to e4. Only the strip entry is 12 by 3, and only the mast entry uses
    // the mast colour; the rest are 2 by 2 in the strip colour.
    std::vector<SpriteEntryImage> entries;
    for (int e = 0; e < 5; ++e) {
        SpriteEntryImage entry;
        entry.name = "e" + std::to_string(e);
        const int32_t w = e == SAILBANK_FLAG_STRIPS ? kStripWidth : 2;
        const int32_t h = e == SAILBANK_FLAG_STRIPS ? 3 : 2;
        const uint8_t colour = e == SAILBANK_MAST ? kMastColour : kStripColour;
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h), colour);
        entry.rleFrames.push_back({w, h, Sprite_EncodeRle(pixels, w, h, 0)});
        entries.push_back(std::move(entry));
    }
    return Sprite_WriteBank01(entries);
}

class FlagBoxTest : public ::testing::Test {
protected:
    // The bank is written into the temporary folder and loaded into gSailScreenBank before any
    // drawing. A gSceneMode of 2 lets the strip drift, and the tests set 0 to stop it.
    FlagBoxTest() {
        File_SetGameFolder(folder.path());
        File_CreateFolder("gfx/ss");
        File_Write(kSailScreenBankPath, ScreenBank());
        gSailScreenBank = Sprite_LoadBank(kSailScreenBankPath, true);
        back = Surface_Create(kWidth, kHeight);
        gBackBuffer = back;
        Surface_ColourFill(back, 0, 0, kWidth, kHeight, kBackground);
        gFlags = 0;
        gSceneMode = 2;
        // Records are zeroed and reset. Each box then gets strip frame 1, width 12 and scroll 4,
        // and its element gets id kFirstFlagBoxElement + i, which is how drawing tells the boxes
        // apart.
        gSailFlagBoxes = {};
        Sail_ResetFlagBoxes();
        for (int i = 0; i < 5; ++i) {
            elements[i].id = kFirstFlagBoxElement + i;
            Sail_SetFlagBoxWord(i, FLAGBOX_STRIP_FRAME, 1);
            Sail_SetFlagBoxWord(i, FLAGBOX_STRIP_WIDTH, kStripWidth);
            Sail_SetFlagBoxWord(i, FLAGBOX_SCROLL, 4);
        }
    }
    // Clears every global the constructor set so that no later test sees this buffer, bank or flag
    // state.
    ~FlagBoxTest() override {
        gBackBuffer = nullptr;
        Surface_Release(back);
        Sprite_FreeBankRef(&gSailScreenBank);
        gSailFlagBoxes = {};
        gFlagBoxLive = {};
        gFlags = 0;
    }
    // Locks the surface for each read. A failed lock returns 0, which matches no colour used here,
    // so the expectation fails.
    uint8_t At(int32_t x, int32_t y) {
        SurfaceDesc desc{};
        if (Surface_Lock(back, &desc) != SURFACE_OK) return 0;
        const uint8_t value = desc.pixels[y * desc.pitch + x];
        Surface_Unlock(back);
        return value;
    }
    // kBox is passed twice, so the box's rectangle and the second rect argument are the same area.
    void Draw(int box) { Sail_DrawFlagBoxes(&elements[box], &kBox, &kBox); }
    TempFolder folder;
    Surface* back = nullptr;
    UiElement elements[5];
};

// The strip is only 3 rows high (y 5 to 7), so y 8 is background. The 2 by 2 mast sits 6 to 7
// right and 11 to 12 down inside the box.
TEST_F(FlagBoxTest, TheStripIsDrawnTwiceAcrossTheBoxAndTheMastBesideTheFlag) {
    Draw(2);
    // Scroll 4: the strip covers x 6..17 (clipped to 10..17), its copy 18..29.
    EXPECT_EQ(At(9, 5), kBackground);
    EXPECT_EQ(At(10, 5), kStripColour);
    EXPECT_EQ(At(29, 7), kStripColour);
    EXPECT_EQ(At(20, 8), kBackground);
    EXPECT_EQ(At(10 + 6, 5 + 11), kMastColour);
    EXPECT_EQ(At(10 + 7, 5 + 12), kMastColour);
    EXPECT_EQ(At(10 + 8, 5 + 12), kBackground);
}

// Box index 4 gets no mast.
TEST_F(FlagBoxTest, TheFifthBoxShowsOnlyTheStrip) {
    Draw(4);
    EXPECT_EQ(At(10, 5), kStripColour);
    EXPECT_EQ(At(10 + 6, 5 + 11), kBackground);
}

// The strip starts at box left minus scroll, so a falling scroll moves it right. It drops by one
// every second frame; which frame comes first depends on the frame counter, so both patterns are
// accepted and both end at 2.
TEST_F(FlagBoxTest, TheStripDriftsRightEverySecondFrameOnlyWhileTheWorldRuns) {
    std::vector<int32_t> scrolls;
    for (int frame = 0; frame < 4; ++frame) {
        Draw(0);
        scrolls.push_back(Sail_FlagBoxWord(0, FLAGBOX_SCROLL));
    }
    const bool evenFirst = scrolls == std::vector<int32_t>{3, 3, 2, 2};
    EXPECT_TRUE(evenFirst || scrolls == (std::vector<int32_t>{4, 3, 3, 2}));
    EXPECT_EQ(scrolls[3], 2);
    // With gSceneMode 0 the scroll stays at 2 over two more draws.
    gSceneMode = 0;
    Draw(0);
    Draw(0);
    EXPECT_EQ(Sail_FlagBoxWord(0, FLAGBOX_SCROLL), 2);
}

// Even with the world stopped, a scroll of 0 wraps to the strip width plus one: 40 gives 41.
TEST_F(FlagBoxTest, AtScrollZeroTheStripRestartsOneWidthToTheLeft) {
    Sail_SetFlagBoxWord(0, FLAGBOX_SCROLL, 0);
    Sail_SetFlagBoxWord(0, FLAGBOX_STRIP_WIDTH, 40);
    gSceneMode = 0;
    Draw(0);
    EXPECT_EQ(Sail_FlagBoxWord(0, FLAGBOX_SCROLL), 41);
}

// A flag flies at 50 with its halyard sounding; a new flag is asked for.
TEST_F(FlagBoxTest, AFlagChangeLowersTheOldFlagThenRaisesTheNewTwoPixelsAStep) {
    // The flag is lowered two pixels a draw, from 6 to 4, 2 and 0. At 0 the pending flag 8 becomes
    // current and pending is cleared, and the hoist stays at 0 for that draw.
    Sail_SetFlagBoxWord(3, FLAGBOX_CURRENT, 5);
    Sail_SetFlagBoxWord(3, FLAGBOX_HOIST, 6);
    Sail_SetFlagBoxPending(3, 8);
    std::vector<int32_t> hoists;
    for (int step = 0; step < 4; ++step) {
        Draw(3);
        hoists.push_back(Sail_FlagBoxWord(3, FLAGBOX_HOIST));
    }
    EXPECT_EQ(hoists, (std::vector<int32_t>{4, 2, 0, 0}));
    EXPECT_EQ(Sail_FlagBoxWord(3, FLAGBOX_CURRENT), 8);
    EXPECT_EQ(Sail_FlagBoxPending(3), kFlagNone);
    const FlagBoxLive& live = gFlagBoxLive[3];
    // The halyard sounds from the box centre, ((10 + 29) / 2, (5 + 64) / 2) = (19, 34).
    EXPECT_EQ(live.sound.x, (kBox.left + kBox.right) / 2);
    EXPECT_EQ(live.sound.y, (kBox.top + kBox.bottom) / 2);
    EXPECT_GE(live.sound.group, 0);
    EXPECT_LE(live.sound.group, 2);
    // While raising, volume is 5 × (hoist after the step - 1). 2 gives 5, 4 gives 15, and the 25th
    // step reaches 50 and 5 × 49 = 245.
    std::vector<int32_t> volumes;
    for (int step = 0; step < 26; ++step) {
        Draw(3);
        volumes.push_back(gFlagBoxLive[3].sound.volume);
    }
    EXPECT_EQ(Sail_FlagBoxWord(3, FLAGBOX_HOIST), kFlagHoistTop);
    EXPECT_EQ(volumes[0], 5);   // raised from 0
    EXPECT_EQ(volumes[1], 15);  // from 2
    EXPECT_EQ(volumes[24], 5 * 49);
    EXPECT_EQ(volumes[25], 5 * 49) << "at the top nothing changes";
}

// Lowering uses the same rule: from 4 to 2 gives 5 × 1. From 2 to 0 it would be negative and is
// held at 0, and the next draw clears the current flag.
TEST_F(FlagBoxTest, LoweringTakesTheFlagDownWithFallingVolumeAndThenClearsIt) {
    Sail_SetFlagBoxWord(1, FLAGBOX_CURRENT, 2);
    Sail_SetFlagBoxWord(1, FLAGBOX_HOIST, 4);
    Sail_SetFlagBoxPending(1, kFlagLower);
    Draw(1);
    EXPECT_EQ(Sail_FlagBoxWord(1, FLAGBOX_HOIST), 2);
    EXPECT_EQ(gFlagBoxLive[1].sound.volume, 5);  // 5 x (4 - 3)
    Draw(1);
    EXPECT_EQ(gFlagBoxLive[1].sound.volume, 0) << "never below 0";
    Draw(1);
    EXPECT_EQ(Sail_FlagBoxWord(1, FLAGBOX_CURRENT), kFlagNone);
}

// With FLAG_PAUSED set, neither the hoist nor the scroll changes on a draw.
TEST_F(FlagBoxTest, NothingMovesWhilePaused) {
    Sail_SetFlagBoxWord(2, FLAGBOX_CURRENT, 1);
    Sail_SetFlagBoxWord(2, FLAGBOX_HOIST, 10);
    Flags_Set(FLAG_PAUSED);
    Draw(2);
    EXPECT_EQ(Sail_FlagBoxWord(2, FLAGBOX_HOIST), 10);
    EXPECT_EQ(Sail_FlagBoxWord(2, FLAGBOX_SCROLL), 4);
}

// Without the stop the old voice would loop on, owned by no box.
TEST_F(FlagBoxTest, TheOldHalyardIsStoppedBeforeTheNewFlagGoesUp) {
    SoundVoice old;
    old.volume = 200;
    old.x = 17;
    gFlagBoxLive[2].sound.voice = &old;
    Sail_SetFlagBoxWord(2, FLAGBOX_CURRENT, 1);
    Sail_SetFlagBoxPending(2, 3);
    // Sound is switched on so that the halyard path runs, and the previous setting is put back
    // after the draw.
    const bool soundWas = gSoundOn.load();
    gSoundOn = true;
    Draw(2);
    gSoundOn = soundWas;
    EXPECT_EQ(old.volume, 0);
    EXPECT_EQ(old.x, 0);
    EXPECT_NE(gFlagBoxLive[2].sound.voice, &old);
    EXPECT_EQ(Sail_FlagBoxWord(2, FLAGBOX_CURRENT), 3);
}

// Every field must start where the previous one ended, beginning at 0. The last one, reserved,
// ends at 72 + 128 = 200, which must equal kSailFlagBoxSize.
TEST(FlagBoxRecord, TheFieldTableCoversTheRecordAtItsOffsets) {
    const struct {
        const char* name;
        uint32_t offset;
        uint32_t width;
    } expected[] = {{"stripFrame", 0, 4}, {"anim", 4, 20},      {"stripWidth", 24, 4}, {"hoist", 28, 4},
                    {"object", 32, 4},    {"scroll", 36, 4},    {"pending", 40, 4},    {"current", 44, 4},
                    {"sound", 48, 24},    {"reserved", 72, 128}};
    ASSERT_EQ(kFlagBoxFields.size(), std::size(expected));
    uint32_t end = 0;
    for (size_t i = 0; i < kFlagBoxFields.size(); ++i) {
        EXPECT_STREQ(kFlagBoxFields[i].name, expected[i].name);
        EXPECT_EQ(kFlagBoxFields[i].offset, expected[i].offset) << expected[i].name;
        EXPECT_EQ(kFlagBoxFields[i].width, expected[i].width) << expected[i].name;
        EXPECT_EQ(kFlagBoxFields[i].offset, end) << "no gap before " << expected[i].name;
        end = kFlagBoxFields[i].offset + kFlagBoxFields[i].width;
    }
    EXPECT_EQ(end, kSailFlagBoxSize);
}

// Reads the 4-byte word at a byte offset inside box number box of the image.
int32_t Word(const FlagBoxImage& image, int box, uint32_t offset) {
    int32_t value = 0;
    std::memcpy(&value, image.data() + box * kSailFlagBoxSize + offset, 4);
    return value;
}

// Each word is set to its own offset (24 at 24, 28 at 28 and so on), so a field saved in the wrong
// place shows up as a wrong value.
TEST(FlagBoxRecord, TheSavedImageHoldsTheValuesAndZeroesWhatOnlyLivesOnScreen) {
    gSailFlagBoxes = {};
    gFlagBoxLive = {};
    Sail_SetFlagBoxWord(1, FLAGBOX_STRIP_FRAME, 3);
    Sail_SetFlagBoxWord(1, FLAGBOX_STRIP_WIDTH, 24);
    Sail_SetFlagBoxWord(1, FLAGBOX_HOIST, 28);
    Sail_SetFlagBoxWord(1, FLAGBOX_SCROLL, 36);
    Sail_SetFlagBoxPending(1, 9);
    Sail_SetFlagBoxWord(1, FLAGBOX_CURRENT, 4);
    SoundVoice voice;
    gFlagBoxLive[1].sound = {48, 52, 56, &voice, nullptr, 2};
    // Planted inside the reserved bytes, which the saved image must still hold as zeros.
    gSailFlagBoxes[1 * kSailFlagBoxSize + 150] = 0xAA;
    const FlagBoxImage image = Sail_FlagBoxSaveImage();
    const struct {
        uint32_t offset;
        int32_t value;
    } words[] = {{0, 0},  {4, -1},  {8, -1},  {24, 24}, {28, 28}, {32, -1}, {36, 36}, {40, 9},
                 {44, 4}, {48, 48}, {52, 52}, {56, 56}, {60, 0},  {64, 0},  {68, 2}};
    for (const auto& w : words) EXPECT_EQ(Word(image, 1, w.offset), w.value) << w.offset;
    for (size_t at = 72; at < kSailFlagBoxSize; ++at) ASSERT_EQ(image[kSailFlagBoxSize + at], 0) << at;
    EXPECT_EQ(Sail_FlagBoxWord(1, FLAGBOX_STRIP_FRAME), 3) << "the live record keeps its strip";

    // Restoring from the image brings back the saved values, but the voice and the animation come
    // back null.
    gSailFlagBoxes = image;
    Sail_RestoreFlagBoxes(nullptr);
    EXPECT_EQ(Sail_FlagBoxPending(1), 9);
    EXPECT_EQ(Sail_FlagBoxWord(1, FLAGBOX_HOIST), 28);
    EXPECT_EQ(gFlagBoxLive[1].sound.group, 2);
    EXPECT_EQ(gFlagBoxLive[1].sound.voice, nullptr);
    EXPECT_EQ(gFlagBoxLive[1].anim.anim, nullptr);
    gSailFlagBoxes = {};
    gFlagBoxLive = {};
}
}  // namespace
