/*
 * Decides what two touching ships do. Combat_ContactInteraction finds whichever ship's current
 * behaviour node targets the other and acts on a rejoin or board order; otherwise it rolls
 * Combat_GrappleChance. Combat_Grapple pairs the ships through their partner fields, puts both in
 * the grappled mode at the slower speed and sets their pop-ups. Combat_StartLooting turns an
 * existing pair into looter and looted, so the partners must be set before it is called.
 */
#include "ships/grappling.h"

#include <algorithm>

#include "engine/gfx/math.h"
#include "engine/video/advisor.h"
#include "runtime/tuning.h"
#include "ships/boarding.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_boats.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/unit_popup.h"

namespace {
// Approximate distance beyond which no grapple chance is rolled.
constexpr int32_t kGrappleReach = 1024;
// The status text both ships take once grappled.
constexpr uint8_t kGrappledStatus = 11;

bool IsPlayersShip(const ShipObject* ship) { return ship->header.side == kSidePlayer; }

// The link is kept both ways, and a set partner on either ship makes Combat_ContactInteraction
// ignore later contacts.
void MakePartners(ShipObject* a, ShipObject* b) {
    a->partner = b;
    b->partner = a;
}

// Combat_GrappleChance confirms both captains exist before calling this.
uint8_t CaptainSkill1(ShipObject* ship) { return Land_AsUnit(Ship_FindCaptain(ship))->skills[0]; }

// The node's target when it is the other ship.
bool Targets(const BehaviourNode* node, const ShipObject* other) {
    // Only a node whose data is an object counts, and its handle must resolve to the other ship's
    // header.
    return node && (node->flags & BEHAV_DATA_IS_OBJECT) && Obj_Resolve(node->target) == &other->header;
}

// A board order meeting its target. swapped: the ship touched by the boarding ship is the first
// of the pair, and a struck one is looted whoever's the ships are.
void Board(ShipObject* ship, ShipObject* target, BehaviourNode* node, bool swapped) {
    const bool player = IsPlayersShip(ship) || IsPlayersShip(target);
    // A struck target is looted when the player is involved or the roles were swapped; otherwise
    // only a chance grapple is rolled.
    if (target->header.flags & OF_STRUCK) {
        if (player || swapped) {
            MakePartners(ship, target);
            Combat_StartLooting(ship, false);
        } else {
            Combat_GrappleChance(ship, target);
        }
    } else if (ship->header.side == target->header.side) {
        if (IsPlayersShip(ship)) {
            MakePartners(ship, target);
            Combat_StartLooting(ship, true);
        } else {
            Combat_GrappleChance(ship, target);
        }
    } else if (ship->troops > 0) {
        Combat_Grapple(ship, target, true);
        Combat_StartBoarding(ship);
    } else {
        // Without troops the advisor clip plays, the order drops to plain, and a grapple may still
        // come by chance.
        Advisor_RequestClip("gfx/ad/cm/mswab.smk", false, false, nullptr, 0);
        node->orderCode = ORDER_PLAIN;
        Combat_GrappleChance(ship, target);
    }
}

// The order of the ship whose current node targets the other; true when a boat came back aboard.
bool ActOnOrder(ShipObject* ship, ShipObject* target, BehaviourNode* node, bool swapped) {
    switch (node->orderCode) {
        // A rejoining rowing boat is taken back by the target, and true tells the caller the
        // contact is finished; any other rejoining ship starts a transfer.
        case ORDER_REJOIN:
            if (Ship_IsRowingBoat(ship)) {
                Ship_RecoverRowingBoat(target, ship);
                return true;
            }
            MakePartners(ship, target);
            Combat_StartLooting(ship, true);
            return false;
        case ORDER_BOARD: Board(ship, target, node, swapped); return false;
        default: return false;
    }
}
}  // namespace

bool Combat_ContactInteraction(ShipObject* a, ShipObject* b) {
    // Ships already paired are left alone, so each ship has at most one grapple or loot at a time.
    if (a->partner || b->partner) return false;
    BehaviourNode* nodeA = a->header.root.current;
    // The first ship's order is checked first; the second ship's is checked only when the first
    // does not target it, with the roles swapped.
    if (Targets(nodeA, b)) return ActOnOrder(a, b, nodeA, false);
    BehaviourNode* nodeB = b->header.root.current;
    if (Targets(nodeB, a)) return ActOnOrder(b, a, nodeB, true);
    Combat_GrappleChance(a, b);
    return false;
}

void Combat_GrappleChance(ShipObject* a, ShipObject* b) {
    if (!a || !b) return;
    if (Math_ApproxDistance(a->header.x, a->header.y, b->header.x, b->header.y) > kGrappleReach) return;
    if (!Ship_FindCaptain(a) || !Ship_FindCaptain(b)) return;
    int32_t c = gTuning.grappleChance;
    // Same-side ships grapple half as often.
    if (a->header.side == b->header.side) c /= 2;
    // The chance is the tuning value less both captains' first skills, halved by the shift. For
    // example, 60 on one side gives 30, and skills 5 and 7 give (30 - 12) >> 1 = 9 percent.
    c = static_cast<int8_t>((c - CaptainSkill1(b) - CaptainSkill1(a)) >> 1);
    if (c > 0 && Math_PercentChance(c)) Combat_Grapple(a, b, false);
}

void Combat_Grapple(ShipObject* a, ShipObject* b, bool quiet) {
    // A ship whose sink depth is non-zero is never grappled.
    if (b->sinkDepth != 0) return;
    if (!quiet && (a->collisionCooldown != 0 || Ship_IsRowingBoat(a) || Ship_IsRowingBoat(b))) return;
    MakePartners(a, b);
    // Both ships start the same countdown from the tuning.
    a->grappleCountdown = b->grappleCountdown = gTuning.grappleCountdown;
    a->statusText = b->statusText = kGrappledStatus;
    const bool player = IsPlayersShip(a) || IsPlayersShip(b);
    // When the player is involved the first ship's pop-up shows the grapple; otherwise it closes.
    // The second ship's pop-up always closes.
    if (player) {
        Ship_OpenPopup(a, POPUP_GRAPPLED, 0);
    } else {
        Battle_CloseUnitPopup(&a->popup);
    }
    Battle_CloseUnitPopup(&b->popup);
    a->header.update = b->header.update = Combat_GrappledMode;
    // Both ships move at the slower one's speed.
    a->header.speed = b->header.speed = std::min(a->header.speed, b->header.speed);
    if (!quiet && player) Advisor_RequestClip("gfx/ad/sm/smfouled.smk", false, false, nullptr, 0);
}

void Combat_StartLooting(ShipObject* ship, bool transfer) {
    ShipObject* partner = ship->partner;
    // Without a partner nothing changes.
    if (!partner) return;
    ship->header.update = Combat_LootingMode;
    partner->header.update = Combat_BeingLootedMode;
    Ship_OpenPopup(ship, transfer ? POPUP_FRIENDLY_OPTIONS : POPUP_STRUCK_OPTIONS, 0);
    Battle_CloseUnitPopup(&partner->popup);
}
