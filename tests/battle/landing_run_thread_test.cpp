// The landing and the town's dialogs in the real main loop over the demo folder (threads, fake
// clock), on the battle screen as play opens it, by a town: the flagship and a consort lie at two
// landing places. The stopped ship's pop-up opens "Deploy1"; arrows, sliders and two officers
// chosen, "Deploy2" shares the party over the places and lands it. The town's envoy, its surrender
// and the men-ashore question are opened as the land battle opens them and answered by clicks.
// Frames of the dialogs match goldens our own code wrote (BRINEMARK_WRITE_GOLDENS=1 rewrites them).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/battle/landing_run_fixture.h"

// Everything runs in the live loop; each read of the battle's globals goes through Int or a locked
// block so it does not race the running frames.
TEST_F(LandingRun, ThePartyLandsAndTheTownsOfferIsTaken) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBattleByTheTown());

    SCOPED_TRACE("the stopped ship's pop-up opens Deploy1 and the battle stands still");
    {
        LockGuard lock(gUiLock);
        Ship_OpenPopup(flagship, kPopupStopped, 0);
    }
    ASSERT_FALSE(driver.RunFrames(2));
    ASSERT_NO_FATAL_FAILURE(ClickPopupButton(flagship, kPopupLandButton));
    ASSERT_TRUE(WindowOpen("Deploy1"));
    // While a landing dialog is open the scene mode stays 0, and it is back at 3 only once
    // Deploy2's OK has landed the party.
    EXPECT_EQ(gSceneMode, 0);
    // The consort's place comes first here although its beacon was made after the flagship's,
    // while lowestPlace is the smaller number, 2, whatever the list's order.
    EXPECT_EQ(Int([] { return gLandBattle.usablePlaces[0]; }), kConsortPlace) << "listed in the markers' order";
    EXPECT_EQ(Int([] { return gLandBattle.usablePlaces[1]; }), kFlagshipPlace);
    EXPECT_EQ(Int([] { return gLandBattle.lowestPlace; }), kFlagshipPlace);
    // The consort spares two of its three, the flagship all but one of its own.
    EXPECT_EQ(Int([] { return Land_AvailableOfficers(); }), 2 + std::max(OfficersAboard(flagship) - 1, 0));

    SCOPED_TRACE("sliders and arrows choose the party, within the munitions");
    ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandMen), 20));
    // Three clicks ashore and one back to the fleet leave two muskets ashore, as checked below.
    for (int32_t id : {Deploy1Ashore(kLandMuskets), Deploy1Ashore(kLandMuskets), Deploy1Ashore(kLandMuskets),
                       Deploy1ToFleet(kLandMuskets)})
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Deploy1", id));
    ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandCannons), 1));
    ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandPowderKegs), 2));
    EXPECT_EQ(Int([] { return gLandBattle.shoreCounts[kLandMen]; }), 20);
    EXPECT_EQ(Int([] { return gLandBattle.shoreCounts[kLandMuskets]; }), 2);
    EXPECT_EQ(Int([] { return gLandBattle.shoreCounts[kLandCannons]; }), 1);
    EXPECT_EQ(Int([] { return gLandBattle.shoreCounts[kLandPowderKegs]; }), 2);
    // The limit is computed from the same function rather than a fixed number: landingMunitions
    // sums what both ships hold, and each got 4,000 on top of stores the test does not set. The
    // kegs left are the munitions minus the arms' weight, in whole kegs.
    const int32_t kegsAllowed =
        Int([] { return (gLandBattle.landingMunitions - Battle_LandingArmsWeight()) / kLandKegWeight; });
    EXPECT_EQ(Int([] { return gLandBattle.landingTotals[kLandPowderKegs]; }), kegsAllowed);

    SCOPED_TRACE("two officers chosen in SelectOfficer");
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Deploy1", kDeploy1Officers));
    ASSERT_TRUE(WindowOpen("SelectOfficer"));
    // Rows 0 and 1 are the first two officers listed; clicking each portrait marks it, and OK
    // keeps the marked rows.
    ASSERT_NO_FATAL_FAILURE(PickOfficerRow(0));
    ASSERT_NO_FATAL_FAILURE(PickOfficerRow(1));
    ASSERT_NO_FATAL_FAILURE(ClickWindowButton("SelectOfficer", kSelectOfficerOk));
    EXPECT_FALSE(WindowOpen("SelectOfficer"));
    EXPECT_EQ(Int([] { return gLandingOfficers.count; }), 2);
    // The frame is compared with a stored golden image of Deploy1.
    ASSERT_NO_FATAL_FAILURE(Shoot("Deploy1", "landing_deploy1.bmp"));

    SCOPED_TRACE("Deploy1's OK splits the party and opens Deploy2");
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Deploy1", kDeploy1Ok));
    EXPECT_FALSE(WindowOpen("Deploy1"));
    ASSERT_TRUE(WindowOpen("Deploy2"));
    EXPECT_EQ(gSceneMode, 0);
    // On the consort's row, two More clicks put 2 men in its boat; NextItem moves the row to
    // muskets, where two More and one Fewer leave 1. That gives the 2 and 1 checked below.
    for (int32_t part : {kRowMore, kRowMore, kRowNextItem, kRowMore, kRowMore, kRowFewer})
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Deploy2", Deploy2Row(kConsortPlace, part)));
    ASSERT_NO_FATAL_FAILURE(Shoot("Deploy2", "landing_deploy2.bmp"));

    SCOPED_TRACE("Deploy2's OK lands the party: the pool at the lowest place, each boat at its own");
    std::array<ShoreItems, kLandingPlaceCount> boats{};
    ShoreItems pool{};
    {
        // The boats and the undistributed pool are read in one hold of the lock, before OK lands
        // them.
        LockGuard lock(gUiLock);
        for (size_t item = 0; item < kLandingItemCount; ++item) {
            pool[item] = gLandBattle.shoreCounts[item];
            for (size_t place = 0; place < kLandingPlaceCount; ++place)
                boats[place][item] = gLandBattle.boats[place].counts[item];
        }
    }
    EXPECT_EQ(boats[kConsortPlace][kLandMen], 2);
    EXPECT_EQ(boats[kConsortPlace][kLandMuskets], 1);
    // What is still in the pool lands at the lowest place, which is the flagship's, so it is added
    // to that boat's expected load.
    for (size_t item = 0; item < kLandingItemCount; ++item) boats[kFlagshipPlace][item] += pool[item];
    const FleetStores before = Stores();
    // Units are counted before OK, so only the units the landing creates count.
    const std::array<int32_t, kLandingPlaceCount> unitsBefore = UnitsAtPlaces();
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Deploy2", kDeploy2Ok));
    EXPECT_FALSE(WindowOpen("Deploy2"));
    EXPECT_EQ(gSceneMode, 3);
    EXPECT_TRUE(Int([] { return Land_HasLandingParty() ? 1 : 0; }));

    const std::array<int32_t, kLandingPlaceCount> unitsAfter = UnitsAtPlaces();
    ShoreItems landed{};
    for (size_t place = 0; place < kLandingPlaceCount; ++place) {
        // Each item landed at a place adds one active unit there, so a place's new units equal the
        // sum of its boat's counts.
        int32_t expected = 0;
        for (size_t item = 0; item < kLandingItemCount; ++item) {
            expected += boats[place][item];
            landed[item] += boats[place][item];
        }
        EXPECT_EQ(unitsAfter[place] - unitsBefore[place], expected) << "place " << place;
    }
    EXPECT_GT(unitsAfter[kFlagshipPlace], 0);
    EXPECT_GT(unitsAfter[kConsortPlace], 0);
    const FleetStores after = Stores();
    // Every man, musket, grenade, pistol and keg costs one troop, and every cannon four. If the
    // party chosen above lands whole (20 men, 2 muskets, 1 cannon, 2 kegs), the troops fall by 20
    // + 2 + 4 + 2 = 28.
    const int32_t menForItems = landed[kLandMen] + landed[kLandMuskets] + landed[kLandGrenades] + landed[kLandPistols] +
                                4 * landed[kLandCannons] + landed[kLandPowderKegs];
    EXPECT_EQ(before.troops - after.troops, menForItems);
    EXPECT_EQ(before.muskets - after.muskets, landed[kLandMuskets]);
    EXPECT_EQ(before.grenades - after.grenades, landed[kLandGrenades]);
    EXPECT_EQ(before.pistols - after.pistols, landed[kLandPistols]);
    EXPECT_EQ(before.guns - after.guns, landed[kLandCannons]);
    // Each keg landed takes kLandKegWeight from the munitions.
    EXPECT_EQ(before.munitions - after.munitions, kLandKegWeight * landed[kLandPowderKegs]);
    EXPECT_EQ(before.officers - after.officers, landed[kLandOfficers]);
    EXPECT_EQ(landed[kLandOfficers], 2);
    // The landing must leave each ship's stored load equal to a fresh count, with no store below
    // zero.
    ASSERT_NO_FATAL_FAILURE(CheckLoads());

    SCOPED_TRACE("the men-ashore question: Non closes it, the battle runs and asks again a minute later");
    Battle_OpenMenAshoreQuestion();
    ASSERT_TRUE(RunUntil([this] { return WindowOpen("LeavingConfirm"); }));
    EXPECT_EQ(gSceneMode, 0);
    {
        LockGuard lock(gUiLock);
        // The countdown is zeroed before the click, so the value read afterwards can only come
        // from No re-arming it.
        gMenAshoreCountdown = 0;
    }
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("LeavingConfirm", kQuestionNo));
    EXPECT_FALSE(WindowOpen("LeavingConfirm"));
    EXPECT_EQ(gSceneMode, 3);
    // A minute of evaluations; the morale may have counted one down since the click.
    const int32_t minute = static_cast<int32_t>(gFrameRate.load() * 60 / 32);
    EXPECT_GE(Int([] { return gMenAshoreCountdown; }), minute - 1);
    EXPECT_LE(Int([] { return gMenAshoreCountdown; }), minute);
    EXPECT_TRUE(Int([] { return Land_HasLandingParty() ? 1 : 0; }));

    SCOPED_TRACE("the envoy's offer: tons taken, Accepter fills the holds by them and leaves for the sea map");
    {
        // Seeded and opened in one hold of the lock: no battle step draws between them.
        LockGuard lock(gUiLock);
        // The offer's draws depend on the seed, so the same offer and golden frame come up on
        // every run.
        Rand_Seed(kOfferSeed);
        ASSERT_TRUE(Battle_OpenEnvoy());
    }
    ASSERT_TRUE(RunUntil([this] { return WindowOpen("Envoy"); }));
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(gLandBattleFrozen, 1);
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("Envoy", kEnvoyText));
    EXPECT_FALSE(WindowOpen("Envoy"));
    ASSERT_TRUE(WindowOpen("TermsGoods"));
    // Sugar is the only good the town stocks (60 tons) and the first in its goods order, so it is
    // offered first.
    EXPECT_EQ(Int([] { return gOfferGoods[0]; }), kGoodSugar);
    for (int press = 0; press < 2; ++press)
        ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("TermsGoods", kTermsTakeFirstGood));
    ASSERT_NO_FATAL_FAILURE(Shoot("TermsGoods", "landing_terms_goods.bmp"));
    float taken = 0.0f;
    {
        LockGuard lock(gUiLock);
        taken = gOfferGoodsTaken[0];
    }
    EXPECT_FLOAT_EQ(taken, 2.0f);
    // The fleet's sugar is read before Accepter, so the check after the sea map opens isolates the
    // tons taken.
    const float sugar = FleetCargo(kGoodSugar);
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("TermsGoods", kTermsAccept));
    EXPECT_FALSE(WindowOpen("TermsGoods"));
    EXPECT_EQ(Int([] { return gOfferAnswer; }), 1);
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SEA_MAP));
    EXPECT_FLOAT_EQ(FleetCargo(kGoodSugar), sugar + taken);
}

TEST_F(LandingRun, TheSurrenderedTownsFightersArePressedAndTheTownPillaged) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBattleByTheTown());
    // Both ships' troops are recorded before the surrender, so the men pressed later show as
    // differences.
    const int32_t flagshipTroops = Int([this] { return flagship->troops; });
    const int32_t consortTroops = Int([this] { return consort->troops; });
    ASSERT_NO_FATAL_FAILURE(TheTownSurrenders(5, 4));

    SCOPED_TRACE("Prisonniers: five fighters pressed over the two ships, three and two");
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SurrenderSummary", kSummaryPrisoners));
    ASSERT_TRUE(WindowOpen("PressMen"));
    // Five presses take all five captured fighters; the next checks find three on the flagship,
    // two on the consort and none left captured.
    for (int press = 0; press < 5; ++press) ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("PressMen", kPressOneMore));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("PressMen", kPressOk));
    EXPECT_FALSE(WindowOpen("PressMen"));
    EXPECT_EQ(Int([this] { return flagship->troops; }) - flagshipTroops, 3);
    EXPECT_EQ(Int([this] { return consort->troops; }) - consortTroops, 2);
    EXPECT_EQ(Int([] { return gCapturedFighters; }), 0);
    ASSERT_NO_FATAL_FAILURE(CheckLoads());

    // Closing PressMen returns to the surrender summary, which still holds the scene still.
    SCOPED_TRACE("back to the surrender: Piller la ville goes to the victory screen");
    ASSERT_TRUE(WindowOpen("SurrenderSummary"));
    EXPECT_EQ(gSceneMode, 0);
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SurrenderSummary", kSummaryPillage));
    EXPECT_FALSE(WindowOpen("SurrenderSummary"));
    // Pillaging ends on the victory screen, not the sea map.
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_PILLAGE));
}

TEST_F(LandingRun, ReleasingThePrisonersPaysTheRansomAndLeaves) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBattleByTheTown());
    ASSERT_NO_FATAL_FAILURE(TheTownSurrenders(0, 6));
    // With no fighters captured, only the six civilians are ransomed, each at gRansomPerCivilian.
    const int32_t ransom = Int([] { return gRansomTotal; });
    EXPECT_EQ(ransom, 6 * Int([] { return gRansomPerCivilian; }));
    // A positive ransom keeps the pesos check below from passing without any payment.
    EXPECT_GT(ransom, 0);
    // The fleet's pesos are read before leaving, so the final check sees only the ransom paid.
    const int32_t pesos = FleetPesos();

    SCOPED_TRACE("Quitter la ville, Oui: the town pays the ransom and the sea map follows the fade");
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("SurrenderSummary", kSummaryLeave));
    ASSERT_TRUE(WindowOpen("LeavingConfirm"));
    ASSERT_NO_FATAL_FAILURE(ClickWhileRunning("LeavingConfirm", kQuestionYes));
    EXPECT_FALSE(WindowOpen("LeavingConfirm"));
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SEA_MAP));
    EXPECT_EQ(FleetPesos(), pesos + ransom);
}
