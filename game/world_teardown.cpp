/*
 * Runs the current screen's exit first, while the world is still whole, then destroys the objects
 * and clears the lists that refer to them. The modules' own references to the world are cleared
 * last.
 */
#include "game/world_teardown.h"

#include "battle/battle_screen.h"
#include "engine/shell/app_shell.h"
#include "frontend/logbook.h"
#include "landbattle/land_setup.h"
#include "port/port_screen.h"
#include "portservices/shipyard_panels.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/message_ticker.h"
#include "runtime/overlay_anim.h"
#include "runtime/screen_state.h"
#include "runtime/treasure_list.h"
#include "runtime/world_object.h"
#include "ships/spoils_pool.h"

namespace {
void LeaveScreen() {
    // The exit is cleared before it is called, so it runs at most once even if it leads back into
    // a teardown.
    if (ScreenRoutine exit = gScreenExit) {
        gScreenExit = nullptr;
        exit();
    }
}

// The screens' state that outlives their exit and names the world's objects, banks or windows.
void ResetModules() {
    Land_ResetWorldState();
    Battle_ResetWorldState();
    Yard_ResetWorldState();
    Port_ResetWorldState();
    Logbook_ResetWorldState();
    // The selected fleet and the focus object were world objects that are now destroyed, so both
    // pointers are cleared.
    gSailSelectedFleet = nullptr;
    gFocusObject = nullptr;
}
}  // namespace

void World_TearDown() {
    LeaveScreen();
    Spoils_Reset(gDockPool, 0);
    Obj_DestroyAll();
    Fx_ClearOverlays();
    Treasure_ClearAll();
    gCampaign.letters = nullptr;
    gCampaign.letterCount = 0;
    Screen_TickerClear();
    Camp_ClearKeyedRecords();
    gScreenId = 0;
    gSceneMode = 0;
    ResetModules();
}
