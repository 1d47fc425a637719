/*
 * Handles the attack order window for the command target, which must resolve to a ship. Hovering
 * shows tooltips, or, over the three aim bands and the ship's picture, sets the window's aiming
 * mark and the aim cursor. While the mark is set, each tick lights the band under the mouse's
 * height and captions it. Activating the bands or picture gives every selected ship an aimed
 * attack order. Releasing ram, board or fire at will gives those orders. The window closes after
 * any activation in the aim range, any positive-id release and any close request.
 */
#include "battle/ship_commands.h"

#include <array>
#include <cstring>
#include <string>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/gfx/cursor_bank.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/behaviour.h"
#include "runtime/message_ticker.h"
#include "runtime/screen_state.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"

namespace {
// Rigging, deck, hull and picture must stay consecutive (4 to 7), because the loops and range
// checks below rely on that order.
enum AttackElement : int32_t {
    ATTACK_RAM = 1,
    ATTACK_BOARD = 2,
    ATTACK_AT_WILL = 3,
    ATTACK_RIGGING = 4,
    ATTACK_DECK = 5,
    ATTACK_HULL = 6,
    ATTACK_PICTURE = 7,
    ATTACK_CAPTION = 8,
};
constexpr int kAttackTooltipFont = 2;
constexpr int kAimCursor = 20;
constexpr int kPlainCursor = 8;
// Window mark: the mouse is over the ship's picture, where the height picks the aim.
constexpr uint32_t kAimingMark = 0x20000;
// Fire at will's zone mask; 7 | 8 | 112, the union of the three aims' zones, is 127.
constexpr int32_t kEveryZone = 127;

// An aim holds the zone mask and order code pushed to Order_PushAttack, the band element lit while
// aiming, the advisor clip and the French caption.
struct AttackAim {
    int32_t zones;
    int32_t code;
    int32_t band;
    const char* clip;
    const char* caption;
};
constexpr AttackAim kAimRigging{7, ORDER_ATTACK_STERN, ATTACK_RIGGING, "gfx/ad/cm/maimhigh.smk", "Viser les voiles"};
constexpr AttackAim kAimDeck{8, ORDER_ATTACK_BROADSIDE, ATTACK_DECK, "gfx/ad/cm/mcon.smk", "Viser le pont"};
constexpr AttackAim kAimHull{112, ORDER_ATTACK_BOW, ATTACK_HULL, "gfx/ad/cm/maimlow.smk", "Viser la coque"};

// One of the eight is picked by the low three bits of Rand_Next.
constexpr std::array<const char*, 8> kFireAtWillClips = {
    "gfx/ad/cm/maim.smk",      "gfx/ad/cm/mblast.smk", "gfx/ad/cm/mblow.smk", "gfx/ad/cm/mdj.smk",
    "gfx/ad/cm/mfirewill.smk", "gfx/ad/cm/mmercy.smk", "gfx/ad/cm/mprep.smk", "gfx/ad/cm/mquart.smk"};

void RequestAttackClip(const char* path) { Advisor_RequestClip(path, false, true, nullptr, 0); }

ShipObject* AttackTarget() {
    WorldObject* target = Obj_Resolve(gCommandTarget);
    // Null when the command target no longer resolves or isn't a ship; every order path checks it.
    return target && target->type == OBJ_SHIP ? Ship_From(target) : nullptr;
}

bool AnySelectedShip() {
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (o->type == OBJ_SHIP) return true;
    return false;
}

// The aim follows the mouse's height against the deck band of the picture, whichever element
// lies under it.
const AttackAim& AimAt(const UiWindow* window, int32_t mouseY) {
    ClipRect deck;
    // Without a window or a deck rectangle, the aim falls back to the deck.
    if (!window || !Ui_ElementRectById(window, ATTACK_DECK, &deck)) return kAimDeck;
    if (mouseY < deck.top) return kAimRigging;
    // For example, with the deck band spanning 40 to 60, a mouse at 30 aims at rigging, 70 at the
    // hull, and 50 at the deck.
    return mouseY > deck.bottom ? kAimHull : kAimDeck;
}

void SetCaption(UiWindow* window, const char* text) {
    Ui_SetElementTextById(window, ATTACK_CAPTION, Text_ToCp1252(text).c_str(), false);
}

// lit 0 lights all three bands, which is how fire at will is shown on hover; otherwise only the
// band whose id matches is lit.
void HighlightBands(UiWindow* window, int32_t lit) {
    for (int32_t id = ATTACK_RIGGING; id <= ATTACK_HULL; ++id) {
        UiElement* band = Ui_FindWindowElement(window, id);
        if (id == lit || lit == 0)
            Ui_SetState1(band);
        else
            Ui_ClearState1(band);
    }
}

void ClearBands(UiWindow* window) {
    for (int32_t id = ATTACK_RIGGING; id <= ATTACK_HULL; ++id) Ui_ClearState1(Ui_FindWindowElement(window, id));
}

void TickerAimed(ShipObject* target) {
    // strnlen keeps the copy within the name array even when it has no terminator. Only the
    // appended text is converted to the player's encoding.
    const std::string name(target->name.data(), strnlen(target->name.data(), target->name.size()));
    Screen_TickerAdd(name + Text_ToCp1252(" visé."), Ship_Object(target));
}

template <typename Fn>
void ForSelectedShips(Fn&& order) {
    for (WorldObject* o = gSelectedObjects; o; o = o->nextSelected)
        if (o->type == OBJ_SHIP) order(Ship_From(o), o->root.baseDepth);
}

// Every selected ship gets the same aim, but the ticker line and the clip are given once for the
// whole volley.
void FireAimed(ShipObject* target, const AttackAim& aim) {
    ForSelectedShips([target, &aim](ShipObject* ship, uint32_t base) {
        Order_PushAttack(ship, target, aim.zones, 0, base, aim.code);
        ship->statusText = kOrderIconAttack;
    });
    TickerAimed(target);
    RequestAttackClip(aim.clip);
}

void FireAtWill(ShipObject* target) {
    ForSelectedShips([target](ShipObject* ship, uint32_t base) {
        Order_PushAttack(ship, target, kEveryZone, 0, base, ORDER_ATTACK);
        ship->statusText = kOrderIconAttack;
    });
    TickerAimed(target);
    RequestAttackClip(kFireAtWillClips[static_cast<size_t>(Rand_Next() & 7)]);
}

// Ram and board: an order with the target as its object; the ship gets under way.
void CloseWith(ShipObject* target, BehaviourFn routine, int32_t code, uint8_t icon) {
    ForSelectedShips([target, routine, code, icon](ShipObject* ship, uint32_t base) {
        // The boarding clip is requested once per ship not already partnered with the target, so
        // several ships can request it.
        if (code == ORDER_BOARD && ship->partner != target) RequestAttackClip("gfx/ad/sm/smboard.smk");
        BehaviourNode* node = Order_Push(ship, kOrderDeleteWhenDone, base, routine, code);
        // When no node is pushed, the target isn't stored, but the ship still leaves anchor and
        // shows the icon.
        if (node) {
            node->target = Obj_MakeRef(Ship_Object(target));
            node->flags |= BEHAV_DATA_IS_OBJECT;
        }
        Ship_LeaveAnchor(ship);
        ship->statusText = icon;
    });
}

void ReleasedAttack(ShipObject* target, int32_t id) {
    if (id == ATTACK_RAM) {
        CloseWith(target, Order_Ram, ORDER_RAM, kOrderIconRam);
        // Ram's clip follows once all the orders are pushed. Boarding's clip is requested inside
        // CloseWith, and fire at will picks its own.
        RequestAttackClip("gfx/ad/sm/smram.smk");
    } else if (id == ATTACK_BOARD) {
        CloseWith(target, Order_Board, ORDER_BOARD, kOrderIconBoard);
    } else if (id == ATTACK_AT_WILL) {
        FireAtWill(target);
    }
}

void EnterAttack(UiWindow* window, int32_t id) {
    if (id == ATTACK_RAM) Ui_SetTooltip("Eperonner un navire", 0, SpriteRef{}, kAttackTooltipFont);
    if (id == ATTACK_BOARD)
        Ui_SetTooltip("S'amarrer au grappin et aborder un navire.", 0, SpriteRef{}, kAttackTooltipFont);
    if (id == ATTACK_AT_WILL) HighlightBands(window, 0);
    // Both the bands and the picture set the mark that TickAttack needs, whichever one the mouse
    // enters first.
    if (id >= ATTACK_RIGGING && id <= ATTACK_PICTURE) {
        window->flags |= kAimingMark;
        Input_SetCursor(kAimCursor);
    }
}

void LeaveAttack(UiWindow* window, int32_t id) {
    // Leaving fire at will clears the lights its hover set. Leaving any aiming element also drops
    // the mark and restores the plain cursor, and the caption is always emptied.
    if (id >= ATTACK_AT_WILL && id <= ATTACK_PICTURE) ClearBands(window);
    if (id >= ATTACK_RIGGING && id <= ATTACK_PICTURE) {
        window->flags &= ~kAimingMark;
        Input_SetCursor(kPlainCursor);
    }
    SetCaption(window, "");
}

void TickAttack(UiWindow* window, int32_t mouseY) {
    // Without the mark the tick leaves the bands and the caption as they are.
    if (!(window->flags & kAimingMark)) return;
    const AttackAim& aim = AimAt(window, mouseY);
    HighlightBands(window, aim.band);
    SetCaption(window, aim.caption);
}
}  // namespace

int Battle_AttackPanelHandler(UiEvent* event) {
    // Events without an element get id 0, which matches no element and fails the release test.
    const int32_t id = event->element ? event->element->id : 0;
    UiWindow* window = event->window;
    if (!window) return 0;
    switch (event->code) {
        case UIEV_OPENED: {
            const ShipObject* target = AttackTarget();
            if (!(target && Ship_IsRowingBoat(target)))
                Ui_SetElementTextById(window, ATTACK_AT_WILL, "VISER TOUT", false);
            return 0;
        }
        case UIEV_ELEMENT_ENTER: EnterAttack(window, id); return 0;
        case UIEV_ELEMENT_LEAVE: LeaveAttack(window, id); return 0;
        case UIEV_TICK: TickAttack(window, event->mouseY); return 0;
        case UIEV_ACTIVATED:
            // An activation in the aim range closes the window even when no target or no selected
            // ship lets it fire.
            if (id < ATTACK_RIGGING || id > ATTACK_PICTURE) return 0;
            if (ShipObject* target = AttackTarget(); target && AnySelectedShip())
                FireAimed(target, AimAt(window, event->mouseY));
            break;
        case UIEV_RELEASED:
            // Any positive id closes the window, even one that ReleasedAttack ignores.
            if (id <= 0) return 0;
            if (ShipObject* target = AttackTarget(); target && AnySelectedShip()) ReleasedAttack(target, id);
            break;
        case UIEV_CLOSE_REQUEST: break;
        default: return 0;
    }
    // Reached only by an aim-range activation, a positive-id release or a close request; every
    // path returns 0.
    Ui_CloseWindow(window);
    return 0;
}
