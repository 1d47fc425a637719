// The arrival windows: "OnArrival" at a town or beach, "OnArrival2" at a chart point or on
// "Arrêter".
#include <cstdio>
#include <string>

#include "engine/audio/sound_loops.h"
#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/port_texts.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "seamap/map_panel.h"
#include "seamap/map_places.h"
#include "seamap/map_state.h"
#include "seamap/map_windows.h"
#include "ships/fleet_totals.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

namespace {

// The element ids of the two windows' buttons, as the events report them.
enum ArrivalButton : int32_t { ARRIVE_LAND = 1, ARRIVE_ENTER_PORT = 2, ARRIVE_CRUISE = 3, ARRIVE_ANCHOR = 4 };
enum Arrival2Button : int32_t { STOP_CRUISE = 1, STOP_ANCHOR = 2, STOP_CONTINUE = 3 };

// The captions are plain ASCII or the shared texts, both already Windows-1252.
void SetCaption(UiWindow* window, int32_t id, const char* cp1252) {
    Map_SetRawText(window, id, cp1252);
    if (UiElement* element = Ui_FindWindowElement(window, id)) Ui_ClearState2(element);
}

void MarkShipsNew() {
    WorldObject* object = gObjectTypes[OBJ_SHIP].first;
    // The guard stops the walk after liveCount + 1 steps, so a chain longer than the live count
    // cannot loop forever.
    for (int32_t guard = 0; object && guard <= gObjectTypes[OBJ_SHIP].liveCount; ++guard, object = object->nextOfType)
        object->flags |= OF_NEW;
}

// Both arrival windows stop at a place with the world running and the fleet holding.
void HoldWithWorldRunning(int16_t mode) {
    gLookoutMode = mode;
    gSceneMode = 1;
    MarkShipsNew();
    if (gLookoutButton) Ui_ClearState2(gLookoutButton);
    if (ShipObject* flagship = Map_Flagship()) Fleet_ClearInPort(flagship);
    // The lookout buttons stay disabled until CloseArrival or ContinueVoyage enables them again.
    Map_DisableLookoutButtons();
}

void ChooseArrival(UiWindow* window, int32_t id) {
    if (UiElement* previous = Ui_FindWindowElement(window, gArrivalChoice)) Ui_ClearState2(previous);
    if (UiElement* chosen = Ui_FindWindowElement(window, id)) Ui_SetState2(chosen);
    gArrivalChoice = id;
}

void OpenArrival(UiWindow* window) {
    Input_SetCursor(8);
    Snd_StopAllLoops();
    const int32_t place = gInfoTown;
    // At a beach, or for a town with no name, the title ends with "Plage" instead.
    const char* town = Flags_Any(FLAG_AT_BEACH) ? nullptr : Map_TownName(place);
    // Literals with accents go through Text_ToCp1252, because the window texts are Windows-1252.
    const std::string title = Text_ToCp1252("Arrivé à ") + (town ? std::string(town) : Text_ToCp1252("Plage"));
    Map_SetRawText(window, UIID_TITLE, title);
    SetCaption(window, ARRIVE_LAND, "DEBARQUER");
    SetCaption(window, ARRIVE_ENTER_PORT, "ENTRER AU PORT");
    SetCaption(window, ARRIVE_CRUISE, Port_Text(PORT_TEXT_CRUISE));
    SetCaption(window, ARRIVE_ANCHOR, Port_Text(PORT_TEXT_ANCHOR));
    // No button is chosen yet; ChooseArrival clears the element with this id before marking its
    // own.
    gArrivalChoice = 0;
    gCourseFlags |= COURSE_ARRIVAL_OPENED;
    // The panel's handler stays taken while the window is open. Landing, entering port, either
    // hold, and closing the window each give it back.
    Map_RemovePanelHandler();
}

// Every ship of the fleet goes ashore at the destination's landing point and stands by there.
void Land(UiWindow* window) {
    // Landing sets COURSE_LANDING before the fleet lands; entering port clears the same flag
    // instead.
    gCourseFlags |= COURSE_LANDING;
    Map_LandFleetAt(gCampaign.destinationTown);
    Ui_CloseWindow(window);
    Map_RestorePanelHandler();
    // The battle screen's init routine is only stored through Map_FadeToScreen, not called here.
    Map_FadeToScreen(Screen_InitRoutine(SCREEN_BATTLE));
    gCourseFlags &= ~COURSE_UNDER_WAY;
    gMapAmbienceOn = 0;
    if (ShipObject* flagship = Map_Flagship()) Fleet_SetInPort(flagship);
}

void ArrivalHold(UiWindow* window, int32_t id) {
    ChooseArrival(window, id);
    // Cruise and anchor each clear the other's flag, so at most one of the two is set after a
    // hold.
    const bool cruise = id == ARRIVE_CRUISE;
    HoldWithWorldRunning(cruise ? LOOKOUT_CRUISING : LOOKOUT_NONE);
    if (cruise) {
        gCourseFlags = (gCourseFlags & ~COURSE_AT_ANCHOR) | COURSE_ARRIVAL_WINDOW;
    } else {
        gCourseFlags = (gCourseFlags & ~COURSE_ARRIVAL_WINDOW) | COURSE_AT_ANCHOR;
    }
    if (ShipObject* flagship = Map_Flagship()) {
        // Both choices put Order_HoldOnMap on the flagship's current node. With no current node,
        // no hold is set.
        if (BehaviourNode* current = flagship->header.root.current) current->routine = Order_HoldOnMap;
    }
    if (cruise) gMapActions.clip("gfx/ad/sm/smcruise.smk");
    Map_RestorePanelHandler();
}

void Arrival(UiWindow* window, int32_t id) {
    Map_Click(4);
    switch (id) {
        case ARRIVE_LAND: return Land(window);
        case ARRIVE_ENTER_PORT:
            Map_RestorePanelHandler();
            gCourseFlags &= ~COURSE_LANDING;
            return Map_FadeToScreen(Screen_InitRoutine(SCREEN_PORT));
        case ARRIVE_CRUISE:
        case ARRIVE_ANCHOR: return ArrivalHold(window, id);
        default: return;
    }
}

void CloseArrival(UiWindow* window) {
    // COURSE_ARRIVAL_OPENED stays set after closing.
    gCourseFlags &= ~(COURSE_AT_ANCHOR | COURSE_ARRIVAL_WINDOW);
    for (int32_t id = ARRIVE_LAND; id <= ARRIVE_CRUISE; ++id)
        if (UiElement* button = Ui_FindWindowElement(window, id)) Ui_ClearState2(button);
    Map_EnableLookoutButtons();
    Ui_CloseWindow(window);
    Map_RestorePanelHandler();
}

void OpenArrival2(UiWindow* window) {
    // Taken first; the close request or any of the three choices gives it back.
    Map_RemovePanelHandler();
    Input_SetCursor(8);
    Snd_StopAllLoops();
    SetCaption(window, STOP_CRUISE, Port_Text(PORT_TEXT_CRUISE));
    SetCaption(window, STOP_ANCHOR, Port_Text(PORT_TEXT_ANCHOR));
    SetCaption(window, STOP_CONTINUE, Port_Text(PORT_TEXT_CONTINUE_VOYAGE));
    // Continuing is offered only while COURSE_ARRIVED is clear.
    if (UiElement* resume = Ui_FindWindowElement(window, STOP_CONTINUE)) {
        if (gCourseFlags & COURSE_ARRIVED)
            Ui_DisableElement(resume);
        else
            Ui_EnableElement(resume);
    }
}

// The flagship holds: a new hold order, or the hold in place of the one it keeps already.
void HoldFlagship(BehaviourFn hold) {
    ShipObject* flagship = Map_Flagship();
    if (!flagship) return;
    BehaviourNode* current = flagship->header.root.current;
    // When a hold is already in place, only its routine is swapped, so repeated stops do not stack
    // nodes. Otherwise a new node is pushed.
    if (current && (gCourseFlags & (COURSE_CRUISE_AT_SEA | COURSE_AT_ANCHOR)))
        current->routine = hold;
    else
        Behav_Push(Ship_Object(flagship), 0, kBehavNoLimit, hold, 0);
}

void StopHold(bool cruise) {
    HoldWithWorldRunning(cruise ? LOOKOUT_CRUISING : LOOKOUT_NONE);
    // Cruising holds with Order_HoldOnMap and anchoring with Order_Hold.
    HoldFlagship(cruise ? Order_HoldOnMap : Order_Hold);
    if (cruise)
        gCourseFlags = (gCourseFlags & ~COURSE_AT_ANCHOR) | COURSE_CRUISE_AT_SEA;
    else
        gCourseFlags = (gCourseFlags & ~COURSE_CRUISE_AT_SEA) | COURSE_AT_ANCHOR;
    Map_RestorePanelHandler();
}

void ContinueVoyage() {
    gLookoutMode = LOOKOUT_10_MILES;
    gSceneMode = 1;
    MarkShipsNew();
    Map_SelectLookout(PANEL_LOOKOUT_FIRST);
    ShipObject* flagship = Map_Flagship();
    if (flagship) Fleet_ClearInPort(flagship);
    Map_EnableLookoutButtons();
    if (UiElement* stop = Map_PanelElement(PANEL_STOP)) Ui_ClearState2(stop);
    // A hold left by an earlier stop is cut back to the root's depth before the fleet sails on.
    if (flagship && (gCourseFlags & (COURSE_CRUISE_AT_SEA | COURSE_AT_ANCHOR)))
        Behav_TrimToDepth(&flagship->header.root, flagship->header.root.depth);
    // Both hold flags are cleared as the course goes under way.
    gCourseFlags = (gCourseFlags & ~(COURSE_AT_ANCHOR | COURSE_CRUISE_AT_SEA)) | COURSE_UNDER_WAY;
    gMapAmbienceOn = 0;
    Map_RestorePanelHandler();
}

void Arrival2(UiWindow* window, UiElement* button) {
    const int32_t id = button->id;
    // Ids outside 1..3 and disabled buttons, such as the continue button after arrival, are
    // ignored.
    if (id < STOP_CRUISE || id > STOP_CONTINUE || (button->flags & EF_DISABLED)) return;
    Map_Click(4);
    // The window closes before any choice takes effect.
    Ui_CloseWindow(window);
    if (id == STOP_CONTINUE) return ContinueVoyage();
    StopHold(id == STOP_CRUISE);
}
}  // namespace

void Map_FadeToScreen(void (*init)()) {
    Screen_FadeToBlack();
    // Only stores the routine in gNextScreenInit; nothing here calls it.
    gNextScreenInit = init;
}

// Returns 1 for the three events it handles and 0 for any other.
int Map_ArrivalHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenArrival(event->window); return 1;
        case UIEV_CLOSE_REQUEST: CloseArrival(event->window); return 1;
        case UIEV_ACTIVATED:
            if (event->element) Arrival(event->window, event->element->id);
            return 1;
        default: return 0;
    }
}

// Returns 1 for the three events it handles and 0 for any other.
int Map_Arrival2Handler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenArrival2(event->window); return 1;
        case UIEV_CLOSE_REQUEST:
            // The opening took the panel's handler: closing gives it back, so that "Appareiller"
            // can set sail again from the stopped chart.
            Ui_CloseWindow(event->window);
            Map_RestorePanelHandler();
            return 1;
        case UIEV_ACTIVATED:
            if (event->element) Arrival2(event->window, event->element);
            return 1;
        default: return 0;
    }
}
