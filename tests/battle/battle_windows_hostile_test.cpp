// The demo layout's command, settlement and information windows, and the ships' pop-ups, driven
// while the ships carry hostile records: nothing may crash, overflow or leave a stale load.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/battle_screen.h"
#include "battle/battle_step.h"
#include "battle/battle_windows.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/goods.h"
#include "runtime/object_ref.h"
#include "runtime/object_select.h"
#include "runtime/render_list.h"
#include "runtime/screen_state.h"
#include "ships/fleet_ring.h"
#include "ships/ship_popup.h"
#include "ships/ship_stores.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_battle.h"

namespace {
// NaN fails every comparison, so a clamp written with < or > lets it through. Infinity survives
// any multiplication by a positive weight.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kSweepX = 4'000'000;
constexpr int32_t kSweepY = 3'000'000;

// What a hostile saved record may hold in the fields the windows and pop-ups read.
struct HostileRecord {
    // Written over every ship's class, so a handler may meet a class value outside the ones the
    // fixture places.
    uint8_t shipClass;
    int32_t count;
    int32_t mark;
    float cargo;
    float jewels;
    bool partnered;
};
// Each record is applied in turn to the same four ships, so whatever one record's handlers left
// behind meets the next record.
constexpr HostileRecord kHostileRecords[] = {
    {7, -5, -3, kNaN, kInf, false},
    {200, INT32_MAX, INT32_MAX, kInf, kNaN, true},
    {255, -1, INT32_MAX, -kInf, -kInf, true},
};

// A slot the demo layout leaves empty is skipped by SweepWindow.
const BattleWindow kSweptWindows[] = {
    BW_SHIP_MOVE,      BW_GALLEON_ATTACK,     BW_FRIGATE_ATTACK,     BW_FLUYTE_ATTACK,        BW_BRIG_ATTACK,
    BW_PINNACE_ATTACK, BW_SLOOP_ATTACK,       BW_ROWING_BOAT_ATTACK, BW_FRIENDLY_SHIP_ORDERS, BW_ROWING_BOAT_ORDERS,
    BW_DOCK_SHIP,      BW_ROWING_BOAT_DEPLOY, BW_POST_SEA_BATTLE,    BW_POST_SEA_BATTLE_2,    BW_POST_SEA_BATTLE_LEAVE,
    BW_SHIP_INFO,      BW_MISSION_MESSAGE,    BW_RIGHT_HAND_INFO,
};
constexpr uint8_t kSweptPopups[] = {0, 2, 5, 6, 7, 10, 11, 13};
// The codes form the outer loop, so every element is opened before any element is entered, ticked,
// activated or released.
constexpr int32_t kSweptEvents[] = {UIEV_OPENED, UIEV_ELEMENT_ENTER, UIEV_TICK, UIEV_ACTIVATED, UIEV_RELEASED};

// Walks the element tree depth first, following next across at most count siblings and recursing
// into each one's children. An element with a negative id is not listed, but its children still
// are, and a parent's id comes before its children's.
void CollectIds(UiElement* first, int32_t count, std::vector<int32_t>* ids) {
    UiElement* element = first;
    for (int32_t i = 0; element && i < count; ++i, element = element->next) {
        if (element->id >= 0) ids->push_back(element->id);
        CollectIds(element->firstChild, element->childCount, ids);
    }
}

class BattleWindowsHostileTest : public ShipTest {
protected:
    // The ships stand 2000 apart on one row. The enemy is on side 3 and the others on the player's
    // side. The refs are stored in the order flagship, friend, enemy, boat, and MakeHostile relies
    // on index 0 being the flagship and index 2 the enemy.
    BattleWindowsHostileTest() {
        gCampaign = CampaignState{};
        File_SetGameFolder(folder_.path());
        flagship_ = Placed(CLASS_GALLEON, kSidePlayer, 0);
        friend_ = Placed(CLASS_BRIG, kSidePlayer, 2000);
        enemy_ = Placed(CLASS_SLOOP, 3, 4000);
        boat_ = Placed(CLASS_ROWING_BOAT, kSidePlayer, 6000);
        Fleet_Join(friend_, flagship_);
        Fleet_Join(boat_, flagship_);
        gPlayerFlagship = Ship_Object(flagship_);
        // Handlers may sink, scuttle or recover ships. Refs are resolved again on each use, so a
        // ship that has gone drops out of Ships() instead of leaving a dangling pointer.
        for (ShipObject* ship : {flagship_, friend_, enemy_, boat_}) refs_.push_back(Obj_MakeRef(Ship_Object(ship)));
        EXPECT_TRUE(DemoBattle_WriteFiles());
        Battle_ScreenInit();
        EXPECT_NE(gBattleWindows[BW_SCREEN], nullptr);
    }
    // Runs the screen's exit routine and clears the routines, render lists, selection, command
    // target and campaign state, so the next test starts without them.
    ~BattleWindowsHostileTest() override {
        if (gScreenExit) gScreenExit();
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        Render_ResetLists();
        Obj_ClearSelection();
        gCommandTarget = {};
        gCampaign = CampaignState{};
    }

    static ShipObject* Placed(uint32_t shipClass, uint8_t side, int32_t offset) {
        ShipObject* ship = Make(shipClass);
        ship->header.side = side;
        ship->header.x = kSweepX + offset;
        ship->header.y = kSweepY;
        ship->header.flags |= OF_NEAR;
        return ship;
    }

    // The ships a handler has not sunk, scuttled or recovered.
    std::vector<ShipObject*> Ships() const {
        std::vector<ShipObject*> ships;
        for (const ObjRef& ref : refs_)
            if (WorldObject* object = Obj_Resolve(ref)) ships.push_back(Ship_From(object));
        return ships;
    }

    // Writes the record into every ship that still resolves. The enemy's partner is the flagship
    // and every other ship's partner is the enemy, unless the record is unpartnered.
    void MakeHostile(const HostileRecord& h) {
        for (ShipObject* ship : Ships()) {
            ship->shipClass = h.shipClass;
            for (int32_t* count :
                 {&ship->sailors, &ship->gunners, &ship->troops, &ship->guns, &ship->muskets, &ship->pistols,
                  &ship->grenades, &ship->munitions, &ship->pesos, &ship->lootPesos, &ship->officers, &ship->passengers,
                  &ship->prisoners, &ship->captiveSailors, &ship->captiveGunners, &ship->captiveTroops,
                  &ship->popupAmountA, &ship->popupAmountC})
                *count = h.count;
            for (int32_t* mark : {&ship->markedSailors, &ship->markedGunners, &ship->markedTroops, &ship->markedWord})
                *mark = h.mark;
            ship->markedAmount = h.cargo;
            ship->popupAmountB = h.cargo;
            // A negative count wraps when cast: -5 becomes 4294967291 and -1 becomes 4294967295.
            ship->boatCount = static_cast<uint32_t>(h.count);
            // Every good gets the cargo value, and the jewels are then overwritten with their own
            // value.
            ship->cargo.fill(h.cargo);
            ship->cargo[kGoodJewels] = h.jewels;
            ship->lootJewels = h.jewels;
            ship->partner = h.partnered ? Ship_From(Obj_Resolve(ship == enemy_ ? refs_[0] : refs_[2])) : nullptr;
            // This makes the stored load match the stores before any handler runs, so
            // ExpectFreshLoads only reports loads a handler changed without weighing the ship
            // again.
            Ship_RecomputeLoad(ship);
        }
        gCommandTarget = {};
        Obj_ClearSelection();
        // Only player-side ships are selected, so the enemy is never part of the selection.
        for (ShipObject* ship : Ships())
            if (ship->header.side == kSidePlayer) Obj_AddToSelection(Ship_Object(ship));
    }

    // Every load the handlers left is the one the ship's stores give.
    void ExpectFreshLoads(const std::string& where) {
        // The loop walks every ship object of the type list rather than the refs, so ships a
        // handler created are checked as well. The recompute leaves the fresh load stored, so each
        // stale load is reported once.
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            ShipObject* ship = Ship_From(o);
            const int32_t kept = ship->load;
            Ship_RecomputeLoad(ship);
            EXPECT_EQ(kept, ship->load) << where << ", ship " << ship->name.data();
        }
    }

    // Holds gUiLock for the whole sweep. The ids are collected once, after opening, so elements a
    // handler adds later are never sent events.
    void SweepWindow(BattleWindow slot, const std::string& what) {
        LockGuard ui(gUiLock);
        UiWindow* window = gBattleWindows[slot];
        if (!window) return;
        Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
        std::vector<int32_t> ids;
        int handled = 0;
        CollectIds(window->firstElement, window->elementCount, &ids);
        for (int32_t code : kSweptEvents) {
            for (int32_t id : ids) {
                // If a handler has closed the window, the sweep ends here and the handled-count
                // check below is skipped.
                if (!Ui_WindowExists(window)) return;
                if (Ui_SendEvent(window, Ui_FindWindowElement(window, id), code)) ++handled;
                ExpectFreshLoads(what + " window " + std::to_string(slot) + " element " + std::to_string(id));
            }
        }
        EXPECT_GT(handled, 0) << what << " window " << slot;
        // The right-hand info window is left open.
        if (Ui_WindowExists(window) && slot != BW_RIGHT_HAND_INFO) Ui_CloseWindow(window);
    }

    // Ships() is evaluated again for each kind, so a ship a pop-up removed is not given later
    // kinds. The lock is taken per ship and released between them.
    void SweepPopups(const std::string& what) {
        for (uint8_t kind : kSweptPopups) {
            for (ShipObject* ship : Ships()) {
                LockGuard ui(gUiLock);
                Ship_OpenPopup(ship, kind, 0);
                Battle_RefreshUnitPopups();
                // The second refresh runs over whatever the first one left.
                Battle_RefreshUnitPopups();
                ExpectFreshLoads(what + " pop-up " + std::to_string(kind));
            }
        }
        LockGuard ui(gUiLock);
        for (ShipObject* ship : Ships()) Battle_CloseUnitPopup(&ship->popup);
    }

    TempFolder folder_;
    std::vector<ObjRef> refs_;
    ShipObject* flagship_ = nullptr;
    ShipObject* friend_ = nullptr;
    ShipObject* enemy_ = nullptr;
    ShipObject* boat_ = nullptr;
};

TEST_F(BattleWindowsHostileTest, EveryWindowTakesEveryEventOnHostileShips) {
    for (const HostileRecord& h : kHostileRecords) {
        const std::string what = "class " + std::to_string(h.shipClass) + " count " + std::to_string(h.count);
        MakeHostile(h);
        // One frame runs on the hostile ships before any window takes an event.
        Battle_ScreenFrame();
        for (BattleWindow slot : kSweptWindows) SweepWindow(slot, what);
        ExpectFreshLoads(what + " after the windows");
    }
}

TEST_F(BattleWindowsHostileTest, PopUpsOpenAndRefreshOnHostileShips) {
    for (const HostileRecord& h : kHostileRecords) {
        const std::string what = "class " + std::to_string(h.shipClass) + " count " + std::to_string(h.count);
        MakeHostile(h);
        SweepPopups(what);
    }
}
}  // namespace
