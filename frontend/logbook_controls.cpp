#include "frontend/logbook_controls.h"

#include "engine/ui/ui_element.h"

void Logbook_SetFont(UiElement* element, int font) {
    if (!element) return;
    element->flags = (element->flags & ~EF_FONT) | ((static_cast<uint32_t>(font) << kElementFontShift) & EF_FONT);
}
