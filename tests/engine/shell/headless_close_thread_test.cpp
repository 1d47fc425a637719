#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/backend.h"
#include "engine/platform/headless_backend.h"
#include "tests/support/headless_driver.h"

namespace {
int gShutdowns = 0;

void CountShutdown() { ++gShutdowns; }

// The driver's close runs the program's own close, game shutdown included, also when a test
// drives the program through a back-end of its own.
TEST(HeadlessClose, TheDriversCloseRunsTheShutdownWhateverTheBackEnd) {
    for (const bool ownBackEnd : {false, true}) {
        SCOPED_TRACE(ownBackEnd ? "a back-end of the test's own" : "the driver's back-end");
        // Declared first, so that it outlives the program the driver closes.
        HeadlessBackend other;
        HeadlessDriver driver;
        if (ownBackEnd) Sys_SetBackend(&other);
        gGameHooks.shutdown = CountShutdown;
        gShutdowns = 0;
        ASSERT_TRUE(driver.Start());
        ASSERT_FALSE(driver.RunFrames(2));
        const std::optional<int> code = driver.Close();
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 0);
        EXPECT_EQ(gShutdowns, 1);
    }
}

// A close asked of a program that already ended is not kept for the next program the process starts.
TEST(HeadlessClose, AClosedProgramsSecondCloseLeavesTheNextProgramRunning) {
    {
        HeadlessDriver first;
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(first.Close().has_value());
        EXPECT_FALSE(first.Close().has_value());
    }
    HeadlessDriver next;
    ASSERT_TRUE(next.Start());
    EXPECT_FALSE(next.RunFrames(2).has_value());
}
}  // namespace
