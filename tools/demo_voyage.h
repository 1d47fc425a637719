#pragma once
// The demo game folder's voyage screen: "gfx/voy/voy.kxt" (the window "MainWindow" with its text
// element 1), "gfx/voy/voy.spb" (its backdrop) and the fonts "gfx/ts/fonts.spb" and
// "gfx/ts/fonts.fst". Tests use the same files as fixtures.
#include <cstdint>
#include <vector>

std::vector<uint8_t> DemoVoyage_Layout();
std::vector<uint8_t> DemoVoyage_Bank();
// Writes every file above into the game folder; false when one cannot be written.
bool DemoVoyage_WriteFiles();
