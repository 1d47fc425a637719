#pragma once
// How the service panels reach their elements: the element of an id, its text (in the element's
// own buffer), whether it is shown, and whether an event came from the element of an id.
#include <cstdint>

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"

inline UiElement* Service_Find(UiWindow* window, int32_t id) {
    return window ? Ui_FindWindowElement(window, id) : nullptr;
}

inline void Service_SetText(UiWindow* window, int32_t id, const char* text) {
    if (window) Ui_SetElementTextById(window, id, text, false);
}

inline void Service_Show(UiWindow* window, int32_t id, bool shown) {
    UiElement* element = Service_Find(window, id);
    if (shown)
        Ui_ShowElement(element);
    else
        Ui_HideElement(element);
}

inline bool Service_Released(const UiEvent* event, int32_t id) { return event->element && event->element->id == id; }
