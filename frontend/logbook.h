#pragma once
// The logbook overlay: it covers the current screen, keeps that screen's routines, fonts and open
// windows, and gives them back when it closes (unless a page asked for another screen meanwhile).
#include <array>
#include <cstdint>

#include "engine/shell/app_shell.h"

struct UiWindow;
struct UiEvent;
struct SpriteBank;
using UiHandler = int (*)(UiEvent* event);

// The covered screen's id and sub-state while the logbook is open; a saved game records these.
struct LogbookState {
    uint32_t screenId = 0;
    int32_t sceneMode = 0;
};
extern LogbookState gLogbookState;

// Pages of the logbook; 6 and 7 are two windows of the same layout window.
enum : int32_t {
    LOGBOOK_BACKGROUND = 0,
    LOGBOOK_FLEET = 1,
    LOGBOOK_CREW = 2,
    LOGBOOK_MISSIONS = 3,
    LOGBOOK_LETTERS = 4,
    LOGBOOK_HISTORY = 5,
    LOGBOOK_LOAD = 6,
    LOGBOOK_SAVE = 7,
    LOGBOOK_OPTIONS = 8,
    LOGBOOK_END_GAME = 9,
    LOGBOOK_BUILD_A_PIRATE = 10,
    LOGBOOK_SHIP_INFORMATION = 11,
    LOGBOOK_CREW_GRAPH = 12,
};
constexpr int kLogbookPageCount = 13;

// One page: its window (the row is the window's owner slot, emptied when the window is
// destroyed), its layout window's name and its handler.
struct LogbookPage {
    UiWindow* window = nullptr;
    const char* name = nullptr;
    UiHandler handler = nullptr;
};
extern std::array<LogbookPage, kLogbookPageCount> gLogbookPages;

constexpr const char* kLogbookLayoutPath = "gfx/lb/lb.kxt";
constexpr const char* kLogbookBankPath = "gfx/lb/lb.spb";
constexpr const char* kLogbookFontPath = "gfx/lb/lb.fst";
constexpr const char* kLogbookGlyphPath = "gfx/lb/fonts.spb";
extern SpriteBank* gLogbookBank;

// Opens the logbook at a page (0..12), or switches to that page when it is open. Opening a closed
// logbook fades, so off the main thread it is handed to the main thread.
void Logbook_Open(int page, int value);
// Closes it and gives the covered screen back (handed to the main thread as Logbook_Open is).
void Logbook_Close();
bool Logbook_IsOpen();
int32_t Logbook_CurrentPage();
int32_t Logbook_PageValue();
// A page's request for another screen once the logbook has closed.
void Logbook_SetNextScreen(ScreenRoutine init);
// The logbook's bank and the save-slot names, kept from start-up to shutdown.
void Logbook_LoadResources();
void Logbook_FreeResources();
// The world is torn down (a new game or a load): the fleet page's list of ships, which the ship
// information page reads, forgets the old world's ships.
void Logbook_ResetWorldState();
// The screen a save made now belongs to: the covered one while the logbook is open, otherwise
// the current one.
LogbookState Logbook_SavedScreen();

int Logbook_BackgroundHandler(UiEvent* event);
