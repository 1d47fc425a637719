// The prize court on the demo layout: the loot against the baseline less the purchases, the
// payment and its notice, the buy-backs, the settlement onto the quay, and hostile saved values.
#include "port/prize_court.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/flags.h"
#include "runtime/campaign_screen.h"
#include "runtime/land_records.h"
#include "ships/fleet_campaign.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "ships/unit_kinds.h"
#include "tests/port/port_fixture.h"

namespace {
// The baselines are kept per nation, five to a good, as the index checked in
// TheBaselineCountsFleetPurchasesAndQuay shows.
constexpr int32_t kNation = kNationFrench;

class PrizeCourtTest : public PortTest {
protected:
    // The flagship is emptied of sailors, cargo and pesos, and its load is recomputed, so that
    // only what a test adds is reckoned as loot.
    PrizeCourtTest() {
        Ships_InstallCampaignRoutines();
        gPrizeCourt = PrizeCourtBlock{};
        gPrizeLedger = PrizeCourtLedger{};
        gPortCourtExempt = 0;
        gPrizeCourtHeld = 0;
        TownRecord& town = gTowns[kTown];
        town.nation = kNation;
        town.attitudeBase = 4;
        town.attitudeAdjust = 0;
        town.discount = 0;
        town.price.fill(101.0f);  // sells at 100 pesos a ton
        Ship_RemoveSailors(flagship, flagship->sailors);
        flagship->cargo.fill(0);
        flagship->pesos = 0;
        Ship_RecomputeLoad(flagship);
    }
    ~PrizeCourtTest() override {
        Spoils_Reset(gDockPool, 0);
        gPrizeCourt = PrizeCourtBlock{};
        gPrizeLedger = PrizeCourtLedger{};
        gPortCourtExempt = 0;
        gPrizeCourtHeld = 0;
        gCampRoutines = Camp_DefaultRoutines();
    }
    // The court reckons the loot as its front panel opens, which is why the tests read the ledger
    // right after this call.
    static void Sit() {
        Ui_CloseWindow(Port_Window(PW_PICTURE));
        OpenPanel(PW_PRIZE_FRONT);
    }
    // Sends the same activation a click on that element would send.
    static void Press(PortWindowId window, int32_t id) {
        Ui_SendEvent(Port_Window(window), Element(window, id), UIEV_ACTIVATED);
    }
    // With no sailors and no officers aboard, a prize brings only what a test puts on it.
    ShipObject* AddPrize(uint32_t shipClass) {
        ShipObject* prize = AddShip(shipClass);
        Ship_RemoveSailors(prize, prize->sailors);
        prize->officers = 0;
        prize->header.flags |= OF_NEW_PRIZE;
        return prize;
    }
};

// 10 t of sugar at the baseline, 5 t bought and loaded, 20 t captured: 20 t are seized.
TEST_F(PrizeCourtTest, PurchasesAreNotLootAndTheQuayIsNotCountedTwice) {
    Prize_Baseline(kGoodSugar, kNation) = 10;
    gPrizeCourt.goods[kGoodSugar] = 5;
    Ship_AddCargo(flagship, kGoodSugar, 35);
    Sit();
    // The 35 t aboard, less the 10 t held at the baseline and the 5 t bought, leave 20 t seized.
    EXPECT_EQ(gPrizeLedger.seized[kGoodSugar], 20.0f);
    EXPECT_EQ(gPrizeLedger.held[kGoodSugar], 10.0f);
    EXPECT_EQ(flagship->cargo[kGoodSugar], 0.0f);
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE)) << "the ledger holds the loot while the court sits";
    // Button 7 settles the court. It returns the held and the bought goods to the quay, raises the
    // baseline to match, empties the purchase record, and gives back the picture panel and the
    // side bar.
    Press(PW_PRIZE_FRONT, 7);
    EXPECT_EQ(gDockPool.goods[kGoodSugar], 15.0f) << "kept 10 and bought 5";
    EXPECT_EQ(Prize_Baseline(kGoodSugar, kNation), 15.0f);
    EXPECT_EQ(gPrizeCourt.goods[kGoodSugar], 0.0f);
    EXPECT_FALSE(Flags_Any(FLAG_NO_SAVE));
    EXPECT_EQ(gActivePanel, Port_Window(PW_PICTURE));
    EXPECT_EQ(Port_Window(PW_SIDE_BAR)->handler, Port_SideBarHandler);
}

// Loot worth 1,000 and 300 pesos held at the baseline: 800 amassed, 200 in taxes, 1,100 left; all
// bought back for 1,000, a quarter more than the court paid for it.
TEST_F(PrizeCourtTest, TheNoticeAndTheBuyBack) {
    Ship_AddCargo(flagship, kGoodSugar, 10);
    flagship->pesos = 300;
    Prize_Baseline(PRIZE_PESOS, kNation) = 300;
    Sit();
    EXPECT_EQ(gPrizeLedger.payment, 1100.0f);
    EXPECT_NE(Text(PW_PRIZE_FRONT, 3).find(" 800 "), std::string::npos) << Text(PW_PRIZE_FRONT, 3);
    const std::string tax = Text(PW_PRIZE_FRONT, 8);
    EXPECT_NE(tax.find(" 200 "), std::string::npos) << tax;
    EXPECT_NE(tax.find(" 1100"), std::string::npos) << tax;
    EXPECT_EQ(gDockPool.pesos, 1100u) << "the gold shows the payment while the court sits";
    // Button 5 opens the goods list, 10 plus a good's index picks that good's row, and 7 confirms.
    // Buying back the 10 t costs 1,000 of the 1,100 paid.
    Press(PW_PRIZE_FRONT, 5);
    ASSERT_TRUE(IsOpen(PW_PRIZE_GOODS));
    Press(PW_PRIZE_GOODS, 10 + int32_t{kGoodSugar});
    Press(PW_PRIZE_GOODS, 7);
    EXPECT_EQ(gPrizeLedger.payment, 100.0f);
    EXPECT_EQ(gPrizeLedger.held[kGoodSugar], 10.0f);
    ASSERT_TRUE(IsOpen(PW_PRIZE_FRONT)) << "the front comes back, the loot not reckoned again";
    EXPECT_EQ(gPrizeLedger.payment, 100.0f);
    // Settling puts the bought-back sugar and the 100 pesos left on the quay.
    Press(PW_PRIZE_FRONT, 7);
    EXPECT_EQ(gDockPool.goods[kGoodSugar], 10.0f);
    EXPECT_EQ(gDockPool.pesos, 100u);
}

TEST_F(PrizeCourtTest, ShipRowsKeepTheirFleetPositionAndPrizesLandTheirPeople) {
    AddShip(CLASS_SLOOP);
    ShipObject* prize = AddPrize(CLASS_BRIG);
    Ship_AddSailors(prize, 7);
    WorldObject* person = Obj_Create(OBJ_LAND_UNIT);
    ASSERT_NE(person, nullptr);
    Land_AsUnit(person)->kind = kUnitPirateOfficer;
    person->side = kSidePlayer;
    Ship_AddPerson(prize, person);
    // Sitting lands the prize's 7 sailors and its officer on the quay before any ship is seized.
    Sit();
    EXPECT_EQ(gDockPool.sailors, 7u);
    EXPECT_EQ(gDockPool.officers, 1);
    EXPECT_EQ(gPrizeLedger.shipsSeized, 1);
    Press(PW_PRIZE_FRONT, 6);
    ASSERT_TRUE(IsOpen(PW_PRIZE_SHIPS));
    // Rows are numbered by fleet position. The prize, third after the flagship and the sloop, gets
    // 12, and the sloop, which is no prize, gets no row 11.
    const UiElement* row = Element(PW_PRIZE_SHIPS, 12);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rect.top, 100) << "the third ship's row";
    EXPECT_EQ(Element(PW_PRIZE_SHIPS, 11), nullptr);
    // Button 8 closes the ship list, and settling then takes the prize out of the fleet.
    Press(PW_PRIZE_SHIPS, 8);
    Press(PW_PRIZE_FRONT, 7);
    EXPECT_EQ(Port_FleetShips().size(), 2u) << "the prize is seized";
    EXPECT_EQ(gDockPool.officers, 1);
}

TEST_F(PrizeCourtTest, TheBaselineCountsFleetPurchasesAndQuay) {
    Ship_AddCargo(flagship, kGoodRum, 4);
    gDockPool.goods[kGoodRum] = 2;
    gPrizeCourt.goods[kGoodRum] = 1;
    Ship_AddGuns(flagship, 3);
    gDockPool.cannons = 2;
    Ship_AddMunitions(flagship, 4096);
    gDockPool.munitions = 2048;
    gDockPool.pesos = 50;
    flagship->pesos = 25;
    // Rum counts 4 aboard, 2 on the quay and 1 bought, for 7. Cannons count 3 + 2 = 5. Munitions
    // of 4096 + 2048 give 3, one unit per 2048. Pesos come to 25 + 50 = 75.
    Prize_RecordBaseline();
    EXPECT_EQ(Prize_Baseline(kGoodRum, kNation), 7.0f);
    EXPECT_EQ(Prize_Baseline(PRIZE_CANNONS, kNation), 5.0f);
    EXPECT_EQ(Prize_Baseline(PRIZE_MUNITIONS, kNation), 3.0f);
    EXPECT_EQ(Prize_Baseline(PRIZE_PESOS, kNation), 75.0f);
    EXPECT_EQ(gCampaign.prizeBaselines[5 * kGoodRum + kNation], 7.0f);
    // While the court is exempt, recording leaves the baselines as they were.
    gPortCourtExempt = 1;
    gDockPool.pesos = 0;
    Prize_RecordBaseline();
    EXPECT_EQ(Prize_Baseline(PRIZE_PESOS, kNation), 75.0f) << "nothing while the court is exempt";
}

// A saved purchase record and baseline that no game writes, and a town of a nation the baselines
// do not cover.
TEST_F(PrizeCourtTest, HostileSavedValuesNeitherCrashNorTax) {
    struct Case {
        uint8_t nation;
        float baseline;
        int32_t bought;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cases are a NaN baseline with the least purchase count, a huge negative baseline with
    // the greatest, and nation 7.
    for (const Case& c : {Case{kNation, nan, INT32_MIN}, Case{kNation, -3e38f, INT32_MAX}, Case{7, 0, 0}}) {
        gTowns[kTown].nation = c.nation;
        gPortCourtExempt = 0;
        gPrizeCourt.cannons = c.bought;
        gPrizeCourt.goods[kGoodSugar] = nan;
        gPrizeCourt.munitions = 3e38f;
        Prize_Baseline(kGoodSugar, kNation) = c.baseline;
        Prize_Baseline(PRIZE_CANNONS, kNation) = c.baseline;
        Ship_AddCargo(flagship, kGoodSugar, 5);
        Ship_AddGuns(flagship, 2);
        ShipObject* prize = AddPrize(CLASS_SLOOP);
        Sit();
        Press(PW_PRIZE_FRONT, 5);
        // Button 8 leaves the goods list without picking a row.
        Press(PW_PRIZE_GOODS, 8);
        Press(PW_PRIZE_FRONT, 7);
        if (c.nation == 7) {
            EXPECT_EQ(gPrizeLedger.payment, 0.0f);
            EXPECT_FALSE(Port_FleetShips().empty());
            EXPECT_EQ(Port_FleetShips().back(), prize) << "a court that taxes nothing seizes no ship";
        }
        if (c.nation == 7) Obj_Destroy(&prize->header);
        // The quay is emptied between cases, so one case's settlement does not enter the next
        // one's reckoning.
        Spoils_Reset(gDockPool, 0);
        gDockPool = SpoilsPool{};
    }
}
}  // namespace
