#pragma once
// The sea map's smaller windows: town name and information, the town list, the arrival windows
// and the quay's warnings.
struct UiEvent;

int Map_TownNameHandler(UiEvent* event);
int Map_TownInfoHandler(UiEvent* event);
int Map_FindTownHandler(UiEvent* event);
int Map_ArrivalHandler(UiEvent* event);
int Map_Arrival2Handler(UiEvent* event);
int Map_DockWarningHandler(UiEvent* event);
int Map_ShipsInDockHandler(UiEvent* event);

// The height of a "FindTown" row in pixels.
constexpr int kFindTownRowHeight = 16;

// Shared by the windows: the panel takes input again (or none while a window asks).
void Map_RestorePanelHandler();
void Map_RemovePanelHandler();
// Sets the next screen behind a 15-step fade to black.
void Map_FadeToScreen(void (*init)());
