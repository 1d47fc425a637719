#pragma once
// Small navigation networks for the route tests, written by the network's own writers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "ships/nav_network.h"

// A chain of nodes 1..count-1 along x, node i at origin + i x spacing, each linked to both
// neighbours.
inline std::vector<NavNode> NavChain(size_t count, int32_t spacing = 100000, int32_t y = 50000000,
                                     int32_t origin = 10000000) {
    std::vector<NavNode> nodes(count);
    for (size_t i = 1; i < count; ++i) {
        nodes[i].index = static_cast<int32_t>(i);
        nodes[i].x = origin + static_cast<int32_t>(i) * spacing;
        nodes[i].y = y;
        size_t slot = 0;
        if (i > 1) nodes[i].neighbours[slot++] = static_cast<int32_t>(i - 1);
        if (i + 1 < count) nodes[i].neighbours[slot] = static_cast<int32_t>(i + 1);
    }
    return nodes;
}

// Writes path and its ".roo" beside it: blobs, or the matrix when asMatrix.
inline void WriteNetwork(const std::string& path, const std::vector<NavNode>& nodes, bool asMatrix = false) {
    const std::string folder = path.substr(0, path.rfind('/'));
    File_CreateFolder(folder);
    File_Write(path, Nav_EncodeNodeFile(nodes));
    const std::vector<uint16_t> hops = Nav_BuildNextHopTable(nodes);
    const auto count = static_cast<uint32_t>(nodes.size());
    File_Write(Nav_RouteFilePath(path), asMatrix ? Nav_EncodeRouteMatrix(hops) : Nav_EncodeRouteBlobs(hops, count));
}

// The blobs form of a route file with the given blobs.
inline std::vector<uint8_t> RouteFile(uint32_t count, const std::vector<std::vector<uint8_t>>& blobs) {
    Writer writer;
    writer.text("1OOR");
    writer.u32(count);
    for (const auto& blob : blobs) {
        writer.u32(static_cast<uint32_t>(blob.size()));
        writer.bytes(blob);
    }
    return writer.take();
}
