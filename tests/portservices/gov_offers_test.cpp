// The offers to the governor and his reaction: the tables as they stand, the levels they are read
// at, every offer window driven by its events, and the reaction's classes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/flags.h"
#include "portservices/gov_audience_rules.h"
#include "runtime/screen_table.h"
#include "ships/people_aboard.h"
#include "tests/portservices/gov_offer_fixture.h"

namespace {

// Each size is a row count that later tests lean on. The bribe, fame and infamy levels top out at
// 7, 13 and 10, one less than the sizes of those tables. The clamping tests use the 9-row goods,
// 18-row strength and 5-row cannon tables.
TEST(GovOfferTablesTest, TheTablesKeepTheirSizesAndTheirCells) {
    EXPECT_EQ(GovFameTermTable.size(), 14u);
    EXPECT_EQ(GovInfamyTermTable.size(), 11u);
    EXPECT_EQ(GovStrengthTable.size(), 18u);
    EXPECT_EQ(GovBribeTable.size(), 8u);
    EXPECT_EQ(GovShipGiftTable.size(), 6u);
    EXPECT_EQ(GovGoodsGiftTable.size(), 9u);
    EXPECT_EQ(GovCannonGiftTable.size(), 5u);
    // Each entry reads its cell while the array is built. The loop below streams the entry's name
    // with any mismatch, so a failure names the row and column rather than a position in the list.
    const struct {
        const char* name;
        int8_t cell;
        int8_t expected;
    } cells[] = {
        {"fame 12, pirate", GovFameTermTable[12][8], 15},
        {"fame 13, lawful", GovFameTermTable[13][3], -12},
        {"infamy 10, warlike", GovInfamyTermTable[10][2], -4},
        {"infamy 0, pirate", GovInfamyTermTable[0][8], -5},
        {"Flagorneur, proud", GovToneTable[4][1], 20},
        {"Agressif, coward", GovToneTable[0][0], 20},
        {"Nation, pirate", GovThreatTable[4][8], 15},
        {"Ville, none", GovThreatTable[1][7], 15},
        {"strength 17, soldier", GovStrengthTable[17][6], 7},
        {"strength 0, soldier", GovStrengthTable[0][6], -10},
        {"bribe 0, coward", GovBribeTable[0][0], -12},
        {"bribe 1, coward", GovBribeTable[1][0], -13},
        {"bribe 0, proud", GovBribeTable[0][1], 8},
        {"bribe 7, pirate", GovBribeTable[7][8], -15},
        {"ship row 0, pirate", GovShipGiftTable[0][8], 20},
        {"ship row 5, coward", GovShipGiftTable[5][0], 19},
        {"share 3, pirate", GovShareTable[2][8], 1},
        {"goods 0, coward", GovGoodsGiftTable[0][0], 12},
        {"goods 1, coward", GovGoodsGiftTable[1][0], 13},
        {"goods 8, none", GovGoodsGiftTable[8][7], 12},
        {"cannons 4, pirate", GovCannonGiftTable[4][8], 15},
        {"offer reply 9, pirate", GovOfferReplyTable[9][2], 11},
        {"offer reply 6, leader", GovOfferReplyTable[6][3], 8},
        {"best reply 3, soldier", GovBestReplyTable[3][1], 5},
        {"best reply 8, leader", GovBestReplyTable[8][3], 12},
    };
    for (const auto& c : cells) EXPECT_EQ(c.cell, c.expected) << c.name;
    // GovReactionPairs entries pair a reaction class with an amount. These spot checks fix entries
    // 4, 9, 17, 18 and 24, so any reordering of the pairs fails here.
    EXPECT_EQ(GovReactionPairs[4].reactionClass, 1);
    EXPECT_EQ(GovReactionPairs[4].amount, -100);
    EXPECT_EQ(GovReactionPairs[9].amount, -1);
    EXPECT_EQ(GovReactionPairs[17].reactionClass, 4);
    EXPECT_EQ(GovReactionPairs[17].amount, 3);
    EXPECT_EQ(GovReactionPairs[18].amount, 10);
    EXPECT_EQ(GovReactionPairs[24].reactionClass, 6);
    EXPECT_EQ(GovReactionPairs[24].amount, 21);
    // The mood clips are bare file names; the portrait tests show such a name joined after
    // "video/G<code>/g<code>".
    EXPECT_STREQ(GovMoodClips[1], "ang.smk");
    EXPECT_STREQ(GovMoodClips[5], "host2.smk");
    EXPECT_STREQ(GovMoodClips[6], "jov.smk");
}

// GovTable_Term holds an out-of-range row to the table's ends. 449 / 50 = 8 is the last goods row,
// and 5000 / 50 = 100 is held to 8, so both give 17. 216 / 12 = 18 falls on strength row 17, the 7
// read in the table test. 60 / 12 = 5 falls on cannon row 4. Row -1 reads row 0, whose coward
// bribe cell is -12. A column of 200 on the tone table still yields a cell, 8.
TEST(GovOfferTablesTest, ARowPastATableIsItsLastRow) {
    EXPECT_EQ(GovTable_Term(GovGoodsGiftTable, 449 / 50, 8), 17);
    EXPECT_EQ(GovTable_Term(GovGoodsGiftTable, 5000 / 50, 8), 17);
    EXPECT_EQ(GovTable_Term(GovStrengthTable, 216 / 12, 6), 7);
    EXPECT_EQ(GovTable_Term(GovCannonGiftTable, 60 / 12, 3), 6);
    EXPECT_EQ(GovTable_Term(GovBribeTable, -1, 0), -12);
    EXPECT_EQ(GovTable_Term(GovToneTable, 0, 200), 8);
    const struct {
        uint8_t shipClass;
        // Galleon and frigate share row 0, so a gift of either counts alike; the rowing boat lands
        // on row 5, the last of the six ship rows.
        int row;
    } rows[] = {{CLASS_GALLEON, 0}, {CLASS_FRIGATE, 0}, {CLASS_FLUYTE, 1}, {CLASS_SLOOP, 4}, {CLASS_ROWING_BOAT, 5}};
    for (const auto& r : rows) EXPECT_EQ(GovOffer_ShipGiftRow(r.shipClass), r.row) << int{r.shipClass};
    // An unlisted class, 200, ends on a row whose coward cell is 19, the value the table test
    // reads at row 5.
    EXPECT_EQ(GovTable_Term(GovShipGiftTable, GovOffer_ShipGiftRow(200), 0), 19);
}

// Each pair straddles a bound, and the upper value of a level still belongs to it: a bribe of 100
// is level 0 and 101 is level 1, a fame of 10000 is 12 and 10001 is 13, the last fame row. Infamy
// is stepped on its own: 500 and 1000 sit in different levels, and UINT32_MAX stays at 10, the
// last infamy row, rather than wrapping to a low level.
TEST(GovOfferTablesTest, LevelsChangeJustPastTheirBounds) {
    const struct {
        const char* name;
        int level;
        int expected;
    } levels[] = {
        {"bribe 100", GovOffer_BribeLevel(100), 0},
        {"bribe 101", GovOffer_BribeLevel(101), 1},
        {"bribe 20000", GovOffer_BribeLevel(20000), 6},
        {"bribe 20001", GovOffer_BribeLevel(20001), 7},
        {"fame 500", GovOffer_FameLevel(500), 0},
        {"fame 501", GovOffer_FameLevel(501), 1},
        {"fame 3001", GovOffer_FameLevel(3001), 6},
        {"fame 10000", GovOffer_FameLevel(10000), 12},
        {"fame 10001", GovOffer_FameLevel(10001), 13},
        {"infamy 500", GovTalk_InfamyLevel(500), 0},
        {"infamy 1000", GovTalk_InfamyLevel(1000), 1},
        {"infamy 1001", GovTalk_InfamyLevel(1001), 2},
        {"infamy 9000", GovTalk_InfamyLevel(9000), 9},
        {"infamy 9001", GovTalk_InfamyLevel(9001), 10},
        {"infamy at most", GovTalk_InfamyLevel(UINT32_MAX), 10},
    };
    for (const auto& l : levels) EXPECT_EQ(l.level, l.expected) << l.name;
}

// Menu elements count from 1, so element 3 is tone row 2, the cell handed to AimAt. Answering
// closes the tone window, sets state 2 and blanks the governor's elements 3..6 to a single space
// each.
TEST_F(GovOfferTest, AToneIsAnsweredOnceAndTheMenuGoesBlank) {
    Open(PW_GOV_TONE);
    EXPECT_EQ(Text(PW_GOV_TONE, 1), "Agressif");
    EXPECT_EQ(Text(PW_GOV_TONE, 5), "Flagorneur");
    AimAt(16, GovToneTable[2][kCoward]);
    const int8_t before = Governor().disposition;
    Activate(PW_GOV_TONE, 3);
    EXPECT_EQ(Governor().disposition, before + 2);
    EXPECT_EQ(gGovTalk.choiceTerm, 11);
    EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_NONE);
    EXPECT_EQ(gGovTalk.state, 2);
    EXPECT_FALSE(IsOpen(PW_GOV_TONE));
    for (int32_t id = 3; id <= 6; ++id) EXPECT_EQ(Text(PW_GOVERNOR, id), " ") << id;
    // With state at 2 the tone is already answered, so reopening and choosing again must leave the
    // disposition where the first answer put it.
    Open(PW_GOV_TONE);
    Activate(PW_GOV_TONE, 3);
    EXPECT_EQ(Governor().disposition, before + 2);
}

// The threat's strength is the quay's cannons plus the flagship's guns, with a negative gun count
// taken as 0, divided by 12 and held to row 17. With 24 on the quay and 12 guns aboard, 36 / 12 =
// 3 reads strength row 3 in the soldier's column.
TEST_F(GovOfferTest, AThreatWeighsTheCannonsOfQuayAndFleet) {
    Governor().kind = kSoldier;
    gDockPool.cannons = 24;
    const int32_t cannons = 24 + std::max(flagship->guns, 0);
    const int8_t strength = GovStrengthTable[static_cast<size_t>(std::min(cannons / 12, 17))][kSoldier];
    Open(PW_GOV_THREAT);
    // "Ville" at element 2 is threat row 1 in the table test, so element 1 adds row 0 plus the
    // strength term.
    EXPECT_EQ(Text(PW_GOV_THREAT, 2), "Ville");
    AimAt(16, GovThreatTable[0][kSoldier] + strength);
    const int8_t before = Governor().disposition;
    Activate(PW_GOV_THREAT, 1);
    EXPECT_EQ(Governor().disposition, before + 2);
    EXPECT_EQ(gGovTalk.choiceTerm, 12);
}

// Giving the sloop moves what it carries onto the quay pool: its 10 sugar, its 300 pesos, its
// officer into the pool's people and its mission person into the pool's count.
TEST_F(GovOfferTest, TheShipPresentGoesWithEverythingAboardOntoTheQuayAndAddsThree) {
    ShipObject* sloop = AddEmptyShip(CLASS_SLOOP);
    ShipObject* galleon = AddEmptyShip(CLASS_GALLEON);
    std::snprintf(sloop->name.data(), sloop->name.size(), "Mouette");
    std::snprintf(galleon->name.data(), galleon->name.size(), "Grande");
    Ship_AddCargo(sloop, kGoodSugar, 10);
    Ship_AddSailors(sloop, 8);
    sloop->pesos = 300;
    OfficerAboard(sloop, "Jack");
    Ship_CarryMissionPerson(sloop, MakeMissionPerson("Lettre"));
    Open(PW_GOV_PRESENT);
    EXPECT_EQ(Text(PW_GOV_PRESENT, 1), "Un navire");
    EXPECT_FALSE(Flag(PW_GOV_PRESENT, 1, EF_HIDDEN));
    Activate(PW_GOV_PRESENT, 1);
    ASSERT_TRUE(IsOpen(PW_GOV_SHIP_GIFT));
    EXPECT_EQ(Text(PW_GOV_SHIP_GIFT, 1), "Mouette");
    EXPECT_EQ(Text(PW_GOV_SHIP_GIFT, 2), "Grande");
    // A list row without a ship holds seven spaces, not an empty string.
    EXPECT_EQ(Text(PW_GOV_SHIP_GIFT, 3), "       ");
    // 14 before the ship's 3: a colder class would leave the disposition alone.
    AimAt(14, GovShipGiftTable[4][kCoward]);
    const int8_t before = Governor().disposition;
    // The sloop reads ship-gift row 4, the cell AimAt is given, and the class it lands in adds 3
    // to the disposition.
    Activate(PW_GOV_SHIP_GIFT, 1);
    EXPECT_EQ(Governor().disposition, before + 3);
    EXPECT_EQ(gGovTalk.choiceTerm, 13);
    EXPECT_EQ(gDockPool.goods[kGoodSugar], 10);
    EXPECT_EQ(gDockPool.pesos, 300u);
    // The sailor check is only a lower bound, because this test does not set the pool's sailors
    // before the gift.
    EXPECT_GE(gDockPool.sailors, 8u);
    EXPECT_EQ(gDockPool.people.size(), 1u);
    EXPECT_EQ(gDockPool.missionPersonCount, 1);
    // Accepting a ship closes both the ship list and the present menu behind it.
    EXPECT_FALSE(IsOpen(PW_GOV_SHIP_GIFT));
    EXPECT_FALSE(IsOpen(PW_GOV_PRESENT));
    // The fleet is a ring through nextInFleet; with the sloop taken out, the flagship and the
    // galleon point at each other.
    EXPECT_EQ(flagship->nextInFleet, galleon);
    EXPECT_EQ(galleon->nextInFleet, flagship);
}

// With no AimAt, choiceTerm is the bare cell for the class's row. A fluyte on row 1 gives 17, as
// the galleon and frigate on row 0 do.
TEST_F(GovOfferTest, EachClassOfShipTakesItsRowAndAGalleonTheFirst) {
    const struct {
        uint32_t shipClass;
        int8_t term;
    } cases[] = {{CLASS_GALLEON, 17}, {CLASS_FRIGATE, 17}, {CLASS_FLUYTE, 17},
                 {CLASS_BRIG, 12},    {CLASS_PINNACE, 15}, {CLASS_SLOOP, 13}};
    for (const auto& c : cases) {
        // State goes back to 1 on each pass so that the previous pass's gift does not block this
        // one.
        gGovTalk.state = 1;
        AddEmptyShip(c.shipClass);
        Open(PW_GOV_SHIP_GIFT);
        Activate(PW_GOV_SHIP_GIFT, 1);
        EXPECT_EQ(gGovTalk.choiceTerm, c.term) << c.shipClass;
        // Each given ship leaves the ring, so the flagship is alone again and the next added ship
        // is again element 1.
        EXPECT_EQ(flagship->nextInFleet, flagship) << c.shipClass;
    }
}

// The ship list shows twelve ships a page. Element 20 turns forward only while ships remain past
// the page, and element 21 turns back, staying put on the first page.
TEST_F(GovOfferTest, TheShipWindowTurnsPagesWhileShipsRemain) {
    for (int n = 1; n <= 13; ++n) {
        ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
        std::snprintf(ship->name.data(), ship->name.size(), "S%d", n);
    }
    Open(PW_GOV_SHIP_GIFT);
    EXPECT_EQ(Text(PW_GOV_SHIP_GIFT, 12), "S12");
    Activate(PW_GOV_SHIP_GIFT, 21);
    EXPECT_EQ(Text(PW_GOV_SHIP_GIFT, 1), "S1");
    Activate(PW_GOV_SHIP_GIFT, 20);
    EXPECT_EQ(Text(PW_GOV_SHIP_GIFT, 1), "S13");
    EXPECT_EQ(Text(PW_GOV_SHIP_GIFT, 2), "       ");
    Activate(PW_GOV_SHIP_GIFT, 20);
    EXPECT_EQ(Text(PW_GOV_SHIP_GIFT, 1), "S13");
    Activate(PW_GOV_SHIP_GIFT, 2);
    // State stays at 1 because element 2 on the second page is blank, and choosing a blank row
    // makes no offer.
    EXPECT_EQ(gGovTalk.state, 1);
    Activate(PW_GOV_SHIP_GIFT, 21);
    EXPECT_EQ(Text(PW_GOV_SHIP_GIFT, 1), "S1");
}

// The rows without a present (the ship with a fleet of one, the spare fifth row) are not shown.
TEST_F(GovOfferTest, AFleetOfOneShipOffersNoShip) {
    // With only the flagship, row 1 is a single space and hidden, row 5 is empty and hidden, and
    // choosing row 1 opens nothing.
    Open(PW_GOV_PRESENT);
    EXPECT_EQ(Text(PW_GOV_PRESENT, 1), " ");
    EXPECT_EQ(Text(PW_GOV_PRESENT, 4), "Canons");
    EXPECT_EQ(Text(PW_GOV_PRESENT, 5), "");
    EXPECT_TRUE(Flag(PW_GOV_PRESENT, 1, EF_HIDDEN));
    EXPECT_FALSE(Flag(PW_GOV_PRESENT, 4, EF_HIDDEN));
    EXPECT_TRUE(Flag(PW_GOV_PRESENT, 5, EF_HIDDEN));
    Activate(PW_GOV_PRESENT, 1);
    EXPECT_FALSE(IsOpen(PW_GOV_SHIP_GIFT));
}

// The purse at element 3 is quay plus flagship, 60 + 100 = 160. Payment comes from the quay first,
// so a bribe of 100 empties the quay and takes 40 from the ship, leaving 60; a bribe of 101 leaves
// 59. The two amounts straddle the first bribe level bound, rows 0 and 1.
TEST_F(GovOfferTest, BribesOfAHundredAndOneHundredAndOneTakeTheirRows) {
    const struct {
        int32_t pesos;
        int8_t term;
    } cases[] = {{100, 12}, {101, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pesos);
        gGovTalk.state = 1;
        // The previous pass emptied the quay, so both purses are set again.
        gDockPool.pesos = 60;
        flagship->pesos = 100;
        Open(PW_GOV_BRIBE);
        EXPECT_EQ(Text(PW_GOV_BRIBE, 3), "160");
        EXPECT_EQ(Text(PW_GOV_BRIBE, 5), "0");
        EXPECT_EQ(Text(PW_GOV_BRIBE, 10), "Soudoyer");
        // Element 6 enters an amount, element 5 shows it and element 7 offers it.
        Activate(PW_GOV_BRIBE, 6, c.pesos);
        EXPECT_EQ(Text(PW_GOV_BRIBE, 5), std::to_string(c.pesos));
        AimAt(12, c.term);
        Activate(PW_GOV_BRIBE, 7);
        EXPECT_EQ(gGovTalk.choiceTerm, c.term);
        EXPECT_EQ(PanelText(), "Le gouverneur accepte votre pot de vin.\n");
        EXPECT_EQ(gDockPool.pesos, 0u);
        EXPECT_EQ(flagship->pesos, 160 - c.pesos);
        EXPECT_FALSE(IsOpen(PW_GOV_BRIBE));
    }
}

// A proud governor's refusal still sets choiceTerm and state 2, so the offer counts as made. The
// quay keeps its 60 pesos, and the panel shows the refusal line with its surrounding spaces.
TEST_F(GovOfferTest, ARefusedBribeStillReactsAndCostsNothing) {
    Governor().kind = kProud;
    gDockPool.pesos = 60;
    Open(PW_GOV_BRIBE);
    Activate(PW_GOV_BRIBE, 4);
    Activate(PW_GOV_BRIBE, 4);
    Activate(PW_GOV_BRIBE, 2);
    // After the three steps above, the amount stands at 1.
    EXPECT_EQ(Text(PW_GOV_BRIBE, 3), "59");
    EXPECT_EQ(Text(PW_GOV_BRIBE, 5), "1");
    AimAt(12, 8);
    Activate(PW_GOV_BRIBE, 7);
    EXPECT_EQ(gGovTalk.choiceTerm, 8);
    EXPECT_EQ(PanelText(), " Le gouverneur refuse votre pot de vin \n");
    EXPECT_EQ(gDockPool.pesos, 60u);
    EXPECT_EQ(gGovTalk.state, 2);
}

TEST_F(GovOfferTest, AnEmptyOfferHasNoReaction) {
    gDockPool.pesos = 60;
    Open(PW_GOV_BRIBE);
    // An amount of 61 against a 60-peso purse is not taken, leaving 0. Offering nothing closes the
    // window with state still 1, so there is no reaction and no turn is used.
    Activate(PW_GOV_BRIBE, 6, 61);
    EXPECT_EQ(Text(PW_GOV_BRIBE, 5), "0");
    Activate(PW_GOV_BRIBE, 7);
    EXPECT_EQ(gGovTalk.state, 1);
    EXPECT_FALSE(IsOpen(PW_GOV_BRIBE));
}

// 49 tons is goods row 0 and 50 tons is row 1 (tons / 50). The quay goes first and ends at exactly
// 0, never below. The ship's 2 and 1 tons left match the quay's 30.5 counting as 31: 20 - (49 -
// 31) = 2 and 20 - (50 - 31) = 1.
TEST_F(GovOfferTest, GoodsOfFortyNineAndFiftyTonsTakeTheirRowsAndLeaveNoStockBelowNothing) {
    const struct {
        int32_t tons;
        int8_t term;
        float shipLeft;
    } cases[] = {{49, 12, 2}, {50, 13, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tons);
        gGovTalk.state = 1;
        gDockPool.goods[kGoodSugar] = 30.5f;
        // Taking 1e9 tons clears whatever tobacco the flagship held before the 20 are added, so
        // the remainder is known.
        Ship_RemoveCargo(flagship, kGoodTobacco, 1e9f);
        Ship_AddCargo(flagship, kGoodTobacco, 20);
        Open(PW_GOV_PRESENT);
        Activate(PW_GOV_PRESENT, 3);
        ASSERT_TRUE(IsOpen(PW_GOV_GOODS_GIFT));
        EXPECT_EQ(Text(PW_GOV_GOODS_GIFT, 10), "Pr\xe9sent");
        Activate(PW_GOV_GOODS_GIFT, 6, c.tons);
        AimAt(12, c.term);
        Activate(PW_GOV_GOODS_GIFT, 7);
        EXPECT_EQ(gGovTalk.choiceTerm, c.term);
        EXPECT_EQ(gDockPool.goods[kGoodSugar], 0);
        EXPECT_EQ(flagship->cargo[kGoodTobacco], c.shipLeft);
        EXPECT_FALSE(IsOpen(PW_GOV_GOODS_GIFT));
        EXPECT_FALSE(IsOpen(PW_GOV_PRESENT));
    }
}

// Cannons are taken from the quay before the ship: offering 7 against 5 on the quay empties it and
// takes 2 from the flagship.
TEST_F(GovOfferTest, CannonsComeFromTheQuayFirst) {
    Ship_AddGuns(flagship, 4);
    const int32_t guns = flagship->guns;
    gDockPool.cannons = 5;
    Open(PW_GOV_PRESENT);
    Activate(PW_GOV_PRESENT, 4);
    EXPECT_EQ(Text(PW_GOV_CANNON_GIFT, 3), std::to_string(5 + guns));
    Activate(PW_GOV_CANNON_GIFT, 6, 7);
    AimAt(12, 10);
    Activate(PW_GOV_CANNON_GIFT, 7);
    EXPECT_EQ(gGovTalk.choiceTerm, 10);
    EXPECT_EQ(gDockPool.cannons, 0u);
    EXPECT_EQ(flagship->guns, guns - 2);
}

// Present element 2 opens the share offer; accepting it sets the campaign's extra shares to 5 and
// closes both windows.
TEST_F(GovOfferTest, ExtraSharesArePromisedAndThePresentCloses) {
    Open(PW_GOV_PRESENT);
    Activate(PW_GOV_PRESENT, 2);
    ASSERT_TRUE(IsOpen(PW_GOV_SHARE_OFFER));
    EXPECT_EQ(Text(PW_GOV_SHARE_OFFER, 3), "Part \xe9quipage");
    Activate(PW_GOV_SHARE_OFFER, 1);
    EXPECT_EQ(gCampaign.extraShares, 5);
    EXPECT_EQ(gGovTalk.choiceTerm, 15);
    EXPECT_FALSE(IsOpen(PW_GOV_SHARE_OFFER));
    EXPECT_FALSE(IsOpen(PW_GOV_PRESENT));
}

TEST_F(GovOfferTest, EveryOfferWindowClosesButTheOneKept) {
    for (PortWindowId id : {PW_GOV_TONE, PW_GOV_GOODS_GIFT, PW_GOV_SHIP_GIFT}) Open(id);
    // GovOffer_CloseWindows takes the window to keep and closes every other offer window that is
    // open.
    GovOffer_CloseWindows(PW_GOV_SHIP_GIFT);
    EXPECT_FALSE(IsOpen(PW_GOV_TONE));
    EXPECT_FALSE(IsOpen(PW_GOV_GOODS_GIFT));
    EXPECT_TRUE(IsOpen(PW_GOV_SHIP_GIFT));
}

// With a pirate governor, the lowest class only moves the town's attitude base, here from -127 to
// -128, with no reply and no next screen. A coward replies with arrest, sets the next screen to
// the trial and clears both flags.
TEST_F(GovOfferTest, TheLowestClassArrestsUnlessThePiratesRule) {
    gTowns[kTown].attitudeBase = -127;
    Governor().kind = kPirate;
    GovTalk_React(0, -100);
    EXPECT_EQ(gTowns[kTown].attitudeBase, -128);
    EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_NONE);
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    Governor().kind = kCoward;
    Flags_Set(FLAG_NO_SAVE | FLAG_NO_ADVISOR);
    GovTalk_React(0, -100);
    EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_ARREST);
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_TRIAL));
    EXPECT_FALSE(Flags_Any(FLAG_NO_SAVE | FLAG_NO_ADVISOR));
}

// A reaction that brings no reply of his own still tells the player how the governor took the
// offer: the panel shows his line for the class, from the table of his character.
TEST_F(GovOfferTest, AReactionWithoutAReplyShowsTheGovernorsLine) {
    // Each reaction table gets six lines named "L<table>.<slot>", with slots counted from 1, so
    // the panel text tells which table and slot a reaction drew.
    for (int table = kGovTextFirstReactions; table <= kGovTextPirateReactions; ++table) {
        for (int slot = 0; slot < 6; ++slot)
            gGovernorTexts[static_cast<size_t>(table)].push_back("L" + std::to_string(table) + "." +
                                                                 std::to_string(slot + 1));
    }
    const struct {
        uint8_t kind;
        int8_t leader;
        // Aimed at before the character's fame and infamy terms (a proud one's -5, a dishonest
        // one's -3 at none): 0..4 angry, 5..9 colder, 10..14 unmoved, 15..17 warmer.
        int32_t value;
        const char* line;
    } cases[] = {
        {kCoward, 0, 7, "L4.2\n"},   {kProud, 0, 21, "L8.4\n"}, {2, 0, 12, "L9.3\n"},       {3, 0, 16, "L6.4\n"},
        {4, 0, 7, "L5.2\n"},         {5, 0, 15, "L7.3\n"},      {kProud, 1, 21, "L14.4\n"}, {kSoldier, 0, 7, "L16.2\n"},
        {kSoldier, 1, 7, "L16.2\n"}, {7, 1, 12, "L17.3\n"},     {kPirate, 0, 2, "L18.1\n"}, {7, 0, 12, " \n"},
    };
    // For example, a proud governor aimed at 21 takes his -5 down to 16, which is warmer, slot 4,
    // "L8.4". Kind 5 at 15 drops into unmoved, slot 3. Leading moves a proud governor to table 14,
    // while a soldier keeps table 16 whether he leads or not. Kind 7 unled has no line and shows a
    // single space.
    for (const auto& c : cases) {
        gGovTalk.state = 1;
        Governor().kind = c.kind;
        Governor().leader = c.leader;
        AimAt(c.value, 0);
        GovTalk_React(0);
        EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_NONE) << int{c.kind} << " " << c.value;
        EXPECT_EQ(PanelText(), c.line) << int{c.kind} << " leader " << int{c.leader} << " value " << c.value;
    }
    // A bribe's answer stands in place of the line.
    gGovTalk.state = 1;
    Governor().kind = kCoward;
    AimAt(12, 0);
    // A bribe's answer, passed as the third argument, replaces the table line, and the newline is
    // still added.
    GovTalk_React(0, 0, "Refus");
    EXPECT_EQ(PanelText(), "Refus\n");
}

// Each end of the int8_t range holds: a reaction pushing past -128 or 127 leaves the disposition
// at that end rather than wrapping.
TEST_F(GovOfferTest, DispositionsMovedPastTheirRangeSaturate) {
    Governor().disposition = -128;
    SeedSwing(3);
    GovTalk_React(0, 128 + 7 - SeedSwing(3));
    EXPECT_EQ(Governor().disposition, -128);
    Governor().disposition = 127;
    GovTalk_React(0, -127 + 16 - SeedSwing(3));
    EXPECT_EQ(Governor().disposition, 127);
}

// The reaction takes two draws before the level, so the test skips two and reads the third. draw %
// 9 + 2 spans 2..10 and is held to 9, so a remainder of 8 gives 9, as 7 does. Reseeding before
// React hands it the same draws.
TEST_F(GovOfferTest, TheBestClassDrawsItsLevelAfterTheValueAndHoldsItToNine) {
    Governor().kind = kSoldier;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Rand_Seed(seed);
        Rand_Next();
        Rand_Next();
        const int level = std::min(Rand_Next() % 9 + 2, 9);
        Rand_Seed(seed);
        gGovTalk.state = 1;
        GovTalk_React(0, 100);
        EXPECT_EQ(gGovTalk.level, level) << seed;
    }
}

// Both letter runs use the same seed, so they draw the same level. Holding a Spanish letter turns
// the letter of marque into information, and an active mission turns the promise into information
// the same way.
TEST_F(GovOfferTest, AHeldLetterOrARunningMissionTurnsTheOfferIntoInformation) {
    // Best class at the top: levels 5..7 give a letter of marque, 1..2 a mission.
    const uint32_t letterSeed = Test_SeedWithThirdDraw(9, 3, 5);
    Rand_Seed(letterSeed);
    GovTalk_React(0, 100);
    EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_LETTER_OF_MARQUE);
    HoldLetter(kNationSpanish);
    Rand_Seed(letterSeed);
    GovTalk_React(0, 100);
    EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_INFORMATION);
    const uint32_t missionSeed = Test_SeedWithThirdDraw(9, 0, 1);
    AimAt(23, 0, missionSeed);
    GovTalk_React(0);
    EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_PROMISE);
    gCampaign.mission.active = 1;
    AimAt(23, 0, missionSeed);
    GovTalk_React(0);
    EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_INFORMATION);
}
}  // namespace
