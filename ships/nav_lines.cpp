/*
 * Tests lines of sight over the coarse sea mask, by a Bresenham walk through its cells, or over
 * the terrain map, by sampling points a fixed step apart. Either test is used to shorten a route
 * of node indices: the route ends at the first node that sees the goal and starts past the nodes
 * the start point can skip. Node positions come from gSeaChart unless a network is passed.
 */
#include "ships/nav_lines.h"

#include <cstdlib>

#include "runtime/campaign_map.h"
#include "runtime/terrain_map.h"

namespace {
struct Cell {
    int32_t x = 0;
    int32_t y = 0;
};

// Truncating, as the mask is marked; points left of or above the world fall outside it.
int32_t CellCoordinate(int32_t value, int32_t cells, int32_t extent) {
    // Floors instead of truncating toward zero for negative values, in 64 bits: with cells 4 and
    // extent 10, -1 gives cell -1 rather than 0, and 25 gives 10.
    const int64_t scaled = int64_t{value} * cells;
    return static_cast<int32_t>(scaled < 0 ? (scaled - extent + 1) / extent : scaled / extent);
}

Cell CellOf(int32_t x, int32_t y) {
    return {CellCoordinate(x, kSeaMaskWidth, kWorldWidth), CellCoordinate(y, kSeaMaskHeight, kWorldHeight)};
}

bool IsSea(Cell cell) { return Camp_IsExploredCell(cell.x, cell.y); }

bool PointOnSea(int32_t x, int32_t y) { return IsSea(CellOf(x, y)); }

// Follows the stretches of sea and land along a line: a sea cell after land that followed sea
// spoils the line.
struct SeaLine {
    bool seaMet = false;
    bool landAfterSea = false;
    bool spoiled = false;

    // Land, sea, land, sea spoils at the fourth cell; land before the first sea never counts.
    void Visit(bool sea) {
        if (sea && landAfterSea) spoiled = true;
        if (sea) seaMet = true;
        if (!sea && seaMet) landAfterSea = true;
    }
};

struct PointPos {
    int32_t x = 0;
    int32_t y = 0;
};

template <typename Sees>
int32_t Prune(PointPos from, PointPos to, std::span<int32_t> list, int32_t count, bool seaRules, Sees sees,
              std::span<const NavNode> nodes) {
    auto position = [&](int32_t k) {
        const int32_t node = list[static_cast<size_t>(k)];
        if (node < 0 || static_cast<size_t>(node) >= nodes.size()) return PointPos{};
        return PointPos{nodes[static_cast<size_t>(node)].x, nodes[static_cast<size_t>(node)].y};
    };
    if (!seaRules || PointOnSea(to.x, to.y)) {
        const int32_t n = count;
        // Every node whose predecessor sees the goal lowers count, and the last to do so is the
        // smallest; with count 5 and nodes 1 and 3 seeing the goal, count ends at 2.
        for (int32_t k = n - 1; k >= 1; --k) {
            if (sees(position(k - 1), to)) count = k;
        }
    }
    if (!seaRules || PointOnSea(from.x, from.y)) {
        int32_t i = 1;
        // When the start sees node i, nodes 0 to i-1 are shifted out and the scan resumes at the
        // same i in the shortened list: of old nodes 0 to 4 with node 2 seen, old 2, 3 and 4
        // remain, and old 4 is tested next.
        while (i < count) {
            if (!sees(from, position(i))) {
                ++i;
                continue;
            }
            for (int32_t j = i; j < count; ++j) list[static_cast<size_t>(j - i)] = list[static_cast<size_t>(j)];
            count -= i;
        }
    }
    return count;
}

int32_t ClampedCount(std::span<int32_t> list, int32_t count) {
    return count > static_cast<int32_t>(list.size()) ? static_cast<int32_t>(list.size()) : count;
}
}  // namespace

bool Route_IsClearAtSea(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const Cell start = CellOf(x1, y1);
    const Cell end = CellOf(x2, y2);
    const int32_t dx = std::abs(end.x - start.x);
    const int32_t dy = std::abs(end.y - start.y);
    const int32_t sx = end.x < start.x ? -1 : 1;
    const int32_t sy = end.y < start.y ? -1 : 1;
    // The axis with the larger difference steps every time; y on equal differences.
    const bool xMajor = dx > dy;
    const int32_t major = xMajor ? dx : dy;
    const int32_t minor = xMajor ? dy : dx;
    SeaLine line;
    Cell cell = start;
    int32_t error = 2 * minor - major;
    // Only the major-axis cells before the end are visited; the end cell is judged on its own
    // below, and a start equal to the end visits nothing.
    for (int32_t i = 0; i < major; ++i) {
        line.Visit(IsSea(cell));
        if (line.spoiled) return false;
        if (error > 0) {
            (xMajor ? cell.y : cell.x) += xMajor ? sy : sx;
            error -= 2 * major;
        }
        (xMajor ? cell.x : cell.y) += xMajor ? sx : sy;
        error += 2 * minor;
    }
    // Ending on land is clear only if the line met sea. Ending on sea, any land after sea fails:
    // sea, land, sea fails, while land, sea passes.
    if (!IsSea(end)) return line.seaMet;
    return !line.landAfterSea;
}

bool Route_IsPointClear(const SurfaceDesc& terrain, int32_t x, int32_t y, uint32_t blockingMask) {
    int32_t mapX = -1;
    int32_t mapY = -1;
    if (!Terrain_WorldToMap(x, y, &mapX, &mapY, false)) return true;
    if (!terrain.pixels || mapX < 0 || mapY < 0 || mapX >= terrain.width || mapY >= terrain.height) return true;
    const uint8_t code =
        terrain.pixels[static_cast<size_t>(mapY) * static_cast<size_t>(terrain.pitch) + static_cast<size_t>(mapX)];
    return (blockingMask & (1u << Terrain_ClassOfCode(code))) == 0;
}

bool Route_WalkGrid(const SurfaceDesc& terrain, int32_t* fromX, int32_t* fromY, int32_t* toX, int32_t* toY,
                    uint32_t blockingMask, int32_t step) {
    // A step of zero or less tests only the start point.
    if (step <= 0) return Route_IsPointClear(terrain, *fromX, *fromY, blockingMask);
    const int64_t dx = int64_t{*toX} - *fromX;
    const int64_t dy = int64_t{*toY} - *fromY;
    const int64_t sx = dx > 0 ? step : dx < 0 ? -step : 0;
    const int64_t sy = dy > 0 ? step : dy < 0 ? -step : 0;
    // Step counts per axis decide the major axis: from (0,0) to (100,30) with step 10 they are 10
    // and 3, and x is sampled at 0, 10, ..., 80 before the remaining distance of 10 stops the
    // walk.
    const int64_t nx = std::llabs(dx) / step;
    const int64_t ny = std::llabs(dy) / step;
    const bool xMajor = ny < nx;
    const int64_t major = xMajor ? nx : ny;
    const int64_t minor = xMajor ? ny : nx;
    int64_t x = *fromX;
    int64_t y = *fromY;
    int64_t error = 2 * minor - major;
    bool blocked = false;
    while ((xMajor ? std::llabs(*toX - x) : std::llabs(*toY - y)) > step) {
        const bool clear = Route_IsPointClear(terrain, static_cast<int32_t>(x), static_cast<int32_t>(y), blockingMask);
        // The first blocked point becomes from, and the first clear point after it becomes to and
        // ends the walk; a walk still blocked at the end returns false with only from moved.
        if (!clear && !blocked) {
            blocked = true;
            *fromX = static_cast<int32_t>(x);
            *fromY = static_cast<int32_t>(y);
        } else if (clear && blocked) {
            *toX = static_cast<int32_t>(x);
            *toY = static_cast<int32_t>(y);
            return false;
        }
        if (error > 0) {
            (xMajor ? y : x) += xMajor ? sy : sx;
            error -= 2 * major;
        }
        (xMajor ? x : y) += xMajor ? sx : sy;
        error += 2 * minor;
    }
    return !blocked;
}

int32_t Route_PrunePath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, std::span<int32_t> list,
                        int32_t count) {
    if (count <= 0) return count;
    if (Route_IsClearAtSea(fromX, fromY, toX, toY)) return 0;
    const auto sees = [](PointPos a, PointPos b) { return Route_IsClearAtSea(a.x, a.y, b.x, b.y); };
    return Prune({fromX, fromY}, {toX, toY}, list, ClampedCount(list, count), true, sees, gSeaChart);
}

int32_t Route_PrunePathOnGrid(const SurfaceDesc& terrain, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                              std::span<int32_t> list, int32_t count, uint32_t blockingMask, int32_t step) {
    if (count <= 0) return count;
    // The points are copies, so the bracketing that Route_WalkGrid writes never reaches the
    // caller; without sea rules both pruning passes always run.
    const auto sees = [&](PointPos a, PointPos b) {
        return Route_WalkGrid(terrain, &a.x, &a.y, &b.x, &b.y, blockingMask, step);
    };
    if (sees({fromX, fromY}, {toX, toY})) return 0;
    return Prune({fromX, fromY}, {toX, toY}, list, ClampedCount(list, count), false, sees, gSeaChart);
}

int32_t Route_PrunePathInNetwork(std::span<const NavNode> nodes, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                                 std::span<int32_t> list, int32_t count) {
    if (count <= 0) return count;
    const auto sees = [](PointPos a, PointPos b) { return Route_IsClearAtSea(a.x, a.y, b.x, b.y); };
    return Prune({fromX, fromY}, {toX, toY}, list, ClampedCount(list, count), true, sees, nodes);
}
