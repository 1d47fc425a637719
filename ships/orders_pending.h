#pragma once
// The ship and fleet orders the patrols push, until the orders module lands: the same names and
// signatures, pushing plain nodes that a test can read back.
#include <cstdint>

struct BehaviourNode;
struct ShipObject;
struct WorldObject;

constexpr int32_t ORDER_PLAYER_LEG = 23;
constexpr int32_t ORDER_KEEP_STATION = 29;
constexpr int32_t ORDER_COMPUTER_LEG = 31;
constexpr int32_t ORDER_COMPUTER_ARRIVAL = 32;
constexpr int32_t ORDER_ATTACK = 17;
constexpr int32_t ORDER_PATROL_WAIT = 38;
constexpr int32_t ORDER_PATROL_STOP = 39;
constexpr int32_t ORDER_PATROL_GOTO = 216;

BehaviourNode* Order_Push(ShipObject* ship, uint32_t insertFlags, uint32_t depthLimit, int (*routine)(WorldObject*),
                          int32_t code);
void Order_PushGoTo(ShipObject* ship, int32_t x, int32_t y, uint32_t insertFlags, uint32_t depthLimit, int32_t code,
                    bool plan);
BehaviourNode* Order_PushAttack(ShipObject* ship, ShipObject* target, int32_t mask, uint32_t insertFlags,
                                uint32_t depthLimit, int32_t code);
void Ship_LeaveAnchor(ShipObject* ship);
void Fleet_FormUp(ShipObject* ship, int32_t code, bool force);
int Order_Stop(WorldObject* object);
int Order_GoTo(WorldObject* object);
int Order_Attack(WorldObject* object);
