// The yearly recruit pool of a town: men by kind from size, wealth and arrivals, the pirate
// bonus, and the officer candidates drawn with it.
#include "economy/recruit_pool.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "runtime/campaign_names.h"
#include "runtime/startup_tables.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"

namespace {
constexpr int kRecruitTown = 3;

class RecruitPoolTest : public ::testing::Test {
protected:
    RecruitPoolTest() {
        gTowns = {};
        Tune_SetDefaults();
        gOfficerPortraitCount = 0;
        for (size_t column = 0; column < kOfficerNameColumns; ++column) {
            for (size_t row = 0; row < kOfficerFirstNameRows; ++row)
                SetName(gOfficerFirstNames[row][column], "F", column);
            for (size_t row = 0; row < kOfficerSurnameRows; ++row) SetName(gOfficerSurnames[row][column], "S", column);
        }
        Rand_Seed(5);
    }
    ~RecruitPoolTest() override {
        gTowns = {};
        gOfficerFirstNames = {};
        gOfficerSurnames = {};
        gOfficerPortraitCount = 0;
        Tune_SetDefaults();
    }
    // Every name of a column is its letter and the column number, so a name shows its column.
    static void SetName(OfficerName& name, const char* letter, size_t column) {
        const std::string text = letter + std::to_string(column);
        std::copy(text.begin(), text.end(), name.begin());
    }
    static TownRecord& Town(uint16_t size, float wealth, uint16_t arrivals, uint8_t nation = kNationSpanish) {
        TownRecord& town = gTowns[kRecruitTown];
        town.size = size;
        town.wealth = wealth;
        town.arrivals = arrivals;
        town.nation = nation;
        return town;
    }
    // Troops, sailors, gunners as the panel counts them.
    static std::array<uint16_t, 3> Pool(const TownRecord& town) {
        return {town.menForHire[kRecruitHireWord[0]], town.menForHire[kRecruitHireWord[1]],
                town.menForHire[kRecruitHireWord[2]]};
    }
};

TEST_F(RecruitPoolTest, ATownOfAThousandWithTenArrivalsOffersNineteenTwentyNineAndNine) {
    TownRecord& town = Town(1000, 5000.0f, 10);
    Recruit_GenerateTownPool(kRecruitTown);
    EXPECT_EQ(Pool(town), (std::array<uint16_t, 3>{19, 29, 9}));
    EXPECT_EQ(town.recruitsTotal, 57);
    ASSERT_EQ(town.people.size(), 5u);
    // The record keeps troops, gunners, sailors; the start-of-year words copy them and the candidates.
    EXPECT_EQ(town.menForHire, (std::array<uint16_t, 3>{19, 9, 29}));
    EXPECT_EQ(town.startOfYearCounts, (std::array<uint16_t, 4>{19, 9, 29, 5}));
}

TEST_F(RecruitPoolTest, APirateTownAddsHalfItsTroopsToEveryKindJustBelowTheWholeNumber) {
    // Base percents that give 20, 10 and 5 men before the bonus (101 x p x 0.01 is never whole).
    gTuning.recruitTable[0] = 20;
    gTuning.recruitTable[1] = 10;
    gTuning.recruitTable[2] = 5;
    TownRecord& town = Town(5050, 0.0f, 0, kNationPirate);
    Recruit_GenerateTownPool(kRecruitTown);
    EXPECT_EQ(Pool(town), (std::array<uint16_t, 3>{29, 24, 19}));
    EXPECT_EQ(town.recruitsTotal, 72);
    EXPECT_EQ(town.people.size(), 7u);
}

TEST_F(RecruitPoolTest, WealthPicksTheSizeDivisorAtItsBracketEdges) {
    // A town of 1,000 without arrivals: troops are trunc(66 x (1000 / divisor) x 0.01).
    const struct {
        float wealth;
        uint16_t troops;
    } cases[] = {{9999.5f, 13}, {10000.0f, 6}, {30000.0f, 6}, {30000.5f, 2}};
    for (const auto& c : cases) {
        TownRecord& town = Town(1000, c.wealth, 0);
        Recruit_GenerateTownPool(kRecruitTown);
        EXPECT_EQ(Pool(town)[kRecruitTroops], c.troops) << "wealth " << c.wealth;
    }
}

TEST_F(RecruitPoolTest, AWholeProductTruncatesOneLower) {
    Town(5000, 0.0f, 0);  // 100 men of base: 66 x 100 x 0.01 in single precision
    Recruit_GenerateTownPool(kRecruitTown);
    EXPECT_EQ(Pool(gTowns[kRecruitTown])[kRecruitTroops], 65);
}

TEST_F(RecruitPoolTest, ATownOfNoSizeOrAPlaceOffTheTableKeepsWhatItHas) {
    TownRecord& town = Town(0, 50000.0f, 40);
    town.menForHire = {7, 8, 9};
    town.people.resize(2);
    Recruit_GenerateTownPool(kRecruitTown);
    EXPECT_EQ(town.menForHire, (std::array<uint16_t, 3>{7, 8, 9}));
    EXPECT_EQ(town.people.size(), 2u);
    Recruit_GenerateTownPool(-1);
    Recruit_GenerateTownPool(kTownCount);
}

TEST_F(RecruitPoolTest, CandidateSkillsStartAtTheCountCappedAtFive) {
    // Men per officer decides the count: 57 men give one candidate at 57 each, eleven at 5.
    for (const auto& [menPerOfficer, low] : {std::pair<uint16_t, int>{57, 1}, {5, 5}}) {
        gTuning.recruitTable[12] = menPerOfficer;
        TownRecord& town = Town(1000, 5000.0f, 10);
        Recruit_GenerateTownPool(kRecruitTown);
        ASSERT_FALSE(town.people.empty());
        for (const OfficerCandidate& candidate : town.people) {
            for (uint8_t skill : candidate.skills) {
                EXPECT_GE(skill, low);
                EXPECT_LE(skill, low + 4);
            }
            EXPECT_LT(candidate.carriedValue, 15);
            EXPECT_EQ(candidate.zero64, 0);
            EXPECT_EQ(std::string(candidate.name), "F2 S2") << "the town's nation names them";
        }
    }
}

TEST_F(RecruitPoolTest, LocalTownsNameCandidatesFromAHomeNationAndPortraitsDrawEvenWhenNoneAreLoaded) {
    TownRecord& town = Town(1000, 5000.0f, 10, kNationLocal);
    Rand_Seed(11);
    Recruit_GenerateTownPool(kRecruitTown);
    const std::vector<OfficerCandidate> without = town.people;
    for (const OfficerCandidate& candidate : without) {
        const std::string name(candidate.name);
        ASSERT_EQ(name.size(), 5u);
        EXPECT_LT(name[1] - '0', 5) << name;
        EXPECT_EQ(name[1], name[4]) << "first name and surname of one column";
        EXPECT_EQ(candidate.portrait, 0);
    }
    gOfficerPortraitCount = 3;
    Rand_Seed(11);
    Recruit_GenerateTownPool(kRecruitTown);
    ASSERT_EQ(town.people.size(), without.size());
    for (size_t i = 0; i < without.size(); ++i) {
        EXPECT_STREQ(town.people[i].name, without[i].name) << "the same draws in the same order";
        EXPECT_EQ(town.people[i].skills, without[i].skills);
        EXPECT_LT(town.people[i].portrait, 3);
    }
}
}  // namespace
