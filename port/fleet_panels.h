#pragma once
// The fleet and quay panels, the ship information windows and their small windows.
#include <cstdint>
#include <vector>

struct ShipObject;
struct UiEvent;

int FleetMgr_OfficerToolTipHandler(UiEvent* event);
int FleetMgr_FleetToDockHandler(UiEvent* event);
int FleetMgr_DockToFleetHandler(UiEvent* event);
int FleetMgr_DestroyDockHandler(UiEvent* event);
int FleetMgr_ShipInfoHandler(UiEvent* event);
int FleetMgr_EmptyHandler(UiEvent* event);
int FleetMgr_CannotSailHandler(UiEvent* event);
// Marks the rows of the fleet panel whose ships are short of crew.
void FleetMgr_MarkUndermannedRows();
// The port destroys its windows: the panel forgets its window, its rows and the ships they listed.
void FleetMgr_ForgetPanel();
