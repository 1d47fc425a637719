/*
 * Node queries, a route walk and line tests over plain node arrays. Both node searches go through
 * FindNode, which scans nodes 1..count-1 in order and keeps the first strictly nearer node that
 * passes its filter, so node 0 is never returned. The route walk writes only its end nodes. The
 * prune functions keep or drop the whole list on one straight-line test over explored world.
 */
#include "ships/nav_pending.h"

#include <cstdlib>

#include "engine/gfx/math.h"
#include "runtime/campaign_map.h"

const NavNode* gTownApproach = nullptr;
int32_t gTownApproachCount = 0;

namespace {
// The starting best distance: any real distance compares below it, and it is reported unchanged
// when no node passes the filter.
constexpr uint32_t kNoDistance = 0xFFFFFFFFu;
constexpr int32_t kLineStep = 40960;

template <typename Accept>
int32_t FindNode(const NavNode* nodes, int32_t count, int32_t x, int32_t y, uint32_t* outDistance, Accept accept) {
    int32_t best = 0;
    uint32_t bestDistance = kNoDistance;
    // A null array behaves like an empty one: the result is 0 with kNoDistance.
    for (int32_t i = 1; nodes && i < count; ++i) {
        if (!accept(nodes[i])) continue;
        const auto d = static_cast<uint32_t>(Math_ApproxDistance(x, y, nodes[i].x, nodes[i].y));
        // Strict less-than keeps the lower index on equal distances.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (outDistance) *outDistance = bestDistance;
    return best;
}
}  // namespace

const NavNode* SeaChartNodes() { return gSeaChart.data(); }
int32_t SeaChartCount() { return static_cast<int32_t>(gSeaChart.size()); }

int32_t Nav_FindNearestNode(const NavNode* nodes, int32_t count, int32_t x, int32_t y, uint32_t* outDistance) {
    return FindNode(nodes, count, x, y, outDistance, [](const NavNode&) { return true; });
}

int32_t Nav_FindNodeInSector(const NavNode* nodes, int32_t count, int32_t x, int32_t y, uint8_t angle,
                             int32_t halfWidth, uint32_t* outDistance) {
    return FindNode(nodes, count, x, y, outDistance, [&](const NavNode& node) {
        // Heading from the node toward the query point. Casting the difference to int8 wraps it
        // into -128..127, so a sector across heading 0 still matches. With h = 250 and angle = 5,
        // 245 becomes -11, which passes a halfWidth of 11.
        const uint8_t h = Math_HeadingTo(node.x / 16, node.y / 16, x / 16, y / 16);
        return std::abs(static_cast<int8_t>(h - angle)) <= halfWidth;
    });
}

int32_t Nav_WalkRoute(const NavNode*, int32_t count, int32_t from, int32_t to, int32_t* list, int32_t capacity) {
    // A list with room for fewer than two entries is refused, even when from equals to.
    if (from <= 0 || from >= count || to <= 0 || to >= count || capacity < 2) return -1;
    list[0] = from;
    if (from == to) return 1;
    list[1] = to;
    return 2;
}

bool Route_IsClearAtSea(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int64_t length = Math_Distance(x1, y1, x2, y2);
    // steps is at least 1, so both endpoints are tested even on a zero-length line. The 64-bit
    // products keep (x2 - x1) * i from overflowing.
    const int64_t steps = length / kLineStep + 1;
    for (int64_t i = 0; i <= steps; ++i) {
        const auto x = static_cast<int32_t>(x1 + (static_cast<int64_t>(x2) - x1) * i / steps);
        const auto y = static_cast<int32_t>(y1 + (static_cast<int64_t>(y2) - y1) * i / steps);
        if (!Camp_IsExploredWorld(x, y)) return false;
    }
    return true;
}

bool Route_WalkGrid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t, int32_t) {
    return Route_IsClearAtSea(x1, y1, x2, y2);
}

int32_t Route_PrunePath(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t*, int32_t count) {
    // A clear line drops every listed node (count 0). Otherwise the list is kept whole.
    return Route_IsClearAtSea(x1, y1, x2, y2) ? 0 : count;
}

int32_t Route_PrunePathOnGrid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* list, int32_t count,
                              uint32_t, int32_t) {
    return Route_PrunePath(x1, y1, x2, y2, list, count);
}

int32_t Route_PrunePathInNetwork(const NavNode*, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* list,
                                 int32_t count) {
    return Route_PrunePath(x1, y1, x2, y2, list, count);
}
