/*
 * Prepares the world's ships when the battle screen opens and settles them when it closes.
 * Battle_ResetShips clears signals and per-battle counters. Battle_PlaceShips then moves near
 * ships off land or away from other ships along a spiral of candidate points. On exit,
 * Battle_SettleShips and then Battle_ReleaseShips undo the battle. Most walks follow the ship type
 * list through FirstShip and NextShip; settling instead walks a snapshot of refs, because it
 * destroys ships as it goes.
 */
#include "battle/battle_ships.h"

#include <vector>

#include "engine/gfx/math.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/object_update.h"
#include "runtime/screen_table.h"
#include "runtime/terrain_map.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_boats.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/ship_radar.h"
#include "ships/unit_popup.h"

namespace {
constexpr uint8_t kFirstCommandSignal = 8;
constexpr uint8_t kLastCommandSignal = 11;
constexpr uint8_t kNoSignalByte = 255;
constexpr uint32_t kObjSignalled = 0x4;
constexpr uint8_t kWaterClass = 12;
constexpr uint8_t kSpiralAngleStep = 16;
constexpr int32_t kSpiralFirstDistance = 1024;
constexpr int32_t kSpiralDistanceStep = 256;
constexpr int32_t kBoardingOrder = 21;
constexpr int32_t kStopOrderCode = 5;
constexpr uint32_t kBoardingDepth = 2;
constexpr int32_t kHullBroken = 135;
constexpr uint8_t kEndNoShips = 3;
constexpr uint32_t kObjBattleMarks = 0x10000;

ShipObject* FirstShip() {
    WorldObject* first = gObjectTypes[OBJ_SHIP].first;
    return first ? Ship_From(first) : nullptr;
}

ShipObject* NextShip(ShipObject* ship) {
    WorldObject* next = ship->header.nextOfType;
    return next ? Ship_From(next) : nullptr;
}

// Refs, so that a ship destroyed while the list is walked is passed over.
std::vector<ObjRef> ShipRefs() {
    std::vector<ObjRef> refs;
    for (ShipObject* ship = FirstShip(); ship; ship = NextShip(ship)) refs.push_back(Obj_MakeRef(&ship->header));
    return refs;
}

// Drops the ship's speed cap and override, gives an anchored ship with no pop-up the stopped
// pop-up, and replaces the throttled flag with near, so every player ship counts as near during
// placement.
void ResetPlayerShip(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    ship->speedLimit = kNoSpeedLimit;
    object->flags &= ~OF_SPEED_OVERRIDE;
    if ((object->flags & OF_ANCHORED) && !ship->popup) Ship_OpenPopup(ship, kPopupStopped, 0);
    object->flags = (object->flags & ~OF_THROTTLED) | OF_NEAR;
}

// Boats are numbered 0, 1, 2… in list order, except on a rowing boat, whose loop never runs.
// Reload and smoke stages restart, the boat counter returns to the boat count, and any loot not
// yet banked is dropped.
void ResetBattleState(ShipObject* ship) {
    uint8_t number = 0;
    for (BoatRecord* boat = ship->boats; boat && !Ship_IsRowingBoat(ship); boat = boat->next) boat->number = number++;
    for (GunDeck& deck : ship->decks) deck.reloadCountdown = deck.smokeStage = 0;
    for (MastGroup& mast : ship->masts) mast.smokeStage = 0;
    ship->boatCounter = ship->boatCount;
    ship->statusText = kOrderIconIdle;
    ship->lootPesos = 0;
    ship->lootJewels = 0;
}

// Water, and not off the map, which reads as class 255.
bool IsWater(int32_t x, int32_t y) {
    const uint8_t terrain = Terrain_ClassAt(x, y);
    return terrain >= kWaterClass && terrain != kClassOutside;
}

bool IsFree(const ShipObject* ship, int32_t x, int32_t y) {
    if (!IsWater(x, y)) return false;
    for (ShipObject* other = FirstShip(); other; other = NextShip(other)) {
        if (other == ship) continue;
        // The clearance is twice the sum of both half-lengths: half-lengths 100 and 150 need an
        // approximate distance of at least 500.
        const int32_t reach = 2 * (Ship_HalfLength(ship) + Ship_HalfLength(other));
        if (Math_ApproxDistance(x, y, other->header.x, other->header.y) < reach) return false;
    }
    return true;
}

bool IsDoomed(const ShipObject* ship) {
    // A ship in the sinking mode, or with hull condition below kHullBroken, is settled as lost.
    return ship->header.update == Combat_SinkingMode || ship->hullCondition < kHullBroken;
}

// A rowing boat without a live mother: back aboard its leader, or gone. A player's leading boat
// was the last vessel: the career ends.
void SettleOrphanBoat(ShipObject* boat) {
    WorldObject* object = Ship_Object(boat);
    if (object->flags & OF_FLEET_LEADER) {
        // The end-game routine is set only once: if it is already queued, gEndReason keeps the
        // earlier cause.
        const ScreenRoutine career = Screen_InitRoutine(SCREEN_END_GAME);
        if (object->side == kSidePlayer && gNextScreenInit.load() != career) {
            gEndReason = kEndNoShips;
            gNextScreenInit = career;
        }
        // A leading boat is destroyed whatever its side.
        Obj_Destroy(object);
        return;
    }
    ShipObject* leader = boat->leader;
    // The leader is tried for recovery only when it exists and is not destroyed; if recovery
    // fails, the boat is destroyed as well.
    if (!leader || (leader->header.flags & OF_DESTROYED) || !Ship_RecoverRowingBoat(leader, boat)) Obj_Destroy(object);
}

int32_t CurrentOrderCode(const WorldObject* object) {
    // Gives -1 when the behaviour tree has no current node, a value that never equals the boarding
    // order.
    return object->root.current ? object->root.current->orderCode : -1;
}
}  // namespace

void Battle_ResetShips() {
    WorldObject* flagship = Camp_LiveFlagship();
    for (ShipObject* ship = FirstShip(); ship; ship = NextShip(ship)) {
        WorldObject* object = Ship_Object(ship);
        // Only signals in the range kFirstCommandSignal to kLastCommandSignal are reset; any other
        // signal carries into the new battle.
        if (ship->signal >= kFirstCommandSignal && ship->signal <= kLastCommandSignal) ship->signal = kNoSignalByte;
        object->flags &= ~kObjSignalled;
        Ship_SelectSprite(ship);
        if (object->side == kSidePlayer) {
            ResetPlayerShip(ship);
        } else if (flagship) {
            // Enemy ships re-measure their distance to the live flagship and redo near/far; with
            // no flagship they keep their old distance.
            ship->distanceToPlayer = Math_ApproxDistance(object->x, object->y, flagship->x, flagship->y);
            Ship_UpdateNearFar(ship);
        }
        ResetBattleState(ship);
    }
}

bool Battle_PlaceOnFreeWater(ShipObject* ship) {
    WorldObject* object = Ship_Object(ship);
    const int32_t startX = object->x;
    const int32_t startY = object->y;
    Ship_UpdateHullOutline(ship);
    // The start point is tried first; the spiral is searched only if it is blocked.
    if (IsFree(ship, startX, startY)) return true;
    for (int32_t k = 1; k < kPlacementCandidates; ++k) {
        int32_t x = startX;
        int32_t y = startY;
        // Candidate k lies at byte angle 16(k − 1) and distance 1024 + 256(k − 1): k = 1 is 1024
        // at angle 0, k = 17 is 5120 at angle 0 again, so each turn of 16 candidates reaches 4096
        // further out.
        const auto angle = static_cast<uint8_t>(kSpiralAngleStep * (k - 1));
        Math_PolarOffset(startX, startY, angle, kSpiralFirstDistance + kSpiralDistanceStep * (k - 1), &x, &y);
        if (IsFree(ship, x, y)) {
            // The ship moves only to a point that was found; if none is, it keeps its start
            // position.
            object->x = x;
            object->y = y;
            return true;
        }
    }
    return false;
}

void Battle_PlaceShips(bool restoring) {
    for (ShipObject* ship = FirstShip(); ship; ship = NextShip(ship)) {
        const WorldObject* object = Ship_Object(ship);
        // Far ships are never placed; when restoring, a near ship already on water stays put, so
        // only near ships standing on land move.
        if (!(object->flags & OF_NEAR) || (restoring && IsWater(object->x, object->y))) continue;
        Battle_PlaceOnFreeWater(ship);
    }
    // A second pass after every move, so that all ships, moved or not, get outlines and buckets
    // for their final positions.
    for (ShipObject* ship = FirstShip(); ship; ship = NextShip(ship)) {
        Ship_UpdateHullOutline(ship);
        Obj_UpdateBucket(Ship_Object(ship));
    }
}

void Battle_SettleShips(bool victoryNext) {
    for (const ObjRef& ref : ShipRefs()) {
        // A ship destroyed earlier in this loop, for example a boat handled as an orphan, resolves
        // to null and is skipped.
        WorldObject* object = Obj_Resolve(ref);
        if (!object) continue;
        ShipObject* ship = Ship_From(object);
        if (IsDoomed(ship)) {
            // Before the victory screen only the player's lost ships go; lost enemies stay.
            if (!victoryNext || object->side == kSidePlayer) Obj_Destroy(object);
        } else if (Ship_IsRowingBoat(ship)) {
            WorldObject* mother = Obj_Resolve(ship->motherShip);
            if (mother) {
                Ship_RecoverRowingBoat(Ship_From(mother), ship);
            } else {
                SettleOrphanBoat(ship);
            }
        } else if (CurrentOrderCode(object) == kBoardingOrder) {
            // A ship that is boarding at exit has its behaviour cut to depth 2, and a player ship
            // also gets a stop order pushed on top.
            Behav_TrimToDepth(&object->root, kBoardingDepth);
            if (object->side == kSidePlayer) Order_PushStopPair(ship, kBehavNoLimit, kStopOrderCode);
        }
    }
}

void Battle_ReleaseShips() {
    for (ShipObject* ship = FirstShip(); ship; ship = NextShip(ship)) {
        // Clears the battle-mark flag bits and puts every ship back in the normal update mode,
        // whatever mode it ended in.
        ship->header.flags &= ~kObjBattleMarks;
        Ship_FreeRadar(ship);
        Battle_CloseUnitPopup(&ship->popup);
        ship->header.update = Ship_NormalMode;
        ship->partner = nullptr;
    }
}
