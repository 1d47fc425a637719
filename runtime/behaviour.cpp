/*
 * Keeps each object's behaviour tree. Nodes sit in sibling rings under their parent, and the root
 * embedded in the object marks the current node and its depth. Inserting adds a node beside the
 * current one or on top of it, first trimming the path back to a depth limit. Running executes the
 * deepest first descendant of the current node and, once that reports done, deletes it or moves to
 * a sibling. Deleted nodes wait on a free list for reuse.
 */
#include "runtime/behaviour.h"

#include <new>

#include "runtime/world_object.h"

BehaviourNode* gBehaviourFreeList = nullptr;
uint32_t gBehaviourFreeCount = 0;
uint32_t gBehaviourNodeTotal = 0;
int32_t gBehaviourSerial = 0;

namespace {
constexpr uint32_t kStoredFlagsMask = 0xFFFFFF;

// A zeroed node from the free list or the heap; null when no memory is left.
BehaviourNode* TakeNode() {
    BehaviourNode* node = gBehaviourFreeList;
    if (node) {
        gBehaviourFreeList = node->next;
        --gBehaviourFreeCount;
        *node = BehaviourNode{};
        return node;
    }
    node = new (std::nothrow) BehaviourNode{};
    if (node) ++gBehaviourNodeTotal;
    return node;
}

// The root keeps the current node's depth in its depth word; as a parent it stands at depth 0.
uint32_t OwnDepth(const BehaviourNode* node) { return node->parent ? node->depth : 0; }

// Splices node just ahead of before; ahead of a first child that is the ring's end, so firstChild
// stays put.
void LinkBefore(BehaviourNode* node, BehaviourNode* before) {
    node->next = before;
    node->prev = before->prev;
    before->prev->next = node;
    before->prev = node;
}

void LinkNode(BehaviourNode* node, BehaviourNode* parent, BehaviourNode* before) {
    // With a sibling given, parent is ignored: the node takes the sibling's parent and depth.
    if (before) {
        LinkBefore(node, before);
        node->parent = before->parent;
        node->depth = before->depth;
        if (node->parent) ++node->parent->childCount;
        return;
    }
    if (!parent) return;
    node->parent = parent;
    // Example: a child of the root gets depth 1, because OwnDepth gives the root 0.
    node->depth = OwnDepth(parent) + 1;
    if (parent->firstChild) {
        LinkBefore(node, parent->firstChild);
    } else {
        node->next = node;
        node->prev = node;
        parent->firstChild = node;
    }
    ++parent->childCount;
}

const ObjectTypeEntry& TypeRow(const WorldObject* object) {
    // Types above kObjectTypeCount fall back to row 0.
    return gObjectTypes[object->type <= kObjectTypeCount ? object->type : 0];
}

void SetCurrent(BehaviourNode* root, BehaviourNode* node) {
    root->current = node;
    // Keeps the root's depth word equal to the current node's depth, 0 with none current.
    root->depth = node ? node->depth : 0;
}
}  // namespace

BehaviourNode* Behav_NewNode(BehaviourNode* parent, BehaviourNode* before) {
    BehaviourNode* node = TakeNode();
    if (node) LinkNode(node, parent, before);
    return node;
}

BehaviourNode* Behav_Root(BehaviourNode* node) {
    while (node && node->parent) node = node->parent;
    return node;
}

uint32_t Behav_CountNodes(const BehaviourNode* node) {
    if (!node) return 0;
    uint32_t count = 1;
    const BehaviourNode* child = node->firstChild;
    // Stops after childCount siblings, since the ring would otherwise lead back to the first
    // child.
    for (uint32_t i = 0; child && i < node->childCount; ++i, child = child->next) count += Behav_CountNodes(child);
    return count;
}

void Behav_DeleteChildren(BehaviourNode* node) {
    while (node->firstChild) Behav_DeleteNode(node->firstChild);
}

void Behav_DeleteNode(BehaviourNode* node) {
    if (!node || !node->parent) return;
    Behav_DeleteChildren(node);
    BehaviourNode* parent = node->parent;
    BehaviourNode* root = Behav_Root(node);
    const bool wasCurrent = root->current == node;
    if (node->next == node) {
        parent->firstChild = nullptr;
        parent->childCount = 0;
        // An only child hands the current mark to its parent, one level shallower, or to nothing
        // when the parent is the root.
        if (wasCurrent) {
            if (parent == root) {
                SetCurrent(root, nullptr);
            } else {
                root->current = parent;
                --root->depth;
            }
        }
    } else {
        node->prev->next = node->next;
        node->next->prev = node->prev;
        --parent->childCount;
        if (parent->firstChild == node) parent->firstChild = node->next;
        // Among siblings the mark moves to the previous or next sibling by the node's flag; they
        // share its depth, so the root's depth word stays right.
        if (wasCurrent) root->current = (node->flags & BEHAV_BACK_TO_PREVIOUS) ? node->prev : node->next;
    }
    *node = BehaviourNode{};
    node->next = gBehaviourFreeList;
    gBehaviourFreeList = node;
    ++gBehaviourFreeCount;
}

BehaviourNode* Behav_TrimToDepth(BehaviourNode* root, uint32_t depth) {
    BehaviourNode* node = root->current ? root->current : root;
    while (node != root && node->depth >= depth) node = node->parent;
    Behav_DeleteChildren(node);
    SetCurrent(root, node == root ? nullptr : node);
    return node;
}

BehaviourNode* Behav_Insert(BehaviourNode* root, uint32_t depthLimit, uint32_t flags, int32_t orderCode) {
    BehaviourNode* node = TakeNode();
    if (!node) return nullptr;
    BehaviourNode* current = root->current;
    // BEHAV_INSERT_BEFORE wins over BEHAV_INSERT_AFTER; linking before current->next places the
    // node straight after current.
    if (current && (flags & (BEHAV_INSERT_BEFORE | BEHAV_INSERT_AFTER))) {
        LinkNode(node, nullptr, (flags & BEHAV_INSERT_BEFORE) ? current : current->next);
        if (!(flags & BEHAV_KEEP_CURRENT)) root->current = node;
    } else {
        BehaviourNode* parent = current ? current : root;
        // A limit at or below the current depth cuts the path back first, so the node lands at
        // that depth: current at 3 with limit 2 gives a new node at 2.
        if (depthLimit <= root->depth) parent = Behav_TrimToDepth(root, depthLimit);
        LinkNode(node, parent, nullptr);
        SetCurrent(root, node);
    }
    // Only the low 24 bits stay, so the insert flags are not kept on the node.
    node->flags = flags & kStoredFlagsMask;
    node->orderCode = orderCode;
    return node;
}

BehaviourNode* Behav_Push(WorldObject* object, uint32_t flags, uint32_t depthLimit, BehaviourFn routine,
                          int32_t orderCode) {
    BehaviourNode* node = Behav_Insert(&object->root, depthLimit, flags, orderCode);
    if (node) node->routine = routine;
    return node;
}

BehaviourNode* Behav_PushTypeMove(WorldObject* object, int32_t x, int32_t y, uint32_t flags, uint32_t depthLimit,
                                  int32_t orderCode) {
    BehaviourNode* node = Behav_Push(object, flags, depthLimit, TypeRow(object).defaultMove, orderCode);
    if (node) {
        node->data[0] = x;
        node->data[1] = y;
    }
    return node;
}

BehaviourNode* Behav_PushTypeTarget(WorldObject* object, WorldObject* target, int32_t value, uint32_t flags,
                                    uint32_t depthLimit, int32_t orderCode) {
    BehaviourNode* node = Behav_Push(object, flags, depthLimit, TypeRow(object).defaultTarget, orderCode);
    if (node) {
        node->target = Obj_MakeRef(target);
        node->value = value;
        node->flags |= BEHAV_DATA_IS_OBJECT;
    }
    return node;
}

bool Behav_Run(WorldObject* object) {
    BehaviourNode* root = &object->root;
    BehaviourNode* node = root->current;
    if (!node) {
        // With nothing current, running starts again from the root's first child.
        if (!root->firstChild) return false;
        node = root->firstChild;
    }
    while (node->firstChild) node = node->firstChild;
    SetCurrent(root, node);
    const int result = node->routine ? node->routine(object) : 0;
    if (object->flags & OF_DESTROYED) return true;
    if (result == kBehaviourFailed) return true;
    // Still running, or the routine moved the current mark itself, for example by pushing a node,
    // leaves the tree as the routine set it.
    if (result != kBehaviourDone || root->current != node) return false;
    if (node->flags & BEHAV_DELETE_WHEN_DONE) {
        // Deleting an only child makes its parent current, so the parent runs on the next call.
        Behav_DeleteNode(node);
    } else {
        root->current = (node->flags & BEHAV_BACK_TO_PREVIOUS) ? node->prev : node->next;
    }
    return false;
}

BehaviourNode* Behav_FindByCode(BehaviourNode* root, int32_t orderCode) {
    // Searches from the current node up through its ancestors, root excluded, so the nearest
    // holder of the code wins.
    for (BehaviourNode* node = root->current; node && node != root; node = node->parent) {
        if (node->orderCode == orderCode) return node;
    }
    return nullptr;
}

void Behav_FreeNodePool() {
    // Only free-list nodes are deleted; nodes still in trees keep their memory.
    while (BehaviourNode* node = gBehaviourFreeList) {
        gBehaviourFreeList = node->next;
        --gBehaviourFreeCount;
        --gBehaviourNodeTotal;
        delete node;
    }
}
