// The demo's governors bring the letter of marque, and so the prize court, and the trial within a
// person's reach: in a new game of the demo's start year, a polite word to Port Royal's governor
// always wins an answer, about half the time a letter of marque, and a threat on the life of
// Havana's most often an arrest; the merchants waiting off the start town, taken as prizes, end a
// voyage at Port Royal's share-out.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "economy/player_fleet.h"
#include "economy/world_setup.h"
#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "port/share_out.h"
#include "portservices/gov_offers.h"
#include "portservices/gov_reply.h"
#include "portservices/gov_talk_state.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/new_game_settings.h"
#include "runtime/plunder_share.h"
#include "runtime/screen_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/tools/demo_world_fixture.h"
#include "tools/demo_economy.h"

namespace {
constexpr uint8_t kPortRoyal = 48;
constexpr uint8_t kHavana = 31;
constexpr int32_t kPoliteTone = 2;
constexpr int32_t kThreatOnLife = 0;
constexpr uint32_t kTries = 36;

class DemoReach : public DemoWorld {
protected:
    void TearDown() override {
        DemoWorld::TearDown();
        gCampaign = CampaignState{};
        gGovTalk = GovernorTalkState{};
        gNextScreenInit = nullptr;
    }

    // The replies a new captain meets, one audience a seed, the world as the new game left it.
    static std::map<int, uint32_t> Replies(uint8_t town, bool threat, int32_t row) {
        GovernorYearRecord& governor = gGovernorYears[town][static_cast<size_t>(Econ_YearSlot(gDate.year))];
        const GovernorYearRecord governorAtStart = governor;
        const TownRecord townAtStart = gTowns[town];
        std::map<int, uint32_t> replies;
        for (uint32_t seed = 1; seed <= kTries; ++seed) {
            governor = governorAtStart;
            gTowns[town] = townAtStart;
            gCampaign = CampaignState{};
            gCampaign.currentTown = town;
            gGovTalk = GovernorTalkState{};
            gGovTalk.state = 1;
            gNextScreenInit = nullptr;
            Rand_Seed(seed);
            if (threat) {
                GovTalk_React(GovTable_Term(GovThreatTable, row, governor.kind),
                              GovTable_Term(GovStrengthTable, GovOffer_FleetCannons() / 12, governor.kind));
            } else {
                GovTalk_React(GovTable_Term(GovToneTable, row, governor.kind));
            }
            ++replies[gGovTalk.documentKind];
        }
        governor = governorAtStart;
        gTowns[town] = townAtStart;
        return replies;
    }
};

TEST_F(DemoReach, APoliteWordAtPortRoyalMostOftenWinsALetterOfMarque) {
    std::map<int, uint32_t> replies = Replies(kPortRoyal, false, kPoliteTone);
    EXPECT_GE(replies[GOV_REPLY_LETTER_OF_MARQUE], kTries * 4 / 9);
    // Every polite word has an answer: the governor never stays unmoved.
    EXPECT_EQ(replies[GOV_REPLY_NONE], 0u);
    EXPECT_EQ(replies[GOV_REPLY_ARREST], 0u);
}

// The governor of the start port is a pirate: his answers hold no letter of marque, however
// pleased he is, so a captain who only ever asks him never sees one.
TEST_F(DemoReach, TheStartPortsPirateGovernorNeverOffersALetterOfMarque) {
    for (int32_t tone = 0; tone < 5; ++tone) {
        std::map<int, uint32_t> replies = Replies(kDemoMerchantFleetPort, false, tone);
        EXPECT_EQ(replies[GOV_REPLY_LETTER_OF_MARQUE], 0u) << "tone " << tone;
    }
}

// A captain who goes back to Port Royal's governor every four weeks with a polite word, saying
// farewell to any other answer, is offered the letter within three audiences: the world keeps what
// each audience changed, from one fixed seed.
TEST_F(DemoReach, PortRoyalOffersTheLetterWithinThreeAudiences) {
    constexpr uint32_t kAudiences = 3;
    gCampaign.currentTown = kPortRoyal;
    const GovernorYearRecord& governor = gGovernorYears[kPortRoyal][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    Rand_Seed(60);
    uint32_t audience = 1;
    for (; audience <= kAudiences; ++audience) {
        gGovTalk = GovernorTalkState{};
        gGovTalk.state = 1;
        GovTalk_React(GovTable_Term(GovToneTable, kPoliteTone, governor.kind));
        ASSERT_NE(gGovTalk.documentKind, GOV_REPLY_ARREST) << "audience " << audience;
        if (gGovTalk.documentKind == GOV_REPLY_LETTER_OF_MARQUE) break;
    }
    EXPECT_LE(audience, kAudiences);
}

TEST_F(DemoReach, AThreatOnHisLifeMostOftenHasHavanasGovernorArrestTheCaptain) {
    std::map<int, uint32_t> replies = Replies(kHavana, true, kThreatOnLife);
    EXPECT_GE(replies[GOV_REPLY_ARREST], kTries / 2);
}
}  // namespace

// The merchants sailing in to the start town, taken as prizes with their crews put to the sword, bring
// the share-out at Port Royal past 500 pesos a share: the voyage can end with its story.
TEST_F(DemoReach, TheMerchantsTakenAsPrizesEndAVoyageAtPortRoyal) {
    ASSERT_TRUE(Tune_Load(kTuningPath));
    NewGameSettings settings{};
    settings.flagshipClass = gTuning.startClass;
    settings.homeTown = kDemoMerchantFleetPort;
    ASSERT_TRUE(Screen_CreatePlayerFleet(&settings));
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    gCampaign.currentTown = kPortRoyal;
    EXPECT_LT(Plunder_ComputeShare(), kPlunderLeastShare) << "the start fleet alone";
    std::vector<ShipObject*> merchants;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        if (ship->homeTown == kDemoMerchantFleetHome && ship->destinationTown == kDemoMerchantFleetPort)
            merchants.push_back(ship);
    }
    ASSERT_EQ(merchants.size(), static_cast<size_t>(kDemoMerchantFleetShips));
    for (ShipObject* prize : merchants) {
        prize->header.side = kSidePlayer;
        prize->header.flags &= ~OF_STRUCK;
        prize->sailors = prize->gunners = prize->troops = 0;
        Fleet_Join(prize, flagship);
    }
    EXPECT_GE(Plunder_ComputeShare(), kPlunderLeastShare);
    Tune_SetDefaults();
}
