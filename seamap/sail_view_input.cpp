/*
 * Turns mouse events over the sea view into cursors, tooltips and fleet orders. Each handler
 * resolves what lies under the mouse through the render pick: ships first, then map markers, then
 * open sea, which counts as water only for terrain classes 12..16. Left clicks attack or meet
 * ships, send the flagship to a town or beach, or steer it toward the clicked direction. Right
 * clicks pick a nearby fleet or the town for the panels, or route the fleet to a water point. Each
 * branch that gives the flagship an order also clears its in-port state.
 */
#include "seamap/sail_view_input.h"

#include <array>

#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/render_list.h"
#include "runtime/terrain_map.h"
#include "seamap/map_marker.h"
#include "seamap/map_places.h"
#include "seamap/sail_handlers.h"
#include "seamap/sail_orders.h"
#include "seamap/sail_panels.h"
#include "seamap/sail_screen.h"
#include "seamap/scenery.h"
#include "ships/fleet_totals.h"
#include "ships/ship_object.h"

namespace {
// The flagship signal that offers a truce. Other ships' signals 9..11 are the requests it can
// answer.
constexpr uint8_t kSignalTruce = 8;
constexpr uint8_t kFirstRequest = 9;
constexpr uint8_t kLastRequest = 11;
constexpr uint8_t kFirstWaterClass = 12;
constexpr uint8_t kLastWaterClass = 16;
constexpr int kViewTooltipFont = 2;
constexpr uint32_t kUnitsPerTurn = 256;
// One clip is chosen at random for each attack.
constexpr std::array<const char*, 5> kAttackClips = {"gfx/ad/cm/mslaught.smk", "gfx/ad/cm/msurr.smk",
                                                     "gfx/ad/cm/mhands.smk", "gfx/ad/cm/mchase.smk",
                                                     "gfx/ad/cm/mbattle.smk"};

ShipObject* PickedShip() {
    WorldObject* picked = gPickedObject;
    return picked && picked->type == OBJ_SHIP ? Ship_From(picked) : nullptr;
}

// Always converts the screen point to world coordinates, even when the point turns out to be land.
bool WaterAt(int32_t screenX, int32_t screenY, int32_t* worldX, int32_t* worldY) {
    Render_ScreenToWorld(screenX, screenY, worldX, worldY);
    const uint8_t terrainClass = Terrain_ClassAt(*worldX, *worldY);
    return terrainClass >= kFirstWaterClass && terrainClass <= kLastWaterClass;
}

// A struck ship, or one asking for rations, news or escort while the flagship offers a truce.
bool CanMeetOrTake(const ShipObject* ship, const ShipObject* flagship) {
    // Used only for the hover cursor. ClickShip meets only on the truce request.
    if (ship->header.flags & OF_STRUCK) return true;
    return flagship && flagship->signal == kSignalTruce && ship->signal >= kFirstRequest &&
           ship->signal <= kLastRequest;
}

void HoverMarker(const MapMarker* marker) {
    if (marker->kind == SCENERY_TOWN) {
        Input_SetCursor(kCursorPlace);
        if (const char* name = Map_TownName(marker->index)) Ui_ShowTooltip(name, 0, SpriteRef{}, kViewTooltipFont);
    } else if (marker->kind == SCENERY_BEACH) {
        Input_SetCursor(kCursorPlace);
        Ui_ShowTooltip("Plage", 0, SpriteRef{}, kViewTooltipFont);
    }
}

void HoverShip(const ShipObject* ship) {
    // The player's own ships get the no-action cursor and no tooltip change.
    if (ship->header.side == kSidePlayer) return Input_SetCursor(kCursorNoAction);
    Input_SetCursor(CanMeetOrTake(ship, Map_Flagship()) ? kCursorMeet : kCursorAttack);
}

// Attack is the outcome for every non-player ship that is not answering a truce request. The
// heading marker is shown in both cases.
void ClickShip(ShipObject* flagship, ShipObject* ship) {
    if (ship->header.side == kSidePlayer) return;
    if (flagship->signal == kSignalTruce && ship->signal >= kFirstRequest && ship->signal <= kLastRequest) {
        Sail_MeetShip(flagship, ship);
    } else {
        Sail_AttackShip(flagship, ship);
        gSailActions.clip(kAttackClips[static_cast<size_t>(Rand_Next() % 5)]);
    }
    Sail_ShowMarker(SAIL_DIAL_HEADING, true);
    Fleet_ClearInPort(flagship);
}

// A beach without a landing point of its own is landed at where it lies.
void ClickBeach(ShipObject* flagship, const MapMarker* marker) {
    int32_t x = 0;
    int32_t y = 0;
    // Beach n is place kMapPlaceTownCount + n. A negative index, or a place that reports no
    // landing point, gives no order.
    if (marker->index < 0 || !Map_PlaceLanding(kMapPlaceTownCount + marker->index, &x, &y)) return;
    gSailActions.sendToPortPoint(flagship, x, y);
    // The campaign's current town records the beach's place index.
    gCampaign.currentTown = static_cast<int16_t>(kMapPlaceTownCount + marker->index);
}

void ClickMarker(const UiEvent* event, ShipObject* flagship, const MapMarker* marker) {
    if (marker->kind == SCENERY_TOWN) {
        // Indexes outside the town places are ignored, so the cast to uint8_t only ever sees valid
        // towns.
        if (marker->index < 0 || marker->index >= kMapPlaceTownCount) return;
        gSailActions.sendToTown(flagship, static_cast<uint8_t>(marker->index));
        Sail_ShowMarker(SAIL_DIAL_HEADING, false);
        Sail_ShowMarker(SAIL_DIAL_COURSE, true);
        Fleet_ClearInPort(flagship);
    } else if (marker->kind == SCENERY_BEACH) {
        ClickBeach(flagship, marker);
    } else if (marker->kind == SCENERY_MOUNTAIN) {
        Sail_Click(event, kSailRefused);
    }
}

void ClickWater(const UiEvent* event, ShipObject* flagship) {
    int32_t x = 0;
    int32_t y = 0;
    if (!WaterAt(event->mouseX, event->mouseY, &x, &y)) return Sail_Click(event, kSailRefused);
    // The heading runs from the view's centre to the mouse, in 256 units per turn.
    const int32_t centreX = (gSailViewRect.left + gSailViewRect.right) / 2;
    const int32_t centreY = (gSailViewRect.top + gSailViewRect.bottom) / 2;
    const auto heading =
        static_cast<uint8_t>(Math_AngleInUnits(event->mouseX, event->mouseY, centreX, centreY, kUnitsPerTurn));
    Sail_SteerTo(flagship, heading);
    Sail_SetHeadingTarget(heading);
    Sail_ShowMarker(SAIL_DIAL_HEADING, true);
    Fleet_ClearInPort(flagship);
}

// Gives the ship's slot among the nearby fleets, or gNearbyCount when it is not listed. That same
// value is the slot the right click uses for the nearby town.
int32_t NearbyPosition(const WorldObject* ship) {
    for (int32_t i = 0; i < gNearbyCount && i < kNearbyFleetMax; ++i)
        if (Obj_Resolve(gNearbyFleets[static_cast<size_t>(i)]) == ship) return i;
    return gNearbyCount;
}
}  // namespace

// A picked object that is neither a ship nor a marker leaves the cursor as it is. Only when
// nothing is picked does the cursor show whether the point is water.
void Sail_ViewHover(UiEvent* event) {
    WorldObject* picked = gPickedObject;
    if (const ShipObject* ship = PickedShip()) return HoverShip(ship);
    if (const MapMarker* marker = Map_AsMarker(picked)) return HoverMarker(marker);
    Ui_CloseTooltip();
    if (picked) return;
    int32_t x = 0;
    int32_t y = 0;
    Input_SetCursor(WaterAt(event->mouseX, event->mouseY, &x, &y) ? kCursorSail : kCursorNoAction);
}

void Sail_ViewLeftClick(UiEvent* event) {
    ShipObject* flagship = Map_Flagship();
    if (!flagship) return;
    // Picks again at the click point rather than reusing the hover pick.
    Render_PickAtClick(event->mouseX, event->mouseY);
    WorldObject* picked = gPickedObject;
    if (ShipObject* ship = PickedShip()) return ClickShip(flagship, ship);
    if (const MapMarker* marker = Map_AsMarker(picked)) return ClickMarker(event, flagship, marker);
    if (!picked) ClickWater(event, flagship);
}

// Selecting a fleet or the town needs no flagship; only routing to a water point does.
void Sail_ViewRightPress(UiEvent* event) {
    Render_PickAtClick(event->mouseX, event->mouseY);
    WorldObject* picked = gPickedObject;
    if (PickedShip()) {
        gNearbyIndex = NearbyPosition(picked);
        return;
    }
    // A mountain is matched by testing its bit rather than by equality, so any kind sharing that
    // bit is refused.
    if (const MapMarker* marker = Map_AsMarker(picked)) {
        if (marker->kind == SCENERY_TOWN && gNearbyTown != 255 && marker->index == gNearbyTown)
            gNearbyIndex = gNearbyCount;
        else if (marker->kind & SCENERY_MOUNTAIN)
            Sail_Click(event, kSailRefused);
        return;
    }
    if (picked) return;
    int32_t x = 0;
    int32_t y = 0;
    if (!WaterAt(event->mouseX, event->mouseY, &x, &y)) return Sail_Click(event, kSailRefused);
    ShipObject* flagship = Map_Flagship();
    if (!flagship) return;
    // Sets the route along with FLAG_SAIL_TO_POINT, which steering by keys clears again.
    gSailActions.routeToPoint(flagship, x, y);
    Flags_Set(FLAG_SAIL_TO_POINT);
    Sail_ShowMarker(SAIL_DIAL_HEADING, true);
    Fleet_ClearInPort(flagship);
}
