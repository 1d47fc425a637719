#pragma once
// A small world for saved-game tests: a game folder of its own, and a campaign holding a record
// of every kind the game makes so far (a fleet with boats and a rowing boat, an effect, a carried
// mission person, a land unit in the quay pool, other object types, trees, overlays, lists,
// towns, a ticker message and a damage file).
#include <gtest/gtest.h>

#include "engine/core/debug_link.h"
#include "engine/files/game_folder.h"
#include "runtime/overlay_anim.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "tests/support/temp_folder.h"

struct ShipObject;
struct WorldObject;

// The world's objects by role, for tests that poke at them.
struct SaveWorld {
    ShipObject* flagship = nullptr;
    ShipObject* escort = nullptr;
    ShipObject* rowingBoat = nullptr;
    WorldObject* effect = nullptr;
    WorldObject* person = nullptr;
    WorldObject* landUnit = nullptr;
};

void ResetSaveGlobals();
SaveWorld BuildSaveWorld();
// The fixture's towns and governors (kept apart: the economy's and the ships' headers clash).
void ResetSaveTowns();
void BuildSaveTowns();
bool SaveTownsRestored();

class SaveTest : public ::testing::Test {
protected:
    SaveTest() {
        Debug_ConnectViewer(false, nullptr);
        File_SetGameFolder(folder.path());
        ResetSaveGlobals();
        Land_InstallObjectCleanups();  // a loaded unit's route is freed with it
        // The world has no terrain: a program an earlier test ran leaves its terrain hooks
        // installed, whose grid a load would find built by the load before it.
        gRuntimeHooks = RuntimeHooks{};
    }
    ~SaveTest() override {
        ResetSaveGlobals();
        // The fixture's chart of three nodes would stand in for the one a later program loads.
        gSeaChart.clear();
        Fx_FreeOverlayPool();
        // Other tests of the program destroy ships without the ship code's clean-up.
        Obj_SetTypeCleanup(OBJ_SHIP, nullptr);
        Obj_SetTypeCleanup(OBJ_LAND_UNIT, nullptr);
        Obj_SetTypeCleanup(OBJ_BUILDING, nullptr);
        Debug_DisconnectViewer();
    }

    TempFolder folder;
};
