/*
 * Returns the index of the chart node nearest to (x, y) by approximate distance, or -1 for an
 * empty chart; on a tie the lower index is kept.
 */
#include "economy/sea_nodes.h"

#include "engine/gfx/math.h"
#include "ships/nav_chart.h"

int32_t Nav_FindNearestSeaNode(int32_t x, int32_t y) {
    int32_t best = -1;
    int32_t bestDistance = 0;
    for (size_t i = 0; i < gSeaChart.size(); ++i) {
        const int32_t d = Math_ApproxDistance(x, y, gSeaChart[i].x, gSeaChart[i].y);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = d;
        }
    }
    return best;
}
