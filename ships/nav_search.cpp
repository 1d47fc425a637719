/*
 * Node searches and route walks over a span of NavNode. The nearest-node searches share
 * NearestWhere, a filtered scan of nodes 1..N-1. The sector search has its own scan because it can
 * stop early. Both walks share Walk, which follows next hops from node to node. They differ only
 * in where a hop is read: the current node's route blob, or a flat N by N matrix.
 */
#include "ships/nav_search.h"

#include "engine/gfx/math.h"
#include "ships/nav_route_blob.h"

namespace {
constexpr uint32_t kSectorCloseDistance = 1024;

bool IsNode(std::span<const NavNode> nodes, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < nodes.size();
}

uint32_t DistanceTo(const NavNode& node, int32_t x, int32_t y) {
    return static_cast<uint32_t>(Math_ApproxDistance(x, y, node.x, node.y));
}

template <typename Accept>
int32_t NearestWhere(std::span<const NavNode> nodes, int32_t x, int32_t y, uint32_t* distance, Accept accept) {
    int32_t best = 0;
    // best == 0 lets the first accepted node win whatever its distance. Later nodes replace it
    // only when strictly nearer, so ties keep the lower index.
    uint32_t bestDistance = kNavFarDistance;
    for (size_t i = 1; i < nodes.size(); ++i) {
        if (!accept(static_cast<int32_t>(i))) continue;
        const uint32_t d = DistanceTo(nodes[i], x, y);
        if (best == 0 || d < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = d;
        }
    }
    if (distance) *distance = bestDistance;
    return best;
}

// Appends node to the list; false when the list is then full.
bool Append(std::span<int32_t> list, int32_t& written, int32_t node) {
    // Callers never enter with a full list: Walk checks that the list is non-empty, and stops as
    // soon as Append returns false.
    list[static_cast<size_t>(written++)] = node;
    return static_cast<size_t>(written) < list.size();
}

template <typename NextHop>
int32_t Walk(std::span<const NavNode> nodes, int32_t from, int32_t to, std::span<int32_t> list, NextHop nextHop) {
    if (!IsNode(nodes, from) || !IsNode(nodes, to) || list.empty()) return -1;
    int32_t written = 0;
    if (from == to) {
        list[0] = to;
        return 1;
    }
    int32_t current = from;
    for (;;) {
        if (!Append(list, written, current)) return -1;
        int32_t next = 0;
        // The walk ends with -1 on a missing route, a zero hop or a hop outside the network. A
        // looping table is not detected directly; it ends only when the list fills, also with -1.
        if (!nextHop(current, &next) || !IsNode(nodes, next) || next == 0) return -1;
        if (next == to) {
            // The goal goes into the slot Append left free, so no room check is needed. A full
            // kRouteListCapacity list can still take the goal as its last entry.
            list[static_cast<size_t>(written)] = to;
            return written + 1;
        }
        current = next;
    }
}
}  // namespace

int32_t Nav_FindNearestNode(std::span<const NavNode> nodes, int32_t x, int32_t y, uint32_t* distance) {
    return NearestWhere(nodes, x, y, distance, [](int32_t) { return true; });
}

int32_t Nav_FindNodeInSector(std::span<const NavNode> nodes, int32_t x, int32_t y, uint8_t angle, int32_t halfWidth,
                             uint32_t* distance) {
    // The sector is [angle - halfWidth, angle + halfWidth) in byte headings. Subtracting
    // sectorStart turns the wrapped range into one unsigned compare. With angle 2 and halfWidth 8,
    // the start is 250 and the width 16; heading 5 gives 11 < 16, so it is inside.
    const uint8_t sectorStart = static_cast<uint8_t>(angle - halfWidth);
    const uint8_t sectorWidth = static_cast<uint8_t>(2 * halfWidth);
    int32_t best = 0;
    uint32_t bestDistance = kNavNoDistance;
    for (size_t i = 1; i < nodes.size(); ++i) {
        const NavNode& node = nodes[i];
        const uint8_t heading = Math_HeadingTo(node.x / 16, node.y / 16, x / 16, y / 16);
        const uint32_t d = DistanceTo(node, x, y);
        if (static_cast<uint8_t>(heading - sectorStart) < sectorWidth) {
            if (d < bestDistance) {
                best = static_cast<int32_t>(i);
                bestDistance = d;
            }
        } else if (d < kSectorCloseDistance) {
            if (distance) *distance = 0;
            return static_cast<int32_t>(i);
        }
    }
    if (distance) *distance = bestDistance;
    return best;
}

int32_t Nav_FindNearestReachableNode(std::span<const NavNode> nodes, std::span<const uint16_t> matrix, int32_t x,
                                     int32_t y, int32_t from, uint32_t* distance) {
    const uint32_t count = static_cast<uint32_t>(nodes.size());
    return NearestWhere(nodes, x, y, distance,
                        [&](int32_t i) { return i == from || Nav_IsReachable(matrix, count, from, i); });
}

bool Nav_IsReachable(std::span<const uint16_t> matrix, uint32_t count, int32_t a, int32_t b) {
    if (a < 0 || b < 0 || static_cast<uint32_t>(a) >= count || static_cast<uint32_t>(b) >= count) return false;
    // Row a, column b of the row-major matrix. The size check makes a short matrix report
    // unreachable instead of reading past its end.
    const size_t entry = static_cast<size_t>(a) * count + static_cast<size_t>(b);
    return entry < matrix.size() && matrix[entry] != 0;
}

int32_t Nav_WalkRoute(std::span<const NavNode> nodes, int32_t from, int32_t to, std::span<int32_t> list) {
    return Walk(nodes, from, to, list, [&](int32_t current, int32_t* next) {
        const NavNode& node = nodes[static_cast<size_t>(current)];
        // A node with no blob, or whose blob covers no entry for `to`, stops the walk.
        return !node.routes.empty() && Nav_BlobNextHop(node.routes, current, to, next);
    });
}

int32_t Nav_WalkNextHopMatrix(std::span<const NavNode> nodes, std::span<const uint16_t> matrix, int32_t from,
                              int32_t to, std::span<int32_t> list) {
    const size_t count = nodes.size();
    // Only a full square matrix is walked; any other size returns -1 before any node is visited.
    if (matrix.size() != count * count) return -1;
    return Walk(nodes, from, to, list, [&](int32_t current, int32_t* next) {
        *next = matrix[static_cast<size_t>(current) * count + static_cast<size_t>(to)];
        return true;
    });
}
