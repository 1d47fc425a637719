#pragma once
// The demo game folder's battle screen: "gfx/bs/*" (layout, screen bank, fonts) and its music.
// Tests use the same files as fixtures.
#include <cstdint>
#include <vector>

// "gfx/bs/bs.kxt": every window the battle screen makes, in its order, with the element ids the
// screen, its handler, its panel and its pop-ups look up.
std::vector<uint8_t> DemoBattle_Layout();
// "gfx/bs/bs.spb": solid frames for every entry the screen draws, the confirmation's pictures last.
std::vector<uint8_t> DemoBattle_ScreenBank();
// The panel's buttons and text boxes, under the screen's text.
constexpr uint8_t kDemoBattleButtonColour = 20;
constexpr uint8_t kDemoBattleTextBoxColour = 24;
// Writes every file above into the game folder; false when one cannot be written.
bool DemoBattle_WriteFiles();
