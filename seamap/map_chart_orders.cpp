/*
 * Turns presses on the chart into fleet orders, information windows and map drags, and handles the
 * zoom buttons. A left press picks whatever lies under the mouse and dispatches on it: open sea
 * sends a selected fleet to that point, the flagship toggles selection, and fleet, treasure and
 * town markers each take their own branch. The handlers share state through gCourseFlags,
 * gLookoutMode, gInfoTown, gFoundTown and gCampaign. A right press on the zoomed chart, while the
 * fleet is stopped, swaps the panel's handler to Map_DragMap, which hands control back to
 * Map_PanelHandler once the right button is released.
 */
#include "seamap/map_chart_orders.h"

#include "engine/audio/effect_tables.h"
#include "engine/audio/music.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/anim_player.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/render_list.h"
#include "seamap/map_bank.h"
#include "seamap/map_marker.h"
#include "seamap/map_panel.h"
#include "seamap/map_places.h"
#include "seamap/map_state.h"
#include "ships/ship_object.h"

namespace {
// Town indices above this take neither an order nor an information window from a left press.
constexpr int32_t kLastOrderTown = 80;
constexpr uint32_t kCruisingOrAnchored = COURSE_CRUISE_AT_SEA | COURSE_AT_ANCHOR;
constexpr const char* kSailLoops[] = {"Audio/Ambient/Sails1.wav", "Audio/Ambient/Sails2.wav",
                                      "Audio/Ambient/Sails3.wav"};

// When there is no panel window the rectangle stays all zero, so callers that centre on it get no
// offset.
ClipRect ViewRect() {
    ClipRect view{};
    if (gPanelWindow) Ui_ElementRectById(gPanelWindow, PANEL_VIEW, &view);
    return view;
}

void CoinSound() { Snd_PlayEffect(gCoinSounds, 0, 0, 0, true, false, 255, false); }

// From cruising or anchor a course brings the lookout back to ten miles.
void BackToTenMiles() {
    gLookoutMode = LOOKOUT_10_MILES;
    Map_SelectLookout(PANEL_LOOKOUT_FIRST);
}

// Points outside the explored world are ignored. Otherwise anchor, cruising and arrival are
// cleared and the fleet is marked under way with the arrival window armed, before the flagship is
// routed.
void OrderToPoint(int32_t mouseX, int32_t mouseY) {
    int32_t x = 0;
    int32_t y = 0;
    Render_ScreenToWorld(mouseX, mouseY, &x, &y);
    if (!Camp_IsExploredWorld(x, y)) return;
    Map_EnableLookoutButtons();
    if (gLookoutMode == LOOKOUT_CRUISING || (gCourseFlags & COURSE_AT_ANCHOR)) BackToTenMiles();
    gCourseFlags &= ~(COURSE_AT_ANCHOR | COURSE_CRUISE_AT_SEA | COURSE_ARRIVED);
    gCourseFlags |= COURSE_UNDER_WAY | COURSE_ARRIVAL_WINDOW;
    if (ShipObject* flagship = Map_Flagship()) gMapActions.routeToPoint(flagship, x, y);
    gInfoTown = -1;
    gFoundTown = -1;
    Flags_Clear(FLAG_AT_BEACH);
}

// The flagship's map sprite: its class's animation of the map bank, frame 1 while selected.
void ShowFlagshipFrame(ShipObject* flagship, int32_t frame) {
    if (gMapAnimBank) Anim_SetFrame(flagship->header.anim, gMapAnimBank, flagship->shipClass, frame);
}

// The first press selects the fleet and shows frame 1. The next press plays one of the three sail
// loops, chosen by Rand_Next() % 3, and deselects.
void ToggleFleetSelection(ShipObject* flagship) {
    if (!(gCourseFlags & COURSE_FLEET_SELECTED)) {
        gCourseFlags |= COURSE_FLEET_SELECTED;
        ShowFlagshipFrame(flagship, 1);
        return;
    }
    Snd_PlayAmbience(kSailLoops[Rand_Next() % 3], true);
    ShowFlagshipFrame(flagship, 0);
    gCourseFlags &= ~COURSE_FLEET_SELECTED;
}

void PressFleetMarker() {
    // The arrival window opens only when it is armed or the fleet is at anchor; otherwise the
    // press does nothing.
    if (!(gCourseFlags & (COURSE_ARRIVAL_WINDOW | COURSE_AT_ANCHOR))) return;
    gSceneMode = 0;
    Map_OpenCentred(gMapWindows.arrival2);
}

void CentreScrollOnFlagship(const ShipObject* flagship) {
    // Writes the flagship's screen position straight into the scroll position.
    Render_WorldToScreen(flagship->header.x, flagship->header.y, &gMapScrollX, &gMapScrollY);
}

// The destination and the info town both become this place. The clip plays only for a non-zero
// place whose intel is valid and whose attitude level is 0.
void PressTreasureTown(int32_t place, ShipObject* flagship) {
    CoinSound();
    if (gLookoutMode == LOOKOUT_CRUISING) gLookoutMode = LOOKOUT_NONE;
    gCampaign.destinationTown = static_cast<int16_t>(place);
    gCourseFlags &= ~(COURSE_AT_ANCHOR | COURSE_ARRIVED);
    gInfoTown = static_cast<int16_t>(place);
    gMapActions.sendToTown(flagship, static_cast<uint8_t>(place));
    Flags_Clear(FLAG_AT_BEACH);
    MapTownIntel intel;
    if (place != 0 && Map_TownIntel(place, &intel) && intel.valid && Map_TownAttitudeLevel(place) == 0)
        gMapActions.clip("gfx/ad/fm/fmrest1.smk");
    CentreScrollOnFlagship(flagship);
    Map_EnableLookoutButtons();
}

// Arrival at a beach is flagged as an arrival at town plus FLAG_AT_BEACH. The place goes into both
// the destination and seaMapValue, and the fleet sails to the marker's own world point.
void PressTreasureBeach(int32_t place, const MapMarker* marker, ShipObject* flagship) {
    CoinSound();
    gCourseFlags &= ~(COURSE_ARRIVED | COURSE_AT_ANCHOR);
    gCourseFlags |= COURSE_ARRIVE_AT_TOWN | COURSE_ARRIVAL_WINDOW;
    Flags_Set(FLAG_AT_BEACH);
    gCampaign.destinationTown = static_cast<int16_t>(place);
    gCampaign.seaMapValue = place;
    gMapActions.sendToPortPoint(flagship, marker->header.x, marker->header.y);
    Map_EnableLookoutButtons();
    if (gLookoutMode == LOOKOUT_CRUISING) BackToTenMiles();
}

void PressTreasure(const MapMarker* marker, ShipObject* flagship) {
    // Treasure indices are offset by kMapPlaceTownCount. For example, kMapPlaceTownCount + 3 gives
    // place 3, a town, while 2 * kMapPlaceTownCount gives place kMapPlaceTownCount, a beach; an
    // index below the offset is ignored.
    const int32_t place = marker->index - kMapPlaceTownCount;
    if (place < 0) return;
    if (place < kMapPlaceTownCount)
        PressTreasureTown(place, flagship);
    else
        PressTreasureBeach(place, marker, flagship);
}

void PressTown(int32_t town, ShipObject* flagship) {
    if (town < 0 || town > kLastOrderTown) return;
    // Pressing the town the fleet already lies in port at does nothing.
    if (town == gCampaign.currentTown && (flagship->header.flags & OF_IN_PORT)) return;
    gFoundTown = -1;
    // Without a selected fleet a town press only shows the town's information.
    if (!(gCourseFlags & COURSE_FLEET_SELECTED)) {
        gInfoTown = static_cast<int16_t>(town);
        if (gMapWindows.townInfo) Ui_OpenWindow(gMapWindows.townInfo, PLACE_AT_MOUSE);
        return;
    }
    if (gLookoutMode == LOOKOUT_CRUISING || (gCourseFlags & kCruisingOrAnchored)) {
        Map_EnableLookoutButtons();
        BackToTenMiles();
    }
    gCampaign.destinationTown = static_cast<int16_t>(town);
    gInfoTown = static_cast<int16_t>(town);
    // Unlike an order to a point, this also clears the arrival window flag.
    gCourseFlags &= ~(COURSE_AT_ANCHOR | COURSE_ARRIVAL_WINDOW | COURSE_CRUISE_AT_SEA | COURSE_ARRIVED);
    gMapActions.sendToTown(flagship, static_cast<uint8_t>(town));
    Flags_Clear(FLAG_AT_BEACH);
}

// Puts the flagship at the centre of the view. For a view 600 wide, the camera sits 300 *
// kMapZoomUnitsX world units left of the ship.
void SetCameraOnFlagship(const ShipObject* flagship) {
    const ClipRect view = ViewRect();
    gCameraX = flagship->header.x - (view.right / 2) * kMapZoomUnitsX;
    gCameraY = flagship->header.y - (view.bottom / 2) * kMapZoomUnitsY;
    Map_SyncScrollWithCamera();
}
}  // namespace

// Zoomed, the scroll is the camera in chart pixels less the view origin. For example, a camera of
// 400 * kMapZoomUnitsX with view.left 10 gives a scroll of 390. Unzoomed, only the camera is reset
// and the scroll is left as it is.
void Map_SyncScrollWithCamera() {
    if (!(gCourseFlags & COURSE_ZOOMED)) {
        gCameraX = gCameraY = 0;
        return;
    }
    const ClipRect view = ViewRect();
    gMapScrollX = gCameraX / kMapZoomUnitsX - view.left;
    gMapScrollY = gCameraY / kMapZoomUnitsY - view.top;
}

void Map_ZoomIn() {
    Map_Click(3);
    // The click plays even when the chart is already zoomed; only the state change is skipped.
    if (gCourseFlags & COURSE_ZOOMED) return;
    gCourseFlags |= COURSE_ZOOMED;
    Flags_Set(FLAG_MAP_ZOOMED);
    if (ShipObject* flagship = Map_Flagship()) SetCameraOnFlagship(flagship);
}

void Map_ZoomOut() {
    Map_Click(3);
    if (!(gCourseFlags & COURSE_ZOOMED)) return;
    gCourseFlags &= ~COURSE_ZOOMED;
    Flags_Clear(FLAG_MAP_ZOOMED);
    gCameraX = gCameraY = 0;
}

// Both arrival windows close and the stop button is released before anything is picked, even when
// there is no flagship.
void Map_ChartLeftPress(UiEvent* event) {
    Map_CloseWindow(gMapWindows.arrival);
    Map_CloseWindow(gMapWindows.arrival2);
    if (UiElement* stop = Map_PanelElement(PANEL_STOP)) Ui_ClearState2(stop);
    ShipObject* flagship = Map_Flagship();
    if (!flagship) return;
    Render_PickAtClick(event->mouseX, event->mouseY);
    WorldObject* picked = gPickedObject;
    if (!picked) {
        if (gCourseFlags & COURSE_FLEET_SELECTED) OrderToPoint(event->mouseX, event->mouseY);
        return;
    }
    // The flagship is tested before the marker cast. Among markers the checks run fleet, then
    // treasure, then town, and the first flag that matches wins.
    if (picked == Ship_Object(flagship)) return ToggleFleetSelection(flagship);
    const MapMarker* marker = Map_AsMarker(picked);
    if (!marker) return;
    if (marker->markerFlags & MARKER_FLEET) return PressFleetMarker();
    if (marker->markerFlags & MARKER_TREASURE) return PressTreasure(marker, flagship);
    if (marker->markerFlags & MARKER_TOWN) PressTown(marker->index, flagship);
}

void Map_ChartRightPress(UiEvent* event) {
    Render_PickAtClick(event->mouseX, event->mouseY);
    const MapMarker* marker = Map_AsMarker(gPickedObject);
    // The information window opens whatever the zoom. The drag that follows starts only when the
    // chart is zoomed, the fleet is not under way and the panel exists.
    if (marker && (marker->markerFlags & MARKER_TOWN)) {
        gFoundTown = -1;
        gInfoTown = static_cast<int16_t>(marker->index);
        if (gMapWindows.townInfo) Ui_OpenWindow(gMapWindows.townInfo, PLACE_AT_MOUSE);
    }
    if (!(gCourseFlags & COURSE_ZOOMED) || (gCourseFlags & COURSE_UNDER_WAY) || !gPanelWindow) return;
    Input_SetCursor(0);
    gPanelWindow->handler = Map_DragMap;
    gPanelWindow->flags |= UIEV_TICK;
}

// On each tick the mouse position becomes the scroll position while the right button is held. On
// release it restores the cursor, removes the tick flag and puts back the panel handler. Events
// other than ticks return 0.
int Map_DragMap(UiEvent* event) {
    if (event->code != UIEV_TICK) return 0;
    gMapScrollX = gMouseX.load();
    gMapScrollY = gMouseY.load();
    if (gMouseButtons.load() & MOUSE_RIGHT) return 1;
    Input_SetCursor(8);
    Ui_SetIdle();
    if (gPanelWindow) {
        gPanelWindow->flags &= ~static_cast<uint32_t>(UIEV_TICK);
        gPanelWindow->handler = Map_PanelHandler;
    }
    return 1;
}
