/*
 * Order pushes onto a ship's behaviour stack. Every push goes through Order_Push, which turns the
 * ship into its world object and pushes the routine with the order code. The go-to and attack
 * pushes then fill in the new node. The order routines return at once, and the anchor and fleet
 * calls do nothing.
 */
#include "ships/orders_pending.h"

#include "runtime/behaviour.h"
#include "ships/ship_object.h"

BehaviourNode* Order_Push(ShipObject* ship, uint32_t insertFlags, uint32_t depthLimit, int (*routine)(WorldObject*),
                          int32_t code) {
    // A null ship pushes nothing, so the wrappers below get null and leave the node alone.
    if (!ship) return nullptr;
    return Behav_Push(Ship_Object(ship), insertFlags, depthLimit, routine, code);
}

void Order_PushGoTo(ShipObject* ship, int32_t x, int32_t y, uint32_t insertFlags, uint32_t depthLimit, int32_t code,
                    bool) {
    BehaviourNode* node = Order_Push(ship, insertFlags, depthLimit, Order_GoTo, code);
    if (!node) return;
    // The go-to node carries its target point in data[0] and data[1].
    node->data[0] = x;
    node->data[1] = y;
}

BehaviourNode* Order_PushAttack(ShipObject* ship, ShipObject* target, int32_t mask, uint32_t insertFlags,
                                uint32_t depthLimit, int32_t code) {
    BehaviourNode* node = Order_Push(ship, insertFlags, depthLimit, Order_Attack, code);
    if (!node) return nullptr;
    // The target is held as an object reference, marked with BEHAV_DATA_IS_OBJECT, and the mask is
    // kept in value.
    node->target = Obj_MakeRef(Ship_Object(target));
    node->value = mask;
    node->flags |= BEHAV_DATA_IS_OBJECT;
    return node;
}

void Ship_LeaveAnchor(ShipObject*) {}
void Fleet_FormUp(ShipObject*, int32_t, bool) {}
int Order_Stop(WorldObject*) { return kBehaviourDone; }
int Order_GoTo(WorldObject*) { return kBehaviourDone; }
int Order_Attack(WorldObject*) { return 0; }
