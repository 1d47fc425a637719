/*
 * Estimates the gold and days needed to repair a ship's rigging and to careen its hull. In a town,
 * the cost is a share of the class base price in proportion to the damage, scaled by the town's
 * repair percentage. Days come from damage points at kPointsPerDay. At a beach no gold is charged
 * and the days depend on the crew. Yard_ComputeRepairCosts pairs the two estimates.
 */
#include <algorithm>

#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"
#include "ships/shipyard_prices.h"
#include "ships/spoils_pool.h"

namespace {
constexpr int kRepairPercentRow = 8;
constexpr int64_t kPointsPerDay = 50;
constexpr const char* kNoCrewClip = "gfx/ad/qm/qnocrew.smk";

// Careening by class 0..5: days and cost in a port, men and days at a beach.
constexpr std::array<int32_t, kSailingClassCount> kCareenDays = {12, 7, 7, 5, 3, 2};
constexpr std::array<int32_t, kSailingClassCount> kCareenCost = {360, 210, 210, 150, 90, 60};
constexpr std::array<int32_t, kSailingClassCount> kBeachCareenMen = {140, 85, 40, 55, 30, 15};
constexpr std::array<int32_t, kSailingClassCount> kBeachCareenDays = {24, 14, 14, 10, 6, 4};

bool AtBeach() { return gCampaign.currentTown >= kTownCount; }

uint8_t StoredDays(int64_t days) { return static_cast<uint8_t>(std::clamp<int64_t>(days, 0, kMostRepairDays)); }

// What a mast keeps of its rigging points: condition / 255 of them, as the hull keeps its points,
// so that a mast as new (255) keeps them all and a sound ship owes no repair.
int64_t PointsKept(uint8_t condition, int32_t points) {
    // Example: condition 128 on a 200-point mast keeps 128 * 200 / 255 = 100 points.
    return (static_cast<uint32_t>(condition) * static_cast<uint32_t>(points)) / 255u;
}

int64_t MenAboard(const ShipObject& ship) {
    return int64_t{ship.sailors} + ship.gunners + ship.troops + ship.officers + ship.passengers + ship.prisoners;
}

int64_t MenOnQuay() {
    const SpoilsPool& quay = gDockPool;
    return int64_t{quay.sailors} + quay.gunners + quay.troops + quay.officers + quay.passengers + quay.prisoners;
}

// The crew puts the rigging right at a beach, the more of them the sooner.
RepairEstimate BeachRigging(const ShipObject& ship, int64_t masts, int64_t damage) {
    // Example: 2 masts with damage 100 and riggingCondition 128 give work = 200 - (128 * 200 >> 8)
    // = 100, and 40 men take 200 / 40 = 5 days. No men counts as one man. Zero days yields
    // kRepairAtOnce as the cost.
    const int64_t work = masts * damage - ((ship.riggingCondition * masts * damage) >> 8);
    const int64_t men = MenAboard(ship) + MenOnQuay();
    const int64_t days = (2 * work) / (men > 0 ? men : 1);
    return {days == 0 ? kRepairAtOnce : 0.0, StoredDays(days)};
}
}  // namespace

RepairEstimate Yard_RiggingEstimate(const ShipObject* ship) {
    if (!ship) return {};
    const size_t row = Ship_ClassRow(ship);
    const int64_t masts = gTuning.mastCount[row];
    // The tables pair B with masts[1], A with masts[2] and C with masts[0]. The first pair always
    // counts; the others count only up to mastCount.
    const std::array<int32_t, 3> points = {gTuning.hullTableB[row], gTuning.hullTableA[row], gTuning.hullTableC[row]};
    const std::array<uint8_t, 3> conditions = {ship->masts[1].condition, ship->masts[2].condition,
                                               ship->masts[0].condition};
    int64_t total = points[0];
    int64_t kept = PointsKept(conditions[0], points[0]);
    for (size_t mast = 1; mast < points.size() && static_cast<int64_t>(mast) < masts; ++mast) {
        total += points[mast];
        kept += PointsKept(conditions[mast], points[mast]);
    }
    const int64_t damage = total - kept;
    if (AtBeach()) return BeachRigging(*ship, masts, damage);
    if (total == 0) return {};
    // Example: base price 1000 and damage 50 of 100 points give 1000 * 0.3 * 50 / 100 = 150 before
    // the town percentage, and 50 / 50 = 1 day.
    const double cost = gTuning.shipBasePrice[row] * static_cast<double>(0.3f) * static_cast<double>(damage) /
                        static_cast<double>(total);
    return {Yard_Percent(cost, Yard_PlacePercent(kRepairPercentRow)), StoredDays(damage / kPointsPerDay)};
}

RepairEstimate Yard_CareenEstimate(const ShipObject* ship) {
    if (!ship) return {};
    const size_t row = Ship_ClassRow(ship);
    if (AtBeach()) {
        // Only the men aboard count here, not those on the quay. Too few men plays kNoCrewClip and
        // returns an empty estimate.
        if (MenAboard(*ship) >= kBeachCareenMen[row]) return {0, StoredDays(kBeachCareenDays[row])};
        Advisor_RequestClip(kNoCrewClip, false, false, nullptr, 0);
        return {};
    }
    const int64_t most = int64_t{gTuning.gunDeckCount[row]} * gTuning.sailTable[row];
    // A zero product returns an empty estimate and keeps the division below defined.
    if (most == 0) return {};
    const int64_t lost = most - (ship->hullCondition * most) / 255;
    const double cost = gTuning.shipBasePrice[row] * static_cast<double>(2.0f / 3.0f) * static_cast<double>(lost) /
                        static_cast<double>(most);
    // The class's fixed careening cost and days are added even for a sound hull, so a row-5 ship
    // takes at least 2 days.
    return {Yard_Percent(cost, Yard_PlacePercent(kRepairPercentRow)) + kCareenCost[row],
            StoredDays(lost / kPointsPerDay + kCareenDays[row])};
}

RepairCosts Yard_ComputeRepairCosts(const ShipObject* ship) {
    return {Yard_RiggingEstimate(ship), Yard_CareenEstimate(ship)};
}
