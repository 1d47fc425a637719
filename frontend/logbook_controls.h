#pragma once
// Small helpers the logbook's pages and the career screens share: element fonts and the two
// interface clicks.
struct UiElement;
struct UiEvent;

// Draws the element's text in font n (0..15); nothing for a missing element.
void Logbook_SetFont(UiElement* element, int font);
// The standard click (interface group 3) and the refusal click (group 4), heard at the mouse.
void Logbook_PlayClick(const UiEvent* event);
void Logbook_PlayRefusal(const UiEvent* event);
