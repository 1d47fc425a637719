#include "ships/ai_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/shell/app_shell.h"
#include "runtime/terrain_map.h"
#include "tests/ships/ai_group_fixture.h"
#include "tests/ships/town_fixture.h"

namespace {
constexpr int32_t kCentre = 81'920;

MathPoint At(const ShipObject* ship, uint8_t heading, int32_t distance) {
    MathPoint p;
    Math_PolarOffset(ship->header.x, ship->header.y, heading, distance, &p.x, &p.y);
    return p;
}

// The distance a correction keeps: from the ship to the point as first given.
int32_t Reach(const ShipObject* ship, const MathPoint& p) {
    return Math_ApproxDistance(ship->header.x, ship->header.y, p.x, p.y);
}

void ExpectPoint(const MathPoint& got, const MathPoint& want) {
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
}

class AiMovesTest : public AiGroupTest {
protected:
    AiMovesTest() {
        ship_ = Make(CLASS_FRIGATE);
        target_ = Make(CLASS_BRIG);
        Place(ship_, kCentre, kCentre);
        Place(target_, kCentre, kCentre);
        ship_->windDirection = 0;
    }
    ~AiMovesTest() override {
        gTerrainMapDesc = SurfaceDesc{};
        gTerrainArea = WorldRect{};
    }

    // A 640 x 640 battle terrain over (0, 0)..(163,840, 163,840): sea, with land where the
    // predicate on the pixel says so.
    template <typename IsLand>
    void BattleTerrain(IsLand isLand) {
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        pixels_.assign(640 * 640, 0);
        for (int32_t y = 0; y < 640; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                if (isLand(x, y)) pixels_[static_cast<size_t>(y) * 640 + x] = 40;  // class 0
            }
        }
        gTerrainMapDesc = SurfaceDesc{640, 640, 640, 8, pixels_.data()};
        gTerrainArea = WorldRect{0, 0, 163'840, 163'840};
        ship_->header.flags |= OF_NEAR;
    }

    ShipObject* ship_ = nullptr;
    ShipObject* target_ = nullptr;
    std::vector<uint8_t> pixels_;
};

TEST_F(AiMovesTest, FormationSlotsLieOnFiveRaysAroundTheTarget) {
    target_->header.heading = 64;  // east
    ExpectPoint(Ai_FormationSlot(target_, 0), At(target_, 64, 256));
    ExpectPoint(Ai_FormationSlot(target_, 49), At(target_, 64, 256 * 50));
    ExpectPoint(Ai_FormationSlot(target_, 50), At(target_, 49, 32));
    ExpectPoint(Ai_FormationSlot(target_, 101), At(target_, 79, 288));
    ExpectPoint(Ai_FormationSlot(target_, 150), At(target_, 34, 32));
    ExpectPoint(Ai_FormationSlot(target_, 249), At(target_, 94, 32 + 256 * 49));
}

TEST_F(AiMovesTest, AStandingTargetIsMetAtTheRay0SlotNearestTheShip) {
    // Target still: no slot is rejected for timing. Wind 100 gives ray 0 its wind bonus, so ray 0
    // outscores every other ray and the distance penalty picks the slot.
    ship_->windDirection = 100;
    ship_->header.speed = 1;
    Place(ship_, kCentre, kCentre - 5'000);
    ExpectPoint(Ai_PickFormationPoint(ship_, target_), At(target_, 0, 5'120));
}

TEST_F(AiMovesTest, WhenEverySlotIsRejectedTheFirstPointOfRay0IsTaken) {
    // The target runs so fast that wherever the ship aims it is past by more than the reach
    // limit; speed x time passes 2^31 here.
    target_->header.speed = 100'000;
    target_->header.heading = 128;
    ship_->header.speed = 1;
    Place(ship_, kCentre + 1'000'000, kCentre);
    ExpectPoint(Ai_PickFormationPoint(ship_, target_), At(target_, 128, 256));
}

TEST_F(AiMovesTest, TheWindEyeTurnsTheCourseEightyEightStepsOffTheWind) {
    const struct {
        uint8_t heading;
        int newCourse;  // -1: unchanged
    } cases[] = {{128, 168}, {108, 168}, {148, 88}, {64, -1}, {0, -1}};
    for (const auto& c : cases) {
        MathPoint p = At(ship_, c.heading, 16'000);
        const MathPoint before = p;
        const int32_t r = Math_ApproxDistance(ship_->header.x, ship_->header.y, p.x, p.y);
        Ai_AvoidWindEye(ship_, p);
        ExpectPoint(p, c.newCourse < 0 ? before : At(ship_, static_cast<uint8_t>(c.newCourse), r));
    }
}

TEST_F(AiMovesTest, CrowdingTurnsAwayFromNearContacts) {
    ShipObject* beside = Make(CLASS_SLOOP);
    ShipObject* ahead = Make(CLASS_SLOOP);
    ShipObject* far = Make(CLASS_SLOOP);
    Place(beside, kCentre + 500, kCentre);
    Place(ahead, kCentre, kCentre - 300);
    Place(far, kCentre - 800, kCentre);
    ship_->contacts[0] = far;
    ship_->contacts[1] = nullptr;
    ship_->contacts[2] = beside;
    ship_->contactCount = 3;
    MathPoint p = At(ship_, 0, 10'000);
    const int32_t r = Reach(ship_, p);
    Ai_AvoidCrowding(ship_, p);
    ExpectPoint(p, At(ship_, 236, r));  // 20 steps away from the ship to the east

    // A contact dead ahead and close: both candidates are as far from it, the second wins.
    ship_->contacts[3] = ahead;
    ship_->contactCount = 4;
    ship_->contacts[2] = nullptr;
    p = At(ship_, 0, 10'000);
    Ai_AvoidCrowding(ship_, p);
    ExpectPoint(p, At(ship_, 192, r));
}

TEST_F(AiMovesTest, LandProbesFollowTheSeriesOfOffsets) {
    // Land on the bearings 0 and -10 from the ship: the third course of the series, +20, is
    // clear.
    BattleTerrain([](int32_t x, int32_t y) {
        const uint8_t h = Ai_HeadingTo(x * 256, y * 256, kCentre, kCentre);
        return (x != 320 || y != 320) && (static_cast<uint8_t>(h + 3) < 6 || static_cast<uint8_t>(h + 13) < 6);
    });
    MathPoint p = At(ship_, 0, 30'000);
    const int32_t r = Reach(ship_, p);
    Ai_ClearOfLand(ship_, p);
    ExpectPoint(p, At(ship_, 20, r));
}

TEST_F(AiMovesTest, LandEverywhereRunsTheSeriesOut) {
    BattleTerrain([](int32_t, int32_t) { return true; });
    MathPoint p = At(ship_, 0, 30'000);
    const int32_t r = Reach(ship_, p);
    Ai_ClearOfLand(ship_, p);
    ExpectPoint(p, At(ship_, static_cast<uint8_t>(-130), r));
}

TEST_F(AiMovesTest, LandProbesStopAfterThreeHundred) {
    // A ring of land 40,960 out: every course takes all 40 probes; the eighth course (-70) is
    // where the 300th probe falls.
    BattleTerrain([](int32_t x, int32_t y) {
        const int32_t d = Math_Distance(x, y, 320, 320);
        return d >= 158 && d <= 162;
    });
    MathPoint p = At(ship_, 0, 30'000);
    const int32_t r = Reach(ship_, p);
    Ai_ClearOfLand(ship_, p);
    ExpectPoint(p, At(ship_, static_cast<uint8_t>(-70), r));
}

TEST_F(AiMovesTest, NoProbesOffTheBattleAndSailingScreensForANearShip) {
    BattleTerrain([](int32_t, int32_t) { return true; });
    gScreenId = SCREEN_SEA_MAP;
    MathPoint p = At(ship_, 0, 30'000);
    Ai_ClearOfLand(ship_, p);
    ExpectPoint(p, At(ship_, 0, 30'000));
}

TEST_F(AiMovesTest, StandingOffFarFromTargetAndWithoutTownsPushesNothing) {
    TownFixture_Reset();
    Place(target_, kCentre + 2'000'000, kCentre);
    Ai_StandOff(ship_, target_);
    EXPECT_EQ(ship_->header.root.current, nullptr);

    Place(target_, kCentre + 1'000'000, kCentre);  // near enough: a run away from the target
    Ai_StandOff(ship_, target_);
    ASSERT_NE(ship_->header.root.current, nullptr);
    EXPECT_EQ(ship_->header.root.current->data[0], At(ship_, 192, 81'920).x);
}

TEST_F(AiMovesTest, SelfDestructionNeedsCloseQuartersItsTurnAndTheChance) {
    ship_->fleetType = 50;  // 101 %: the chance always holds
    ship_->munitions = 0;
    Ai_MakeGroupLeader(target_);
    Ai_JoinGroup(ship_, target_);
    Place(ship_, kCentre + 599, kCentre);
    ship_->condition = 80;
    Ai_ConsiderSelfDestruct(ship_, target_);
    EXPECT_EQ(ship_->groupLeader, target_);
    ship_->condition = 79;
    ship_->header.phase = 1;  // not its turn
    Ai_ConsiderSelfDestruct(ship_, target_);
    EXPECT_EQ(ship_->groupLeader, target_);
    ship_->header.phase = 0;
    Ai_ConsiderSelfDestruct(ship_, target_);
    EXPECT_EQ(Group(ship_).size(), 1u);
    EXPECT_EQ(Group(target_).size(), 1u);
}
}  // namespace
