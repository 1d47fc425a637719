#pragma once
// The right-hand panel's groups: the selectors that select a group of the landing party, the
// cyclers that step through its members one by one, and the treasure chest in view.
#include <cstdint>

#include "battle/battle_save_state.h"
#include "runtime/object_ref.h"

struct UiEvent;
struct WorldObject;

// The current member of each kind of group: the saved game's three next-unit picks, in this order.
inline ObjRef& gWeaponGroupPick = gBattleSaveState.nextUnitPicks[0];
inline ObjRef& gLandingGroupPick = gBattleSaveState.nextUnitPicks[1];
inline ObjRef& gOfficerPick = gBattleSaveState.nextUnitPicks[2];

// Selectors: the selection becomes the group; each returns the first member or null. The group's
// pick is kept while it is still a member, else it becomes the first member.
WorldObject* Battle_SelectWeaponGroup(uint8_t weapon);  // 18: the cannons; 0: any weapon
WorldObject* Battle_SelectLootCarriers();
WorldObject* Battle_SelectEmptyHanded();
WorldObject* Battle_SelectPrisonerEscorts();
WorldObject* Battle_SelectWithoutPrisoner();
WorldObject* Battle_SelectLandingGroupMembers(uint8_t group);
WorldObject* Battle_SelectOfficers();

// Cyclers: the pick moves to the next member, which the view centres on and which is then selected
// alone. An empty group leaves the pick as it was.
void Battle_CycleWeaponGroup(uint8_t weapon);
void Battle_CycleLootCarriers();
void Battle_CycleEmptyHanded();
void Battle_CyclePrisonerEscorts();
void Battle_CycleWithoutPrisoner();
void Battle_CycleOfficers();
// As a cycler, but the whole landing group stays selected.
void Battle_SelectLandingGroup(uint8_t group);
// Whether landing group 0..11 is one of the current town's landing places.
bool Battle_IsLandingPointMarked(uint8_t group);

// The revealed treasure chest nearest the world view's centre; null when none or the centre lies
// off the world.
WorldObject* Battle_FindTreasureChestInView();
void Battle_CentreOnTreasureChest();

// The handler of "RightHandInfo".
int Battle_RightHandInfoHandler(UiEvent* event);
