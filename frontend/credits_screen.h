#pragma once
// The credits screen: a full-screen picture of nine people, each named by a tooltip. It is only
// entered through a saved game made on it.
#include <array>

#include "engine/platform/surface.h"

struct UiEvent;

void Credits_ScreenInit();
int Credits_Handler(UiEvent* event);

// The first name shown when the mouse enters person 1..9, and the caption of a click.
extern const std::array<const char*, 9> kCreditsNames;
extern const std::array<const char*, 9> kCreditsCaptions;

// The screen's palette "gfx/cs/palette.pal": 256 entries of 4 bytes; entries a short or missing
// file lacks are black.
Palette Credits_ReadPalette();
