/*
 * Handles the events of the battle screen's main window. When the window opens, it sets captions,
 * the advisor, the draw routines, the wind arrow and the follow button's state. After that it
 * routes element events by id. Popup-button ids go to the popup handlers and the battle view to
 * the view-input routines. The radar and ticker move the camera. The remaining buttons zoom,
 * expand the details panel, toggle following, open the logbook, leave the battle or select all
 * ships or troops. The view's per-tick cursor depends on entering and leaving the view switching
 * the window's tick bit.
 */
#include "battle/battle_handler.h"

#include <array>

#include "battle/battle_dialogs.h"
#include "battle/battle_panel.h"
#include "battle/battle_popup_buttons.h"
#include "battle/battle_radar.h"
#include "battle/battle_view_input.h"
#include "battle/battle_windows.h"
#include "battle/rowing_boat_deploy.h"
#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/gfx/cursor_bank.h"
#include "engine/gfx/mouse_state.h"
#include "engine/platform/backend.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/land_records.h"
#include "runtime/land_view.h"
#include "runtime/message_ticker.h"
#include "runtime/object_select.h"
#include "runtime/radar_scale.h"
#include "runtime/render_list.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/world_hooks.h"
#include "ships/land_orders.h"
#include "ships/ship_object.h"

namespace {
// Every button's click plays sound group 3 of gUiSounds. Cursor 8 is restored when the pointer
// leaves the view.
constexpr int32_t kClickGroup = 3;
constexpr int kTooltipFont = 2;
constexpr int kNormalCursor = 8;
// Select-all troops skips units with this flag bit, as it skips carried ones.
constexpr uint32_t kLandUnitFlagHidden = 0x2;
// Select-all troops takes kinds 13..18, which includes the cannons.
constexpr uint8_t kFirstLandingKind = 13;
constexpr uint8_t kLastLandingKind = 18;

enum : int32_t {
    BS_ZOOM_IN = 10,
    BS_ZOOM_OUT = 11,
    BS_SEA_MAP = 12,
    BS_SAILING = 13,
    BS_PORT = 14,
    BS_ALL_SHIPS = 21,
    BS_ALL_TROOPS = 22,
    BS_LOGBOOK = 24,
    BS_ADVISOR = 30,
    BS_PANEL_FILL = 31,
    BS_WIND_ARROW = 40,
    BS_RADAR = 50,
    BS_TICKER = 75,
};

struct Caption {
    int32_t id;
    const char* text;
};
// Captions are set again on each opening and converted to CP1252 first. Ids not present in the
// window are skipped.
constexpr std::array<Caption, 7> kCaptions{{{kBattleDetailsButton, "DETAILS"},
                                            {BS_ALL_SHIPS, "NAVIRES"},
                                            {BS_ALL_TROOPS, "TROUPES"},
                                            {kFollowButtonId, "SUIVRE"},
                                            {500, "CÉLÉBRITÉ"},
                                            {501, "INFAMIE"},
                                            {502, "BUTIN"}}};
constexpr std::array<Caption, 9> kTooltips{{{BS_ZOOM_IN, "Agrandir"},
                                            {BS_ZOOM_OUT, "Réduire"},
                                            {BS_SEA_MAP, "Ouvrir l'écran carte"},
                                            {BS_SAILING, "Ouvrir l'écran du nid de pie"},
                                            {BS_PORT, "Ouvrir l'écran port sûr"},
                                            {kBattleDetailsButton, "Donner plus d'informations"},
                                            {BS_ALL_SHIPS, "Sélectionner tous les navires"},
                                            {BS_ALL_TROOPS, "Sélectionner toutes les troupes"},
                                            {kFollowButtonId, "Centrer la vue et suivre"}}};

struct LeaveButton {
    int32_t id;
    int32_t target;
    int32_t reason;
};
// Each entry gives the screen to go to and the reason code passed to the leaving confirmation.
constexpr std::array<LeaveButton, 3> kLeaveButtons{
    {{BS_SEA_MAP, SCREEN_SEA_MAP, 11}, {BS_SAILING, SCREEN_SAILING, 8}, {BS_PORT, SCREEN_PORT, 9}}};

// State 2 is how a button is shown selected. An id not in the window does nothing.
void ShowSelected(UiWindow* window, int32_t id, bool selected) {
    UiElement* button = Ui_FindWindowElement(window, id);
    if (!button) return;
    if (selected)
        Ui_SetState2(button);
    else
        Ui_ClearState2(button);
}

// The step places and draws the arrow; a reopened window keeps the one it has.
void AddWindArrow(UiWindow* window) {
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    if (!client || Ui_FindWindowElement(window, BS_WIND_ARROW)) return;
    UiElement* arrow = Ui_NewChild(client);
    if (!arrow) return;
    Ui_SetImageKinds(arrow, IMG_SPRITE);
    arrow->flags |= EF_PIXEL_HIT;
    arrow->id = BS_WIND_ARROW;
}

void OpenScreen(UiWindow* window) {
    // While the logbook is open, opening sets nothing up, not even the draw routines.
    if (Flags_Any(FLAG_LOGBOOK_OPEN)) return;
    for (const Caption& caption : kCaptions)
        if (UiElement* element = Ui_FindWindowElement(window, caption.id))
            Ui_SetElementText(element, Text_ToCp1252(caption.text).c_str(), false);
    Advisor_AttachToElement(Ui_FindWindowElement(window, BS_ADVISOR));
    Ui_InstallDrawFnById(window, BS_PANEL_FILL, Battle_DrawPanelFill);
    Ui_InstallDrawFnById(window, BS_RADAR, Battle_DrawRadar);
    Ui_InstallDrawFnById(window, BS_TICKER, Battle_DrawTicker);
    Ui_InstallDrawFnById(window, kBattleViewElement, Battle_DrawView);
    AddWindArrow(window);
    // The follow button mirrors the follow flag as it stands at opening.
    ShowSelected(window, kFollowButtonId, Flags_Any(FLAG_FOLLOW_FOCUS));
}

void EnterElement(const UiEvent* event) {
    const int32_t id = event->element->id;
    if (id == kBattleViewElement) {
        // Entering the view sets the window's UIEV_TICK bit, and the handler's tick case then runs
        // Battle_ViewCursor for the view. LeaveElement clears the bit again.
        event->window->flags |= static_cast<uint32_t>(UIEV_TICK);
        return;
    }
    if (id >= kPopupFirstElement && id <= kPopupLastElement) return Battle_PopupEnter(event);
    for (const Caption& tooltip : kTooltips)
        if (tooltip.id == id) Ui_SetTooltip(Text_ToCp1252(tooltip.text).c_str(), 0, SpriteRef{}, kTooltipFont);
}

void LeaveElement(const UiEvent* event) {
    if (event->element->id != kBattleViewElement) return;
    // A left drag released as the pointer leaves the view still selects what its rectangle covers,
    // unless a command target is pending.
    if ((event->edges & MOUSE_LEFT_DRAG_RELEASED) && !Obj_Resolve(gCommandTarget)) Battle_SelectInDragRect(event);
    event->window->flags &= ~static_cast<uint32_t>(UIEV_TICK);
    Input_SetCursor(kNormalCursor);
    // Closing the ship-info window here means it does not stay open once the pointer has left the
    // view.
    if (gBattleWindows[BW_SHIP_INFO]) Ui_CloseWindow(gBattleWindows[BW_SHIP_INFO]);
}

ShipObject* Flagship() {
    WorldObject* flagship = Camp_LiveFlagship();
    return flagship && flagship->type == OBJ_SHIP ? Ship_From(flagship) : nullptr;
}

// Captured townspeople are dealt with before the battle can be left.
void Leave(const LeaveButton& button) {
    // Ransom counts are taken only while gLandFightActive is 1. If the press-men window does not
    // exist, the button does nothing.
    if (gLandFightActive == 1) Land_TakeRansomCounts();
    if (gLandFightActive == 1 && (gRansomHeads != 0 || gCapturedFighters != 0)) {
        if (gBattleWindows[BW_PRESS_MEN]) Ui_OpenWindow(gBattleWindows[BW_PRESS_MEN], PLACE_SCREEN_CENTRE);
        return;
    }
    Screen_OpenLeavingConfirm(button.target, button.reason, 0);
}

void SelectAllShips() {
    Obj_ClearSelection();
    ShipObject* flagship = Flagship();
    if (!flagship) return;
    ShipObject* ship = flagship;
    // The max(1, …) means the flagship is selected even when memberCount is 0. For example,
    // memberCount 3 selects the flagship and the next two ships in its fleet, stopping early at a
    // null link.
    for (int32_t i = 0; ship && i < std::max(1, flagship->memberCount); ++i, ship = ship->nextInFleet)
        Obj_AddToSelection(Ship_Object(ship));
    // While following, the flagship becomes the followed object; otherwise the camera is centred
    // on it once.
    if (Flags_Any(FLAG_FOLLOW_FOCUS))
        gFocusObject = Ship_Object(flagship);
    else
        Render_CentreOn(Ship_Object(flagship));
}

void SelectAllTroops() {
    Obj_ClearSelection();
    if (!Flagship()) return;
    // This walks the whole land-unit chain, with no liveCount bound. Without a live flagship
    // nothing is selected at all.
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        const uint8_t kind = Land_AsUnit(o)->kind;
        // Only the player's side counts, and carried units and those with bit 0x2 are skipped.
        if (o->side != kSidePlayer || (o->flags & (OF_CARRIED | kLandUnitFlagHidden))) continue;
        if (kind >= kFirstLandingKind && kind <= kLastLandingKind) Obj_AddToSelection(o);
    }
}

void ToggleFollow(UiWindow* window) {
    // With a ship or land unit picked, following ends up on and fixed on that unit whatever the
    // toggle did. Otherwise the toggled flag stands, and the focus goes to the head of the
    // selection or to the live flagship.
    Flags_Toggle(FLAG_FOLLOW_FOCUS);
    WorldObject* picked = gPickedObject;
    if (picked && (picked->type == OBJ_SHIP || picked->type == OBJ_LAND_UNIT)) {
        gFocusObject = picked;
        Flags_Set(FLAG_FOLLOW_FOCUS);
    } else {
        gFocusObject = gSelectedObjects ? gSelectedObjects : Camp_LiveFlagship();
    }
    ShowSelected(window, kFollowButtonId, Flags_Any(FLAG_FOLLOW_FOCUS));
}

void StopFollowing(UiWindow* window) {
    Flags_Clear(FLAG_FOLLOW_FOCUS);
    ShowSelected(window, kFollowButtonId, false);
}

// The pressed radar pixel comes to the view's centre.
void PressRadar(const UiEvent* event) {
    StopFollowing(event->window);
    ClipRect radar{};
    if (!Ui_ElementRectById(event->window, BS_RADAR, &radar)) return;
    // Worked example: with gRadarOriginX 0, radar.left 100, a press at x 120 and gRadarScale 16,
    // the point 20 pixels in is world x 320. Subtracting kBattleHalfViewX then puts that point at
    // the view's centre.
    gCameraGoalX = gRadarOriginX + (event->mouseX - radar.left) * gRadarScale - kBattleHalfViewX;
    gCameraGoalY = gRadarOriginY + (event->mouseY - radar.top) * gRadarScale - kBattleHalfViewY;
}

void PressTicker(const UiEvent* event) {
    // A press that hits no ticker message does nothing, not even the click.
    const MessageTickerEntry* message = Screen_TickerFindAt(event->mouseX);
    if (!message) return;
    Battle_Click(event);
    StopFollowing(event->window);
    // The message's object may no longer resolve, in which case the view does not move. The ground
    // is refreshed either way.
    if (const WorldObject* object = Obj_Resolve(message->object)) Render_CentreOn(object);
    if (gScreenSeams.refreshGround) gScreenSeams.refreshGround(false);
}

// A click acts on what lies under the pointer where it was made: the last frame found the pick and
// the ground point where the pointer was then, and a pointer that lands and presses at once has
// left that place.
void PickAtClick() {
    ClipRect view{};
    // Without a view element or its rectangle, no new pick is made and the last frame's pick
    // stands.
    if (gViewElement && Ui_ElementRect(gViewElement, &view)) Render_PickLandView(view);
}

void Activated(const UiEvent* event) {
    const int32_t id = event->element->id;
    if (id >= kPopupFirstElement && id <= kPopupLastElement) return Battle_PopupActivated(event);
    switch (id) {
        case BS_ZOOM_IN:
        // Zooming goes through the game's key path, as if the add or subtract key had been
        // pressed.
        case BS_ZOOM_OUT: Battle_Click(event); return Input_GameKeyDown(id == BS_ZOOM_IN ? VKEY_ADD : VKEY_SUBTRACT);
        case kBattleDetailsButton:
            Battle_Click(event);
            // The panel is not rebuilt here. The flag asks for a rebuild, and the button mirrors
            // the new expanded state.
            Flags_Toggle(FLAG_BATTLE_PANEL_EXPANDED);
            Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
            return ShowSelected(event->window, id, Flags_Any(FLAG_BATTLE_PANEL_EXPANDED));
        case kFollowButtonId: Battle_Click(event); return ToggleFollow(event->window);
        case BS_LOGBOOK:
            Battle_Click(event);
            // Any rowing-boat deployment under way is cancelled before the logbook opens. If the
            // hook is unset, only the click and the cancel happen.
            Battle_CancelRowingBoatDeploy();
            if (gRuntimeHooks.openLogbook) gRuntimeHooks.openLogbook(0, 0);
            return;
        case BS_RADAR: return PressRadar(event);
        case BS_TICKER: return PressTicker(event);
        case kBattleViewElement:
            // Only a left press on the view acts; any other edge that reaches this event is
            // ignored.
            if (!(event->edges & MOUSE_LEFT_PRESSED)) return;
            PickAtClick();
            return Battle_ViewLeftPress(event);
        default: return;
    }
}

void Released(const UiEvent* event) {
    const int32_t id = event->element->id;
    if (id >= kPopupFirstElement && id <= kPopupLastElement) return Battle_PopupReleased(event);
    if (id == kBattleViewElement) {
        PickAtClick();
        return Battle_ViewLeftRelease(event);
    }
    // Leave buttons act on release and play no click here.
    for (const LeaveButton& button : kLeaveButtons)
        if (button.id == id) return Leave(button);
    if (id != BS_ALL_SHIPS && id != BS_ALL_TROOPS) return;
    Battle_Click(event);
    if (id == BS_ALL_SHIPS)
        SelectAllShips();
    else
        SelectAllTroops();
}
}  // namespace

void Battle_Click(const UiEvent* event) {
    Snd_PlayEffect(gUiSounds, kClickGroup, event->mouseX, event->mouseY, true, false, 255, false);
}

int Battle_ScreenHandler(UiEvent* event) {
    // Opening is handled before the element check. Every other event needs an element, and the
    // handler always returns 0.
    if (event->code == UIEV_OPENED) {
        OpenScreen(event->window);
        return 0;
    }
    if (!event->element) return 0;
    switch (event->code) {
        case UIEV_ELEMENT_ENTER: EnterElement(event); break;
        case UIEV_ELEMENT_LEAVE: LeaveElement(event); break;
        case UIEV_TICK:
            if (event->element->id == kBattleViewElement) Battle_ViewCursor(event);
            break;
        case UIEV_ACTIVATED: Activated(event); break;
        case UIEV_RELEASED: Released(event); break;
        case UIEV_RIGHT_PRESS:
            if (event->element->id != kBattleViewElement) break;
            PickAtClick();
            Battle_ViewRightPress();
            break;
        default: break;
    }
    return 0;
}
