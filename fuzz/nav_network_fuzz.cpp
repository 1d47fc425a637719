// Navigation networks: the input's first four bytes give the length of the node file and the rest
// is its route file. A network that loads is written back (nodes, and routes in blob form) and
// must read as the same network; walks over it end whatever the routes hold.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/wire.h"
#include "fuzz/fuzz_support.h"
#include "ships/nav_network.h"
#include "ships/nav_search.h"

namespace {
constexpr const char* kNodePath = "data/nr/fuzz.nf";

bool SameNodes(const std::vector<NavNode>& a, const std::vector<NavNode>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].flags != b[i].flags || a[i].town != b[i].town ||
            a[i].neighbours != b[i].neighbours || a[i].routes != b[i].routes) {
            return false;
        }
    }
    return true;
}

void Walks(const std::vector<NavNode>& nodes, const std::vector<uint16_t>& matrix) {
    std::array<int32_t, kRouteListCapacity> list{};
    const auto last = static_cast<int32_t>(nodes.size()) - 1;
    for (auto [from, to] : {std::pair{1, last}, std::pair{last, 1}, std::pair{0, last}}) {
        Nav_WalkRoute(nodes, from, to, list);
        Nav_WalkNextHopMatrix(nodes, matrix, from, to, list);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_UseScratchGameFolder();
    Reader reader({data, size});
    const uint32_t nodeBytes = reader.u32();
    if (!reader.ok() || nodeBytes > reader.remaining()) return 0;
    Fuzz_WriteGameFile(kNodePath, reader.take(nodeBytes));
    Fuzz_WriteGameFile(Nav_RouteFilePath(kNodePath), reader.take(reader.remaining()));
    std::vector<NavNode> nodes;
    std::vector<uint16_t> matrix;
    if (!Nav_LoadNetwork(kNodePath, nodes, &matrix)) return 0;
    Walks(nodes, matrix);
    std::vector<uint8_t> routes = Nav_EncodeRouteMatrix(matrix);
    if (matrix.empty()) {
        Writer writer;
        writer.text("1OOR");
        writer.u32(static_cast<uint32_t>(nodes.size()));
        for (const NavNode& node : nodes) {
            writer.u32(static_cast<uint32_t>(node.routes.size()));
            writer.bytes(node.routes);
        }
        routes = writer.take();
    }
    Fuzz_WriteGameFile(kNodePath, Nav_EncodeNodeFile(nodes));
    Fuzz_WriteGameFile(Nav_RouteFilePath(kNodePath), routes);
    std::vector<NavNode> again;
    std::vector<uint16_t> againMatrix;
    if (!Nav_LoadNetwork(kNodePath, again, &againMatrix)) Fuzz_Mismatch("a written network does not read");
    if (!SameNodes(nodes, again) || matrix != againMatrix) Fuzz_Mismatch("network");
    return 0;
}
