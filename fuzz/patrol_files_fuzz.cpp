// Berths and patrol routes: the input is read as "DockingNodes.txt" over a small sea chart and as
// a ".pat" file. What reads is written back and must read the same.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/patrol_routes.h"
#include "fuzz/fuzz_support.h"
#include "ships/docking_nodes.h"
#include "ships/nav_network.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_UseScratchGameFolder();
    gSeaChart.assign(64, NavNode{});
    Fuzz_HoldGameFile(kDockingNodesPath, {data, size});
    if (Nav_LoadDockingNodes(kDockingNodesPath) == 1) {
        const std::string text = Nav_EncodeDockingNodes();
        Fuzz_HoldGameFile(kDockingNodesPath, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        if (Nav_LoadDockingNodes(kDockingNodesPath) != 1 || Nav_EncodeDockingNodes() != text) {
            Fuzz_Mismatch("berths");
        }
    }
    Nav_FreeDockingNodes();
    std::vector<PatrolPoint> points;
    if (Nav_DecodePatrolRoute({data, size}, points)) {
        const std::vector<uint8_t> bytes = Nav_EncodePatrolRoute(points);
        std::vector<PatrolPoint> again;
        if (!Nav_DecodePatrolRoute(bytes, again) || Nav_EncodePatrolRoute(again) != bytes)
            Fuzz_Mismatch("patrol route");
    }
    gSeaChart.clear();
    return 0;
}
