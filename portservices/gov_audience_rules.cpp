/*
 * Computes the governor audience's window-free rules from fixed tables and campaign globals. Fame
 * and infamy are bucketed into levels that index the two admission tables, whose summed term the
 * audience compares with a random draw. Dates decide when the governor receives again, and
 * thresholds pick the wealth icons, flag frame and farewell bracket. Lookups find the current
 * town, this year's governor record for it, and whether the running mission targets it.
 */
#include "portservices/gov_audience_rules.h"

#include <algorithm>
#include <limits>

#include "economy/year_records.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"

// Rows are infamy levels 0 to 10; columns follow the GovernorKind order.
const std::array<std::array<int8_t, kGovKinds>, kGovInfamyLevels> GovAdmitInfamyTable = {{
    {0, 0, 0, 0, 0, -30, 0, 10, -50},
    {-5, 0, 0, 5, 0, -20, 0, 10, -40},
    {-10, 0, 0, 10, 0, -10, 0, 10, -30},
    {-15, 0, 0, 15, 0, 0, -10, 0, -20},
    {-20, -5, -5, 20, -5, 10, -10, 0, -10},
    {-25, -5, -5, 25, -5, -8, 0, 0, 0},
    {-30, -10, -10, 30, -10, 30, -10, -20, 10},
    {-35, -10, -10, 35, -10, 30, -20, -20, 20},
    {-40, -20, -20, 40, -20, 30, -20, -20, 30},
    {-45, -20, -20, 45, -20, 30, -30, -30, 40},
    {-50, -25, -25, 50, -25, 30, -30, -30, 50},
}};

// Rows are fame levels 0 to 4 and columns the town attitude byte 0 to 5; every entry is
// non-negative.
const std::array<std::array<uint8_t, kGovAttitudes>, kGovFameLevels> GovAdmitFameTable = {{
    {0, 0, 10, 20, 30, 40},
    {0, 10, 20, 30, 40, 50},
    {10, 20, 30, 40, 50, 60},
    {20, 30, 40, 50, 60, 70},
    {30, 40, 50, 60, 70, 80},
}};

namespace {
constexpr uint32_t kAudienceInterval = 28;
constexpr std::array<uint32_t, 4> kFameBounds = {1000, 2500, 5000, 7501};
constexpr std::array<float, 7> kWealthBounds = {5000, 10000, 20000, 30000, 40000, 50000, 60000};
constexpr int32_t kFirstWealthIcon = 10;
constexpr std::array<int32_t, 7> kFlagFrames = {2, 3, 4, 1, 0, 0, 5};
constexpr std::array<int, 5> kEnemyOrder = {2, 1, 0, 3, 4};
}  // namespace

int GovTalk_AdmitFameLevel(uint32_t fame) {
    int level = 0;
    while (level < static_cast<int>(kFameBounds.size()) && fame > kFameBounds[static_cast<size_t>(level)]) ++level;
    return level;
}

int GovTalk_InfamyLevel(uint32_t infamy) {
    if (infamy <= 500) return 0;
    if (infamy <= 1000) return 1;
    // Above 1000, the level is the thousands rounded up: 1001 gives 2, 3000 gives 3, and anything
    // above 9000 gives 10. The 64-bit sum keeps the rounding from overflowing near the uint32
    // limit.
    const uint64_t thousands = (uint64_t{infamy} + 999) / 1000;
    return static_cast<int>(std::min<uint64_t>(thousands, kGovInfamyLevels - 1));
}

int GovTalk_AdmissionTerm(int infamyLevel, uint8_t kind, int fameLevel, int8_t attitude) {
    // Every index is clamped into its table, so any input reads a valid cell: infamy level 3, kind
    // 6, fame level 2 and attitude 4 give -10 + 50 = 40.
    const auto row = static_cast<size_t>(std::clamp(infamyLevel, 0, kGovInfamyLevels - 1));
    const auto column = static_cast<size_t>(std::min<int>(kind, kGovKinds - 1));
    const auto fameRow = static_cast<size_t>(std::clamp(fameLevel, 0, kGovFameLevels - 1));
    const auto attitudeColumn = static_cast<size_t>(std::clamp<int>(attitude, 0, kGovAttitudes - 1));
    return GovAdmitInfamyTable[row][column] + GovAdmitFameTable[fameRow][attitudeColumn];
}

bool GovTalk_AudienceDue(const CampaignDate& next, const CampaignDate& today) {
    // Compares year, then month, then day, ignoring the weekday; an equal date is not due.
    if (next.year != today.year) return next.year < today.year;
    if (next.month != today.month) return next.month < today.month;
    return next.day < today.day;
}

void GovTalk_SetNextAudience(CampaignDate& next, const CampaignDate& today) {
    // Only year, month and day are written, so the weekday byte of next keeps its old value.
    const CampaignDate later = Clock_DaysLater(today, kAudienceInterval);
    next.year = later.year;
    next.month = later.month;
    next.day = later.day;
}

int32_t GovTalk_WealthIconEnd(float wealth) {
    int32_t end = kFirstWealthIcon;
    for (float bound : kWealthBounds)
        if (wealth > bound) ++end;
    return end;
}

int32_t GovTalk_FlagFrame(int8_t nation) {
    // Nations 0 to 6 map through kFlagFrames; any other value yields -1.
    if (nation < 0 || nation >= static_cast<int8_t>(kFlagFrames.size())) return -1;
    return kFlagFrames[static_cast<size_t>(nation)];
}

int GovTalk_FarewellBracket(int8_t disposition, bool missionHere, uint8_t kind, int8_t leader) {
    int g = 4;
    // Disposition maps to g as follows: below -5 gives 0, -5..-3 gives 1, -2..2 gives 2, 3..5
    // gives 3, and above 5 gives 4.
    if (disposition < -5)
        g = 0;
    else if (disposition < -2)
        g = 1;
    else if (disposition < 3)
        g = 2;
    else if (disposition <= 5)
        g = 3;
    // A mission targeting this town lifts the lowest bracket to 1.
    if (g == 0 && missionHere) g = 1;
    // For soldier, leader and pirate governors, tested in that order, g collapses to three steps
    // from a base: g 0 or 1 gives the base, 2 gives base + 1, and 3 or 4 gives base + 2. A pirate
    // with disposition 4 gives 13, and any other governor returns g itself.
    const auto bracket = [g](int first) { return g <= 1 ? first : g == 2 ? first + 1 : first + 2; };
    if (kind == GOV_SOLDIER) return bracket(5);
    if (leader == 1) return bracket(8);
    if (kind == GOV_PIRATE) return bracket(11);
    return g;
}

int8_t GovTalk_EnemyNation(int nation) {
    const bool inTable = nation >= 0 && nation < kNationCount;
    const auto relation = [&](int other) {
        return inTable ? gNationRelations[static_cast<size_t>(nation)][static_cast<size_t>(other)] : uint8_t{0};
    };
    int best = -1;
    // A strictly smaller relation replaces the best, so ties keep the earlier nation. For a nation
    // outside the table every relation reads 0, so nation 2, the first candidate, wins.
    for (int other : kEnemyOrder)
        if (other != nation && (best < 0 || relation(other) < relation(best))) best = other;
    return static_cast<int8_t>(best);
}

void GovTalk_Move(int8_t& value, int amount) {
    // The sum is formed in int before clamping, so -128 moved by -5 stays -128.
    value = static_cast<int8_t>(std::clamp(value + amount, static_cast<int>(std::numeric_limits<int8_t>::min()),
                                           static_cast<int>(std::numeric_limits<int8_t>::max())));
}

int GovTalk_Town() {
    const int town = gCampaign.currentTown;
    return town >= 0 && town < kTownCount ? town : -1;
}

GovernorYearRecord* GovTalk_Governor() {
    const int town = GovTalk_Town();
    if (town < 0) return nullptr;
    // Econ_YearSlot picks this year's record of the town.
    return &gGovernorYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
}

bool GovTalk_MissionHere() {
    const MissionManager& mission = gCampaign.mission;
    // Needs an active mission and a valid current town.
    return mission.active != 0 && GovTalk_Town() >= 0 && mission.missionTown == GovTalk_Town();
}
