/*
 * Turns mouse events over the battle world view into a cursor, selection changes and orders for
 * the selected ships and land units. The handlers read gPickedObject, the object under the mouse,
 * and walk gSelectedObjects through nextSelected. Presses store the clicked object in
 * gCommandTarget and the ground point in gOrderPoint, and the command windows they open work from
 * those. OpenWindow closes any other command window before it opens one. SendToWindow builds an
 * event and calls a window's handler as if that window's element had sent it. A plain left release
 * over open ground becomes a sail, shore or fire order, chosen by the terrain class under the
 * mouse.
 */
#include "battle/battle_view_input.h"
#include "battle/battle_ships.h"

#include <array>

#include "battle/battle_windows.h"
#include "battle/land_commands.h"
#include "battle/ship_commands.h"
#include "engine/gfx/cursor_bank.h"
#include "engine/gfx/math.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/building_types.h"
#include "runtime/camera.h"
#include "runtime/land_records.h"
#include "runtime/land_view.h"
#include "runtime/object_select.h"
#include "runtime/render_list.h"
#include "runtime/screen_state.h"
#include "runtime/terrain_map.h"
#include "ships/combat_gunnery.h"
#include "ships/fleet_totals.h"
#include "ships/land_orders.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/unit_popup.h"

namespace {
// Terrain classes 12 to 16, both ends included, count as water for IsWater. For example, a right
// press on class 14 opens the ship move window.
constexpr uint8_t kFirstWaterClass = 12;
constexpr uint8_t kLastWaterClass = 16;
// A left release on this class sends the selected ships to nearby water instead of sailing them
// straight to the point.
constexpr uint8_t kProbedClass = 5;
// Bare ground below this class shows the walk cursor, and ground from it upward shows the ground
// cursor. For example, class 9 gives CURSOR_WALK and class 12 gives CURSOR_GROUND.
constexpr uint8_t kFirstOpenGroundClass = 10;
// SailToShore tries points at this distance at the four angles below, in the listed order.
constexpr int32_t kProbeDistance = 5120;
constexpr std::array<uint8_t, 4> kProbeAngles = {0, 64, 128, 192};
constexpr uint32_t kGoToFlags = 0x1000008;
constexpr uint32_t kShipAndUnitMask = 18;
// The element of the galleon attack window whose release a left press on a ship imitates.
constexpr int32_t kFireAtWillElement = 3;
// The element of the second officer commands window that is activated after each plain left
// release over the ground.
constexpr int32_t kLandOrdersElement = 10;

// Land unit kinds: 13 to 15 are pirates, 16 and 17 are officer and captain, 18 is the cannon and
// 20 the powder keg. PressOther treats kinds below 13 as the town's units.
constexpr uint8_t kFirstPirateKind = 13;
constexpr uint8_t kLastPirateKind = 15;
constexpr uint8_t kOfficerKind = 16;
constexpr uint8_t kCaptainKind = 17;
constexpr uint8_t kCannonKind = 18;
constexpr uint8_t kPowderKegKind = 20;

// The cursor numbers handed to Input_SetCursor; only these are chosen in this file.
enum : int {
    CURSOR_MOVE = 1,
    CURSOR_GROUND = 6,
    CURSOR_NONE = 7,
    CURSOR_NORMAL = 8,
    CURSOR_OWN = 13,
    CURSOR_RAZE = 19,
    CURSOR_WALK = 20,
    CURSOR_PRISONER = 21,
};

// Attack windows by the target's class, rowing boat last.
constexpr std::array<BattleWindow, 7> kAttackWindows = {BW_GALLEON_ATTACK,    BW_FRIGATE_ATTACK, BW_FLUYTE_ATTACK,
                                                        BW_BRIG_ATTACK,       BW_PINNACE_ATTACK, BW_SLOOP_ATTACK,
                                                        BW_ROWING_BOAT_ATTACK};

bool IsWater(uint8_t terrainClass) { return terrainClass >= kFirstWaterClass && terrainClass <= kLastWaterClass; }
bool IsOwn(const WorldObject* object) { return object->side == kSidePlayer; }
bool IsSelected(const WorldObject* object) { return object->flags & OF_SELECTED; }
uint8_t KindOf(const WorldObject* unit) { return Land_AsUnit(unit)->kind; }
// Kinds 13 to 18, pirates through cannon, are the only land units that a Shift press can add to
// the selection.
bool IsLandingKind(uint8_t kind) { return kind >= kFirstPirateKind && kind <= kCannonKind; }
// True when Obj_Resolve gives null for gCommandTarget, as it does after RightPressGround resets
// it.
bool CommandTargetEmpty() { return Obj_Resolve(gCommandTarget) == nullptr; }

// A slot with no window does nothing. Otherwise every open command window is closed first, so only
// one shows at a time.
void OpenWindow(BattleWindow slot, int placement) {
    if (!gBattleWindows[slot]) return;
    Battle_CloseCommandWindows();
    Ui_OpenWindow(gBattleWindows[slot], placement);
}

// The handler of a later window, run as if its element had sent the event.
void SendToWindow(BattleWindow slot, int32_t elementId, int32_t code, UiHandler handler) {
    // With no window in the slot, the handler still runs, with a null window and a null element.
    UiWindow* window = gBattleWindows[slot];
    UiEvent event;
    event.code = code;
    event.window = window;
    event.element = window ? Ui_FindWindowElement(window, elementId) : nullptr;
    // The current mouse position is copied in, so the handler sees where the click happened.
    event.mouseX = gMouseX;
    event.mouseY = gMouseY;
    handler(&event);
}

bool AnyShipSelected() {
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (o->type == OBJ_SHIP) return true;
    return false;
}

// Returns the first land unit in selection order, or null. PressTownUnit sends only this one
// chasing.
WorldObject* FirstSelectedUnit() {
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (o->type == OBJ_LAND_UNIT) return o;
    return nullptr;
}

// Every selected active cannon fires at the point; true when one fired.
bool CannonsFireAt(int32_t x, int32_t y, int32_t height) {
    bool fired = false;
    // Every cannon tries to fire, even after another has fired. The call comes before "|| fired",
    // so short-circuiting never skips it.
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        if (o->type == OBJ_LAND_UNIT && KindOf(o) == kCannonKind && Unit_IsActive(o))
            fired = Unit_CannonFireAt(o, x, y, height) || fired;
    }
    return fired;
}

// The unit takes the target and moves to where the target stands at this moment.
void Chase(WorldObject* unit, WorldObject* target) {
    Unit_TakeTarget(unit, target);
    Unit_MoveToEx(unit, target->x, target->y, target->z, false);
}

// A building stands while its damage is below half its strength. For example, with strength 100,
// damage 49 stands, but at damage 50 a left press on the building does nothing.
bool BuildingStanding(const Building* building) {
    return building->damage < Land_BuildingStrength(static_cast<int>(building->buildingType)) / 2;
}

// With no pirate selected, nothing can be done to a building. Destructible buildings take the raze
// cursor; others take the move cursor only when their strength is above zero.
int BuildingCursor(const Building* building) {
    if (!Unit_SelectionHasPirates()) return CURSOR_NONE;
    const int type = static_cast<int>(building->buildingType);
    if (Land_IsDestructible(type)) return CURSOR_RAZE;
    return Land_BuildingStrength(type) > 0 ? CURSOR_MOVE : CURSOR_NONE;
}

// The player's own objects show the own cursor even when nothing is selected. The cursor for any
// other object depends on a selection existing.
int PickedCursor(const WorldObject* picked) {
    if (IsOwn(picked)) return CURSOR_OWN;
    if (!gSelectedObjects) return CURSOR_NONE;
    switch (picked->type) {
        case OBJ_BEACON: return CURSOR_OWN;
        case OBJ_SHIP: return CURSOR_MOVE;
        case OBJ_LAND_UNIT: return Unit_HasSurrendered(picked) ? CURSOR_PRISONER : CURSOR_MOVE;
        case OBJ_BUILDING: return BuildingCursor(Land_AsBuilding(picked));
        default: return CURSOR_NONE;
    }
}

// The order of the checks matters. A left drag with no command target shows the normal cursor even
// over an object. Otherwise the picked object decides, and with a selection but no object, the
// terrain class under the mouse decides.
int ViewCursor(const UiEvent* event) {
    if ((event->buttons & MOUSE_LEFT_DRAGGED) && CommandTargetEmpty()) return CURSOR_NORMAL;
    if (const WorldObject* picked = gPickedObject) return PickedCursor(picked);
    if (!gSelectedObjects) return CURSOR_NORMAL;
    WorldPoint point;
    Render_ScreenToWorldPoint(event->mouseX, event->mouseY, &point);
    return Terrain_ClassAt(point.x, point.y) < kFirstOpenGroundClass ? CURSOR_WALK : CURSOR_GROUND;
}

// Without Shift, the pressed object becomes the whole selection. With Shift it is toggled, but a
// land unit outside kinds 13 to 18 is never added.
void PressOwn(WorldObject* picked) {
    if (!(gHeldKeys & HELD_SHIFT)) {
        Obj_ClearSelection();
        Obj_AddToSelection(picked);
    } else if (IsSelected(picked)) {
        Obj_RemoveFromSelection(picked);
    } else if (picked->type != OBJ_LAND_UNIT || IsLandingKind(KindOf(picked))) {
        Obj_AddToSelection(picked);
    }
}

// Units already taken aboard are ignored. A surrendered unit is taken prisoner by the unit engaged
// with it. Otherwise both the engaged unit and the first selected land unit chase it.
void PressTownUnit(WorldObject* unit) {
    if (Unit_IsTakenAboard(unit)) return;
    WorldObject* engaged = Unit_EngagedWith(unit);
    if (Unit_HasSurrendered(unit)) return Unit_TakePrisonerBy(unit, engaged);
    if (engaged) Chase(engaged, unit);
    if (WorldObject* first = FirstSelectedUnit()) Chase(first, unit);
}

// The steps run in order, and the first one that acts ends the press. A fallen building is
// ignored, then selected cannons fire at it, then land units enter a building that holds loot.
// Failing all of those, the loot countdown is set to 10 when pirates are selected and it is at
// zero, and reset to 0 when no pirates are selected.
void PressBuilding(Building* building) {
    const WorldObject& header = building->header;
    if (!BuildingStanding(building)) return;
    if (CannonsFireAt(header.x, header.y, header.z)) return;
    if (Bldg_HoldsLoot(building)) {
        for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
            if (o->type == OBJ_LAND_UNIT) Unit_SendIntoBuilding(o, building);
        return;
    }
    if (!Unit_SelectionHasPirates())
        Bldg_SetLootCountdown(building, 0);
    else if (Bldg_LootCountdown(building) == 0)
        Bldg_SetLootCountdown(building, 10);
}

// A press on a ship sets gOrderPoint to the world point under the mouse. The press is then handed
// to the attack panel handler through the galleon window's fire-at-will element.
void PressOther(const UiEvent* event, WorldObject* picked) {
    if (picked->type == OBJ_SHIP) {
        Render_ScreenToWorld(event->mouseX, event->mouseY, &gOrderPoint.x, &gOrderPoint.y);
        return SendToWindow(BW_GALLEON_ATTACK, kFireAtWillElement, UIEV_RELEASED, Battle_AttackPanelHandler);
    }
    if (picked->type == OBJ_LAND_UNIT) {
        if (KindOf(picked) == kPowderKegKind) return Unit_SelectionAttack(picked);
        // Kinds 13 and above, other than the powder keg, get no order from a left press.
        if (KindOf(picked) < kFirstPirateKind) PressTownUnit(picked);
        return;
    }
    if (picked->type == OBJ_BUILDING) return PressBuilding(Land_AsBuilding(picked));
    // Treasure chest beacons are the only beacons that take orders: every selected land unit is
    // sent to deposit at the chest.
    if (picked->type == OBJ_BEACON && Land_AsBeacon(picked)->kind == kBeaconTreasureChest) {
        for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
            if (o->type == OBJ_LAND_UNIT) Unit_SendToChest(o, picked, CHEST_DEPOSIT);
    }
}

// Stand-by, then stop, then the go-to are pushed, all at the ship's base depth and under the same
// code.
void StopAndGoTo(ShipObject* ship, MathPoint point, int32_t code) {
    const uint32_t base = ship->header.root.baseDepth;
    Order_Push(ship, 0, base, Order_StandBy, code);
    Order_Push(ship, 0, base, Order_Stop, code);
    Order_PushGoTo(ship, point.x, point.y, kGoToFlags, base, code, true);
    ship->statusText = kOrderIconGoTo;
}

// Ships cannot reach the clicked shore: they sail to the first water within a probe's reach.
void SailToShore(MathPoint point) {
    // When none of the four probes lands on water, no ship gets an order.
    for (uint8_t angle : kProbeAngles) {
        MathPoint probe;
        Math_PolarOffset(point.x, point.y, angle, kProbeDistance, &probe.x, &probe.y);
        if (!IsWater(Terrain_ClassAt(probe.x, probe.y))) continue;
        for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
            if (o->type == OBJ_SHIP) StopAndGoTo(Ship_From(o), probe, ORDER_REGROUP);
        return;
    }
}

// Nothing changes when Order_Push refuses the heading order. Once the order is pushed, the ship is
// marked as moving, and an open stopped popup is closed.
void SailHeadingTo(ShipObject* ship, MathPoint point) {
    WorldObject* object = Ship_Object(ship);
    if (!Order_Push(ship, kOrderDeleteWhenDone, object->root.baseDepth, Order_SailHeading, ORDER_PLAYER_HEADING))
        return;
    // In sixteenths, so that the differences stay in range.
    ship->wantedHeading = Math_HeadingTo(point.x >> 4, point.y >> 4, object->x >> 4, object->y >> 4);
    object->flags = (object->flags | OF_MOVING) & ~(OF_SPEED_OVERRIDE | OF_ANCHORED);
    if (Battle_UnitPopupKind(&ship->popup) == kPopupStopped) Battle_CloseUnitPopup(&ship->popup);
    ship->statusText = kOrderIconHeading;
}

// Rowing boats get the stop-and-go-to orders under ORDER_HALT. Classes below kSailingClassCount
// steer by heading. Every selected ship has its in-port mark cleared, whichever branch it took.
void SailTo(MathPoint point) {
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected) {
        if (o->type != OBJ_SHIP) continue;
        ShipObject* ship = Ship_From(o);
        if (Ship_IsRowingBoat(ship))
            StopAndGoTo(ship, point, ORDER_HALT);
        else if (ship->shipClass < kSailingClassCount)
            SailHeadingTo(ship, point);
        Fleet_ClearInPort(ship);
    }
}

// Each selected ship fires at the point, with no target object.
void FireAt(MathPoint point) {
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (o->type == OBJ_SHIP) Combat_FireGuns(o, nullptr, kFireAtPoint, point.x, point.y);
}

// Resets gCommandTarget. With a selection, water under the mouse opens the ship move window at the
// mouse; other ground makes the selected cannons fire there at height 0.
void RightPressGround() {
    gOrderPoint = {gMouseGroundX, gMouseGroundY};
    gCommandTarget = {};
    if (!gSelectedObjects) return;
    if (IsWater(Terrain_ClassAt(gOrderPoint.x, gOrderPoint.y))) return OpenWindow(BW_SHIP_MOVE, PLACE_AT_MOUSE);
    CannonsFireAt(gOrderPoint.x, gOrderPoint.y, 0);
}

// A powder keg is attacked whoever owns it. A unit of another side matters only once it has
// surrendered: it opens the prisoner window if it is led as a prisoner, otherwise the surrendered
// window. An own unit opens the window for its kind.
void RightPressUnit(WorldObject* picked) {
    const uint8_t kind = KindOf(picked);
    if (kind == kPowderKegKind) return Unit_SelectionAttack(picked);
    if (!IsOwn(picked)) {
        if (!Unit_HasSurrendered(picked)) return;
        gCommandTarget = Obj_MakeRef(picked);
        return OpenWindow(Unit_IsLedAsPrisoner(picked) ? BW_PRISONER : BW_SURRENDERED, PLACE_TOOLTIP);
    }
    // BW_COUNT marks that the kind has no window, so nothing opens and gCommandTarget is left as
    // it was.
    BattleWindow window = BW_COUNT;
    if (kind == kOfficerKind || kind == kCaptainKind)
        window = BW_OFFICER_COMMANDS;
    else if (kind == kCannonKind)
        window = BW_ATTACH_CANNON;
    else if (kind >= kFirstPirateKind && kind <= kLastPirateKind)
        window = BW_PIRATE_COMMANDS;
    if (window == BW_COUNT) return;
    gCommandTarget = Obj_MakeRef(picked);
    OpenWindow(window, PLACE_TOOLTIP);
}
}  // namespace

void Battle_ViewCursor(const UiEvent* event) { Input_SetCursor(ViewCursor(event)); }

// gCommandTarget takes the pressed object's reference before the null check, so it changes even
// when no object was pressed.
void Battle_ViewLeftPress(const UiEvent* event) {
    WorldObject* picked = gPickedObject;
    gCommandTarget = Obj_MakeRef(picked);
    if (!picked) return;
    if (IsOwn(picked))
        PressOwn(picked);
    else
        PressOther(event, picked);
}

// A drag release only selects, and only when the press named no command target. A plain release
// over an object does nothing here. Over ground, class 5 sends the ships to nearby water, water
// sails them there, and any other ground makes the ships fire at it. After any of these ground
// orders, the second officer commands window sees its land-orders element activated.
void Battle_ViewLeftRelease(const UiEvent* event) {
    if (event->edges & MOUSE_LEFT_DRAG_RELEASED) {
        if (CommandTargetEmpty()) Battle_SelectInDragRect(event);
        return;
    }
    if (gPickedObject) return;
    gOrderPoint = {gMouseGroundX, gMouseGroundY};
    const uint8_t terrainClass = Terrain_ClassAt(gOrderPoint.x, gOrderPoint.y);
    if (terrainClass == kProbedClass)
        SailToShore(gOrderPoint);
    else if (IsWater(terrainClass))
        SailTo(gOrderPoint);
    else
        FireAt(gOrderPoint);
    SendToWindow(BW_OFFICER_COMMANDS_2, kLandOrdersElement, UIEV_ACTIVATED, Battle_OfficerCommands2Handler);
}

void Battle_ViewRightPress() {
    WorldObject* picked = gPickedObject;
    if (!picked) return RightPressGround();
    switch (picked->type) {
        case OBJ_SHIP: return Battle_ViewRightPressShip(picked);
        case OBJ_LAND_UNIT: return RightPressUnit(picked);
        case OBJ_BUILDING:
            gCommandTarget = Obj_MakeRef(picked);
            // Selected cannons firing at the building take precedence. The attack window opens
            // only when none fired and pirates are selected.
            if (!CannonsFireAt(picked->x, picked->y, picked->z) && Unit_SelectionHasPirates())
                OpenWindow(BW_BUILDING_ATTACK, PLACE_AT_MOUSE);
            return;
        case OBJ_BEACON:
            if (Land_AsBeacon(picked)->kind != kBeaconTreasureChest) return;
            gCommandTarget = Obj_MakeRef(picked);
            return OpenWindow(BW_TREASURE_CHEST, PLACE_TOOLTIP);
        // A mission person is always attacked by the selection without a window opening.
        case OBJ_MISSION_PERSON: gCommandTarget = Obj_MakeRef(picked); return Unit_SelectionAttackFree(picked);
        default: return;
    }
}

// A ship counts as own only when Ctrl is not held and it has not struck. A held Ctrl or a struck
// flag makes the player's own ship a target. Attacking needs at least one selected ship.
void Battle_ViewRightPressShip(WorldObject* picked) {
    ShipObject* ship = Ship_From(picked);
    const bool own = IsOwn(picked) && !(gHeldKeys & HELD_CTRL) && !(picked->flags & OF_STRUCK);
    if (!own) {
        if (!AnyShipSelected()) return;
        gCommandTarget = Obj_MakeRef(picked);
        // The class picks the attack window. Any class from CLASS_ROWING_BOAT up maps to that last
        // index.
        return OpenWindow(kAttackWindows[std::min<size_t>(ship->shipClass, CLASS_ROWING_BOAT)], PLACE_AT_MOUSE);
    }
    gCommandTarget = Obj_MakeRef(picked);
    if (Ship_IsRowingBoat(ship)) return OpenWindow(BW_ROWING_BOAT_ORDERS, PLACE_AT_MOUSE);
    // Right-clicking an own ship that is not selected, while some ship is selected, offers docking
    // instead of orders.
    const bool dock = !IsSelected(picked) && AnyShipSelected();
    OpenWindow(dock ? BW_DOCK_SHIP : BW_FRIENDLY_SHIP_ORDERS, PLACE_AT_MOUSE);
}

// The battle screen's selection compares screen pixels.
void Battle_SelectInDragRect(const UiEvent* event) {
    // The last argument is true only when Shift is not held.
    Obj_SelectInRect(gMousePressX, gMousePressY, event->mouseX, event->mouseY, kShipAndUnitMask,
                     !(gHeldKeys & HELD_SHIFT));
}
