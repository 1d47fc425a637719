#pragma once
// The land battle's orders and unit queries that the battle screen's handlers call. The land
// battle is not built yet: until it is, the orders do nothing and the queries answer no.
#include <cstdint>

struct Building;
struct UiElement;
struct WorldObject;

// Captured townspeople held for ransom and captured fighters that may be pressed.
extern uint16_t gRansomHeads;
extern uint16_t gCapturedFighters;

// Moves the per-kind counts of the captured into gRansomHeads and gCapturedFighters.
void Land_TakeRansomCounts();

void Unit_MoveToEx(WorldObject* unit, int32_t x, int32_t y, int32_t height, bool keepEntranceSlot);
void Unit_SelectionAttack(WorldObject* target);
void Unit_SelectionAttackFree(WorldObject* target);
bool Unit_SelectionHasPirates();
// Led away by the leader, or by the first selected pirate when the leader is null.
void Unit_TakePrisonerBy(WorldObject* unit, WorldObject* leader);
void Unit_AttackBuilding(WorldObject* unit, Building* building);
void Unit_RetargetAll(WorldObject* object);
// An active cannon fires at the point; true when it fired.
bool Unit_CannonFireAt(WorldObject* cannon, int32_t x, int32_t y, int32_t height);

bool Unit_IsActive(const WorldObject* unit);
bool Unit_HasSurrendered(const WorldObject* unit);
bool Unit_IsTakenAboard(const WorldObject* unit);
// The unit's prisoner byte: it is already led away as a prisoner.
bool Unit_IsLedAsPrisoner(const WorldObject* unit);
// The unit it fights with, or null.
WorldObject* Unit_EngagedWith(const WorldObject* unit);
// Takes the target and clears its hold-position and hold-fire orders.
void Unit_TakeTarget(WorldObject* unit, WorldObject* target);
// Sends the unit into the building: its orders and marks set for the entry, then
// Unit_AttackBuilding, its attack count 0.
void Unit_SendIntoBuilding(WorldObject* unit, Building* building);
// Drops the unit's path and sends it to carry loot to the treasure chest.
void Unit_SendToChest(WorldObject* unit, WorldObject* chest);

// Whether the building holds anything to take (treasure or loot values).
bool Bldg_HoldsLoot(const Building* building);
int32_t Bldg_LootCountdown(const Building* building);
void Bldg_SetLootCountdown(Building* building, int32_t ticks);
// The building whose pop-up has this root element, or null.
Building* Bldg_OfPopup(const UiElement* root);
