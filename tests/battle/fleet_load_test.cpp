// The fleet's load weighed afresh with the built-in weights, and its stored loads and capacity.
#include "battle/fleet_load.h"

#include <gtest/gtest.h>

#include "ships/fleet_ring.h"
#include "tests/ships/ship_fixture.h"

namespace {
class FleetLoadTest : public ShipTest {
protected:
    static ShipObject* Emptied(uint32_t shipClass) {
        ShipObject* ship = Make(shipClass);
        ship->guns = ship->muskets = ship->pistols = ship->grenades = ship->munitions = 0;
        ship->menAboard = ship->load = 0;
        ship->boatCount = 0;
        ship->cargo.fill(0.0f);
        return ship;
    }
};

TEST_F(FleetLoadTest, NoFlagshipWeighsNothing) {
    gFleetCapacity = gFleetLoad = 7;
    EXPECT_EQ(Battle_ComputeFleetLoad(), 0u);
    EXPECT_EQ(gFleetCapacity, 0u);
    EXPECT_EQ(gFleetLoad, 0u);
}

// Guns 2048, muskets 100, pistols and grenades 50, men 200, boats 4096, munitions as they are;
// every good but the jewels, each truncated on its own; a rowing boat adds weight but no hold.
TEST_F(FleetLoadTest, EverythingAboardIsWeighedAndOnlySailingShipsAddHold) {
    ShipObject* galleon = Emptied(CLASS_GALLEON);
    galleon->guns = 10;
    galleon->muskets = 3;
    galleon->pistols = 2;
    galleon->grenades = 1;
    galleon->munitions = 500;
    galleon->cargo[0] = 1.5f;
    galleon->cargo[1] = 0.0003f;  // 0.61 of a unit: nothing, and nothing added to the next good's
    galleon->cargo[2] = 0.0003f;
    galleon->cargo[12] = 100.0f;  // jewels
    galleon->menAboard = 20;
    galleon->boatCount = 2;
    galleon->load = 111;
    ShipObject* boat = Emptied(CLASS_ROWING_BOAT);
    boat->menAboard = 5;
    boat->munitions = 24;
    boat->load = 222;
    ShipObject* sloop = Emptied(CLASS_SLOOP);
    sloop->load = 333;
    Fleet_MakeLeader(galleon);
    Fleet_Join(boat, galleon);
    Fleet_Join(sloop, galleon);
    gPlayerFlagship = &galleon->header;

    const uint32_t galleonWeight = 10 * 2048 + 3 * 100 + 2 * 50 + 50 + 500 + 3072 + 20 * 200 + 2 * 4096;
    EXPECT_EQ(Battle_ComputeFleetLoad(), galleonWeight + 5 * 200 + 24);
    EXPECT_EQ(gFleetCapacity, (250u + 30u) * 2048u);
    EXPECT_EQ(gFleetLoad, 666u);
}
}  // namespace
