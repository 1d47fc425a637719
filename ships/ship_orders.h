#pragma once
// Ship orders: the behaviour nodes that tell a ship what to do, the three ways to push them, the
// order codes other code finds them by, and the routines of the plain orders.
#include <cstdint>

#include "runtime/behaviour.h"

struct ShipObject;

// Order codes (the node's orderCode).
enum OrderCode : int32_t {
    ORDER_PLAIN = 0,
    ORDER_PLAYER_HEADING = 1,
    ORDER_MOVE = 3,
    ORDER_HOLD_POSITION = 4,
    ORDER_HALT = 5,
    ORDER_ATTACK_STERN = 14,
    ORDER_ATTACK_BROADSIDE = 15,
    ORDER_ATTACK_BOW = 16,
    ORDER_ATTACK = 17,
    ORDER_COMPUTER_STOP = 22,
    ORDER_PLAYER_LEG = 23,
    ORDER_PLAYER_ARRIVAL = 24,
    ORDER_RETURN_FROM_PORT = 25,
    ORDER_RETURN = 26,
    ORDER_STEER_AROUND = 28,
    ORDER_KEEP_STATION = 29,
    ORDER_COMPUTER_LEG = 31,
    ORDER_COMPUTER_ARRIVAL = 32,
    ORDER_STRUCK = 34,
    ORDER_REGROUP = 35,
    ORDER_PATROL_WAIT = 38,
    ORDER_PATROL_STOP = 39,
    ORDER_BOARD = 40,
    ORDER_GRAPPLED_BOAT = 42,
    ORDER_RAM = 43,
    ORDER_MEET = 44,
    ORDER_REJOIN = 46,
    ORDER_PATROL_GOTO = 216,
};

// Insert flag that replaces the whole tree (node flag: deleted when done).
constexpr uint32_t kOrderDeleteWhenDone = 0x08;
// The pop-up kind of a ship stopped at a landing place.
constexpr uint8_t kPopupStopped = 10;
// How near a town's treasure chest a ship of the player must stop for its landing pop-up.
constexpr int32_t kLandingStopChestReach = 20479;

// True for the codes that, while current, refuse every order of another code.
bool Order_IsLockedCode(int32_t code);
// Pushes an order unless the ship's current order holds a locked code other than this one.
BehaviourNode* Order_Push(ShipObject* ship, uint32_t insertFlags, uint32_t depthLimit, BehaviourFn routine,
                          int32_t code);
// Pushes a go-to; with plan, on the battle screen, it may first lay a path over the town approach.
void Order_PushGoTo(ShipObject* ship, int32_t x, int32_t y, uint32_t insertFlags, uint32_t depthLimit, int32_t code,
                    bool plan);
BehaviourNode* Order_PushAttack(ShipObject* ship, ShipObject* target, int32_t mask, uint32_t insertFlags,
                                uint32_t depthLimit, int32_t code);
// Pushes the stop pair: a stand-by that replaces the tree, and a stop on top of it.
void Order_PushStopPair(ShipObject* ship, uint32_t standByDepth, int32_t code);
// Under way, no longer anchored nor held at an ordered speed; a stopped-ship pop-up closes.
void Ship_LeaveAnchor(ShipObject* ship);

// The order routines (behaviour callbacks).
int Order_StandBy(WorldObject* object);
int Order_Stop(WorldObject* object);
int Order_Grappled(WorldObject* object);
int Order_Hold(WorldObject* object);
int Order_HoldInPort(WorldObject* object);
int Order_HoldOnMap(WorldObject* object);
int Order_SailHeading(WorldObject* object);
int Order_KeepStation(WorldObject* object);
int Order_ResumeFullSpeed(WorldObject* object);
int Order_SlowSpeed(WorldObject* object);
int Order_GoTo(WorldObject* object);
