#pragma once
// Writing behaviour trees into a saved game and reading them back: nodes become 56-byte records
// with serials in place of links, routine indexes in place of routines and save ids in place of
// target objects.
#include <cstddef>
#include <cstdint>

class Reader;
class Writer;
struct BehaviourNode;

constexpr size_t kBehaviourRecordSize = 56;
// What a saved tree may hold; a tree beyond either limit is refused.
constexpr uint32_t kMaxTreeDepth = 64;
constexpr uint32_t kMaxTreeNodes = 4096;

// Numbers the nodes below a node from gBehaviourSerial, each child's subtree before the child.
void Behav_NumberNodes(BehaviourNode* node);
// Searches a ring of count nodes and their subtrees depth first; null when absent.
BehaviourNode* Behav_FindBySerial(BehaviourNode* first, uint32_t count, int32_t serial);
// Writes count nodes of a ring from first, each followed by its subtree.
void Behav_SaveTree(Writer& out, const BehaviourNode* first, uint32_t count);
// Reads count records as new last children of parent (and their children, recursively). False,
// with what was read left under the parent, when the records run out or do not form a tree.
bool Behav_LoadTree(Reader& in, BehaviourNode* parent, uint32_t count);
// Reads past count saved records and their subtrees, as a save's check does: false when they run
// out, their depths do not follow their parents', or the tree passes either limit.
bool Behav_CheckSavedTree(Reader& in, uint32_t count);
// Whether a save would keep the tree below this root: it is written as a save writes it and read
// back by the save's own check.
bool Behav_TreeSaves(const BehaviourNode* root);
// Replaces an object's tree with count saved records and makes the node of the saved current
// serial current. False, with an empty tree, for a refused tree.
bool Behav_LoadObjectTree(Reader& in, BehaviourNode* root, uint32_t count, int32_t currentSerial);
