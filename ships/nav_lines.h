#pragma once
// Line-of-sight tests over the sea mask and the terrain map, and the pruning that lets a route
// leave the network as early as the goal can be seen.
#include <cstdint>
#include <span>

#include "engine/platform/surface.h"
#include "ships/nav_network.h"

// Terrain classes that block a fleet's line (every class from 0 to 10 except 6).
constexpr uint32_t kRouteBlockingClasses = 0x7BF;

// Whether the line p1-p2 over the sea mask touches the sea and crosses no land between two
// stretches of sea. Cells outside the mask are land.
bool Route_IsClearAtSea(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Whether the terrain class at a point is outside the blocking mask (outside the map: clear).
bool Route_IsPointClear(const SurfaceDesc& terrain, int32_t x, int32_t y, uint32_t blockingMask);
// Tests points every step units from `from` toward `to` (the goal itself untested). On a blocked
// point, from and to are set to bracket the first obstacle and the result is false.
bool Route_WalkGrid(const SurfaceDesc& terrain, int32_t* fromX, int32_t* fromY, int32_t* toX, int32_t* toY,
                    uint32_t blockingMask, int32_t step);
// Shortens a route of sea-chart nodes between two points; the new count (0: sail straight).
int32_t Route_PrunePath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, std::span<int32_t> list, int32_t count);
int32_t Route_PrunePathOnGrid(const SurfaceDesc& terrain, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                              std::span<int32_t> list, int32_t count, uint32_t blockingMask, int32_t step);
// The same over another network's nodes, without the direct test.
int32_t Route_PrunePathInNetwork(std::span<const NavNode> nodes, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY,
                                 std::span<int32_t> list, int32_t count);
