/*
 * Tests the parley between the player's flagship and a computer fleet's leader. It covers the
 * signal a fleet raises on entering parley, which depends on two random draws, its rations and its
 * destination. It covers when a player signal or hail opens a parley window, fleet-wide ration and
 * peso sums, payment across a fleet and a capped purse, text truncation, and both escort bargains.
 * The ParleyTest fixture supplies the leader, the flagship, the info and food windows and helpers
 * such as Open, Click, Stock and Member. Tests reseed Rand so each expected draw can be recomputed
 * exactly.
 */
#include "ships/ai_parley.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "seamap/voyage_screen.h"
#include "tests/ships/parley_fixture.h"

namespace {
// The first seed whose first two draws pass the test, and the third draw of that seed.
struct Draws {
    uint32_t seed;
    int third;
};
// Tries seeds 1 to 99,999 in turn, reseeding and reading two draws for each. It returns the first
// seed whose pair passes the predicate, together with the third draw, so a caller can later prove
// exactly two draws were used.
Draws FindSeed(const std::function<bool(int, int)>& wanted) {
    for (uint32_t seed = 1; seed < 100'000; ++seed) {
        Rand_Seed(seed);
        const int a = Rand_Next();
        const int b = Rand_Next();
        // The third draw is read straight after the passing pair, while the generator still runs
        // on that seed.
        if (wanted(a, b)) return {seed, Rand_Next()};
    }
    // ADD_FAILURE does not stop the test, which then runs on with a zero seed and zero third draw.
    ADD_FAILURE() << "no seed";
    return {};
}

TEST_F(ParleyTest, EnterChoosesTheOfferFromTwoDrawsTheRationsAndTheDestination) {
    // The three predicates split draw pairs on a % 4 == 1 and b % 8 == 1: b % 8 == 1 alone gives
    // the escorted case, whatever a is.
    const auto news = [](int a, int b) { return a % 4 != 1 && b % 8 != 1; };
    const auto food = [](int a, int b) { return a % 4 == 1 && b % 8 != 1; };
    const auto escorted = [](int, int b) { return b % 8 == 1; };
    struct Case {
        std::function<bool(int, int)> draws;
        float rations;
        uint8_t destination;
        uint8_t signal;
    };
    // With food draws, 3.0 rations still raise food but 2.9 raise escort instead, and destination
    // 82 falls back to news. With escorted draws, destination 80 also falls back to news.
    const std::array<Case, 6> cases{{
        {news, 10.0f, kTown, SIGNAL_NEWS},
        {food, 3.0f, kTown, SIGNAL_FOOD},
        {food, 2.9f, kTown, SIGNAL_ESCORT},
        {food, 2.0f, 82, SIGNAL_NEWS},
        {escorted, 10.0f, kTown, SIGNAL_ESCORT},
        {escorted, 10.0f, 80, SIGNAL_NEWS},
    }};
    // Each case seeds from its own found seed. The final check that the next draw equals the
    // stored third draw shows Ai_EnterParley drew exactly twice on every path.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        leader->cargo[kGoodRations] = c.rations;
        leader->destinationTown = c.destination;
        const Draws draws = FindSeed(c.draws);
        Rand_Seed(draws.seed);
        EXPECT_EQ(Ai_EnterParley(leader), 0);
        EXPECT_EQ(leader->signal, c.signal) << i;
        EXPECT_EQ(Rand_Next(), draws.third) << "always two draws, case " << i;
    }
}

// A fleet whose state byte is kAnswer keeps SIGNAL_NONE, and the next draw still equals the first
// draw of seed 5, so entering drew nothing.
TEST_F(ParleyTest, EnterOfAnAnsweringFleetDrawsNothing) {
    leader->aiBytes[3] = kAnswer;
    Rand_Seed(5);
    const int first = Rand_Next();
    Rand_Seed(5);
    Ai_EnterParley(leader);
    EXPECT_EQ(leader->signal, SIGNAL_NONE);
    EXPECT_EQ(Rand_Next(), first);
}

// Each ship's rations are truncated before summing: 1.5 + 1.6 + 0.9 counts as 1 + 1 + 0 = 2, not
// the 4 an untruncated sum would give.
TEST_F(ParleyTest, RationsOfAFleetAreTruncatedAfterEachShip) {
    Stock(leader, 1.5f, 0);
    Member(leader, 1.6f, 0);
    Member(leader, 0.9f, 0);
    EXPECT_EQ(Parley_FleetRations(leader), 2);
    EXPECT_EQ(Parley_FleetRations(leader->nextInFleet), 2) << "a member counts its whole fleet";
}

// The player's news signal makes the leader hail and go to the flagship's coordinates with a GoTo
// order. It also stops the flagship, opens the info window, sets the partner and sets scene mode
// 0.
TEST_F(ParleyTest, PlayerSignalDrawsTheLeaderToTheFlagshipAndOpensItsWindowWithinReach) {
    UiWindow* window = Open(SIGNAL_NEWS);
    EXPECT_EQ(leader->signal, SIGNAL_HAIL);
    const BehaviourNode* goTo = leader->header.root.current;
    ASSERT_NE(goTo, nullptr);
    EXPECT_EQ(goTo->routine, Order_GoTo);
    EXPECT_EQ(goTo->data[0], flagship->header.x);
    EXPECT_EQ(goTo->data[1], flagship->header.y);
    EXPECT_TRUE(Stopped(flagship));
    EXPECT_EQ(window, info);
    EXPECT_TRUE(IsOpen(info));
    EXPECT_EQ(flagship->partner, leader);
    EXPECT_EQ(gSceneMode, 0);
}

// Reach is strictly under 45,000: 44,999 opens and 45,000 does not. A held parley, destination 85
// or last town 200 also keep the window shut, though the leader still hails.
TEST_F(ParleyTest, NoWindowBeyondReachNorAfterAParleyNorForTownBytesOutOfRange) {
    struct Case {
        int32_t distance;
        uint32_t flags;
        uint8_t destination;
        uint8_t lastTown;
        bool opens;
    };
    const std::array<Case, 5> cases{{
        {44'999, 0, kTown, kTown, true},
        {45'000, 0, kTown, kTown, false},
        {kNear, AIF_PARLEY_HELD, kTown, kTown, false},
        {kNear, 0, 85, kTown, false},
        {kNear, 0, kTown, 200, false},
    }};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        leader->distanceToPlayer = c.distance;
        leader->aiFlags = c.flags;
        leader->destinationTown = c.destination;
        leader->lastTown = c.lastTown;
        UiWindow* window = Open(SIGNAL_ESCORT);
        EXPECT_EQ(IsOpen(window), c.opens) << i;
        EXPECT_EQ(flagship->partner == leader, c.opens) << i;
        EXPECT_EQ(leader->signal, SIGNAL_HAIL) << "the leader answers in every case " << i;
        // Each case closes the window, clears the partner and sets scene mode back to 2, so the
        // next case starts unopened.
        Ui_CloseWindow(window);
        flagship->partner = nullptr;
        gSceneMode = 2;
    }
}

// A hailed food-offering fleet opens nothing at 60,000. At kNear it opens the food window under
// its own food signal and leaves the flagship's orders as they were.
TEST_F(ParleyTest, HailedOfferingFleetHovesToAndOpensItsOwnSignal) {
    leader->distanceToPlayer = 60'000;
    UiWindow* window = Open(SIGNAL_HAIL, SIGNAL_FOOD);
    EXPECT_FALSE(IsOpen(window)) << "out of reach";
    leader->distanceToPlayer = kNear;
    window = Open(SIGNAL_HAIL, SIGNAL_FOOD);
    EXPECT_EQ(window, food);
    EXPECT_TRUE(IsOpen(food));
    EXPECT_EQ(leader->signal, SIGNAL_FOOD);
    EXPECT_FALSE(Stopped(flagship)) << "hailing leaves the flagship's orders alone";
}

TEST_F(ParleyTest, HailedAnsweringFleetOpensNothing) {
    leader->aiBytes[3] = kAnswer;
    EXPECT_FALSE(IsOpen(Open(SIGNAL_HAIL, SIGNAL_FOOD)));
    EXPECT_EQ(flagship->partner, nullptr);
}

TEST_F(ParleyTest, ExitLowersTheSignal) {
    leader->signal = SIGNAL_HAIL;
    Ai_ExitParley(leader);
    EXPECT_EQ(leader->signal, SIGNAL_NONE);
}

// Two purses of 2,000,000,000 sum to 4,000,000,000, beyond 32 bits. Paying 2,500,000,000 empties
// the flagship and takes 500,000,000 from the next ship, leaving 1,500,000,000. Adding
// 1,000,000,000 there would make 2,500,000,000, which is capped at 2,147,483,647.
TEST_F(ParleyTest, PesosArePaidFromTheFlagshipOnAndSummedInSixtyFourBits) {
    Stock(flagship, 0.0f, 2'000'000'000);
    Member(flagship, 0.0f, 2'000'000'000);
    EXPECT_EQ(Parley_FleetPesos(flagship), 4'000'000'000LL);
    Parley_PayPesos(flagship, 2'500'000'000LL);
    EXPECT_EQ(flagship->pesos, 0);
    EXPECT_EQ(flagship->nextInFleet->pesos, 1'500'000'000);
    Parley_AddPesos(flagship->nextInFleet, 1'000'000'000);
    EXPECT_EQ(flagship->nextInFleet->pesos, 2'147'483'647) << "a purse holds at most its 32 bits";
}

// BeginText fills the buffer with bytes of value 1. After 10,000 appended characters the length
// stops at kParleyTextSize - 1, with a terminator in the last byte.
TEST_F(ParleyTest, TextIsCutAtItsBuffer) {
    Parley_BeginText();
    EXPECT_EQ(gParley.text[1], 1) << "filled with bytes of value 1";
    Parley_AppendBytes(std::string(5'000, 'a'));
    Parley_Append(std::string(5'000, 'b'));
    EXPECT_EQ(gParley.length, kParleyTextSize - 1);
    EXPECT_EQ(gParley.text[kParleyTextSize - 1], '\0');
    EXPECT_EQ(gParley.text[kParleyTextSize - 2], 'b');
}

TEST_F(ParleyTest, EscortPriceIsDrawnAtEachOpeningWhenTheLeaderAsks) {
    Rand_Seed(9);
    const int first = Rand_Next();
    const int second = Rand_Next();
    Rand_Seed(9);
    for (int draw : {first, second}) {
        // The expected price is 50 × (draw % 19 + 1), so it lies between 50 and 950; for example,
        // a draw of 40 gives 40 % 19 = 2 and a price of 150.
        const int32_t price = 50 * (draw % 19 + 1);
        UiWindow* window = Open(SIGNAL_HAIL, SIGNAL_ESCORT);
        ASSERT_TRUE(IsOpen(window));
        EXPECT_EQ(Text(window),
                  Cp("Le capitaine de la flotte demande que vous l'escortiez jusqu'au port de ") + gTownNames[kTown] +
                      Cp(".  Il offre de vous remercier en vous fournissant le ravitaillement nécessaire au voyage et "
                         "de rémunérer votre temps pour la somme de ") +
                      std::to_string(price) + " pesos.");
        EXPECT_EQ(gParley.escortPrice, price);
        EXPECT_EQ(gParley.voyageEscort, kTown);
        // Button 3 declines the leader's request; the window ends and the flagship is left
        // stopped.
        Click(window, 3);
        ExpectEnded(window, true);
        EXPECT_TRUE(Stopped(flagship)) << "declining the leader's request stops the flagship";
        // Clearing aiFlags lifts AIF_PARLEY_HELD, which the reach test shows would keep the second
        // opening shut.
        leader->aiFlags = 0;
    }
}

TEST_F(ParleyTest, EscortingTheLeaderPaysTheFlagshipAndStartsTheVoyage) {
    Stock(flagship, 0.0f, 100);
    UiWindow* window = Open(SIGNAL_HAIL, SIGNAL_ESCORT);
    const int32_t price = gParley.escortPrice;
    // Button 2 accepts: the flagship is paid the price, the voyage town and text become kTown, and
    // the screen fades out to Voyage_Enter.
    Click(window, 2);
    EXPECT_EQ(flagship->pesos, 100 + price);
    EXPECT_EQ(gVoyageTown, kTown);
    EXPECT_EQ(gVoyageText, kTown);
    EXPECT_EQ(gNextScreenInit.load(), Voyage_Enter);
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
    ExpectEnded(window, true, 0);
}

TEST_F(ParleyTest, BeingEscortedCostsThePriceOrIsRefusedWithoutMoney) {
    Rand_Seed(3);
    // The player asks for escort here, and the price comes from the first draw of seed 3, the same
    // formula as the leader's offer.
    const int32_t price = 50 * (Rand_Next() % 19 + 1);
    const std::string start = Cp("Le capitaine accepte votre requête et vous propose de vous mener sains et saufs au "
                                 "port de ") +
                              gTownNames[kTown] + " ";
    // With the flagship one peso short, the escort is refused, escortPrice becomes -1 and
    // voyageEscort takes the form -1 - kTown.
    Stock(flagship, 0.0f, price - 1);
    Rand_Seed(3);
    UiWindow* window = Open(SIGNAL_ESCORT);
    EXPECT_EQ(Text(window), start + Cp(".  Néanmoins, lorsqu'il apparaît clair que vous n'avez que très peu de "
                                       "liquidités à bord, il vous souhaite bonne fortune et part sans vous."));
    EXPECT_EQ(gParley.escortPrice, -1);
    EXPECT_EQ(gParley.voyageEscort, -1 - kTown);
    // Trimming the flagship's orders means the Stopped check below reflects only the click on the
    // refused offer.
    Behav_TrimToDepth(&flagship->header.root, 0);
    Click(window, 2);
    ExpectEnded(window, true);
    EXPECT_EQ(flagship->pesos, price - 1);
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    EXPECT_FALSE(Stopped(flagship)) << "a refused escort does not stop the flagship";

    leader->aiFlags = 0;
    // A member with 1 peso brings the fleet to exactly the price. Reseeding 3 makes the second
    // opening draw the same price.
    Member(flagship, 0.0f, 1);
    Rand_Seed(3);
    window = Open(SIGNAL_ESCORT);
    EXPECT_EQ(Text(window), start +
                                Cp(".  Il vous dispense généreusement de lui fournir le ravitaillement nécessaire "
                                   "au voyage, mais insiste sur une récompense digne de la longueur et des dangers "
                                   "du voyage. Il demande la somme de ") +
                                std::to_string(price) + " pesos.");
    Click(window, 2);
    // Payment drains both purses: price - 1 from the flagship and 1 from the member, leaving the
    // fleet with zero. The voyage text keeps the -1 - kTown form of being escorted.
    EXPECT_EQ(Parley_FleetPesos(flagship), 0);
    EXPECT_EQ(gVoyageTown, kTown);
    EXPECT_EQ(gVoyageText, -1 - kTown);
    EXPECT_EQ(gNextScreenInit.load(), Voyage_Enter);
    ExpectEnded(window, true, 0);
}
}  // namespace
