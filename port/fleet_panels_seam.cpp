/*
 * A ship information handler that does nothing and returns 0 for every event.
 */
#include "port/fleet_panels.h"

int FleetMgr_ShipInfoHandler(UiEvent*) { return 0; }
