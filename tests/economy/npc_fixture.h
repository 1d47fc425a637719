/*
 * Resets the global state that NPC economy tests share, so every test starts from the same world
 * whatever the test before it changed. The constructor clears object pools, chart, docking nodes
 * and patrol routes before the test body runs. The destructor clears pools, chart and docking
 * nodes again and restores the default ship tables. Tests place towns with setTown and berths with
 * addBerth, and refer to towns through the four constants.
 */
#pragma once
// An economy world with ships: empty object pools, a small sea chart, the built-in generation
// tables, towns with sizes and nations, and name tables that read "Jean Bart".
#include <cstring>

#include "econ_fixture.h"
#include "economy/npc_fields.h"
#include "economy/patrol_routes.h"
#include "economy/ship_tables.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/campaign_names.h"
#include "runtime/clock.h"
#include "runtime/world_object.h"
#include "ships/docking_nodes.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"

class NpcFixture : public EconFixture {
protected:
    NpcFixture() {
        Obj_DestroyAll();
        Ship_InstallCleanup();
        gPlayerFlagship = nullptr;
        gScreenId = SCREEN_SEA_MAP;
        gSceneMode = 1;
        gShipTables = Npc_DefaultShipTables();
        Nav_FreeDockingNodes();
        gSeaChart.clear();
        for (int32_t n = 0; n < 8; ++n) {
            NavNode node;
            node.index = n;
            // Eight nodes in a row along y = 50000, spaced 100000 apart, so node n lies at x =
            // 100000 × n and node 1 shares kHome's x.
            node.x = 100000 * n;
            node.y = 50000;
            gSeaChart.push_back(node);
        }
        for (auto& column : gOfficerFirstNames) column.fill(Name("Jean"));
        for (auto& column : gOfficerSurnames) column.fill(Name("Bart"));
        for (uint8_t t : {kHome, kOther, kThird}) {
            gTowns[t].size = 1000;
            gTowns[t].nation = 2;
            gTowns[t].factor.fill(1.0f);
        }
        // Each town docks at the chart node that shares its x: kHome on node 1, kOther on node 3,
        // kThird on node 5. kHomeCountry uses node 0 but lies far off at 900000, 900000.
        setTown(kHome, 1, 100000, 60000);
        setTown(kOther, 3, 300000, 60000);
        setTown(kThird, 5, 500000, 60000);
        setTown(kHomeCountry, 0, 900000, 900000);
        // Empties every town's patrol routes so routes set by an earlier test cannot leak into
        // this one.
        for (int t = 0; t < kTownCount; ++t) gPatrolRoutes[static_cast<size_t>(t)] = {};
    }
    ~NpcFixture() override {
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        Nav_FreeDockingNodes();
        gSeaChart.clear();
        gShipTables = Npc_DefaultShipTables();
        gScreenId = SCREEN_SEA_MAP;
    }

    static OfficerName Name(const char* text) {
        OfficerName name{};
        // Copies at most size − 1 characters into a zeroed array, so the last byte stays 0 and a
        // longer text is cut rather than left unterminated.
        std::strncpy(name.data(), text, name.size() - 1);
        return name;
    }
    static void setTown(uint8_t town, int32_t dockNode, int32_t x, int32_t y) {
        gTowns[town].dockNode = dockNode;
        gTowns[town].x = x;
        gTowns[town].y = y;
    }
    // Berths at the town on chart nodes, each with its line-up direction.
    static void addBerth(uint8_t town, int32_t node, uint8_t heading, uint8_t direction) {
        // Appends to the town's berth list; the fourth field of each new berth starts at 0.
        gDockingNodes[town].nodes.push_back(DockingNode{town, node, heading, 0, direction});
    }

    static constexpr uint8_t kHome = 10;
    static constexpr uint8_t kOther = 11;
    static constexpr uint8_t kThird = 12;
    static constexpr uint8_t kHomeCountry = 82;
};
