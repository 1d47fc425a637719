#include "landbattle/unit_looks.h"

#include "ships/land_objects.h"

AnimBank* Unit_LookBank(uint8_t, UnitLookRole, uint8_t, uint8_t) { return nullptr; }
bool Unit_ShowLook(LandUnit*, UnitLookRole, uint8_t, uint8_t, bool) { return false; }
void Unit_RefreshFacing(LandUnit*) {}
AnimBank* Land_ProjectileBank() { return nullptr; }
AnimBank* Land_SmallBlastBank() { return nullptr; }
AnimBank* Land_BigBlastBank() { return nullptr; }
AnimBank* Land_CannonSmokeBank() { return nullptr; }
AnimBank* Land_FuseBank() { return nullptr; }

void Unit_RestoreAnimation(WorldObject*) {}
void Unit_Draw(WorldObject*, int32_t, int32_t) {}
