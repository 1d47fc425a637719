/*
 * Fills a message box's text element and sizes the box to that text.
 */
#include "ships/message_box.h"

#include <algorithm>

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"

void MessageBox_SetText(UiWindow* window, int32_t id, const std::string& text) {
    UiElement* element = Ui_FindWindowElement(window, id);
    if (!element) return;
    // Text that does not fit the inline name buffer, or an element already on heap text, uses the
    // heap buffer, which is grown only when it is shorter than the text plus its terminator.
    const bool heap = text.size() >= sizeof element->name || (element->flags & EF_HEAP_TEXT);
    if (heap && element->heapText.size() <= text.size()) {
        element->flags |= EF_HEAP_TEXT;
        Ui_AllocHeapText(element, text.size() + 1);
    }
    Ui_SetElementText(element, text.c_str(), heap);
    element->flags &= ~static_cast<uint32_t>(EF_STATE2);
}

void MessageBox_FitToText(UiWindow* window, int32_t textId, int32_t margin, int32_t minHeight) {
    const int32_t textHeight = Ui_ElementTextHeight(Ui_FindWindowElement(window, textId));
    const int32_t height = std::max(textHeight + margin, minHeight);
    // Text 60 high with margin 42 on a 480-high screen gives height 102, top 185 and bottom 294.
    window->rect.top = (Ui_ScreenHeight() - height - 8) / 2;
    window->rect.bottom = window->rect.top + height + 7;
    window->height = window->rect.bottom - window->rect.top + 1;
}
