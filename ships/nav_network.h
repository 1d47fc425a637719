#pragma once
// Navigation networks: graphs of designer-drawn nodes stored with a precomputed next-hop table
// (".nf" node files, ".roo" route files as per-node blobs or as a whole matrix), their loader and
// their writers. The sea chart and the current town's sea approach are the networks kept here.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ships/record_fields.h"

constexpr size_t kNavNeighbours = 16;
// A node flag: the node is the docking node of the town in its town byte.
constexpr uint16_t kNavNodeDocking = 0x2;

// Node 0 is a placeholder: nothing links to it and no search returns it.
struct NavNode {
    int32_t index = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::array<int32_t, kNavNeighbours> neighbours{};  // node numbers; 0 = none
    std::vector<uint8_t> routes;                       // the node's route blob; empty = none
    uint16_t markerCount = 0;                          // sighting markers standing on the node
    uint16_t flags = 0;                                // the file's flag byte
    uint8_t town = 0;                                  // the town byte, meaningful with kNavNodeDocking
};

// The node array of the sea chart ("data/nr/main.nf"), its count the vector's size.
extern std::vector<NavNode> gSeaChart;
// The current town's sea approach, loaded with the town's battle scene.
extern std::vector<NavNode> gTownApproach;

// Loads a ".nf" node file and its ".roo" route file into nodes (emptied first). False, nodes
// empty, when the node file is missing, foreign or refused (one diagnostic line). A refused route
// file leaves the network without routes. The matrix form is kept in *matrix when one is passed.
bool Nav_LoadNetwork(std::string_view path, std::vector<NavNode>& nodes, std::vector<uint16_t>* matrix);
void Nav_FreeNetwork(std::vector<NavNode>& nodes, std::vector<uint16_t>* matrix);
// Loads gSeaChart and sets each town's docking-node word from the chart's docking nodes.
bool Nav_LoadSeaChart(std::string_view path);
void Nav_FreeSeaChart();
// Replaces gTownApproach with the town's approach of the latest year at most the campaign year.
void Nav_LoadTownApproach(int32_t town);

// The 76-byte node record of a ".nf" file, field by field.
std::span<const RecordField<NavNode>> Nav_NodeRecordLayout();
constexpr uint32_t kNavNodeRecordSize = 76;
// The route file beside a node file: the part from the last "." replaced by ".roo".
std::string Nav_RouteFilePath(std::string_view nodePath);
// The ".nf" bytes of a node array (index, position, neighbours, flags and town byte).
std::vector<uint8_t> Nav_EncodeNodeFile(std::span<const NavNode> nodes);
// The all-pairs next-hop table [a x N + b] of shortest routes over the links (approximate
// distances); 0 where b cannot be reached, on the diagonal and in row and column 0.
std::vector<uint16_t> Nav_BuildNextHopTable(std::span<const NavNode> nodes);
// Gives every node its route blob from a next-hop table (networks built in memory).
void Nav_AttachRoutes(std::span<NavNode> nodes, std::span<const uint16_t> nextHops);
// The blob form of a route file ("1OOR"; empty above 16,384 nodes) and the headerless matrix form.
std::vector<uint8_t> Nav_EncodeRouteBlobs(std::span<const uint16_t> nextHops, uint32_t count);
std::vector<uint8_t> Nav_EncodeRouteMatrix(std::span<const uint16_t> nextHops);
