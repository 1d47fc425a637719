// The food parley: what each side offers from its rations, and what an accepted deal moves.
#include <gtest/gtest.h>

#include "tests/ships/parley_fixture.h"

namespace {
// Tests the food parley. Open raises a signal, Text checks the offer against its Windows-1252
// form, Click presses button 2 to accept or button 3 to decline, and ExpectEnded checks that the
// parley closed. gParley.foodTons holds the tons on offer, which decide both the text and whether
// the decline button shows. Cases cover the player asking, another captain begging, the split of
// rations and pesos across fleet members, a player who cannot pay, a decline, and a partner
// destroyed while the window is open. kAsked is the fixed opening that every request text starts
// with.
const std::string kAsked = "Vous demandez des vivres pour votre équipage souffrant.  ";

TEST_F(ParleyTest, PlayerAskingForFoodIsOfferedWhatTheFleetCanSpare) {
    struct Case {
        float rations;
        const char* offer;
        float tons;
    };
    const Case cases[] = {
        {0.9f, "Le capitaine aimerait vous aider mais n'a que la ration nécessaire pour ses hommes à bord.", 0.0f},
        {3.5f, "Le capitaine, dans sa grande miséricorde, vous offre une tonne de ration pour la somme de 20 pesos.",
         1.0f},
        {4.0f, "Le capitaine, dans sa grande miséricorde, vous offre trois tonnes de ration pour la somme de 60 pesos.",
         3.0f},
    };
    for (const Case& c : cases) {
        // Rations of 0.9 give no offer, 3.5 give one ton for 20 pesos and 4.0 give three tons for
        // 60 pesos, so the price is 20 pesos a ton.
        leader->cargo[kGoodRations] = c.rations;
        UiWindow* window = Open(SIGNAL_FOOD);
        ASSERT_TRUE(IsOpen(window));
        EXPECT_EQ(Text(window), Cp(kAsked + c.offer));
        EXPECT_EQ(gParley.foodTons, c.tons);
        EXPECT_EQ(Hidden(window, 3), c.tons == 0.0f) << "the decline button goes with nothing to trade";
        Ui_CloseWindow(window);
        // The partner is cleared after each case so the next Open starts a fresh parley.
        flagship->partner = nullptr;
    }
}

TEST_F(ParleyTest, BeggingCaptainAsksForOneTonOfThePlayersTwo) {
    Stock(leader, 5.0f, 0);
    // The other ship begs here. The player's 2 tons drop to 1, and the 20 pesos paid raise 7 to
    // 27.
    Stock(flagship, 2.0f, 7);
    UiWindow* window = Open(SIGNAL_HAIL, SIGNAL_FOOD);
    EXPECT_EQ(Text(window), Cp("Le capitaine du vaisseau frappé par la famine en appelle à votre miséricorde pour une "
                               "simple tonne de ration. Il offre de vous payer 20 pesos."));
    // While the parley is open, the scene is paused at mode 0.
    EXPECT_EQ(gSceneMode, 0);
    Click(window, 2);
    EXPECT_EQ(leader->cargo[kGoodRations], 6.0f);
    EXPECT_EQ(flagship->cargo[kGoodRations], 1.0f);
    EXPECT_EQ(flagship->pesos, 27);
    ExpectEnded(window, true);
    EXPECT_TRUE(Stopped(flagship));
}

TEST_F(ParleyTest, BeggingCaptainFindsNoFoodInThePlayersFleet) {
    Stock(leader, 5.0f, 0);
    UiWindow* window = Open(SIGNAL_HAIL, SIGNAL_FOOD);
    EXPECT_EQ(Text(window), Cp("Le capitaine demande de la ration pour son équipage affamé, mais il n'y en a plus à "
                               "bord de votre flotte."));
    // With no rations in the player's fleet, nothing is offered, so decline is hidden and a click
    // on it is ignored; accept still ends the parley.
    EXPECT_TRUE(Hidden(window, 3));
    Click(window, 3);
    EXPECT_TRUE(IsOpen(window)) << "no decline while nothing is offered";
    Click(window, 2);
    EXPECT_EQ(leader->cargo[kGoodRations], 5.0f);
    ExpectEnded(window, true);
}

// The leader's fleet holds 2 + 2 tons and three are taken: the leader gives all 2 and its member
// gives 1. The price of 60 pesos comes first from the flagship's 30 and then 30 from the mate's
// 70, leaving 40, so the leader reaches 5 + 60 = 65 and the flagship 0.5 + 3 = 3.5 tons.
TEST_F(ParleyTest, ThreeTonsFromShipsOfTwoAndTwoLeaveNoneAndOne) {
    Stock(leader, 2.0f, 5);
    ShipObject* second = Member(leader, 2.0f, 0);
    Stock(flagship, 0.5f, 30);
    ShipObject* mate = Member(flagship, 0.0f, 70);
    const int32_t loadBefore = leader->load;
    UiWindow* window = Open(SIGNAL_FOOD);
    EXPECT_EQ(gParley.foodTons, 3.0f);
    Click(window, 2);
    EXPECT_EQ(leader->cargo[kGoodRations], 0.0f);
    EXPECT_EQ(second->cargo[kGoodRations], 1.0f);
    EXPECT_EQ(leader->load, loadBefore - 2 * kLoadPerTon) << "loads follow the rations";
    EXPECT_EQ(flagship->cargo[kGoodRations], 3.5f);
    EXPECT_EQ(leader->pesos, 65);
    EXPECT_EQ(flagship->pesos, 0);
    EXPECT_EQ(mate->pesos, 40);
    ExpectEnded(window, true);
    EXPECT_TRUE(Stopped(flagship));
}

TEST_F(ParleyTest, PlayerWhoCannotPayGetsNoFood) {
    Stock(leader, 4.0f, 5);
    // The player's fleet holds 59 pesos, one short of the 60 for three tons, so nothing moves and
    // the parley still ends.
    Stock(flagship, 0.0f, 59);
    UiWindow* window = Open(SIGNAL_FOOD);
    Click(window, 2);
    EXPECT_EQ(leader->cargo[kGoodRations], 4.0f);
    EXPECT_EQ(leader->pesos, 5);
    EXPECT_EQ(flagship->cargo[kGoodRations], 0.0f);
    EXPECT_EQ(flagship->pesos, 59);
    ExpectEnded(window, true);
}

TEST_F(ParleyTest, DecliningFoodEndsTheParley) {
    Stock(leader, 4.0f, 5);
    UiWindow* window = Open(SIGNAL_FOOD);
    Click(window, 3);
    EXPECT_EQ(leader->cargo[kGoodRations], 4.0f);
    ExpectEnded(window, true);
}

TEST_F(ParleyTest, DeadPartnerEndsTheParleyWithNothingMoved) {
    Stock(leader, 4.0f, 5);
    Stock(flagship, 0.0f, 500);
    UiWindow* window = Open(SIGNAL_FOOD);
    ASSERT_TRUE(IsOpen(window));
    // The leader is destroyed while the window is still open.
    Obj_Destroy(Ship_Object(leader));
    // A new ship may take the dead leader's record: the generation tells them apart.
    ShipObject* reused = Ship_Create(CLASS_FLUYTE, 2);
    Stock(reused, 4.0f, 5);
    flagship->partner = reused;
    // The click sees that the partner's record was reused, so it trades nothing. It clears the
    // partner, leaves the reused ship without AIF_PARLEY_HELD and resumes the scene at mode 2.
    Click(window, 2);
    EXPECT_FALSE(IsOpen(window));
    EXPECT_EQ(flagship->pesos, 500);
    EXPECT_EQ(flagship->cargo[kGoodRations], 0.0f);
    EXPECT_EQ(reused->cargo[kGoodRations], 4.0f);
    EXPECT_EQ(reused->aiFlags & AIF_PARLEY_HELD, 0u);
    EXPECT_EQ(flagship->partner, nullptr);
    EXPECT_EQ(gSceneMode, 2);
}
}  // namespace
