#pragma once
// The tooltip: one small pop-up window holding a line of text near the mouse. The input state
// machine opens it once the mouse has rested for 500 ms and closes it 4 seconds later.
#include <array>
#include <cstdint>

#include "engine/ui/ui_element.h"

struct UiWindow;

extern UiWindow* gTooltipWindow;
extern std::array<char, 512> gTooltipText;
extern uint32_t gTooltipShowTime;
extern uint32_t gTooltipHideTime;

void Ui_CreateTooltipWindow();
// Prepares the tooltip window for a text in font n; null when it cannot be created.
UiWindow* Ui_SetTooltip(const char* text, int32_t unused, SpriteRef picture, int32_t font);
// Prepares it and opens it at once beside the mouse for 4 seconds.
UiWindow* Ui_ShowTooltip(const char* text, int32_t unused, SpriteRef picture, int32_t font);
// The timing run at every input step: rest shows it, time closes it.
void Ui_TooltipShowStep();
void Ui_TooltipHideStep();
