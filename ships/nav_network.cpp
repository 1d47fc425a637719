/*
 * Loads navigation networks: a node file of a magic word, a count and fixed records read through
 * one field table, each neighbour checked to lie inside the network. An optional route file beside
 * it is read next, either as per-node route blobs behind their own magic or as a bare
 * count-by-count next-hop matrix. A failed check leaves no nodes, or only no routes. Loading the
 * sea chart also sets each docked town's dock node, and a town's approach network is searched year
 * by year. The encoders and Nav_BuildNextHopTable produce the same formats for writing.
 */
#include "ships/nav_network.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <queue>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/gfx/math.h"
#include "runtime/clock.h"
#include "runtime/towns.h"
#include "ships/nav_route_blob.h"
#include "ships/record_fields.h"

std::vector<NavNode> gSeaChart;
// The approach network of the town last loaded; empty when none was found.
std::vector<NavNode> gTownApproach;

namespace {
// The magic and the count, two 32-bit words.
constexpr size_t kNodeHeaderSize = 8;
constexpr uint32_t kNodeMagic = 0x4E4F4433;   // "3DON"
constexpr uint32_t kRouteMagic = 0x524F4F31;  // "1OOR"
constexpr int32_t kFirstApproachYear = 1624;

void Refuse(std::string_view path, const char* what) {
    Debug_Printf("Navigation network %.*s refused: %s\n", static_cast<int>(path.size()), path.data(), what);
}

// The same table drives reading, Nav_EncodeNodeFile and Nav_NodeRecordLayout, so an edit here
// changes the file format on both sides; unused2 reads as zero and ignores what is written.
constexpr RecordField<NavNode> kNodeFields[] = {
    {"flags", 0, 1, 1, [](const NavNode& n, size_t) { return uint32_t{n.flags}; },
     [](NavNode& n, size_t, uint32_t v) { n.flags = static_cast<uint16_t>(v); }},
    {"town", 1, 1, 1, [](const NavNode& n, size_t) { return uint32_t{n.town}; },
     [](NavNode& n, size_t, uint32_t v) { n.town = static_cast<uint8_t>(v); }},
    {"unused2", 2, 2, 1, [](const NavNode&, size_t) { return 0u; }, [](NavNode&, size_t, uint32_t) {}},
    {"x", 4, 4, 1, [](const NavNode& n, size_t) { return static_cast<uint32_t>(n.x); },
     [](NavNode& n, size_t, uint32_t v) { n.x = static_cast<int32_t>(v); }},
    {"y", 8, 4, 1, [](const NavNode& n, size_t) { return static_cast<uint32_t>(n.y); },
     [](NavNode& n, size_t, uint32_t v) { n.y = static_cast<int32_t>(v); }},
    {"neighbours", 12, 4, kNavNeighbours,
     [](const NavNode& n, size_t i) { return static_cast<uint32_t>(n.neighbours[i]); },
     [](NavNode& n, size_t i, uint32_t v) { n.neighbours[i] = static_cast<int32_t>(v); }},
};

// A neighbour number outside the node array is refused: it would point past the nodes.
bool ReadNode(Reader& reader, int32_t index, uint32_t count, NavNode& node) {
    node.index = index;
    Fields_Read<NavNode>(reader, kNodeFields, node);
    for (int32_t neighbour : node.neighbours) {
        // The cast turns a negative neighbour into a huge number, so it is refused too.
        if (static_cast<uint32_t>(neighbour) >= count) return false;
    }
    return true;
}

bool ReadNodes(std::string_view path, std::span<const uint8_t> bytes, std::vector<NavNode>& nodes) {
    Reader reader(bytes);
    if (reader.u32() != kNodeMagic) return false;
    const uint32_t count = reader.u32();
    // reader.ok() is tested first, so the file has its 8 header bytes and the subtraction cannot
    // wrap; 10 nodes need exactly 8 + 10 × kNavNodeRecordSize bytes.
    if (!reader.ok() || count == 0 || (bytes.size() - kNodeHeaderSize) / kNavNodeRecordSize != count ||
        (bytes.size() - kNodeHeaderSize) % kNavNodeRecordSize != 0) {
        Refuse(path, "its node count disagrees with its size");
        return false;
    }
    nodes.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (!ReadNode(reader, static_cast<int32_t>(i), count, nodes[i])) {
            Refuse(path, "a neighbour lies outside the network");
            // Cleared so a refused file leaves no half-read network.
            nodes.clear();
            return false;
        }
    }
    return true;
}

bool ReadBlobs(Reader& reader, std::vector<NavNode>& nodes) {
    const uint32_t count = static_cast<uint32_t>(nodes.size());
    // The route file's own count must match the nodes; each blob is length-prefixed and checked
    // against its node's index and the count.
    if (reader.u32() != count) return false;
    for (NavNode& node : nodes) {
        const uint32_t length = reader.u32();
        const std::span<const uint8_t> blob = reader.take(length);
        if (!reader.ok() || !Nav_CheckRouteBlob(blob, node.index, count)) return false;
        node.routes.assign(blob.begin(), blob.end());
    }
    return true;
}

bool ReadMatrix(std::span<const uint8_t> bytes, uint32_t count, std::vector<uint16_t>& matrix) {
    const uint64_t entries = uint64_t{count} * count;
    // Exactly count squared 16-bit entries, 18 bytes for 3 nodes, each a node index below count.
    if (bytes.size() != entries * 2) return false;
    matrix.resize(entries);
    for (size_t i = 0; i < entries; ++i) {
        matrix[i] = Wire_LoadU16(&bytes[i * 2]);
        if (matrix[i] >= count) return false;
    }
    return true;
}

// Route files that fail their checks leave the network without routes.
void ReadRoutes(std::string_view path, std::vector<NavNode>& nodes, std::vector<uint16_t>* matrix) {
    const std::string routePath = Nav_RouteFilePath(path);
    const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(routePath);
    // A missing route file is no error; the network just has no routes.
    if (!bytes) return;
    Reader reader(*bytes);
    if (bytes->size() >= 4 && reader.u32() == kRouteMagic) {
        if (ReadBlobs(reader, nodes)) return;
        // Blobs already attached to earlier nodes are dropped with the rest.
        for (NavNode& node : nodes) node.routes.clear();
        Refuse(routePath, "its route blobs disagree with the nodes");
        return;
    }
    std::vector<uint16_t> table;
    if (!ReadMatrix(*bytes, static_cast<uint32_t>(nodes.size()), table)) {
        Refuse(routePath, "its next-hop matrix disagrees with the nodes");
        return;
    }
    // The matrix is checked even when the caller passes no place to keep it, as the sea chart
    // does.
    if (matrix) *matrix = std::move(table);
}

void SetDockingWords() {
    for (const NavNode& node : gSeaChart) {
        // Only docking nodes with a valid town count; a later node for the same town overrides an
        // earlier one.
        if ((node.flags & kNavNodeDocking) && node.town < kTownCount) gTowns[node.town].dockNode = node.index;
    }
}
}  // namespace

bool Nav_LoadNetwork(std::string_view path, std::vector<NavNode>& nodes, std::vector<uint16_t>* matrix) {
    // Freed first, so a failed load leaves the network empty; a refused route file still returns
    // true.
    Nav_FreeNetwork(nodes, matrix);
    const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    if (!bytes || !ReadNodes(path, *bytes, nodes)) return false;
    ReadRoutes(path, nodes, matrix);
    return true;
}

void Nav_FreeNetwork(std::vector<NavNode>& nodes, std::vector<uint16_t>* matrix) {
    nodes = {};
    if (matrix) *matrix = {};
}

bool Nav_LoadSeaChart(std::string_view path) {
    if (!Nav_LoadNetwork(path, gSeaChart, nullptr)) return false;
    SetDockingWords();
    return true;
}

void Nav_FreeSeaChart() { Nav_FreeNetwork(gSeaChart, nullptr); }

void Nav_LoadTownApproach(int32_t town) {
    Nav_FreeNetwork(gTownApproach, nullptr);
    if (town < 0 || town >= kTownCount) return;
    // Tried from the current year down to 1624, and the first file that loads wins: in 1640 the
    // 1640 file is tried, then 1639, and so on.
    for (int32_t year = gDate.year; year >= kFirstApproachYear; --year) {
        char path[128];
        std::snprintf(path, sizeof path, "data/nr/%s_%dS.nf", gTownFileNames[static_cast<size_t>(town)], year);
        if (Nav_LoadNetwork(path, gTownApproach, nullptr)) return;
    }
}

std::span<const RecordField<NavNode>> Nav_NodeRecordLayout() { return kNodeFields; }

std::string Nav_RouteFilePath(std::string_view nodePath) {
    const size_t dot = nodePath.rfind('.');
    // Only the suffix after the last dot is replaced: a_1630S.nf becomes a_1630S.roo, and a path
    // with no dot gains .roo.
    std::string path(nodePath.substr(0, dot == std::string_view::npos ? nodePath.size() : dot));
    return path + ".roo";
}

std::vector<uint8_t> Nav_EncodeNodeFile(std::span<const NavNode> nodes) {
    Writer writer;
    writer.u32(kNodeMagic);
    writer.u32(static_cast<uint32_t>(nodes.size()));
    for (const NavNode& node : nodes) Fields_Write<NavNode>(writer, kNodeFields, node);
    return writer.take();
}

std::vector<uint16_t> Nav_BuildNextHopTable(std::span<const NavNode> nodes) {
    const size_t count = nodes.size();
    // Node 0 is never a source, goal or neighbour, and an entry stays 0 where no route exists and
    // on the diagonal.
    std::vector<uint16_t> table(count * count, 0);
    // The links taken backwards: linkedFrom[b] holds every node with b among its neighbours.
    std::vector<std::vector<int32_t>> linkedFrom(count);
    for (size_t a = 1; a < count; ++a) {
        for (int32_t b : nodes[a].neighbours) {
            if (b > 0 && static_cast<size_t>(b) < count)
                linkedFrom[static_cast<size_t>(b)].push_back(static_cast<int32_t>(a));
        }
    }
    std::vector<int64_t> distance(count);
    using Item = std::pair<int64_t, int32_t>;
    // One search from every destination: the next hop from a is the neighbour through which a's
    // shortest distance to the destination runs.
    for (size_t goal = 1; goal < count; ++goal) {
        std::fill(distance.begin(), distance.end(), std::numeric_limits<int64_t>::max());
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        distance[goal] = 0;
        open.push({0, static_cast<int32_t>(goal)});
        while (!open.empty()) {
            const auto [d, b] = open.top();
            open.pop();
            const NavNode& via = nodes[static_cast<size_t>(b)];
            // A stale queue entry, superseded by a shorter distance, is skipped.
            if (d != distance[static_cast<size_t>(b)]) continue;
            for (int32_t a : linkedFrom[static_cast<size_t>(b)]) {
                const NavNode& from = nodes[static_cast<size_t>(a)];
                // A link costs the approximate distance between its ends; if node 3 links to 4 and
                // 4 to goal 5, row 3 gets 4 and row 4 gets 5 in column 5.
                const int64_t through = d + Math_ApproxDistance(from.x, from.y, via.x, via.y);
                if (through >= distance[static_cast<size_t>(a)]) continue;
                distance[static_cast<size_t>(a)] = through;
                table[static_cast<size_t>(a) * count + goal] = static_cast<uint16_t>(b);
                open.push({through, a});
            }
        }
    }
    return table;
}

void Nav_AttachRoutes(std::span<NavNode> nodes, std::span<const uint16_t> nextHops) {
    const size_t count = nodes.size();
    // A table of the wrong size leaves the nodes unchanged; otherwise row a, count entries long,
    // becomes node a's blob.
    if (nextHops.size() != count * count) return;
    for (size_t a = 0; a < count; ++a) {
        nodes[a].routes = Nav_EncodeRouteBlob(nextHops.subspan(a * count, count), static_cast<int32_t>(a));
    }
}

std::vector<uint8_t> Nav_EncodeRouteBlobs(std::span<const uint16_t> nextHops, uint32_t count) {
    // Lays out what ReadBlobs expects; too many nodes or a mismatched table give an empty result.
    if (count > kBlobMaxNodes || nextHops.size() != size_t{count} * count) return {};
    Writer writer;
    writer.u32(kRouteMagic);
    writer.u32(count);
    for (uint32_t a = 0; a < count; ++a) {
        const std::vector<uint8_t> blob =
            Nav_EncodeRouteBlob(nextHops.subspan(size_t{a} * count, count), static_cast<int32_t>(a));
        writer.u32(static_cast<uint32_t>(blob.size()));
        writer.bytes(blob);
    }
    return writer.take();
}

std::vector<uint8_t> Nav_EncodeRouteMatrix(std::span<const uint16_t> nextHops) {
    Writer writer;
    // A bare matrix with no header, the form ReadMatrix accepts; its size alone gives the node
    // count.
    for (uint16_t hop : nextHops) writer.u16(hop);
    return writer.take();
}
