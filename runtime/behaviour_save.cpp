/*
 * Writes behaviour trees depth first as fixed records, each node followed at once by its subtree,
 * and reads them back in that order. Links are written as serials and targets as save ids. Loading
 * ignores the saved links and rebuilds the rings from record order, with firstChild and childCount
 * steering the recursion and each depth checked against its parent's.
 */
#include "runtime/behaviour_save.h"

#include "engine/core/wire.h"
#include "runtime/behaviour.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/world_object.h"

namespace {
int32_t SerialOf(const BehaviourNode* node) { return node ? node->serial : -1; }

int32_t TargetId(const BehaviourNode* node) {
    const WorldObject* target = Obj_Resolve(node->target);
    return target ? target->saveId : -1;
}

struct SavedNode {
    int32_t firstChild;
    uint32_t childCount;
    int32_t routine;
    uint32_t flags;
    uint32_t depth;
    int32_t orderCode;
    int32_t data[3];
    int32_t value;
    int32_t serial;
};

SavedNode ReadRecord(Reader& in) {
    SavedNode saved{};
    // Each link is a 4-byte word, so the three links take 12 bytes.
    in.skip(12);  // next, prev and parent: the ring is rebuilt
    saved.firstChild = in.i32();
    saved.childCount = in.u32();
    saved.routine = in.i32();
    saved.flags = in.u32();
    saved.depth = in.u32();
    saved.orderCode = in.i32();
    for (int32_t& word : saved.data) word = in.i32();
    saved.value = in.i32();
    saved.serial = in.i32();
    return saved;
}

uint32_t ParentDepth(const BehaviourNode* parent) { return parent->parent ? parent->depth : 0; }

bool CheckLevel(Reader& in, uint32_t parentDepth, uint32_t count, uint32_t* budget) {
    // The budget is shared across the whole tree, so a level asking for more nodes than remain is
    // refused before reading.
    if (count > *budget || parentDepth >= kMaxTreeDepth) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const SavedNode saved = ReadRecord(in);
        // Each record must sit exactly one level below its parent; any other depth means the
        // records do not form this tree.
        if (!in.ok() || *budget == 0 || saved.depth != parentDepth + 1) return false;
        --*budget;
        // A child list is read only when firstChild is not negative; a node saved without children
        // wrote -1 there.
        if (saved.firstChild >= 0 && !CheckLevel(in, saved.depth, saved.childCount, budget)) return false;
    }
    return true;
}

bool LoadLevel(Reader& in, BehaviourNode* parent, uint32_t count, uint32_t* budget) {
    // The root's depth word holds the current node's depth, so ParentDepth counts the root as 0.
    if (count > *budget || ParentDepth(parent) >= kMaxTreeDepth) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const SavedNode saved = ReadRecord(in);
        if (!in.ok() || saved.depth != ParentDepth(parent) + 1 || *budget == 0) return false;
        --*budget;
        // New nodes go in as last children, keeping the saved sibling order; on a later failure
        // the nodes already made stay under the parent.
        BehaviourNode* node = Behav_NewNode(parent, nullptr);
        if (!node) return false;
        node->routine = Behav_RoutineAt(saved.routine);
        node->flags = saved.flags;
        node->orderCode = saved.orderCode;
        node->value = saved.value;
        node->serial = saved.serial;
        if (saved.flags & BEHAV_DATA_IS_OBJECT) {
            // The saved id goes back to an object reference through Save_ObjectFromId; the data
            // words are not copied then.
            node->target = Obj_MakeRef(Save_ObjectFromId(saved.data[0]));
        } else {
            for (int w = 0; w < 3; ++w) node->data[w] = saved.data[w];
        }
        if (saved.firstChild >= 0 && !LoadLevel(in, node, saved.childCount, budget)) return false;
    }
    return true;
}
}  // namespace

void Behav_NumberNodes(BehaviourNode* node) {
    BehaviourNode* child = node->firstChild;
    for (uint32_t i = 0; child && i < node->childCount; ++i, child = child->next) {
        Behav_NumberNodes(child);
        // Children are numbered after their own subtrees, from the running gBehaviourSerial; the
        // node passed in gets no number.
        child->serial = gBehaviourSerial++;
    }
}

BehaviourNode* Behav_FindBySerial(BehaviourNode* first, uint32_t count, int32_t serial) {
    BehaviourNode* node = first;
    for (uint32_t i = 0; node && i < count; ++i, node = node->next) {
        if (node->serial == serial) return node;
        if (BehaviourNode* found = Behav_FindBySerial(node->firstChild, node->childCount, serial)) return found;
    }
    return nullptr;
}

void Behav_SaveTree(Writer& out, const BehaviourNode* first, uint32_t count) {
    const BehaviourNode* node = first;
    for (uint32_t i = 0; node && i < count; ++i, node = node->next) {
        out.i32(SerialOf(node->next));
        out.i32(SerialOf(node->prev));
        out.i32(SerialOf(node->parent));
        out.i32(SerialOf(node->firstChild));
        out.u32(node->childCount);
        out.i32(Save_CallbackIndex(node->routine));
        out.u32(node->flags);
        out.u32(node->depth);
        out.i32(node->orderCode);
        if (node->flags & BEHAV_DATA_IS_OBJECT) {
            // An object target is written as its save id, -1 when it no longer resolves, padded
            // with 8 zero bytes to fill the three data words.
            out.i32(TargetId(node));
            out.zeros(8);
        } else {
            for (int32_t word : node->data) out.i32(word);
        }
        out.i32(node->value);
        out.i32(node->serial);
        Behav_SaveTree(out, node->firstChild, node->childCount);
    }
}

bool Behav_CheckSavedTree(Reader& in, uint32_t count) {
    uint32_t budget = kMaxTreeNodes;
    return CheckLevel(in, 0, count, &budget);
}

bool Behav_TreeSaves(const BehaviourNode* root) {
    if (!root->firstChild) return true;
    Writer out;
    Behav_SaveTree(out, root->firstChild, root->childCount);
    const std::vector<uint8_t> bytes = out.take();
    Reader in(bytes);
    return Behav_CheckSavedTree(in, root->childCount);
}

bool Behav_LoadTree(Reader& in, BehaviourNode* parent, uint32_t count) {
    uint32_t budget = kMaxTreeNodes;
    return LoadLevel(in, parent, count, &budget);
}

bool Behav_LoadObjectTree(Reader& in, BehaviourNode* root, uint32_t count, int32_t currentSerial) {
    // Trimming to depth 0 deletes every child and clears the current mark, so loading starts from
    // an empty tree.
    Behav_TrimToDepth(root, 0);
    if (!Behav_LoadTree(in, root, count)) {
        // A refused tree is emptied again rather than left half loaded.
        Behav_TrimToDepth(root, 0);
        return false;
    }
    // A serial of -1, or one not found, leaves nothing current.
    if (currentSerial >= 0) root->current = Behav_FindBySerial(root->firstChild, root->childCount, currentSerial);
    root->depth = root->current ? root->current->depth : 0;
    return true;
}
