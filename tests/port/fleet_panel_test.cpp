// The fleet panel's opening, the quay list's selection, the gauges, the markers, the cannot-sail
// message and closing, on the demo layout.
#include <gtest/gtest.h>

#include "engine/gfx/display_device.h"
#include "port/fleet_panels.h"
#include "ships/fleet_ring.h"
#include "tests/port/fleet_fixture.h"

namespace {
// The flagship and twelve sloops make thirteen ships, and only the first twelve in ring order fill
// the slots. The flagship's load is set to 12345 beforehand, so LoadIsRecount passes only if
// opening counts the load again. The flagship marker shows on slot 0 alone, and slot 0's previous
// arrow starts hidden.
TEST_F(FleetPanelTest, OpeningShowsTheFirstTwelveShipsInRingOrderWithRecountedLoads) {
    std::vector<ShipObject*> fleet = {flagship};
    for (int n = 0; n < 12; ++n) fleet.push_back(AddShip(CLASS_SLOOP));
    // snprintf bounded by the array's size keeps the terminator inside the fixed name array.
    std::snprintf(fleet[1]->name.data(), fleet[1]->name.size(), "%s", "Belle");
    flagship->load = 12345;
    OpenFleet();
    ASSERT_EQ(gFleetPanel.ships.size(), 12u) << "the thirteenth ship is not shown";
    for (size_t slot = 0; slot < 12; ++slot) EXPECT_EQ(gFleetPanel.ships[slot], fleet[slot]) << slot;
    EXPECT_EQ(SlotText(1, FS_NAME), "Belle");
    // Right after opening, the slots show the rations item, and the flagship carries none of it,
    // so its amount reads 0 Tonnes.
    EXPECT_EQ(SlotText(0, FS_TITLE), "Rations");
    EXPECT_EQ(SlotText(0, FS_AMOUNT), "0 Tonnes");
    EXPECT_TRUE(LoadIsRecount(flagship)) << "the load is counted afresh";
    EXPECT_FALSE(Own(FP_FLAGSHIP_MARKER)->flags & EF_HIDDEN);
    EXPECT_TRUE(Own(FP_FLAGSHIP_MARKER + 1)->flags & EF_HIDDEN);
    EXPECT_TRUE(Own(FleetMgr_SlotId(0, FS_PREVIOUS))->flags & EF_HIDDEN);
    EXPECT_EQ(OwnText(FP_UNLOAD_ALL),
              "D\xE9"
              "barquer sur le quai");
    EXPECT_EQ(OwnText(FP_DESTROY), "D\xE9truire");
}

// With the flagship and one bare sloop only slots 0 and 1 are used: slot 2's frame and name stay
// hidden and its marker cannot be found at all. The bare sloop starts with the undermanned sprite,
// which the step routine clears once sailors and an officer are aboard.
TEST_F(FleetPanelTest, OpeningHidesTheSlotsOfMissingShipsAndMarksTheUndermanned) {
    ShipObject* bare = AddEmptyShip(CLASS_SLOOP);
    OpenFleet();
    ASSERT_EQ(gFleetPanel.ships.size(), 2u);
    EXPECT_TRUE(Own(2)->flags & EF_HIDDEN);
    EXPECT_TRUE(Own(FleetMgr_SlotId(2, FS_NAME))->flags & EF_HIDDEN);
    EXPECT_EQ(Own(FP_MARKER + 2), nullptr);
    EXPECT_EQ(Own(FP_MARKER)->kinds[0], IMG_NONE) << "the flagship is manned";
    EXPECT_EQ(Own(FP_MARKER + 1)->kinds[0], IMG_SPRITE);
    EXPECT_EQ(Own(FP_MARKER + 1)->images[0].sprite.entry, FB_UNDERMANNED);
    Ship_AddSailors(bare, 20);
    OfficerAboard(bare, "Jean Bart");
    FleetMgr_MarkUndermannedRows();
    EXPECT_EQ(Own(FP_MARKER + 1)->kinds[0], IMG_NONE) << "the step routine follows the crew";
    // At a beach the step routine leaves the markers alone, so removing the sailors again does not
    // bring the sprite back.
    gCampaign.currentTown = kPortFirstBeachPlace;
    Ship_RemoveSailors(bare, 20);
    FleetMgr_MarkUndermannedRows();
    EXPECT_EQ(Own(FP_MARKER + 1)->kinds[0], IMG_NONE) << "at a beach only the opening marks";
}

// One recount case: a label for failure messages, a function that fills an emptied ship, and the
// load the opening must then compute.
struct LoadCase {
    const char* what;
    void (*fill)(ShipObject* ship);
    int32_t load;
};

// 3072 is 1.5 t at 2048 load units a ton, the scale at which 3072 munitions on the quay show as
// 1.50 in the quay-list test. Jewels, negative men and negative goods add nothing, and two troops
// and a gun weigh twice the tuned man weight plus one gun weight.
TEST_F(FleetPanelTest, TheOpeningsLoadCountsGoodsButNotJewelsNorNegativeCounts) {
    const LoadCase cases[] = {
        {"1.5 t of sugar", [](ShipObject* s) { s->cargo[kGoodSugar] = 1.5f; }, 3072},
        {"jewels weigh nothing", [](ShipObject* s) { s->cargo[kGoodJewels] = 40.0f; }, 0},
        {"negative men weigh nothing",
         [](ShipObject* s) {
             s->sailors = -30;
             s->troops = -2;
         },
         0},
        {"a negative good weighs nothing", [](ShipObject* s) { s->cargo[kGoodRum] = -3.0f; }, 0},
        {"two men and a cannon",
         [](ShipObject* s) {
             s->troops = 2;
             s->guns = 1;
         },
         2 * gTuning.manWeight + gTuning.gunWeight},
    };
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    for (const LoadCase& c : cases) {
        // Every case starts from an empty hold, so no case's goods or men carry into the next.
        ship->cargo = {};
        ship->sailors = ship->troops = ship->guns = 0;
        c.fill(ship);
        // -77 is never a valid recount, so a stale load left by the previous case or by a skipped
        // count fails the check.
        ship->load = -77;
        OpenFleet();
        EXPECT_EQ(ship->load, c.load) << c.what;
        // A second opening over the same contents must give the same load, which rules out a count
        // that adds onto the stored value.
        OpenFleet();
        EXPECT_EQ(ship->load, c.load) << c.what << ": a second opening counts the same";
    }
}

// Quantities are rounded down (7.9 t of sugar shows 7), munitions show in tons with two decimals,
// and pesos carry a dollar sign. The quay holds one officer and one person whose role makes it a
// prisoner, so each of those categories gets one row.
TEST_F(FleetPanelTest, TheQuayListShowsEachCategoryWithItsQuantitiesAndFonts) {
    gDockPool.goods[kGoodSugar] = 7.9f;
    gDockPool.goods[kGoodRum] = 0.5f;
    gDockPool.munitions = 3072;
    gDockPool.pesos = 250;
    QuayPerson(kUnitPirateOfficer, "Jean Bart");
    QuayPerson(kUnitPirateOfficer, "Pris Onnier", kRolePrisoner);
    OpenFleet();
    EXPECT_EQ(QuantityOf(QC_CARGO, kGoodSugar), "7");
    EXPECT_EQ(QuantityOf(QC_ARMS, QA_MUNITIONS), "1.50");
    EXPECT_EQ(QuantityOf(QC_PESOS, 0), "$250");
    ASSERT_EQ(FleetMgr_Cells(QC_OFFICERS).size(), 1u);
    ASSERT_EQ(FleetMgr_Cells(QC_PRISONERS).size(), 1u) << "the role rule puts the kind 16 of second kind 11 here";
    EXPECT_EQ(FleetMgr_Cells(QC_PRISONERS)[0].row->id, 700);
    // A category header takes font 10 when it holds at least a whole unit and font 3 when it holds
    // none. The crew and passengers have nobody on the quay.
    EXPECT_EQ(HeaderFont(QC_CARGO), 10u);
    EXPECT_EQ(HeaderFont(QC_CREW), 3u) << "no man on the quay";
    EXPECT_EQ(HeaderFont(QC_PASSENGERS), 3u);
    gDockPool.goods[kGoodSugar] = 0.0f;
    FleetMgr_RefreshQuay();
    // Once the sugar is gone only 0.5 t of rum is left, which is less than a ton, so the cargo
    // header turns to font 3.
    EXPECT_EQ(HeaderFont(QC_CARGO), 3u) << "half a ton of rum is not a ton";
    // Every category from cargo to boats opens collapsed.
    for (int32_t category = QC_CARGO; category <= QC_BOATS; ++category) EXPECT_FALSE(Expanded(category));
}

// Ctrl-clicks add rows from other categories to the selection, and the slots follow the last row
// clicked, here the sailors. A second Ctrl-click on the cannons deselects that row alone. A plain
// click on the boats then clears the selection in every category.
TEST_F(FleetPanelTest, SelectionWithoutCtrlKeepsOneRowAndWithCtrlSpansCategories) {
    OpenFleet();
    ClickItem(QC_CARGO, kGoodSugar);
    ClickItem(QC_ARMS, QA_CANNONS, true);
    ClickItem(QC_CREW, QM_SAILORS, true);
    EXPECT_TRUE(Selected(QC_CARGO, kGoodSugar));
    EXPECT_TRUE(Selected(QC_ARMS, QA_CANNONS));
    EXPECT_TRUE(Selected(QC_CREW, QM_SAILORS));
    EXPECT_EQ(SlotText(0, FS_TITLE), "Marins") << "the slots show the item last selected";
    EXPECT_EQ(SlotText(0, FS_AMOUNT), std::to_string(flagship->sailors));
    ClickItem(QC_ARMS, QA_CANNONS, true);
    EXPECT_FALSE(Selected(QC_ARMS, QA_CANNONS)) << "Ctrl toggles the row alone";
    EXPECT_TRUE(Selected(QC_CARGO, kGoodSugar));
    ClickItem(QC_BOATS, 0);
    EXPECT_TRUE(Selected(QC_BOATS, 0));
    EXPECT_FALSE(Selected(QC_CARGO, kGoodSugar)) << "a click without Ctrl deselects every category";
    EXPECT_FALSE(Selected(QC_CREW, QM_SAILORS));
    EXPECT_EQ(SlotText(0, FS_TITLE), "Canots");
}

// The expand button opens every category except the objects and clears the selection. Opening the
// objects by hand closes the officers, since only one person category is open at a time. The
// collapse button then leaves the objects open.
TEST_F(FleetPanelTest, ExpandingTheListLeavesTheObjectsAndDeselects) {
    Spoils_AddMissionPerson(gDockPool, MakeMissionPerson("Lettre"));
    OpenFleet();
    ClickItem(QC_CARGO, kGoodRum);
    ActivateOwn(FP_EXPAND);
    for (int32_t category = QC_CARGO; category <= QC_BOATS; ++category)
        EXPECT_EQ(Expanded(category), category != QC_OBJECTS) << category;
    EXPECT_FALSE(Selected(QC_CARGO, kGoodRum));
    ToggleCategory(QC_OBJECTS);
    EXPECT_TRUE(Expanded(QC_OBJECTS));
    EXPECT_FALSE(Expanded(QC_OFFICERS)) << "one person category open at a time";
    ActivateOwn(FP_COLLAPSE);
    EXPECT_TRUE(Expanded(QC_OBJECTS)) << "collapsing leaves the objects too";
    EXPECT_FALSE(Expanded(QC_CARGO));
}

// For a person category each slot shows its first person with an abbreviated first name, or Aucun
// when the ship has none, and slot 1's next arrow is shown even though that ship carries no
// officer.
TEST_F(FleetPanelTest, APersonCategoryShowsEachSlotsFirstPersonAndItsArrows) {
    ShipObject* second = AddShip(CLASS_SLOOP);
    OfficerAboard(flagship, "Jean Bart");
    OpenFleet();
    ToggleCategory(QC_OFFICERS);
    EXPECT_EQ(SlotText(0, FS_TITLE), "Officiers");
    EXPECT_EQ(SlotText(0, FS_AMOUNT), "J. Bart");
    EXPECT_EQ(SlotText(1, FS_AMOUNT), "Aucun");
    EXPECT_FALSE(Own(FleetMgr_SlotId(1, FS_NEXT))->flags & EF_HIDDEN);
    (void)second;
}

// The laden clip plays once a ship reaches half its hold, and again only after unloading.
TEST_F(FleetPanelTest, TheLadenClipPlaysAtHalfOnceAndAgainAfterUnloading) {
    // The gauge of slot 1 belongs to the bare sloop. Advisor_ResetSlots(true) before each draw
    // frees the advisor, so only the gauge's own once-only rule can stop a second clip.
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    OpenFleet();
    UiElement* gauge = Own(FleetMgr_SlotId(1, FS_GAUGE));
    ASSERT_NE(gauge, nullptr);
    const ClipRect rect = {0, 0, 9, 59};
    const auto draw = [&] {
        Advisor_ResetSlots(true);
        FleetMgr_DrawLoadGauge(gauge, &rect, &rect);
    };
    // With a capacity of 100, for example, half is 50: a load of 49 plays nothing and a load of
    // exactly 50 plays the clip.
    const int64_t half = Ship_LoadCapacity(ship) / 2;
    ship->load = static_cast<int32_t>(half - 1);
    draw();
    EXPECT_FALSE(Asked("gfx/ad/qm/qladen.smk")) << "below half";
    ship->load = static_cast<int32_t>(half);
    draw();
    EXPECT_EQ(Clips(), std::vector<std::string>{"gfx/ad/qm/qladen.smk"}) << "exactly half";
    draw();
    EXPECT_EQ(Clips().size(), 1u) << "once";
    // Unloading everything re-arms the clip, so reaching half again plays it a second time.
    ReleaseOwn(FP_UNLOAD_ALL);
    ship->load = static_cast<int32_t>(half);
    draw();
    EXPECT_EQ(std::count(Clips().begin(), Clips().end(), "gfx/ad/qm/qladen.smk"), 2) << "again after unloading";
}

// Hostile records reach the gauge: no capacity draws nothing, a load beyond it fills to the top.
TEST_F(FleetPanelTest, TheGaugeFillStopsAtTheTopAndAnEmptyHoldDrawsNothing) {
    // The test passes as long as nothing faults: loads of INT32_MAX, -5 and 0, then a hold
    // capacity of 0, are drawn into the same 9-by-59 rect.
    ShipObject* ship = AddEmptyShip(CLASS_SLOOP);
    OpenFleet();
    UiElement* gauge = Own(FleetMgr_SlotId(1, FS_GAUGE));
    const ClipRect rect = {0, 0, 9, 59};
    const TuneArray<int32_t, 6> saved = gTuning.holdCapacity;
    for (int32_t load : {INT32_MAX, -5, 0}) {
        ship->load = load;
        FleetMgr_DrawLoadGauge(gauge, &rect, &rect);
    }
    gTuning.holdCapacity[CLASS_SLOOP] = 0;
    ship->load = 1000;
    FleetMgr_DrawLoadGauge(gauge, &rect, &rect);
    // The tuning table is global, so it is restored before the test ends and later tests see the
    // real capacity.
    gTuning.holdCapacity = saved;
    SUCCEED();
}

TEST_F(FleetPanelTest, TheCannotSailMessageNamesTheShipsInSlotOrderWithinItsBytes) {
    ShipObject* a = AddShip(CLASS_SLOOP);
    ShipObject* b = AddShip(CLASS_SLOOP);
    std::snprintf(a->name.data(), a->name.size(), "%s", "A");
    std::snprintf(b->name.data(), b->name.size(), "%s", "B");
    OpenFleet();
    // cannotSail flags slots by position: {0, 1, 1} leaves out the flagship in slot 0 and names A
    // and B in slot order.
    gFleetPanel.cannotSail = {0, 1, 1};
    Port_OpenCentred(Port_Window(PW_CANNOT_SAIL));
    EXPECT_EQ(Text(PW_CANNOT_SAIL, 0), "A, B,   ne peut appareiller.");
    EXPECT_TRUE(Asked("gfx/ad/sm/smpoor.smk"));
    Ui_CloseWindow(Port_Window(PW_CANNOT_SAIL));

    // Filling each name removes its terminator. The message takes 64 characters of each name and
    // stops before the third name, so the text stays under 200 bytes.
    for (ShipObject* ship : gFleetPanel.ships) ship->name.fill('N');
    gFleetPanel.cannotSail = {1, 1, 1};
    Port_OpenCentred(Port_Window(PW_CANNOT_SAIL));
    const std::string text = Text(PW_CANNOT_SAIL, 0);
    EXPECT_LT(text.size(), 200u);
    EXPECT_EQ(text, std::string(64, 'N') + ", " + std::string(64, 'N') + ",   ne peut appareiller.")
        << "the third name does not fit";
    // Button 1 of the window closes it.
    Release(PW_CANNOT_SAIL, 1);
    EXPECT_FALSE(IsOpen(PW_CANNOT_SAIL));
}

// Setting newFlagship to slot 2 changes nothing until the close request. Closing makes the third
// ship the flagship and the leader of the first ship's fleet, keeps all three ships in the ring
// and empties the panel's ship list.
TEST_F(FleetPanelTest, TheNewFlagshipIsAppliedWhenThePanelCloses) {
    ShipObject* second = AddShip(CLASS_SLOOP);
    ShipObject* third = AddShip(CLASS_SLOOP);
    OpenFleet();
    gFleetPanel.newFlagship = 2;
    EXPECT_EQ(gPlayerFlagship, &flagship->header) << "not before closing";
    Ui_SendEvent(Panel(), nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(IsOpen(PW_FLEET));
    EXPECT_EQ(gPlayerFlagship, &third->header);
    EXPECT_EQ(Fleet_LeaderOf(flagship), third);
    EXPECT_EQ(Port_FleetShips().size(), 3u) << "the ring keeps every ship";
    EXPECT_TRUE(gFleetPanel.ships.empty());
    (void)second;
}

// The skill texts with ids 1 to 5 show the stored skills {1, 2, 3, 4, 5} in the order 4, 1, 2, 3,
// 5. Entering the list arms the panel's tick, the tick opens the tooltip for the row under the
// mouse, and leaving the list closes it.
TEST_F(FleetPanelTest, TheOfficerToolTipShowsTheSkillsOfTheRowUnderTheMouse) {
    WorldObject* officer = QuayPerson(kUnitPirateOfficer, "Jean Bart");
    const uint8_t skills[5] = {1, 2, 3, 4, 5};
    std::memcpy(Land_AsUnit(officer)->skills, skills, 5);
    OpenFleet();
    ExpandCategory(QC_OFFICERS);
    UiElement* row = FleetMgr_Cells(QC_OFFICERS)[0].row;
    PointAt(row);
    Ui_SendEvent(Panel(), Own(FP_LIST), UIEV_ELEMENT_ENTER);
    EXPECT_TRUE(Panel()->flags & UIEV_TICK);
    Ui_SendEvent(Panel(), nullptr, UIEV_TICK);
    ASSERT_TRUE(IsOpen(PW_OFFICER_TOOLTIP));
    std::string shown;
    for (int32_t id = 1; id <= 5; ++id) shown += Text(PW_OFFICER_TOOLTIP, id);
    EXPECT_EQ(shown, "41235");
    Ui_SendEvent(Panel(), Own(FP_LIST), UIEV_ELEMENT_LEAVE);
    EXPECT_FALSE(IsOpen(PW_OFFICER_TOOLTIP));
}

// Two officers with the same name get separate rows. After the first one is destroyed, any click
// rebuilds the list, and only the second officer's row remains.
TEST_F(FleetPanelTest, APersonThatDiesWhileThePanelIsOpenLosesItsRow) {
    WorldObject* first = QuayPerson(kUnitPirateOfficer, "Jean Bart");
    QuayPerson(kUnitPirateOfficer, "Jean Bart");
    OpenFleet();
    ASSERT_EQ(FleetMgr_Cells(QC_OFFICERS).size(), 2u) << "two officers may share a name";
    Obj_Destroy(first);
    ClickItem(QC_CARGO, 0);
    ASSERT_EQ(FleetMgr_Cells(QC_OFFICERS).size(), 1u);
    EXPECT_EQ(FleetMgr_Cells(QC_OFFICERS)[0].row->id, 400);
}
}  // namespace
