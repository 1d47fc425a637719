#pragma once
// Builds animation banks in memory for tests: nodes are sized once, then linked by index.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/anim_bank.h"

// n nodes, each its own one-node sibling ring.
inline void AnimFixture_Nodes(AnimBank& bank, size_t n) {
    bank.nodes.assign(n, AnimNode{});
    for (AnimNode& node : bank.nodes) node.next = node.prev = &node;
}

// Nodes [first, first + count) become the children of parent, consecutive and in a ring.
inline void AnimFixture_Children(AnimBank& bank, size_t parent, size_t first, int32_t count) {
    AnimNode* base = bank.nodes.data();
    base[parent].firstChild = base + first;
    base[parent].childCount = count;
    for (int32_t i = 0; i < count; ++i) {
        base[first + i].next = base + first + (i + 1) % count;
        base[first + i].prev = base + first + (i + count - 1) % count;
    }
}

// One animation (node 0) of `frames` frames (nodes 1..frames), frame i holding one leaf part
// (node frames + 1 + i) that names sprite entry 0, frame i, at offset (i, -i). Frame i has tag
// 100 + i.
inline void AnimFixture_Strip(AnimBank& bank, int32_t frames, int32_t frameTicks, int32_t animTicks,
                              uint16_t animFlags) {
    size_t n = static_cast<size_t>(frames);
    AnimFixture_Nodes(bank, 1 + 2 * n);
    bank.animCount = 1;
    bank.nodes[0].ticks = animTicks;
    bank.nodes[0].flags = animFlags;
    AnimFixture_Children(bank, 0, 1, frames);
    for (size_t i = 0; i < n; ++i) {
        AnimNode& frame = bank.nodes[1 + i];
        frame.ticks = frameTicks;
        frame.tag = 100 + static_cast<int32_t>(i);
        AnimFixture_Children(bank, 1 + i, 1 + n + i, 1);
        AnimNode& leaf = bank.nodes[1 + n + i];
        leaf.flags = ANIM_KIND_LEAF | ANIM_UNRESOLVED;
        leaf.frameIndex = static_cast<uint16_t>(i);
        leaf.x = static_cast<int32_t>(i);
        leaf.y = -static_cast<int32_t>(i);
    }
}
