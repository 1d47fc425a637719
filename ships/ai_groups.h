#pragma once
// The computer player's groups of ships within a fleet.
#include <cstdint>

struct ShipObject;

// One group's decision for one AI update against the target (or null).
void Ai_DecideShip(ShipObject* groupLeader, ShipObject* target);
// Takes the ship out of its group ring.
void Ai_LeaveGroup(ShipObject* ship);
// The member of the ship's fleet nearest to (x, y), skipping the null-terminated exclusion list.
ShipObject* Fleet_PickNearestMember(ShipObject* ship, int32_t x, int32_t y, ShipObject* const* excluded);
