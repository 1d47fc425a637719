#pragma once
// Berths: the sea-chart nodes where arriving fleets lie in a town, with the heading the ships take
// and the direction in which they line up, read from "Data/Econ/DockingNodes.txt".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kBerthPlaces = 85;
constexpr const char* kDockingNodesPath = "Data/Econ/DockingNodes.txt";

struct DockingNode {
    uint8_t town = 0;
    int32_t node = 0;       // sea-chart node: the berth's position
    uint8_t heading = 0;    // the file's direction x 32
    int32_t occupied = 0;   // non-zero: taken
    uint8_t formation = 0;  // direction 0..7 in which the fleet's ships line up
};

struct TownBerths {
    std::vector<DockingNode> nodes;
    int32_t overflow = 0;  // fleets that found no free berth
};

// Towns 0..79 and the home countries 80..84.
extern std::array<TownBerths, kBerthPlaces> gDockingNodes;

// 1 when the file was read whole; 0, every place without berths, when it is missing or refused
// (a bad or missing number, a count outside 0..32,767 or a node outside the loaded sea chart),
// with one diagnostic line for a refused file.
int32_t Nav_LoadDockingNodes(std::string_view path);
void Nav_FreeDockingNodes();
// The text of the file for the current berths (the writer beside the reader).
std::string Nav_EncodeDockingNodes();
