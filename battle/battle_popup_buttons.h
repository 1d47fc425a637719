#pragma once
// The buttons, transfer arrows and sliders of the unit pop-ups in the battle view (ids 5001..5099).
#include <cstdint>

struct UiEvent;

constexpr int32_t kPopupFirstElement = 5001;
constexpr int32_t kPopupLastElement = 5099;

void Battle_PopupActivated(const UiEvent* event);
void Battle_PopupReleased(const UiEvent* event);
// The tooltips of a kind-3 pop-up's buttons and of the transfer rows' ship names.
void Battle_PopupEnter(const UiEvent* event);
