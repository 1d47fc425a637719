/*
 * Fills the runtime's hook table with small adapters, so runtime code can ask for the wind at a
 * point, the player's flagship and its wind, ship smoke, a ship's hull outline and the nearest
 * fleet member without knowing the ship record. Nothing is answered through these hooks until
 * Ships_InstallRuntimeHooks has run.
 */
#include "ships/ship_hooks.h"

#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/world_hooks.h"
#include "ships/ai_groups.h"
#include "ships/ship_object.h"
#include "ships/wind_field.h"

namespace {
constexpr int32_t kSmokeCounterMax = 60;

// The wind field gives strength as a byte, which is widened to the hook's int.
void WindAt(int32_t x, int32_t y, uint8_t* heading, int32_t* strength) {
    uint8_t s = 0;
    Wind_Sample(x, y, heading, &s);
    *strength = s;
}

WorldObject* PlayerFlagship() { return gPlayerFlagship; }

// With no flagship, the hook reports direction 0 and strength 0.
void FlagshipWind(uint8_t* direction, int32_t* strength) {
    const ShipObject* flagship = gPlayerFlagship ? Ship_From(gPlayerFlagship) : nullptr;
    *direction = flagship ? flagship->windDirection : 0;
    *strength = flagship ? flagship->windStrength : 0;
}

void RaiseShipSmoke(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    // The counter stops at 60, however often smoke is raised.
    if (ship->smokeCounter < kSmokeCounterMax) ++ship->smokeCounter;
}

bool HullOutlinePoints(const WorldObject* object, MathPoint points[5]) {
    // The type is checked before the record is cast. For any other object, the function returns
    // false and leaves the points untouched.
    if (object->type != OBJ_SHIP) return false;
    const HullOutline& h = reinterpret_cast<const ShipObject*>(object)->hull;
    // The outline runs around the hull: bow, port beam, port stern, starboard stern, starboard
    // beam.
    const HullPoint* corners[5] = {&h.bow, &h.portBeam, &h.portStern, &h.starboardStern, &h.starboardBeam};
    for (int i = 0; i < 5; ++i) points[i] = {corners[i]->x, corners[i]->y};
    return true;
}
WorldObject* NearestFleetMember(WorldObject* flagship, int32_t x, int32_t y) {
    // A null or non-ship object is handed back unchanged.
    if (!flagship || flagship->type != OBJ_SHIP) return flagship;
    return Ship_Object(Fleet_PickNearestMember(Ship_From(flagship), x, y, nullptr));
}
}  // namespace

void Ships_InstallRuntimeHooks() {
    gRuntimeHooks.windAt = WindAt;
    gRuntimeHooks.playerFlagship = PlayerFlagship;
    gRuntimeHooks.flagshipWind = FlagshipWind;
    gRuntimeHooks.raiseShipSmoke = RaiseShipSmoke;
    gRuntimeHooks.shipHullOutline = HullOutlinePoints;
    gRuntimeHooks.nearestFleetMember = NearestFleetMember;
}
