// The keyboard path: the text edit, the windows' key events and the engine's own game keys.
#include <cstring>

#include "engine/audio/volumes.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/platform/backend.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text_edit.h"

namespace {
// Amount passed to the volume functions for each press of a volume key.
constexpr uint32_t kVolumeStep = 500;
// Doubling is allowed while the speed is at most this, so the top speed is 64: 1, 2, 4, …, 32,
// then 64, after which the faster key does nothing.
constexpr uint32_t kMaxDoubledSteps = 32;
// Typed characters below this (control codes) are dropped.
constexpr uint8_t kFirstPrintable = 32;

bool Editing() { return gDisplay && gDisplay->textEdit.buffer; }

// Reads Shift from the back-end at the moment of the key, not from gHeldKeys.
bool ShiftHeldNow() { return Sys_Backend()->ShiftHeld(); }

// Removes the characters [from, to) of the text; the terminator moves with the rest.
void EraseRange(TextEditState& edit, int32_t from, int32_t to) {
    // usedSize counts the terminator, so usedSize - to bytes move it along. For "abc" (usedSize
    // 4), erasing [1, 2) moves "c\0" to index 1 and leaves usedSize 3.
    std::memmove(edit.buffer + from, edit.buffer + to, static_cast<size_t>(edit.usedSize - to));
    edit.usedSize -= to - from;
}

void EditBackspace(TextEditState& edit) {
    if (edit.caret == 0) return;
    // With Shift held, everything before the caret is erased; otherwise one character.
    int32_t from = ShiftHeldNow() ? 0 : edit.caret - 1;
    EraseRange(edit, from, edit.caret);
    edit.caret = from;
}

void EditDelete(TextEditState& edit) {
    // The text's length without the terminator; at or past it there is nothing to delete.
    int32_t length = edit.usedSize - 1;
    if (edit.caret >= length) return;
    if (ShiftHeldNow()) {
        // Shift+Delete cuts the text off at the caret.
        edit.buffer[edit.caret] = '\0';
        edit.usedSize = edit.caret + 1;
    } else {
        EraseRange(edit, edit.caret, edit.caret + 1);
    }
}

// A placeholder goes as the player starts to type over it.
void ClearPlaceholder(TextEditState& edit) {
    if (!edit.replaceOnType) return;
    edit.replaceOnType = false;
    edit.buffer[0] = '\0';
    edit.usedSize = 1;
    edit.caret = 0;
}

void EndEdit(TextEditState& edit) {
    // Taken before the edit ends, so the release event goes to the element that was being edited.
    UiElement* element = edit.element;
    Input_EndTextEdit();
    Ui_SendEvent(Ui_OwnerWindow(element), element, UIEV_RELEASED);
}

// SDL sends typed text apart from the key presses: only the editing keys act on a press.
void EditKey(TextEditState& edit, uint32_t key) {
    if (key == VKEY_BACK || key == VKEY_DELETE) {
        // On a placeholder, Backspace or Delete only clears it and erases nothing more.
        if (edit.replaceOnType) {
            ClearPlaceholder(edit);
            return;
        }
    } else if (key == VKEY_HOME || key == VKEY_END || key == VKEY_LEFT || key == VKEY_RIGHT) {
        // Moving the caret keeps the placeholder's text, which then becomes ordinary text that
        // typing no longer replaces.
        edit.replaceOnType = false;
    }
    switch (key) {
        case VKEY_BACK: EditBackspace(edit); break;
        case VKEY_DELETE: EditDelete(edit); break;
        case VKEY_HOME: edit.caret = 0; break;
        // Just before the terminator, after the last character.
        case VKEY_END: edit.caret = edit.usedSize - 1; break;
        case VKEY_LEFT:
            if (edit.caret > 0) --edit.caret;
            break;
        case VKEY_RIGHT:
            if (edit.caret < edit.usedSize - 1) ++edit.caret;
            break;
        // Each of these keys ends the edit. Other keys do nothing here and are not passed on to
        // the windows or the game.
        case VKEY_TAB:
        case VKEY_RETURN:
        case VKEY_ESCAPE: EndEdit(edit); break;
        default: break;
    }
}

// Keys without a bit give 0, so setting or clearing them leaves gHeldKeys as it was.
uint64_t HeldBit(uint32_t key) {
    switch (key) {
        case VKEY_TAB: return HELD_TAB;
        case VKEY_SHIFT: return HELD_SHIFT;
        case VKEY_CONTROL: return HELD_CTRL;
        case VKEY_LEFT: return HELD_LEFT;
        case VKEY_RIGHT: return HELD_RIGHT;
        case VKEY_UP: return HELD_UP;
        case VKEY_DOWN: return HELD_DOWN;
        default: return 0;
    }
}

void VolumeKey(bool up) {
    // Ctrl makes the volume keys act on the effects volume instead of the music.
    bool effects = gHeldKeys & HELD_CTRL;
    if (effects)
        up ? Snd_EffectsVolumeUp(kVolumeStep) : Snd_EffectsVolumeDown(kVolumeStep);
    else
        up ? Music_VolumeUp(kVolumeStep) : Music_VolumeDown(kVolumeStep);
}

void SpeedKey(bool faster) {
    // The speed is not changed while paused or on the voyage screen.
    if (Flags_Any(FLAG_PAUSED) || gScreenId == SCREEN_VOYAGE) return;
    uint32_t steps = gStepsPerFrame;
    if (faster && steps <= kMaxDoubledSteps) gStepsPerFrame = steps * 2;
    if (!faster && steps > 1) gStepsPerFrame = steps / 2;
}

// The rows that need nothing of the game; true when the key is done with.
bool EngineKey(uint32_t key) {
    // With Shift held, these keys are still consumed, so the game hook never sees them.
    bool shift = gHeldKeys & HELD_SHIFT;
    switch (key) {
        case VKEY_F1 + 4:
        case VKEY_F1 + 5:
            if (!shift) VolumeKey(key == VKEY_F1 + 5);
            return true;
        case VKEY_F1 + 6:
        case VKEY_F1 + 7:
            if (!shift) SpeedKey(key == VKEY_F1 + 7);
            return true;
        default: return false;
    }
}
}  // namespace

// Under gUiLock the text edit takes the key first, then the windows; only a key that neither uses
// reaches the game keys.
void Input_KeyDown(uint32_t virtualKey, intptr_t) {
    LockGuard lock(gUiLock);
    if (Editing()) {
        EditKey(gDisplay->textEdit, virtualKey);
        return;
    }
    if (Ui_SendKey(virtualKey)) return;
    Input_GameKeyDown(virtualKey);
}

void Input_CharTyped(uint8_t character) {
    LockGuard lock(gUiLock);
    // Characters that arrive outside an edit or below 32 are ignored.
    if (!Editing() || character < kFirstPrintable) return;
    TextEditState& edit = gDisplay->textEdit;
    ClearPlaceholder(edit);
    // Room check, with usedSize counting the terminator. With capacity 16, a 13-character text
    // (usedSize 14) takes one more character; at 14 characters (usedSize 15) this returns.
    if (edit.usedSize >= edit.capacity - 1) return;
    char* at = edit.buffer + edit.caret;
    // Shifts the caret's tail, terminator included, one byte to the right.
    std::memmove(at + 1, at, static_cast<size_t>(edit.usedSize - edit.caret));
    *at = static_cast<char>(character);
    ++edit.usedSize;
    ++edit.caret;
}

void Input_GameKeyDown(uint32_t virtualKey) {
    // Keys outside VKEY_TAB..VKEY_F12 get no held bit and no action.
    if (virtualKey < VKEY_TAB || virtualKey > VKEY_F12) return;
    gHeldKeys |= HeldBit(virtualKey);
    // A key the engine handles itself is not passed on to the game's hook.
    if (EngineKey(virtualKey)) return;
    if (gGameHooks.gameKeyDown) gGameHooks.gameKeyDown(virtualKey);
}

void Input_GameKeyUp(uint32_t virtualKey) { gHeldKeys &= ~HeldBit(virtualKey); }
