#include "landbattle/unit_projectiles.h"

#include "ships/land_objects.h"
#include "ships/land_orders.h"
#include "ships/unit_shells.h"

std::vector<ShellRequest> gShellRequests;

WorldObject* Unit_FireShell(WorldObject*, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t height) {
    gShellRequests.push_back({fromX, fromY, toX, toY, height});
    return nullptr;
}

LandUnit* Unit_ThrowGrenade(LandUnit*, int32_t, int32_t, int32_t, int32_t, int32_t) { return nullptr; }
LandUnit* Unit_ShootArrow(LandUnit*, int32_t, int32_t, int32_t, int32_t, int32_t) { return nullptr; }
LandUnit* Unit_PlaceKeg(WorldObject*, int32_t, int32_t) { return nullptr; }
void Unit_LightFuse(LandUnit*, AnimBank*, const int32_t*) {}
LandUnit* Unit_SpawnBlast(int32_t, int32_t, int32_t, uint8_t) { return nullptr; }
void Land_AreaDamage(LandUnit*, int32_t, int32_t, int32_t, int32_t) {}
int32_t Land_Blast(int32_t, int32_t, int32_t, int32_t) { return 0; }
void Unit_AddKillInfamy(WorldObject*) {}
void Unit_AddHarmInfamy(WorldObject*, WorldObject*) {}
void Unit_RaiseAlarm(WorldObject*, int32_t, int32_t, uint8_t) {}
void Unit_CannonAttack(LandUnit*) {}
bool Unit_CannonFireAt(WorldObject*, int32_t, int32_t, int32_t) { return false; }

bool Unit_ArcShotTick(WorldObject*) { return true; }
bool Unit_GunShotTick(WorldObject*) { return true; }
bool Unit_ShipShotTick(WorldObject*) { return true; }
bool Unit_KegTick(WorldObject*) { return true; }
bool Unit_FuseTick(WorldObject*) { return true; }
bool Unit_BlastTick(WorldObject*) { return true; }
bool Unit_ArrowTick(WorldObject*) { return true; }
int Unit_ProjectileLand(WorldObject*) { return 0; }
