// The port in the real main loop over the demo folder (threads, fake clock): a new game sails to a
// demo town and enters its port; the port picture shows (a golden at the arrival hour, the mouse on
// no element); men and an officer hired in "RECRUTER" go to the quay when the panel closes; a 4-day
// wait takes the daily tax each day; "BUTIN" reckons the share and asks its confirmation; a save
// in port loads and saves again to the same bytes; "CARTE" leaves for the sea map. A wanted
// captain in a hostile town is arrested in a wait and tried. BRINEMARK_WRITE_GOLDENS=1 rewrites
// the goldens.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "port/port_time.h"
#include "port/recruit_panel.h"
#include "port/share_out.h"
#include "runtime/career_state.h"
#include "runtime/officer_candidate.h"
#include "runtime/plunder_share.h"
#include "runtime/port_save_state.h"
#include "tests/port/port_run_fixture.h"

namespace {
using namespace port_run;

// The time skip's choice of four days; the wait below checks that the date moved by exactly four.
constexpr int32_t kWaitFourDays = 2;
constexpr int32_t kHireTroops = 20;
constexpr int32_t kHireSailors = 21;
// Sending back undoes one of the two sailor hires, so the quay ends with one sailor more: 2 hired
// less 1 returned.
constexpr int32_t kSendBackSailors = 11;
constexpr int32_t kHireOfficer = 46;
constexpr int32_t kShareButton = 18;
constexpr int32_t kShareTotal = 17;
constexpr int32_t kQuestionYes = 1;
constexpr int32_t kQuestionNo = 2;
// Text element of the town's troops for hire: "8" before the hires and "5" after the three troop
// clicks.
constexpr int32_t kRecruitTownTroops = 47;
constexpr int32_t kRecruitFleetTroops = 50;
constexpr int32_t kArrestedInPort = 4;
// Infamy high enough that Port_InfamyLevel reads 5 in the arrest test.
constexpr int32_t kWanted = 25'000;
constexpr int32_t kLeavingYes = 3;

// Counts of the quay, copied out so that one snapshot can be compared with a later one.
struct Quay {
    uint32_t troops;
    uint32_t sailors;
    size_t people;
};

// Reads all three under gUiLock, so the main loop thread cannot change the pool between the reads.
Quay QuayNow() {
    LockGuard lock(gUiLock);
    return {gDockPool.troops, gDockPool.sailors, gDockPool.people.size()};
}

// Year times 365, plus the day, plus the lengths of the months already past; with month 2, the
// loop adds gMonths[0] and gMonths[1]. Only differences between two calls are checked. The month
// index is also bounded by the table's size.
int32_t DayNumber() {
    LockGuard lock(gUiLock);
    int32_t days = gDate.year * 365 + gDate.day;
    for (uint8_t month = 0; month < gDate.month && month < gMonths.size(); ++month) days += gMonths[month].days;
    return days;
}

// snprintf truncates the name to the field and keeps it NUL-terminated. The skills are fixed, so
// candidates differ only in name and portrait.
OfficerCandidate Candidate(const char* name, uint8_t portrait) {
    OfficerCandidate candidate{};
    std::snprintf(candidate.name, sizeof candidate.name, "%s", name);
    candidate.skills = {4, 6, 3, 7, 5};
    candidate.portrait = portrait;
    return candidate;
}

using PortRunTest = PortRun;

TEST_F(PortRunTest, RecruitsWaitTaxShareOutSaveAndLeave) {
    // Runs before entry, so the port starts with the town's men, its officers and the flagship's
    // pesos already set.
    ASSERT_NO_FATAL_FAILURE(SailIntoPort([] {
        // Men and two officers on offer, and pesos for the tax and a share worth the question.
        TownRecord& town = gTowns[kPortTown];
        // Every hire word is 8, so the town troops text starts at "8".
        town.menForHire.fill(8);
        town.people = {Candidate("Luis Paz", 3), Candidate("Ana Vaz", 5)};
        // Enough pesos for four days of tax and for a share of at least kPlunderLeastShare, which
        // is asserted before the share button is pressed.
        Ship_From(Camp_LiveFlagship())->pesos = 200'000;
    }));

    SCOPED_TRACE("the port picture at the arrival hour");
    EXPECT_EQ(gCampaign.currentTown, kPortTown);
    EXPECT_EQ(gSceneMode, 0) << "the world stands in port until a day is spent";
    ASSERT_FALSE(driver.RunFrames(4));
    // Compares the demo port panel's area with the golden image.
    ExpectArea("port_picture.bmp", kDemoPortPanelRect);

    SCOPED_TRACE("RECRUTER: men and an officer hired; the quay takes them only when the panel closes");
    const Quay before = QuayNow();
    const size_t candidates = Read<size_t>([] { return gTowns[kPortTown].people.size(); });
    ASSERT_NO_FATAL_FAILURE(Choose(SB_RECRUIT));
    ASSERT_TRUE(WindowOpen("Recruit"));
    EXPECT_EQ(ElementText("Recruit", kRecruitTownTroops), "8");
    // Net result: 3 troops and 2 - 1 = 1 sailor, which the checks after the panel closes expect on
    // the quay.
    for (int32_t id : {kHireTroops, kHireTroops, kHireTroops, kHireSailors, kHireSailors, kSendBackSailors})
        ASSERT_NO_FATAL_FAILURE(Click("Recruit", id));
    ASSERT_NO_FATAL_FAILURE(Click("Recruit", kHireOfficer));
    EXPECT_EQ(ElementText("Recruit", kRecruitTownTroops), "5");
    // While the panel is open, the hires are held in the panel's counts and not on the quay.
    const Quay meanwhile = QuayNow();
    EXPECT_EQ(meanwhile.troops, before.troops);
    EXPECT_EQ(meanwhile.people, before.people);
    const int32_t fleetTroops = Read<int32_t>([] { return gRecruitVisit.fleet[kRecruitTroops]; });
    EXPECT_EQ(ElementText("Recruit", kRecruitFleetTroops), std::to_string(fleetTroops));
    // Showing the picture closes the recruit panel, and only then does the quay receive the hired
    // men.
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PICTURE));
    EXPECT_FALSE(WindowOpen("Recruit"));
    const Quay after = QuayNow();
    EXPECT_EQ(after.troops, before.troops + 3);
    EXPECT_EQ(after.sailors, before.sailors + 1);
    EXPECT_EQ(after.people, before.people + 1) << "the officer waits on the quay";
    EXPECT_EQ(Read<size_t>([] { return gTowns[kPortTown].people.size(); }), candidates - 1);
    // kRecruitHireWord maps the troop kind to its index in menForHire; 8 - 3 = 5.
    EXPECT_EQ(Read<uint16_t>([] { return gTowns[kPortTown].menForHire[kRecruitHireWord[kRecruitTroops]]; }), 5);
    // Choosing a service spends a day; let it pass before the wait.
    ASSERT_TRUE(Until([] { return gSceneMode == 0 && gPortState.waitDays == 0; }));

    SCOPED_TRACE("ATTENDRE, 4 days: each day takes the daily tax");
    const int64_t pesos = FleetAndQuayPesos();
    // Taken before the wait and assumed to stay the same for each of the four days; for example, a
    // tax of 50 leaves 200 fewer pesos.
    const int32_t tax = Read<int32_t>([] { return Port_DailyTaxAmount(); });
    ASSERT_GT(tax, 0);
    const int32_t day = DayNumber();
    ASSERT_NO_FATAL_FAILURE(Wait(kWaitFourDays));
    // Right after the click, the wait is running in scene mode 1.
    EXPECT_EQ(gSceneMode, 1);
    ASSERT_TRUE(Until([] { return gSceneMode == 0 && gPortState.waitDays == 0; }));
    // The TimeSkip window only closes after the days have passed, so the date is read after that.
    ASSERT_TRUE(Until([] { return !Test_FindOpenWindow("TimeSkip"); }));
    EXPECT_EQ(DayNumber(), day + 4);
    EXPECT_EQ(FleetAndQuayPesos(), pesos - 4 * tax);
    // The town is not hostile and infamy is at its start value, so no arrest interrupts the wait.
    EXPECT_EQ(gScreenId.load(), SCREEN_PORT) << "no arrest for a captain nobody wants";

    SCOPED_TRACE("BUTIN: the share reckoned; the question asked, Non keeps the voyage going");
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PLUNDER));
    ASSERT_TRUE(WindowOpen("Plunder"));
    const uint32_t share = Read<uint32_t>([] { return gPlunderShare; });
    // Widened to 64 bits before the sum, so the cargo value and the ships' value cannot overflow
    // 32 bits.
    const uint64_t value = Read<uint64_t>([] { return uint64_t{Plunder_CargoValue()} + Plunder_ShipsValue(); });
    // Integer division: a value of 1000 over 3 shares gives a share of 333.
    EXPECT_EQ(share, value / Read<uint32_t>([] { return Plunder_CountShares(); }));
    EXPECT_EQ(ElementText("Plunder", kShareTotal), std::to_string(value));
    ASSERT_GE(share, kPlunderLeastShare);
    ASSERT_NO_FATAL_FAILURE(Click("Plunder", kShareButton));
    ASSERT_TRUE(WindowOpen("PlunderSure"));
    // "Non" closes the question without ending the career, so gEndReason stays 0.
    ASSERT_NO_FATAL_FAILURE(Click("PlunderSure", kQuestionNo));
    EXPECT_FALSE(WindowOpen("PlunderSure"));
    EXPECT_EQ(gEndReason, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PICTURE));
    // Choosing BUTIN spent a day; the save waits until that day has passed.
    ASSERT_TRUE(Until([] { return gSceneMode == 0 && gPortState.waitDays == 0; }));

    SCOPED_TRACE("saved in port, loaded and saved again: the same bytes");
    // Uses slots 2 and 3. The first save also seeds the fuzz corpus under this name.
    ASSERT_NO_FATAL_FAILURE(ExpectSaveLoadSave(2, "port.sav"));
    EXPECT_EQ(gCampaign.currentTown, kPortTown);
    // The load brings back the quay as it was saved, with the hired troops still there.
    EXPECT_EQ(QuayNow().troops, after.troops);

    SCOPED_TRACE("CARTE, and Oui: back to the sea map");
    ASSERT_NO_FATAL_FAILURE(Choose(SB_LEAVE_MAP));
    ASSERT_TRUE(WindowOpen("LeavingConfirm"));
    ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", kLeavingYes));
    ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
    EXPECT_EQ(gEndReason, 0);
}

TEST_F(PortRunTest, TheShareOutEndsTheVoyageOnTheConfirmation) {
    // Only the pesos are seeded, which makes the share large enough to ask the question.
    ASSERT_NO_FATAL_FAILURE(SailIntoPort([] { Ship_From(Camp_LiveFlagship())->pesos = 200'000; }));
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PLUNDER));
    const uint32_t share = Read<uint32_t>([] { return gPlunderShare; });
    ASSERT_NO_FATAL_FAILURE(Click("Plunder", kShareButton));
    ASSERT_NO_FATAL_FAILURE(Click("PlunderSure", kQuestionYes));
    EXPECT_FALSE(WindowOpen("PlunderSure"));
    // The end reason is derived from the share that was read before the confirmation.
    EXPECT_EQ(gEndReason, Plunder_EndReason(share));
    ASSERT_TRUE(Until([] { return gScreenId.load() != SCREEN_PORT; }));
}

TEST_F(PortRunTest, AWantedCaptainInAHostileTownIsArrestedInAWaitAndTried) {
    ASSERT_NO_FATAL_FAILURE(SailIntoPort([] {
        // The zero arrest date stands in the campaign before the port is entered, with the infamy
        // that makes the captain wanted.
        gCampaign.infamy = kWanted;
        gCampaign.arrestDate = {0, 0, 0};
        TownRecord& town = gTowns[kPortTown];
        // Cancels the town's base attitude, which brings its attitude level to 0, as asserted
        // under the lock.
        town.attitudeAdjust = static_cast<int8_t>(-town.attitudeBase);
    }));
    {
        LockGuard lock(gUiLock);
        const TownRecord& town = gTowns[kPortTown];
        // Preconditions for the arrest: a hostile town that is not pirate, has a size above zero,
        // and infamy level 5.
        ASSERT_EQ(Town_GetAttitudeLevel(kPortTown), 0);
        ASSERT_NE(town.nation, kNationPirate);
        ASSERT_GT(town.size, 0);
        ASSERT_EQ(Port_InfamyLevel(), 5);
    }
    // A single day of waiting is enough for the arrest to move the game to the trial screen.
    ASSERT_NO_FATAL_FAILURE(Wait(kWaitOneDay));
    ASSERT_TRUE(OnScreen(SCREEN_TRIAL));
    EXPECT_EQ(gArrestReason, kArrestedInPort);
}
}  // namespace
