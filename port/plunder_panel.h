#pragma once
// The share-out of the plunder: its panel, its two questions and its message box.
struct UiEvent;

int Plunder_PanelHandler(UiEvent* event);
int Plunder_ConfirmHandler(UiEvent* event);
int Plunder_RefuseHandler(UiEvent* event);
int Plunder_MessageBoxHandler(UiEvent* event);
