#pragma once
// Fleets and group rings for the fleet AI's tests.
#include <vector>

#include "ships/ai_groups.h"
#include "ships/fleet_ring.h"
#include "tests/ships/ship_fixture.h"

class AiGroupTest : public ShipTest {
protected:
    // A fleet of the given classes, the first ship leading, every ship at the origin.
    static std::vector<ShipObject*> Fleet(std::initializer_list<uint32_t> classes) {
        std::vector<ShipObject*> ships;
        for (uint32_t shipClass : classes) {
            ships.push_back(Make(shipClass));
            if (ships.size() > 1) Fleet_Join(ships.back(), ships.front());
        }
        return ships;
    }

    static void Place(ShipObject* ship, int32_t x, int32_t y) {
        ship->header.x = x;
        ship->header.y = y;
    }

    // The group ring walked from its leader, checking the links and leader words on the way.
    static std::vector<ShipObject*> Group(ShipObject* leader) {
        std::vector<ShipObject*> ships;
        EXPECT_TRUE(leader->header.flags & OF_GROUP_LEADER);
        EXPECT_EQ(leader->groupLeader, nullptr);
        ShipObject* ship = leader;
        for (int32_t i = 0; i < leader->groupCount; ++i, ship = ship->nextInGroup) {
            ships.push_back(ship);
            EXPECT_EQ(ship->nextInGroup->prevInGroup, ship);
            if (ship != leader) {
                EXPECT_EQ(ship->groupLeader, leader);
                EXPECT_FALSE(ship->header.flags & OF_GROUP_LEADER);
            }
        }
        EXPECT_EQ(ship, leader);
        return ships;
    }

    static void ExpectInNoGroup(const ShipObject* ship) {
        EXPECT_EQ(ship->groupCount, 0);
        EXPECT_EQ(ship->groupLeader, nullptr);
        EXPECT_EQ(ship->nextInGroup, nullptr);
        EXPECT_EQ(ship->prevInGroup, nullptr);
        EXPECT_FALSE(ship->header.flags & OF_GROUP_LEADER);
    }
};
