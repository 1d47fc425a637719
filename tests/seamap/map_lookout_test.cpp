// The lookout's report of a computer fleet on the sea map: port and screen, hostility, the fleet
// already reported, the quiet near the departure town, then every lookout mode.
#include "seamap/map_lookout.h"

#include <gtest/gtest.h>

#include "runtime/towns.h"
#include "seamap/map_state.h"
#include "ships/combat_seams.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/map_towns.h"

namespace {
constexpr int32_t kX = 100'000'000;
constexpr int32_t kY = 80'000'000;
constexpr int16_t kDeparture = 7;
// Ten and five miles, set as lookout distances A and B; five is exactly half of ten.
constexpr int32_t kTenMiles = 819'200;
constexpr int32_t kFiveMiles = 409'600;

class MapLookoutTest : public ShipTest {
protected:
    // The player's fleet of 2 lies at (kX, kY), the departure town 5,000,000 to its west, far past
    // the quiet distance, and the lookout reports at 10 miles.
    MapLookoutTest() {
        gTuning.lookoutDistanceA = kTenMiles;
        gTuning.lookoutDistanceB = kFiveMiles;
        flagship_ = Fleet(kSidePlayer, kX, 2);
        gPlayerFlagship = Ship_Object(flagship_);
        gCampaign.homeTown = kDeparture;
        PutDepartureAt(kX - 5'000'000);
        gLookoutMode = LOOKOUT_10_MILES;
    }
    ~MapLookoutTest() override {
        gNationRelations = {};
        gLookoutMode = LOOKOUT_NONE;
        gCampaign = CampaignState{};
        TestTowns_Clear();
    }

    static void PutDepartureAt(int32_t x) { TestTown_Place(kDeparture, x, kY, 1, 0); }

    // A fleet of `ships` ships led by the first, at x.
    static ShipObject* Fleet(uint8_t side, int32_t x, int ships) {
        ShipObject* leader = Make(CLASS_BRIG, side);
        leader->header.x = x;
        leader->header.y = kY;
        // The leader is a brig; each further ship is a sloop joined to it.
        for (int i = 1; i < ships; ++i) Fleet_Join(Make(CLASS_SLOOP, side), leader);
        return leader;
    }

    static ShipObject* Other(int32_t distance, int ships = 1) {
        ShipObject* leader = Fleet(2, kX + distance, ships);
        // The distance is written straight into distanceToPlayer, so a test controls it exactly.
        leader->distanceToPlayer = distance;
        return leader;
    }

    // A guard fleet of a nation at war with the flag the player flies.
    static ShipObject* HostileGuard(int32_t distance) {
        ShipObject* leader = Other(distance);
        leader->fleetType = FLEET_GUARD;
        gCampaign.nation = kNationBritish;
        // The player flies the British flag, and side 2 holds relation 0 with that nation.
        gNationRelations[2][kNationBritish] = 0;
        return leader;
    }

    ShipObject* flagship_ = nullptr;
};

TEST_F(MapLookoutTest, NothingFromPortOrOffTheSeaMapEvenWhenHostile) {
    ShipObject* fleet = HostileGuard(100'000);
    fleet->header.flags |= OF_IN_PORT;
    // A fleet in port gives 0 even when hostile, and so does any screen other than the sea map.
    // Only on the sea map does it give 2.
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 0);
    fleet->header.flags &= ~OF_IN_PORT;
    gScreenId = SCREEN_SAILING;
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 0);
    gScreenId = SCREEN_SEA_MAP;
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 2);
}

TEST_F(MapLookoutTest, HostileFleetIsReportedEvenNearTheDepartureTownOrAlreadyReported) {
    // Distance 0 from the departure town plus the reported flag still give 2: hostility is checked
    // before both quiet rules.
    PutDepartureAt(kX);
    ShipObject* fleet = HostileGuard(100'000);
    fleet->aiFlags |= AI_LOOKOUT_REPORTED;
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 2);
}

// The attitude is decided once: the second test finds it frozen and reports by the lookout mode.
TEST_F(MapLookoutTest, HostileOnlyWhenTheAttitudeIsFirstDecided) {
    ShipObject* fleet = HostileGuard(100'000);
    // The first call decides the attitude, sets both bits of the 0x6000000 mask and reports 2. The
    // second finds it set and falls back to the 10-mile mode, giving 1.
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 2);
    EXPECT_EQ(fleet->aiFlags & 0x6000000u, 0x6000000u);
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 1);

    ShipObject* wary = HostileGuard(100'000);
    // Relation 2 gives only the 0x2000000 bit and the mode's plain 1.
    gNationRelations[2][kNationBritish] = 2;
    EXPECT_EQ(Map_TestLookoutAlert(wary), 1);
    EXPECT_EQ(wary->aiFlags & 0x6000000u, 0x2000000u);
}

TEST_F(MapLookoutTest, QuietWhenReportedWithoutDepartureTownOrCloseToIt) {
    // Three ships against the player's two make the fleet stronger, which gives 1 until it is
    // marked reported or the home town is -1.
    ShipObject* fleet = Other(100'000, 3);
    gLookoutMode = LOOKOUT_STRONGER;
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 1);
    fleet->aiFlags |= AI_LOOKOUT_REPORTED;
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 0);
    fleet->aiFlags &= ~AI_LOOKOUT_REPORTED;
    gCampaign.homeTown = -1;
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 0);
    gCampaign.homeTown = kDeparture;
    // Exactly the quiet distance from the departure town silences the report; one unit farther
    // gives 1 again.
    PutDepartureAt(kX - kDepartureQuietDistance);  // 819,200 or less: even a larger fleet is not named
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 0);
    PutDepartureAt(kX - kDepartureQuietDistance - 1);
    EXPECT_EQ(Map_TestLookoutAlert(fleet), 1);
}

TEST_F(MapLookoutTest, EachModeReportsWhatItNames) {
    struct Case {
        int16_t mode;
        int32_t distance;
        int ships;  // the player's fleet has 2
        int32_t expected;
    };
    // Each case makes a new fleet, so no reported flag or attitude carries over. The mile modes
    // report strictly inside their distance; stronger needs more than 2 ships and weaker fewer
    // than 2. Cruising reports like 10 miles, while mode 8, attacked, none and mode 3 report
    // nothing even at 1,000.
    const Case cases[] = {
        {LOOKOUT_10_MILES, kTenMiles - 1, 1, 1},
        {LOOKOUT_10_MILES, kTenMiles, 1, 0},
        {LOOKOUT_5_MILES, kFiveMiles - 1, 1, 1},
        {LOOKOUT_5_MILES, kFiveMiles, 1, 0},
        {8, 1'000, 5, 0},
        {LOOKOUT_STRONGER, 900'000, 3, 1},
        {LOOKOUT_STRONGER, 1'000, 2, 0},
        {LOOKOUT_WEAKER, 900'000, 1, 1},
        {LOOKOUT_WEAKER, 1'000, 2, 0},
        {LOOKOUT_ATTACKED, 1'000, 1, 0},
        {LOOKOUT_CRUISING, kTenMiles - 1, 1, 1},
        {LOOKOUT_CRUISING, kTenMiles, 1, 0},
        {LOOKOUT_NONE, 1'000, 1, 0},
        {3, 1'000, 1, 0},
    };
    for (const Case& c : cases) {
        gLookoutMode = c.mode;
        ShipObject* fleet = Other(c.distance, c.ships);
        EXPECT_EQ(Map_TestLookoutAlert(fleet), c.expected)
            << "mode " << c.mode << ", distance " << c.distance << ", ships " << c.ships;
    }
}

}  // namespace
