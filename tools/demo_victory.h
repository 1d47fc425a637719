#pragma once
// The demo game folder's victory screen: "gfx/vs/*" (layout, screen bank, fonts) and its music.
// Tests use the same files as fixtures.
#include <cstdint>
#include <vector>

#include "tools/demo_battle.h"

constexpr const char* kDemoVictoryLayoutPath = "gfx/vs/vs.kxt";
constexpr const char* kDemoVictoryBankPath = "gfx/vs/vs.spb";
constexpr const char* kDemoVictoryGlyphsPath = "gfx/vs/fonts.spb";
constexpr const char* kDemoVictoryFontTablePath = "gfx/vs/vs.fst";
constexpr const char* kDemoVictoryMusicPath = "Audio/Music/Victory.wav";

// Frames of the screen bank's entries 12 (the salvage sliders' thumbs last), 13 (loot icons by
// kind) and 14 (message icons).
constexpr int32_t kDemoVictoryThumbFrames = 30;
constexpr int32_t kDemoVictoryLootIconFrames = 23;
constexpr int32_t kDemoVictoryMessageIconFrames = 10;

// Entry 1's frames after the battle screen's families: the long action buttons, plain and pressed.
constexpr uint16_t kDemoVictoryLongButton = DEMO_BUTTON_FRAMES;
constexpr int32_t kDemoVictoryLongButtonWidth = 186;

// "gfx/vs/vs.kxt": the screen's ten layout windows ("RightSide" on the right of the screen, the
// panels left of it, the pop-ups), each with every element id the screen looks up.
std::vector<uint8_t> DemoVictory_Layout();
// "gfx/vs/vs.spb": entries 0..14; entry 1 the battle screen's buttons and text boxes, which the
// layout draws, then wider buttons for the long captions.
std::vector<uint8_t> DemoVictory_ScreenBank();
// Writes every file above into the game folder; false when one cannot be written.
bool DemoVictory_WriteFiles();
