#pragma once
// The computer player's groups of ships within a fleet: a second ring through the ships of one
// fleet, closed through the group leader, which holds the group's ship count.
#include <cstdint>

#include "ships/ai_ship_decide.h"

struct ShipObject;

// A ring walk's length: the count a record holds, never more than the ships alive, so that a
// broken ring from a loaded record ends.
int32_t Ai_RingWalkLimit(int32_t count);
// The number of ships to walk in the ship's fleet ring (1 for a ship in no fleet).
int32_t Ai_FleetWalkCount(ShipObject* ship);
// The ship leaves its group and leads a group of one.
void Ai_SplitOff(ShipObject* ship);
// Takes the ship out of its group ring; a leader hands the group to the next ship.
void Ai_LeaveGroup(ShipObject* ship);
// Puts the ship into the group of other (other's group leader when other is a member).
void Ai_JoinGroup(ShipObject* ship, ShipObject* other);
// Makes the ship the leader of its group, or of a new group of one when it is in none.
ShipObject* Ai_MakeGroupLeader(ShipObject* ship);
// Every ship of the fleet becomes a group of one, then the fleet regroups by role.
void Ai_FormGroups(ShipObject* ship);
// Officers' ships (roles 0 and 1) gather in one group, the others in groups of three.
void Ai_RegroupByRole(ShipObject* ship);
// The speed at which the group keeps together; slow or struck members leave it.
int32_t Ai_GroupSpeed(ShipObject* groupLeader);
// The member of the ship's fleet nearest to (x, y), skipping the null-terminated exclusion list;
// the fleet's leader answers when no other ship is nearer.
ShipObject* Fleet_PickNearestMember(ShipObject* ship, int32_t x, int32_t y, ShipObject* const* excluded);
