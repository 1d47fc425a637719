#include "ships/ai_groups.h"

#include "ships/ship_object.h"

// No group is formed yet, so a ship only forgets its group words.
void Ai_LeaveGroup(ShipObject* ship) {
    ship->groupCount = 0;
    ship->groupLeader = nullptr;
    ship->nextInGroup = nullptr;
    ship->prevInGroup = nullptr;
    ship->header.flags &= ~OF_GROUP_LEADER;
}

// Groups do not decide yet.
void Ai_DecideShip(ShipObject*, ShipObject*) {}

// The leader stands for its fleet until groups pick members.
ShipObject* Fleet_PickNearestMember(ShipObject* ship, int32_t, int32_t, ShipObject* const*) { return ship; }
