/*
 * Builds the port screen of the demo layout for each test, with a player brig lying in town kTown
 * and the side bar and picture panel open. The constructor clears objects, campaign, flags, port
 * state and the quay, seeds the random generator with 1, and keeps a copy of the town's record,
 * which the destructor writes back after destroying every window and object. The helpers reach
 * windows through Port_Window and elements by id, and they send activation and release events the
 * way the player's clicks would. A test that needs another panel opens it with OpenPanel, which
 * also makes it the active panel.
 */
#pragma once
// The port screen's windows made from the demo layout over a display without threads, with a
// player fleet lying in a town.
#include <string>

#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "port/port_screen.h"
#include "port/port_side_bar.h"
#include "port/port_windows.h"
#include "runtime/campaign.h"
#include "runtime/port_texts.h"
#include "runtime/screen_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "tests/support/gui_fixture.h"
#include "tools/demo_port.h"

class PortTest : public GuiFixture {
protected:
    // Every test works on this one town's record, which is saved and restored around it.
    static constexpr int16_t kTown = 3;

    PortTest() {
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        // Copied before any test changes it, so the destructor can put the record back.
        savedTown = gTowns[kTown];
        gCampaign = CampaignState{};
        gCampaign.currentTown = kTown;
        gFlags = 0;
        gScreenId = SCREEN_PORT;
        gSceneMode = 0;
        gNextScreenInit = nullptr;
        gPortState = PortState{};
        gActivePanel = nullptr;
        Spoils_Reset(gDockPool, 0);
        Rand_Seed(1);
        Port_InitTexts();
        // flagship is still null here, so AddShip skips the fleet join and this first ship stands
        // alone as the flagship.
        flagship = AddShip(CLASS_BRIG);
        gPlayerFlagship = &flagship->header;
        Port_CreateWindows(DemoPort_Layout(), nullptr);
        Ui_OpenWindow(Port_Window(PW_SIDE_BAR), PLACE_LAYOUT);
        OpenPanel(PW_PICTURE);
    }
    ~PortTest() override {
        // The window pointers are nulled after Ui_DestroyAllWindows so that no later test reaches
        // a destroyed window through them.
        Ui_DestroyAllWindows();
        gPortWindows.fill(nullptr);
        gScreenRootWindow = nullptr;
        gActivePanel = nullptr;
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gCampaign = CampaignState{};
        gNextScreenInit = nullptr;
        gPortState = PortState{};
        gPortCourtArrest = 0;
        gSceneMode = 0;
        Spoils_Reset(gDockPool, 0);
        gTowns[kTown] = savedTown;
        gFlags = 0;
    }

    // A ship of the player's side with the class's minimum crew and an officer, in the fleet.
    ShipObject* AddShip(uint32_t shipClass) {
        ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
        ship->sailors = gTuning.crewTable[shipClass][1];
        // Only ships added after the flagship join its fleet.
        if (flagship) Fleet_Join(ship, flagship);
        // Counted without a person aboard, after the join has counted the (empty) people chain.
        ship->officers = 1;
        return ship;
    }

    // Makes the opened window the active panel, as the side bar does when it switches panels.
    static void OpenPanel(PortWindowId id) {
        UiWindow* panel = Port_Window(id);
        Ui_OpenWindow(panel, PLACE_LAYOUT);
        gActivePanel = panel;
    }
    static UiElement* Element(PortWindowId window, int32_t id) { return Ui_FindWindowElement(Port_Window(window), id); }
    // A window that does not exist counts as closed.
    static bool IsOpen(PortWindowId id) {
        const UiWindow* window = Port_Window(id);
        return window && (window->flags & WF_OPEN);
    }
    static bool Flag(PortWindowId window, int32_t id, uint32_t flag) {
        const UiElement* e = Element(window, id);
        return e && (e->flags & flag);
    }
    // A missing element gives an empty string, the same as an element with empty text.
    static std::string Text(PortWindowId window, int32_t id) {
        const UiElement* e = Element(window, id);
        return e ? std::string(Ui_ElementText(e)) : std::string();
    }
    // The side bar's item activated, a window's button released.
    static void Choose(int32_t item) {
        Ui_SendEvent(Port_Window(PW_SIDE_BAR), Element(PW_SIDE_BAR, item), UIEV_ACTIVATED);
    }
    static void Release(PortWindowId window, int32_t id) {
        Ui_SendEvent(Port_Window(window), Element(window, id), UIEV_RELEASED);
    }

    // Must start null so that the constructor's first AddShip skips Fleet_Join.
    ShipObject* flagship = nullptr;
    TownRecord savedTown;
};
