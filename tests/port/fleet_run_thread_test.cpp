// The fleet panel in the real main loop over the demo folder (threads, fake clock): a new game
// whose fleet has a second ship sails into a demo town's port and opens "FLOTTE"; the slots, the
// gauges and the quay list show (a golden); unloading everything puts the men and stores on the
// quay; cannons and munitions go aboard by a held arrow, the step growing on the fake clock;
// loading everything leaves the ship without an officer unable to sail, as the message says; a
// captain and a new flagship are chosen, the flagship taking the lead when the panel closes;
// "Détruire" abandons what lies on the quay; the logbook's fleet, ship and crew pages show (a
// golden); a save after the moves loads and saves again to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/logbook.h"
#include "port/fleet_panel.h"
#include "port/port_windows.h"
#include "runtime/goods.h"
#include "runtime/land_records.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_contents_list.h"
#include "ships/ship_create.h"
#include "ships/ship_stores.h"
#include "tests/port/port_run_fixture.h"

namespace fleet_run {
using namespace port_run;

// The toolkit's auto-repeat delay, and a millisecond past it.
constexpr uint32_t kRepeatDelay = 200;
constexpr uint32_t kPastRepeat = kRepeatDelay + 1;
constexpr int32_t kCannotSailText = 0;
constexpr int32_t kCannotSailOk = 1;
constexpr int32_t kDestroyYes = 2;
constexpr int32_t kShipInfoFlagship = 11111;
constexpr int32_t kShipInfoList = 20000;
constexpr int32_t kLogbookFirstShip = 108;
constexpr int32_t kCrewSailors = 1;
constexpr size_t kRightButton = 1;
constexpr uint8_t kSecondClass = CLASS_SLOOP;
constexpr const char* kSecondName = "Ranger";
constexpr int32_t kSecondShipCannons = 4;

struct Holdings {
    int32_t troops;
    int32_t sailors;
    int32_t muskets;
    uint32_t quayTroops;
    uint32_t quaySailors;
    uint32_t quayMuskets;
};

ShipObject* Flagship() { return Ship_From(Camp_LiveFlagship()); }

Holdings HoldingsNow() {
    LockGuard lock(gUiLock);
    const ShipObject* ship = Flagship();
    return {ship->troops, ship->sailors, ship->muskets, gDockPool.troops, gDockPool.sailors, gDockPool.muskets};
}

// Every ship's load is what a fresh count makes of what it holds.
void ExpectFreshLoads() {
    LockGuard lock(gUiLock);
    for (ShipObject* ship : Port_FleetShips()) {
        const int32_t load = ship->load;
        Ship_RecomputeLoad(ship);
        EXPECT_EQ(ship->load, load) << ship->name.data();
    }
}

// A second ship of the player's side joins the new game's fleet, as a purchase or a prize would.
// The second ship carries cannons of its own: with the flagship's, the quay holds enough for the
// held arrow's steps to grow to 5.
void JoinSecondShip() {
    ShipObject* ship = Ship_Create(kSecondClass, kSidePlayer);
    ASSERT_NE(ship, nullptr);
    std::snprintf(ship->name.data(), ship->name.size(), "%s", kSecondName);
    Ship_AddGuns(ship, kSecondShipCannons);
    Fleet_Join(ship, Flagship());
}

// The quay list's row of an item; with item -1 its category's row.
const UiElement* QuayRow(int32_t category, int32_t item) {
    const std::vector<PanelCell>& cells = FleetMgr_Cells(category);
    if (cells.empty() || !cells.front().row) return nullptr;
    if (item < 0) return cells.front().row->parent;
    return item < static_cast<int32_t>(cells.size()) ? cells[static_cast<size_t>(item)].row : nullptr;
}

UiElement* PanelElement(int32_t id) { return Ui_FindLayoutElement(gFleetPanel.window, id); }

PortWindowId ShipInfoWindow(int32_t slot) { return static_cast<PortWindowId>(PW_SHIP_INFO_FIRST + slot); }

// The officer rows of a slot's ship information window, in list order.
std::vector<UiElement*> OfficerRows(int32_t slot) {
    std::vector<UiElement*> rows;
    UiElement* list = Ui_FindLayoutElement(Port_Window(ShipInfoWindow(slot)), kShipInfoList);
    UiElement* container = list ? Ui_FindElement(list->firstChild, list->childCount, UIID_LIST, false) : nullptr;
    UiElement* category =
        container ? Ui_FindElement(container->firstChild, container->childCount, SC_OFFICERS, false) : nullptr;
    UiElement* row = category ? category->firstChild : nullptr;
    for (int32_t n = 0; row && n < category->childCount; ++n, row = row->next)
        if (row->flags & EF_LIST_ROW) rows.push_back(row);
    return rows;
}

// The officer a row stands for: its ship's officers in the people chain's order.
WorldObject* OfficerOfRow(int32_t slot, size_t row) {
    const std::vector<WorldObject*> officers = FleetMgr_PersonsAboard(gFleetPanel.ships[slot], QC_OFFICERS);
    return row < officers.size() ? officers[row] : nullptr;
}

class FleetRunTest : public PortRun {
protected:
    void ClickQuayRow(int32_t category, int32_t item) {
        ASSERT_NO_FATAL_FAILURE(ClickElement([category, item] { return QuayRow(category, item); }));
    }

    void ClickWindow(PortWindowId id, int32_t element) {
        ASSERT_NO_FATAL_FAILURE(ClickElement([id, element]() -> const UiElement* {
            UiWindow* window = Port_Window(id);
            return window && (window->flags & WF_OPEN) ? Ui_FindLayoutElement(window, element) : nullptr;
        }));
    }

    void CloseShipInfo(int32_t slot) {
        ASSERT_NO_FATAL_FAILURE(
            ClickElement([slot] { return Ui_FindWindowElement(Port_Window(ShipInfoWindow(slot)), UIID_CLOSE); }));
        EXPECT_FALSE(PortWindowOpen(ShipInfoWindow(slot)));
    }

    bool PortWindowOpen(PortWindowId id) {
        LockGuard lock(gUiLock);
        const UiWindow* window = Port_Window(id);
        return window && (window->flags & WF_OPEN);
    }

    // Holds the left button on a fleet panel element and lets the auto-repeat move it `repeats`
    // times more. The fake clock alone times the repeats: the display thread and the frames,
    // which advance it too, stand still meanwhile, so each delay passed gives one repeat. The
    // amount's change at each move, in order.
    std::vector<int64_t> Hold(int32_t id, int repeats, const std::function<int64_t()>& amount) {
        std::vector<int64_t> moves;
        ClipRect r{};
        {
            LockGuard lock(gUiLock);
            EXPECT_TRUE(Ui_ElementRect(PanelElement(id), &r)) << id;
        }
        Disp_SuspendThread();
        int64_t last = Read<int64_t>(amount);
        PressAt(r.left + 3, r.top + 3);
        for (int n = 0; n <= repeats; ++n) {
            if (n > 0) driver.clock.Advance(kPastRepeat);
            const bool moved = WaitForInput([&amount, last] {
                LockGuard lock(gUiLock);
                return amount() != last;
            });
            EXPECT_TRUE(moved) << "move " << n;
            if (!moved) break;
            const int64_t now = Read<int64_t>(amount);
            moves.push_back(now - last);
            last = now;
        }
        Release();
        Disp_ResumeThread();
        return moves;
    }
};

TEST_F(FleetRunTest, TheFleetPanelMovesLoadsChoosesAFlagshipAndTheLogbookShowsTheFleet) {
    ASSERT_NO_FATAL_FAILURE(SailIntoPort(JoinSecondShip));
    ASSERT_NO_FATAL_FAILURE(Choose(SB_FLEET));
    ASSERT_TRUE(WindowOpen("Fleet"));

    SCOPED_TRACE("FLOTTE: a slot for each ship, the gauges and the quay's categories");
    EXPECT_EQ(ElementText("Fleet", FleetMgr_SlotId(0, FS_NAME)), "Revenge");
    EXPECT_EQ(ElementText("Fleet", FleetMgr_SlotId(1, FS_NAME)), kSecondName);
    EXPECT_EQ(Read<size_t>([] { return gFleetPanel.ships.size(); }), 2u);
    for (int32_t category : {QC_CARGO, QC_ARMS, QC_CREW, QC_PESOS, QC_BOATS})
        EXPECT_NE(Read<const UiElement*>([category] { return QuayRow(category, -1); }), nullptr) << category;
    ASSERT_FALSE(driver.RunFrames(4));
    ExpectArea("fleet_panel.bmp", kDemoPortPanelRect);

    SCOPED_TRACE("Débarquer sur le quai, nothing selected: every man and store goes ashore");
    const Holdings aboard = HoldingsNow();
    ASSERT_GT(aboard.troops + aboard.sailors, 0);
    ASSERT_NO_FATAL_FAILURE(Click("Fleet", FP_UNLOAD_ALL));
    const Holdings ashore = HoldingsNow();
    EXPECT_EQ(ashore.troops, 0);
    EXPECT_EQ(ashore.quayTroops, aboard.quayTroops + static_cast<uint32_t>(aboard.troops));
    EXPECT_EQ(ashore.quayMuskets, aboard.quayMuskets + static_cast<uint32_t>(aboard.muskets));
    ASSERT_NO_FATAL_FAILURE(ExpectFreshLoads());

    SCOPED_TRACE("cannons by the held arrow of the first slot: steps of 1, 1, 3 and 5");
    ASSERT_NO_FATAL_FAILURE(ClickQuayRow(QC_ARMS, -1));
    ASSERT_NO_FATAL_FAILURE(ClickQuayRow(QC_ARMS, QA_CANNONS));
    const auto cannons = [] { return int64_t{Flagship()->guns}; };
    EXPECT_EQ(Hold(FleetMgr_SlotId(0, FS_LOAD), 3, cannons), (std::vector<int64_t>{1, 1, 3, 5}));
    EXPECT_EQ(Read<int32_t>([] { return gFleetPanel.step; }), 1) << "letting go starts the steps again";

    SCOPED_TRACE("munitions by the held arrows: a ton a move aboard, the steps of the arrow ashore");
    ASSERT_NO_FATAL_FAILURE(ClickQuayRow(QC_ARMS, QA_MUNITIONS));
    EXPECT_FALSE(Read<bool>([] { return FleetMgr_Cells(QC_ARMS)[QA_CANNONS].selected != 0; }));
    const auto munitions = [] { return int64_t{Flagship()->munitions}; };
    EXPECT_EQ(Hold(FleetMgr_SlotId(0, FS_LOAD), 3, munitions),
              (std::vector<int64_t>{kLoadPerTon, kLoadPerTon, kLoadPerTon, kLoadPerTon}));
    EXPECT_EQ(Hold(FleetMgr_SlotId(0, FS_UNLOAD), 1, munitions), (std::vector<int64_t>{-kLoadPerTon, -kLoadPerTon}));
    ASSERT_NO_FATAL_FAILURE(ExpectFreshLoads());

    SCOPED_TRACE("the officers back aboard the first ship, one by one by its arrow");
    ASSERT_NO_FATAL_FAILURE(ClickQuayRow(QC_ARMS, QA_MUNITIONS));
    ASSERT_NO_FATAL_FAILURE(ClickQuayRow(QC_ARMS, -1));
    const size_t ashoreOfficers = Read<size_t>([] { return FleetMgr_Cells(QC_OFFICERS).size(); });
    ASSERT_GE(ashoreOfficers, 2u);
    ASSERT_NO_FATAL_FAILURE(ClickQuayRow(QC_OFFICERS, -1));
    for (size_t n = 0; n < ashoreOfficers; ++n) {
        ASSERT_NO_FATAL_FAILURE(ClickQuayRow(QC_OFFICERS, 0));
        ASSERT_NO_FATAL_FAILURE(Click("Fleet", FleetMgr_SlotId(0, FS_LOAD)));
    }
    EXPECT_EQ(Read<size_t>([] { return FleetMgr_Cells(QC_OFFICERS).size(); }), 0u);
    EXPECT_EQ(Read<int32_t>([] { return gFleetPanel.ships[0]->officers; }), static_cast<int32_t>(ashoreOfficers));

    SCOPED_TRACE("Embarquer, nothing selected: the ship without an officer cannot sail");
    ASSERT_NO_FATAL_FAILURE(Click("Fleet", FP_LOAD_ALL));
    ASSERT_TRUE(PortWindowOpen(PW_CANNOT_SAIL));
    EXPECT_EQ(
        Read<std::string>([] {
            return std::string(Ui_ElementText(Ui_FindLayoutElement(Port_Window(PW_CANNOT_SAIL), kCannotSailText)));
        }),
        std::string(kSecondName) + ",   ne peut appareiller.");
    EXPECT_EQ(Read<int32_t>([] { return gFleetPanel.ships[1]->officers; }), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectFreshLoads());
    ASSERT_NO_FATAL_FAILURE(ClickWindow(PW_CANNOT_SAIL, kCannotSailOk));
    EXPECT_FALSE(PortWindowOpen(PW_CANNOT_SAIL));

    SCOPED_TRACE("the second ship's information: Vaisseau amiral, shown by its marker when the window closes");
    ShipObject* const revenge = Read<ShipObject*>([] { return gFleetPanel.ships[0]; });
    ShipObject* const second = Read<ShipObject*>([] { return gFleetPanel.ships[1]; });
    ASSERT_NO_FATAL_FAILURE(ClickElement([] { return PanelElement(FP_MARKER + 1); }, kRightButton));
    ASSERT_TRUE(PortWindowOpen(ShipInfoWindow(1)));
    ASSERT_NO_FATAL_FAILURE(ClickWindow(ShipInfoWindow(1), kShipInfoFlagship));
    EXPECT_EQ(Read<int32_t>([] { return gFleetPanel.newFlagship; }), 1);
    ASSERT_NO_FATAL_FAILURE(CloseShipInfo(1));
    EXPECT_FALSE(Read<bool>([] { return (PanelElement(FP_FLAGSHIP_MARKER + 1)->flags & EF_HIDDEN) != 0; }));
    EXPECT_EQ(Read<WorldObject*>([] { return gPlayerFlagship; }), Ship_Object(revenge)) << "not before the close";

    SCOPED_TRACE("the first ship's information: another of its officers made captain");
    ASSERT_NO_FATAL_FAILURE(ClickElement([] { return PanelElement(FP_MARKER + 0); }, kRightButton));
    ASSERT_TRUE(PortWindowOpen(ShipInfoWindow(0)));
    const size_t officers = Read<size_t>([] { return OfficerRows(0).size(); });
    ASSERT_GE(officers, 2u);
    const WorldObject* captain = Read<WorldObject*>([revenge] { return Ship_FindCaptain(revenge); });
    ASSERT_NE(captain, nullptr);
    size_t chosen = 0;
    while (chosen < officers && Read<WorldObject*>([chosen] { return OfficerOfRow(0, chosen); }) == captain) ++chosen;
    ASSERT_LT(chosen, officers);
    const WorldObject* newCaptain = Read<WorldObject*>([chosen] { return OfficerOfRow(0, chosen); });
    ASSERT_NO_FATAL_FAILURE(ClickElement([chosen] { return OfficerRows(0)[chosen]; }));
    EXPECT_EQ(Read<WorldObject*>([revenge] { return Ship_FindCaptain(revenge); }), newCaptain);
    ASSERT_NO_FATAL_FAILURE(CloseShipInfo(0));

    SCOPED_TRACE("the panel closed: the second ship leads the fleet");
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PICTURE));
    EXPECT_FALSE(WindowOpen("Fleet"));
    EXPECT_EQ(Read<WorldObject*>([] { return gPlayerFlagship; }), Ship_Object(second));
    EXPECT_TRUE(Read<bool>([second] { return (second->header.flags & OF_FLEET_LEADER) != 0; }));
    EXPECT_EQ(Read<size_t>([] { return Port_FleetShips().size(); }), 2u);
    ASSERT_TRUE(Until([] { return gSceneMode == 0 && gPortState.waitDays == 0; }));

    SCOPED_TRACE("a ton of rations ashore by a click of an arrow; Détruire and Oui abandon it, the men stay");
    ASSERT_NO_FATAL_FAILURE(Choose(SB_FLEET));
    ASSERT_TRUE(WindowOpen("Fleet"));
    EXPECT_EQ(ElementText("Fleet", FleetMgr_SlotId(0, FS_NAME)), kSecondName);
    ASSERT_NO_FATAL_FAILURE(ClickQuayRow(QC_CARGO, -1));
    ASSERT_NO_FATAL_FAILURE(ClickQuayRow(QC_CARGO, kGoodRations));
    ASSERT_NO_FATAL_FAILURE(Click("Fleet", FleetMgr_SlotId(1, FS_UNLOAD)));
    EXPECT_EQ(Read<float>([] { return gDockPool.goods[kGoodRations]; }), 1.0f);
    const auto quayMen = [] { return gDockPool.troops + gDockPool.gunners + gDockPool.sailors; };
    const uint32_t men = Read<uint32_t>(quayMen);
    ASSERT_NO_FATAL_FAILURE(Click("Fleet", FP_DESTROY));
    ASSERT_TRUE(PortWindowOpen(PW_DESTROY_DOCK));
    ASSERT_NO_FATAL_FAILURE(ClickWindow(PW_DESTROY_DOCK, kDestroyYes));
    EXPECT_FALSE(PortWindowOpen(PW_DESTROY_DOCK));
    EXPECT_EQ(Read<float>([] { return gDockPool.goods[kGoodRations]; }), 0.0f);
    EXPECT_EQ(Read<uint32_t>(quayMen), men);
    ASSERT_NO_FATAL_FAILURE(ExpectFreshLoads());
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PICTURE));
    ASSERT_TRUE(Until([] { return gSceneMode == 0 && gPortState.waitDays == 0; }));

    SCOPED_TRACE("the moves saved in port load and save again to the same bytes");
    ASSERT_NO_FATAL_FAILURE(ExpectSaveLoadSave(4, "port_fleet_ashore.sav"));
    EXPECT_EQ(Read<std::string>([] { return std::string(Flagship()->name.data()); }), kSecondName);
    EXPECT_EQ(Read<size_t>([] { return Port_FleetShips().size(); }), 2u);

    SCOPED_TRACE("JOURNAL: the logbook's fleet page (a golden), a ship's page and the crew page");
    ASSERT_NO_FATAL_FAILURE(OpenLogbookPage(LOGBOOK_FLEET, "Fleet"));
    EXPECT_NE(ElementText("Fleet", kLogbookFirstShip - 1).find(kSecondName), std::string::npos);
    ASSERT_FALSE(driver.RunFrames(4));
    ExpectArea("logbook_fleet.bmp", kLogbookPageRect);
    ASSERT_NO_FATAL_FAILURE(Click("Fleet", kLogbookFirstShip, kRightButton));
    ASSERT_TRUE(WindowOpen("ShipInformation"));
    EXPECT_NE(Read<std::string>([] {
                  return std::string(
                      Ui_ElementText(Ui_FindWindowElement(Test_FindOpenWindow("ShipInformation"), UIID_TITLE)));
              }).find(kSecondName),
              std::string::npos);
    ASSERT_NO_FATAL_FAILURE(Click("Background", LOGBOOK_CREW));
    ASSERT_TRUE(Until([] { return Test_FindOpenWindow("Crew") != nullptr; }));
    EXPECT_NE(ElementText("Crew", kCrewSailors), "");
    ASSERT_NO_FATAL_FAILURE(CloseLogbook());
}
}  // namespace fleet_run
