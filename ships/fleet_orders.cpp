/*
 * Applies orders to every ship of a fleet by walking its ring from the leader: forming up on the
 * leader, choosing the shot type with a reload reset, scaling ordered speeds to the slowest hull,
 * and working out the fleet's cruise speed and the speed limit every member shares. The speed
 * helpers pick their per-class tables by gSceneMode. Fleet_FormUp ends by calling
 * Fleet_CruiseSpeedLimit, so each form-up also refreshes every member's speedLimit.
 */
#include "ships/fleet_orders.h"

#include <algorithm>

#include "runtime/behaviour.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "ships/fleet_ring.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_refit.h"

namespace {
constexpr uint32_t kShotHoldFire = 255;
constexpr int32_t kMaxShift = 31;

ShipObject* OrderLeaderOrSelf(ShipObject* ship) {
    ShipObject* leader = Fleet_LeaderOf(ship);
    return leader ? leader : ship;
}

// Calls fn on every ship of the fleet, leader first.
template <typename Fn>
void ForFleet(ShipObject* ship, Fn fn) {
    ShipObject* leader = OrderLeaderOrSelf(ship);
    ShipObject* s = leader;
    // The walk makes at most kShipContactMax * 4 calls, even when the ring never returns to the
    // leader; a null link also ends it.
    int32_t guard = kShipContactMax * 4;
    do {
        fn(s);
        s = s->nextInFleet;
    } while (s && s != leader && --guard > 0);
}

uint8_t StatusTextOfShot(uint8_t type) {
    static constexpr uint8_t kTexts[4] = {33, 41, 47, 23};
    return type < 4 ? kTexts[type] : 0;
}

// A class's speed from a per-class table; rowing boats have their own maximum and no minimum.
int32_t ClassValue(const TuneArray<int32_t, 6>& table, const ShipObject* ship, int32_t rowing) {
    // Any class at or past the table size takes the rowing value instead.
    return ship->shipClass < table.size() ? table[ship->shipClass] : rowing;
}

int32_t ShipCruiseSpeed(const ShipObject* ship, bool useCurrentSpeed) {
    // Scene modes 1 and 2 have their own tables; every other mode uses the battle table.
    const TuneArray<int32_t, 6>* maxTable = &gTuning.battleMaxSpeed;
    if (gSceneMode == 1) maxTable = &gTuning.mapMaxSpeed;
    if (gSceneMode == 2) maxTable = &gTuning.sailingMaxSpeed;
    int64_t v =
        static_cast<int64_t>(ClassValue(*maxTable, ship, gTuning.rowingMaxSpeed)) * ship->riggingCondition / 256;
    if (useCurrentSpeed) v = v * ship->currentSpeed / 256;
    const size_t step = std::min<size_t>(ship->windStrength / 16, gTuning.speedPercentSteps.size() - 1);
    // Example: a class maximum of 1000 at rigging 128 gives 500; hull efficiency 100 keeps 500; a
    // step percentage of 80 gives 400. The wind step is capped at the table's last entry.
    v = gTuning.speedPercentSteps[step] * (ship->hullEfficiency * v / 100) / 100;
    // A full load of 256 takes off a quarter. With load 128, 400 loses 128 * 100 / 256 = 50,
    // leaving 350 before the fouling factor.
    return Ship_FoulingSpeedFactor(ship, static_cast<int32_t>(v - ship->loadFactor * (v / 4) / 256));
}

int32_t ShipMinSpeed(const ShipObject* ship) {
    if (gSceneMode == 1) return ClassValue(gTuning.mapMinSpeed, ship, 0);
    if (gSceneMode == 2) return ClassValue(gTuning.sailingMinSpeed, ship, 0);
    return ClassValue(gTuning.battleMinSpeed, ship, 0);
}
}  // namespace

void Fleet_FormUp(ShipObject* ship, int32_t code, bool force) {
    ShipObject* leader = OrderLeaderOrSelf(ship);
    ForFleet(leader, [&](ShipObject* s) {
        if (s == leader) return;
        const BehaviourNode* current = s->header.root.current;
        // A ship already running a node with this order code is left alone, so repeated form-ups
        // do not stack orders. With force, the order goes through Behav_Push instead of
        // Order_Push.
        if (!current || current->orderCode != code) {
            if (force) {
                Behav_Push(Ship_Object(s), 0, 1, Order_KeepStation, code);
            } else {
                Order_Push(s, 0, 1, Order_KeepStation, code);
            }
        }
        s->orderedSpeed = 255;
        // Only computer ships have their cruise speed reset here; the player's keep theirs.
        if (s->header.side != kSidePlayer) s->cruiseSpeed = 255;
        Ship_LeaveAnchor(s);
    });
    // A fraction of 255 sets the limit just under the cruise speed: 400 becomes 398.
    Fleet_CruiseSpeedLimit(leader, 255);
}

int32_t Ship_ReloadTimeFor(uint8_t g) {
    const int64_t b = gTuning.baseReloadTime;
    const int32_t c = gTuning.gunnersPerGun;
    int64_t r = b;
    // Each gunner short of gunnersPerGun doubles the time, each gunner over it halves the time,
    // and seven or more count as six. With gunnersPerGun 4: 2 gunners give 4 times the base, 5
    // give half, 9 give a quarter, and 4 give the base.
    if (g < c) {
        r = b << std::clamp(c - g, 0, kMaxShift);
    } else if (g > c && g < 7) {
        r = b >> std::clamp(g - c, 0, kMaxShift);
    } else if (g >= 7 && g != c) {
        r = b >> std::clamp(6 - c, 0, kMaxShift);
    }
    // Shifts are clamped to 0..31 and the result is capped at INT32_MAX, so large left shifts
    // cannot overflow the cast.
    return static_cast<int32_t>(std::min<int64_t>(r, INT32_MAX));
}

bool Ship_SetShotType(ShipObject* ship, uint8_t type) {
    // Holding fire only clears the guns-free flag and returns false; the loaded shot type and the
    // reload timers are kept.
    if (type == kShotHoldFire) {
        ship->statusText = 61;
        ship->header.flags &= ~OF_GUNS_FREE;
        return false;
    }
    ship->header.flags |= OF_GUNS_FREE;
    const bool changed = type != ship->shotType;
    if (changed) {
        for (GunDeck& deck : ship->decks) {
            // Decks at or below deckLimit keep their timers. Every other deck restarts a full
            // reload, so switching shot costs a reload.
            if (deck.condition <= gTuning.deckLimit) continue;
            deck.reloadTime = deck.reloadCountdown = Ship_ReloadTimeFor(deck.gunnersPerGun);
        }
    }
    // Types above 3 get status text 0.
    ship->statusText = StatusTextOfShot(type);
    ship->shotType = type;
    return changed;
}

void Fleet_SetShotType(ShipObject* ship, uint8_t type) {
    ForFleet(ship, [&](ShipObject* s) { Ship_SetShotType(s, type); });
}

void Fleet_MatchSlowestSpeed(ShipObject* ship) {
    const auto speedOf = [](const ShipObject* s) {
        return static_cast<int64_t>(ClassValue(gTuning.battleMaxSpeed, s, gTuning.rowingMaxSpeed)) *
               s->riggingCondition / 256;
    };
    int64_t slowest = INT64_MAX;
    ForFleet(ship, [&](ShipObject* s) { slowest = std::min(slowest, speedOf(s)); });
    ForFleet(ship, [&](ShipObject* s) {
        const int64_t own = speedOf(s);
        // Example: a slowest speed of 300 and an own speed of 600 give 128, half speed. The
        // slowest ship itself works out to 256, which is capped at 255. A ship of speed 0 gets
        // 255, so nothing divides by zero.
        s->orderedSpeed = own == 0 ? 255 : static_cast<uint8_t>(std::min<int64_t>(255, slowest * 256 / own));
        s->header.flags |= OF_SPEED_OVERRIDE;
    });
}

int32_t Fleet_ComputeCruiseSpeed(ShipObject* ship, bool useCurrentSpeed) {
    int32_t best = kNoSpeedLimit;
    // Outside scene modes 1 to 3 no limit is computed.
    if (gSceneMode < 1 || gSceneMode > 3) return best;
    ForFleet(ship, [&](ShipObject* s) {
        const int32_t v = ShipCruiseSpeed(s, useCurrentSpeed);
        // A ship slower than the best so far sets the result, but never below its own class
        // minimum.
        if (v < best) best = std::max(v, ShipMinSpeed(s));
    });
    return best;
}

void Fleet_CruiseSpeedLimit(ShipObject* leader, uint32_t fraction) {
    const int32_t cruise = Fleet_ComputeCruiseSpeed(leader, false);
    const int32_t limit =
        cruise == kNoSpeedLimit ? kNoSpeedLimit : static_cast<int32_t>(static_cast<int64_t>(cruise) * fraction / 256);
    ForFleet(leader, [&](ShipObject* s) { s->speedLimit = limit; });
}
