#pragma once
// Text editing of an element's heap text or name field (the keyboard path types into it).
#include <cstdint>

struct UiElement;

void Input_BeginTextEdit(UiElement* element, int32_t capacity);
void Input_EndTextEdit();
