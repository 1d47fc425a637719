// A captured town's new governor for the current year.
#include "portservices/gov_appoint.h"

#include <gtest/gtest.h>

#include <cstring>

#include "economy/year_records.h"
#include "engine/core/random.h"
#include "runtime/campaign.h"
#include "runtime/campaign_names.h"
#include "runtime/towns.h"

namespace {
constexpr uint8_t kCaptured = 30;
constexpr uint8_t kHere = 31;

class GovAppointTest : public ::testing::Test {
protected:
    GovAppointTest()
        : names_(gOfficerFirstNames), surnames_(gOfficerSurnames), captured_(gTowns[kCaptured]), here_(gTowns[kHere]) {
        gTowns[kCaptured].nation = kNationSpanish;
        gTowns[kHere].nation = kNationFrench;
        gCampaign.currentTown = kHere;
    }
    ~GovAppointTest() override {
        gOfficerFirstNames = names_;
        gOfficerSurnames = surnames_;
        gTowns[kCaptured] = captured_;
        gTowns[kHere] = here_;
        gCampaign.currentTown = 0;
    }
    static GovernorYearRecord& ThisYear() {
        return gGovernorYears[kCaptured][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    }

    // Writes the names the seed's first two draws pick: the first name in every column as the
    // column's number, the surname's first column as "Vargas" and the others as "Autre".
    static void NamesFor(uint32_t seed) {
        Rand_Seed(seed);
        const auto surname = static_cast<size_t>(Rand_Next() % kOfficerSurnameRows);
        const auto first = static_cast<size_t>(Rand_Next() % kOfficerFirstNameRows);
        for (size_t column = 0; column < kOfficerNameColumns; ++column) {
            std::snprintf(gOfficerFirstNames[first][column].data(), kOfficerNameBytes, "N%zu", column);
            std::strcpy(gOfficerSurnames[surname][column].data(), column == 0 ? "Vargas" : "Autre");
        }
        Rand_Seed(seed);
    }

private:
    OfficerNameTable<kOfficerFirstNameRows> names_;
    OfficerNameTable<kOfficerSurnameRows> surnames_;
    TownRecord captured_;
    TownRecord here_;
};

// The first name is of the nation of the place the player is at, the surname of the first column.
TEST_F(GovAppointTest, TheNameComesFromThePlayersPlaceAndTheFirstSurnameColumn) {
    NamesFor(11);
    GovTalk_NewGovernor(kCaptured, kNationBritish);
    EXPECT_STREQ(ThisYear().name, "N1 Vargas");
    // At a beach there is no place row: the captured town's nation names him.
    gCampaign.currentTown = 90;
    NamesFor(12);
    GovTalk_NewGovernor(kCaptured, kNationBritish);
    EXPECT_STREQ(ThisYear().name, "N2 Vargas");
}

TEST_F(GovAppointTest, TheRecordIsClearedButForTheAudienceDay) {
    GovernorYearRecord& governor = ThisYear();
    governor.audience = 3;
    governor.receiveFrom = CampaignDate{1670, 5, 4, 21, 0, 0, 0};
    governor.flags = 0x0D;
    for (uint8_t nation : {kNationLocal, kNationDutch}) {
        Rand_Seed(nation);
        GovTalk_NewGovernor(kCaptured, nation);
        EXPECT_EQ(governor.nation, nation);
        EXPECT_EQ(governor.leader, nation == kNationLocal ? 1 : 0);
        EXPECT_GE(governor.disposition, -9);
        EXPECT_LE(governor.disposition, -5);
        EXPECT_LE(governor.kind, 4);
        EXPECT_GE(governor.term, 2);
        EXPECT_LE(governor.term, 8);
        EXPECT_EQ(governor.audience, 0);
        EXPECT_EQ(governor.receiveFrom.year, 0);
        EXPECT_EQ(governor.receiveFrom.month, 0);
        EXPECT_EQ(governor.receiveFrom.weekday, 0);
        EXPECT_EQ(governor.receiveFrom.day, 21);
        EXPECT_EQ(governor.flags, 0);
    }
}
}  // namespace
