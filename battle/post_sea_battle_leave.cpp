/*
 * Runs the copy of the salvage window shown when the player leaves the battle screen, and holds
 * the next screen's init routine until that window is done. Battle_LeaveThroughSalvage stores the
 * routine in gPendingScreenInit and opens the window. On opening, the window counts only the
 * fleet's pick-ups; when there are none it closes and publishes the routine at once. The OK press
 * moves the counted loot into a spoils pool, zeroes the fleet's holdings, shares the pool out and
 * then publishes. PublishPending is where the routine moves to gNextScreenInit and the fade
 * starts.
 */
#include "battle/battle_dialogs.h"
#include "battle/battle_handler.h"
#include "battle/battle_windows.h"
#include "battle/post_sea_battle.h"
#include "battle/salvage_window.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/goods.h"
#include "runtime/screen_fade.h"
#include "runtime/world_object.h"
#include "ships/fleet_totals.h"
#include "ships/spoils_pool.h"

namespace {
ShipObject* LeavingFlagship() {
    WorldObject* object = Camp_LiveFlagship();
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

// Hands the held routine to the main loop; a real next screen comes behind the fade.
bool PublishPending() {
    // The held routine is cleared before it is handed on, so a second call publishes null and
    // starts no fade.
    const ScreenRoutine init = gPendingScreenInit;
    gPendingScreenInit = nullptr;
    gNextScreenInit = init;
    if (init) Screen_FadeToBlack();
    return init != nullptr;
}

// Only the fleet's pick-ups count here: the lifeboats stay on the screen being left.
void OpenLeavingSalvage(UiWindow* window) {
    // Unlike the in-battle opening, nothing is clamped and no lifeboat men are passed to the
    // window. An empty count closes the window and publishes without waiting for a press.
    ShipObject* flagship = LeavingFlagship();
    gSalvagePesos = Fleet_SumLootPesos(flagship);
    gSalvageJewels = Fleet_SumLootJewels(flagship);
    gCaptiveSailors = Fleet_SumCaptiveSailors(flagship);
    gCaptiveTroops = Fleet_SumCaptiveTroops(flagship);
    gCaptiveGunners = Fleet_SumCaptiveGunners(flagship);
    const bool nothing = gSalvagePesos == 0 && gSalvageJewels == 0 && gCaptiveSailors == 0 && gCaptiveTroops == 0 &&
                         gCaptiveGunners == 0;
    if (!nothing) {
        Salvage_BuildWindow(window, flagship, 0);
        return;
    }
    Ui_CloseWindow(window);
    PublishPending();
}

// The pool takes the pesos and jewels counted at opening, not a fresh sum; only after that are the
// fleet's loot and captive counts zeroed. The captive total drives the capture infamy, the
// pressing infamy and the morale change alike. When there is no routine to publish, the screen
// stays: the lifeboats are destroyed by type mask and the battle resumes.
void SettleLeavingSalvage(const UiEvent* event) {
    Battle_Click(event);
    ShipObject* flagship = LeavingFlagship();
    SpoilsPool pool;
    Spoils_Reset(pool, 0);
    const int32_t captives = gCaptiveSailors + gCaptiveTroops + gCaptiveGunners;
    Salvage_AddInfamy(Salvage_CaptureRate(), captives);
    Salvage_AddPressed(event->window, pool);
    pool.pesos += static_cast<uint32_t>(gSalvagePesos > 0 ? gSalvagePesos : 0);
    pool.goods[kGoodJewels] += gSalvageJewels;
    Salvage_ForEachFleetShip(flagship, [](ShipObject* ship) {
        ship->captiveSailors = ship->captiveTroops = ship->captiveGunners = 0;
        ship->lootPesos = 0;
        ship->lootJewels = 0;
    });
    Salvage_AddInfamy(Salvage_PressingRate(), captives);
    Camp_AdjustMorale(captives, true);
    Salvage_ShareOut(pool, flagship);
    // The window stays up, its work done, until the fade ends and the screen changes.
    if (PublishPending()) return;
    Obj_DestroyByTypeMask(1u << OBJ_LIFEBOAT);
    Ui_CloseWindow(event->window);
    Battle_ResumeFromDialog();
}
}  // namespace

int Battle_PostSeaBattleLeaveHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenLeavingSalvage(event->window);
        return 1;
    }
    if (event->code == UIEV_RELEASED && event->element && event->element->id == kSalvageOk) {
        SettleLeavingSalvage(event);
        return 1;
    }
    return Salvage_HandleInput(event);
}

// With no leaving window in the slot, the routine is published straight away, so the fade still
// starts.
void Battle_LeaveThroughSalvage(ScreenRoutine init) {
    gPendingScreenInit = init;
    UiWindow* window = gBattleWindows[BW_POST_SEA_BATTLE_LEAVE];
    if (window)
        Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
    else
        PublishPending();
}
