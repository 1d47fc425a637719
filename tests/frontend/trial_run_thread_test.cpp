// The court trial under the real main loop and threads (fake clock), from an arrest in port after a
// new game: the world runs in the cell until the player goes on, the bribe is confirmed, and seeded
// verdicts reach the gallows (the hall of fame records the hanging) and an acquittal (the career
// resumes with the campaign running again, though the backdrop's logbook had stopped it).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/career_screens.h"
#include "frontend/hall_of_fame.h"
#include "frontend/logbook.h"
#include "frontend/menu_common.h"
#include "frontend/menu_screen.h"
#include "frontend/trial_screen.h"
#include "game/startup.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/towns.h"
#include "tests/seamap/golden_picture.h"
#include "tests/support/headless_driver.h"
#include "tools/demo_data.h"
#include "tools/demo_frontend_logbook.h"
#include "tools/demo_frontend_menu.h"
#include "tools/demo_startup.h"
#include "tools/demo_trial.h"

namespace {
std::string TrialNoLogin() { return {}; }

// A corner of the backdrop that no window covers and no element of it reacts to.
constexpr int32_t kTrialRestX = 20;
constexpr int32_t kTrialRestY = 580;
constexpr int32_t kTrialScreenWidth = 800;
constexpr int32_t kTrialScreenHeight = 600;

class TrialRun : public ::testing::Test {
protected:
    TrialRun() {
        Game_InstallHooks();
        gMenuLoginName = TrialNoLogin;
        EXPECT_TRUE(DemoData_WritePalette() && DemoData_WriteColourTables() && DemoData_WriteGuiFiles() &&
                    DemoStartup_WriteFiles() && DemoMenu_WriteFiles() && DemoLogbook_WriteFiles() &&
                    DemoTrial_WriteFiles());
    }
    ~TrialRun() override {
        gMenuLoginName = nullptr;
        gCareerEndCode = 2;
    }

    bool RunUntil(const std::function<bool()>& condition) {
        return driver.RunUntil(condition, std::chrono::seconds(60));
    }

    template <typename Fn>
    static auto Locked(Fn fn) {
        LockGuard lock(gUiLock);
        return fn();
    }

    // A press and release at the pointer's place, each seen by the input thread.
    void PressAndRelease(int32_t x, int32_t y) {
        Input_SetMousePos(x, y);
        driver.backend.ScriptMouse({0, 0, 0, {0x80, 0, 0, 0}});
        ASSERT_TRUE(RunUntil([] { return (gMouseButtons.load() & 1) != 0; }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
    }

    void ClickAt(int32_t x, int32_t y) {
        ASSERT_NO_FATAL_FAILURE(PressAndRelease(x, y));
        Input_SetMousePos(kTrialRestX, kTrialRestY);
        ASSERT_FALSE(driver.RunFrames(2));
    }

    static void ElementCentre(UiWindow* const& window, int32_t id, int32_t* x, int32_t* y) {
        ClipRect r;
        LockGuard lock(gUiLock);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Ui_ElementRect(Ui_FindWindowElement(window, id), &r)) << id;
        *x = (r.left + r.right) / 2;
        *y = (r.top + r.bottom) / 2;
    }

    void Click(UiWindow* const& window, int32_t id) {
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_NO_FATAL_FAILURE(ElementCentre(window, id, &x, &y));
        ClickAt(x, y);
    }

    static bool IsOpen(int window) {
        return Locked([window] {
            const UiWindow* w = gTrialWindows[static_cast<size_t>(window)];
            return w && (w->flags & WF_OPEN) != 0;
        });
    }

    // The settled trial screen with one speech open.
    void WaitFor(int window) {
        ASSERT_TRUE(RunUntil([window] { return IsOpen(window) && !Flags_Any(FLAG_FADING); })) << window;
    }

    // A new game on the sea map, then an arrest in the port of its home town.
    void Arrest(uint32_t infamy, int8_t attitude) {
        ASSERT_TRUE(RunUntil([] {
            return gScreenId.load() == SCREEN_STARTUP && !Flags_Any(FLAG_FADING) && Locked([] {
                       return gMainMenuPanel && gActivePanel == gMainMenuPanel && (gMainMenuPanel->flags & WF_OPEN);
                   });
        }));
        Click(gMainMenuPanel, 1);
        Click(gMenuWindows.newGame, 15);
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_SEA_MAP && !Flags_Any(FLAG_FADING); }));
        Locked([infamy, attitude] {
            gCampaign.currentTown = gCampaign.homeTown;
            gCampaign.infamy = infamy;
            gTowns[static_cast<size_t>(gCampaign.homeTown)].attitudeBase = attitude;
            gArrestReason = 4;
            gNextScreenInit = Trial_ScreenInit;
            return 0;
        });
        WaitFor(TRIAL_ARREST);
        EXPECT_EQ(gScreenId.load(), SCREEN_TRIAL);
    }

    // A press of the button under the pointer, which stays there.
    void PressInPlace(UiWindow* const& window, int32_t id) {
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_NO_FATAL_FAILURE(ElementCentre(window, id, &x, &y));
        PressAndRelease(x, y);
    }

    // The world runs while the captain sits in the cell; its "continue" ends the stay whenever the
    // player presses it. With `inPlace` both "continue" buttons, one where the other was, are
    // pressed without the pointer moving.
    void ServeInTheCell(bool inPlace) {
        if (inPlace)
            PressInPlace(gTrialWindows[TRIAL_ARREST], kTrialContinueId);
        else
            Click(gTrialWindows[TRIAL_ARREST], kTrialContinueId);
        WaitFor(TRIAL_CELL);
        EXPECT_EQ(Locked([] { return gSceneMode; }), 1);
        const CampaignDate start = Locked([] { return gTrialClock; });
        ASSERT_TRUE(RunUntil([start] { return Locked([] { return gTrialClock; }).hour != start.hour; }))
            << "the trial's clock runs with the world";
        if (inPlace)
            PressInPlace(gTrialWindows[TRIAL_CELL], kTrialContinueId);
        else
            Click(gTrialWindows[TRIAL_CELL], kTrialContinueId);
        WaitFor(TRIAL_BRIBE);
        EXPECT_EQ(Locked([] { return gSceneMode; }), 0);
    }

    // Seeds the generator, on the input thread's side of the lock, with the first seed whose
    // draws give the wanted verdict, then presses "continue".
    void ContinueSeeded(int window, const std::function<bool()>& wanted) {
        Locked([&wanted] {
            uint32_t seed = 0;
            for (; seed < 1000; ++seed) {
                Rand_Seed(seed);
                if (wanted()) break;
            }
            Rand_Seed(seed);
            return 0;
        });
        Click(gTrialWindows[static_cast<size_t>(window)], kTrialContinueId);
    }

    HeadlessDriver driver;
};

TEST_F(TrialRun, FromAnArrestToTheGallowsAndToAnAcquittal) {
    ASSERT_TRUE(driver.Start());

    // Infamous in a hostile town: guilty for sure, and the governor reprieves 5 times in 100.
    Arrest(40000, 0);
    ServeInTheCell(true);
    Click(gTrialWindows[TRIAL_BRIBE], 7);
    WaitFor(TRIAL_VERDICT);
    Click(gTrialWindows[TRIAL_VERDICT], kTrialContinueId);
    WaitFor(TRIAL_GUILTY);
    ContinueSeeded(TRIAL_GUILTY, [] { return Rand_Next() % 100 >= 5; });
    WaitFor(TRIAL_HANGING);
    Input_SetMousePos(kTrialRestX, kTrialRestY);
    // The input thread's own passes show the button unlit under no pointer, however slow the run.
    const uint64_t reads = driver.backend.MouseReads();
    ASSERT_TRUE(RunUntil([this, reads] { return driver.backend.MouseReads() > reads + 1; }));
    ASSERT_FALSE(driver.RunFrames(3));
    {
        LockGuard display(gDisplayLock);
        ASSERT_NE(gBackBuffer, nullptr);
        ExpectGolden(
            "trial_hanging.bmp",
            CropPicture(gBackBuffer->memory.data(), gBackBuffer->pitch, 0, 0, kTrialScreenWidth, kTrialScreenHeight),
            kTrialScreenWidth, kTrialScreenHeight);
    }
    Click(gTrialWindows[TRIAL_HANGING], kTrialContinueId);
    ASSERT_TRUE(
        RunUntil([] { return gScreenId.load() == SCREEN_STARTUP && Locked([] { return gMenuWindows.hallOfFame; }); }));
    EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    // Back to the main menu: the hall of fame is written as its window closes.
    Locked([] {
        Menu_ReplacePanel(gMainMenuPanel);
        return 0;
    });
    HallOfFameTable table{};
    ASSERT_EQ(Career_DecodeHallOfFame(driver.folder.read(kHallOfFamePath), table), kHallOfFameRows);
    bool hanged = false;
    for (const HallOfFameEntry& entry : table) hanged |= entry.endCode == CAREER_HANGED;
    EXPECT_TRUE(hanged);

    // Unknown in a friendly town: guilty 30 times in 100. The backdrop's logbook stops the
    // campaign while the bribe waits.
    Arrest(0, 5);
    ServeInTheCell(false);
    ClickAt(kTrialRestX, kTrialRestY);
    ASSERT_TRUE(RunUntil([] { return Logbook_IsOpen() && !Flags_Any(FLAG_FADING); }));
    EXPECT_FALSE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    Logbook_Close();
    ASSERT_TRUE(RunUntil([] { return !Logbook_IsOpen() && gScreenId.load() == SCREEN_TRIAL; }));
    Click(gTrialWindows[TRIAL_BRIBE], 7);
    WaitFor(TRIAL_VERDICT);
    ContinueSeeded(TRIAL_VERDICT, [] {
        for (int i = 0; i < 5; ++i) Rand_Next();  // the bribe's divisor
        return Rand_Next() % 100 >= 30;
    });
    WaitFor(TRIAL_ACQUITTAL);
    Click(gTrialWindows[TRIAL_ACQUITTAL], kTrialContinueId);
    ASSERT_TRUE(RunUntil([] {
        return gScreenId.load() == SCREEN_END_GAME && Locked([] {
                   const UiWindow* w = gCareerWindows[CAREER_RESUME];
                   return w && (w->flags & WF_OPEN) != 0;
               });
    }));
    EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    EXPECT_EQ(gEndReason, 8);
}
}  // namespace
