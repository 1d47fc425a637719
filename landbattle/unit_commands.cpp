#include "landbattle/unit_commands.h"

bool Unit_LeaveBuilding(LandUnit*) { return false; }
void Unit_EvacuateBuilding(Building*) {}
