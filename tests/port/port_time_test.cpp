/*
 * Tests the port's daily tax and arrest check on the fixture's town 21. Each test builds the
 * player's fleet with AddPlayerShip, sets the campaign, town or governor fields it needs, then
 * calls Port_PayDailyTax, Port_DailyTaxAmount, Port_CheckArrest or Port_InfamyLevel. It checks the
 * pesos left, the town's attitude, the arrest reason, or whether the trial screen was queued.
 * Arrests are marked once a stay, so the tests that arrest more than once clear that mark first.
 */
#include "port/port_time.h"

#include "runtime/career_state.h"
#include "runtime/screen_table.h"
#include "tests/port/port_town_fixture.h"

namespace {
class PortTimeTest : public PortFixture {
protected:
    // The tests that expect an arrest move gDate to 1651. The grace-date case keeps its date in
    // 1650 and expects none.
    PortTimeTest() {
        Port_ClearArrestMark();
        gArrestReason = 0;
        gCampaign.arrestDate = {1650, 0, 1};
        gTowns[kTown].attitudeBase = 3;
    }
    ~PortTimeTest() override {
        Port_ClearArrestMark();
        // The letter that a test adds lives on that test's stack. Emptying the list here leaves
        // nothing pointing at it once the test returns.
        gCampaign.letters = nullptr;
    }
    // An arrest shows only as the trial screen's init routine queued next. The null check keeps an
    // empty queue from matching if that lookup ever returned null.
    static bool Arrested() { return gNextScreenInit != nullptr && gNextScreenInit == Screen_InitRoutine(SCREEN_TRIAL); }
};

TEST_F(PortTimeTest, TaxComesFromTheQuayFirstThenTheShipsInFleetOrder) {
    // Pesos on the quay and on each ship before the tax, then what each should hold after it.
    struct Case {
        uint32_t quay;
        int32_t first;
        int32_t second;
        uint32_t quayAfter;
        int32_t firstAfter;
        int32_t secondAfter;
    };
    // A galleon pays 250 / 7 = 35 a day; the sloop beside it adds 30 / 7 more to the sum: 280 / 7 = 40.
    const Case cases[] = {
        {100, 50, 50, 60, 50, 50},
        {20, 100, 0, 0, 80, 0},
        {0, 10, 100, 0, 0, 70},
        {0, 0, 0, 0, 0, 0},
    };
    // The pair owes 40 a day. The quay pays first and the ships follow in fleet order. Quay 100
    // drops to 60. Quay 20 pays 20 and the galleon the other 20 (100 to 80). An empty quay leaves
    // the galleon paying its 10 and the sloop 30 (100 to 70). Nothing anywhere pays nothing.
    for (const Case& c : cases) {
        // Each case starts from an empty world. The galleon becomes the flagship again, and no
        // earlier ship adds to the tax.
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        ShipObject* galleon = AddPlayerShip(CLASS_GALLEON, c.first);
        ShipObject* sloop = AddPlayerShip(CLASS_SLOOP, c.second);
        gDockPool.pesos = c.quay;
        Port_PayDailyTax();
        EXPECT_EQ(gDockPool.pesos, c.quayAfter) << c.quay;
        EXPECT_EQ(galleon->pesos, c.firstAfter) << c.quay;
        EXPECT_EQ(sloop->pesos, c.secondAfter) << c.quay;
    }
}

TEST_F(PortTimeTest, OneGalleonPays35ADay) {
    AddPlayerShip(CLASS_GALLEON, 1000);
    EXPECT_EQ(Port_DailyTaxAmount(), 35);
    gDockPool.pesos = 10;
    // 35 is owed: the quay's 10 goes first, then 25 from the flagship, leaving 975.
    Port_PayDailyTax();
    EXPECT_EQ(gDockPool.pesos, 0u);
    EXPECT_EQ(Ship_From(gPlayerFlagship)->pesos, 975);
}

TEST_F(PortTimeTest, NoTaxWithTheGovernorsLetterOrBeyondTheHomeCountries) {
    ShipObject* galleon = AddPlayerShip(CLASS_GALLEON, 1000);
    Governor().nation = kNationDutch;
    LetterOfMarque letter{nullptr, nullptr, kNationDutch, 0, 0, 0};
    Camp_AddLetterOfMarque(&letter);
    // The governor's nation matches the letter's nation, so nothing is charged.
    Port_PayDailyTax();
    EXPECT_EQ(galleon->pesos, 1000);
    // With the letter gone, town 81 still charges nothing, while town 80 takes the full 35.
    gCampaign.letters = nullptr;
    gCampaign.currentTown = 81;
    Port_PayDailyTax();
    EXPECT_EQ(galleon->pesos, 1000);
    gCampaign.currentTown = 80;
    Port_PayDailyTax();
    EXPECT_EQ(galleon->pesos, 965);
}

TEST_F(PortTimeTest, AnUnpaidTaxMayLowerTheAttitudeOnce) {
    AddPlayerShip(CLASS_GALLEON, 0);
    // Each seed is used twice. The first time it predicts whether the draw modulo 6 is 1. It is
    // then reset so the tax sees that same draw. With the galleon and the quay holding nothing,
    // the tax goes unpaid and the attitude drops by exactly one only on that draw.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Rand_Seed(seed);
        const bool drops = Rand_Next() % 6 == 1;
        Rand_Seed(seed);
        gTowns[kTown].attitudeAdjust = 0;
        Port_PayDailyTax();
        EXPECT_EQ(gTowns[kTown].attitudeAdjust, drops ? -1 : 0) << seed;
    }
}

// Infamy 25,000 is level 5, and attitude 0 makes the town hostile. The fixture gives the town size
// 400.
TEST_F(PortTimeTest, InfamousCaptainInAHostileTownOfSize400IsArrestedForCertain) {
    gCampaign.infamy = 25'000;
    gTowns[kTown].attitudeBase = 0;
    gDate.year = 1651;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Clearing the mark and the queued screen makes each seed the first check of a fresh stay.
        Port_ClearArrestMark();
        gNextScreenInit = nullptr;
        Rand_Seed(seed);
        Port_CheckArrest();
        EXPECT_TRUE(Arrested()) << seed;
        EXPECT_EQ(gArrestReason, 4);
    }
    // The mark from the last seed is left in place, so this second check in the same stay must not
    // arrest.
    gNextScreenInit = nullptr;
    Port_CheckArrest();
    EXPECT_FALSE(Arrested()) << "once a stay";
}

// Each case changes one condition from the certain-arrest setup. The screen queue is checked only
// after all 20 seeds, so an arrest on any seed would still show.
TEST_F(PortTimeTest, NoArrestWhereTheTableOrTheTownForbidsIt) {
    struct Case {
        const char* what;
        uint32_t infamy;
        int8_t attitude;
        uint8_t nation;
        uint8_t governorKind;
        uint16_t size;
        CampaignDate date;
    };
    const CampaignDate later{1651, 0, 0, 1, 0, 0, 0};
    const Case cases[] = {
        {"infamy below 5,000", 4'999, 0, kNationSpanish, 0, 400, later},
        {"friendly town", 100'000, 4, kNationSpanish, 0, 400, later},
        {"pirate town", 100'000, 0, kNationPirate, 0, 400, later},
        {"pirate governor", 100'000, 0, kNationSpanish, 8, 400, later},
        {"town of no size", 100'000, 0, kNationSpanish, 0, 0, later},
        {"on the grace date", 100'000, 0, kNationSpanish, 0, 400, {1650, 0, 0, 1, 0, 0, 0}},
        {"negative infamy", 0x80000000u, 0, kNationSpanish, 0, 400, later},
    };
    for (const Case& c : cases) {
        gCampaign.infamy = c.infamy;
        gTowns[kTown].attitudeBase = c.attitude;
        gTowns[kTown].nation = c.nation;
        gTowns[kTown].size = c.size;
        gDate = c.date;
        Governor().kind = c.governorKind;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            Rand_Seed(seed);
            Port_CheckArrest();
        }
        EXPECT_FALSE(Arrested()) << c.what;
    }
}

TEST_F(PortTimeTest, InfamyLevelsStepBy5000UpTo5) {
    struct Case {
        uint32_t infamy;
        int32_t level;
    };
    // The level is the infamy divided by 5,000, capped at 5: 24,999 gives 4. 0xFFFFFFFF gives 0,
    // as a negative infamy does.
    const Case cases[] = {{0, 0}, {4'999, 0}, {5'000, 1}, {24'999, 4}, {25'000, 5}, {1'000'000, 5}, {0xFFFFFFFFu, 0}};
    for (const Case& c : cases) {
        gCampaign.infamy = c.infamy;
        EXPECT_EQ(Port_InfamyLevel(), c.level) << c.infamy;
    }
}

TEST_F(PortTimeTest, NoArrestAtABeachOrAHomeCountry) {
    gCampaign.infamy = 100'000;
    gTowns[kTown].attitudeBase = 0;
    gDate.year = 1651;
    // None of these four places arrests, even at infamy 100,000 in a hostile town.
    for (int16_t place : {int16_t{80}, int16_t{84}, int16_t{90}, int16_t{-1}}) {
        gCampaign.currentTown = place;
        Port_CheckArrest();
        EXPECT_FALSE(Arrested()) << place;
    }
}
}  // namespace
