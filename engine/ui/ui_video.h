#pragma once
// Video elements: an IMG_VIDEO element shows a clip decoded into an offscreen surface of its own.
// No screen binds a clip to an element; what runs is the unbinding when such an element goes.
#include <array>
#include <cstdint>

struct UiElement;

constexpr int32_t kUiVideoSlotCount = 8;

// The elements bound to a clip; null slots are free. Guarded by gUiLock.
extern std::array<UiElement*, kUiVideoSlotCount> gUiVideoTable;

// Unbinds the element: every table slot holding it is cleared and its clip closed; its surface
// is released too unless EF_WRAP_TEXT asks to keep it. Null: nothing.
void Ui_StopVideoInElement(UiElement* element);
