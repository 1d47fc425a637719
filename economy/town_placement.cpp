/*
 * Sets a ship's world-object position at a town. If the ship takes a berth, it goes to the berth's
 * chart node with the berth's heading. Otherwise it goes to the town's dock node, or node 0 for
 * the home countries, with a random scatter added only for ordinary towns. The town's own
 * coordinates are used when the chart lacks the node.
 */
#include "economy/town_placement.h"

#include "engine/core/random.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/docking_nodes.h"
#include "ships/fleet_totals.h"
#include "ships/nav_network.h"

namespace {
constexpr uint32_t kPlacementFirstHomeCountry = 80;
constexpr int32_t kOffsetStep = 1024;

// Null for a negative index or one past the loaded chart; each caller then falls back to another
// position.
const NavNode* ChartNode(int32_t node) {
    if (node < 0 || static_cast<size_t>(node) >= gSeaChart.size()) return nullptr;
    return &gSeaChart[static_cast<size_t>(node)];
}

// (Rand_Next() % 8) steps of 1,024 units, so 0, 1,024 and so on up to 7,168.
int32_t RandomOffset() { return Rand_Next() % 8 * kOffsetStep; }
}  // namespace

void Npc_PlaceAtTown(ShipObject* ship, uint32_t town) {
    if (!ship || town >= static_cast<uint32_t>(kTownCount)) return;
    // A ship record begins with its world-object header; the economy does not see the rest.
    WorldObject& header = *reinterpret_cast<WorldObject*>(ship);
    if (const DockingNode* berth = Ship_TakeBerth(ship, town)) {
        if (const NavNode* node = ChartNode(berth->node)) {
            header.x = node->x;
            header.y = node->y;
        }
        // A berth whose node the chart lacks still sets the heading, but the position stays where
        // it was.
        header.heading = berth->heading;
        return;
    }
    const NavNode* node = ChartNode(town >= kPlacementFirstHomeCountry ? 0 : gTowns[town].dockNode);
    // A node the loaded chart lacks gives the town's own position.
    if (!node) {
        header.x = gTowns[town].x;
        header.y = gTowns[town].y;
        return;
    }
    if (town >= kPlacementFirstHomeCountry) {
        header.x = node->x;
        header.y = node->y;
        return;
    }
    header.x = node->x + RandomOffset();
    header.y = node->y + RandomOffset();
}
