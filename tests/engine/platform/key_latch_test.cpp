/*
 * Tests the key latch. It turns window key events into per-key state: Key_DownOrPressed reports a
 * key that is held or was tapped since the last poll, and Key_TakePressed reads and clears only
 * the tap latch. Activate messages drop held state but keep latched taps. The state is global, so
 * the fixture resets every key both before and after each test.
 */
#include "engine/platform/key_latch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
WindowEvent Down(uint32_t key) { return {WindowMessage::KeyDown, key, 0}; }
WindowEvent Up(uint32_t key) { return {WindowMessage::KeyUp, key, 0}; }

class KeyLatchTest : public ::testing::Test {
protected:
    void SetUp() override { Key_ResetAll(); }
    void TearDown() override { Key_ResetAll(); }
    void Pump(std::vector<WindowEvent> events) { Key_NoteEvents(events); }
};

TEST_F(KeyLatchTest, ATapBetweenTwoPollsIsSeenOnceByThePoll) {
    // Down and up arrive in one batch, so only the latch records that the key was pressed.
    Pump({Down(VKEY_RIGHT), Up(VKEY_RIGHT)});
    EXPECT_TRUE(Key_DownOrPressed(VKEY_RIGHT));
    // The first poll used up the tap, and the key is no longer held.
    EXPECT_FALSE(Key_DownOrPressed(VKEY_RIGHT));
}

TEST_F(KeyLatchTest, AHeldKeyReadsDownAtEveryPollUntilReleased) {
    Pump({Down(VKEY_LEFT)});
    EXPECT_TRUE(Key_DownOrPressed(VKEY_LEFT));
    EXPECT_TRUE(Key_DownOrPressed(VKEY_LEFT));
    EXPECT_FALSE(Key_TakePressed(VKEY_LEFT));
    Pump({Up(VKEY_LEFT)});
    EXPECT_FALSE(Key_DownOrPressed(VKEY_LEFT));
}

TEST_F(KeyLatchTest, EachKeyHasItsOwnLatch) {
    Pump({Down(VKEY_TAB), Up(VKEY_TAB), Down(VKEY_SHIFT)});
    EXPECT_TRUE(Key_DownOrPressed(VKEY_SHIFT));
    EXPECT_TRUE(Key_TakePressed(VKEY_TAB));
    EXPECT_FALSE(Key_TakePressed(VKEY_TAB));
    EXPECT_FALSE(Key_DownOrPressed(VKEY_RIGHT));
}

TEST_F(KeyLatchTest, ActivationForgetsKeysReleasedWhileAwayButKeepsPresses) {
    // Activate with 0 and then 1 leaves and returns. The held state of shift is cleared, but its
    // press stays latched.
    Pump({Down(VKEY_SHIFT), {WindowMessage::Activate, 0, 0}, {WindowMessage::Activate, 1, 0}});
    EXPECT_TRUE(Key_TakePressed(VKEY_SHIFT));
    EXPECT_FALSE(Key_DownOrPressed(VKEY_SHIFT));
}

TEST_F(KeyLatchTest, KeysOutsideTheTableAreIgnored) {
    // 300 lies outside the key table, so the events are dropped without touching any latch.
    Pump({Down(300), Up(300)});
    EXPECT_FALSE(Key_DownOrPressed(300));
}
}  // namespace
