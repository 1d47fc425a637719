/*
 * Tests how Treasure_LoseToOthers takes the player's buried treasure. The fixture adds three
 * records, at a promised town, an unpromised town and a beach, and each holds 1000 pesos and 5
 * jewels buried with 100 and 1 already lost. A dug-up record moves its buried amounts into the
 * lost ones. The flagship's captain rating sets the chance against the argument n, with one random
 * draw for each unguarded record in list order. The promised town's record is never touched and
 * takes no draw.
 */
#include <vector>

#include "port/port_time.h"
#include "runtime/beach_table.h"
#include "runtime/treasure_list.h"
#include "tests/port/port_town_fixture.h"

namespace {
constexpr int32_t kPromisedTown = 21;
constexpr int32_t kOpenTown = 30;
constexpr int32_t kBeach = 90;

class TreasureLossTest : public PortFixture {
protected:
    TreasureLossTest() {
        Treasure_ClearAll();
        // Sized so that the beach's index, kBeach - kFirstBeachPlace, is the last valid entry of
        // gBeaches.
        gBeaches.assign(kBeach - kFirstBeachPlace + 1, BeachEntry{1, 1, 0, 0, 1});
        gTowns[kPromisedTown].promiseFlag = 1;
        gTowns[kOpenTown].promiseFlag = 0;
        for (int32_t place : {kPromisedTown, kOpenTown, kBeach})
            Treasure_AddRecord(TreasureRecord{nullptr, nullptr, place, 1000, 5, 100, 1});
    }
    ~TreasureLossTest() override {
        Treasure_ClearAll();
        gBeaches.clear();
    }

    // Follows next links treasureCount times from the head, so the records come back in the order
    // they were added: promised town, open town, beach.
    static std::vector<TreasureRecord*> Records() {
        std::vector<TreasureRecord*> records;
        TreasureRecord* record = gCampaign.treasureHead;
        for (uint32_t i = 0; i < gCampaign.treasureCount; ++i, record = record->next) records.push_back(record);
        return records;
    }
    static bool Untouched(const TreasureRecord* r) {
        return r->pesosBuried == 1000 && r->jewelsBuried == 5 && r->pesosLost == 100 && r->jewelsLost == 1;
    }
    static bool DugUp(const TreasureRecord* r) {
        // Dug up means the buried amounts went into the lost ones: 100 + 1000 = 1100 pesos and 1 +
        // 5 = 6 jewels.
        return r->pesosBuried == 0 && r->jewelsBuried == 0 && r->pesosLost == 1100 && r->jewelsLost == 6;
    }
};

// Chance (20 - rating) in n: with n = 1 every unguarded treasure is lost below a rating of 20,
// none from 20 on; the promised town's never is.
TEST_F(TreasureLossTest, TheCaptainsRatingDecidesAndAPromiseGuards) {
    struct Case {
        int32_t rating;
        bool lost;
    };
    const Case cases[] = {{-5, true}, {0, true}, {19, true}, {20, false}, {35, false}};
    ShipObject* flagship = AddPlayerShip(CLASS_GALLEON);
    for (const Case& c : cases) {
        // Each rating starts from untouched amounts; the links and place are kept so the list
        // stays whole.
        for (TreasureRecord* r : Records()) *r = TreasureRecord{r->next, r->prev, r->place, 1000, 5, 100, 1};
        flagship->captainRating = c.rating;
        Treasure_LoseToOthers(1);
        const std::vector<TreasureRecord*> records = Records();
        EXPECT_TRUE(Untouched(records[0])) << c.rating;
        EXPECT_EQ(DugUp(records[1]), c.lost) << c.rating;
        EXPECT_EQ(DugUp(records[2]), c.lost) << "a beach has no promise; rating " << c.rating;
        EXPECT_EQ(Untouched(records[2]), !c.lost) << c.rating;
    }
}

// One draw for each unguarded treasure, in list order, and none for the promised one.
TEST_F(TreasureLossTest, EachUnguardedTreasureTakesOneDraw) {
    ShipObject* flagship = AddPlayerShip(CLASS_GALLEON);
    flagship->captainRating = 10;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        for (TreasureRecord* r : Records()) *r = TreasureRecord{r->next, r->prev, r->place, 1000, 5, 100, 1};
        Rand_Seed(seed);
        // With rating 10 and n = 30 the chance is 10 in 30: a treasure is lost when the draw mod
        // 30 is 0 to 9, for example 37 mod 30 = 7 loses it and 45 mod 30 = 15 keeps it.
        const bool townLost = 10 > Rand_Next() % 30;
        const bool beachLost = 10 > Rand_Next() % 30;
        // A third draw is taken now so that the end of the loop can prove the routine used exactly
        // two.
        const int next = Rand_Next();
        // Reseeded so that the routine sees the same draws the test just predicted.
        Rand_Seed(seed);
        Treasure_LoseToOthers(30);
        const std::vector<TreasureRecord*> records = Records();
        EXPECT_TRUE(Untouched(records[0])) << seed;
        EXPECT_EQ(DugUp(records[1]), townLost) << seed;
        EXPECT_EQ(DugUp(records[2]), beachLost) << seed;
        EXPECT_EQ(Rand_Next(), next) << "two draws, seed " << seed;
    }
}

// Before AddPlayerShip there is no flagship; afterwards n = 0 is tried, and neither case may lose
// anything.
TEST_F(TreasureLossTest, NothingIsLostWithoutAFlagshipOrAChanceRange) {
    Treasure_LoseToOthers(1);
    for (const TreasureRecord* r : Records()) EXPECT_TRUE(Untouched(r)) << "no flagship, place " << r->place;
    AddPlayerShip(CLASS_GALLEON);
    Treasure_LoseToOthers(0);
    for (const TreasureRecord* r : Records()) EXPECT_TRUE(Untouched(r)) << "n = 0, place " << r->place;
}
}  // namespace
