#pragma once
// The route search the orders call, until the navigation network lands: node queries over the
// sea chart and the town approach, a route walk and the line tests. The stand-ins search the
// nodes one by one and route straight from the start node to the goal node.
#include <cstdint>

#include "ships/nav_chart.h"

const NavNode* SeaChartNodes();
int32_t SeaChartCount();
// The current town's sea approach; none while no town scene is loaded.
extern const NavNode* gTownApproach;
extern int32_t gTownApproachCount;

// Node indices from 1 (node 0 is never found); 0 and a distance of 0xFFFFFFFF when none.
int32_t Nav_FindNearestNode(const NavNode* nodes, int32_t count, int32_t x, int32_t y, uint32_t* outDistance);
int32_t Nav_FindNodeInSector(const NavNode* nodes, int32_t count, int32_t x, int32_t y, uint8_t angle,
                             int32_t halfWidth, uint32_t* outDistance);
// Writes the nodes from `from` to `to`; -1 when either is outside the network.
int32_t Nav_WalkRoute(const NavNode* nodes, int32_t count, int32_t from, int32_t to, int32_t* list,
                      int32_t capacity);
bool Route_IsClearAtSea(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
bool Route_WalkGrid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t blockingMask, int32_t step);
// The new count of the list once the nodes the ship can pass by are left out.
int32_t Route_PrunePath(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* list, int32_t count);
int32_t Route_PrunePathOnGrid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* list, int32_t count,
                              uint32_t blockingMask, int32_t step);
int32_t Route_PrunePathInNetwork(const NavNode* nodes, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t* list, int32_t count);
