#include "tests/support/save_world.h"

#include <cstring>
#include <vector>

#include "engine/core/random.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "runtime/behaviour.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/clock.h"
#include "runtime/effects.h"
#include "runtime/message_ticker.h"
#include "runtime/mission.h"
#include "runtime/object_select.h"
#include "runtime/overlay_anim.h"
#include "runtime/port_save_state.h"
#include "runtime/treasure_list.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_panel_block.h"
#include "seamap/map_screen.h"
#include "seamap/sea_screen_state.h"
#include "ships/cannonballs.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/ship_boats.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "tests/support/temp_folder.h"

void ResetSaveGlobals() {
    Spoils_Reset(gDockPool, 0);
    Obj_DestroyAll();
    Fx_ClearOverlays();
    Treasure_ClearAll();
    gCampaign = CampaignState{};
    gNewGameSettings = NewGameSettings{};
    Screen_TickerClear();
    Camp_ClearKeyedRecords();
    Map_ResetPanelBlock();
    gSelectedObjects = nullptr;
    gFocusObject = nullptr;
    gPhaseCounter = 0;
    gPortState = PortState{};
    gPrizeCourt = PrizeCourtBlock{};
    // Off the sailing screen the save carries the screen's boxes as a sailing test left them.
    gSailFlagBoxes = {};
    // A world loaded by an earlier test leaves its screen's routines, whose exit the next load runs.
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    gSeaChart.assign(3, NavNode{});
    ResetSaveTowns();
    gFlags = 0;
    gScreenId = 0;
    gSceneMode = 1;
    gDate = {1660, 4, 2, 17, 9, 30, 0};
    gStepCounter = 0;
    // The advisor's block is saved too: no clip left queued, playing or last played by other tests,
    // and the search for a free slot starts at the first, as in a fresh program.
    Advisor_ResetSlots(true);
    Advisor_ResetSlots(false);
    gAdvisorLastPath.fill(0);
    gAdvisorNextSlot = 0;
}

SaveWorld BuildSaveWorld() {
    SaveWorld world;
    Tune_SetDefaults();
    Ship_InstallCleanup();
    Rand_Seed(7);
    world.flagship = Ship_Create(CLASS_FRIGATE, 5);
    world.escort = Ship_Create(CLASS_SLOOP, 5);
    Fleet_Join(world.escort, world.flagship);
    Ship_AddBoat(world.flagship);
    Ship_AddBoat(world.flagship);
    world.rowingBoat = Ship_LaunchRowingBoat(world.flagship);
    gPlayerFlagship = &world.flagship->header;
    world.flagship->header.x = 1000;
    world.escort->header.x = 5000;
    std::strcpy(world.flagship->name.data(), "La Fortune");
    Fx_StartOverlay(&world.flagship->masts[1].overlays[4], nullptr, 3, 0, 0);

    world.effect = Obj_Create(OBJ_EFFECT);
    Fx_AsEffect(world.effect)->nearObjects[0] = Obj_MakeRef(&world.escort->header);
    Fx_AsEffect(world.effect)->nearCount = 1;
    world.person = Obj_Create(OBJ_MISSION_PERSON);
    Obj_AttachToCarrier(world.person, &world.flagship->header);
    world.landUnit = Obj_Create(OBJ_LAND_UNIT);
    reinterpret_cast<LandUnit*>(world.landUnit)->kind = 16;
    Spoils_AddPerson(gDockPool, world.landUnit);
    gDockPool.pesos = 1234;
    for (uint32_t type : {OBJ_BUILDING, OBJ_BEACON, OBJ_MAP_MARKER, OBJ_TOWN_PROP, OBJ_CREATURE}) {
        // The scene's buildings and decorations carry their looks, as a load gives them again.
        WorldObject* object = Obj_Create(type);
        if (type == OBJ_BUILDING || type == OBJ_TOWN_PROP) Scene_LoadObjectLook(object);
    }
    Cannonball* ball = Combat_AsBall(Obj_Create(OBJ_CANNONBALL));
    ball->shotType = 1;
    ball->strength = 300;
    ball->hitMask = 0x2a;
    ball->target = Obj_MakeRef(&world.escort->header);
    ball->shooterSide = 3;
    ball->launchHeading = 64;

    Behav_PushTypeTarget(&world.flagship->header, &world.escort->header, 9, 0, kBehavNoLimit, 4);
    Behav_PushTypeMove(&world.escort->header, 40, 50, 0, kBehavNoLimit, 2);
    Behav_PushTypeMove(&world.escort->header, 60, 70, 0, kBehavNoLimit, 3);
    world.flagship->header.flags |= OF_SELECTED;
    gSelectedObjects = &world.flagship->header;
    world.flagship->header.nextSelected = &world.escort->header;
    gFocusObject = &world.flagship->header;

    gCampaign.infamy = 42;
    std::strcpy(gCampaign.captainName, "Jean Bart");
    gCampaign.mission.texts[TEXT_BRIEF] = "Sink the Spanish fleet";
    Treasure_AddRecord(TreasureRecord{nullptr, nullptr, 7, 0, 0, 0, 0});
    static LetterOfMarque letter{};
    letter = LetterOfMarque{nullptr, nullptr, 1, 3, 12, 0};
    Camp_AddLetterOfMarque(&letter);
    Camp_AddKeyedRecord(12, 1, 2, 3);
    MessageTickerEntry* message = Screen_TickerAppend();
    std::strcpy(message->text, "Voile en vue");
    message->object = Obj_MakeRef(&world.escort->header);
    gSeaChart[1].markerCount = 2;
    BuildSaveTowns();
    Flags_Set(FLAG_CAMPAIGN_RUNNING | FLAG_MAP_ZOOMED);
    Map_Enter();
    // Set after the entry, which enters at rest and whose fade a paused game would hold: the fleet
    // is under way.
    gSceneMode = 1;
    Flags_Set(FLAG_PAUSED);
    // Each ship holds the contacts a load rebuilds: the ships near it.
    for (ShipObject* ship : {world.flagship, world.escort, world.rowingBoat}) {
        std::array<WorldObject*, kShipContactMax> near{};
        const int32_t found = Obj_FindNearObject(&ship->header, OBJ_SHIP, near, 2621440);
        for (int32_t i = 0; i < found; ++i)
            ship->contacts[static_cast<size_t>(i)] = Ship_From(near[static_cast<size_t>(i)]);
        ship->contactCount = static_cast<uint8_t>(found);
    }
    return world;
}
