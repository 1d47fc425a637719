#pragma once
// The battle screen's command windows for the landing party ashore: the orders of an officer and
// of the pirates, manning a cannon, the treasure chest, a surrendered town person, a prisoner and
// a building. Each names its orders in tooltips; any activation gives the element's order to
// gCommandTarget or the selection, then closes the window. A dead or gone target gets no order.
struct UiEvent;

// "Officer_Commands" (the first), over one of the player's officers or his captain.
int Battle_OfficerCommandsHandler(UiEvent* event);
// "Pirate_Commands", over one of the player's pirates.
int Battle_PirateCommandsHandler(UiEvent* event);
// "AttachCannon", over one of the player's cannons.
int Battle_AttachCannonHandler(UiEvent* event);
// "TreasureChest", over the chest.
int Battle_TreasureChestHandler(UiEvent* event);
// "Surrendered" and "Prisoner", over a town person who gave up, free or led away.
int Battle_SurrenderedHandler(UiEvent* event);
int Battle_PrisonerHandler(UiEvent* event);
// "BuildingAttack", over a building.
int Battle_BuildingAttackHandler(UiEvent* event);
// The second "Officer_Commands", never shown: the view's move click activates its element 10 to
// walk the selected land units to gOrderPoint.
int Battle_OfficerCommands2Handler(UiEvent* event);
