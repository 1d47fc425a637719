/*
 * Computes move points for a computer group leader and pushes some of them as go-to orders.
 * Ai_PickFormationPoint scores 250 slots around the target, 50 on each of five rays: dead ahead,
 * and 15 and 30 heading units to either side. It uses the FormationRow for the ship's class and
 * returns the best slot. Ai_StandOff runs the ship away from the target or sends it into a nearby
 * town. The three point correctors each rotate a move point about the ship and keep its distance:
 * off the wind bearing, away from close contacts, and clear of land. Headings are bytes, and
 * 64-bit intermediates guard products that can overflow.
 */
#include "ships/ai_moves.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "engine/shell/app_shell.h"
#include "runtime/clock.h"
#include "runtime/terrain_map.h"
#include "runtime/towns.h"
#include "ships/ai_codes.h"
#include "ships/ai_groups.h"
#include "ships/cannonballs.h"
#include "ships/fleet_routing.h"
#include "ships/nav_network.h"
#include "ships/sea_nodes.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"

namespace {
// Per ship class: arrival is added to every slot that passes, courseLine to ray 0, sideLine to
// slots 100 to 150, and wind when the wind test passes. The remaining fields set the late timing
// window, the largest allowed gap between the projected target and the slot, and the divisor of
// the distance penalty.
struct FormationRow {
    int32_t arrival;
    int32_t courseLine;
    int32_t sideLine;
    int32_t wind;
    int64_t timingTolerance;
    int64_t reachLimit;
    int64_t distanceDivisor;
};

// The row is chosen by shipClass, and any class above 5 uses the last row.
constexpr std::array<FormationRow, 6> kFormation = {{
    {20, 100, 25, 100, 240, 999'999, 128},
    {200, 100, 25, 100, 240, 999'999, 128},
    {20, 100, 25, 300, 250, 999'999, 128},
    {20, 100, 25, 100, 200, 999'999, 256},
    {20, 100, 25, 100, 260, 999'999, 1},
    {20, 100, 100, 100, 280, 999'999, 128},
}};
constexpr std::array<int, kFormationRays> kRayTurn = {0, -15, 15, -30, 30};
constexpr int64_t kSlotSpacing = 256;
constexpr int64_t kSideRayStart = 32;
constexpr int64_t kEarlyTolerance = 240;
// Lies below kAcceptScore, so a rejected slot can only be returned as the slot-0 fallback.
constexpr int64_t kRejected = -19'999'999;
constexpr int64_t kBaseScore = 999'999;
constexpr int64_t kAcceptScore = -60'000;

constexpr int32_t kStandOffRun = 81'920;
constexpr int32_t kStandOffNear = 1'146'880;
constexpr int32_t kTownReach = 81'920;

constexpr uint8_t kWindEyeWidth = 40;
constexpr uint8_t kWindEyeTurn = 88;
constexpr int32_t kCrowdingReach = 800;
constexpr int32_t kCrowdingClose = 350;

constexpr uint8_t kFirstSeaClass = 12;
constexpr int kMaxLandProbes = 300;
constexpr int kMaxOffset = 127;

constexpr int32_t kBlowUpCondition = 80;
constexpr int32_t kBlowUpReach = 600;
constexpr uint32_t kBlowUpTurnMask = 0x7F;

// Octagonal distance in 64 bits, for points that may lie beyond the 32-bit world.
int64_t ApproxDistance64(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // Takes max plus half of min. For example, offsets 3 and 4 give (8 + 3) >> 1 = 5.
    const int64_t a = std::llabs(x1 - x2);
    const int64_t b = std::llabs(y1 - y2);
    return (2 * std::max(a, b) + std::min(a, b)) >> 1;
}

// Lets a projected point that lies beyond the 32-bit world still feed the 32-bit heading function.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t DistanceTo(const ShipObject* ship, const MathPoint& p) {
    return Math_ApproxDistance(ship->header.x, ship->header.y, p.x, p.y);
}

MathPoint PointAt(const ShipObject* ship, uint8_t heading, int32_t distance) {
    MathPoint p;
    Math_PolarOffset(ship->header.x, ship->header.y, heading, distance, &p.x, &p.y);
    return p;
}

// Where the target will be after tS updates on its course: speed x tS can pass 2^31 on the sea
// map; anything past 2^31 units is beyond every reach limit, so the run is capped there.
void TargetAhead(const ShipObject* target, int64_t ticks, int64_t* x, int64_t* y) {
    *x = target->header.x;
    *y = target->header.y;
    if (ticks <= 0) return;
    const int64_t limit = int64_t{1} << 31;
    const int64_t run = std::clamp<int64_t>(int64_t{target->header.speed} * ticks, -limit, limit);
    *x += (int64_t{gSineTable[target->header.heading]} * run) >> 15;
    *y -= (int64_t{gSineTable[target->header.heading + 64]} * run) >> 15;
}

int64_t SlotScore(const ShipObject* ship, const ShipObject* target, int32_t slot, const FormationRow& row) {
    // j is the depth along the ray and determines the target's time to reach it.
    const int32_t j = slot % kFormationSlotsPerRay;
    const MathPoint at = Ai_FormationSlot(target, slot);
    const int64_t dS = DistanceTo(ship, at);
    // For example, slot j = 0 is 256 units ahead, and a target at speed 16 needs 256 / 16 = 16
    // ticks. A speed below 1 gives -1, which turns the timing test off.
    const int64_t tT = target->header.speed < 1 ? -1 : kSlotSpacing * (j + 1) / target->header.speed;
    const int64_t tS = ship->header.speed < 1 ? -1 : dS / ship->header.speed;
    // The slot is rejected when the ship's arrival falls anywhere from 240 ticks before to
    // timingTolerance ticks after the target's arrival.
    if (tS >= 0 && tT >= 0 && tS - tT <= row.timingTolerance && tT - tS <= kEarlyTolerance) return kRejected;
    int64_t px = 0;
    int64_t py = 0;
    // When tS is -1 or 0 the target's current position is used.
    TargetAhead(target, tS, &px, &py);
    if (ApproxDistance64(px, py, at.x, at.y) >= row.reachLimit) return kRejected;
    int64_t score = kBaseScore + row.arrival;
    if (slot < kFormationSlotsPerRay) score += row.courseLine;
    // Covers the whole of ray 2 plus slot 150, the first slot of ray 3.
    if (slot >= 2 * kFormationSlotsPerRay && slot <= 3 * kFormationSlotsPerRay) score += row.sideLine;
    const uint8_t h = Ai_HeadingTo(Clamp32(px), Clamp32(py), at.x, at.y);
    if (static_cast<uint8_t>(ship->windDirection - h - 98) >= 60) score += row.wind;
    // The penalty applies only when the ship moves. For example, with dS 12800 and divisor 128 the
    // score loses 100, while a divisor of 1 subtracts the full distance.
    if (tS > 0) score -= dS / row.distanceDivisor;
    return score;
}

void PushMove(ShipObject* ship, const MathPoint& p) {
    Order_PushGoTo(ship, p.x, p.y, kOrderDeleteWhenDone, ship->header.root.baseDepth, ORDER_PLAIN, true);
}

// 1 or 2 when the nearest sea-chart node lies close to the run's course; 0 without a chart.
int StandOffSide(const ShipObject* ship, uint8_t away) {
    const int32_t node = Nav_FindNearestSeaNode(ship->header.x, ship->header.y);
    if (node <= 0 || static_cast<size_t>(node) >= gSeaChart.size()) return 0;
    const uint8_t h = Ai_HeadingTo(gSeaChart[node].x, gSeaChart[node].y, ship->header.x, ship->header.y);
    const uint8_t l = static_cast<uint8_t>(h - away - 98);
    if (l < 30) return 1;
    return l < 60 ? 2 : 0;
}

bool LandProbeBlocked(const ShipObject* ship, uint8_t heading, int32_t distance) {
    const MathPoint p = PointAt(ship, heading, distance);
    // Terrain classes below 12 count as land.
    return Terrain_ClassAt(p.x, p.y) < kFirstSeaClass;
}

bool OnTurn(const ShipObject* ship) {
    // True when the low 7 bits of phase and step counter match, so on one step in 128 per ship,
    // with ships spread apart by their phase.
    return ((ship->header.phase ^ static_cast<uint32_t>(gStepCounter.load())) & kBlowUpTurnMask) == 0;
}

bool InBoardingFight(const ShipObject* ship) {
    return ship->header.update == Combat_BoardingMode || ship->header.update == Combat_BoardedMode;
}
}  // namespace

uint8_t Ai_HeadingTo(int32_t toX, int32_t toY, int32_t fromX, int32_t fromY) {
    return Math_HeadingTo(toX >> 4, toY >> 4, fromX >> 4, fromY >> 4);
}

MathPoint Ai_FormationSlot(const ShipObject* target, int32_t slot) {
    const int32_t ray = slot / kFormationSlotsPerRay;
    const int64_t j = slot % kFormationSlotsPerRay;
    // Slot 0 lies 256 ahead on the target's course and slot 49 lies 12800 ahead. Slot 50 starts
    // ray 1 at 32 units, and slot 51 is at 288 units.
    const int64_t distance = ray == 0 ? kSlotSpacing * (j + 1) : kSideRayStart + kSlotSpacing * j;
    return PointAt(target, static_cast<uint8_t>(target->header.heading + kRayTurn[ray]),
                   static_cast<int32_t>(distance));
}

MathPoint Ai_PickFormationPoint(const ShipObject* ship, const ShipObject* target) {
    const FormationRow& row = kFormation[std::min<size_t>(ship->shipClass, kFormation.size() - 1)];
    int32_t best = 0;
    int64_t bestScore = std::numeric_limits<int64_t>::min();
    for (int32_t slot = 0; slot < kFormationRays * kFormationSlotsPerRay; ++slot) {
        const int64_t score = SlotScore(ship, target, slot, row);
        if (score > bestScore) {
            best = slot;
            bestScore = score;
        }
    }
    // Ties keep the lower slot because the comparison is strict. A best score of -60000 or less
    // falls back to slot 0.
    return Ai_FormationSlot(target, bestScore > kAcceptScore ? best : 0);
}

void Ai_StandOff(ShipObject* ship, ShipObject* target) {
    // The heading from the target toward the ship, which points directly away from the target.
    const uint8_t away = Ai_HeadingTo(ship->header.x, ship->header.y, target->header.x, target->header.y);
    const int side = StandOffSide(ship, away);
    MathPoint p = PointAt(ship, away, kStandOffRun);
    Ai_AvoidWindEye(ship, p);
    const int32_t d = Math_ApproxDistance(ship->header.x, ship->header.y, target->header.x, target->header.y);
    // The ship makes the short run away when a chart node lies beside its course, when its state
    // is AI_APPROACH_CLOSE, or when it is within kStandOffNear of the target. The run is corrected
    // for land and pushed.
    if (side != 0 || ship->aiBytes[kAiByteState] == AI_APPROACH_CLOSE || d <= kStandOffNear) {
        Ai_ClearOfLand(ship, p);
        PushMove(ship, p);
        return;
    }
    // With no inhabited town anywhere the ship counts as far from every town.
    const uint8_t town = Town_FindNearest(ship->header.x, ship->header.y, 0);
    // Farther than kTownReach from the nearest town, the run point is only corrected for land and
    // no order is pushed.
    if (town == kNoTown ||
        Math_ApproxDistance(ship->header.x, ship->header.y, gTowns[town].x, gTowns[town].y) > kTownReach) {
        Ai_ClearOfLand(ship, p);
        return;
    }
    // Near a town on the sailing screen the ship goes into port. On other screens it takes the
    // uncorrected run instead.
    if (gScreenId.load() == SCREEN_SAILING) {
        Fleet_SendToTown(ship, town);
    } else {
        PushMove(ship, p);
    }
}

void Ai_AvoidWindEye(const ShipObject* ship, MathPoint& point) {
    const int32_t r = DistanceTo(ship, point);
    const uint8_t g = Ai_HeadingTo(ship->header.x, ship->header.y, point.x, point.y);
    // The byte difference between the wind and the bearing. For example, with wind 100 a bearing
    // of 90 gives u = 10 and swings the point to heading 12, while a bearing of 110 gives u = 246
    // and swings it to 188.
    const uint8_t u = static_cast<uint8_t>(ship->windDirection - g);
    if (u < kWindEyeWidth) {
        point = PointAt(ship, static_cast<uint8_t>(ship->windDirection - kWindEyeTurn), r);
    } else if (u >= 256 - kWindEyeWidth) {
        point = PointAt(ship, static_cast<uint8_t>(ship->windDirection + kWindEyeTurn), r);
    }
}

void Ai_AvoidCrowding(const ShipObject* ship, MathPoint& point) {
    // Contacts are applied in order, and each later contact works on the course left by the ones
    // before it.
    uint8_t course = Ai_HeadingTo(point.x, point.y, ship->header.x, ship->header.y);
    const int32_t r = DistanceTo(ship, point);
    // The count is capped at the array size so that a stale contactCount cannot read past the
    // array.
    const size_t count = std::min<size_t>(ship->contactCount, ship->contacts.size());
    for (size_t i = 0; i < count; ++i) {
        const ShipObject* other = ship->contacts[i];
        if (!other) continue;
        const MathPoint at{other->header.x, other->header.y};
        const int32_t d = DistanceTo(ship, at);
        if (d >= kCrowdingReach) continue;
        // A contact from 350 to 800 units away turns the current course by 20. One closer than 350
        // turns the point a quarter turn off the bearing to that contact.
        const uint8_t base = d >= kCrowdingClose ? course : Ai_HeadingTo(at.x, at.y, ship->header.x, ship->header.y);
        const int turn = d >= kCrowdingClose ? 20 : 64;
        const MathPoint first = PointAt(ship, static_cast<uint8_t>(base + turn), r);
        const MathPoint second = PointAt(ship, static_cast<uint8_t>(base - turn), r);
        const bool firstFarther =
            Math_ApproxDistance(first.x, first.y, at.x, at.y) > Math_ApproxDistance(second.x, second.y, at.x, at.y);
        // Takes the candidate farther from the contact. On a tie the second one wins.
        point = firstFarther ? first : second;
        course = Ai_HeadingTo(point.x, point.y, ship->header.x, ship->header.y);
    }
}

void Ai_ClearOfLand(const ShipObject* ship, MathPoint& point) {
    const uint32_t screen = gScreenId.load();
    const bool near = ship->header.flags & OF_NEAR;
    int32_t step = 40'960;
    int probesPerCourse = 4;
    // A near ship on the battle screen probes finely, 40 steps of 1024. A near ship on any other
    // screen except sailing is left uncorrected. Every other case uses 4 steps of 40960.
    if (near && screen == SCREEN_BATTLE) {
        step = 1'024;
        probesPerCourse = 40;
    } else if (near && screen != SCREEN_SAILING) {
        return;
    }
    const uint8_t course = Ai_HeadingTo(point.x, point.y, ship->header.x, ship->header.y);
    int offset = 0;
    int probes = 0;
    bool clear = false;
    while (!clear && offset >= -kMaxOffset && offset <= kMaxOffset && probes < kMaxLandProbes) {
        clear = true;
        for (int k = 1; k <= probesPerCourse && probes < kMaxLandProbes; ++k) {
            ++probes;
            if (LandProbeBlocked(ship, static_cast<uint8_t>(course + offset), step * k)) {
                clear = false;
                break;
            }
        }
        // Offsets run 0, -10, 20, -30, 40 and so on, alternating sides, until a course is clear,
        // the offset passes 127 in size, or 300 probes are used.
        if (!clear && probes < kMaxLandProbes) offset = offset >= 0 ? -offset - 10 : -offset + 10;
    }
    // The point is rotated by whatever offset the loop ended on, and its distance from the ship is
    // kept.
    if (offset != 0) point = PointAt(ship, static_cast<uint8_t>(course + offset), DistanceTo(ship, point));
}

void Ai_ConsiderSelfDestruct(ShipObject* ship, const ShipObject* target) {
    if (!target) return;
    const int32_t d = Math_ApproxDistance(ship->header.x, ship->header.y, target->header.x, target->header.y);
    // For example, fleetType 2 gives a 5 percent chance on the ship's turn when its condition is
    // under 80 and it is within 600 of the target.
    if (ship->condition < kBlowUpCondition && d < kBlowUpReach && OnTurn(ship) &&
        Math_PercentChance(2 * ship->fleetType + 1)) {
        Combat_BlowUpShip(ship);
        Ai_SplitOff(ship);
    }
    // 64-bit products avoid overflow. The test is true when the target's troops are more than 1.5
    // times the ship's, for example 31 against 20.
    if (InBoardingFight(ship) && int64_t{target->troops} * 2 > int64_t{ship->troops} * 3 && OnTurn(ship) &&
        Math_PercentChance(ship->fleetType)) {
        Combat_BlowUpShip(ship);
        Ai_SplitOff(ship);
    }
}
