/*
 * Checks the debug link: Debug_ConnectViewer succeeds only when the debug environment variable is
 * set, and text reaches standard error only while connected. Text printed before connecting or
 * after Debug_DisconnectViewer is dropped.
 */
#include "engine/core/debug_link.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(DebugLink, PrintsNothingUntilConnectedAndConnectsOnlyWhenAsked) {
    unsetenv("BRINEMARK_DEBUG");
    testing::internal::CaptureStderr();
    Debug_Print("Ship attack paths are out of date.\n");
    EXPECT_FALSE(Debug_ConnectViewer(true, nullptr));
    Debug_Printf("No town data found for '%s' in %d.\n", "Havana", 1650);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    setenv("BRINEMARK_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Debug_ConnectViewer(false, nullptr));
    Debug_Printf("No town data found for '%s' in %d.\n", "Havana", 1650);
    Debug_DisconnectViewer();
    Debug_Print("dropped\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No town data found for 'Havana' in 1650.\n");
    unsetenv("BRINEMARK_DEBUG");
}
