#include "port/fleet_panels.h"

int FleetMgr_OfficerToolTipHandler(UiEvent*) { return 0; }
int FleetMgr_FleetToDockHandler(UiEvent*) { return 0; }
int FleetMgr_DockToFleetHandler(UiEvent*) { return 0; }
int FleetMgr_DestroyDockHandler(UiEvent*) { return 0; }
int FleetMgr_EmptyHandler(UiEvent*) { return 0; }
int FleetMgr_CannotSailHandler(UiEvent*) { return 0; }
void FleetMgr_MarkUndermannedRows() {}
