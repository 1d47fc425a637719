#pragma once
// The logbook overlay: it covers the current screen, keeps that screen's routines and state, and
// gives them back when it closes.
#include <cstdint>

// The covered screen's id and sub-state while the logbook is open; a saved game records these.
struct LogbookState {
    uint32_t screenId = 0;
    int32_t sceneMode = 0;
};
extern LogbookState gLogbookState;

void Logbook_Open(int page, int value);
void Logbook_Close();
// The logbook's text buffers and bank, kept from start-up to shutdown (none yet).
void Logbook_LoadResources();
void Logbook_FreeResources();
// The screen a save made now belongs to: the covered one while the logbook is open, otherwise
// the current one.
LogbookState Logbook_SavedScreen();
