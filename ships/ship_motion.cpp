/*
 * Moves a ship one tick toward a point on the sea map, on the sailing screen or on the battle
 * screen, and keeps its hull outline current. Each mover samples the wind on a staggered phase
 * schedule and computes the speed for its scene. It then moves the ship through Obj_Move and
 * records distanceToGo. MoveAndArrive snaps a ship onto the point once it has passed it. The
 * outline is computed in full only for near ships. Ship_FinishPlacement runs the setup steps in an
 * order where each step sees the state it reads.
 */
#include "ships/ship_motion.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/saturate.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/tuning.h"
#include "ships/ship_contact.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_radar.h"
#include "ships/ship_refit.h"
#include "ships/ship_speed.h"
#include "ships/ship_stores.h"
#include "ships/wind_field.h"

namespace {
// Only the counter's low 8 bits are used, and the phase checks below compare against them.
uint8_t StepByte() { return static_cast<uint8_t>(gStepCounter.load()); }

// True when the phase and the step agree in the masked bits: mask 3 is due one tick in 4 and mask
// 15 one tick in 16. Each ship's phase decides which of those ticks is its own.
bool MotionPhaseDue(const ShipObject* ship, uint8_t mask) { return ((ship->header.phase ^ StepByte()) & mask) == 0; }

void SampleWind(ShipObject* ship) {
    Wind_Sample(ship->header.x, ship->header.y, &ship->windDirection, &ship->windStrength);
}

uint8_t BearingTo(const ShipObject* ship, MathPoint point) {
    return Math_HeadingTo(point.x, point.y, ship->header.x, ship->header.y);
}

// Moves one tick and tells whether the point was passed (the bearing to it turned right round).
void MoveAndArrive(ShipObject* ship, MathPoint point) {
    // Headings are 256-step bytes, so before + 128 wraps to the opposite bearing: for example, 10
    // before and 138 after means the ship crossed the point.
    const uint8_t before = BearingTo(ship, point);
    Obj_Move(Ship_Object(ship));
    // Only an exact reversal counts as a pass. A bearing that swings by nearly 128 falls through
    // to the distance update.
    if (BearingTo(ship, point) == static_cast<uint8_t>(before + 128)) {
        ship->header.x = point.x;
        ship->header.y = point.y;
        ship->distanceToGo = 0;
        return;
    }
    ship->distanceToGo = Math_ApproxDistance(ship->header.x, ship->header.y, point.x, point.y);
}

void SetPoint(HullPoint& point, int32_t x, int32_t y) {
    point.x = x;
    point.y = y;
}

void Offset(HullPoint& point, int32_t x, int32_t y, uint8_t angle, int32_t distance) {
    Math_PolarOffset(x, y, angle, distance, &point.x, &point.y);
}
}  // namespace

void Ship_MoveOnMap(ShipObject* ship, MathPoint point) {
    const bool flagship = Ship_Object(ship) == gPlayerFlagship;
    // The flagship samples the wind one tick in 4. Any other ship samples it only when the whole
    // step byte equals its phase, which is one tick in 256.
    if (flagship ? MotionPhaseDue(ship, 3) : StepByte() == ship->header.phase) SampleWind(ship);
    Ship_ComputeMapSpeed(ship);
    MoveAndArrive(ship, point);
}

void Ship_MoveOnSailing(ShipObject* ship, MathPoint point, bool newTarget) {
    if (MotionPhaseDue(ship, 15)) SampleWind(ship);
    // A throttled ship points straight at the point every tick and skips the gradual turn and the
    // grounding check. Other ships turn toward wantedHeading, which is reset only when newTarget
    // is set.
    if (ship->header.flags & OF_THROTTLED) {
        ship->header.heading = BearingTo(ship, point);
        Ship_ComputeSailingSpeed(ship);
    } else {
        if (newTarget) ship->wantedHeading = BearingTo(ship, point);
        Ship_TurnToward(ship, ship->wantedHeading);
        Ship_ComputeSailingSpeed(ship);
        Ship_CheckGrounding(ship, true);
    }
    MoveAndArrive(ship, point);
}

void Ship_SteerInBattle(ShipObject* ship, MathPoint point, bool newTarget) {
    WorldObject* object = Ship_Object(ship);
    // Far sailing ships head straight at the point and move. Near ships and rowing boats turn
    // gradually, then predict where one speed-step ahead will put them. They resolve contact there
    // before the move and refresh the outline afterwards.
    if (!Ship_IsRowingBoat(ship) && !(object->flags & OF_NEAR)) {
        if (StepByte() == object->phase) SampleWind(ship);
        object->heading = BearingTo(ship, point);
        Ship_ComputeBattleSpeed(ship);
        Obj_Move(object);
    } else {
        // Rowing boats never sample the wind on this path.
        if (!Ship_IsRowingBoat(ship) && MotionPhaseDue(ship, 15)) SampleWind(ship);
        if (newTarget) ship->wantedHeading = BearingTo(ship, point);
        Ship_ComputeBattleSpeed(ship);
        // The gradual turn happens only one tick in 4, and only while the ship has speed.
        if (MotionPhaseDue(ship, 3) && object->speed != 0) Ship_TurnToward(ship, ship->wantedHeading);
        MathPoint next{};
        Math_PolarOffset(object->x, object->y, object->heading, object->speed, &next.x, &next.y);
        Ship_CheckGrounding(ship, true);
        Ship_ResolveContact(ship, next, object->heading);
        Obj_Move(object);
        Ship_UpdateHullOutline(ship);
    }
    // Battle steering never snaps onto the point, so the distance is remeasured every tick.
    ship->distanceToGo = Math_ApproxDistance(object->x, object->y, point.x, point.y);
}

int32_t Ship_HalfLength(const ShipObject* ship) {
    // The % 6 keeps any class index inside the six-entry hull tables.
    return Ship_IsRowingBoat(ship) ? gTuning.boatHalfLength : gTuning.hullHalfLength[ship->shipClass % 6];
}

int32_t Ship_HalfWidth(const ShipObject* ship) {
    return Ship_IsRowingBoat(ship) ? gTuning.boatHalfWidth : gTuning.hullHalfWidth[ship->shipClass % 6];
}

void Ship_ComputeHullCorners(HullOutline& outline, int32_t x, int32_t y, uint8_t shipClass, uint8_t heading) {
    // Any class number from kSailingClassCount up takes the rowing-boat dimensions.
    const bool boat = shipClass >= kSailingClassCount;
    const int32_t length = boat ? gTuning.boatHalfLength : gTuning.hullHalfLength[shipClass];
    const int32_t width = boat ? gTuning.boatHalfWidth : gTuning.hullHalfWidth[shipClass];
    MathPoint f{};
    MathPoint p{};
    // f is the offset from centre to bow, and p is the offset to the port beam (a quarter turn,
    // heading - 64). Each stern corner is a beam point minus f, and the starboard points negate p.
    Math_PolarOffset(0, 0, heading, length, &f.x, &f.y);
    Math_PolarOffset(0, 0, static_cast<uint8_t>(heading - 64), width, &p.x, &p.y);  // to port
    SetPoint(outline.bow, x + f.x, y + f.y);
    SetPoint(outline.portBeam, x + p.x, y + p.y);
    SetPoint(outline.portStern, x + p.x - f.x, y + p.y - f.y);
    SetPoint(outline.starboardStern, x - p.x - f.x, y - p.y - f.y);
    SetPoint(outline.starboardBeam, x - p.x, y - p.y);
}

void Ship_UpdateHullOutline(ShipObject* ship) {
    HullOutline& hull = ship->hull;
    const WorldObject& h = ship->header;
    // A far ship's outline collapses so that every point sits at the ship's position.
    if (!(h.flags & OF_NEAR)) {
        for (HullPoint* point : {&hull.bow, &hull.portBeam, &hull.portStern, &hull.starboardStern, &hull.starboardBeam,
                                 &hull.sternCentre, &hull.lookAhead, &hull.portSide}) {
            SetPoint(*point, h.x, h.y);
        }
        hull.starboardSideX = h.x;
        hull.starboardSideY = h.y;
        return;
    }
    Ship_ComputeHullCorners(hull, h.x, h.y, ship->shipClass, h.heading);
    // The stern centre is the midpoint of the two stern corners, using integer halving.
    SetPoint(hull.sternCentre, (hull.portStern.x + hull.starboardStern.x) / 2,
             (hull.portStern.y + hull.starboardStern.y) / 2);
    // A saved ship may sail at any speed: the point ahead lies as far as an int32 distance reaches.
    const int64_t lookAhead = (int64_t{32} * h.speed + Ship_HalfLength(ship)) * 2;
    // For example, with speed 100 and half-length 300 the point lies (3200 + 300) * 2 = 7000
    // ahead.
    Offset(hull.lookAhead, h.x, h.y, h.heading, Sat_I32(lookAhead));
    const uint8_t port = static_cast<uint8_t>(h.heading - 64);
    // The side points lie twice the half-width out on each beam. The starboard point is reached
    // with a negative distance along the port heading and is stored in separate fields.
    Offset(hull.portSide, h.x, h.y, port, 2 * Ship_HalfWidth(ship));
    Math_PolarOffset(h.x, h.y, port, -2 * Ship_HalfWidth(ship), &hull.starboardSideX, &hull.starboardSideY);
}

void Ship_FinishPlacement(ShipObject* ship) {
    Ship_RecountCrew(ship);
    Ship_SelectSprite(ship);
    // This runs before the outline because Ship_UpdateHullOutline reads OF_NEAR to choose between
    // the full outline and the collapsed one.
    Ship_UpdateNearFar(ship);
    Ship_UpdateHullOutline(ship);
    Obj_UpdateBucket(Ship_Object(ship));
    Ship_FreeRadar(ship);
    // Recounted rather than added to, so placing a ship twice does not weigh its hold twice.
    Ship_RecomputeLoad(ship);
}
