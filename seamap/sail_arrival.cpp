// The sailing screen's arrival window ("OnArrival": enter the port, land or anchor) and the
// surrender confirmation.
#include <algorithm>
#include <string>

#include "engine/core/text.h"
#include "engine/gfx/font.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/port_texts.h"
#include "runtime/screen_table.h"
#include "seamap/map_places.h"
#include "seamap/map_state.h"
#include "seamap/map_windows.h"
#include "seamap/sail_handlers.h"
#include "seamap/sail_orders.h"
#include "seamap/sail_screen.h"
#include "seamap/sail_view_input.h"
#include "ships/fleet_totals.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

namespace {
// Element ids of the arrival window's three clickable choices; the captions set on opening go to
// the elements one above each id (3, 5 and 7).
enum SailArrivalButton : int32_t { ARRIVAL_ENTER_PORT = 2, ARRIVAL_LAND = 4, ARRIVAL_ANCHOR = 6 };
// Element ids of the surrender confirmation; the same window serves as a plain notice when no
// fleet is near enough.
enum SurrenderElement : int32_t { SURRENDER_PICTURE = 1, SURRENDER_TEXT = 2, SURRENDER_YES = 3, SURRENDER_NO = 4 };
// The nearest other fleet must lie closer than this, by Math_ApproxDistance, for a surrender to be
// offered.
constexpr int32_t kSurrenderReach = 491'520;
constexpr uint16_t kSurrenderEntry = 6;
constexpr uint16_t kSurrenderFrame = 4;
// The height of the box grows with its text height plus kBoxMargin, but never below kMinBoxHeight:
// a text 40 high gives max(82, 93) = 93, and a text 70 high gives 112.
constexpr int32_t kMinBoxHeight = 93;
constexpr int32_t kBoxMargin = 42;
// Signal 7 is the surrender flag, and element 42 is its button on the main screen, matching the
// signal button table of the screen handler.
constexpr uint8_t kSignalSurrender = 7;
constexpr int kArrivalOwnSignalBox = 3;
constexpr int32_t kSurrenderButton = 42;

// The title is the current town's name, or the fallback text when Map_TownName returns null.
// Sail_BeginModal pauses the scene and blocks mouse hits on the main window while the choice is
// open.
void OpenSailArrival(UiWindow* window) {
    const char* town = Map_TownName(gCampaign.currentTown);
    Map_SetRawText(window, 1, town ? std::string(town) : Text_ToCp1252("Arrivé à Plage"));
    Map_SetText(window, 3, "ENTRER AU PORT");
    Map_SetText(window, 5, "DEBARQUER");
    Map_SetRawText(window, 7, Port_Text(PORT_TEXT_ANCHOR));
    Sail_BeginModal();
    Input_SetCursor(kCursorNormal);
}

// Marks the fleet as in port through its flagship and ends the modal pause before closing, so the
// scene mode and the main window's hits are restored. Only then does it fade to the screen whose
// init routine is passed.
void LeaveArrival(UiWindow* window, void (*init)()) {
    if (ShipObject* flagship = Map_Flagship()) Fleet_SetInPort(flagship);
    Sail_EndModal();
    Ui_CloseWindow(window);
    Map_FadeToScreen(init);
}

// Every ship goes ashore at the place's landing point: a town's landing beach, a beach's landing
// point, or the beach itself when it has none.
void SailLand(UiWindow* window) {
    // The landing flag is set on the course flags before the fade, so it is already in place when
    // the battle screen's init routine runs.
    Map_LandFleetAt(gCampaign.currentTown);
    gCourseFlags |= COURSE_LANDING;
    LeaveArrival(window, Screen_InitRoutine(SCREEN_BATTLE));
}

// Each ship gets a plain stop pair at its root's base depth and a speed of 0. Unlike the other two
// choices, the window closes and the sailing screen stays.
void Anchor(UiWindow* window) {
    for (ShipObject* ship : Map_PlayerFleet()) {
        Order_PushStopPair(ship, ship->header.root.baseDepth, ORDER_PLAIN);
        ship->header.speed = 0;
    }
    Sail_EndModal();
    Ui_CloseWindow(window);
}

// False with no flagship or while it is marked in port. Otherwise another fleet must exist and lie
// within kSurrenderReach.
bool SurrenderPossible() {
    ShipObject* flagship = Map_Flagship();
    if (!flagship || (flagship->header.flags & OF_IN_PORT)) return false;
    const ShipObject* nearest = Fleet_FindNearestOtherFleet(flagship);
    return nearest && Math_ApproxDistance(nearest->header.x, nearest->header.y, flagship->header.x,
                                          flagship->header.y) < kSurrenderReach;
}

// The height of the surrender text element, as it wraps within the window.
int32_t TextHeight(UiWindow* window) { return Ui_ElementTextHeight(Ui_FindWindowElement(window, SURRENDER_TEXT)); }

// The box is as high as its wrapped text, centred on the screen.
void SizeSurrenderBox(UiWindow* window) {
    const int32_t height = std::max(TextHeight(window) + kBoxMargin, kMinBoxHeight);
    // The 8 allows for the frame. With a screen 600 high and a height of 93, top = (600-93-8)/2 =
    // 249, bottom = 249+93+7 = 349, and the window height is 349-249+1 = 101, which is the height
    // plus 8.
    window->rect.top = (Ui_ScreenHeight() - height - 8) / 2;
    window->rect.bottom = window->rect.top + height + 7;
    window->height = window->rect.bottom - window->rect.top + 1;
}

// With no fleet in reach, the yes button is hidden and the no button reads "OK", so the one button
// left just closes the notice.
void OpenSurrender(UiWindow* window) {
    const bool possible = SurrenderPossible();
    Ui_SetSpriteById(window, SURRENDER_PICTURE, SpriteRef{gSailScreenBank, kSurrenderEntry, kSurrenderFrame});
    Map_SetText(window, SURRENDER_TEXT,
                possible ? "Etes-vous sûr de vouloir vous rendre ?" : "Il n'y a pas de flotte pour qu'ils capitulent.");
    SizeSurrenderBox(window);
    Sail_ShowElement(window, SURRENDER_YES, possible);
    if (possible) Map_SetText(window, SURRENDER_YES, "Oui");
    Map_SetText(window, SURRENDER_NO, possible ? "Non" : "OK");
    Sail_BeginModal();
}

// The fleet strikes and stops; the main window takes no more mouse input (the keys still steer).
void Surrender(UiWindow* window) {
    // The strike goes through gSailActions, so it can be replaced in the action table; its default
    // is Fleet_StrikeAll.
    if (ShipObject* flagship = Map_Flagship()) gSailActions.strikeAll(flagship);
    for (ShipObject* ship : Map_PlayerFleet()) {
        // Both entries are tagged ORDER_STRUCK and marked to be deleted when done: a stand-by
        // behaviour on the object, and a stop order with no limit.
        Behav_Push(Ship_Object(ship), kOrderDeleteWhenDone, 1, Order_StandBy, ORDER_STRUCK);
        Order_Push(ship, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_STRUCK);
    }
    // The surrender flag is raised only when the own signal box is not already showing it.
    if (!Sail_FlagBoxShows(kArrivalOwnSignalBox, kSignalSurrender))
        Sail_ShowSignal(kSignalSurrender, Sail_ScreenElement(kSurrenderButton));
    // Mode 2 is set directly rather than through Sail_EndModal, so the no-hit flag that
    // Sail_BeginModal put on the root window stays set.
    gSceneMode = 2;
    Ui_CloseWindow(window);
}
}  // namespace

// Returns 1 when the event was handled. Only a release on an element acts; any other event, or an
// unknown element id, gives 0.
int Sail_ArrivalHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenSailArrival(event->window);
        return 1;
    }
    if (event->code != UIEV_RELEASED || !event->element) return 0;
    switch (event->element->id) {
        case ARRIVAL_ENTER_PORT: LeaveArrival(event->window, Screen_InitRoutine(SCREEN_PORT)); return 1;
        case ARRIVAL_LAND: SailLand(event->window); return 1;
        case ARRIVAL_ANCHOR: Anchor(event->window); return 1;
        default: return 0;
    }
}

// The no button, which also serves as the OK of the notice, ends the modal pause and closes the
// window without any other change.
int Sail_SurrenderHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenSurrender(event->window);
        return 1;
    }
    if (event->code != UIEV_RELEASED || !event->element) return 0;
    switch (event->element->id) {
        case SURRENDER_YES: Surrender(event->window); return 1;
        case SURRENDER_NO:
            Sail_EndModal();
            Ui_CloseWindow(event->window);
            return 1;
        default: return 0;
    }
}
