#pragma once
// The logbook overlay: it covers the current screen, keeps that screen's routines and state, and
// gives them back when it closes.
void Logbook_Open(int page, int value);
void Logbook_Close();
// The logbook's text buffers and bank, kept from start-up to shutdown (none yet).
void Logbook_LoadResources();
void Logbook_FreeResources();
