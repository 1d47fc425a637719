// The program over the demo folder with the real main loop and threads (fake clock): on the
// sailing screen the player engages a fleet by clicking one of its ships, or the nearest-fleet
// marker of the dial, and the battle screen opens with the fleet beside the flagship and the sea
// on its radar.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/locks.h"
#include "engine/platform/surface.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/behaviour.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/radar_scale.h"
#include "runtime/render_list.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "tests/battle/battle_run_fixture.h"

namespace {
// The colour the radar fills the sea with.
constexpr uint8_t kRadarSeaColour = 172;

class SeaEngagementRun : public BattleRun {
protected:
    // A patrol of another side, a brig leading a sloop, both heading away from the flagship, lying
    // still at (dx, dy) from it: only the player's attack can bring on the fight, and the patrol
    // fights rather than strikes.
    void PlaceFleet(int32_t dx, int32_t dy) {
        Disp_SuspendThread();
        {
            LockGuard lock(gUiLock);
            ASSERT_NO_FATAL_FAILURE(PlaceHostileBrig(dx, dy));
            member = Ship_Create(CLASS_SLOOP, kEnemySide);
            Fleet_Join(member, enemy);
            member->header.x = enemy->header.x + 4096;
            member->header.y = enemy->header.y;
            member->header.heading = 64;
            enemy->fleetType = member->fleetType = FLEET_PATROL;
        }
        Disp_ResumeThread();
    }

    void ExpectBattleWithTheFleet() {
        // The switch may come within the frames of the click itself.
        ASSERT_TRUE(RunUntil([] { return gScreenId.load() == SCREEN_BATTLE && !gNextScreenInit.load(); }));
        LockGuard lock(gUiLock);
        const WorldObject* flagship = Camp_LiveFlagship();
        ASSERT_NE(flagship, nullptr);
        for (const ShipObject* ship : {enemy, member}) {
            EXPECT_TRUE(ship->header.flags & OF_NEAR) << "the ship takes part in the battle";
            // On the radar, whose half side is 70 pixels at its scale.
            EXPECT_LT(std::abs(ship->header.x - flagship->x), 70 * static_cast<int32_t>(gRadarScale));
            EXPECT_LT(std::abs(ship->header.y - flagship->y), 70 * static_cast<int32_t>(gRadarScale));
        }
        LockGuard display(gDisplayLock);
        ASSERT_NE(gRadarLand, nullptr);
        const size_t middle =
            static_cast<size_t>(kRadarSide / 2) * static_cast<size_t>(gRadarLand->pitch) + kRadarSide / 2;
        EXPECT_GE(gRadarLand->memory[middle], kRadarSeaColour) << "the radar shows the sea round the flagship";
    }

    ShipObject* member = nullptr;
};
}  // namespace

TEST_F(SeaEngagementRun, AClickOnAShipOfTheFleetEngagesIt) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
    ASSERT_NO_FATAL_FAILURE(PlaceFleet(60'000, 0));
    // The mouse follows the sloop; the fleet's ships keep station close together, so whichever
    // one's picture lies under it is picked.
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(RunUntil([this, &x, &y] {
        LockGuard lock(gUiLock);
        Render_WorldToScreen(member->header.x, member->header.y, &x, &y);
        Input_SetMousePos(x, y);
        return gPickedObject == Ship_Object(member) || gPickedObject == Ship_Object(enemy);
    }));
    ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(x, y));
    ASSERT_NO_FATAL_FAILURE(ExpectBattleWithTheFleet());
}

TEST_F(SeaEngagementRun, TheNearestFleetMarkerEngagesTheFleetOutOfSight) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
    ASSERT_NO_FATAL_FAILURE(PlaceFleet(500'000, 500'000));
    ASSERT_NO_FATAL_FAILURE(ClickTheNearestFleetMarker());
    {
        LockGuard lock(gUiLock);
        const BehaviourNode* order = Camp_LiveFlagship()->root.current;
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->orderCode, ORDER_ATTACK);
        EXPECT_EQ(Obj_Resolve(order->target), Ship_Object(enemy));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectBattleWithTheFleet());
}
