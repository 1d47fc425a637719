// Work handed to the main thread: run at once there, queued in call order from other threads and
// run under gUiLock by the main loop.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"

TEST(MainThreadWork, RunsAtOnceOnTheMainThread) {
    ASSERT_TRUE(Sys_IsMainThread());
    int runs = 0;
    Sys_RunOnMainThread([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(MainThreadWork, OtherThreadsQueueInCallOrderForTheMainLoop) {
    std::vector<int> order;
    bool otherIsMain = true;
    std::thread other([&] {
        otherIsMain = Sys_IsMainThread();
        for (int i = 0; i < 3; ++i) {
            Sys_RunOnMainThread([&order, i] {
                // The queued work runs holding the GUI lock, as the main loop's steps do.
                bool lockedOut = false;
                std::thread probe([&lockedOut] {
                    lockedOut = !gUiLock.try_lock();
                    if (!lockedOut) gUiLock.unlock();
                });
                probe.join();
                EXPECT_TRUE(lockedOut);
                EXPECT_TRUE(Sys_IsMainThread());
                order.push_back(i);
            });
        }
    });
    other.join();
    EXPECT_FALSE(otherIsMain);
    EXPECT_TRUE(order.empty());
    Sys_RunQueuedWork();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    Sys_RunQueuedWork();
    EXPECT_EQ(order.size(), 3u);
}
