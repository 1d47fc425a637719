/*
 * Runs one step of a looting ship's work with its partner per call, chosen by the kind of its unit
 * pop-up and paced by Ship_PhaseDue. Looting carries the partner's jewels and pesos off in batches
 * no larger than the troop count, then opens the struck-ship options. Taking a prize moves marked
 * sailors, then troops and gunners, one at a time. A transfer moves men, pesos and jewels toward
 * the sign of each mark. Both prize-taking and transfer end by standing the looter down and
 * clearing the partner links on both ships.
 */
#include "ships/looting.h"

#include <algorithm>
#include <cstdlib>

#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "ships/fleet_ring.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/ship_stores.h"
#include "ships/unit_popup.h"

namespace {
constexpr uint8_t kReleasedStatus = 37;
// At most this many pesos per transfer step: a mark of 120 goes to 70, 20, then 0 when the giver
// has enough.
constexpr int32_t kPesosPerMove = 50;
constexpr float kJewelsPerMove = 2.0f;
constexpr uint32_t kPrizeStopFlags = 0x1000008;

using RemoveFn = int32_t (*)(ShipObject*, int32_t);
using AddFn = int32_t (*)(ShipObject*, int32_t);

// Member pointers bind one crew kind's count and mark to its remove and add functions, so one
// routine serves all three kinds.
struct Men {
    int32_t ShipObject::*count;
    int32_t ShipObject::*marked;
    RemoveFn remove;
    AddFn add;
};
constexpr Men kSailors{&ShipObject::sailors, &ShipObject::markedSailors, Ship_RemoveSailors, Ship_AddSailors};
constexpr Men kTroops{&ShipObject::troops, &ShipObject::markedTroops, Ship_RemoveTroops, Ship_AddTroops};
constexpr Men kGunners{&ShipObject::gunners, &ShipObject::markedGunners, Ship_RemoveGunners, Ship_AddGunners};

// Moves up to n men of a kind from giver to taker: only those the giver really gave up.
int32_t MoveMen(const Men& men, ShipObject* giver, ShipObject* taker, int32_t n) {
    // The remove function's result is taken as the giver's new count: with 5 aboard and n 1 it
    // returns 4, and one man goes to the taker.
    const int32_t before = giver->*men.count;
    const int32_t moved = before - men.remove(giver, n);
    if (moved > 0) men.add(taker, moved);
    return moved;
}

// One man toward the sign of the ship's mark; a mark the giver cannot meet is cleared.
void MoveMarkedMan(const Men& men, ShipObject* ship, ShipObject* partner) {
    // A positive mark sends men to the partner and a negative one brings them back; each move
    // steps the mark toward zero, so -3 becomes -2.
    int32_t& mark = ship->*men.marked;
    if (mark == 0) return;
    const bool out = mark > 0;
    if (MoveMen(men, out ? ship : partner, out ? partner : ship, 1) == 0) {
        mark = 0;
        return;
    }
    mark += out ? -1 : 1;
}

void MovePesos(ShipObject* ship, ShipObject* partner) {
    int32_t& mark = ship->markedWord;
    if (mark == 0) return;
    const bool out = mark > 0;
    ShipObject* giver = out ? ship : partner;
    ShipObject* taker = out ? partner : ship;
    // Worked in 64 bits so no absolute value or sum overflows; a giver with 30 pesos against a
    // mark of 120 gives 30, which is short of the 50 asked, so the mark is cleared.
    const int64_t asked = std::min<int64_t>(std::abs(int64_t{mark}), kPesosPerMove);
    const int64_t given = std::clamp<int64_t>(giver->pesos, 0, asked);
    giver->pesos -= static_cast<int32_t>(given);
    taker->pesos += static_cast<int32_t>(std::min<int64_t>(given, INT32_MAX - std::max(taker->pesos, 0)));
    mark = given < asked ? 0 : static_cast<int32_t>(mark + (out ? -given : given));
}

void MoveJewels(ShipObject* ship, ShipObject* partner) {
    float& mark = ship->markedAmount;
    if (mark == 0.0f) return;
    const bool out = mark > 0.0f;
    ShipObject* giver = out ? ship : partner;
    ShipObject* taker = out ? partner : ship;
    // Up to 2 tons a step; a mark within 2 of zero ends in this step, so 1.5 is cleared outright
    // instead of leaving a float remainder.
    const float asked = std::min(std::abs(mark), kJewelsPerMove);
    const float given = std::clamp(giver->cargo[kGoodJewels], 0.0f, asked);
    Ship_RemoveCargo(giver, kGoodJewels, given);
    Ship_AddCargo(taker, kGoodJewels, given);
    const bool last = std::abs(mark) <= kJewelsPerMove || given < asked;
    mark = last ? 0.0f : mark + (out ? -given : given);
}

bool AnyMarked(const ShipObject* ship) {
    return ship->markedSailors != 0 || ship->markedTroops != 0 || ship->markedGunners != 0 || ship->markedWord != 0 ||
           ship->markedAmount != 0.0f;
}

// The ship lets go of its partner: its orders back to its base with a stop on top.
void StandDownLooter(ShipObject* ship) {
    Behav_TrimToDepth(&ship->header.root, ship->header.root.baseDepth);
    Order_Push(ship, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_PLAIN);
    ship->statusText = kReleasedStatus;
}

void Transfer(ShipObject* ship, ShipObject* partner) {
    // Each due step runs all five moves; only once no mark remains does the pop-up close and the
    // pair part.
    if (!Ship_PhaseDue(ship, 3)) return;
    if (AnyMarked(ship)) {
        for (const Men* men : {&kSailors, &kTroops, &kGunners}) MoveMarkedMan(*men, ship, partner);
        MovePesos(ship, partner);
        MoveJewels(ship, partner);
        return;
    }
    Battle_CloseUnitPopup(&ship->popup);
    StandDownLooter(ship);
    StandDownLooter(partner);
    ship->partner = nullptr;
    partner->partner = nullptr;
}

void Loot(ShipObject* ship, ShipObject* partner) {
    // A negative troop count takes nothing. With 40 troops and 100 pesos on the partner, the pesos
    // go as 40, 40, 20 on period-15 steps; a step due on period 127 takes jewels instead while any
    // remain.
    const int32_t troops = std::max(ship->troops, 0);
    if (Ship_PhaseDue(ship, 127) && partner->cargo[kGoodJewels] > 0.0f) {
        const float e = std::min(partner->cargo[kGoodJewels], static_cast<float>(troops));
        Ship_RemoveCargo(partner, kGoodJewels, e);
        Ship_AddCargo(ship, kGoodJewels, e);
        ship->popupAmountB += e;
        return;
    }
    if (!Ship_PhaseDue(ship, 15)) return;
    if (partner->pesos > 0) {
        const int32_t e = std::min(partner->pesos, troops);
        partner->pesos -= e;
        ship->pesos += std::min(e, INT32_MAX - std::max(ship->pesos, 0));
        ship->popupAmountA += e;
        return;
    }
    Ship_OpenPopup(ship, POPUP_STRUCK_OPTIONS, 0);
    // Anything taken in either amount picks the loot clip over the nothing clip.
    const bool took = ship->popupAmountA != 0 || ship->popupAmountB != 0.0f;
    Advisor_RequestClip(took ? "gfx/ad/cm/mloot2.smk" : "gfx/ad/cm/mnothing.smk", false, false, nullptr, 0);
    Camp_CacheTotalGold();
}

bool IsFreeLootOfficer(const LandUnit* person) {
    const uint8_t kind = person->kind;
    const bool officer = kind == kKindSoldierOfficer || kind == kUnitPirateOfficer || kind == kUnitPirateCaptain;
    return officer && !(person->carried.header.flags & PF_CAPTAIN);
}

// The free officer with the highest first skill, the first found on a tie.
WorldObject* BestFreeOfficer(ShipObject* ship) {
    LandUnit* best = nullptr;
    int32_t guard = 0;
    // The guard ends the walk after carriedCount + 1 links, as does an object without carriable
    // links.
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount; ++guard) {
        CarriableObject* links = Obj_CarriableLinks(p);
        if (!links) break;
        if (p->type == OBJ_LAND_UNIT) {
            LandUnit* person = Land_AsUnit(p);
            if (IsFreeLootOfficer(person) && (!best || person->skills[0] > best->skills[0])) best = person;
        }
        p = links->nextInCarrier;
    }
    return best ? &best->carried.header : nullptr;
}

// A prize with enough sailors gets an officer of the ship and sails with its fleet. The prize
// flies the fleet's colours before its captain is chosen: only an officer of its side commands.
void CommissionPrize(ShipObject* ship, ShipObject* prize) {
    const size_t row = Ship_ClassRow(prize);
    // Commissioned only when its sailors reach column 1 of its class row in the crew table and the
    // ship has a free officer.
    if (prize->sailors < gTuning.crewTable[row][1]) return;
    WorldObject* officer = BestFreeOfficer(ship);
    if (!officer) return;
    Ship_RemovePerson(officer);
    Land_AsUnit(officer)->kind = kUnitPirateOfficer;
    Fleet_Join(prize, ship);
    Ship_AddPerson(prize, officer);
    Ship_ChooseCaptain(prize);
    prize->header.flags = (prize->header.flags & ~OF_STRUCK) | OF_NEW_PRIZE;
}

void FinishPrize(ShipObject* ship, ShipObject* prize) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    // Counter 2 of the fleet leader, or of the ship when it has no leader, is raised.
    ++(leader ? leader : ship)->fleetCounters[2];
    Ship_RespreadSailors(ship);
    Ship_RespreadSailors(prize);
    Behav_Push(&prize->header, 0, 1, Order_StandBy, ORDER_PLAIN);
    Behav_Push(&prize->header, kPrizeStopFlags, 1, Order_Stop, ORDER_PLAIN);
    Advisor_RequestClip("gfx/ad/cm/mcapt1.smk", false, false, nullptr, 0);
    Battle_CloseUnitPopup(&ship->popup);
    // Only the looter stands down; the prize keeps the orders pushed above.
    StandDownLooter(ship);
    ship->partner = nullptr;
    prize->partner = nullptr;
}

void TakePrize(ShipObject* ship, ShipObject* prize) {
    // Sailors move one per period-7 step, each followed by a try at commissioning; troops and
    // gunners follow one per period-3 step. Only positive marks count, so the prize never gives
    // men back.
    if (ship->markedSailors > 0) {
        if (!Ship_PhaseDue(ship, 7)) return;
        if (MoveMen(kSailors, ship, prize, 1) == 0) {
            ship->markedSailors = 0;
            return;
        }
        --ship->markedSailors;
        CommissionPrize(ship, prize);
        return;
    }
    if (!Ship_PhaseDue(ship, 3)) return;
    for (const Men* men : {&kTroops, &kGunners}) {
        int32_t& mark = ship->*men->marked;
        if (mark <= 0) continue;
        // A move that finds no man clears the mark, so the next step reaches the next kind.
        mark = MoveMen(*men, ship, prize, 1) == 0 ? 0 : mark - 1;
        return;
    }
    FinishPrize(ship, prize);
}
}  // namespace

// Nothing happens without a partner or for any other pop-up kind.
void Combat_LootingStep(ShipObject* ship) {
    ShipObject* partner = ship->partner;
    if (!partner) return;
    switch (Battle_UnitPopupKind(&ship->popup)) {
        case POPUP_LOOTING: Loot(ship, partner); break;
        case POPUP_TAKING_PRIZE: TakePrize(ship, partner); break;
        case POPUP_TRANSFER: Transfer(ship, partner); break;
        default: break;
    }
}
