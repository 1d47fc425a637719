// Every screen's init routine stores its screen id, frame rate and flags as the shell expects.
#include <gtest/gtest.h>

#include "battle/battle_screen.h"
#include "battle/pillage_screen.h"
#include "engine/shell/app_shell.h"
#include "frontend/career_screens.h"
#include "frontend/credits_screen.h"
#include "frontend/logbook.h"
#include "frontend/menu_screen.h"
#include "port/port_screen.h"
#include "runtime/screen_table.h"
#include "seamap/map_screen.h"
#include "seamap/sail_screen.h"
#include "seamap/voyage_screen.h"

namespace {
// One row per screen: the init routine, the id it must store, the frame rate it must store (0
// means it must leave gFrameRate as it found it), the flags it must set and the flags it must
// clear.
struct ScreenCase {
    const char* name;
    ScreenRoutine init;
    uint32_t screenId;
    uint32_t frameRate;  // 0: left as it was
    uint32_t setFlags;
    uint32_t clearedFlags;
};

// Shared by the flag test and the two-way lookup test, so every screen listed here must also be
// found by Screen_InitRoutine and Screen_IdOf; the logbook is left out because it has no init
// routine in the table.
const ScreenCase kScreens[] = {
    {"sea map", Map_Enter, SCREEN_SEA_MAP, 20, FLAG_MULTI_STEP, FLAG_NO_SAVE},
    {"sailing", Sail_Enter, SCREEN_SAILING, 20, FLAG_MULTI_STEP | FLAG_FOLLOW_FOCUS, FLAG_NO_SAVE},
    {"battle", Battle_ScreenInit, SCREEN_BATTLE, 20, FLAG_MULTI_STEP | FLAG_BATTLE_PANEL_EXPANDED, FLAG_NO_SAVE},
    {"port", Port_ScreenInit, SCREEN_PORT, 60, 0, FLAG_MULTI_STEP | FLAG_NO_SAVE},
    {"credits", Credits_ScreenInit, SCREEN_CREDITS, 0, 0, 0},
    {"victory", Pillage_ScreenInit, SCREEN_PILLAGE, 60, FLAG_NO_SAVE, 0},
    {"trial", Trial_ScreenInit, SCREEN_TRIAL, 60, FLAG_NO_SAVE | FLAG_NO_ADVISOR, 0},
    {"start-up menu", Menu_ScreenInit, SCREEN_STARTUP, 60, FLAG_NO_SAVE, FLAG_SCREEN_SWITCH},
    {"end of career", Career_ScreenInit, SCREEN_END_GAME, 60, FLAG_NO_SAVE | FLAG_NO_ADVISOR, 0},
    {"voyage", Voyage_Enter, SCREEN_VOYAGE, 60, FLAG_MULTI_STEP | FLAG_NO_SAVE | FLAG_NO_ADVISOR, 0},
};
}  // namespace

TEST(ScreenTable, InitRoutinesStoreTheirIdFrameRateAndFlags) {
    for (const ScreenCase& c : kScreens) {
        // Each init runs twice: once with every other flag clear, once with every other flag set,
        // so its result cannot depend on flags outside its own lists.
        for (uint32_t before : {0u, 0xFFFFFFFFu}) {
            // Flags the init must set start clear, flags it must clear start set.
            gFlags = (before & ~c.setFlags) | c.clearedFlags;
            // 33 is a rate no row expects, so a row with frameRate 0 (the credits) proves its init
            // left the rate untouched.
            gFrameRate = 33;
            c.init();
            EXPECT_EQ(gScreenId.load(), c.screenId) << c.name;
            EXPECT_EQ(gFrameRate.load(), c.frameRate ? c.frameRate : 33u) << c.name;
            EXPECT_EQ(gFlags & c.setFlags, c.setFlags) << c.name;
            EXPECT_EQ(gFlags & c.clearedFlags, 0u) << c.name;
        }
    }
}

// These three are the rows that set FLAG_NO_ADVISOR; each must install a gScreenExit that clears
// it again.
TEST(ScreenTable, ScreensWithoutAdvisorGiveItBackOnExit) {
    for (ScreenRoutine init : {Trial_ScreenInit, Career_ScreenInit, Voyage_Enter}) {
        init();
        ASSERT_NE(gScreenExit, nullptr);
        gScreenExit();
        EXPECT_FALSE(Flags_Any(FLAG_NO_ADVISOR));
    }
}

// The logbook takes over the sea map with its own id, 60 frames and one step per frame, then hands
// back the sea map's 20 frames and the 16 steps that were set before it opened.
TEST(ScreenTable, TheLogbookCoversAScreenAndGivesItBack) {
    Map_Enter();
    gStepsPerFrame = 16;
    Logbook_Open(0, 0);
    EXPECT_EQ(gScreenId.load(), SCREEN_LOGBOOK);
    EXPECT_EQ(gFrameRate.load(), 60u);
    EXPECT_EQ(gStepsPerFrame.load(), 1u);
    EXPECT_TRUE(Flags_Any(FLAG_LOGBOOK_OPEN));
    EXPECT_TRUE(Flags_Any(FLAG_SCREEN_SWITCH));
    // Set while the logbook is open, so the check below proves the close clears it as well as the
    // logbook and switch flags.
    Flags_Set(FLAG_INPUT_SUSPENDED);
    Logbook_Close();
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
    EXPECT_EQ(gFrameRate.load(), 20u);
    EXPECT_EQ(gStepsPerFrame.load(), 16u);
    EXPECT_FALSE(Flags_Any(FLAG_LOGBOOK_OPEN | FLAG_SCREEN_SWITCH | FLAG_INPUT_SUSPENDED));
}

TEST(ScreenTable, NamesEveryScreenByItsIdBothWays) {
    for (const ScreenCase& c : kScreens) {
        EXPECT_EQ(Screen_InitRoutine(c.screenId), c.init) << c.name;
        EXPECT_EQ(Screen_IdOf(c.init), c.screenId) << c.name;
    }
    // The logbook id, id 0 and a null routine name no screen.
    EXPECT_EQ(Screen_InitRoutine(SCREEN_LOGBOOK), nullptr);
    EXPECT_EQ(Screen_InitRoutine(0), nullptr);
    EXPECT_EQ(Screen_IdOf(nullptr), 0u);
}
