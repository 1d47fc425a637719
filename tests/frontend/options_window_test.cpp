// The start-up screen's options window on the demo layout: slider mappings, live changes and the
// commit that writes "Brinemark.cfg".
#include <gtest/gtest.h>

#include "engine/audio/volumes.h"
#include "engine/config/config_file.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_screen.h"
#include "frontend/options_window.h"
#include "runtime/tuning.h"
#include "tests/frontend/test_clicks.h"
#include "tests/support/gui_fixture.h"
#include "tools/demo_frontend_menu.h"

namespace {
// Volume settings run to 10,000 and sliders to 255. The pairs agree with value × 256 / 10,000
// rounded down, and its reverse: 40 gives 1, 9999 gives 255, and 255 gives back 9960, not 9999.
// Scroll steps are 64 per slider position above the first, so 1024 gives 15. Message speed is the
// slider value plus one.
TEST(OptionsMapping, SlidersShowTheSettings) {
    const std::pair<uint32_t, int32_t> volumes[] = {{0, 0}, {39, 0}, {40, 1}, {5000, 128}, {9999, 255}};
    for (auto [volume, value] : volumes) EXPECT_EQ(Options_VolumeToSlider(volume), value) << volume;
    const std::pair<int32_t, uint32_t> back[] = {{0, 0}, {1, 39}, {128, 5000}, {255, 9960}};
    for (auto [value, volume] : back) EXPECT_EQ(Options_SliderToVolume(value), volume) << value;
    EXPECT_EQ(Options_ScrollToSlider(64), 0);
    EXPECT_EQ(Options_ScrollToSlider(1024), 15);
    EXPECT_EQ(Options_MessageToSlider(1), 0);
    EXPECT_EQ(Options_MessageToSlider(8), 7);
}

class OptionsWindowTest : public GuiFixture {
protected:
    OptionsWindowTest() {
        EXPECT_TRUE(DemoMenu_WriteFiles());
        EXPECT_TRUE(Menu_CreateWindows());
        saved = gTuning;
        savedFlags = gFlags.load();
        // Every volume pair at 9999, so each volume slider should open at 255.
        for (VolumePair& pair : gVolumes) pair = {9999, 9999};
        // The commit writes through these pointers into the tuning fields set just below.
        gConfigTargets = {&gTuning.scrollStep, &gTuning.messageSpeed, &gTuning.audioEnabled};
        gTuning.scrollStep = 1024;
        gTuning.messageSpeed = 2;
        gTuning.audioEnabled = 0;
        Flags_Clear(FLAG_DETAIL_A | FLAG_DETAIL_B | FLAG_FRAME_LIMITER);
        Flags_Set(FLAG_DETAIL_A);
        Menu_ReplacePanel(gMenuWindows.options);
        window = gMenuWindows.options;
    }
    ~OptionsWindowTest() override {
        ResetGuiGlobals();
        gActivePanel = gMainMenuPanel = nullptr;
        gMenuWindows = MenuWindows{};
        gConfigTargets = {};
        gTuning = saved;
        gFlags = savedFlags;
    }
    UiElement* Element(int32_t id) { return Ui_FindWindowElement(window, id); }
    // Sets the slider's value and sends the same value with the event, as a drag would.
    void Slide(int32_t id, int32_t value) {
        Element(id)->value = value;
        Ui_SendEvent(window, Element(id), UIEV_ACTIVATED, value);
    }

    TuningBlock saved;
    uint32_t savedFlags = 0;
    UiWindow* window = nullptr;
};

TEST_F(OptionsWindowTest, OpeningShowsEverySetting) {
    struct Case {
        int32_t id;
        int32_t positions;
        int32_t value;
    };
    // Each case gives the id, the number of positions (control[2]) and the value the fixture's
    // state should give. Detail A alone is 1, scroll 1024 is 15, speed 2 is 1, and volume 9999 is
    // 255.
    const Case sliders[] = {{4, 3, 1}, {10, 16, 15}, {14, 8, 1}, {18, 256, 255}, {20, 256, 255}, {22, 256, 255}};
    for (const Case& c : sliders) {
        UiElement* slider = Element(c.id);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->control[2], c.positions) << c.id;
        EXPECT_EQ(slider->value, c.value) << c.id;
        // The slider is built on the first opening with two children, the second being the thumb;
        // reopening must not add more.
        ASSERT_EQ(slider->childCount, 2) << "made a slider once";
        EXPECT_EQ(slider->firstChild->next->kinds[0], IMG_SPRITE) << "the thumb shows the bank's picture";
        EXPECT_EQ(slider->firstChild->next->images[0].sprite.entry, 6);
    }
    EXPECT_STREQ(Element(6)->name, "Non");
    EXPECT_STREQ(Element(16)->name, "Non");
    EXPECT_STREQ(Element(9)->name,
                 "Vitesse de D\xE9"
                 "filement");
    // Reopening through the main menu checks that the slider is not rebuilt.
    Menu_ReplacePanel(gMainMenuPanel);
    Menu_ReplacePanel(window);
    EXPECT_EQ(Element(4)->childCount, 2) << "a second opening keeps the slider";
}

TEST_F(OptionsWindowTest, LiveChangesAndTheCommitOnLeaving) {
    // Volumes change at once: effects at 128 sets both the setting and the current volume to 5000.
    // The loops volume follows at 3750, three quarters of it.
    Slide(20, 128);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].setting, 5000u);
    EXPECT_EQ(gVolumes[VOLUME_EFFECTS].current, 5000u);
    EXPECT_EQ(gVolumes[VOLUME_LOOPS].setting, 3750u);
    Slide(18, 255);
    EXPECT_EQ(gVolumes[VOLUME_MUSIC].setting, 9960u);
    Slide(22, 0);
    EXPECT_EQ(gVolumes[VOLUME_VOICE].setting, 0u);
    // The frame-limiter and audio toggles also act at once and relabel their buttons.
    Ui_SendEvent(window, Element(6), UIEV_ACTIVATED);
    EXPECT_TRUE(Flags_Any(FLAG_FRAME_LIMITER));
    EXPECT_STREQ(Element(6)->name, "Oui");
    Ui_SendEvent(window, Element(16), UIEV_ACTIVATED);
    EXPECT_EQ(gTuning.audioEnabled, 1);
    EXPECT_STREQ(Element(16)->name, "Oui");

    // Scroll, messages and detail wait for the commit.
    Element(10)->value = 0;
    Element(14)->value = 7;
    Element(4)->value = 2;
    EXPECT_EQ(gTuning.scrollStep, 1024u);
    // Button 99 leaves to the main menu and commits: slider 0 gives scroll 64, 7 gives speed 8,
    // and detail 2 sets both detail flags. The config file then holds exactly the encoded record.
    Ui_SendEvent(window, Element(99), UIEV_RELEASED);
    EXPECT_EQ(gActivePanel, gMainMenuPanel);
    EXPECT_EQ(gTuning.scrollStep, 64u);
    EXPECT_EQ(gTuning.messageSpeed, 8);
    EXPECT_TRUE(Flags_Any(FLAG_DETAIL_A) && Flags_Any(FLAG_DETAIL_B));
    ASSERT_TRUE(driver.folder.exists(kConfigPath));
    EXPECT_EQ(driver.folder.read(kConfigPath), Cfg_EncodeRecord());
}

TEST_F(OptionsWindowTest, ASettingsFileThatCannotBeWrittenGetsTheRefusalClick) {
    TestClicks clicks;
    ASSERT_TRUE(clicks.Loaded());
    // A folder in the file's place stops the write, even for root.
    driver.folder.write(std::string(kConfigPath) + "/x", {});
    // A changed scroll slider shows that the settings still apply when the write fails.
    Element(10)->value = 0;
    Ui_SendEvent(window, Element(99), UIEV_RELEASED);
    EXPECT_TRUE(clicks.Played(kTestRefusalGroup));
    EXPECT_FALSE(clicks.Played(kTestClickGroup));
    EXPECT_EQ(gActivePanel, gMainMenuPanel) << "the only way out still leads out";
    EXPECT_EQ(gTuning.scrollStep, 64u) << "the settings hold for this run";
}

TEST_F(OptionsWindowTest, AWrittenSettingsFileGetsTheStandardClick) {
    TestClicks clicks;
    ASSERT_TRUE(clicks.Loaded());
    // Leaving with nothing changed still writes the file, and success plays only the standard
    // click.
    Ui_SendEvent(window, Element(99), UIEV_RELEASED);
    EXPECT_TRUE(clicks.Played(kTestClickGroup));
    EXPECT_FALSE(clicks.Played(kTestRefusalGroup));
}
}  // namespace
