#pragma once
// The battle screen's order windows for ships: moves to a point of open water, the attack windows
// over an enemy ship, the orders to one of the player's own ships and docking alongside one. Each
// acts on the ships of the selection (land units are left alone) and closes after a button.
#include <cstdint>

struct UiEvent;

// The order icons a ship's panel row shows, besides those of battle_ships.h and of the shot types.
constexpr uint8_t kOrderIconCircle = 117;
constexpr uint8_t kOrderIconPatrol = 115;
constexpr uint8_t kOrderIconRam = 11;
constexpr uint8_t kOrderIconBoard = 5;
constexpr uint8_t kOrderIconAttack = 35;
constexpr uint8_t kOrderIconAbandon = 31;
constexpr uint8_t kOrderIconRejoin = 15;
constexpr uint8_t kOrderIconScuttle = 39;
constexpr uint8_t kOrderIconFireShip = 45;

// "ShipMove": keep a heading toward, circle, patrol to or anchor at gOrderPoint.
int Battle_ShipMoveHandler(UiEvent* event);
// The seven attack windows, one per class of the target gCommandTarget: ram, board, fire at will
// and fire aimed at the rigging, deck or hull by the mouse's height over the ship's picture.
int Battle_AttackPanelHandler(UiEvent* event);
// "FriendlyShipOrders" and "RowingBoatOrders": orders to the clicked own ship gCommandTarget and,
// for some, to the whole selection.
int Battle_FriendlyShipOrdersHandler(UiEvent* event);
// "DockShipWindow": the selected ships go alongside gCommandTarget.
int Battle_DockShipHandler(UiEvent* event);
