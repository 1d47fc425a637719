#pragma once
// A display without threads and the demo folder's GUI files (components, shared layout, cursors),
// for tests that drive the GUI and the mouse poll by hand.
#include <gtest/gtest.h>

#include "tests/support/headless_driver.h"

class GuiFixture : public ::testing::Test {
protected:
    GuiFixture();
    ~GuiFixture() override;

    // Moves the mouse by (dx, dy) device units with the given buttons (bit 0 left, bit 1 right)
    // and runs one poll.
    bool Poll(int32_t dx, int32_t dy, int buttons = 0);
    // Puts the pointer at (x, y) and runs one poll with the buttons.
    void PollAt(int32_t x, int32_t y, int buttons = 0);

    HeadlessDriver driver;
};

// Puts the GUI toolkit's and the mouse's globals back to their start-up values.
void ResetGuiGlobals();
