/*
 * Points the display's single edit state at an element's heap text, when it has any, or else at
 * its name field, and clears that state when editing ends or cannot start.
 */
#include "engine/ui/ui_text_edit.h"

#include <algorithm>
#include <cstring>

#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/ui/ui_element.h"

void Input_BeginTextEdit(UiElement* element, int32_t capacity) {
    if (!element || !gDisplay) return;
    LockGuard lock(gUiLock);
    TextEditState& edit = gDisplay->textEdit;
    bool heap = (element->flags & EF_HEAP_TEXT) && !element->heapText.empty();
    edit.buffer = heap ? element->heapText.data() : element->name;
    edit.capacity =
        heap ? static_cast<int32_t>(element->heapText.size()) : std::min<int32_t>(capacity, sizeof element->name);
    edit.element = element;
    edit.replaceOnType = false;
    if (edit.capacity <= 0) {
        edit = {};
        return;
    }
    // A text that fills its buffer without a terminator is cut to leave room for one.
    int32_t length = static_cast<int32_t>(strnlen(edit.buffer, static_cast<size_t>(edit.capacity - 1)));
    edit.buffer[length] = '\0';
    edit.usedSize = length + 1;
    edit.caret = length;
}

void Input_EndTextEdit() {
    if (!gDisplay) return;
    LockGuard lock(gUiLock);
    gDisplay->textEdit = {};
}

void Input_ReplaceTextOnType(const UiElement* element) {
    if (!element || !gDisplay) return;
    LockGuard lock(gUiLock);
    TextEditState& edit = gDisplay->textEdit;
    if (edit.buffer && edit.element == element) edit.replaceOnType = true;
}
