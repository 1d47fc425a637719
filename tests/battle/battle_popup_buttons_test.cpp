// The unit pop-ups' buttons on the battle screen: a prize refused for want of an officer, of
// sailors or of room in the fleet; a scuttled prize's infamy; the transfer arrows' limits.
#include <gtest/gtest.h>

#include <array>

#include "runtime/campaign.h"
#include "runtime/tuning.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_totals.h"
#include "ships/looting.h"
#include "ships/people_aboard.h"
#include "ships/ship_popup.h"
#include "tests/battle/battle_handler_fixture.h"

namespace {
constexpr uint8_t kTownsman = 4;
constexpr uint8_t kStruckPrizeSide = 7;

class BattlePopupButtonsTest : public BattleHandlerTest {
protected:
    // The player's frigate lashed to a ship: a struck prize of another side, or one of the player's.
    void Lash(uint8_t partnerSide) {
        owner_ = ShipAt(CLASS_FRIGATE, 10'000, 10'000);
        partner_ = ShipAt(CLASS_BRIG, 12'000, 10'000, partnerSide);
        if (partnerSide != kSidePlayer) partner_->header.flags |= OF_STRUCK;
        owner_->partner = partner_;
        partner_->partner = owner_;
        gPlayerFlagship = Ship_Object(owner_);
    }

    ShipObject* owner_ = nullptr;
    ShipObject* partner_ = nullptr;
};
}  // namespace

TEST_F(BattlePopupButtonsTest, PrizeIsRefusedWithTheMatchingMessage) {
    struct Case {
        const char* what;
        int32_t officers;
        int32_t sailors;
        int32_t fleetShips;
        BattleWindow message;  // BW_COUNT: pop-up 5 opens
    };
    const int32_t enough = gTuning.crewTable[CLASS_FRIGATE][1] + gTuning.crewTable[CLASS_BRIG][1];
    const std::array<Case, 4> cases{{{"one officer", 1, enough, 1, BW_NO_OFFICER_MESSAGE},
                                     {"too few sailors", 2, enough - 1, 1, BW_NO_SAILORS_MESSAGE},
                                     {"fleet of 12", 2, enough, 12, BW_FLEET_FULL_MESSAGE},
                                     {"taken", 2, enough, 11, BW_COUNT}}};
    for (const Case& c : cases) {
        Obj_DestroyAll();
        Lash(2);
        for (int32_t i = 0; i < c.officers; ++i) Person(owner_, kUnitPirateOfficer);
        owner_->sailors = c.sailors;
        for (int32_t i = 1; i < c.fleetShips; ++i) Fleet_Join(ShipAt(CLASS_SLOOP, 20'000 + i, 0), owner_);
        ASSERT_EQ(Fleet_CountShips(owner_), c.fleetShips) << c.what;
        Ship_OpenPopup(owner_, POPUP_STRUCK_OPTIONS, 0);
        SendToPopup(UIEV_RELEASED, owner_, 5001);
        for (BattleWindow message : {BW_NO_OFFICER_MESSAGE, BW_NO_SAILORS_MESSAGE, BW_FLEET_FULL_MESSAGE}) {
            EXPECT_EQ(IsOpen(message), message == c.message) << c.what;
            Ui_CloseWindow(gBattleWindows[message]);
        }
        if (c.message != BW_COUNT) {
            EXPECT_EQ(Battle_UnitPopupKind(&owner_->popup), POPUP_STRUCK_OPTIONS) << c.what;
            continue;
        }
        EXPECT_EQ(Battle_UnitPopupKind(&owner_->popup), POPUP_TRANSFER_SLIDERS);
        EXPECT_EQ(owner_->markedSailors, gTuning.crewTable[CLASS_BRIG][1]);
    }
}

TEST_F(BattlePopupButtonsTest, ScuttlingAPrizeAddsTenInfamyASoul) {
    Lash(2);
    partner_->sailors = 40;
    partner_->gunners = 10;
    partner_->troops = 5;
    Person(partner_, kTownsman);
    Person(partner_, kKindSoldierOfficer);
    gCampaign.infamy = 1000;
    Ship_OpenPopup(owner_, POPUP_STRUCK_OPTIONS, 0);
    Ship_OpenPopup(partner_, POPUP_GRAPPLED, 0);
    SendToPopup(UIEV_RELEASED, owner_, 5004);
    EXPECT_EQ(gCampaign.infamy, 1580u);
    EXPECT_EQ(partner_->sinkingCountdown, gTuning.scuttleCountdown[CLASS_BRIG]);
    EXPECT_EQ(owner_->popup, nullptr);
    EXPECT_EQ(partner_->popup, nullptr);
    EXPECT_EQ(owner_->partner, nullptr);
    EXPECT_EQ(partner_->partner, nullptr);
    EXPECT_EQ(owner_->statusText, 37);
}

// The prize crew's "OK" puts the struck prize's two officers off: counted before its side became the
// struck side, they leave no count below zero and none beside the empty chain.
TEST_F(BattlePopupButtonsTest, PrizeCrewLeavesTheStruckShipsCountsToItsChain) {
    Lash(2);
    Person(partner_, kKindSoldierOfficer);
    Person(partner_, kKindSoldierOfficer);
    ASSERT_EQ(partner_->officers, 2);
    partner_->header.side = kStruckPrizeSide;
    Ship_OpenPopup(owner_, POPUP_TRANSFER_SLIDERS, 0);
    SendToPopup(UIEV_RELEASED, owner_, 5099);
    EXPECT_EQ(Ship_CountPeople(partner_), 0);
    EXPECT_EQ(partner_->officers, 0);
    EXPECT_EQ(partner_->passengers, 0);
    EXPECT_EQ(partner_->prisoners, 0);
}

// Plus stops while the owner keeps no more than his floor, minus while the partner keeps nothing
// more; a jewel step is 1.0 or what is left.
TEST_F(BattlePopupButtonsTest, TransferArrowsStopAtWhatEachShipKeeps) {
    Lash(kSidePlayer);
    owner_->pesos = 3;
    partner_->pesos = 2;
    owner_->cargo[kGoodJewels] = 2.5f;
    partner_->cargo[kGoodJewels] = 0.5f;
    Ship_OpenPopup(owner_, POPUP_FRIENDLY_TRANSFER_SLIDERS, 0);
    auto press = [this](int32_t id, int times) {
        for (int i = 0; i < times; ++i) SendToPopup(UIEV_ACTIVATED, owner_, id);
    };
    press(5038, 5);
    EXPECT_EQ(owner_->markedWord, 3);
    press(5036, 10);
    EXPECT_EQ(owner_->markedWord, -2);
    press(5043, 4);
    EXPECT_FLOAT_EQ(owner_->markedAmount, 2.5f);
    press(5041, 5);
    EXPECT_FLOAT_EQ(owner_->markedAmount, -0.5f);
    SendToPopup(UIEV_ACTIVATED, owner_, 5037, 4);
    EXPECT_EQ(owner_->markedWord, 2) << "the slider counts the partner's pesos in";
}

// Between a ship and its prize, the prize's own crew is captured and counts as none. The prize
// is sent no fewer sailors than it needs to join the fleet; the ship keeps its first minimum.
TEST_F(BattlePopupButtonsTest, PrizeCrewArrowsKeepTheCrewMinimums) {
    Lash(2);
    owner_->sailors = 20;
    owner_->troops = 2;
    partner_->troops = 7;
    Ship_OpenPopup(owner_, POPUP_TRANSFER_SLIDERS, 0);
    owner_->markedSailors = gTuning.crewTable[CLASS_BRIG][1] + 1;
    auto press = [this](int32_t id, int times) {
        for (int i = 0; i < times; ++i) SendToPopup(UIEV_ACTIVATED, owner_, id);
    };
    press(5021, 3);
    EXPECT_EQ(owner_->markedSailors, gTuning.crewTable[CLASS_BRIG][1]);
    press(5023, 30);
    EXPECT_EQ(owner_->markedSailors, 20 - gTuning.crewTable[CLASS_FRIGATE][0]);
    press(5026, 2);
    EXPECT_EQ(owner_->markedTroops, 0);
    press(5028, 5);
    EXPECT_EQ(owner_->markedTroops, 2);
}

// "Prendre", the fewest sailors the prize-crew pop-up lets go, "OK": every man sent over stays
// with the fleet, for the prize joins it with an officer as captain.
TEST_F(BattlePopupButtonsTest, APrizeCrewAtThePopupsFewestJoinsTheFleet) {
    Lash(2);
    for (int i = 0; i < 3; ++i) Person(owner_, kUnitPirateOfficer);
    Ship_ChooseCaptain(owner_);
    owner_->sailors = 40;
    partner_->sailors = 6;
    Ship_OpenPopup(owner_, POPUP_STRUCK_OPTIONS, 0);
    SendToPopup(UIEV_RELEASED, owner_, 5001);
    ASSERT_EQ(Battle_UnitPopupKind(&owner_->popup), POPUP_TRANSFER_SLIDERS);
    for (int i = 0; i < 20; ++i) SendToPopup(UIEV_ACTIVATED, owner_, 5021);
    const int32_t sent = owner_->markedSailors;
    SendToPopup(UIEV_RELEASED, owner_, 5099);
    ASSERT_EQ(Battle_UnitPopupKind(&owner_->popup), POPUP_TAKING_PRIZE);
    for (uint64_t step = 0; step < 1000 && owner_->partner; ++step) {
        gStepCounter = step;
        Combat_LootingStep(owner_);
    }
    EXPECT_EQ(partner_->sailors, sent);
    EXPECT_EQ(owner_->sailors, 40 - sent);
    EXPECT_EQ(Fleet_LeaderOf(partner_), owner_);
    EXPECT_FALSE(partner_->header.flags & OF_STRUCK);
    EXPECT_NE(Ship_FindCaptain(partner_), nullptr);
}
