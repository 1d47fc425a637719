/*
 * Works out a ship's speed on the sea map, the sailing screen and the battle screen by scaling a
 * per-class polar value through wind, hull, sail setting, load, fouling and rigging, with a class
 * minimum. Each pass also calls Ship_AdjustSpeed, which moves the sail setting (currentSpeed)
 * toward the cruise or ordered speed; the speed is worked out before that call, so the new setting
 * shows only in the next pass. Rowing boats take their own path, where currentSpeed holds the
 * rowers' strength.
 */
#include "ships/ship_speed.h"

#include <algorithm>

#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"
#include "ships/ship_refit.h"

namespace {
constexpr uint8_t kCalmBelow = 16;
constexpr size_t kWindLevels = 11;  // the strength is capped at 160

size_t Row(const ShipObject* ship) { return ship->shipClass; }

int32_t WindPercent(const ShipObject* ship) {
    return gTuning.speedPercentSteps[std::min<size_t>(ship->windStrength / 16, kWindLevels - 1)];
}

size_t SailRow(const ShipObject* ship) { return std::min<size_t>(ship->sailLimit, 3); }

int32_t Polar(const TunePolar& polar, const ShipObject* ship) {
    return polar[Row(ship)][static_cast<size_t>(Ship_PolarColumn(ship->header.heading, ship->windDirection))];
}

// Takes off up to a quarter of the speed in proportion to loadFactor/256: v 100 with loadFactor
// 128 gives 100 - 12 = 88.
int32_t LessLoad(const ShipObject* ship, int32_t v) { return v - ship->loadFactor * (v / 4) / 256; }

// The minimum speed in any wind that moves a ship at all; nothing in a calm above it.
int32_t ApplyMinimum(const ShipObject* ship, int32_t v, int32_t minimum) {
    if (v < minimum) return minimum;
    return ship->windStrength < kCalmBelow ? 0 : v;
}

int32_t Approach(int32_t value, int32_t target, int32_t step) {
    if (value < target) return std::min(value + step, target);
    if (value > target) return std::max(value - step, target);
    return value;
}

int32_t BattleTerrainColumn(uint8_t code) {
    // Terrain code 6 gives column 1 and codes 12..16 give columns 6..2; every other code uses
    // column 0.
    if (code == 6) return 1;
    if (code >= 12 && code <= 16) return 18 - code;
    return 0;
}

void RowingBoatSpeed(ShipObject* ship) {
    const int32_t men = ship->sailors + ship->gunners + ship->troops;
    int32_t top = gTuning.rowingMaxSpeed;
    // Top speed halves for every two rowers short of rowingValueB, the shift held below 32: with
    // rowingValueB 20 and 16 men it is a quarter.
    if (men < gTuning.rowingValueB) top >>= std::min((gTuning.rowingValueB - men) / 2, 31);
    int32_t strength = ship->currentSpeed;
    int32_t target = 0;
    // Far from the goal the rowers tire above strength 128, faster with fewer than 40 men (20 men
    // lose 3 a call); near it, or with nobody rowing, they recover by 1 and the target drops to
    // three quarters of the speed less 1.
    if (men != 0 && ship->distanceToGo > 2 * top) {
        if (strength > 128) {
            strength -= 1;
            if (men < 40) strength -= (40 - men) / 10;
        }
        target = strength * top / 256 + 1;
    } else {
        strength = std::min(strength + 1, 255);
        target = ship->header.speed - ship->header.speed / 4 - 1;
    }
    ship->currentSpeed = static_cast<uint8_t>(std::clamp(strength, 0, 255));
    target = std::min(target, ship->speedLimit);
    ship->header.speed = Approach(ship->header.speed, target, gTuning.rowingValueA);
}
}  // namespace

int32_t Ship_PolarColumn(uint8_t heading, uint8_t windDirection) {
    // The byte difference wraps and the far side folds back: heading 10 with wind 250 gives 16,
    // heading 250 with wind 10 gives 240, folded to 16; both are column 4.
    int32_t d = static_cast<uint8_t>(heading - windDirection);
    if (d > 128) d = 256 - d;
    return d / 4;
}

void Ship_ComputeMapSpeed(ShipObject* ship) {
    int32_t v = 0;
    if ((ship->header.flags & OF_MOVING) && ship->shipClass < kSailingClassCount) {
        v = Polar(gTuning.mapPolar, ship) * gTuning.mapMaxSpeed[Row(ship)] / 100;
        v = v * WindPercent(ship) / 100;
        v = LessLoad(ship, v);
        v = v * ship->riggingCondition / 256;
        v = ApplyMinimum(ship, v, gTuning.mapMinSpeed[Row(ship)]);
    }
    Ship_AdjustSpeed(ship);
    // The map speed is set outright, with no easing, and leaves out hull efficiency, fouling and
    // the sail setting.
    ship->header.speed = v;
}

void Ship_ComputeSailingSpeed(ShipObject* ship) {
    int32_t v = 0;
    if ((ship->header.flags & OF_MOVING) && ship->shipClass < kSailingClassCount) {
        v = Polar(gTuning.sailingPolar, ship) * gTuning.sailingMaxSpeed[Row(ship)] / 100;
        v = v * ship->hullEfficiency / 100;
        v = v * WindPercent(ship) / 100;
        // The sail setting read here is the one the previous pass left; Ship_AdjustSpeed below
        // moves it for the next.
        v = v * ship->currentSpeed / 256;
        v = LessLoad(ship, v);
        v = Ship_FoulingSpeedFactor(ship, v);
        v = v * ship->riggingCondition / 256;
        v = ApplyMinimum(ship, v, gTuning.sailingMinSpeed[Row(ship)]);
    }
    Ship_AdjustSpeed(ship);
    const int32_t target = std::min(v, ship->speedLimit);
    ship->header.speed = Approach(ship->header.speed, target, gTuning.sailingSpeedValue);
}

void Ship_ComputeBattleSpeed(ShipObject* ship) {
    if (Ship_IsRowingBoat(ship)) {
        RowingBoatSpeed(ship);
        return;
    }
    int32_t v = 0;
    if ((ship->header.flags & OF_MOVING) && ship->shipClass < kSailingClassCount) {
        v = Polar(gTuning.battlePolar, ship) * gTuning.battleMaxSpeed[Row(ship)] / 100;
        if (ship->header.flags & OF_NEAR) {
            const size_t k = static_cast<size_t>(BattleTerrainColumn(ship->header.terrainCode));
            v = v * gTuning.battleSpeedPercent[Row(ship)][k] / 100;
        }
        v = v * ship->hullEfficiency / 100;
        v = v * WindPercent(ship) / 100;
        v = v * ship->currentSpeed / 256;
        v = LessLoad(ship, v);
        v = Ship_FoulingSpeedFactor(ship, v);
        // In battle the rigging scales the speed after the minimum: a dismasted ship stops.
        v = ApplyMinimum(ship, v, gTuning.battleMinSpeed[Row(ship)]);
        v = v * ship->riggingCondition / 256;
    }
    Ship_AdjustSpeed(ship);
    const int32_t target = std::min(v, ship->speedLimit);
    ship->header.speed = Approach(ship->header.speed, target, gTuning.battleSpeedValue);
}

void Ship_AdjustSpeed(ShipObject* ship) {
    // A rowing boat's current speed is its rowers' strength, which the speed keys do not set.
    if (Ship_IsRowingBoat(ship) || ship->shipClass >= kSailingClassCount) return;
    const uint8_t goal = (ship->header.flags & OF_SPEED_OVERRIDE) ? ship->orderedSpeed : ship->cruiseSpeed;
    int32_t step = 0;
    // Scene 1 takes the goal at once, scene 2 approaches it by the class's step for its sail row,
    // scene 3 likewise but holds while smokeCounter is set or no sailors are aboard; other scenes
    // leave it.
    switch (gSceneMode) {
        case 1: ship->currentSpeed = goal; return;
        case 2: step = gTuning.sailingSpeedSteps[Row(ship)][SailRow(ship)]; break;
        case 3:
            if (ship->smokeCounter != 0 || ship->sailors == 0) return;
            step = gTuning.battleSpeedSteps[Row(ship)][SailRow(ship)];
            break;
        default: return;
    }
    ship->currentSpeed = static_cast<uint8_t>(Approach(ship->currentSpeed, goal, step));
}

void Ship_IncreaseSpeed(ShipObject* ship, uint8_t steps, bool cruise) {
    uint8_t& speed = cruise ? ship->cruiseSpeed : ship->orderedSpeed;
    speed = static_cast<uint8_t>(std::min(speed + steps * gTuning.speedStep, 255));
}

void Ship_DecreaseSpeed(ShipObject* ship, uint8_t steps, bool cruise) {
    uint8_t& speed = cruise ? ship->cruiseSpeed : ship->orderedSpeed;
    // The keys never stop a ship: one step is the least they leave.
    const int32_t step = gTuning.speedStep;
    // With a step of 16, a speed of 20 lowered two steps gives 16, not -12.
    speed = static_cast<uint8_t>(std::max(speed - steps * step, step));
}

void Ship_TurnToward(ShipObject* ship, uint8_t wanted) {
    if (ship->smokeCounter != 0) return;
    int32_t rate = 0;
    if (Ship_IsRowingBoat(ship)) {
        if (ship->sailors + ship->gunners + ship->troops == 0) return;
        rate = gTuning.turnStep;
    } else if (ship->shipClass < kSailingClassCount) {
        rate = (gScreenId.load() == SCREEN_SAILING) ? gTuning.sailingTurnRate[Row(ship)] : gTuning.turnRate[Row(ship)];
        // Sail row 0 turns one unit a call, row 1 at half the rate rounded up (5 gives 3), row 3
        // at one and a half; classes outside both branches keep rate 0 and do not turn.
        switch (SailRow(ship)) {
            case 0: rate = 1; break;
            case 1: rate -= rate / 2; break;
            case 3: rate += rate / 2; break;
            default: break;
        }
    }
    uint8_t& heading = ship->header.heading;
    // d is the upward turn in 0..255; below 128 the heading rises, otherwise it falls, and it
    // lands on the wanted heading once that is within one rate.
    const int32_t d = static_cast<uint8_t>(wanted - heading);
    if (d < 128) {
        heading = d <= rate ? wanted : static_cast<uint8_t>(heading + rate);
    } else {
        heading = 256 - d <= rate ? wanted : static_cast<uint8_t>(heading - rate);
    }
}
