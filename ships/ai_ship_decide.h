#pragma once
// One AI group's decision for one AI update: the group leader boards, takes an interception point
// or keeps its distance; the members follow the ship ahead of them, board when they can and fire.
#include <cstdint>

struct ShipObject;

// 0 approach close, 1 keep away, 2 and 3 other states, 4 attack (from the ship's AI state).
int32_t Ai_ActionKind(const ShipObject* ship);
// The ship of the player's fleet nearest to the ship; null without a flagship.
ShipObject* Ai_NearestPlayerShip(const ShipObject* ship);
// Whether the ship boards the target now; draws twice when the target is near and free.
bool Ai_WantsToBoard(const ShipObject* ship, const ShipObject* target);
// The group's decision against the target, or the nearest ship of the player's fleet when null.
void Ai_DecideShip(ShipObject* groupLeader, ShipObject* target);
