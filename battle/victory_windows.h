#pragma once
// The victory screen's windows: made from its layout, held in their slots, and the right-hand
// window's panel switching.
#include <cstdint>
#include <span>

struct SpriteBank;

// Makes the screen's windows from the layout file; none when it is missing or cut.
void Pillage_CreateWindows(std::span<const uint8_t> layout, SpriteBank* bank);
void Pillage_DestroyWindows();
