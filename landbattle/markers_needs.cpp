/*
 * Defines Land_MissionUnitJoined with a body that leaves the unit untouched.
 */
#include "landbattle/markers_needs.h"

void Land_MissionUnitJoined(WorldObject*) {}
