// The land battle's set-up over a scene left as a previous battle might leave it, and its
// tear-down.
#include "landbattle/land_setup.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/flags.h"
#include "landbattle/unit_tick.h"
#include "runtime/campaign.h"
#include "runtime/screen_state.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
// Fixture for the set-up and tear-down tests; it clears the flags on both sides of each test and
// restores the campaign standing and the scene-ready mark, which the set-up writes, so nothing
// carries from one test into the next.
class LandSetupTest : public LandUnitFixture {
protected:
    LandSetupTest() { gFlags = 0; }
    ~LandSetupTest() override {
        gFlags = 0;
        gCampaign.standing = 0;
        gSceneReady = 0;
    }

    // What a battle leaves behind in the block and the globals.
    static void DirtyTheBattle() {
        // Each field gets a nonzero value the set-up should not leave behind, so any reset it
        // skips shows as a mismatch; the two delays and the capacity are zeroed instead, since the
        // set-up must give them 4, 500 and 10.
        LandBattleState& s = gLandBattle;
        s.carried0.fill(1);
        s.reembark = 1;
        s.namedPersonCount = 5;
        s.townSurrendered = 1;
        s.townLossPercent = s.partyLossPercent = s.townMorale = 2;
        s.offerDue = 1;
        s.offerAnswer = 1;
        s.frozen = 1;
        // The chest ship refers to a freshly created beacon; after the set-up the reference must
        // resolve to nothing.
        s.chestShip = Obj_MakeRef(Obj_Create(OBJ_BEACON));
        s.carried830.fill(4);
        s.moneyTaken = s.jewelsTaken = s.carriedMoney = s.carriedJewels = 5;
        s.townCourage.fill(6);
        s.capturedCounts.fill(7);
        s.landingLiveCounts.fill(8);
        s.landingCourage.fill(9);
        s.startCounts.fill(10);
        s.evaluateNow = 1;
        s.lootDelay = s.unitCapacity = s.advisorClipDelay = 0;
        gOfferGoods = {1, 2, 3};
        gRansomPerCivilian = gRansomTotal = gTownOfferMoney = gMenAshoreCountdown = 11;
        gRansomHeads = gCapturedFighters = 12;
        gChestMoneyDeposited = gChestJewelsDeposited = 13;
        gSurrenderLootMoved = 1;
        gLandDeathCounts = {1, 2, 3};
        gLandFightActive = 1;
        // This 37 must reappear as standingAtSetup, showing the set-up copies the campaign's
        // standing into the block.
        gCampaign.standing = 37;
        // Both flags are raised so the test can tell that the set-up drops the follow-focus flag
        // but leaves the pause flag set.
        Flags_Set(FLAG_FOLLOW_FOCUS | FLAG_PAUSED);
    }
};

// Besides the resets, the set-up recounts the scene: the live counts become the start counts too,
// so a later loss percentage is measured against these numbers.
TEST_F(LandSetupTest, TheSetUpResetsTheBattleAndKeepsTheStartCounts) {
    DirtyTheBattle();
    TownUnit(kUnitSoldierRegular, 0, 0);
    TownUnit(kUnitSoldierRegular, 0, 0);
    TownUnit(kUnitCivilianWoman, 0, 0);
    // An inactive unit is left out: the town counts 2 soldiers and 1 woman, and all three live
    // town units fall into the first fighter group.
    TownUnit(kUnitCivilianWoman, 0, 0)->active = 0;
    // This mark is counted by the recount inside the set-up and then cleared, which is why both
    // prisoner counts end at 0.
    Pirate(kUnitPirateGreen, 0, 0)->leadsPrisoners = 1;
    Pirate(kUnitPirateGreen, 0, 0, kWeaponMusket);
    PersonRecord record{};
    // The captain makes the one named person and the third of the landing party, counted under the
    // last landing kind.
    Unit_CreatePerson(kUnitPirateCaptain, 0, 0, kWeaponCutlass, true, kPlayerSide, &record);

    EXPECT_EQ(Land_Setup(), 1);
    const LandBattleState& s = gLandBattle;
    EXPECT_EQ(gSceneReady, 1);
    EXPECT_EQ(s.carried0, (std::array<uint8_t, 16>{}));
    EXPECT_EQ(s.reembark, 0);
    EXPECT_EQ(s.townSurrendered, 0);
    EXPECT_EQ(s.townLossPercent, 0);
    EXPECT_EQ(s.offerDue, 0);
    EXPECT_EQ(s.offerAnswer, kOfferUnanswered);
    EXPECT_EQ(s.partyLossPercent, 0);
    EXPECT_EQ(s.townMorale, 0);
    EXPECT_EQ(s.frozen, 0);
    EXPECT_EQ(Obj_Resolve(s.chestShip), nullptr);
    EXPECT_EQ(s.standingAtSetup, 37);
    EXPECT_EQ(s.carried830, (std::array<uint8_t, 6>{}));
    for (const int32_t money : {s.moneyTaken, s.jewelsTaken, s.carriedMoney, s.carriedJewels}) EXPECT_EQ(money, 0);
    EXPECT_EQ(s.townCourage, (std::array<int16_t, kTownKindCount>{}));
    EXPECT_EQ(s.capturedCounts, (std::array<int16_t, kTownKindCount>{}));
    EXPECT_EQ(s.landingCourage, (std::array<int16_t, kLandingKindCount>{}));
    EXPECT_FALSE(Flags_Any(FLAG_FOLLOW_FOCUS));
    EXPECT_TRUE(Flags_Any(FLAG_PAUSED));

    std::array<int16_t, kTownKindCount> town{};
    town[kUnitSoldierRegular] = 2;
    town[kUnitCivilianWoman] = 1;
    EXPECT_EQ(s.liveCounts, town);
    EXPECT_EQ(s.startCounts, town);
    const std::array<int16_t, kLandingKindCount> landing = {2, 0, 0, 0, 1};
    EXPECT_EQ(s.landingLiveCounts, landing);
    EXPECT_EQ(s.landingStartCounts, landing);
    EXPECT_EQ(gLandingGroupCounts, (std::array<int16_t, kLandingItemCount>{1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.townFighterCounts, (std::array<int16_t, kLandingItemCount>{3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.namedPersonCount, 1);
    EXPECT_EQ(s.liveLandingParty, 3);
    EXPECT_EQ(s.menWithPrisoner, 0) << "counted, then cleared";
    EXPECT_EQ(s.menWithoutPrisoner, 0);

    // These are set to fixed values, not cleared, and the weighing-now mark goes back to 0 so the
    // morale starts on its 32-frame cadence.
    EXPECT_EQ(s.evaluateNow, 0);
    EXPECT_EQ(s.lootDelay, 4);
    EXPECT_EQ(s.unitCapacity, 500);
    EXPECT_EQ(s.advisorClipDelay, 10);
    EXPECT_EQ(gOfferGoods, (std::array<uint8_t, kOfferGoodCount>{kNoOfferGood, kNoOfferGood, kNoOfferGood}));
    for (const int32_t value : {gRansomPerCivilian, gRansomTotal, gTownOfferMoney, gMenAshoreCountdown,
                                gChestMoneyDeposited, gChestJewelsDeposited})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(gRansomHeads, 0);
    EXPECT_EQ(gCapturedFighters, 0);
    EXPECT_EQ(gSurrenderLootMoved, 0);
    EXPECT_EQ(gLandDeathCounts.civilians + gLandDeathCounts.soldiers + gLandDeathCounts.playerMen, 0);
    EXPECT_EQ(gLandFightActive, 0);
}

// Even after a full set-up, the tear-down must drop the scene-ready mark, the fight mark and the
// town's surrender mark.
TEST_F(LandSetupTest, TheTearDownEndsTheSceneAndItsSurrender) {
    Land_Setup();
    gTownSurrendered = 1;
    gLandFightActive = 1;
    Land_TearDown();
    EXPECT_EQ(gSceneReady, 0);
    EXPECT_EQ(gLandFightActive, 0);
    EXPECT_EQ(gTownSurrendered, 0);
}
}  // namespace
