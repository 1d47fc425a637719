#pragma once
// The sailing screen's five flag boxes (elements 9..13): the scrolling strip behind them, the mast,
// and the flag hoisted and lowered on its halyard with the halyard's sound.
#include <cstdint>

struct ClipRect;
struct UiElement;

constexpr int32_t kFirstFlagBoxElement = 9;
constexpr int32_t kFlagHoistTop = 50;

// Draw routine of elements 9..13, called every frame; it also moves the strips and the flags.
void Sail_DrawFlagBoxes(UiElement* element, const ClipRect* clip, const ClipRect* rect);
// Clears the boxes for a new visit: no flag, nothing pending, no sound.
void Sail_ResetFlagBoxes();
// Fades the halyard sounds out (yielding between rounds), then stops them and clears the flags.
void Sail_SilenceFlagBoxes();
