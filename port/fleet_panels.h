#pragma once
// The fleet and quay panels, the ship information windows and their small windows.
#include <cstdint>
#include <vector>

struct ShipObject;
struct UiEvent;

// The fleet panel's state that its ship information windows share: the ships of its slots in
// slot order, the current slot, and the slot chosen as the new flagship (-1 none), which the
// panel makes the fleet's leader when it closes.
extern std::vector<ShipObject*> ShipObjects;
extern uint8_t gFleetCurrentShip;
extern int32_t gFleetNewFlagship;

int FleetMgr_OfficerToolTipHandler(UiEvent* event);
int FleetMgr_FleetToDockHandler(UiEvent* event);
int FleetMgr_DockToFleetHandler(UiEvent* event);
int FleetMgr_DestroyDockHandler(UiEvent* event);
int FleetMgr_ShipInfoHandler(UiEvent* event);
int FleetMgr_EmptyHandler(UiEvent* event);
int FleetMgr_CannotSailHandler(UiEvent* event);
// Marks the rows of the fleet panel whose ships are short of crew.
void FleetMgr_MarkUndermannedRows();
