#pragma once
// Reads a ship's order ring from its current node on: each node's callback entry and order code.
#include <utility>
#include <vector>

#include "runtime/behaviour.h"
#include "runtime/behaviour_callbacks.h"
#include "ships/ship_object.h"

using RingEntry = std::pair<int32_t, int32_t>;  // callback entry, order code

inline std::vector<RingEntry> OrderRing(ShipObject* ship) {
    std::vector<RingEntry> ring;
    BehaviourNode* first = ship->header.root.current;
    BehaviourNode* node = first;
    while (node && ring.size() < 4096) {
        ring.emplace_back(Save_CallbackIndex(node->routine), node->orderCode);
        node = node->next;
        if (node == first) break;
    }
    return ring;
}

inline std::vector<int32_t> RingEntries(ShipObject* ship) {
    std::vector<int32_t> entries;
    for (const RingEntry& e : OrderRing(ship)) entries.push_back(e.first);
    return entries;
}
