/*
 * These handlers drive the sailing screen's main window. On opening, it sets the captions,
 * installs the draw routines of the flag boxes and the sea view, and creates the wind marker.
 * Activations are dispatched in a fixed order: signal buttons, colour buttons, the own flag boxes,
 * logbook, view, sail changes, then the dial markers, which need a flagship. Releases on the three
 * leave buttons open a leaving confirmation, and hovering sets tooltips and cursors. Clips,
 * sending the fleet and striking go through the gSailActions table. Sail_BeginModal and
 * Sail_EndModal switch gSceneMode between 2 and 0 and block the root window's mouse hits
 * meanwhile.
 */
#include "seamap/sail_handlers.h"

#include <array>

#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/terrain_map.h"
#include "runtime/towns.h"
#include "runtime/world_hooks.h"
#include "seamap/sail_flag_boxes.h"
#include "seamap/sail_orders.h"
#include "seamap/sail_panels.h"
#include "seamap/sail_screen.h"
#include "seamap/sail_view.h"
#include "seamap/sail_view_input.h"
#include "seamap/sea_screen_state.h"
#include "ships/combat_seams.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_totals.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/ship_speed.h"

namespace {
// Stored as the campaign nation when the colours are lowered; flown nations are 0..4, indexing the
// two nation tables.
constexpr int32_t kNoNationFlown = 7;
constexpr int kOwnColoursBox = 2;
constexpr int kOwnSignalBox = 3;
constexpr int32_t kLowerFlag = -2;
// Any enemy within this distance of the flagship disables both the map and the port button.
constexpr int32_t kEnemyReach = 1'310'720;
// A town must lie closer than this to the flagship for the port button to be enabled.
constexpr int32_t kPortReach = 81'920;
constexpr int32_t kHandlersPlaceCount = 85;
constexpr int kTooltipFont = 2;
constexpr const char* kAyeClip = "gfx/ad/sm/smaye.smk";

struct SignalButton {
    int32_t id;
    uint8_t signal;
    const char* clip;  // null: the surrender goes through its confirmation
};
// Signals 9..11 on elements 23..25 are requests and may be raised again. Signal 7 has no clip and
// opens the surrender confirmation instead.
constexpr std::array<SignalButton, 7> kSignalButtons{{{40, 5, "gfx/ad/sm/smroger.smk"},
                                                      {41, 6, kAyeClip},
                                                      {42, 7, nullptr},
                                                      {43, 8, "gfx/ad/sm/smtruflag.smk"},
                                                      {23, 9, kAyeClip},
                                                      {24, 10, kAyeClip},
                                                      {25, 11, kAyeClip}}};

// Both tables are indexed by the colour button's id minus SAIL_COLOUR_FIRST, so that range must
// span at most five ids.
constexpr std::array<const char*, 5> kNationAdjectives = {"Britannique", "Français", "Espagnol", "Hollandais",
                                                          "Danois"};
constexpr std::array<const char*, 5> kNationClips = {"gfx/ad/sm/smeng.smk", "gfx/ad/sm/smfre.smk",
                                                     "gfx/ad/sm/smspan.smk", "gfx/ad/sm/smdutch.smk",
                                                     "gfx/ad/sm/smdan.smk"};

struct LeaveButton {
    int32_t id;
    const char* tooltip;
    int32_t target;
    int32_t reason;
};
// Each leave button passes its target screen and reason to the leaving confirmation.
constexpr std::array<LeaveButton, 3> kLeaveButtons{
    {{SAIL_BATTLE_BUTTON, "Ouvrir l'écran de bataille", SCREEN_BATTLE, 1},
     {SAIL_PORT_BUTTON, "Ouvrir l'écran port sûr", SCREEN_PORT, 9},
     {SAIL_MAP_BUTTON, "Ouvrir l'écran carte", SCREEN_SEA_MAP, 11}}};

struct Tooltip {
    int32_t id;
    const char* text;
};
constexpr std::array<Tooltip, 12> kTooltips{{{SAIL_FLAG_OTHER_NATION, "Pavillon national de l'autre flotte"},
                                             {SAIL_FLAG_OTHER_SIGNAL, "Pavillon de communication de l'autre flotte"},
                                             {SAIL_FLAG_OWN_NATION, "Votre pavillon national"},
                                             {SAIL_FLAG_OWN_SIGNAL, "Votre pavillon de communication"},
                                             {SAIL_LOGBOOK, "Ouvrir votre journal"},
                                             {SAIL_WIND_MARKER, "Direction du vent"},
                                             {77, "Vitesse du vent"},
                                             {80, "Votre position dans les Caraïbes"},
                                             {81, "Votre position dans les Caraïbes"},
                                             {90, "Niveau de déploiement des voiles"},
                                             {SAIL_MORE_SAIL, "Augmenter la toile"},
                                             {SAIL_LESS_SAIL, "Réduire la toile"}}};

// A linear search; null when the id is not a signal button.
const SignalButton* SignalOf(int32_t id) {
    for (const SignalButton& button : kSignalButtons)
        if (button.id == id) return &button;
    return nullptr;
}

void Clip(const char* path) { Advisor_RequestClip(path, false, false, nullptr, 0); }
void SendToTown(ShipObject* flagship, uint8_t town) { Fleet_SendToTown(flagship, town); }
void SendToPortPoint(ShipObject* flagship, int32_t x, int32_t y) { Fleet_SendToPortPoint(flagship, x, y); }
void RouteToPoint(ShipObject* flagship, int32_t x, int32_t y) { Fleet_RouteToPoint(flagship, x, y); }
void AdjustMood(ShipObject* ship, int32_t a, int32_t b) { Ai_AdjustMood(ship, a, b); }

// The flag box draw routine goes on the elements from the other fleet's nation flag through the
// own signal flag, which relies on those ids being contiguous. The wind marker is created only
// when the window lacks it, so reopening adds no second one.
void OpenScreen(UiWindow* window) {
    Map_SetText(window, 5, "CÉLÉBRITÉ");
    Map_SetText(window, 6, "INFAMIE");
    Map_SetText(window, 7, "BUTIN");
    for (int32_t id = SAIL_FLAG_OTHER_NATION; id <= SAIL_FLAG_OWN_SIGNAL; ++id)
        Ui_InstallDrawFnById(window, id, Sail_DrawFlagBoxes);
    Advisor_AttachToElement(Ui_FindWindowElement(window, SAIL_ADVISOR));
    Ui_InstallDrawFnById(window, SAIL_FLAG_STRIP, Sail_DrawFlagBoxes);
    gTerrainMapRect = {0, 0, 1200, 1200};
    Ui_InstallDrawFnById(window, SAIL_VIEW, Sail_DrawView);
    UiElement* panel = Ui_FindWindowElement(window, UIID_CLIENT);
    if (panel && !Ui_FindWindowElement(window, SAIL_WIND_MARKER)) {
        UiElement* marker = Ui_NewChild(panel);
        Ui_SetImageKinds(marker, IMG_SPRITE);
        marker->flags |= EF_PIXEL_HIT;
        marker->id = SAIL_WIND_MARKER;
    }
}

// Pending lower on the colours box lets MoveFlag bring the flag down. All colour buttons lose
// their pressed state, since none is flown.
void LowerColours() {
    Sail_SetFlagBoxPending(kOwnColoursBox, kLowerFlag);
    gCampaign.nation = kNoNationFlown;
    for (int32_t id = SAIL_COLOUR_FIRST; id <= SAIL_COLOUR_LAST; ++id)
        if (UiElement* button = Sail_ScreenElement(id)) Ui_ClearState2(button);
    gSailActions.clip("gfx/ad/sm/smnocol.smk");
}

void LowerSignal() {
    Sail_ShowSignal(255, nullptr);
    Sail_SetFlagBoxPending(kOwnSignalBox, kLowerFlag);
    gSailActions.clip(kAyeClip);
}

// A nation already flown does nothing. Otherwise the new nation is pending, so the old flag is
// lowered before the new one is hoisted. The pressed state moves to this button alone, like a
// radio group.
void PressColour(UiElement* button, int32_t nation) {
    if (Sail_FlagBoxShows(kOwnColoursBox, nation)) return;
    Sail_SetFlagBoxPending(kOwnColoursBox, nation);
    for (int32_t id = SAIL_COLOUR_FIRST; id <= SAIL_COLOUR_LAST; ++id)
        if (UiElement* other = Sail_ScreenElement(id)) Ui_ClearState2(other);
    Ui_SetState2(button);
    gCampaign.nation = static_cast<uint8_t>(nation);
    gSailActions.clip(kNationClips[static_cast<size_t>(nation)]);
}

// Requests (23..25) always raise their flag again; the others do nothing when already shown.
void PressSignal(UiElement* button, const SignalButton& signal) {
    // The surrender flag is not raised here; the confirmation window raises it only on a yes.
    if (signal.clip == nullptr) {
        if (gSurrenderWindow) Ui_OpenWindow(gSurrenderWindow, PLACE_SCREEN_CENTRE);
        return;
    }
    // Request signals are numbered 9 and up, so they skip the already-shown check.
    const bool request = signal.signal >= 9;
    if (!request && Sail_FlagBoxShows(kOwnSignalBox, signal.signal)) return;
    Sail_ShowSignal(signal.signal, button);
    gSailActions.clip(signal.clip);
}

// Each ship of the player's fleet changes speed by one step.
void ChangeSail(bool more) {
    for (ShipObject* ship : Map_PlayerFleet()) {
        if (more)
            Ship_IncreaseSpeed(ship, 1, false);
        else
            Ship_DecreaseSpeed(ship, 1, false);
    }
}

// The heading marker is hidden, and a town marker shows the course marker. A click on the course
// marker leaves it as it is.
void SendToDialTown(ShipObject* flagship, uint8_t town, bool showCourse) {
    gSailActions.sendToTown(flagship, town);
    Sail_ShowMarker(SAIL_DIAL_HEADING, false);
    if (showCourse) Sail_ShowMarker(SAIL_DIAL_COURSE, true);
    Fleet_ClearInPort(flagship);
}

// A stale or empty reference resolves to null, and a resolved object that is not a ship is
// ignored, so the click does nothing.
void AttackNearestFleet(ShipObject* flagship) {
    WorldObject* leader = Obj_Resolve(gDialMarkers[SAIL_DIAL_FLEET - SAIL_DIAL_FIRST].leader);
    if (!leader || leader->type != OBJ_SHIP) return;
    Sail_AttackShip(flagship, Ship_From(leader));
    Fleet_ClearInPort(flagship);
}

// Every element but the view plays the click sound. The flagship is fetched up front, but a null
// one blocks only the dial markers at the end.
void Activate(UiEvent* event) {
    const int32_t id = event->element->id;
    if (id != SAIL_VIEW) Sail_Click(event, kSailClick);
    ShipObject* flagship = Map_Flagship();
    if (const SignalButton* signal = SignalOf(id)) return PressSignal(event->element, *signal);
    if (id >= SAIL_COLOUR_FIRST && id <= SAIL_COLOUR_LAST) return PressColour(event->element, id - SAIL_COLOUR_FIRST);
    switch (id) {
        case SAIL_FLAG_OWN_NATION: return LowerColours();
        case SAIL_FLAG_OWN_SIGNAL: return LowerSignal();
        case SAIL_LOGBOOK: return Hook_OpenLogbook(0, 0);
        case SAIL_VIEW: return Sail_ViewLeftClick(event);
        case SAIL_MORE_SAIL: return ChangeSail(true);
        case SAIL_LESS_SAIL: return ChangeSail(false);
        default: break;
    }
    if (!flagship) return;
    // Town markers are dial entries 0..3, reached as id - SAIL_DIAL_FIRST.
    if (id >= SAIL_DIAL_FIRST && id < SAIL_DIAL_FLEET)
        return SendToDialTown(flagship, gDialMarkers[static_cast<size_t>(id - SAIL_DIAL_FIRST)].town, true);
    if (id == SAIL_DIAL_FLEET) return AttackNearestFleet(flagship);
    // The course marker resends the fleet to the flagship's current destination town.
    if (id == SAIL_DIAL_COURSE) return SendToDialTown(flagship, flagship->destinationTown, false);
}

// A release on a leave button never switches the screen directly; it opens the confirmation with
// that button's target and reason.
void Release(UiEvent* event) {
    for (const LeaveButton& button : kLeaveButtons) {
        if (button.id != event->element->id) continue;
        Sail_Click(event, kSailClick);
        Screen_OpenLeavingConfirm(button.target, button.reason, 0);
    }
}

// The fixed tooltips are searched first, then the leave buttons, the signal captions and the
// nation adjectives; null when the id has none.
const char* TooltipText(int32_t id) {
    for (const Tooltip& tip : kTooltips)
        if (tip.id == id) return tip.text;
    for (const LeaveButton& button : kLeaveButtons)
        if (button.id == id) return button.tooltip;
    if (const SignalButton* signal = SignalOf(id)) return Sail_SignalCaption(signal->signal);
    if (id >= SAIL_COLOUR_FIRST && id <= SAIL_COLOUR_LAST)
        return kNationAdjectives[static_cast<size_t>(id - SAIL_COLOUR_FIRST)];
    return nullptr;
}

void EnterElement(UiEvent* event) {
    const int32_t id = event->element->id;
    // While the pointer is over the view, the window's tick flag is set, so tick events reach
    // Sail_ViewHover. LeaveElement clears it again.
    if (id == SAIL_VIEW) {
        event->window->flags |= static_cast<uint32_t>(UIEV_TICK);
        return;
    }
    // Town and fleet markers show the tooltip text built by the dial update, with the place
    // cursor.
    if (id >= SAIL_DIAL_FIRST && id <= SAIL_DIAL_FLEET) {
        Ui_ShowTooltip(gDialMarkers[static_cast<size_t>(id - SAIL_DIAL_FIRST)].tooltip.data(), 0, SpriteRef{},
                       kTooltipFont);
        return Input_SetCursor(kCursorPlace);
    }
    if (id == SAIL_DIAL_COURSE) {
        Ui_ShowTooltip(Text_ToCp1252("Continuer le voyage").c_str(), 0, SpriteRef{}, kTooltipFont);
        return Input_SetCursor(kCursorPlace);
    }
    // The heading marker has no tooltip and shows the no-action cursor.
    if (id == SAIL_DIAL_HEADING) return Input_SetCursor(kCursorNoAction);
    if (const char* text = TooltipText(id)) Ui_SetTooltip(Text_ToCp1252(text).c_str(), 0, SpriteRef{}, kTooltipFont);
}

void LeaveElement(UiEvent* event) {
    if (event->element->id == SAIL_VIEW) event->window->flags &= ~static_cast<uint32_t>(UIEV_TICK);
    Input_SetCursor(kCursorNormal);
}

// Scans the first 85 town records, whatever their size, for one closer than kPortReach.
bool TownWithinReach(const ShipObject* flagship) {
    for (int32_t town = 0; town < kHandlersPlaceCount; ++town) {
        const TownRecord& record = gTowns[static_cast<size_t>(town)];
        if (Math_ApproxDistance(record.x, record.y, flagship->header.x, flagship->header.y) < kPortReach) return true;
    }
    return false;
}

// An id with no element on the screen is ignored.
void EnableButton(int32_t id, bool enabled) {
    UiElement* button = Sail_ScreenElement(id);
    if (!button) return;
    if (enabled)
        Ui_EnableElement(button);
    else
        Ui_DisableElement(button);
}
}  // namespace

// Filled at static initialisation from the defaults. Entries can be swapped later, and every
// action here calls through this table.
SailActions gSailActions = Sail_DefaultActions();

SailActions Sail_DefaultActions() {
    return {Clip, SendToTown, SendToPortPoint, RouteToPoint, AdjustMood, Fleet_StrikeAll};
}

// The opening work is skipped while the logbook flag is set. Tick events are handled with or
// without an element. A right press acts only on the view.
int Sail_ScreenHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        if (!Flags_Any(FLAG_LOGBOOK_OPEN)) OpenScreen(event->window);
        return 1;
    }
    if (event->code == UIEV_TICK) {
        Sail_ViewHover(event);
        return 1;
    }
    if (!event->element) return 0;
    switch (event->code) {
        case UIEV_RELEASED: Release(event); return 1;
        case UIEV_ACTIVATED: Activate(event); return 1;
        case UIEV_RIGHT_PRESS:
            if (event->element->id == SAIL_VIEW) Sail_ViewRightPress(event);
            return 1;
        case UIEV_ELEMENT_ENTER: EnterElement(event); return 1;
        case UIEV_ELEMENT_LEAVE: LeaveElement(event); return 1;
        default: return 0;
    }
}

// The battle button is never touched here. When no enemy is near, the map button is enabled, and
// the port button only with a town in reach.
void Sail_UpdateButtons() {
    ShipObject* flagship = Map_Flagship();
    if (!flagship) return;
    if (Ship_CountEnemiesNear(flagship, kEnemyReach) != 0) {
        EnableButton(SAIL_MAP_BUTTON, false);
        EnableButton(SAIL_PORT_BUTTON, false);
        return;
    }
    EnableButton(SAIL_MAP_BUTTON, true);
    EnableButton(SAIL_PORT_BUTTON, TownWithinReach(flagship));
}

// Acts only when the mode is 2, so a second call while paused changes nothing. Sail_EndModal
// likewise acts only from mode 0.
void Sail_BeginModal() {
    if (gSceneMode != 2) return;
    gSceneMode = 0;
    if (gScreenRootWindow) gScreenRootWindow->flags |= WF_NO_HIT;
}

void Sail_EndModal() {
    if (gSceneMode != 0) return;
    gSceneMode = 2;
    if (gScreenRootWindow) gScreenRootWindow->flags &= ~WF_NO_HIT;
}
