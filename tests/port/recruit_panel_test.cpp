// The recruitment panel on a window built here and a fleet of real ship records: what it shows,
// the men moved by buttons and sliders, the officers picked, what closing puts on the quay, and
// the fleet rules behind it (the advisor's hint, the least crew offered, taking men off the ships).
#include "port/recruit_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/land_records.h"
#include "runtime/towns.h"
#include "ships/ship_stores.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/port/port_fleet_fixture.h"
#include "tests/support/gui_fixture.h"

namespace {
// The town the campaign lies in. Town() returns this town's record.
constexpr int16_t kRecruitPlace = 6;
// An element of the screen's root window that opening the panel marks selected, while element 10
// is left unmarked.
constexpr int32_t kRecruitItem = 11;

// The candidate's other fields stay zero.
OfficerCandidate Candidate(const char* name, std::array<uint8_t, 5> skills) {
    OfficerCandidate candidate{};
    std::strcpy(candidate.name, name);
    candidate.skills = skills;
    return candidate;
}

class RecruitPanelTest : public GuiFixture {
protected:
    // The town offers 5 troops, 6 sailors and no gunners, and three candidates in this order. The
    // fleet is one brig of 100 sailors, with 2 troops already on the quay. The panel window
    // carries the element ids its handler writes to.
    RecruitPanelTest() {
        gTowns = {};
        gCampaign.currentTown = kRecruitPlace;
        TownRecord& town = Town();
        town.menForHire[kRecruitHireWord[kRecruitTroops]] = 5;
        town.menForHire[kRecruitHireWord[kRecruitSailors]] = 6;
        town.menForHire[kRecruitHireWord[kRecruitGunners]] = 0;
        town.people = {Candidate("Ana Vaz", {1, 2, 3, 4, 5}), Candidate("Luis Paz", {5, 6, 7, 8, 9}),
                       Candidate("Rui Sol", {3, 3, 3, 3, 3})};
        flagship = fleet.AddShip(CLASS_BRIG);
        flagship->sailors = 100;
        gDockPool.troops = 2;
        gCampaign.morale = 50;
        window = Window(Recruit_PanelHandler, {10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42, 43, 44, 45, 46,
                                               47, 48, 49, 50, 51, 52, 58, 59, 60, 61, 62, 63, 64, 65, 66});
        gScreenRootWindow = Window(nullptr, {10, 11, 12});
    }
    ~RecruitPanelTest() override {
        Ui_DestroyAllWindows();
        gScreenRootWindow = nullptr;
        gRecruitVisit = {};
        gTowns = {};
    }

    static TownRecord& Town() { return gTowns[kRecruitPlace]; }
    // Each id becomes a child of the client area, 300 by 12 pixels, stacked 12 pixels below the
    // previous one.
    static UiWindow* Window(UiHandler handler, std::initializer_list<int32_t> ids) {
        WindowTemplate tmpl = MakeTemplate(0, {100, 100, 699, 499}, 600, 400);
        tmpl.handler = handler;
        UiWindow* window = Ui_CreateWindow(&tmpl, nullptr);
        UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
        int32_t top = 0;
        for (int32_t id : ids) {
            UiElement* element = Ui_NewChild(client);
            element->id = id;
            element->rect = {0, top, 299, top + 11};
            top += 12;
        }
        return window;
    }
    // Calls the handler directly with no event queue. An id of 0 sends no element, and value
    // carries a slider's position.
    void Send(int32_t code, int32_t id = 0, int32_t value = 0) {
        UiEvent event;
        event.code = code;
        event.window = window;
        event.element = id ? Ui_FindWindowElement(window, id) : nullptr;
        event.value = value;
        window->handler(&event);
    }
    std::string Text(int32_t id) const { return std::string(Ui_ElementText(Ui_FindWindowElement(window, id))); }
    // Town's troops, sailors, gunners; then the fleet's.
    std::array<std::string, 6> Counts() const { return {Text(47), Text(48), Text(49), Text(50), Text(51), Text(52)}; }
    // EF_STATE2 marks a toggled or selected element.
    bool Selected(UiWindow* in, int32_t id) const { return Ui_FindWindowElement(in, id)->flags & EF_STATE2; }

    TestPortFleet fleet;
    ShipObject* flagship = nullptr;
    UiWindow* window = nullptr;
};

TEST_F(RecruitPanelTest, OpeningShowsTheTownsMenTheFleetsAndTheFirstCandidate) {
    Send(UIEV_OPENED);
    // The fleet's troops show 2, the quay's two, because the brig carries none.
    EXPECT_EQ(Counts(), (std::array<std::string, 6>{"5", "6", "0", "2", "100", "0"}));
    EXPECT_EQ(Text(42), gTownNames[kRecruitPlace]);
    EXPECT_EQ(Text(58), "Ville");
    EXPECT_EQ(Text(59), "Flotte");
    EXPECT_EQ(Text(43), "Ana Vaz");
    // "1-3" means the first of three candidates. Below, element 60 shows Ana's skills[1], 61
    // skills[4], 62 skills[2], 63 skills[0] and 64 skills[3].
    EXPECT_EQ(Text(65), "1-3");
    // Skills 2, 5, 3, 1, 4 in elements 60..64.
    EXPECT_EQ((std::array<std::string, 5>{Text(60), Text(61), Text(62), Text(63), Text(64)}),
              (std::array<std::string, 5>{"2", "5", "3", "1", "4"}));
    EXPECT_EQ(Text(46), "Recruter cet officier");
    EXPECT_FALSE(Selected(window, 46));
    EXPECT_TRUE(Selected(gScreenRootWindow, kRecruitItem));
    EXPECT_FALSE(Selected(gScreenRootWindow, 10));
}

TEST_F(RecruitPanelTest, ButtonsAndSlidersMoveOnlyTheMenOfThisVisitAndClosingPutsThemOnTheQuay) {
    Send(UIEV_OPENED);
    Send(UIEV_ACTIVATED, 20);  // hire two troops
    Send(UIEV_ACTIVATED, 20);
    // Send-backs undo only the two hired this visit, so the third changes nothing and the fleet
    // keeps its 2.
    for (int i = 0; i < 3; ++i) Send(UIEV_ACTIVATED, 10);  // send back both; the troops of before stay
    EXPECT_EQ(Counts(), (std::array<std::string, 6>{"5", "6", "0", "2", "100", "0"}));
    Send(UIEV_ACTIVATED, 20);
    Send(UIEV_ACTIVATED, 12);  // no gunner was hired
    Send(UIEV_ACTIVATED, 22);  // the town has no gunners
    EXPECT_EQ(Counts(), (std::array<std::string, 6>{"4", "6", "0", "3", "100", "0"}));
    // A slider's value is the number hired this visit. At 4 the town's sailors go from 6 to 2 and
    // the fleet's from 100 to 104.
    Send(UIEV_ACTIVATED, 31, 4);  // the sailors' slider to four hired
    Send(UIEV_ACTIVATED, 31, 9);  // more than the town offers: ignored
    EXPECT_EQ(Counts(), (std::array<std::string, 6>{"4", "2", "0", "3", "104", "0"}));
    EXPECT_EQ(gRecruitVisit.sliders[kRecruitSailors]->value, 4) << "the slider shows the men hired";
    Send(UIEV_ACTIVATED, 31, 1);  // back to one
    EXPECT_EQ(Counts(), (std::array<std::string, 6>{"4", "5", "0", "3", "101", "0"}));

    // Closing hands the visit's men over once: 2 + 1 troops and 1 sailor on the quay.
    Send(UIEV_CLOSE_REQUEST);
    Send(UIEV_CLOSE_REQUEST);  // a second request adds nothing
    EXPECT_EQ(gDockPool.troops, 3u);
    EXPECT_EQ(gDockPool.sailors, 1u);
    EXPECT_EQ(gDockPool.gunners, 0u);
    EXPECT_EQ(flagship->sailors, 100) << "the men hired wait on the quay";
    EXPECT_EQ(Town().menForHire[kRecruitHireWord[kRecruitTroops]], 4);
    EXPECT_EQ(Town().menForHire[kRecruitHireWord[kRecruitSailors]], 5);
    EXPECT_EQ(gCampaign.morale, 52) << "one troop and one sailor over a hundred men";
}

TEST_F(RecruitPanelTest, PickedCandidatesBecomeOfficersOnTheQuayAndTheOthersStayInOrder) {
    Send(UIEV_OPENED);
    // Button 46 toggles the shown candidate, 45 shows the next and 44 the previous.
    Send(UIEV_ACTIVATED, 46);  // Ana
    EXPECT_TRUE(Selected(window, 46));
    Send(UIEV_ACTIVATED, 45);
    EXPECT_EQ(Text(43), "Luis Paz");
    EXPECT_EQ(Text(65), "2-3");
    EXPECT_FALSE(Selected(window, 46)) << "the toggle follows the candidate shown";
    Send(UIEV_ACTIVATED, 45);
    Send(UIEV_ACTIVATED, 45);  // past the last: stays on it
    EXPECT_EQ(Text(43), "Rui Sol");
    Send(UIEV_ACTIVATED, 46);  // Rui
    Send(UIEV_ACTIVATED, 44);
    Send(UIEV_ACTIVATED, 46);  // Luis, then not
    Send(UIEV_ACTIVATED, 46);
    Send(UIEV_ACTIVATED, 44);
    EXPECT_TRUE(Selected(window, 46)) << "Ana is still picked";

    // Ana and Rui go to the quay in the order they were shown, and Luis is left as the town's only
    // candidate.
    Send(UIEV_CLOSE_REQUEST);
    EXPECT_EQ(gDockPool.officers, 2);
    ASSERT_EQ(gDockPool.people.size(), 2u);
    EXPECT_STREQ(Land_AsUnit(Spoils_PersonAt(gDockPool, 0))->name, "Ana Vaz");
    ASSERT_EQ(Town().people.size(), 1u);
    EXPECT_STREQ(Town().people[0].name, "Luis Paz");
    EXPECT_EQ(gCampaign.morale, 51) << "the first officer raises it by 0, the second by 1";
}

TEST_F(RecruitPanelTest, ThreeOfficersRaiseTheMoraleByZeroOneAndTwo) {
    Send(UIEV_OPENED);
    // Each round picks the shown candidate and moves on. The last move stays on Rui, who was
    // already picked. The morale rises by 0 + 1 + 2.
    for (int i = 0; i < 3; ++i) {
        Send(UIEV_ACTIVATED, 46);
        Send(UIEV_ACTIVATED, 45);
    }
    Send(UIEV_CLOSE_REQUEST);
    EXPECT_EQ(gDockPool.officers, 3);
    EXPECT_TRUE(Town().people.empty());
    EXPECT_EQ(gCampaign.morale, 53);
}

TEST_F(RecruitPanelTest, ATownWithoutCandidatesShowsBlanksAndADisabledToggle) {
    Town().people.clear();
    Send(UIEV_OPENED);
    EXPECT_TRUE(Ui_FindWindowElement(window, 46)->flags & EF_DISABLED);
    // With no candidate to show, each field shows a single space and next does nothing.
    for (int32_t id : {43, 60, 61, 62, 63, 64, 65}) EXPECT_EQ(Text(id), " ") << id;
    Send(UIEV_ACTIVATED, 45);
    Send(UIEV_CLOSE_REQUEST);
    EXPECT_EQ(gDockPool.officers, 0);
}

// With no sailors aboard, neither ship can sail. The town's single sailor is shown as 3, the
// sloop's crew, and closing leaves the town that 3.
TEST_F(RecruitPanelTest, AFleetThatCannotSailIsOfferedTheCrewOfItsSmallestShip) {
    flagship->sailors = 0;
    fleet.AddShip(CLASS_SLOOP);  // needs 3 sailors; the brig 11
    Town().menForHire[kRecruitHireWord[kRecruitSailors]] = 1;
    Send(UIEV_OPENED);
    EXPECT_EQ(Text(48), "3");
    Send(UIEV_CLOSE_REQUEST);
    EXPECT_EQ(Town().menForHire[kRecruitHireWord[kRecruitSailors]], 3);
}

class RecruitFleetTest : public PortFleetFixture {};

// Men are taken one a ship a round in fleet order, skipping empty ships. Taking stops as soon as
// the count is met, or after a round that finds nobody. Taking 3 from {3, 1, 0}: the first round
// takes 1 from each of the first two ships and the second round 1 from the first, leaving {1, 0,
// 0}.
TEST_F(RecruitFleetTest, MenAreTakenOneAShipARoundAndAnEmptyRoundEndsIt) {
    const struct {
        int32_t n;
        std::array<int32_t, 3> before;
        std::array<int32_t, 3> after;
    } cases[] = {
        {3, {3, 1, 0}, {1, 0, 0}},
        {2, {3, 1, 5}, {2, 0, 5}},
        {10, {2, 1, 1}, {0, 0, 0}},  // the fleet holds fewer than asked: it stops when empty
        {0, {2, 1, 1}, {2, 1, 1}},
    };
    std::array<ShipObject*, 3> ships = {AddShip(CLASS_BRIG), AddShip(CLASS_BRIG), AddShip(CLASS_SLOOP)};
    for (const auto& c : cases) {
        for (size_t i = 0; i < ships.size(); ++i) ships[i]->sailors = c.before[i];
        Recruit_TakeMenFromFleet(c.n, kRecruitSailors);
        EXPECT_EQ((std::array<int32_t, 3>{ships[0]->sailors, ships[1]->sailors, ships[2]->sailors}), c.after)
            << "taking " << c.n;
    }
    ships[0]->troops = 4;
    Ship_AddGunners(ships[0], 4);
    Recruit_TakeMenFromFleet(2, kRecruitTroops);
    Recruit_TakeMenFromFleet(1, kRecruitGunners);
    // Kind 3 is none of the three kinds, so nothing is taken.
    Recruit_TakeMenFromFleet(1, 3);  // no such kind
    EXPECT_EQ(ships[0]->troops, 2);
    EXPECT_EQ(ships[0]->gunners, 3);
}

TEST_F(RecruitFleetTest, TheHintNamesTheFirstKindTheFleetLacksAndTheTownOffers) {
    ShipObject* brig = AddShip(CLASS_BRIG);  // least crew 11; four gunners a cannon
    brig->guns = 2;
    brig->sailors = 11;
    brig->gunners = 8;
    brig->troops = 11;
    // One man of each kind offered by the town. The brig has enough of every kind, so no hint is
    // given.
    const std::array<uint16_t, 3> all = {1, 1, 1};
    EXPECT_EQ(Recruit_HintClip(all), nullptr);
    brig->troops = 10;
    EXPECT_STREQ(Recruit_HintClip(all), "gfx/ad/sm/smmarin.smk");
    // As these cases order them, sailors are named before gunners and gunners before troops. The
    // gunner hint appears only once the quay holds a cannon.
    brig->gunners = 7;
    EXPECT_STREQ(Recruit_HintClip(all), "gfx/ad/sm/smmarin.smk") << "the quay has no cannons to want gunners for";
    gDockPool.cannons = 1;
    EXPECT_STREQ(Recruit_HintClip(all), "gfx/ad/sm/smgun.smk");
    // A kind the town offers none of is passed over for the next kind lacking.
    EXPECT_STREQ(Recruit_HintClip({1, 1, 0}), "gfx/ad/sm/smmarin.smk") << "no gunners offered";
    brig->sailors = 10;
    EXPECT_STREQ(Recruit_HintClip(all), "gfx/ad/sm/smsail.smk");
    // The brig's 10 sailors with the quay's 11 make its crew, so the hint moves on to gunners.
    gDockPool.sailors = 11;
    EXPECT_STREQ(Recruit_HintClip(all), "gfx/ad/sm/smgun.smk") << "the quay holds a crew";
    EXPECT_EQ(Recruit_HintClip({0, 0, 0}), nullptr);
}

TEST_F(RecruitFleetTest, TheLeastCrewIsOfferedOnlyWhenNoShipCanSailWithTheQuaysSailors) {
    ShipObject* brig = AddShip(CLASS_BRIG);
    AddShip(CLASS_SLOOP);
    // No ship can sail. With 0 the smallest crew, the sloop's 3, is offered, and a higher 7 comes
    // back as 7. Once the brig's 9 and the quay's 2 make its 11, nothing more is offered.
    EXPECT_EQ(Recruit_LeastSailorsOffered(0), 3);
    EXPECT_EQ(Recruit_LeastSailorsOffered(7), 7);
    gDockPool.sailors = 2;
    brig->sailors = 9;  // 9 + 2 make the brig's 11
    EXPECT_EQ(Recruit_LeastSailorsOffered(0), 0);
}
}  // namespace
