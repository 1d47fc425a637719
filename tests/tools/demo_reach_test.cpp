// The demo's governors bring the letter of marque, and so the prize court, and the trial within a
// person's reach: in a new game of the demo's start year, a polite word to Port Royal's governor
// always wins an answer, about half the time a letter of marque, and a threat on the life of
// Havana's most often an arrest; the merchants waiting off the start town, two taken as prizes and
// the third's goods, end a voyage at Port Royal's share-out, and the letter brings its prize court,
// whose prey, privateers of the letter's enemy, lie in wait off Port Royal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "battle/pillage_screen.h"
#include "battle/victory_collect.h"
#include "battle/victory_loot.h"
#include "battle/victory_ships.h"
#include "battle/victory_state.h"
#include "economy/player_fleet.h"
#include "economy/world_setup.h"
#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "port/prize_court.h"
#include "port/share_out.h"
#include "portservices/gov_audience_rules.h"
#include "portservices/gov_grants.h"
#include "portservices/gov_offers.h"
#include "portservices/gov_reply.h"
#include "portservices/gov_talk_state.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/campaign_screen.h"
#include "runtime/clock.h"
#include "runtime/new_game_settings.h"
#include "runtime/object_ref.h"
#include "runtime/object_update.h"
#include "runtime/plunder_share.h"
#include "runtime/screen_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/sail_dial.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/nav_network.h"
#include "ships/player_fleet.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/shipyard_prices.h"
#include "ships/spoils_pool.h"
#include "tests/tools/demo_world_fixture.h"
#include "tools/demo_economy.h"

namespace {
constexpr uint8_t kPortRoyal = 48;
constexpr uint8_t kHavana = 31;
constexpr int32_t kPoliteTone = 2;
constexpr int32_t kThreatOnLife = 0;
constexpr uint32_t kTries = 36;
// The town's second attitude byte by which the court arrests the captain instead of sitting.
constexpr int8_t kCourtArrestMark = -5;
// The sea map's steps are hours: the three weeks a person takes to win the letter and come out.
constexpr int32_t kThreeWeeksOfSteps = 21 * 24;

class DemoReach : public DemoWorld {
protected:
    void TearDown() override {
        DemoWorld::TearDown();
        gCampaign = CampaignState{};
        gGovTalk = GovernorTalkState{};
        gNextScreenInit = nullptr;
        gPrizeCourtHeld = 0;
        gPortCourtExempt = 0;
        Pillage_ResetState();
        Spoils_Reset(gBattleSpoils, 0);
    }

    // The new game's start fleet lying in the start town, as a new game of the demo's year makes it.
    static ShipObject* NewGameFleet() {
        NewGameSettings settings{};
        settings.flagshipClass = gTuning.startClass;
        settings.homeTown = kDemoMerchantFleetPort;
        if (!Screen_CreatePlayerFleet(&settings)) return nullptr;
        return Ship_From(gPlayerFlagship);
    }

    static std::vector<ShipObject*> Merchants() {
        std::vector<ShipObject*> merchants;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            ShipObject* ship = Ship_From(o);
            if (ship->homeTown == kDemoMerchantFleetHome && ship->destinationTown == kDemoMerchantFleetPort)
                merchants.push_back(ship);
        }
        return merchants;
    }

    // The ships of the letter's enemy out of port within the sailing screen's reach of Port Royal's
    // docking node.
    static std::vector<ShipObject*> EnemyOffPortRoyal() {
        const int8_t enemy = GovTalk_EnemyNation(gTowns[kPortRoyal].nation);
        const NavNode& dock = gSeaChart.at(static_cast<size_t>(gTowns[kPortRoyal].dockNode));
        std::vector<ShipObject*> ships;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
            if (o->side != enemy || (o->flags & OF_IN_PORT)) continue;
            if (std::hypot(double(o->x - dock.x), double(o->y - dock.y)) < kDialFleetMaxDistance)
                ships.push_back(Ship_From(o));
        }
        return ships;
    }

    // Hours of the world passing on the sea map, every fleet moving as it does while the player sails.
    static void SailTheSeaMap(int32_t steps) {
        const uint32_t screen = gScreenId.load();
        gScreenId = SCREEN_SEA_MAP;
        gSceneMode = 1;
        for (int32_t step = 0; step < steps; ++step) Obj_UpdateAll();
        gSceneMode = 0;
        gScreenId = screen;
    }

    // The merchants struck beside the flagship, listed by the victory screen as its set-up lists them.
    static void ListStruckBeside(ShipObject* flagship, const std::vector<ShipObject*>& merchants) {
        for (ShipObject* merchant : merchants) {
            merchant->header.x = flagship->header.x;
            merchant->header.y = flagship->header.y;
            merchant->header.flags |= OF_STRUCK;
        }
        Pillage_ResetState();
        Spoils_Reset(gBattleSpoils, 0);
        Pillage_CollectShips(flagship);
        Pillage_BuildLootTable();
    }

    // The listed ship the yard would pay most for: the one a person steals first.
    static int32_t DearestListed() {
        int32_t dearest = 0;
        for (int32_t i = 1; i < gVictory.captureCount; ++i)
            if (Yard_ShipSaleValue(Pillage_CapturedShip(i)) > Yard_ShipSaleValue(Pillage_CapturedShip(dearest)))
                dearest = i;
        return dearest;
    }

    // The victory screen steals a ship only with a free officer and the sailors it lacks to spare.
    static void Steal(ShipObject* flagship, int32_t index) {
        const ShipObject* prize = Pillage_CapturedShip(index);
        ASSERT_NE(prize, nullptr);
        ASSERT_GT(Fleet_CountFreeOfficers(flagship), 0);
        ASSERT_GE(Fleet_SumSpareSailors(flagship), Pillage_ClassMinimum(prize) - prize->sailors);
        Pillage_StealCapturedShip(index);
    }

    // Marks every good of the listed ship as taken, ton by ton while the fleet's holds have room.
    static void TakeCargoAsRoomAllows(int32_t index) {
        const auto at = static_cast<size_t>(index);
        for (int32_t r = 0; r < gVictory.rowCount; ++r) {
            LootRow& row = gVictory.rows[static_cast<size_t>(r)];
            if (row.kind > LOOT_LAST_GOOD) continue;
            Pillage_ComputeCapacity();
            const float taken = std::min(row.amount[at], std::floor(gVictory.freeTons));
            row.amount[at] -= taken;
            row.taken[at] += taken;
            row.totalTaken += taken;
        }
    }

    // Leaving the victory screen: the marked loot comes aboard the fleet.
    static void LeaveVictoryScreen(ShipObject* flagship) {
        Pillage_ApplyLootTransfers();
        Spoils_Distribute(gBattleSpoils, flagship, kSpoilsAllKinds);
        Spoils_Reset(gBattleSpoils, 0);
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

// The start fleet's three officers command two prizes while its captain keeps the flagship: a
// person steals the two merchants the yard values most, crews and all, takes the third's goods into
// the holds as far as they hold them, and lets it go; at Port Royal the share passes 500 pesos.
TEST_F(DemoReach, TwoMerchantsTakenAsPrizesAndTheThirdsGoodsEndAVoyageAtPortRoyal) {
    ASSERT_TRUE(Tune_Load(kTuningPath));
    ShipObject* flagship = NewGameFleet();
    ASSERT_NE(flagship, nullptr);
    gCampaign.currentTown = kPortRoyal;
    EXPECT_LT(Plunder_ComputeShare(), kPlunderLeastShare) << "the start fleet alone";
    const std::vector<ShipObject*> merchants = Merchants();
    ASSERT_EQ(merchants.size(), static_cast<size_t>(kDemoMerchantFleetShips));
    ListStruckBeside(flagship, merchants);
    ASSERT_EQ(gVictory.captureCount, kDemoMerchantFleetShips);
    EXPECT_EQ(Fleet_CountFreeOfficers(flagship), kDemoMerchantFleetShips - 1);
    for (int32_t prize = 1; prize < kDemoMerchantFleetShips; ++prize)
        ASSERT_NO_FATAL_FAILURE(Steal(flagship, DearestListed()));
    ASSERT_EQ(gVictory.captureCount, 1);
    EXPECT_EQ(Fleet_CountFreeOfficers(flagship), 0);
    TakeCargoAsRoomAllows(0);
    const ShipObject* third = Pillage_CapturedShip(0);
    LeaveVictoryScreen(flagship);
    for (size_t good = 0; good < third->cargo.size(); ++good)
        EXPECT_EQ(third->cargo[good], 0.0f) << "the third's good " << good << " came aboard";
    EXPECT_GE(Plunder_ComputeShare(), kPlunderLeastShare);
    Tune_SetDefaults();
}

// Privateers of the enemy a Port Royal letter names lie stopped off Port Royal, laden: the world's
// weeks at sea leave them where they are, out of port (a trade fleet would sail on to its
// destination).
TEST_F(DemoReach, TheLettersEnemyWaitsOffPortRoyalForWeeks) {
    ASSERT_NE(NewGameFleet(), nullptr);
    const std::vector<ShipObject*> enemy = EnemyOffPortRoyal();
    ASSERT_FALSE(enemy.empty());
    std::vector<ObjRef> refs;
    std::vector<std::pair<int32_t, int32_t>> places;
    for (ShipObject* ship : enemy) {
        refs.push_back(Obj_MakeRef(Ship_Object(ship)));
        places.emplace_back(ship->header.x, ship->header.y);
        EXPECT_GT(ship->cargo[kGoodLuxuries], 0.0f) << ship->name.data();
    }
    SailTheSeaMap(kThreeWeeksOfSteps);
    for (size_t i = 0; i < refs.size(); ++i) {
        const WorldObject* ship = Obj_Resolve(refs[i]);
        ASSERT_NE(ship, nullptr) << "ship " << i;
        EXPECT_EQ(std::make_pair(ship->x, ship->y), places[i]) << "ship " << i;
        EXPECT_FALSE(ship->flags & OF_IN_PORT) << "ship " << i;
    }
}

// The steps to the court: a merchant taken off the start town, the fleet at Port Royal, the
// letter granted there (which leaves the court neither sat nor reckoned, as the sea map's entry
// does), then the enemy's privateers off Port Royal beaten. The port's arrival opens the court when
// the town's nation gave a letter the captain holds, at an attitude of 4 or more that is not the
// court's own arrest mark. The prize taken before the letter is the fleet's own from then on; the
// privateer taken after it, and the goods it carried, are the court's to seize.
TEST_F(DemoReach, PortRoyalsPrizeCourtSeizesAPrivateerTakenAfterTheLetter) {
    ASSERT_TRUE(Tune_Load(kTuningPath));
    ShipObject* flagship = NewGameFleet();
    ASSERT_NE(flagship, nullptr);
    const std::vector<ShipObject*> merchants = Merchants();
    ListStruckBeside(flagship, merchants);
    ASSERT_EQ(gVictory.captureCount, kDemoMerchantFleetShips);
    ASSERT_NO_FATAL_FAILURE(Steal(flagship, DearestListed()));
    LeaveVictoryScreen(flagship);
    // The merchants left behind sail off.
    for (ShipObject* merchant : merchants)
        if (merchant->header.side != kSidePlayer) merchant->header.flags &= ~OF_STRUCK;
    gCampaign.currentTown = kPortRoyal;
    const TownRecord& town = gTowns[kPortRoyal];
    EXPECT_FALSE(Camp_HasLetterOfMarque(town.nation)) << "no court on the first arrival";
    gGovTalk = GovernorTalkState{};
    gGovTalk.enemyNation = GovTalk_EnemyNation(town.nation);
    GovTalk_GrantDocument(GOV_DOC_LETTER_OF_MARQUE);
    EXPECT_EQ(gPortCourtExempt, 0);
    EXPECT_EQ(gPrizeCourtHeld, 0);
    EXPECT_TRUE(Camp_HasLetterOfMarque(town.nation));
    EXPECT_LT(town.nation, kPrizeNations) << "a nation whose court taxes its letters";
    EXPECT_GE(Town_GetAttitudeLevel(kPortRoyal), 4);
    EXPECT_NE(town.attitudeAdjust, kCourtArrestMark);
    PlayerFleet_ForEach([](ShipObject* ship) { EXPECT_FALSE(ship->header.flags & OF_NEW_PRIZE) << ship->name.data(); });
    const float luxuriesAtTheLetter = Prize_Baseline(kGoodLuxuries, town.nation);

    // Boarded, the privateers lose their crews; the start fleet's spare sailors still man one.
    const std::vector<ShipObject*> privateers = EnemyOffPortRoyal();
    for (ShipObject* privateer : privateers) Ship_RemoveSailors(privateer, privateer->sailors);
    ListStruckBeside(flagship, privateers);
    ASSERT_EQ(gVictory.captureCount, static_cast<int32_t>(privateers.size()));
    ASSERT_NO_FATAL_FAILURE(Steal(flagship, DearestListed()));
    std::vector<ShipObject*> seized;
    PlayerFleet_ForEach([&seized](ShipObject* ship) {
        if (ship->header.flags & OF_NEW_PRIZE) seized.push_back(ship);
    });
    ASSERT_EQ(seized.size(), 1u);
    EXPECT_EQ(seized.front()->homeTown, kDemoPrivateerHome);
    EXPECT_GT(Yard_ShipSaleValue(seized.front()), 0.0f);
    Prize_ComputeNewLoot();
    EXPECT_GT(gPrizeLedger.held[kGoodLuxuries], luxuriesAtTheLetter) << "the privateer's goods";
    Tune_SetDefaults();
}
}  // namespace
