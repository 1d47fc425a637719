#pragma once
// A saved world whose sea map hands over to the battle screen on the demo battle's files; the
// screen's exit runs and its windows go when the test ends.
#include <gtest/gtest.h>

#include "battle/battle_screen.h"
#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"
#include "tests/support/save_world.h"
#include "tools/demo_battle.h"

class BattleWorldTest : public SaveTest {
protected:
    ~BattleWorldTest() override {
        if (gScreenExit) gScreenExit();
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        LockGuard ui(gUiLock);
        Battle_DestroyWindows();
    }

    // The sea map the world was built on hands over to the battle screen.
    static void EnterBattle() {
        const ScreenRoutine mapExit = gScreenExit;
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        if (mapExit) mapExit();
        ASSERT_TRUE(DemoBattle_WriteFiles());
        Battle_ScreenInit();
        ASSERT_NE(gBattleWindows[BW_SCREEN], nullptr);
    }
};
