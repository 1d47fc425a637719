#include "port/port_panels.h"

UiWindow* gPortFleetPanel = nullptr;
UiWindow* gPortMessageWindow = nullptr;

int FleetMgr_FleetPanelHandler(UiEvent*) { return 0; }

int Port_EmptyHandler(UiEvent*) { return 0; }
