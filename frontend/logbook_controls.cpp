/*
 * Stores an element's font number in its flags, and trims a text from the end until it fits the
 * element's width in that font.
 */
#include "frontend/logbook_controls.h"

#include "engine/gfx/display_device.h"
#include "engine/gfx/font.h"
#include "engine/ui/ui_element.h"

namespace {
// The text keeps clear of the element's edges, as the drawing places it.
constexpr int32_t kTextMargins = 4;
}  // namespace

void Logbook_SetFont(UiElement* element, int font) {
    if (!element) return;
    element->flags = (element->flags & ~EF_FONT) | ((static_cast<uint32_t>(font) << kElementFontShift) & EF_FONT);
}

std::string_view Logbook_FittingText(const UiElement* element, std::string_view text) {
    ClipRect rect;
    if (!element || !gDisplay || !gDisplay->fontTable || !Ui_ElementRect(element, &rect)) return text;
    const FontEntry& font = gDisplay->fontTable[(element->flags & EF_FONT) >> kElementFontShift];
    if (!font.glyphs) return text;
    // Room is the width less the margins: left 10, right 109 gives 100 - 4 = 96. Characters then
    // come off the end one at a time, down to empty if none fit.
    const int32_t room = rect.right - rect.left + 1 - kTextMargins;
    while (!text.empty() && Font_MeasureText(font.glyphs, text, &font.kerning) > room) text.remove_suffix(1);
    return text;
}
