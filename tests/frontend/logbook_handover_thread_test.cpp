// The logbook closed from the input thread: the close (which fades) waits for the main thread,
// and a save asked before it runs first.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/shell/app_shell.h"
#include "frontend/logbook.h"

namespace {
int sFades = 0;
void CountFade(int) { ++sFades; }
void EndFade() { Flags_Clear(FLAG_FADING); }
}  // namespace

TEST(LogbookHandOver, ACloseFromAnotherThreadRunsOnTheMainThreadInCallOrder) {
    gGameHooks.startFade = CountFade;
    gGameHooks.waitFade = EndFade;
    gScreenId = SCREEN_SAILING;
    Logbook_Open(0, 0);
    ASSERT_TRUE(Logbook_IsOpen());
    std::vector<int> order;
    std::thread input([&] {
        Sys_RunOnMainThread([&] { order.push_back(Logbook_IsOpen() ? 1 : -1); });
        Logbook_Close();
        Sys_RunOnMainThread([&] { order.push_back(Logbook_IsOpen() ? -2 : 2); });
    });
    input.join();
    EXPECT_TRUE(Logbook_IsOpen());
    EXPECT_EQ(gScreenId.load(), SCREEN_LOGBOOK);
    Sys_RunQueuedWork();
    EXPECT_FALSE(Logbook_IsOpen());
    EXPECT_EQ(gScreenId.load(), SCREEN_SAILING);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    gGameHooks.startFade = nullptr;
    gGameHooks.waitFade = nullptr;
    gScreenId = 0;
    Flags_Clear(FLAG_INPUT_SUSPENDED | FLAG_FADING_OUT);
}
