/*
 * Runs a mortar that stands on a tower. It acts only on steps that match its phase, one in every
 * 16. On each active tick it rescans for the nearest landing-party unit in reach and in its firing
 * arc, then checks its tower. When ships are near, a coin flip sends a cannonball at the first
 * eligible listed ship; otherwise it lobs a bomb at the nearest enemy. Both shots share one reload
 * countdown and store the point aimed at. The firing heading is kept in stuckCount. When the tower
 * falls, the mortar is marked dead and destroyed at the end of that tick, after its firing
 * attempt.
 */
#include "landbattle/unit_mortar.h"

#include <climits>
#include <cstdlib>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/gfx/step_counter.h"
#include "landbattle/ground_map.h"
#include "landbattle/land_ground.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_projectiles.h"
#include "landbattle/unit_tick_rules.h"
#include "runtime/overlay_anim.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/cannonballs.h"
#include "ships/land_objects.h"
#include "ships/ship_object.h"

namespace unit_mortar {
using namespace unit_tick;

// An object acts when the low four bits of its phase equal those of the step counter: one step in
// 16, staggered by each object's phase.
constexpr uint32_t kPhaseMask = 15;
constexpr int32_t kLandReach = 9600;   // approximate distance
constexpr int32_t kShipReach = 20480;  // exact distance, strictly nearer
// Headings are 8-bit, so plus or minus 32 covers a quarter turn centred on the firing heading.
constexpr int32_t kArcHalfWidth = 32;
constexpr int32_t kDirectionSteps = 32;  // heading steps per firing direction
constexpr int32_t kBombRise = 1760;      // the bomb leaves from the top of the tower
// Counted in active ticks. Every active tick attempts exactly one shot, and each attempt first
// steps the countdown, so a reload lasts 20 active ticks, or 320 steps.
constexpr int16_t kReloadRounds = 20;
constexpr size_t kSmokeSlot = 1;

bool OnPhase(const WorldObject* object) {
    return ((object->phase ^ static_cast<uint32_t>(gStepCounter.load())) & kPhaseMask) == 0;
}

// The bearing from the mortar lies within the arc around its firing heading, across 0 as well.
bool InArc(const LandUnit* mortar, int32_t x, int32_t y) {
    const WorldObject* object = ObjectOf(mortar);
    const uint8_t bearing = Unit_HeadingTo(x, y, object->x, object->y);
    // The difference wraps through 8 bits before being read as signed. Bearing 10 against heading
    // 250 gives 16, inside the arc, and bearing 250 against heading 10 gives -16.
    const auto offset = static_cast<int8_t>(static_cast<uint8_t>(bearing - mortar->stuckCount));
    return std::abs(offset) <= kArcHalfWidth;
}

// The tower it stands on, looked up until one is found.
Building* Tower(LandUnit* mortar) {
    // The cached reference is used while it resolves. Otherwise the mortar searches at its own
    // point and caches the result, even a null one, so a missing tower is searched for again on
    // the next tick.
    if (Building* tower = BuildingAt(mortar->buildingIn)) return tower;
    const WorldObject* object = ObjectOf(mortar);
    Building* tower = Bldg_FindAtPoint(object->x, object->y, nullptr, nullptr);
    mortar->buildingIn = Obj_MakeRef(tower ? &tower->header : nullptr);
    return tower;
}

// The first ship of the list that the mortar may fire at: still afloat, the player's and not
// struck. Only that one is tried.
ShipObject* FirstListedShip() {
    const LandBattleState& state = gLandBattle;
    // Bounded by both the recorded count and the array's size.
    for (size_t i = 0; i < state.shipsNearCount && i < state.shipsNear.size(); ++i) {
        WorldObject* ship = Resolved(state.shipsNear[i], OBJ_SHIP);
        if (ship && ship->side == kSidePlayer && !(ship->flags & OF_STRUCK)) return Ship_From(ship);
    }
    return nullptr;
}

uint8_t TownSide(const LandUnit* mortar) {
    const int32_t town = gLoadedTown;
    // The nation of the loaded town when its index is valid; otherwise the mortar's own side.
    return town >= 0 && town < kTownCount ? gTowns[static_cast<size_t>(town)].nation : ObjectOf(mortar)->side;
}

// The shot is away: the smoke, the point aimed at and the reload.
void Fired(LandUnit* mortar, const WorldObject* aim) {
    Fx_StartOverlay(&mortar->overlays[kSmokeSlot], Land_CannonSmokeBank(), 0, 0, 0);
    mortar->destination[0] = aim->x;
    mortar->destination[1] = aim->y;
    mortar->waitCountdown = kReloadRounds;
}

// While the countdown is above 0, each call uses one round and blocks the shot. A mortar set to 20
// fires again on its 21st attempt.
bool Reloading(LandUnit* mortar) {
    if (mortar->waitCountdown <= 0) return false;
    --mortar->waitCountdown;
    return true;
}

void FireAtShip(LandUnit* mortar) {
    // The countdown is stepped even when the town is not bombarded, since Reloading is evaluated
    // first.
    if (Reloading(mortar) || !gTownScene.bombarded) return;
    ShipObject* ship = FirstListedShip();
    if (!ship) return;
    const WorldObject* object = ObjectOf(mortar);
    const WorldObject& target = ship->header;
    // The ship must be strictly nearer than kShipReach by exact distance, and inside the arc.
    if (Math_Distance(object->x, object->y, target.x, target.y) >= kShipReach) return;
    if (!InArc(mortar, target.x, target.y)) return;
    if (Cannonball* ball = Combat_FireCannonball(ship, {object->x, object->y, 0}, kZoneAll)) {
        ball->shotType = SHOT_ROUND;
        ball->strength = gTuning.deckFirePowerBase;
        ball->deckFirePower = gTuning.deckFirePowerBase;
        ball->shooterSide = TownSide(mortar);
    }
    // The reload starts after any attempt that gets this far, whether or not a cannonball was
    // made.
    Fired(mortar, &target);
}

// Without a landing-party enemy nothing is lobbed and the mortar stays ready.
void LobAtEnemy(LandUnit* mortar) {
    if (Reloading(mortar) || !gTownScene.bombarded) return;
    const WorldObject* enemy = Resolved(mortar->nearestEnemy, OBJ_LAND_UNIT);
    if (!enemy) return;
    const WorldObject* object = ObjectOf(mortar);
    // Splits the firing heading into eight directions. Heading 200 gives direction 6.
    const auto direction = static_cast<uint8_t>(mortar->stuckCount / kDirectionSteps);
    Unit_LobMortarBomb(mortar, object->x, object->y - kBombRise, enemy->x, enemy->y, direction, false);
    Fired(mortar, enemy);
}
}  // namespace unit_mortar

// Walks at most liveCount objects of the land-unit chain. It skips itself, inactive or dead units
// and non-landing kinds, and keeps the nearest one that is in reach and in the arc. On a tie the
// earlier unit stays, because an equal distance is skipped. With no target, the reference is empty
// and the sight flag and distance are 0.
void Mortar_ScanTargets(LandUnit* mortar) {
    using namespace unit_mortar;
    const WorldObject* self = ObjectOf(mortar);
    WorldObject* nearest = nullptr;
    int32_t nearestDistance = INT32_MAX;
    const ObjectTypeEntry& chain = gObjectTypes[OBJ_LAND_UNIT];
    WorldObject* object = chain.first;
    for (int32_t i = 0; object && i < chain.liveCount; ++i, object = object->nextOfType) {
        const LandUnit* other = Land_AsUnit(object);
        if (object == self || !other->active || other->deadMark || !IsLandingKind(other->kind)) continue;
        const int32_t distance = Math_ApproxDistance(self->x, self->y, object->x, object->y);
        if (distance > kLandReach || distance >= nearestDistance || !InArc(mortar, object->x, object->y)) continue;
        nearest = object;
        nearestDistance = distance;
    }
    mortar->nearestEnemy = Obj_MakeRef(nearest);
    mortar->enemyInSight = nearest ? 1 : 0;
    mortar->engageDistance = nearest ? nearestDistance : 0;
}

bool Unit_MortarTick(WorldObject* object) {
    using namespace unit_mortar;
    if (!OnPhase(object)) return true;
    LandUnit* mortar = Land_AsUnit(object);
    Mortar_ScanTargets(mortar);
    const Building* tower = Tower(mortar);
    // A mortar whose tower cannot be found is never marked dead by this check.
    if (tower && (!BuildingStands(*tower) || tower->destroyed == 1)) mortar->deadMark = 1;
    // Ships are only tried when some are listed, and then on half of the ticks. Otherwise every
    // active tick tries a lob.
    const bool atShips = gLandBattle.shipsNearCount > 0 && (Rand_Next() & 1) == 1;
    if (atShips) {
        FireAtShip(mortar);
    } else {
        LobAtEnemy(mortar);
    }
    // A mortar marked dead has still made its firing attempt on this tick before it is removed.
    if (!mortar->deadMark) return true;
    mortar->active = 0;
    Obj_Destroy(object);
    return false;
}
