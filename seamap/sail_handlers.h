#pragma once
// The sailing screen's window handlers and its modal pause.
struct UiEvent;

int Sail_ScreenHandler(UiEvent* event);
int Sail_ArrivalHandler(UiEvent* event);
int Sail_SurrenderHandler(UiEvent* event);
// Enables the screen-change buttons (every 32nd step).
void Sail_UpdateButtons();
// Pause the running screen under a modal window, and run it again.
void Sail_BeginModal();
void Sail_EndModal();
