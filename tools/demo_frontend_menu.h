#pragma once
// The demo game folder's start-up screen ("gfx/su/": layout, bank, fonts, year descriptions), the
// credits screen ("Graphics/Interface/Credit.*", "gfx/cs/palette.pal"), and the menu music and
// interface clicks.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/platform/surface.h"

// Where the start-up panels stand on the 800 x 600 screen, and the main menu's buttons in it.
// Button colours (normal, pressed, selected, disabled) and the text fields', under the pixel font.
constexpr std::array<uint32_t, 4> kDemoMenuButtonColours = {40, 64, 96, 20};
constexpr uint32_t kDemoMenuFieldColour = 24;
constexpr ClipRect kDemoPanelRect = {480, 40, 779, 559};
constexpr int32_t kDemoMenuButtonTop = 20;
constexpr int32_t kDemoMenuButtonStep = 60;
constexpr int32_t kDemoMenuButtonHeight = 40;
// The quit box's "Oui" and "Non" buttons: left edges inside the box, and their height from its foot.
constexpr int32_t kDemoQuitYesLeft = 60;
constexpr int32_t kDemoQuitNoLeft = 160;

std::vector<uint8_t> DemoMenu_Layout();
std::vector<uint8_t> DemoMenu_Bank();
// The year descriptions "gfx/su/1625.txt" .. "gfx/su/1700.txt".
std::vector<uint8_t> DemoMenu_YearText(int year);
std::vector<uint8_t> DemoMenu_CreditsLayout();
std::vector<uint8_t> DemoMenu_CreditsBank();
Palette DemoMenu_CreditsPalette();

// Writes every file above into the current game folder; false on a failed write.
bool DemoMenu_WriteFiles();
