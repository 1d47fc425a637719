// Walks over the tree below a node. A hostile file can link children into cycles or share them
// between parents, so every walk visits each node once.
#include <unordered_set>
#include <vector>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/sprite_bank.h"

namespace {
// Calls visit(node) on the node and the nodes below it, children in order, depth first, until
// visit returns false.
template <typename Node, typename Visit>
void WalkTree(Node* root, Visit visit) {
    // An explicit stack is used, so a deep tree read from a file does not deepen the call stack.
    std::vector<Node*> pending = {root};
    std::unordered_set<const AnimNode*> seen;
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        // A node reached a second time, through a shared child or a cycle, is skipped; this is
        // what ends any cycle.
        if (!seen.insert(node).second) continue;
        if (!visit(*node)) return;
        // A leaf's children are never followed, even when its childCount is positive.
        if (Anim_Kind(*node) == ANIM_KIND_LEAF) continue;
        // Children are pushed last to first, so the first child is popped first.
        for (int32_t i = node->childCount - 1; i >= 0; --i) pending.push_back(node->firstChild + i);
    }
}

bool ResolveLeaf(AnimNode& leaf, SpriteBank& sprites) {
    // An already resolved leaf, or one with children, is refused.
    if (!(leaf.flags & ANIM_UNRESOLVED) || leaf.childCount > 0) return false;
    if (leaf.entryIndex >= sprites.entries.size()) return false;
    SpriteBankEntry& entry = sprites.entries[leaf.entryIndex];
    // The frame index is checked against the entry's frameCount before loading and against the
    // loaded frames afterwards.
    if (leaf.frameIndex >= entry.frameCount || !Sprite_LoadEntry(&entry)) return false;
    if (leaf.frameIndex >= entry.frames.size()) return false;
    leaf.sprite = &entry.frames[leaf.frameIndex];
    leaf.flags &= static_cast<uint16_t>(~ANIM_UNRESOLVED);
    return true;
}
}  // namespace

bool Anim_ResolveNode(AnimNode* node, SpriteBank* sprites) {
    if (!node || !sprites) return false;
    uint16_t kind = Anim_Kind(*node);
    if (kind == ANIM_KIND_LEAF) return ResolveLeaf(*node, *sprites);
    if (kind != ANIM_KIND_LIST && kind != ANIM_KIND_GROUP) return false;
    // Failures of single leaves are ignored; a list or group always returns true.
    WalkTree(node, [sprites](AnimNode& below) {
        if (Anim_Kind(below) == ANIM_KIND_LEAF) ResolveLeaf(below, *sprites);
        return true;
    });
    return true;
}

void Anim_GetMinOffsets(const AnimNode* node, int32_t* minX, int32_t* minY) {
    if (!node) return;
    WalkTree(node, [minX, minY](const AnimNode& below) {
        if (Anim_Kind(below) != ANIM_KIND_LEAF) return true;
        // Values are only ever lowered. For example, starting at 0 with leaves at x 5 and -3
        // leaves -3.
        if (minX && below.x < *minX) *minX = below.x;
        if (minY && below.y < *minY) *minY = below.y;
        return true;
    });
}

bool Anim_NodeSize(const AnimNode* node, int32_t* width, int32_t* height) {
    const SpriteFrame* found = nullptr;
    if (node) {
        WalkTree(node, [&found](const AnimNode& below) {
            if (Anim_Kind(below) == ANIM_KIND_LEAF && below.sprite) found = below.sprite;
            // Returning false stops the walk at the first leaf that has a sprite.
            return !found;
        });
    }
    if (width) *width = found ? found->width : 0;
    if (height) *height = found ? found->height : 0;
    return found != nullptr;
}
