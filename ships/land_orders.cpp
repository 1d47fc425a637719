#include "ships/land_orders.h"

uint16_t gRansomHeads = 0;
uint16_t gCapturedFighters = 0;

void Land_TakeRansomCounts() {}

void Unit_MoveToEx(WorldObject*, int32_t, int32_t, int32_t, bool) {}
void Unit_SelectionAttack(WorldObject*) {}
void Unit_SelectionAttackFree(WorldObject*) {}
bool Unit_SelectionHasPirates() { return false; }
void Unit_TakePrisonerBy(WorldObject*, WorldObject*) {}
void Unit_AttackBuilding(WorldObject*, Building*) {}
void Unit_RetargetAll(WorldObject*) {}
bool Unit_CannonFireAt(WorldObject*, int32_t, int32_t, int32_t) { return false; }

bool Unit_IsActive(const WorldObject*) { return false; }
bool Unit_HasSurrendered(const WorldObject*) { return false; }
bool Unit_IsTakenAboard(const WorldObject*) { return false; }
bool Unit_IsLedAsPrisoner(const WorldObject*) { return false; }
WorldObject* Unit_EngagedWith(const WorldObject*) { return nullptr; }
void Unit_TakeTarget(WorldObject*, WorldObject*) {}
void Unit_SendIntoBuilding(WorldObject*, Building*) {}
void Unit_SendToChest(WorldObject*, WorldObject*) {}

bool Bldg_HoldsLoot(const Building*) { return false; }
int32_t Bldg_LootCountdown(const Building*) { return 0; }
void Bldg_SetLootCountdown(Building*, int32_t) {}
Building* Bldg_OfPopup(const UiElement*) { return nullptr; }
