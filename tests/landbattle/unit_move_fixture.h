#pragma once
// The land units' battlefield with what the walking tests look at: a street network built in
// memory, the walk nodes a unit runs in their order, and a unit's steps run node by node.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/gfx/math.h"
#include "landbattle/unit_move.h"
#include "runtime/behaviour.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "tests/landbattle/land_unit_fixture.h"

class UnitMoveFixture : public LandUnitFixture {
protected:
    ~UnitMoveFixture() override { Land_FreeRouteNetwork(); }

    // A network of the points (node i + 1 at points[i]) with streets both ways between the nodes.
    static std::vector<NavNode> Network(const std::vector<MathPoint>& points,
                                        const std::vector<std::pair<int32_t, int32_t>>& streets) {
        std::vector<NavNode> nodes(points.size() + 1);
        for (size_t i = 0; i < nodes.size(); ++i) nodes[i].index = static_cast<int32_t>(i);
        for (size_t i = 0; i < points.size(); ++i) {
            nodes[i + 1].x = points[i].x;
            nodes[i + 1].y = points[i].y;
        }
        const auto link = [&nodes](int32_t from, int32_t to) {
            for (int32_t& slot : nodes[static_cast<size_t>(from)].neighbours) {
                if (slot != 0) continue;
                slot = to;
                return;
            }
        };
        for (const auto& [a, b] : streets) {
            link(a, b);
            link(b, a);
        }
        return nodes;
    }
    static void UseNetwork(const std::vector<MathPoint>& points,
                           const std::vector<std::pair<int32_t, int32_t>>& streets) {
        gTownRoutes = Network(points, streets);
        gTownRouteMatrix = Nav_BuildNextHopTable(gTownRoutes);
    }

    struct WalkNode {
        BehaviourFn routine;
        int32_t code;
        int32_t x;
        int32_t y;
        bool operator==(const WalkNode&) const = default;
    };
    static WalkNode MoveNode(int32_t code, int32_t x, int32_t y) { return {Unit_MoveTick, code, x, y}; }
    static WalkNode PathStep(int32_t code) { return {Unit_PathStepTick, code, 0, 0}; }
    // The unit's walk nodes in the order they run, the current one first.
    static std::vector<WalkNode> WalkNodes(LandUnit* unit) {
        std::vector<WalkNode> nodes;
        const BehaviourNode* first = ObjectOf(unit)->root.current;
        const BehaviourNode* node = first;
        while (node) {
            const bool move = node->routine == Unit_MoveTick;
            nodes.push_back({node->routine, node->orderCode, move ? node->data[0] : 0, move ? node->data[1] : 0});
            node = node->next == first ? nullptr : node->next;
        }
        return nodes;
    }
    static std::vector<RoutePoint> RouteOf(const LandUnit* unit) {
        if (!unit->route) return {};
        return std::vector<RoutePoint>(unit->route, unit->route + unit->routeSteps);
    }
    static void ExpectRoute(const LandUnit* unit, const std::vector<MathPoint>& points) {
        const std::vector<RoutePoint> route = RouteOf(unit);
        ASSERT_EQ(route.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(route[i].x, points[i].x) << "waypoint " << i;
            EXPECT_EQ(route[i].y, points[i].y) << "waypoint " << i;
        }
    }
};
