#pragma once
// Text editing of an element's heap text or name field (the keyboard path types into it).
#include <cstdint>

struct UiElement;

void Input_BeginTextEdit(UiElement* element, int32_t capacity);
void Input_EndTextEdit();
// While the element's text is being edited, the first character typed (or a deletion) replaces the
// whole text rather than adding to it; a caret move keeps it. Nothing when another text is edited.
void Input_ReplaceTextOnType(const UiElement* element);
