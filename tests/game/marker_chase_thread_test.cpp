// A chase in the real main loop over the demo folder, with its threads (fake clock), played from
// the start-up menu as a person plays it: a new game of the menu's year, the sea map's crow's nest
// and Oui, and a click on the sailing screen's nearest-fleet marker, which attacks the Spanish
// merchants. They flee as soon as they are attacked; the flagship must still run them down and
// open the battle within half a minute of play at the screen's own pace.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/shell/app_shell.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/world_object.h"
#include "seamap/map_panel.h"
#include "ships/fleet_ring.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "tests/battle/battle_run_fixture.h"
#include "tools/demo_economy.h"

namespace marker_chase {
constexpr int32_t kLeavingYes = 3;
constexpr uint8_t kSpanishSide = 2;
// The sailing screen runs 20 steps a second: the battle opens within 32 seconds of the click.
constexpr int kChaseSteps = 32 * 20;

// The chase's draws follow from this seed, fixed as "Commencer" is clicked (seeds 1, 2, 3, 7, 9
// and 11 all open the battle 26 to 30 seconds after the click).
constexpr uint32_t kChaseSeed = 7;

class MarkerChase : public BattleRun {
protected:
    // The sea map's crow's nest, answered Oui: the sailing screen.
    void ClimbTheCrowsNest() {
        ASSERT_TRUE(Until([] { return gPanelWindow != nullptr; }));
        ClipRect nest{};
        ASSERT_TRUE(Read<bool>([&nest] { return Ui_ElementRectById(gPanelWindow, PANEL_CROWS_NEST, &nest); }));
        ASSERT_NO_FATAL_FAILURE(ClickAt((nest.left + nest.right) / 2, (nest.top + nest.bottom) / 2));
        ASSERT_TRUE(WindowOpen("LeavingConfirm"));
        ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", kLeavingYes));
        ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SAILING));
    }

    // The ship the flagship's order attacks; null when it attacks none.
    static ShipObject* AttackedShip() {
        const WorldObject* flagship = Camp_LiveFlagship();
        const BehaviourNode* order = flagship ? flagship->root.current : nullptr;
        if (!order || order->orderCode != ORDER_ATTACK) return nullptr;
        WorldObject* target = Obj_Resolve(order->target);
        return target ? Ship_From(target) : nullptr;
    }
};

TEST_F(MarkerChase, TheFlagshipRunsTheMerchantsDownAndTheBattleOpens) {
    ASSERT_NO_FATAL_FAILURE(StartANewGameFromTheMenu(kChaseSeed));
    ASSERT_NO_FATAL_FAILURE(ClimbTheCrowsNest());
    ASSERT_NO_FATAL_FAILURE(ClickTheNearestFleetMarker());
    {
        LockGuard lock(gUiLock);
        ShipObject* merchant = AttackedShip();
        ASSERT_NE(merchant, nullptr);
        EXPECT_EQ(merchant->header.side, kSpanishSide);
        EXPECT_EQ(Fleet_LeaderOf(merchant)->memberCount, kDemoMerchantFleetShips);
    }
    // A step a frame at the screen's own pace; the switch may come within the frames of the click.
    ASSERT_EQ(gStepsPerFrame.load(), 1u);
    EXPECT_TRUE(Until([] { return gScreenId.load() == SCREEN_BATTLE && !gNextScreenInit.load(); }, kChaseSteps))
        << "the gap stays open";
}
}  // namespace marker_chase
