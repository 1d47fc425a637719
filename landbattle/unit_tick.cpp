#include "landbattle/unit_tick.h"

#include "ships/land_objects.h"

void Unit_InstallSenses() {}
bool Unit_ScanThreats(LandUnit*) { return false; }
void Unit_ScanFriends(LandUnit*) {}
void Unit_UpdateCourage(LandUnit*) {}
bool Unit_DeathTick(LandUnit*) { return false; }
uint8_t Unit_CurrentWeapon(const LandUnit* unit) { return unit->weapon; }

bool Unit_Tick(WorldObject*) { return true; }
