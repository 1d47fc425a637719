#pragma once
// Queries and route walks over a navigation network: the nearest node, the nearest node in a
// sector, and the walk from node to node along the stored next hops.
#include <cstdint>
#include <span>

#include "ships/nav_network.h"

// The capacity of a caller's route list.
constexpr size_t kRouteListCapacity = 1024;
// The "none" distance of the sector search, compared unsigned.
constexpr uint32_t kNavNoDistance = 0xFFFFFFFFu;
constexpr uint32_t kNavFarDistance = 0x7FFFFFFFu;

// Nearest of nodes 1..N-1 (ties keep the lower index); 0 with kNavFarDistance below two nodes.
int32_t Nav_FindNearestNode(std::span<const NavNode> nodes, int32_t x, int32_t y, uint32_t* distance);
// Nearest node within halfWidth byte steps either side of angle (headings taken on coordinates
// divided by 16); a node outside the sector closer than 1,024 units is returned at once with
// distance 0. 0 with kNavNoDistance when none.
int32_t Nav_FindNodeInSector(std::span<const NavNode> nodes, int32_t x, int32_t y, uint8_t angle, int32_t halfWidth,
                             uint32_t* distance);
// As the nearest-node search, over the nodes the matrix reaches from `from` (and `from` itself).
int32_t Nav_FindNearestReachableNode(std::span<const NavNode> nodes, std::span<const uint16_t> matrix, int32_t x,
                                     int32_t y, int32_t from, uint32_t* distance);
bool Nav_IsReachable(std::span<const uint16_t> matrix, uint32_t count, int32_t a, int32_t b);
// Writes from, the nodes between and to into list; the number written, or -1 when a node has no
// routes, the list fills up or from or to is not a node.
int32_t Nav_WalkRoute(std::span<const NavNode> nodes, int32_t from, int32_t to, std::span<int32_t> list);
int32_t Nav_WalkNextHopMatrix(std::span<const NavNode> nodes, std::span<const uint16_t> matrix, int32_t from,
                              int32_t to, std::span<int32_t> list);
