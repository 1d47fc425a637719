#pragma once
// The land battle's orders and unit queries that the battle screen's handlers call. The attacks on
// a building and the cannon's fire are defined with the land battle's movement and guns.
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

// Every other active land unit of the selection takes the target and walks to it, out of any held
// position; the cutlass men among the pirates of kinds 13..15 go to pick it up when it is an item.
void Unit_SelectionAttack(WorldObject* target);
// The same for the selected active pirates of kinds 13..15 that carry no item, none of them
// picking the target up.
void Unit_SelectionAttackFree(WorldObject* target);
// Whether the selection holds an active pirate of kinds 13..15.
bool Unit_SelectionHasPirates();
// Sends a unit outside the buildings (not a cannon) into a standing building with a door: it
// stops, fills its entrance waypoints (the whole way in by the passage, the door and the inner
// area for a town unit, or for a pirate when the building holds loot, town people or an item or
// when he already targets a building; else only the passage) and walks the first. A target other
// than an undamaged building is dropped. False when refused.
bool Unit_AttackBuilding(WorldObject* unit, Building* building);
// Every active land unit whose target is the building goes at it again (Unit_AttackBuilding).
void Unit_RetargetAll(WorldObject* object);
// An active cannon fires at the point; true when it fired.
bool Unit_CannonFireAt(WorldObject* cannon, int32_t x, int32_t y, int32_t height);

bool Unit_IsActive(const WorldObject* unit);
bool Unit_HasSurrendered(const WorldObject* unit);
// Taken out of the fight: dying, or gone aboard or into captivity at the chest.
bool Unit_IsTakenAboard(const WorldObject* unit);
// The unit's prisoner byte: it is already led away as a prisoner.
bool Unit_IsLedAsPrisoner(const WorldObject* unit);
// The unit's nearest enemy while it is near enough to engage him, or null.
WorldObject* Unit_EngagedWith(const WorldObject* unit);
// Takes the target and clears its hold-position and hold-fire orders.
void Unit_TakeTarget(WorldObject* unit, WorldObject* target);
// Sends the unit into the building to loot it: out of any held position, holding its fire, the
// building no longer marked attacked, then Unit_AttackBuilding; its attack count 0.
void Unit_SendIntoBuilding(WorldObject* unit, Building* building);

// What a man sent to the treasure chest does there: leave his loot and stay ashore, or go back
// aboard a ship near the chest with what he carries.
enum ChestErrand : uint8_t { CHEST_DEPOSIT, CHEST_RETURN };
// Marks the errand (going back aboard also makes the chest his return point), drops the man's route
// and walks him to the chest, out of any held position.
void Unit_SendToChest(WorldObject* unit, WorldObject* chest, ChestErrand errand);

// Whether the building is under half its type's strength in damage.
bool Bldg_IsStanding(const Building* building);
// Whether the building holds anything to take (treasure or loot values).
bool Bldg_HoldsLoot(const Building* building);
int32_t Bldg_LootCountdown(const Building* building);
void Bldg_SetLootCountdown(Building* building, int32_t ticks);
// The building whose pop-up has this root element, or null.
Building* Bldg_OfPopup(const UiElement* root);
