/*
 * Tests keyboard handling through Sys_WindowProc. It covers editing keys and typed bytes in a text
 * edit on a child of a recording window, the end of an edit, keys taken by an open window,
 * held-key bits, and the engine's game-speed keys. Keys passed on to the game are collected by
 * RecordGameKey through gGameHooks.gameKeyDown, so an empty list shows that a key stayed in the
 * engine. The fixture resets held keys and the shift state when it is built and again when it is
 * destroyed, so one test's keys do not carry into the next.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/shell/input.h"
#include "engine/shell/window_proc.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_text_edit.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {
// Keys that reached the game's hook; each fixture clears the list.
std::vector<uint32_t> sGameKeys;
void RecordGameKey(uint32_t key) { sGameKeys.push_back(key); }

class KeyboardTest : public GuiFixture {
protected:
    KeyboardTest() {
        Recorded().clear();
        sGameKeys.clear();
        gHeldKeys = 0;
        gGameHooks.gameKeyDown = RecordGameKey;
        WindowTemplate t = MakeTemplate(kAllEvents, {100, 100, 299, 199}, 200, 100);
        t.handler = RecordEvent;
        window = Ui_CreateWindow(&t, nullptr);
        field = Ui_NewChild(Ui_FindWindowElement(window, UIID_CLIENT));
    }
    ~KeyboardTest() override {
        gGameHooks.gameKeyDown = nullptr;
        driver.backend.SetShiftHeld(false);
        gHeldKeys = 0;
    }

    // The edit works in place on the element's name, with a default capacity of 63 bytes.
    void Edit(const char* text, int32_t capacity = 63) {
        std::strcpy(field->name, text);
        Input_BeginTextEdit(field, capacity);
    }
    // Shift is held only around this one key press, so later keys arrive plain.
    void Key(uint32_t key, bool shift = false) {
        driver.backend.SetShiftHeld(shift);
        Sys_WindowProc(WindowMessage::KeyDown, key, 0);
        driver.backend.SetShiftHeld(false);
    }
    void Type(const std::string& text) {
        for (char c : text) Sys_WindowProc(WindowMessage::Char, static_cast<uint8_t>(c), 0);
    }
    const TextEditState& State() const { return gDisplay->textEdit; }

    UiWindow* window = nullptr;
    UiElement* field = nullptr;
};
}  // namespace

TEST_F(KeyboardTest, EditingKeysMoveTheCaretAndCutTheText) {
    Edit("Hello world");
    // The caret starts after the last of the eleven bytes.
    EXPECT_EQ(State().caret, 11);
    Key(VKEY_HOME);
    for (int i = 0; i < 5; ++i) Key(VKEY_RIGHT);
    Key(VKEY_DELETE, true);
    EXPECT_STREQ(field->name, "Hello") << "Shift + Delete truncates at the caret";
    // usedSize counts the terminating zero, so five characters give 6.
    EXPECT_EQ(State().usedSize, 6);
    Key(VKEY_END);
    EXPECT_EQ(State().caret, 5);
    Key(VKEY_RIGHT);
    EXPECT_EQ(State().caret, 5);
    Key(VKEY_DELETE);
    EXPECT_STREQ(field->name, "Hello") << "nothing after the caret";
    Key(VKEY_BACK);
    EXPECT_STREQ(field->name, "Hell");
    // The caret is at 4, and two lefts take it to 2, so Delete takes the first 'l' of "Hell";
    // Shift + Backspace then leaves only the "l" that followed the caret.
    Key(VKEY_LEFT);
    Key(VKEY_LEFT);
    Key(VKEY_DELETE);
    EXPECT_STREQ(field->name, "Hel");
    Key(VKEY_BACK, true);
    EXPECT_STREQ(field->name, "l") << "Shift + Backspace deletes all before the caret";
    EXPECT_EQ(State().caret, 0);
    // At caret 0, both Backspace and Left do nothing.
    Key(VKEY_BACK);
    Key(VKEY_LEFT);
    EXPECT_EQ(State().caret, 0);
    EXPECT_TRUE(sGameKeys.empty()) << "keys of an edit go nowhere else";
}

TEST_F(KeyboardTest, TypedCharactersKeepTheirBytesUnderTheCapacityRule) {
    Edit("ab");
    Key(VKEY_LEFT);
    // Bytes of 128 and above go in unchanged at the caret, which sits after the 'a'.
    Type("\xE9t\xE9");
    Sys_WindowProc(WindowMessage::Char, 9, 0);  // below 32: ignored
    EXPECT_STREQ(field->name,
                 "a\xE9t\xE9"
                 "b");
    Key(VKEY_A);  // a press that is not an editing key types nothing: the character comes apart
    EXPECT_STREQ(field->name,
                 "a\xE9t\xE9"
                 "b");

    Edit(std::string(61, 'x').c_str());
    Type("y");
    EXPECT_EQ(std::strlen(field->name), 61u) << "61 characters fill a 63-byte field";
    // Starting from 60 characters, only the first of two more fits, giving 61.
    Edit(std::string(60, 'x').c_str());
    Type("yz");
    EXPECT_EQ(std::string(field->name), std::string(60, 'x') + "y");
}

TEST_F(KeyboardTest, TheNameFieldCapacityIsClampedTo64AndCharactersOutsideAnEditAreDropped) {
    // A capacity of 500 is clamped to 64, and typing stops at 62 characters: with 63 the limit was
    // 61, so the limit is the capacity minus two.
    Edit("", 500);
    EXPECT_EQ(State().capacity, 64);
    Type(std::string(100, 'q'));
    EXPECT_EQ(std::strlen(field->name), 62u);
    Input_EndTextEdit();
    // Once the edit has ended, a typed character changes nothing.
    Type("r");
    EXPECT_EQ(std::strlen(field->name), 62u);
}

TEST_F(KeyboardTest, EnterTabAndEscEndTheEditAndReleaseTheField) {
    // Each of the three keys must clear the edit buffer and send the field exactly one released
    // event, and none of them may reach the game keys.
    for (uint32_t key : {VKEY_RETURN, VKEY_TAB, VKEY_ESCAPE}) {
        Recorded().clear();
        Edit("abc");
        Key(key);
        EXPECT_EQ(State().buffer, nullptr) << key;
        EXPECT_EQ(CountEvents(UIEV_RELEASED, field), 1) << key;
    }
    EXPECT_TRUE(sGameKeys.empty());
}

TEST_F(KeyboardTest, AKeyAnOpenWindowTakesNeverReachesTheGameKeys) {
    window->flags |= UIEV_KEY;  // its handler takes keys
    Ui_OpenWindow(window, PLACE_UNCHANGED);
    Key(VKEY_P);
    EXPECT_EQ(CountEvents(UIEV_KEY), 1);
    EXPECT_TRUE(sGameKeys.empty());
    // Once the window is closed, the same key goes to the game hook.
    Ui_CloseWindow(window);
    Key(VKEY_P);
    EXPECT_EQ(sGameKeys, std::vector<uint32_t>{VKEY_P});
}

TEST_F(KeyboardTest, HeldKeysAreSetOnPressClearedOnReleaseAndForgottenOnReturn) {
    struct Case {
        uint32_t key;
        uint64_t bit;
    };
    // Each key has its own bit, as these cases show: shift 0x1, control 0x2, the four arrows 0x4
    // to 0x20 and tab 0x80; the key's release clears its bit.
    for (Case c : {Case{VKEY_SHIFT, 0x1}, Case{VKEY_CONTROL, 0x2}, Case{VKEY_LEFT, 0x4}, Case{VKEY_RIGHT, 0x8},
                   Case{VKEY_UP, 0x10}, Case{VKEY_DOWN, 0x20}, Case{VKEY_TAB, 0x80}}) {
        Key(c.key);
        EXPECT_EQ(gHeldKeys, c.bit) << c.key;
        Sys_WindowProc(WindowMessage::KeyUp, c.key, 0);
        EXPECT_EQ(gHeldKeys, 0u) << c.key;
    }
    Key(VKEY_SHIFT);
    // Deactivating and then reactivating clears gHeldKeys, so a shift pressed before and never
    // released is not held afterward.
    Sys_WindowProc(WindowMessage::Activate, 0, 0);
    EXPECT_TRUE(Flags_Any(FLAG_APP_INACTIVE));
    Sys_WindowProc(WindowMessage::Activate, 1, 0);
    EXPECT_FALSE(Flags_Any(FLAG_APP_INACTIVE));
    EXPECT_EQ(gHeldKeys, 0u) << "a key released while away does not stay held";
}

TEST_F(KeyboardTest, GameSpeedKeys) {
    struct Case {
        uint32_t key;
        uint32_t screen;
        uint32_t flags;
        uint64_t held;
        uint32_t before, after;
    };
    // F7 and F8 are the seventh and eighth keys counted from VKEY_F1.
    const uint32_t f7 = VKEY_F1 + 6, f8 = VKEY_F1 + 7;
    // In battle, F8 doubles the steps per frame up to 64 and F7 halves them down to 1. On the
    // voyage screen, and on sailing while paused or with shift held (bit 0x1), both keys leave 4
    // unchanged.
    const Case cases[] = {
        {f8, SCREEN_BATTLE, 0, 0, 32, 64},          {f8, SCREEN_BATTLE, 0, 0, 64, 64},  {f7, SCREEN_BATTLE, 0, 0, 1, 1},
        {f7, SCREEN_BATTLE, 0, 0, 16, 8},           {f8, SCREEN_VOYAGE, 0, 0, 4, 4},    {f7, SCREEN_VOYAGE, 0, 0, 4, 4},
        {f8, SCREEN_SAILING, FLAG_PAUSED, 0, 4, 4}, {f8, SCREEN_SAILING, 0, 0x1, 4, 4},
    };
    for (const Case& c : cases) {
        gScreenId = c.screen;
        Flags_Clear(FLAG_PAUSED);
        Flags_Set(c.flags);
        gHeldKeys = c.held;
        gStepsPerFrame = c.before;
        Input_GameKeyDown(c.key);
        EXPECT_EQ(gStepsPerFrame.load(), c.after) << c.key << " from " << c.before;
    }
    // Pause and steps per frame are put back so later tests start plain.
    Flags_Clear(FLAG_PAUSED);
    gStepsPerFrame = 1;
    EXPECT_TRUE(sGameKeys.empty()) << "the engine's rows are not the game's";
}

TEST_F(KeyboardTest, KeysOutsideTabToF12AreIgnored) {
    // The keys 0, 8, 124 and 200 lie outside tab to F12 and are dropped; tab and F12, the ends of
    // the range, are passed on.
    for (uint32_t key : {0u, 8u, 124u, 200u}) Input_GameKeyDown(key);
    EXPECT_TRUE(sGameKeys.empty());
    Input_GameKeyDown(VKEY_TAB);
    Input_GameKeyDown(VKEY_F12);
    EXPECT_EQ(sGameKeys, (std::vector<uint32_t>{VKEY_TAB, VKEY_F12}));
}
