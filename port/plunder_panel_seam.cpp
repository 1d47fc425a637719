/*
 * Each share-out handler ignores its event and returns 0.
 */
#include "port/plunder_panel.h"

int Plunder_PanelHandler(UiEvent*) { return 0; }
int Plunder_ConfirmHandler(UiEvent*) { return 0; }
int Plunder_RefuseHandler(UiEvent*) { return 0; }
int Plunder_MessageBoxHandler(UiEvent*) { return 0; }
