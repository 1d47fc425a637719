#pragma once
// The font an element's text is drawn with, as the logbook's and the career screens' buttons
// switch between font 3 (normal) and font 4 (hovered or chosen), and the part of a text that fits
// an element.
#include <string_view>

struct UiElement;

// Draws the element's text in font n (0..15); nothing for a missing element.
void Logbook_SetFont(UiElement* element, int font);
// The longest start of the text that the element's font draws within the element's width; the
// whole text when no font is loaded.
std::string_view Logbook_FittingText(const UiElement* element, std::string_view text);
