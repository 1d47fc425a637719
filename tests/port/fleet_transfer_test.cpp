// The fleet panel's transfers: the slots' arrows and browse buttons, and the three bulk buttons
// with their windows, on the demo layout.
#include <gtest/gtest.h>

#include <vector>

#include "ships/ship_boats.h"
#include "tests/port/fleet_fixture.h"

namespace {
TEST_F(FleetPanelTest, AHeldArrowMovesOneOneThreeFiveOnTheFakeClock) {
    // A galleon has room for all the sugar the held arrow moves, so space never limits the steps.
    ShipObject* ship = AddEmptyShip(CLASS_GALLEON);
    gDockPool.goods[kGoodSugar] = 100.0f;
    OpenFleet();
    ClickItem(QC_CARGO, kGoodSugar);
    ClipRect rect;
    // Slot 1 is the added ship (the flagship is slot 0); the arrow's centre is found from its
    // laid-out rectangle.
    ASSERT_TRUE(Ui_ElementRect(Own(FleetMgr_SlotId(1, FS_LOAD)), &rect));
    const int32_t x = (rect.left + rect.right) / 2;
    const int32_t y = (rect.top + rect.bottom) / 2;
    // A first poll with the button up, so that the next poll with it down counts as a fresh press.
    PollAt(x, y, 0);
    std::vector<float> steps;
    float before = ship->cargo[kGoodSugar];
    // The press moves the first step; each later poll comes after the fake clock advances by 201,
    // giving the 1, 1, 3, 5 sequence as the repeats build up.
    PollAt(x, y, 1);
    for (int n = 0; n < 4; ++n) {
        steps.push_back(ship->cargo[kGoodSugar] - before);
        before = ship->cargo[kGoodSugar];
        driver.clock.Advance(201);
        PollAt(x, y, 1);
    }
    EXPECT_EQ(steps, (std::vector<float>{1, 1, 3, 5}));
    PollAt(x, y, 0);
    // Releasing resets step to 1 and repeat to 0; currentShip stays on the ship whose arrow was
    // held.
    EXPECT_EQ(gFleetPanel.step, 1) << "releasing the arrow starts over";
    EXPECT_EQ(gFleetPanel.repeat, 0);
    EXPECT_EQ(gFleetPanel.currentShip, 1);
    // The stored load must still equal a recount of the cargo after many small moves.
    EXPECT_TRUE(LoadIsRecount(ship));
}

struct StepCase {
    const char* what;
    float onQuay;
    // The room left is roomTons * kLoadPerTon + roomExtra load units.
    int32_t roomTons;   // what the hold still takes, in whole tons plus the fraction below
    int32_t roomExtra;  // cargo units
    float moved;
    const char* clip;
};

// One tap of "Embarquer" on a good: a ton when it fits, the last fraction whole or not at all.
TEST_F(FleetPanelTest, AStepOfAGoodFitsTheHoldOrIsRefusedWithAClip) {
    // Three cases: 3 tons free, so a whole ton moves; 2047 units free, short of a ton, so nothing
    // moves and a clip is played; 1024 units free with half a ton on the quay, so the half ton
    // fits exactly.
    const StepCase cases[] = {
        {"a ton fits", 5.0f, 3, 0, 1.0f, nullptr},
        {"1 t refused", 5.0f, 0, 2047, 0.0f, "gfx/ad/qm/qmack7.smk"},
        {"the last half ton", 0.5f, 0, 1024, 0.5f, nullptr},
    };
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    for (const StepCase& c : cases) {
        // The clips and advisor slots are reset so each case's clip expectation depends only on
        // its own tap.
        Clips().clear();
        Advisor_ResetSlots(true);
        gDockPool.goods = {};
        gDockPool.goods[kGoodRum] = c.onQuay;
        ship->cargo = {};
        // The ship is emptied of cargo and guns and its load recounted before the room is set.
        Ship_RemoveGuns(ship, ship->guns);
        Ship_RecomputeLoad(ship);
        const int64_t room = int64_t{c.roomTons} * kLoadPerTon + c.roomExtra;
        // Munitions fill the hold up to the room wanted: for "a ton fits", capacity - load - 3 *
        // kLoadPerTon units are added, leaving exactly 3 tons.
        Ship_AddMunitions(ship, static_cast<int32_t>(Ship_LoadCapacity(ship) - ship->load - room));
        OpenFleet();
        ClickItem(QC_CARGO, kGoodRum);
        Tap(1, FS_LOAD);
        EXPECT_FLOAT_EQ(ship->cargo[kGoodRum], c.moved) << c.what;
        EXPECT_FLOAT_EQ(gDockPool.goods[kGoodRum], c.onQuay - c.moved) << c.what;
        // Either the expected clip was asked for, or no clip at all was played.
        EXPECT_EQ(c.clip ? Asked(c.clip) : Clips().empty(), true) << c.what;
        EXPECT_TRUE(LoadIsRecount(ship)) << c.what;
        // The munitions are removed so the next case starts from an empty hold.
        Ship_RemoveMunitions(ship, ship->munitions);
    }
}

TEST_F(FleetPanelTest, TheLastFractionThatDoesNotFitPlaysOneOfTwoClips) {
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    gDockPool.goods[kGoodRum] = 0.5f;
    // Leaves 1000 load units free, too few for the half ton on the quay, so nothing moves.
    Ship_AddMunitions(ship, static_cast<int32_t>(Ship_LoadCapacity(ship) - ship->load - 1000));
    OpenFleet();
    ClickItem(QC_CARGO, kGoodRum);
    Tap(1, FS_LOAD);
    EXPECT_FLOAT_EQ(ship->cargo[kGoodRum], 0.0f);
    ASSERT_EQ(Clips().size(), 1u);
    // Either of two clips is accepted, so the test does not depend on which one is chosen.
    EXPECT_TRUE(Clips()[0] == "gfx/ad/qm/qnospace.smk" || Clips()[0] == "gfx/ad/qm/qmack7.smk") << Clips()[0];
}

TEST_F(FleetPanelTest, OneActivationMovesAStepOfEverySelectedItemAndJewelsWeighNothing) {
    ShipObject* ship = AddEmptyShip(CLASS_GALLEON);
    gDockPool.goods[kGoodJewels] = 10.0f;
    gDockPool.cannons = 3;
    gDockPool.troops = 50;
    gDockPool.pesos = 500;
    gDockPool.munitions = 5000;
    OpenFleet();
    ClickItem(QC_CARGO, kGoodJewels);
    // The true argument adds each item to the selection instead of replacing it, so one tap steps
    // all five.
    ClickItem(QC_ARMS, QA_CANNONS, true);
    ClickItem(QC_ARMS, QA_MUNITIONS, true);
    ClickItem(QC_CREW, QM_TROOPS, true);
    ClickItem(QC_PESOS, 0, true);
    const int32_t load = ship->load;
    Tap(1, FS_LOAD);
    EXPECT_FLOAT_EQ(ship->cargo[kGoodJewels], 1.0f);
    EXPECT_EQ(ship->guns, 1);
    // Munitions move a whole kLoadPerTon per step, while cannons, troops, pesos and jewels move
    // one unit each.
    EXPECT_EQ(ship->munitions, kLoadPerTon) << "a ton of munitions a step";
    EXPECT_EQ(ship->troops, 1) << "the crew levels do not stop the arrows";
    EXPECT_EQ(ship->pesos, 1);
    // The load grows by one gun, one ton and one man; the jewels and pesos add nothing.
    EXPECT_EQ(ship->load, load + gTuning.gunWeight + kLoadPerTon + gTuning.manWeight) << "jewels weigh nothing";
    EXPECT_EQ(QuantityOf(QC_ARMS, QA_CANNONS), "2");
    // The quay's quantities update at once: 3 cannons become 2 and 500 pesos become $499.
    EXPECT_EQ(QuantityOf(QC_PESOS, 0), "$499");
    Tap(1, FS_UNLOAD);
    EXPECT_FLOAT_EQ(ship->cargo[kGoodJewels], 0.0f);
    EXPECT_EQ(ship->guns, 0);
    EXPECT_EQ(ship->troops, 0);
    EXPECT_EQ(ship->munitions, 0) << "a ton back, all of it";
    // The whole ton of munitions goes back, so the quay is again at 5000.
    EXPECT_EQ(gDockPool.munitions, 5000.0f);
    EXPECT_TRUE(LoadIsRecount(ship));
    Tap(1, FS_UNLOAD);
    // The ship holds no cannon now, so this unload tap deselects the cell instead of moving
    // anything.
    EXPECT_FALSE(Selected(QC_ARMS, QA_CANNONS)) << "a cell whose source is empty is deselected";
}

TEST_F(FleetPanelTest, ABoatLeavesOnlyAShipThatCarriesOne) {
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    // A boat count with no boats aboard: unloading moves nothing and deselects the cell.
    ship->boatCount = 2;  // a count without boats aboard, as a hostile record gives it
    OpenFleet();
    ClickItem(QC_BOATS, 0);
    Tap(1, FS_UNLOAD);
    EXPECT_EQ(gDockPool.boatCount, 0);
    EXPECT_FALSE(Selected(QC_BOATS, 0));
    ship->boatCount = 0;
    // A real boat aboard, with the load recounted, lets the boat go to the quay and back.
    ASSERT_NE(Ship_AddBoat(ship), nullptr);
    Ship_RecomputeLoad(ship);
    ClickItem(QC_BOATS, 0);
    Tap(1, FS_UNLOAD);
    EXPECT_EQ(gDockPool.boatCount, 1);
    EXPECT_EQ(ship->boatCount, 0u);
    Tap(1, FS_LOAD);
    EXPECT_EQ(ship->boatCount, 1u);
    EXPECT_EQ(gDockPool.boatCount, 0);
    EXPECT_TRUE(LoadIsRecount(ship));
}

TEST_F(FleetPanelTest, PersonsGoAboardTheTappedShipAndComeBackByTheShownPerson) {
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    WorldObject* first = QuayPerson(kUnitPirateOfficer, "Jean Bart");
    // Two quay persons share a name, so the boarding must follow the clicked cell's own object.
    WorldObject* second = QuayPerson(kUnitPirateOfficer, "Jean Bart");
    OpenFleet();
    // Cell index 1 is the second person.
    ClickItem(QC_OFFICERS, 1);
    Tap(1, FS_LOAD);
    EXPECT_EQ(Ship_OfPerson(second), ship) << "the cell's own person, not the first of that name";
    EXPECT_EQ(Ship_OfPerson(first), nullptr);
    EXPECT_EQ(ship->officers, 1);
    // The ship had no captain, so the boarded officer becomes captain.
    EXPECT_TRUE(second->flags & PF_CAPTAIN);
    ASSERT_EQ(FleetMgr_Cells(QC_OFFICERS).size(), 1u);
    EXPECT_EQ(FleetMgr_Cells(QC_OFFICERS)[0].row->id, 400);
    // The slot shows the person as an initial and a surname.
    EXPECT_EQ(SlotText(1, FS_AMOUNT), "J. Bart");
    Tap(1, FS_UNLOAD);
    EXPECT_EQ(Ship_OfPerson(second), nullptr);
    EXPECT_EQ(gDockPool.officers, 2);
    EXPECT_EQ(ship->officers, 0) << "the captain is chosen again";
    // Unloading the captain clears officers to 0 and sets OF_NO_CAPTAIN.
    EXPECT_TRUE(ship->header.flags & OF_NO_CAPTAIN);
    EXPECT_EQ(SlotText(1, FS_AMOUNT), "Aucun");
    EXPECT_TRUE(LoadIsRecount(ship));
}

TEST_F(FleetPanelTest, BrowsingStopsAtTheLastPersonAndShowsNoneBeforeTheFirst) {
    OfficerAboard(flagship, "Anne Bonny");
    OfficerAboard(flagship, "Jean Bart");
    OpenFleet();
    ToggleCategory(QC_OFFICERS);
    // The officer added last is shown first.
    EXPECT_EQ(SlotText(0, FS_AMOUNT), "J. Bart") << "the people chain's order";
    const struct {
        int32_t part;
        const char* shown;
    } steps[] = {{FS_NEXT, "A. Bonny"},  {FS_NEXT, "A. Bonny"},  {FS_PREVIOUS, "J. Bart"},
                 {FS_PREVIOUS, "Aucun"}, {FS_PREVIOUS, "Aucun"}, {FS_NEXT, "J. Bart"}};
    for (const auto& s : steps) {
        ActivateOwn(FleetMgr_SlotId(0, s.part));
        EXPECT_EQ(SlotText(0, FS_AMOUNT), s.shown);
    }
}

TEST_F(FleetPanelTest, UnloadingWithNothingSelectedEmptiesEveryShipWithItsMissionPersons) {
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    ship->cargo[kGoodSugar] = 3.5f;
    ship->pesos = 70;
    flagship->pesos = 30;
    OfficerAboard(ship, "Jean Bart");
    Ship_CarryMissionPerson(ship, MakeMissionPerson("Lettre"));
    Ship_AddBoat(ship);
    Ship_RecomputeLoad(ship);
    OpenFleet();
    // With nothing selected, unload-all moves every ship's contents straight to the quay without
    // opening a window.
    ReleaseOwn(FP_UNLOAD_ALL);
    for (ShipObject* s : {flagship, ship}) {
        EXPECT_EQ(s->load, 0);
        EXPECT_EQ(s->pesos, 0);
        EXPECT_EQ(Ship_CountPeople(s), 0);
    }
    // 70 + 30 pesos from the two ships.
    EXPECT_EQ(gDockPool.pesos, 100u);
    EXPECT_FLOAT_EQ(gDockPool.goods[kGoodSugar], 3.5f);
    EXPECT_EQ(gDockPool.missionPersonCount, 1);
    EXPECT_EQ(gDockPool.boatCount, 1);
    EXPECT_EQ(FleetMgr_Cells(QC_OBJECTS).size(), 1u);
    EXPECT_EQ(FleetMgr_Cells(QC_OFFICERS).size(), 1u);
    EXPECT_EQ(QuantityOf(QC_CREW, QM_SAILORS), std::to_string(gDockPool.sailors));
    // The unload-all plays a confirmation clip.
    EXPECT_TRUE(Asked("gfx/ad/qm/qmack1.smk"));
}

TEST_F(FleetPanelTest, UnloadingTheSelectionMovesOnlyTheSelectedQuantities) {
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    ship->cargo[kGoodSugar] = 3.0f;
    ship->cargo[kGoodRum] = 2.0f;
    OfficerAboard(ship, "Jean Bart");
    Ship_AddBoat(ship);
    Ship_RecomputeLoad(ship);
    OpenFleet();
    ClickItem(QC_CARGO, kGoodSugar);
    ClickItem(QC_BOATS, 0, true);
    // With a selection, unload-all opens a window instead; its button 2 moves only the selection.
    ReleaseOwn(FP_UNLOAD_ALL);
    ASSERT_TRUE(IsOpen(PW_FLEET_TO_DOCK));
    EXPECT_EQ(Text(PW_FLEET_TO_DOCK, 2), "S\xE9lection vers le quai");
    Release(PW_FLEET_TO_DOCK, 2);
    EXPECT_FALSE(IsOpen(PW_FLEET_TO_DOCK));
    EXPECT_FLOAT_EQ(ship->cargo[kGoodSugar], 0.0f);
    EXPECT_FLOAT_EQ(ship->cargo[kGoodRum], 2.0f);
    // The selection's boat stays aboard, and the officer is not selected, so it stays too.
    EXPECT_EQ(ship->boatCount, 1u) << "boats move only when everything goes";
    EXPECT_EQ(ship->officers, 1);
    EXPECT_FALSE(Selected(QC_CARGO, kGoodSugar));
    EXPECT_TRUE(LoadIsRecount(ship));

    ClickItem(QC_CARGO, kGoodRum);
    ReleaseOwn(FP_UNLOAD_ALL);
    // Button 1 of the same window moves everything, boats and officers included.
    Release(PW_FLEET_TO_DOCK, 1);
    EXPECT_EQ(ship->load, 0) << "everything";
    EXPECT_EQ(gDockPool.officers, 1);
    EXPECT_EQ(gDockPool.boatCount, 1);
}

TEST_F(FleetPanelTest, LoadingEverythingDirectlyChecksTheDepartureAndTheWeight) {
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    std::snprintf(ship->name.data(), ship->name.size(), "%s", "Sans Chef");
    gDockPool.goods[kGoodSugar] = 20.0f;
    gDockPool.sailors = 40;
    OpenFleet();
    // With nothing selected, load-all moves goods and crew at once, then checks the loads and
    // whether each ship can sail.
    ReleaseOwn(FP_LOAD_ALL);
    EXPECT_GT(ship->sailors, 0);
    EXPECT_TRUE(LoadIsRecount(ship));
    EXPECT_TRUE(LoadIsRecount(flagship));
    // The added ship has no officer, so the cannot-sail window names it.
    ASSERT_TRUE(IsOpen(PW_CANNOT_SAIL)) << "the second ship has no officer";
    EXPECT_EQ(Text(PW_CANNOT_SAIL, 0), "Sans Chef,   ne peut appareiller.");
}

TEST_F(FleetPanelTest, OneGoodIntoFullHoldsTakesOneRoundThenTheRemainder) {
    for (ShipObject* ship : {flagship, AddShip(CLASS_SLOOP)})
        Ship_AddMunitions(ship, static_cast<int32_t>(Ship_LoadCapacity(ship) - ship->load));
    gDockPool.goods[kGoodSugar] = 10.0f;
    gDockPool.sailors = 5;
    OpenFleet();
    ClickItem(QC_CARGO, kGoodSugar);
    ReleaseOwn(FP_LOAD_ALL);
    ASSERT_TRUE(IsOpen(PW_DOCK_TO_FLEET));
    EXPECT_EQ(Text(PW_DOCK_TO_FLEET, 2), "SELECTION VERS FLOTTE");
    // Button 2 loads only the selection; the sailors are not selected, so all five stay on the
    // quay.
    Release(PW_DOCK_TO_FLEET, 2);
    EXPECT_FALSE(IsOpen(PW_DOCK_TO_FLEET));
    EXPECT_FLOAT_EQ(gDockPool.goods[kGoodSugar], 10.0f);
    EXPECT_EQ(gDockPool.sailors, 5u) << "the remainder places only the selected kinds";
    // One entry per ship: -1 for each ship that took nothing in the round.
    EXPECT_EQ(gFleetPanel.roundResults[0], -1);
    EXPECT_EQ(gFleetPanel.roundResults[1], -1);
    EXPECT_FALSE(Selected(QC_CARGO, kGoodSugar));
    // No cannot-sail message follows a load made through this window.
    EXPECT_FALSE(IsOpen(PW_CANNOT_SAIL)) << "the window opens no message";
}

TEST_F(FleetPanelTest, LoadingTheSelectionSharesItAndBoardsThePersonsOnTheCurrentShip) {
    ShipObject* second = AddEmptyShip(CLASS_SLOOP);
    gDockPool.goods[kGoodRum] = 6.0f;
    gDockPool.cannons = 9;
    WorldObject* officer = QuayPerson(kUnitPirateOfficer, "Jean Bart");
    OpenFleet();
    // Activating own element 1 makes the second ship current, and the selected persons go aboard
    // the current ship.
    ActivateOwn(1);
    ClickItem(QC_CARGO, kGoodRum);
    ClickItem(QC_ARMS, QA_CANNONS, true);
    ClickItem(QC_OFFICERS, 0, true);
    ReleaseOwn(FP_LOAD_ALL);
    Release(PW_DOCK_TO_FLEET, 2);
    EXPECT_FLOAT_EQ(gDockPool.goods[kGoodRum], 0.0f);
    EXPECT_EQ(gDockPool.cannons, 0u);
    // The rum is shared over both ships, so only the total is checked.
    EXPECT_FLOAT_EQ(flagship->cargo[kGoodRum] + second->cargo[kGoodRum], 6.0f);
    EXPECT_EQ(Ship_OfPerson(officer), second);
    // The boarded officer's cell is removed from the quay list.
    EXPECT_TRUE(FleetMgr_Cells(QC_OFFICERS).empty());
    EXPECT_TRUE(LoadIsRecount(second));
    EXPECT_TRUE(LoadIsRecount(flagship));
}

// A share of 30 held from a give out of another pool does not carry into the selection's share-out:
// the quay's 30 pesos go 10, 10 and 10 over three ships.
TEST_F(FleetPanelTest, TheSelectionsPesosAreSharedByAShareOfTheirOwn) {
    const std::vector<ShipObject*> ships = {flagship, AddEmptyShip(CLASS_SLOOP), AddEmptyShip(CLASS_SLOOP)};
    SpoilsPool purse;
    purse.pesos = 90;
    // The give from the separate purse must leave nothing behind that changes the next share-out.
    ASSERT_EQ(Spoils_GivePesos(purse, flagship), kSpoilsGiven);
    std::vector<int32_t> before;
    // Each ship's pesos are noted after the give, so only the quay's share-out is measured below.
    for (const ShipObject* ship : ships) before.push_back(ship->pesos);
    gDockPool.pesos = 30;
    OpenFleet();
    ClickItem(QC_PESOS, 0);
    ReleaseOwn(FP_LOAD_ALL);
    Release(PW_DOCK_TO_FLEET, 2);
    for (size_t i = 0; i < ships.size(); ++i) EXPECT_EQ(ships[i]->pesos - before[i], 10) << i;
    EXPECT_EQ(gDockPool.pesos, 0u);
}

TEST_F(FleetPanelTest, AbandoningTheQuayKeepsMenPersonsAndPesosAndNoChangesNothing) {
    gDockPool.goods[kGoodSugar] = 4.0f;
    gDockPool.sailors = 12;
    gDockPool.pesos = 300;
    QuayPerson(kUnitPirateOfficer, "Jean Bart");
    Spoils_AddMissionPerson(gDockPool, MakeMissionPerson("Lettre"));
    OpenFleet();
    // Opening the destroy window takes the handler off the panel and leaves it null while the
    // question is shown.
    ActivateOwn(FP_DESTROY);
    ASSERT_TRUE(IsOpen(PW_DESTROY_DOCK));
    EXPECT_EQ(Panel()->handler, nullptr);
    // Button 3 answers no: the panel and side-bar handlers come back and the quay is untouched.
    Release(PW_DESTROY_DOCK, 3);
    EXPECT_EQ(Panel()->handler, FleetMgr_FleetPanelHandler);
    EXPECT_EQ(Port_Window(PW_SIDE_BAR)->handler, Port_SideBarHandler);
    EXPECT_FLOAT_EQ(gDockPool.goods[kGoodSugar], 4.0f) << "\"Non\" changes nothing";

    ActivateOwn(FP_DESTROY);
    // Button 2 destroys the goods but keeps the sailors, the pesos and the quay's officer; the
    // mission persons are destroyed.
    Release(PW_DESTROY_DOCK, 2);
    EXPECT_FALSE(IsOpen(PW_DESTROY_DOCK));
    EXPECT_EQ(Panel()->handler, FleetMgr_FleetPanelHandler);
    EXPECT_EQ(QuantityOf(QC_CARGO, kGoodSugar), "0");
    EXPECT_EQ(QuantityOf(QC_CREW, QM_SAILORS), "12");
    EXPECT_EQ(QuantityOf(QC_PESOS, 0), "$300") << "the kept pesos show";
    // The pesos header, whose contents are kept, and the emptied cargo header use different fonts,
    // 10 and 3.
    EXPECT_EQ(HeaderFont(QC_PESOS), 10u);
    EXPECT_EQ(HeaderFont(QC_CARGO), 3u);
    EXPECT_EQ(FleetMgr_Cells(QC_OFFICERS).size(), 1u);
    EXPECT_TRUE(FleetMgr_Cells(QC_OBJECTS).empty()) << "the destroyed mission persons lose their rows";
}
}  // namespace
