/*
 * Turns clicks in the battle screen's ship order windows into orders queued on ships. Each public
 * handler reads the id of the element under the event and shows a tooltip on enter. On a release
 * or activation it orders either every ship in the gSelectedObjects list or the ship that
 * gCommandTarget resolves to, then closes the window. Moves and rejoins are pushed through
 * Order_Push and Order_PushGoTo at the ship's base depth, and statusText is set to the icon the
 * ship's panel row shows. Move targets come from gOrderPoint, read when the button is released.
 */
#include "battle/ship_commands.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "battle/battle_handler.h"
#include "battle/battle_ships.h"
#include "battle/battle_windows.h"
#include "engine/core/text.h"
#include "engine/gfx/cursor_bank.h"
#include "engine/gfx/math.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/behaviour.h"
#include "runtime/screen_state.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/cannonballs.h"
#include "ships/combat_gunnery.h"
#include "ships/fleet_orders.h"
#include "ships/ship_boats.h"
#include "ships/ship_object.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"
#include "ships/striking.h"

namespace {
// Element ids of the "ShipMove" window; subtracting one from each gives its index in
// kMoveTooltips.
enum ShipMoveElement : int32_t { MOVE_HEADING = 1, MOVE_CIRCLE = 2, MOVE_PATROL = 3, MOVE_ANCHOR = 4 };
// Element ids of the friendly orders window. Ids 10 and 11 are the shot buttons between round and
// double shot, reached only through the range FRIENDLY_ROUND_SHOT..FRIENDLY_DOUBLE_SHOT.
// FRIENDLY_LAST is both the highest id and the tooltip table's size.
enum FriendlyElement : int32_t {
    FRIENDLY_ABANDON = 1,
    FRIENDLY_BOATS = 2,
    FRIENDLY_REJOIN_FLAGSHIP = 3,
    FRIENDLY_STRIKE = 4,
    FRIENDLY_SCUTTLE = 5,
    FRIENDLY_BLOW_UP = 6,
    FRIENDLY_FIRE_SHIP = 7,
    FRIENDLY_GUNS = 8,
    FRIENDLY_ROUND_SHOT = 9,
    FRIENDLY_DOUBLE_SHOT = 12,
    FRIENDLY_HOLD_FIRE = 13,
    FRIENDLY_DOCK = 14,
    FRIENDLY_LAST = 15,
};
constexpr int32_t kDockButton = 1;
constexpr int kCommandTooltipFont = 2;
// Cursor shape set on entering any element of the dock window.
constexpr int kDockCursor = 8;
// The return leg is queued after the outward one and waits its turn.
constexpr uint32_t kPatrolReturnFlags = BEHAV_INSERT_AFTER | BEHAV_KEEP_CURRENT;
// Used at depth 0 for the anchor move's go-to, which is pushed after its stand-by and stop orders
// and is deleted once done.
constexpr uint32_t kAnchorGoToFlags = BEHAV_INSERT_BEFORE | kOrderDeleteWhenDone;
// Fixed depth for keep-station and abandon orders, used instead of the ship's base depth.
constexpr uint32_t kOwnOrderDepth = 1;
// Stored as the shot type for hold fire; it lies outside 0..3, so OpenFriendly presses no shot
// button for it.
constexpr uint8_t kHoldFire = 255;
// Bits ORed into fireState by the fire-ship order.
constexpr uint32_t kFireShipZones = 0x3F;

// Indexed by move id minus one, e.g. MOVE_PATROL (3) reads index 2.
constexpr std::array<const char*, 4> kMoveTooltips = {"Maintenir le cap actuel", "Tourner autour d'un point",
                                                      "Patrouiller entre deux points", "Mouiller à un point."};
// By element 1..15; element 14 has none, 2 and 8 depend on the ship.
constexpr std::array<const char*, FRIENDLY_LAST> kFriendlyTooltips = {"Abandonner le navire",
                                                                      "Lancer des canots",
                                                                      "Rejoindre le vaisseau amiral",
                                                                      "Se rendre",
                                                                      "Percer la coque",
                                                                      "Faire exploser le navire",
                                                                      "Créer un navire enflammé",
                                                                      "Maintenir le feu des canons",
                                                                      "Boulets",
                                                                      "Chaînes",
                                                                      "Mitraille",
                                                                      "Double salve",
                                                                      "Ne tirer qu'avec les mousquets",
                                                                      nullptr,
                                                                      "Amarré à ce vaisseau"};

// Returns 0 when the event has no element, which every handler treats as no button.
int32_t CommandElementId(const UiEvent* event) { return event->element ? event->element->id : 0; }

// The UTF-8 text is converted to CP-1252 and shown with no sprite, in the command tooltip font.
void ShowCommandTooltip(const char* text) {
    Ui_SetTooltip(Text_ToCp1252(text).c_str(), 0, SpriteRef{}, kCommandTooltipFont);
}

// Plays an advisor clip; mark defaults to true, and only the abandon clip passes false.
void RequestCommandClip(const char* path, bool mark = true) { Advisor_RequestClip(path, false, mark, nullptr, 0); }

// Null when gCommandTarget no longer resolves or names something other than a ship, so callers
// check it before acting on the target alone.
ShipObject* CommandTargetShip() {
    WorldObject* target = Obj_Resolve(gCommandTarget);
    return target && target->type == OBJ_SHIP ? Ship_From(target) : nullptr;
}

// Depth at which player orders are pushed for this ship.
uint32_t BaseDepth(ShipObject* ship) { return Ship_Object(ship)->root.baseDepth; }

void SailHeadingToward(ShipObject* ship, MathPoint point) {
    const WorldObject* object = Ship_Object(ship);
    // When the push fails, the heading, anchor and status are left untouched.
    if (!Order_Push(ship, kOrderDeleteWhenDone, BaseDepth(ship), Order_SailHeading, ORDER_PLAYER_HEADING)) return;
    // In sixteenths, so that the differences stay in range.
    ship->wantedHeading = Math_HeadingTo(point.x / 16, point.y / 16, object->x / 16, object->y / 16);
    Ship_LeaveAnchor(ship);
    ship->statusText = kOrderIconHeading;
}

// Orders one ship by move button; any id outside 1..3 takes the anchor path, though the handler
// only passes 1..4.
void MoveShip(ShipObject* ship, int32_t id) {
    const MathPoint point = gOrderPoint;
    const uint32_t base = BaseDepth(ship);
    switch (id) {
        case MOVE_HEADING: return SailHeadingToward(ship, point);
        case MOVE_CIRCLE:
            Order_PushGoTo(ship, point.x, point.y, 0, base, ORDER_HOLD_POSITION, true);
            ship->statusText = kOrderIconCircle;
            return;
        case MOVE_PATROL: {
            // Patrol: an outward go-to at the base depth, then a return leg to where the ship
            // stood when ordered, at depth 0 with kPatrolReturnFlags.
            Order_PushGoTo(ship, point.x, point.y, 0, base, ORDER_MOVE, true);
            const WorldObject* object = Ship_Object(ship);
            Order_PushGoTo(ship, object->x, object->y, kPatrolReturnFlags, 0, ORDER_MOVE, true);
            ship->statusText = kOrderIconPatrol;
            return;
        }
        // Anchor: stand-by and stop are pushed first, then the go-to to the point with
        // kAnchorGoToFlags at depth 0.
        default:
            Order_Push(ship, 0, base, Order_StandBy, ORDER_HALT);
            Order_Push(ship, 0, base, Order_Stop, ORDER_HALT);
            Order_PushGoTo(ship, point.x, point.y, kAnchorGoToFlags, 0, ORDER_HALT, true);
            ship->statusText = kOrderIconGoTo;
            return;
    }
}

void RejoinShip(ShipObject* ship, ShipObject* target) {
    // The rejoin target is kept as an object reference, and BEHAV_DATA_IS_OBJECT marks the node's
    // data as one.
    BehaviourNode* node = Order_Push(ship, kOrderDeleteWhenDone, BaseDepth(ship), Order_RejoinShip, ORDER_REJOIN);
    if (node) {
        node->target = Obj_MakeRef(Ship_Object(target));
        node->flags |= BEHAV_DATA_IS_OBJECT;
    }
    // The anchor is left even when the push failed.
    Ship_LeaveAnchor(ship);
}

// Every selected ship but the target goes alongside it; land units stay where they are.
void SelectionRejoins(ShipObject* target) {
    // Without a target, nothing is ordered.
    if (!target) return;
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (o->type == OBJ_SHIP && o != Ship_Object(target)) RejoinShip(Ship_From(o), target);
}

// The ships an order of the whole selection reaches: the selected ships, or the target alone when
// nothing is selected.
template <typename Fn>
void ForOrderedShips(ShipObject* target, Fn&& order) {
    // A null target with nothing selected orders no ship.
    if (!gSelectedObjects) {
        if (target) order(target);
        return;
    }
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (o->type == OBJ_SHIP) order(Ship_From(o));
}

// Unlike the other moves, this pushes at kOwnOrderDepth rather than the ship's base depth.
void KeepStation(ShipObject* ship) {
    Order_Push(ship, 0, kOwnOrderDepth, Order_KeepStation, ORDER_KEEP_STATION);
    Ship_LeaveAnchor(ship);
    ship->statusText = kOrderIconRejoin;
}

// A ship that is not a rowing boat opens the boat-deploy window, if loaded, and orders nothing.
// For a rowing boat, each rowing boat among the ordered ships returns to its mother ship, and
// other selected ships are skipped.
void BoatsCommand(ShipObject* target) {
    if (!Ship_IsRowingBoat(target)) {
        if (UiWindow* deploy = gBattleWindows[BW_ROWING_BOAT_DEPLOY]) Ui_OpenWindow(deploy, PLACE_LAYOUT);
        return;
    }
    ForOrderedShips(target, [](ShipObject* ship) {
        if (Ship_IsRowingBoat(ship)) Order_ReturnToMotherShip(ship);
    });
}

void Scuttle(ShipObject* target) {
    RequestCommandClip("gfx/ad/sm/smscupper.smk");
    // Caps the class at the rowing-boat row, so a class numbered above CLASS_ROWING_BOAT reads the
    // rowing-boat countdown and the lookup never passes that row.
    const size_t row = std::min<size_t>(target->shipClass, CLASS_ROWING_BOAT);
    Combat_StartSinking(target, static_cast<uint32_t>(gTuning.scuttleCountdown[row]));
    target->statusText = kOrderIconScuttle;
}

void AbandonShip(ShipObject* target) {
    RequestCommandClip("gfx/ad/sm/abandon2.smk", false);
    // Pushed straight onto the object's behaviour list at kOwnOrderDepth, with no delete-when-done
    // flag.
    Behav_Push(Ship_Object(target), 0, kOwnOrderDepth, Order_AbandonShip, ORDER_PLAIN);
    target->statusText = kOrderIconAbandon;
}

// Each ordered ship is asked to load the type. The load clip plays only where Ship_SetShotType
// reports true, so it may play once per ship.
void LoadShotType(ShipObject* target, uint8_t type) {
    ForOrderedShips(target, [type](ShipObject* ship) {
        if (Ship_SetShotType(ship, type)) RequestCommandClip("gfx/ad/cm/mload.smk");
    });
}

// Unlike loading, the hold-fire clip plays for every ordered ship, whatever Ship_SetShotType
// returns.
void HoldCannonFire(ShipObject* target) {
    ForOrderedShips(target, [](ShipObject* ship) {
        Ship_SetShotType(ship, kHoldFire);
        RequestCommandClip("gfx/ad/cm/mholdfire.smk");
    });
}

// The commands that act on the target alone need it; the others reach the selection too.
void TargetCommand(ShipObject* target, int32_t id) {
    switch (id) {
        case FRIENDLY_ABANDON: return AbandonShip(target);
        case FRIENDLY_BOATS: return BoatsCommand(target);
        case FRIENDLY_STRIKE: return Combat_Strike(target);
        case FRIENDLY_SCUTTLE: return Scuttle(target);
        case FRIENDLY_BLOW_UP: return Combat_BlowUpShip(target);
        // Fire ship: the object is flagged as set on fire, and every zone bit of kFireShipZones is
        // set.
        case FRIENDLY_FIRE_SHIP:
            Ship_Object(target)->flags |= OF_FIRE_SET;
            target->fireState |= kFireShipZones;
            target->statusText = kOrderIconFireShip;
            return;
        // Other ids do nothing here.
        default: return;
    }
}

// Rejoin, shot and hold-fire orders reach the selection, or the target alone when none is
// selected; every other order needs a live target.
void FriendlyCommand(ShipObject* target, int32_t id) {
    if (id == FRIENDLY_REJOIN_FLAGSHIP) {
        return ForOrderedShips(target, [](ShipObject* ship) {
            // With a selection, fleet leaders are skipped so only the other ships keep station;
            // with no selection, the target keeps station even if it leads a fleet.
            if (!(Ship_Object(ship)->flags & OF_FLEET_LEADER) || !gSelectedObjects) KeepStation(ship);
        });
    }
    // Shot buttons map to types 0..3 by offset, e.g. id 11 loads type 2 and FRIENDLY_DOUBLE_SHOT
    // (12) loads type 3.
    if (id >= FRIENDLY_ROUND_SHOT && id <= FRIENDLY_DOUBLE_SHOT)
        return LoadShotType(target, static_cast<uint8_t>(id - FRIENDLY_ROUND_SHOT));
    if (id == FRIENDLY_HOLD_FIRE) return HoldCannonFire(target);
    if (target) TargetCommand(target, id);
}

void EnterFriendly(int32_t id) {
    // Ids outside 1..15 show no tooltip.
    if (id < 1 || id > FRIENDLY_LAST) return;
    const ShipObject* target = CommandTargetShip();
    // Index id minus one; FRIENDLY_DOCK (14) maps to nullptr, so it shows nothing.
    const char* text = kFriendlyTooltips[static_cast<size_t>(id - 1)];
    // On a rowing boat the boats button reads "Retourner", matching the return order BoatsCommand
    // gives it.
    if (id == FRIENDLY_BOATS && target && Ship_IsRowingBoat(target)) text = "Retourner";
    // The guns tooltip switches when there is no target or the target lacks OF_GUNS_FREE.
    if (id == FRIENDLY_GUNS && !(target && (target->header.flags & OF_GUNS_FREE))) text = "Reprendre le feu des canons";
    if (text) ShowCommandTooltip(text);
}

// The loaded shot shows pressed; the boats button works only while the ship carries boats (on a
// rowing boat it is the way back and always works).
void OpenFriendly(UiWindow* window) {
    const ShipObject* target = CommandTargetShip();
    // All four shot buttons are cleared first, so at most one ends up pressed.
    for (int32_t id = FRIENDLY_ROUND_SHOT; id <= FRIENDLY_DOUBLE_SHOT; ++id)
        Ui_ClearState2(Ui_FindWindowElement(window, id));
    // Only types 0..3 press a button, e.g. shotType 1 presses element 10; kHoldFire (255) leaves
    // all four unpressed.
    if (target && target->shotType <= FRIENDLY_DOUBLE_SHOT - FRIENDLY_ROUND_SHOT)
        Ui_SetState2(Ui_FindWindowElement(window, FRIENDLY_ROUND_SHOT + target->shotType));
    UiElement* boats = Ui_FindWindowElement(window, FRIENDLY_BOATS);
    // A missing element or target, or a rowing boat, leaves the boats button as the layout has it.
    if (!boats || !target || Ship_IsRowingBoat(target)) return;
    if (target->boats) {
        Ui_EnableElement(boats);
        // EF_REMAP is cleared along with enabling and set along with disabling.
        boats->flags &= ~EF_REMAP;
    } else {
        Ui_DisableElement(boats);
        boats->flags |= EF_REMAP;
    }
}
}  // namespace

// Every path returns 0. A release of any positive element id closes the window, but only move ids
// with a non-empty selection issue orders, after Battle_Click has handled the event.
int Battle_ShipMoveHandler(UiEvent* event) {
    const int32_t id = CommandElementId(event);
    const bool move = id >= MOVE_HEADING && id <= MOVE_ANCHOR;
    if (event->code == UIEV_ELEMENT_ENTER && move) ShowCommandTooltip(kMoveTooltips[static_cast<size_t>(id - 1)]);
    // A close request closes the window here, then returns at the next check because it is not a
    // release.
    if (event->code == UIEV_CLOSE_REQUEST) Ui_CloseWindow(event->window);
    if (event->code != UIEV_RELEASED || id <= 0) return 0;
    if (move && gSelectedObjects) {
        Battle_Click(event);
        for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
            if (o->type == OBJ_SHIP) MoveShip(Ship_From(o), id);
    }
    Ui_CloseWindow(event->window);
    return 0;
}

// Activations of ids 1..13 and releases of FRIENDLY_DOCK order ships. A handled activation, any
// positive release and a close request all close the window; other events return 0 and leave it
// open.
int Battle_FriendlyShipOrdersHandler(UiEvent* event) {
    const int32_t id = CommandElementId(event);
    switch (event->code) {
        case UIEV_OPENED: OpenFriendly(event->window); return 0;
        case UIEV_ELEMENT_ENTER: EnterFriendly(id); return 0;
        case UIEV_ACTIVATED:
            // FRIENDLY_DOCK and higher ids act only on release, below.
            if (id < FRIENDLY_ABANDON || id > FRIENDLY_HOLD_FIRE) return 0;
            FriendlyCommand(CommandTargetShip(), id);
            break;
        case UIEV_RELEASED:
            if (id <= 0) return 0;
            if (id == FRIENDLY_DOCK) SelectionRejoins(CommandTargetShip());
            break;
        case UIEV_CLOSE_REQUEST: break;
        default: return 0;
    }
    Ui_CloseWindow(event->window);
    return 0;
}

// Entering any element sets the dock cursor, and only kDockButton adds a tooltip. A positive
// release closes the window, but only kDockButton sends the selection alongside.
int Battle_DockShipHandler(UiEvent* event) {
    const int32_t id = CommandElementId(event);
    if (event->code == UIEV_ELEMENT_ENTER) {
        Input_SetCursor(kDockCursor);
        if (id == kDockButton) ShowCommandTooltip("Amarré à ce vaisseau");
        return 0;
    }
    if (event->code == UIEV_CLOSE_REQUEST) Ui_CloseWindow(event->window);
    if (event->code != UIEV_RELEASED || id <= 0) return 0;
    if (id == kDockButton) SelectionRejoins(CommandTargetShip());
    Ui_CloseWindow(event->window);
    return 0;
}
