#pragma once
// The demo game folder's court trial: "gfx/ts/ts.kxt" (the backdrop, the speech windows and the
// bribe window with every element id the screen looks up), "gfx/ts/ts.spb", its fonts, and the
// trial and hanging music. Tests use the same files as fixtures.
#include <cstdint>
#include <vector>

#include "engine/platform/surface.h"

// Where the speech windows stand, and their "continue" button inside them.
constexpr ClipRect kDemoSpeechRect = {150, 120, 649, 439};
constexpr ClipRect kDemoBribeRect = {100, 40, 699, 559};

std::vector<uint8_t> DemoTrial_Layout();
// Entry 0 the backdrop picture; entry 1 the bribe window's frames (1 a map row, 3 the slider's
// thumb, 4 a map button selected, 5 plain).
std::vector<uint8_t> DemoTrial_Bank();
// Writes every file above into the game folder; false when one cannot be written.
bool DemoTrial_WriteFiles();
