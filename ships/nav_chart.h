#pragma once
// What the ship code needs of the sea chart and the towns' berths until the navigation network
// and the docking nodes are loaded.
#include <array>
#include <cstdint>
#include <vector>

struct NavNode {
    int32_t x = 0;
    int32_t y = 0;
    uint16_t markerCount = 0;  // sighting markers standing on the node
};

struct DockingNode {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t heading = 0;
    int32_t occupied = 0;  // non-zero: taken
};

struct TownBerths {
    std::vector<DockingNode> nodes;
    int32_t overflow = 0;  // fleets that found no free berth
};

extern std::vector<NavNode> gSeaChart;
extern std::array<TownBerths, 80> gDockingNodes;
