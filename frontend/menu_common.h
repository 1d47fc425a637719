#pragma once
// What the start-up screen's windows share: the screen's sprite bank, the panel beside the
// backdrop, the clicks every button plays, and the fonts a screen of the front end loads.
#include <cstdint>

#include "engine/shell/app_shell.h"

struct SpriteBank;
struct UiEvent;
struct UiWindow;

// The events every window of the front end asks for; keys only while a box waits for an answer.
constexpr uint32_t kFrontEndEvents = 0x100 | 0x40000 | 0x200000 | 0x400000 | 0x800000 | 0x8000000;

// The start-up bank ("gfx/su/su.spb") while the screen is up, else null.
extern SpriteBank* gMenuBank;
// The "MainMenu" window (null without the layout); the panel shown beside the backdrop is
// gActivePanel.
extern UiWindow* gMainMenuPanel;

// The standard button click (group 3 of the interface sounds) and the refusal click (group 4),
// heard at the mouse.
void Menu_Click(const UiEvent* event);
void Menu_RefuseClick(const UiEvent* event);
// Closes the active panel and opens the window at its layout position in its place.
void Menu_ReplacePanel(UiWindow* window);

// Replaces the current glyph bank and font table with a screen's own; false when either is
// missing (the screen then draws no text). Runs on the main thread.
bool Menu_LoadFonts(const char* bankPath, const char* tablePath);
void Menu_FreeFonts();
// How a story screen of a career starts: no tooltip, the advisor's slots emptied and kept shut,
// 60 frames a second and no saving while it is up.
void Menu_BeginStoryScreen();
