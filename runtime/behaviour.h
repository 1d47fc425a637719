#pragma once
// Behaviour trees: each world object carries a tree of nodes, each with a routine and its data;
// one node is current and running the object's behaviour runs the deepest node below it.
#include <cstdint>

#include "runtime/object_ref.h"

struct WorldObject;

// Results of a behaviour routine; any other value means running.
constexpr int kBehaviourDone = -1;
constexpr int kBehaviourFailed = -2;
using BehaviourFn = int (*)(WorldObject* object);

// Node flags (low 24 bits of the flags given at insertion).
constexpr uint32_t BEHAV_DELETE_WHEN_DONE = 0x08;
constexpr uint32_t BEHAV_BACK_TO_PREVIOUS = 0x20;
constexpr uint32_t BEHAV_DATA_IS_OBJECT = 0x40;

// Insert flags (high byte of the flags argument).
constexpr uint32_t BEHAV_INSERT_BEFORE = 0x1000000;
constexpr uint32_t BEHAV_KEEP_CURRENT = 0x2000000;
constexpr uint32_t BEHAV_INSERT_AFTER = 0x4000000;

// A depth limit that always pushes on top of the current node.
constexpr uint32_t kBehavNoLimit = 0xFFFFFFFFu;

// Field order follows the saved 56-byte node. The root is embedded in its object: its routine
// word holds a number (baseDepth), its depth word the current node's depth and its first data
// word the current node, so memory keeps those apart.
struct BehaviourNode {
    BehaviourNode* next;  // ring of siblings
    BehaviourNode* prev;
    BehaviourNode* parent;
    BehaviourNode* firstChild;
    uint32_t childCount;
    BehaviourFn routine;
    uint32_t baseDepth;  // root only: the saved routine word (ships keep their base depth here)
    uint32_t flags;
    uint32_t depth;
    int32_t orderCode;
    ObjRef target;           // first data word while BEHAV_DATA_IS_OBJECT is set
    int32_t data[3];         // x, y of a point, or a plain first data word
    BehaviourNode* current;  // root only: the first data word
    int32_t value;
    int32_t serial;
};

extern BehaviourNode* gBehaviourFreeList;
extern uint32_t gBehaviourFreeCount;
extern uint32_t gBehaviourNodeTotal;  // taken from the heap and not given back
extern int32_t gBehaviourSerial;

BehaviourNode* Behav_NewNode(BehaviourNode* parent, BehaviourNode* before);
void Behav_DeleteNode(BehaviourNode* node);
void Behav_DeleteChildren(BehaviourNode* node);
BehaviourNode* Behav_Insert(BehaviourNode* root, uint32_t depthLimit, uint32_t flags, int32_t orderCode);
BehaviourNode* Behav_Push(WorldObject* object, uint32_t flags, uint32_t depthLimit, BehaviourFn routine,
                          int32_t orderCode);
BehaviourNode* Behav_PushTypeMove(WorldObject* object, int32_t x, int32_t y, uint32_t flags, uint32_t depthLimit,
                                  int32_t orderCode);
BehaviourNode* Behav_PushTypeTarget(WorldObject* object, WorldObject* target, int32_t value, uint32_t flags,
                                    uint32_t depthLimit, int32_t orderCode);
// True when the object was destroyed by its behaviour or the routine failed.
bool Behav_Run(WorldObject* object);
BehaviourNode* Behav_TrimToDepth(BehaviourNode* root, uint32_t depth);
BehaviourNode* Behav_FindByCode(BehaviourNode* root, int32_t orderCode);
BehaviourNode* Behav_Root(BehaviourNode* node);
uint32_t Behav_CountNodes(const BehaviourNode* node);
void Behav_FreeNodePool();
