#pragma once
// The font an element's text is drawn with, as the logbook's and the career screens' buttons
// switch between font 3 (normal) and font 4 (hovered or chosen).
struct UiElement;

// Draws the element's text in font n (0..15); nothing for a missing element.
void Logbook_SetFont(UiElement* element, int font);
