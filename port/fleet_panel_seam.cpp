/*
 * Defines the fleet's global ship list, current ship and new flagship slot.
 */
#include "port/fleet_panels.h"

std::vector<ShipObject*> ShipObjects;
uint8_t gFleetCurrentShip = 0;
int32_t gFleetNewFlagship = -1;
