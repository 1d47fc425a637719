/*
 * Builds a town's yearly offer of men for hire and officer candidates from tuning numbers. A
 * wealth bracket picks the divisor and factor, each kind of man gets a percent of a size-based and
 * an arrival-based amount, pirate towns get a bonus, and the total sets the candidate count. The
 * Rand_Next calls come in a fixed order, so reordering them changes every later draw.
 */
#include "economy/recruit_pool.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/random.h"
#include "runtime/campaign_names.h"
#include "runtime/hundredth.h"
#include "runtime/startup_tables.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"

namespace {
// Offsets into gTuning.recruitTable: base percents by kind from 0, size divisors by bracket from
// 3, arrival factors by bracket from 6, arrival percents by kind from 9, and men per officer at
// 12.
constexpr size_t kBasePercent = 0;
constexpr size_t kSizeDivisor = 3;
constexpr size_t kArrivalFactor = 6;
constexpr size_t kArrivalPercent = 9;
constexpr size_t kMenPerOfficer = 12;
constexpr size_t kMaxSkillBase = 5;
constexpr int kHomeNations = 5;
constexpr double kPirateBonusPercent = 50.0;

// Below 10000 gives 0, 10000 through 30000 inclusive gives 1, and anything above gives 2.
size_t WealthBracket(float wealth) {
    if (wealth < 10000.0f) return 0;
    return wealth <= 30000.0f ? 1 : 2;
}

uint16_t Percent(uint16_t percent, double amount) {
    return static_cast<uint16_t>(static_cast<int64_t>(percent * amount * kHundredth));
}

// Pirate towns draw half as many men again on top of each kind, counted from the troops.
void AddPirateBonus(std::array<uint16_t, kRecruitKinds>& pool) {
    // The lambda reads pool[kRecruitTroops] at each call, so troops are raised first and the
    // sailors' and gunners' bonuses are then taken from the raised troop count.
    const auto bonus = [&pool](uint16_t men) {
        return static_cast<uint16_t>(
            static_cast<int64_t>(men + pool[kRecruitTroops] * kHundredth * kPirateBonusPercent));
    };
    pool[kRecruitTroops] = bonus(pool[kRecruitTroops]);
    pool[kRecruitSailors] = bonus(pool[kRecruitSailors]);
    pool[kRecruitGunners] = bonus(pool[kRecruitGunners]);
}

OfficerCandidate DrawCandidate(uint8_t townNation, size_t count) {
    OfficerCandidate candidate{};
    // A local town picks one of the first five name columns at random; any other nation uses its
    // own column, clamped to the last one.
    const size_t column = townNation == kNationLocal ? static_cast<size_t>(Rand_Next() % kHomeNations)
                                                     : std::min<size_t>(townNation, kOfficerNameColumns - 1);
    const auto& firstName = gOfficerFirstNames[static_cast<size_t>(Rand_Next() % kOfficerFirstNameRows)][column];
    const auto& surname = gOfficerSurnames[static_cast<size_t>(Rand_Next() % kOfficerSurnameRows)][column];
    std::snprintf(candidate.name, sizeof candidate.name, "%s %s", firstName.data(), surname.data());
    Recruit_DrawCandidateTraits(candidate, count);
    return candidate;
}
}  // namespace

void Recruit_DrawCandidateTraits(OfficerCandidate& candidate, size_t count) {
    const int portrait = Rand_Next();
    candidate.portrait = gOfficerPortraitCount > 0 ? static_cast<uint8_t>(portrait % gOfficerPortraitCount) : 0;
    // The skill base is count capped at 5, and each skill adds 0..4 to it: a count of 3 gives
    // skills 3..7, and a count of 20 gives 5..9.
    const auto skillBase = static_cast<uint8_t>(std::min(count, kMaxSkillBase));
    for (uint8_t& skill : candidate.skills) skill = static_cast<uint8_t>(skillBase + (Rand_Next() & 255) % 5);
    candidate.carriedValue = static_cast<uint8_t>((Rand_Next() & 255) % 15);
}

void Recruit_GenerateTownPool(int32_t town) {
    // Out-of-range towns and towns of size 0 return before people is cleared, so they keep last
    // year's pool.
    if (town < 0 || town >= kTownCount) return;
    TownRecord& record = gTowns[static_cast<size_t>(town)];
    if (record.size == 0) return;
    const auto& table = gTuning.recruitTable;
    const size_t bracket = WealthBracket(record.wealth);
    const double base = record.size / std::max<uint16_t>(table[kSizeDivisor + bracket], 1);
    const double arrivals = static_cast<double>(record.arrivals) * table[kArrivalFactor + bracket];
    std::array<uint16_t, kRecruitKinds> pool{};
    for (size_t k = 0; k < kRecruitKinds; ++k) {
        pool[k] = static_cast<uint16_t>(Percent(table[kBasePercent + k], base) +
                                        Percent(table[kArrivalPercent + k], arrivals));
    }
    record.people.clear();
    if (record.nation == kNationPirate) AddPirateBonus(pool);
    const uint16_t total = static_cast<uint16_t>(pool[kRecruitTroops] + pool[kRecruitSailors] + pool[kRecruitGunners]);
    // For example, 100 men at 12 men per officer gives 8 candidates; the remainder is dropped, and
    // a table value of 0 is treated as 1.
    const uint16_t candidates = static_cast<uint16_t>(total / std::max<uint16_t>(table[kMenPerOfficer], 1));
    record.recruitsTotal = total;
    for (size_t k = 0; k < kRecruitKinds; ++k) record.menForHire[kRecruitHireWord[k]] = pool[k];
    record.startOfYearCounts = {record.menForHire[0], record.menForHire[1], record.menForHire[2], candidates};
    record.people.reserve(candidates);
    // Each candidate is drawn with the town's candidate count, so towns with more candidates give
    // them higher skill bases, up to 5.
    for (uint16_t c = 0; c < candidates; ++c) record.people.push_back(DrawCandidate(record.nation, candidates));
}
