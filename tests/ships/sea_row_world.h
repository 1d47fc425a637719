#pragma once
// The main-loop tests' sea: one row of chart nodes a few miles long, written and loaded as the game
// loads its chart (which gives each docking town its docking-node word), and crewed ships on it.
#include <cstdint>
#include <vector>

#include "ships/docking_nodes.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_refit.h"
#include "ships/ship_stores.h"
#include "tests/ships/nav_fixture.h"

constexpr int32_t kRowY = 80'000'000;
constexpr int32_t kFirstX = 100'000'000;
constexpr int32_t kSpacing = 1'000'000;
constexpr int32_t kNodes = 6;

// Nodes 1..5 from kFirstX eastward; the caller marks the docking nodes.
inline std::vector<NavNode> RowChartNodes() { return NavChain(kNodes, kSpacing, kRowY, kFirstX - kSpacing); }

inline bool LoadRowChart(const std::vector<NavNode>& nodes) {
    File_CreateFolder("data");
    WriteNetwork("data/nr/main.nf", nodes);
    for (TownBerths& berths : gDockingNodes) berths = TownBerths{};
    return Nav_LoadSeaChart("data/nr/main.nf");
}

// A clean-hulled ship with its crew, on the row.
inline ShipObject* RowShip(uint32_t shipClass, uint8_t side, int32_t x) {
    ShipObject* ship = Ship_Create(shipClass, side);
    ship->header.x = x;
    ship->header.y = kRowY;
    Ship_SetFoulingEfficiency(ship, 0);
    Ship_AddSailors(ship, 40);
    return ship;
}
