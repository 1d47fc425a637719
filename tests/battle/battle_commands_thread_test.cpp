// The player's orders on the battle screen in the real main loop over the demo folder (threads,
// fake clock), opened as play opens it: a hostile fleet closes in on the sailing screen. A second
// ship with officers sails with the flagship, and a click on the flagship picks it. After every
// step each ship's load agrees with a fresh count and no count is negative.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_ships.h"
#include "battle/battle_view_input.h"
#include "engine/core/locks.h"
#include "runtime/behaviour.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_stores.h"
#include "tests/battle/battle_run_fixture.h"

namespace {

class BattleCommandsRun : public BattleRun {
protected:
    // The battle opened on a hostile brig, and the player's flagship picked with a click on it.
    void PickTheFlagshipByABrig(ShipObject** flagship) {
        ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
        ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet());
        *flagship = Ship_From(Camp_LiveFlagship());
        ASSERT_NE(*flagship, nullptr);
        int32_t x = 0;
        int32_t y = 0;
        ScreenPoint(Ship_Object(*flagship), &x, &y);
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(x, y));
    }

    static constexpr int32_t kMoveAnchor = 4;
    static constexpr int kRightButton = 1;
    static constexpr int32_t kAttackDeckBand = 5;
    static constexpr int32_t kAttackHullBand = 6;
    static constexpr int32_t kAttackBoard = 2;
    static constexpr int32_t kAttackAtWill = 3;
    // A minute and a half of fight at the battle's 20 frames a second.
    static constexpr int kFightFrames = 1800;
    // Frames for the input thread to see the pointer over the view and a frame to draw under it.
    static constexpr int kPickFrames = 20;

    // The flagship's companion and its officers: what the demo's new game does not bring.
    void ManTheFleet() {
        const WorldObject* flagship = Camp_LiveFlagship();
        ASSERT_NE(flagship, nullptr);
        consort = Ship_Create(CLASS_SLOOP, kSidePlayer);
        consort->header.x = flagship->x;
        consort->header.y = flagship->y + 2'000;
        consort->header.heading = flagship->heading;
        Ship_AddSailors(consort, 20);
        Ship_AddTroops(consort, 30);
        for (uint8_t skill : {4, 6}) {
            WorldObject* officer = Obj_Create(OBJ_LAND_UNIT);
            Land_AsUnit(officer)->kind = kUnitPirateOfficer;
            Land_AsUnit(officer)->skills[0] = skill;
            officer->side = kSidePlayer;
            Ship_AddPerson(consort, officer);
        }
        Ship_RecomputeLoad(consort);
    }

    // Under the lock: each ship's stored load is what a fresh count gives, and no count is negative.
    void CheckLoads() {
        LockGuard lock(gUiLock);
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            ShipObject* ship = Ship_From(o);
            const int32_t load = ship->load;
            Ship_RecomputeLoad(ship);
            EXPECT_EQ(ship->load, load) << ship->name.data();
            ship->load = load;
            for (int32_t count : {ship->sailors, ship->gunners, ship->troops, ship->pesos, ship->menAboard})
                EXPECT_GE(count, 0) << ship->name.data();
            EXPECT_GE(ship->cargo[kGoodJewels], 0.0f) << ship->name.data();
        }
    }

    void ScreenPoint(const WorldObject* object, int32_t* x, int32_t* y) {
        LockGuard lock(gUiLock);
        Render_WorldToScreen(object->x, object->y, x, y);
    }

    // The pointer settles on its spot before the press: a press in the pass that changes the
    // element under it closes the hover box and goes no further.
    void RightClickAt(int32_t x, int32_t y) {
        ASSERT_NO_FATAL_FAILURE(RestMouse());
        Input_SetMousePos(x, y);
        ASSERT_FALSE(driver.RunFrames(2));
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(x, y, kRightButton));
    }

    // The view follows the flagship: the pointer follows the object's picture until the frame picks it.
    void RightClickOn(const WorldObject* object) {
        ASSERT_NO_FATAL_FAILURE(RestMouse());
        ASSERT_TRUE(RunUntil([this, object] {
            int32_t x = 0;
            int32_t y = 0;
            if (!DrawnAt(object, &x, &y)) return false;
            Input_SetMousePos(x, y);
            LockGuard lock(gUiLock);
            return gPickedObject == object && gMouseX.load() == x && gMouseY.load() == y;
        }));
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(gMouseX.load(), gMouseY.load(), kRightButton));
    }

    // Where the last frame drew the object: the view follows the flagship.
    bool DrawnAt(const WorldObject* object, int32_t* x, int32_t* y) {
        LockGuard lock(gUiLock);
        for (int32_t i = 0; i < gRenderListB.count; ++i) {
            if (gRenderListB.entries[i].object != object) continue;
            *x = gRenderListB.entries[i].screenX;
            *y = gRenderListB.entries[i].screenY;
            return true;
        }
        return false;
    }

    bool HasOrder(ShipObject* ship, int32_t code) {
        LockGuard lock(gUiLock);
        return Behav_FindByCode(&Ship_Object(ship)->root, code) != nullptr;
    }

    ShipObject* consort = nullptr;
};
}  // namespace

TEST_F(BattleCommandsRun, TheFleetOpensTheBattleWithItsLoadsCountedAndAClickPicksTheFlagship) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
    ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet([this] { ManTheFleet(); }));
    ShipObject* flagship = Ship_From(Camp_LiveFlagship());
    ASSERT_NE(flagship, nullptr);
    ASSERT_FALSE(driver.RunFrames(10));
    ASSERT_NO_FATAL_FAILURE(CheckLoads());

    SCOPED_TRACE("a click on the flagship picks it");
    int32_t x = 0;
    int32_t y = 0;
    ScreenPoint(Ship_Object(flagship), &x, &y);
    ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(x, y));
    ASSERT_TRUE(Ship_Object(flagship)->flags & OF_SELECTED);
    EXPECT_FALSE(Ship_Object(consort)->flags & OF_SELECTED);
    ASSERT_NO_FATAL_FAILURE(CheckLoads());

    SCOPED_TRACE("a right click on open water opens the move window, which anchors the flagship there");
    ClipRect view;
    ASSERT_TRUE(ElementRect("BattleScreen", 100, &view));
    ScreenPoint(Ship_Object(flagship), &x, &y);
    ASSERT_NO_FATAL_FAILURE(RightClickAt(std::min(x + 150, view.right - 40), std::max(y - 120, view.top + 40)));
    ASSERT_TRUE(WindowOpen("ShipMove"));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("ShipMove", kMoveAnchor));
    EXPECT_FALSE(WindowOpen("ShipMove"));
    EXPECT_EQ(flagship->statusText, kOrderIconGoTo);
    EXPECT_TRUE(HasOrder(flagship, ORDER_HALT));
    ASSERT_NO_FATAL_FAILURE(CheckLoads());

    SCOPED_TRACE(
        "a right click on the enemy opens its class's attack window; a press below the deck band aims at the hull");
    {
        // Within the view, clear of the flagship's picture.
        LockGuard lock(gUiLock);
        enemy->header.x = Ship_Object(flagship)->x - 2'500;
        enemy->header.y = Ship_Object(flagship)->y;
        enemy->header.speed = 0;
        enemy->header.flags = (enemy->header.flags | OF_ANCHORED) & ~OF_MOVING;
        Obj_UpdateBucket(Ship_Object(enemy));
    }
    ASSERT_FALSE(driver.RunFrames(2));
    ASSERT_TRUE(DrawnAt(Ship_Object(enemy), &x, &y));
    ASSERT_TRUE(x > view.left + 40 && x < view.right - 40 && y > view.top + 40 && y < view.bottom - 40)
        << x << "," << y;
    ASSERT_NO_FATAL_FAILURE(RightClickOn(Ship_Object(enemy)));
    ASSERT_TRUE(WindowOpen("BrigAttack"));
    ClipRect deck;
    ClipRect hull;
    ASSERT_TRUE(ElementRect("BrigAttack", kAttackDeckBand, &deck));
    ASSERT_TRUE(ElementRect("BrigAttack", kAttackHullBand, &hull));
    ASSERT_GT(hull.top + 3, deck.bottom);
    ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(hull.left + 3, hull.top + 3));
    EXPECT_FALSE(WindowOpen("BrigAttack"));
    EXPECT_TRUE(HasOrder(flagship, ORDER_ATTACK_BOW));
    ASSERT_NO_FATAL_FAILURE(CheckLoads());
}

// The start fleet's flagship against a brig, as a person fights it: pick the flagship, fire at
// will on the enemy from its attack window, then board it. The window opens as a right click on
// the enemy opens it (the pick itself is the next test's).
TEST_F(BattleCommandsRun, TheFlagshipFiresAtWillAndClosesToBoardOnOrders) {
    ShipObject* flagship = nullptr;
    ASSERT_NO_FATAL_FAILURE(PickTheFlagshipByABrig(&flagship));
    ASSERT_TRUE(Ship_Object(flagship)->flags & OF_SELECTED);
    const auto openAttackWindow = [this] {
        LockGuard lock(gUiLock);
        Battle_ViewRightPressShip(Ship_Object(enemy));
    };

    SCOPED_TRACE("fire at will: the flagship's guns use its munitions on the enemy");
    const int32_t munitions = flagship->munitions;
    openAttackWindow();
    ASSERT_TRUE(WindowOpen("BrigAttack"));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("BrigAttack", kAttackAtWill));
    EXPECT_TRUE(HasOrder(flagship, ORDER_ATTACK));
    EXPECT_TRUE(Until(
        [&] {
            LockGuard lock(gUiLock);
            return flagship->munitions < munitions;
        },
        kFightFrames))
        << "munitions " << flagship->munitions;

    SCOPED_TRACE("board: the flagship closes and grapples the enemy");
    openAttackWindow();
    ASSERT_TRUE(WindowOpen("BrigAttack"));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("BrigAttack", kAttackBoard));
    EXPECT_TRUE(Until(
        [&] {
            LockGuard lock(gUiLock);
            return flagship->partner == enemy || (Ship_Object(enemy)->flags & OF_STRUCK);
        },
        kFightFrames));
}

// The enemy's picture covers its hull: a right click halfway from its middle to its bow, where a
// ship's length lies on the view, opens its attack window.
TEST_F(BattleCommandsRun, ARightClickAnywhereOnTheEnemysHullOpensItsAttackWindow) {
    ShipObject* flagship = nullptr;
    ASSERT_NO_FATAL_FAILURE(PickTheFlagshipByABrig(&flagship));
    {
        // Still, west of the flagship, its bow to the east.
        LockGuard lock(gUiLock);
        enemy->header.x = Ship_Object(flagship)->x - 3'000;
        enemy->header.y = Ship_Object(flagship)->y;
        enemy->header.heading = 64;
        enemy->header.speed = 0;
        enemy->header.flags = (enemy->header.flags | OF_ANCHORED) & ~OF_MOVING;
        Obj_UpdateBucket(Ship_Object(enemy));
    }
    ASSERT_FALSE(driver.RunFrames(2));
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(DrawnAt(Ship_Object(enemy), &x, &y));
    // Screen pixels are 16 world units across.
    const int32_t halfway = gTuning.hullHalfLength[CLASS_BRIG] / 2 / 16;
    Input_SetMousePos(x + halfway, y);
    ASSERT_TRUE(Until(
        [this] {
            LockGuard lock(gUiLock);
            return gPickedObject == Ship_Object(enemy);
        },
        kPickFrames));
    ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(x + halfway, y, kRightButton));
    EXPECT_TRUE(WindowOpen("BrigAttack"));
}
