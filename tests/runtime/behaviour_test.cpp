/*
 * Exercises the per-object behaviour tree. Behav_Push trims the tree to a depth limit and then
 * adds a node under the current one, while Behav_Run calls the current node's routine and moves
 * through a ring of siblings or back to a parent as the return code and the node flags direct.
 * Live nodes are gBehaviourNodeTotal minus gBehaviourFreeCount, which lets the tests see nodes
 * return to the pool. Saving numbers the nodes children first and writes fixed-size records
 * depth-first with links as serials. Loading rebuilds the tree and its current node, and must
 * refuse malformed input without keeping a node.
 */
#include "runtime/behaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/wire.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/behaviour_save.h"
#include "tests/runtime/world_fixture.h"

namespace {
class BehaviourTest : public WorldTest {
protected:
    WorldObject* object = Obj_Create(OBJ_SHIP);
    BehaviourNode* root = &object->root;

    // Reorders Behav_Push's arguments so the limit comes first and the rest can default.
    BehaviourNode* Push(uint32_t limit, BehaviourFn routine = nullptr, int32_t code = 0, uint32_t flags = 0) {
        return Behav_Push(object, flags, limit, routine, code);
    }
};

// Counts routine calls; the test that reads it resets it first.
int gRuns = 0;
// Returning 0 keeps a node running. Done and Failing return the other two codes the tree reacts
// to.
int Running(WorldObject*) {
    ++gRuns;
    return 0;
}
int Done(WorldObject*) {
    ++gRuns;
    return kBehaviourDone;
}
int Failing(WorldObject*) { return kBehaviourFailed; }
// Pushes a child during its own run and then reports done, to check that the new child, not a
// sibling, becomes current.
int PushesChildThenDone(WorldObject* object) {
    Behav_Push(object, 0, kBehavNoLimit, Running, 77);
    return kBehaviourDone;
}
// Destroys the object mid-run; Behav_Run then reports true and the tree is emptied.
int DestroysItsObject(WorldObject* object) {
    Obj_Destroy(object);
    return 0;
}

TEST_F(BehaviourTest, AnEmptyTreeRunsNothing) {
    EXPECT_FALSE(Behav_Run(object));
    EXPECT_EQ(root->current, nullptr);
}

// Each push without a limit nests under the last, so c sits at depth 3 and the root records 3. A
// limit of 1 trims every node at depth 1 and below before pushing, leaving the new node alone
// under the root.
TEST_F(BehaviourTest, PushesStackUpAndALimitOfOneReplacesTheTree) {
    BehaviourNode* a = Push(kBehavNoLimit, Running, 1);
    BehaviourNode* b = Push(kBehavNoLimit, Running, 2);
    BehaviourNode* c = Push(kBehavNoLimit, Running, 3);
    EXPECT_EQ(b->parent, a);
    EXPECT_EQ(c->depth, 3u);
    EXPECT_EQ(root->depth, 3u);
    EXPECT_EQ(Behav_FindByCode(root, 1), a);
    EXPECT_EQ(Behav_FindByCode(root, 9), nullptr);
    BehaviourNode* fresh = Push(1, Running, 4);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->depth, 1u);
    EXPECT_EQ(fresh->parent, root);
    EXPECT_EQ(root->childCount, 1u);
    EXPECT_EQ(root->current, fresh);
    EXPECT_EQ(gBehaviourNodeTotal - gBehaviourFreeCount, 1u) << "the three old nodes went back to the pool";
}

// A limit of 3 removes the depth-3 node c, then pushes d at depth 3 under b. The count of 4 is the
// root, a, b and d.
TEST_F(BehaviourTest, ALimitWithinTheTreeTrimsToThatDepthFirst) {
    Push(kBehavNoLimit, Running, 1);
    BehaviourNode* b = Push(kBehavNoLimit, Running, 2);
    Push(kBehavNoLimit, Running, 3);
    BehaviourNode* d = Push(3, Running, 4);
    EXPECT_EQ(d->parent, b);
    EXPECT_EQ(d->depth, 3u);
    EXPECT_EQ(b->childCount, 1u);
    EXPECT_EQ(Behav_CountNodes(root), 4u);
}

TEST_F(BehaviourTest, ARoutineThatPushesAChildAndReportsDoneLeavesTheChildCurrent) {
    BehaviourNode* parent = Push(kBehavNoLimit, PushesChildThenDone);
    EXPECT_FALSE(Behav_Run(object));
    ASSERT_NE(root->current, parent);
    EXPECT_EQ(root->current->parent, parent);
    EXPECT_EQ(root->current->orderCode, 77);
}

TEST_F(BehaviourTest, DoneMovesToTheNextSiblingOrDeletesOrGoesBack) {
    gRuns = 0;
    // A limit of 1 starts from an empty tree. second is inserted after first as its sibling and
    // becomes current.
    BehaviourNode* first = Push(1, Done);
    BehaviourNode* second = Behav_Push(object, BEHAV_INSERT_AFTER, kBehavNoLimit, Done, 0);
    EXPECT_EQ(root->current, second);
    EXPECT_EQ(root->childCount, 2u);
    EXPECT_FALSE(Behav_Run(object));
    EXPECT_EQ(root->current, first) << "the ring goes on from the last sibling to the first";
    // An interruption inserted before the current node with BEHAV_DELETE_WHEN_DONE is removed once
    // done, so the child count returns to 2.
    BehaviourNode* interrupt = Behav_Push(object, BEHAV_INSERT_BEFORE | BEHAV_DELETE_WHEN_DONE, kBehavNoLimit, Done, 0);
    EXPECT_EQ(root->current, interrupt);
    EXPECT_FALSE(Behav_Run(object));
    EXPECT_EQ(root->current, first) << "the interruption hands back to the node it interrupted";
    EXPECT_EQ(root->childCount, 2u);
    // With BEHAV_BACK_TO_PREVIOUS, done on first moves to its previous sibling, which in this
    // two-node ring is second. The three counted runs were second, the interruption and first.
    first->flags |= BEHAV_BACK_TO_PREVIOUS;
    Behav_Run(object);
    EXPECT_EQ(root->current, second);
    EXPECT_EQ(gRuns, 3);
}

TEST_F(BehaviourTest, InsertingWithKeepCurrentLeavesTheCurrentNode) {
    BehaviourNode* first = Push(1, Running);
    BehaviourNode* after = Behav_Push(object, BEHAV_INSERT_AFTER | BEHAV_KEEP_CURRENT, kBehavNoLimit, Running, 5);
    EXPECT_EQ(root->current, first);
    EXPECT_EQ(first->next, after);
    EXPECT_EQ(after->flags, 0u) << "only the low 24 bits are stored";
}

TEST_F(BehaviourTest, FailureAndDestructionReportTrue) {
    // Failure and destruction both make Behav_Run return true. A failed node is not advanced,
    // while destroying the object empties its tree.
    BehaviourNode* failing = Push(1, Failing);
    EXPECT_TRUE(Behav_Run(object));
    EXPECT_EQ(root->current, failing) << "a failed node stays";
    Push(1, DestroysItsObject);
    EXPECT_TRUE(Behav_Run(object));
    EXPECT_TRUE(object->flags & OF_DESTROYED);
    EXPECT_EQ(object->root.firstChild, nullptr);
}

TEST_F(BehaviourTest, DeletingTheCurrentNodeChoosesTheNextCurrent) {
    Push(kBehavNoLimit, Running);
    BehaviourNode* b = Push(kBehavNoLimit, Running);
    BehaviourNode* c = Push(kBehavNoLimit, Running);
    // Deleting b's only child makes b current and lowers the root's depth to 2.
    Behav_DeleteNode(c);
    EXPECT_EQ(root->current, b) << "the only child's parent";
    EXPECT_EQ(root->depth, 2u);
    BehaviourNode* d = Push(kBehavNoLimit, Running);
    BehaviourNode* e = Behav_Push(object, BEHAV_INSERT_AFTER | BEHAV_BACK_TO_PREVIOUS, kBehavNoLimit, Running, 0);
    Behav_DeleteNode(e);
    EXPECT_EQ(root->current, d) << "flag 0x20 goes back to the previous sibling";
    BehaviourNode* f = Behav_Push(object, BEHAV_INSERT_AFTER, kBehavNoLimit, Running, 0);
    EXPECT_EQ(b->firstChild, d);
    // Deleting a first child promotes its next sibling f.
    Behav_DeleteNode(d);
    EXPECT_EQ(b->firstChild, f);
    // Trimming to depth 1 removes every node at depth 1 and below, emptying the tree.
    Behav_TrimToDepth(root, 1);
    EXPECT_EQ(root->current, nullptr);
    EXPECT_EQ(root->depth, 0u);
    EXPECT_EQ(root->firstChild, nullptr);
}

TEST_F(BehaviourTest, TypeDefaultsGiveMoveAndTargetNodes) {
    WorldObject* target = Obj_Create(OBJ_SHIP);
    // The move node keeps its two coordinates in data[0] and data[1]. The target node holds a
    // handle that Obj_Resolve turns back into the object, and it is flagged BEHAV_DATA_IS_OBJECT.
    BehaviourNode* move = Behav_PushTypeMove(object, 100, 200, 0, kBehavNoLimit, 3);
    EXPECT_EQ(move->routine, gObjectTypes[OBJ_SHIP].defaultMove);
    EXPECT_EQ(move->data[0], 100);
    EXPECT_EQ(move->data[1], 200);
    BehaviourNode* attack = Behav_PushTypeTarget(object, target, 9, 0, kBehavNoLimit, 4);
    EXPECT_EQ(attack->routine, gObjectTypes[OBJ_SHIP].defaultTarget);
    EXPECT_EQ(Obj_Resolve(attack->target), target);
    EXPECT_EQ(attack->flags, uint32_t{BEHAV_DATA_IS_OBJECT});
    EXPECT_EQ(Save_CallbackIndex(move->routine), 91);
    EXPECT_EQ(Save_CallbackIndex(attack->routine), 92);
}

// A tree of A (with A1 and A2) and B under the root; A2 is current.
struct SampleTree {
    BehaviourNode* a;
    BehaviourNode* a1;
    BehaviourNode* a2;
    BehaviourNode* b;
};

// a's limit of 1 clears the tree, a1 nests under a, and a2 goes after a1. Setting current back to
// a lets b go in as a's sibling at root level. The current node and depth are then set by hand to
// a2 and 2.
SampleTree BuildSample(WorldObject* object) {
    SampleTree t{};
    t.a = Behav_Push(object, 0, 1, Behav_RoutineAt(62), 10);
    t.a1 = Behav_Push(object, 0, kBehavNoLimit, Behav_RoutineAt(79), 11);
    t.a2 = Behav_Push(object, BEHAV_INSERT_AFTER, kBehavNoLimit, Behav_RoutineAt(91), 12);
    t.a2->data[0] = 1234;
    t.a2->data[1] = -5;
    object->root.current = t.a;
    t.b = Behav_Push(object, BEHAV_INSERT_AFTER | BEHAV_KEEP_CURRENT, kBehavNoLimit, nullptr, 13);
    object->root.current = t.a2;
    object->root.depth = 2;
    return t;
}

// Serials restart at 0 and are assigned children first, and the root takes the last one. Only the
// root's children and their subtrees are written, so the root's serial appears only in parent
// links.
std::vector<uint8_t> SaveObjectTree(WorldObject* object) {
    gBehaviourSerial = 0;
    Behav_NumberNodes(&object->root);
    object->root.serial = gBehaviourSerial++;
    Writer out;
    Behav_SaveTree(out, object->root.firstChild, object->root.childCount);
    return out.take();
}

// Reads 32-bit word `word` of record `record` from the flat buffer.
int32_t Word(const std::vector<uint8_t>& bytes, size_t record, size_t word) {
    return static_cast<int32_t>(Wire_LoadU32(bytes.data() + record * kBehaviourRecordSize + word * 4));
}

TEST_F(BehaviourTest, NumberingVisitsChildrenFirstAndSavingWritesDepthFirst) {
    const SampleTree t = BuildSample(object);
    const std::vector<uint8_t> bytes = SaveObjectTree(object);
    EXPECT_EQ(t.a1->serial, 0);
    EXPECT_EQ(t.a2->serial, 1);
    EXPECT_EQ(t.a->serial, 2);
    EXPECT_EQ(t.b->serial, 3);
    EXPECT_EQ(root->serial, 4);
    ASSERT_EQ(bytes.size(), 4 * kBehaviourRecordSize);
    struct Expected {
        int32_t next, prev, parent, firstChild, childCount, routine, depth, code, data0, serial;
    };
    // Records come out depth-first (a, a1, a2, b) with links as serials. a and b are each other's
    // next and previous, as are a1 and a2, and a's first child is a1 (0). A -1 marks no child or
    // no routine, and a1's routine, pushed from index 79, is written as 65.
    const Expected expected[] = {
        {3, 3, 4, 0, 2, 62, 1, 10, 0, 2},
        {1, 1, 2, -1, 0, 65, 2, 11, 0, 0},
        {0, 0, 2, -1, 0, 91, 2, 12, 1234, 1},
        {2, 2, 4, -1, 0, -1, 1, 13, 0, 3},
    };
    for (size_t r = 0; r < 4; ++r) {
        const Expected& e = expected[r];
        const int32_t words[] = {e.next, e.prev, e.parent, e.firstChild, e.childCount, e.routine};
        for (size_t w = 0; w < 6; ++w) EXPECT_EQ(Word(bytes, r, w), words[w]) << "record " << r << " word " << w;
        EXPECT_EQ(Word(bytes, r, 7), e.depth) << r;
        EXPECT_EQ(Word(bytes, r, 8), e.code) << r;
        EXPECT_EQ(Word(bytes, r, 9), e.data0) << r;
        EXPECT_EQ(Word(bytes, r, 13), e.serial) << r;
    }
}

TEST_F(BehaviourTest, ASavedTreeReadsBackWithItsCurrentNode) {
    BuildSample(object);
    const std::vector<uint8_t> bytes = SaveObjectTree(object);
    WorldObject* copy = Obj_Create(OBJ_SHIP);
    Reader in(bytes);
    // The loader gets the root count 2 and current serial 1, so a2 becomes current again. The
    // whole buffer is consumed, and resaving the copy reproduces the same bytes.
    ASSERT_TRUE(Behav_LoadObjectTree(in, &copy->root, 2, 1));
    EXPECT_EQ(in.remaining(), 0u);
    BehaviourNode* a = copy->root.firstChild;
    ASSERT_EQ(copy->root.childCount, 2u);
    ASSERT_EQ(a->childCount, 2u);
    EXPECT_EQ(a->routine, Behav_RoutineAt(62));
    EXPECT_EQ(a->firstChild->routine, Behav_RoutineAt(65)) << "index 79 reads back as the routine of 65";
    EXPECT_EQ(a->firstChild->next->data[1], -5);
    EXPECT_EQ(a->next->orderCode, 13);
    EXPECT_EQ(a->next->routine, nullptr);
    EXPECT_EQ(copy->root.current, a->firstChild->next);
    EXPECT_EQ(copy->root.depth, 2u);
    EXPECT_EQ(SaveObjectTree(copy), bytes);
}

TEST_F(BehaviourTest, TargetsAreSavedBySaveIdAndADestroyedOneAsNone) {
    WorldObject* live = Obj_Create(OBJ_SHIP);
    WorldObject* gone = Obj_Create(OBJ_SHIP);
    live->saveId = 7;
    gone->saveId = 8;
    // A limit of 1 starts a fresh tree with live's node, and gone's node goes after it.
    Behav_PushTypeTarget(object, live, 1, 0, 1, 0);
    Behav_PushTypeTarget(object, gone, 2, BEHAV_INSERT_AFTER, kBehavNoLimit, 0);
    Obj_Destroy(gone);
    const std::vector<uint8_t> bytes = SaveObjectTree(object);
    // The live target saves its saveId 7 in word 9. The destroyed one saves -1 there and 0 in word
    // 10, and loads back as no target. A current serial of -1 leaves no current node.
    EXPECT_EQ(Word(bytes, 0, 9), 7);
    EXPECT_EQ(Word(bytes, 1, 9), -1);
    EXPECT_EQ(Word(bytes, 1, 10), 0);
    WorldObject* copy = Obj_Create(OBJ_SHIP);
    Reader in(bytes);
    ASSERT_TRUE(Behav_LoadObjectTree(in, &copy->root, 2, -1));
    EXPECT_EQ(Obj_Resolve(copy->root.firstChild->target), live);
    EXPECT_EQ(Obj_Resolve(copy->root.firstChild->next->target), nullptr);
    EXPECT_EQ(copy->root.current, nullptr);
}

// A record of the given depth whose children (when childCount > 0) follow it.
void WriteRecord(Writer& out, uint32_t depth, uint32_t childCount, int32_t routine = 5) {
    // Writes fourteen 32-bit words: three -1 links, a first child of 0 when children follow (else
    // -1), the child count, the routine index, a zero word, the depth, five zero words and serial
    // 0.
    out.i32(-1);
    out.i32(-1);
    out.i32(-1);
    out.i32(childCount > 0 ? 0 : -1);
    out.u32(childCount);
    out.i32(routine);
    out.u32(0);
    out.u32(depth);
    out.zeros(5 * 4);
    out.i32(0);
}

struct RefusedTree {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t count;
};

// Each entry pairs bytes with the root count the loader is given. The last needs no bytes, because
// its count alone exceeds kMaxTreeNodes.
std::vector<RefusedTree> RefusedTrees() {
    std::vector<RefusedTree> trees;
    Writer cut;
    WriteRecord(cut, 1, 0);
    std::vector<uint8_t> cutBytes = cut.take();
    cutBytes.resize(30);
    trees.push_back({"a record cut short", cutBytes, 1});
    Writer wrongDepth;
    WriteRecord(wrongDepth, 1, 1);
    WriteRecord(wrongDepth, 3, 0);
    trees.push_back({"a child two levels below its parent", wrongDepth.take(), 1});
    Writer deep;
    // Every record claims one child, so the chain reaches depth kMaxTreeDepth + 1.
    for (uint32_t depth = 1; depth <= kMaxTreeDepth + 1; ++depth) WriteRecord(deep, depth, 1);
    trees.push_back({"a chain deeper than the limit", deep.take(), 1});
    Writer many;
    WriteRecord(many, 1, 0xFFFFFFF0u);
    trees.push_back({"a child count beyond the limit", many.take(), 1});
    Writer fewer;
    WriteRecord(fewer, 1, 0);
    trees.push_back({"fewer records than the count", fewer.take(), 3});
    trees.push_back({"a root count beyond the limit", {}, kMaxTreeNodes + 1});
    return trees;
}

TEST_F(BehaviourTest, HostileTreesAreRefusedAndLeaveNothingBehind) {
    for (const RefusedTree& tree : RefusedTrees()) {
        // Push(1) leaves exactly one live node before each load. A refused load empties the root
        // and frees that node too, so the live count must end one below its starting value. Both
        // the standalone check and the full load must refuse.
        Push(1, Running);
        Reader in(tree.bytes);
        const uint32_t total = gBehaviourNodeTotal;
        const uint32_t free = gBehaviourFreeCount;
        Reader check(tree.bytes);
        EXPECT_FALSE(Behav_CheckSavedTree(check, tree.count)) << tree.name;
        EXPECT_FALSE(Behav_LoadObjectTree(in, root, tree.count, 0)) << tree.name;
        EXPECT_EQ(root->firstChild, nullptr) << tree.name;
        EXPECT_EQ(root->childCount, 0u) << tree.name;
        EXPECT_EQ(root->current, nullptr) << tree.name;
        EXPECT_EQ(gBehaviourNodeTotal - gBehaviourFreeCount, total - free - 1) << tree.name << ": no node kept";
    }
}

// What a save keeps is what its check reads back: a chain as deep as the limit, not one deeper.
TEST_F(BehaviourTest, ATreeSavesUpToTheDepthLimit) {
    // The empty tree and a chain of exactly kMaxTreeDepth pushes pass. One push more fails,
    // matching the deep chain the loader refuses.
    EXPECT_TRUE(Behav_TreeSaves(root)) << "an empty tree";
    for (uint32_t depth = 1; depth <= kMaxTreeDepth; ++depth) Push(kBehavNoLimit, Running);
    EXPECT_TRUE(Behav_TreeSaves(root));
    Push(kBehavNoLimit, Running);
    EXPECT_FALSE(Behav_TreeSaves(root));
}

TEST_F(BehaviourTest, OutOfRangeRoutineIndexesReadAsNone) {
    Writer out;
    // Each of the three indexes loads as a null routine, and the load itself still succeeds.
    WriteRecord(out, 1, 0, 110);
    WriteRecord(out, 1, 0, -7);
    WriteRecord(out, 1, 0, 37);
    const std::vector<uint8_t> bytes = out.take();
    Reader in(bytes);
    ASSERT_TRUE(Behav_LoadObjectTree(in, root, 3, -1));
    BehaviourNode* node = root->firstChild;
    for (int i = 0; i < 3; ++i, node = node->next) EXPECT_EQ(node->routine, nullptr) << i;
}
}  // namespace
