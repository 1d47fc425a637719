// A pirate sent into a house with a door, stepped as the battle screen steps its objects: he walks
// to the door, gets inside and carries off the house's money.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "battle/battle_banks.h"
#include "engine/gfx/step_counter.h"
#include "landbattle/unit_tick.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "ships/building_geometry.h"
#include "ships/land_orders.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/building_fixture.h"
#include "tests/landbattle/demo_battle_folder.h"
#include "tests/landbattle/unit_move_fixture.h"

namespace enter_building_test {
constexpr int32_t kX = 30'000;
constexpr int32_t kY = 30'000;
constexpr int32_t kHalf = 1024;      // the house's walls span this far around its centre
constexpr int32_t kWallThick = 256;  // two ground-map pixels
constexpr int32_t kDoorHalf = 256;
constexpr uint32_t kHouseType = 12;  // enterable, destructible
constexpr int32_t kMostSteps = 2000;

class UnitEnterBuildingTest : public UnitMoveFixture {
protected:
    static void SetUpTestSuite() { DemoBattleFolder::Open(); }
    static void TearDownTestSuite() { DemoBattleFolder::Close(); }
    void SetUp() override {
        ASSERT_TRUE(DemoBattleFolder::Written());
        Unit_InstallSenses();
        Battle_LoadBanks();
    }
    void TearDown() override {
        Obj_DestroyAll();
        Battle_FreeBanks();
        gUnitSenses = Unit_DefaultSenses();
    }

    // A square house: walls round an inner area, a door in the west wall and the passage outside
    // it, painted on the ground map with the points the orders walk by.
    Building* HouseWithDoor() {
        Building* house = Test_MakeBuilding(kHouseType, kX, kY);
        house->baseRect[0] = kX - kHalf;
        house->baseRect[1] = kY - kHalf;
        house->baseRect[2] = kX + kHalf;
        house->baseRect[3] = kY + kHalf;
        PaintGround(kX - kHalf, kY - kHalf, kX + kHalf, kY + kHalf, kGroundWall);
        PaintGround(kX - kHalf + kWallThick, kY - kHalf + kWallThick, kX + kHalf - kWallThick, kY + kHalf - kWallThick,
                    kGroundInner);
        PaintGround(kX - kHalf, kY - kDoorHalf, kX - kHalf + kWallThick, kY + kDoorHalf, kGroundDoor);
        PaintGround(kX - kHalf - 3 * kWallThick, kY - kDoorHalf, kX - kHalf, kY + kDoorHalf, kGroundPassage);
        house->doors = new DoorPoint[1]{{kX - kHalf + kWallThick / 2, kY, 0}};
        house->doorCount = 1;
        house->kPoint[0] = kX;
        house->kPoint[1] = kY;
        house->passagePoint[0] = kX - kHalf - kWallThick;
        house->passagePoint[1] = kY;
        return house;
    }

    // Steps the battle screen's objects until the test holds, at most kMostSteps times.
    template <typename Done>
    static bool StepUntil(Done&& done) {
        for (int32_t i = 0; i < kMostSteps; ++i) {
            if (done()) return true;
            Render_ResetLists(false);
            Obj_UpdateAll();
            ++gStepCounter;
        }
        return done();
    }
};

// Near the house he walks straight; from afar he follows the streets to it.
struct Approach {
    const char* name;
    int32_t startX;
    bool streets;
};

TEST_F(UnitEnterBuildingTest, APirateSentInGetsInsideAndTakesTheLoot) {
    for (const Approach& approach :
         {Approach{"near", kX - 4000, false}, Approach{"along the streets", kX - 14000, true}}) {
        SCOPED_TRACE(approach.name);
        Obj_DestroyAll();
        Land_FreeRouteNetwork();
        if (approach.streets)
            UseNetwork({{kX - 14000, kY + 600}, {kX - 9000, kY + 600}, {kX - 5000, kY + 300}, {kX - 2200, kY}},
                       {{1, 2}, {2, 3}, {3, 4}});
        Building* house = HouseWithDoor();
        house->moneyLoot = 20;
        LandUnit* pirate = Pirate(kUnitPirateGreen, approach.startX, kY + 300);
        ASSERT_NE(pirate, nullptr);
        Unit_SendIntoBuilding(ObjectOf(pirate), house);
        ASSERT_EQ(pirate->enteringBuilding, 1);
        EXPECT_EQ(pirate->route != nullptr, approach.streets);

        ASSERT_TRUE(StepUntil([&] { return pirate->insideBuilding == 1; }))
            << "he stopped at (" << ObjectOf(pirate)->x << ", " << ObjectOf(pirate)->y << "), waypoint "
            << int{pirate->entranceSlot} << ", walking " << int{pirate->walking};
        EXPECT_EQ(Obj_Resolve(pirate->buildingIn), &house->header);
        EXPECT_EQ(house->piratesInside, 1);

        EXPECT_TRUE(StepUntil([&] { return pirate->money > 0; })) << "nothing taken";
        EXPECT_EQ(pirate->money + house->moneyLoot, 20);
    }
}
}  // namespace enter_building_test
