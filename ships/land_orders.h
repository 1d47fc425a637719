#pragma once
// The land battle's orders and unit queries that the battle screen's handlers call. The orders
// that only set a unit's or a building's fields are here; those that need the land battle's tick
// (its ransom counts, attacks on the selection's target, cannon fire) do nothing until it is built.
#include <cstdint>

#include "ships/unit_orders.h"

struct Building;
struct UiElement;
struct WorldObject;

// Captured townspeople held for ransom and captured fighters that may be pressed.
extern uint16_t gRansomHeads;
extern uint16_t gCapturedFighters;

// Moves the per-kind counts of the captured into gRansomHeads and gCapturedFighters.
void Land_TakeRansomCounts();

void Unit_SelectionAttack(WorldObject* target);
void Unit_SelectionAttackFree(WorldObject* target);
// Whether the selection holds an active pirate of kinds 13..15.
bool Unit_SelectionHasPirates();
// A standing building becomes the unit's target; a town unit, or one sent in to enter it, walks
// to its entry point.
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

// What a man sent to the treasure chest does there: leave his loot and stay ashore, or go back
// aboard a ship near the chest with what he carries.
enum ChestErrand : uint8_t { CHEST_DEPOSIT, CHEST_RETURN };
// Marks the errand, drops the man's route and walks him to the chest, out of any held position.
void Unit_SendToChest(WorldObject* unit, WorldObject* chest, ChestErrand errand);

// Whether the building is under half its type's strength in damage.
bool Bldg_IsStanding(const Building* building);
// Whether the building holds anything to take (treasure or loot values).
bool Bldg_HoldsLoot(const Building* building);
int32_t Bldg_LootCountdown(const Building* building);
void Bldg_SetLootCountdown(Building* building, int32_t ticks);
// The building whose pop-up has this root element, or null.
Building* Bldg_OfPopup(const UiElement* root);
