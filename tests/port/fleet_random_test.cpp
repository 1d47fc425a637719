// Scripted random sequences of the fleet panel's moves: after each one no count falls below 0,
// every load is what a recount gives, every person is in one place and the fleet ring holds. The
// same sequences over hostile records only have to end without a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "port/fleet_panels.h"
#include "ships/fleet_ring.h"
#include "ships/ship_boats.h"
#include "tests/port/fleet_fixture.h"

namespace {
// The fixture keeps the ships, quay persons and mission persons it stocked, so the invariant
// checks can follow them wherever a move puts them.
class FleetRandomTest : public FleetPanelTest {
protected:
    // Three ships (the flagship, a crewed sloop and an empty fluyte), a stocked quay, six quay
    // persons, an officer aboard the fluyte and two mission persons. Loads are recounted after the
    // flagship's rum, guns and the sloop's boat are added, so the recount check holds before the
    // first move.
    void Stock() {
        ships = {flagship, AddShip(CLASS_SLOOP), AddEmptyShip(CLASS_FLUYTE)};
        flagship->cargo[kGoodRum] = 12.25f;
        Ship_AddGuns(flagship, 6);
        Ship_AddBoat(ships[1]);
        for (ShipObject* ship : ships) Ship_RecomputeLoad(ship);
        gDockPool.goods[kGoodSugar] = 40.5f;
        gDockPool.goods[kGoodJewels] = 3.0f;
        gDockPool.cannons = 14;
        gDockPool.muskets = 30;
        gDockPool.munitions = 9000;
        gDockPool.sailors = 60;
        gDockPool.troops = 25;
        gDockPool.pesos = 900;
        gDockPool.boatCount = 2;
        const char* names[] = {"Jean Bart", "Anne Bonny", "Jean Bart", "Olivier Levasseur"};
        for (const char* name : names) persons.push_back(QuayPerson(kUnitPirateOfficer, name));
        persons.push_back(QuayPerson(50, "Don Diego", kRolePassenger));
        persons.push_back(QuayPerson(50, "Pedro Gomez", kRolePrisoner));
        persons.push_back(OfficerAboard(ships[2], "Francois Lolonois"));
        for (const char* name : {"Lettre", "Carte"}) {
            WorldObject* mission = MakeMissionPerson(name);
            Spoils_AddMissionPerson(gDockPool, mission);
            missions.push_back(mission);
        }
    }

    // One random move of the player.
    void Move(std::mt19937& random) {
        // A value in [0, n) taken by modulo from the generator, so each seed always replays the
        // same moves.
        const auto pick = [&random](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
        const int32_t slot = pick(static_cast<int32_t>(gFleetPanel.ships.size()));
        // Of nine outcomes, two click a quay row (with Ctrl half the time), one steps a slot's
        // person arrow, two press a slot's load or unload arrow, one unloads everything, one loads
        // everything, one expands or collapses, and one toggles a category.
        switch (pick(9)) {
            case 0:
            case 1: {
                const int32_t category = 1 + pick(kQuayCategories);
                const auto& cells = FleetMgr_Cells(category);
                if (!cells.empty())
                    ClickItem(category, static_cast<size_t>(pick(static_cast<int32_t>(cells.size()))), pick(2));
                break;
            }
            case 2: ActivateOwn(FleetMgr_SlotId(slot, pick(2) ? FS_NEXT : FS_PREVIOUS)); break;
            case 3:
            case 4: {
                const int32_t part = pick(2) ? FS_LOAD : FS_UNLOAD;
                // Activates the arrow one to four times, like a held arrow's repeats, then
                // releases it.
                for (int32_t n = pick(4); n >= 0; --n) ActivateOwn(FleetMgr_SlotId(slot, part));
                ReleaseOwn(FleetMgr_SlotId(slot, part));
                break;
            }
            case 5:
                ReleaseOwn(FP_UNLOAD_ALL);
                // Choosing everything can open a confirmation. Button 1 or 2 of that window is
                // released at random, so both answers are covered.
                if (IsOpen(PW_FLEET_TO_DOCK)) Release(PW_FLEET_TO_DOCK, 1 + pick(2));
                break;
            case 6:
                ReleaseOwn(FP_LOAD_ALL);
                if (IsOpen(PW_DOCK_TO_FLEET)) Release(PW_DOCK_TO_FLEET, 1 + pick(2));
                // Loading everything can open the cannot-sail message, which is closed so that
                // later moves reach the panel.
                Ui_CloseWindow(Port_Window(PW_CANNOT_SAIL));
                break;
            case 7: ActivateOwn(pick(2) ? FP_EXPAND : FP_COLLAPSE); break;
            default: ToggleCategory(1 + pick(kQuayCategories)); break;
        }
    }

    // After each move: no count on any ship is below 0 and every load equals its recount. Each
    // person is either aboard one ship or in the quay pool exactly once, each mission person is in
    // exactly one hold or in the quay's mission list, the ring keeps every ship, and the last
    // ship's leader is the flagship.
    void ExpectInvariants(int step) {
        for (ShipObject* ship : ships) {
            for (float tons : ship->cargo) EXPECT_GE(tons, 0.0f) << step;
            for (int32_t count : {ship->guns, ship->muskets, ship->pistols, ship->grenades, ship->munitions,
                                  ship->troops, ship->gunners, ship->sailors, ship->pesos, ship->officers})
                EXPECT_GE(count, 0) << step;
            EXPECT_GE(ship->load, 0) << step;
            EXPECT_TRUE(LoadIsRecount(ship)) << step;
        }
        for (WorldObject* person : persons) {
            int places = Ship_OfPerson(person) ? 1 : 0;
            for (size_t i = 0; i < gDockPool.people.size(); ++i) places += Spoils_PersonAt(gDockPool, i) == person;
            EXPECT_EQ(places, 1) << step;
        }
        for (WorldObject* mission : missions) {
            int places = 0;
            for (ShipObject* ship : ships)
                for (WorldObject* carried : FleetMgr_PersonsAboard(ship, QC_OBJECTS)) places += carried == mission;
            for (size_t i = 0; i < gDockPool.missionPersons.size(); ++i)
                places += Spoils_MissionPersonAt(gDockPool, i) == mission;
            EXPECT_EQ(places, 1) << step;
        }
        const std::vector<ShipObject*> ring = Port_FleetShips();
        EXPECT_EQ(ring.size(), ships.size()) << step;
        EXPECT_EQ(Fleet_LeaderOf(ships.back()), Ship_From(gPlayerFlagship)) << step;
    }

    std::vector<ShipObject*> ships;
    std::vector<WorldObject*> persons;
    std::vector<WorldObject*> missions;
};

TEST_F(FleetRandomTest, EveryMoveKeepsCountsLoadsPersonsAndTheRing) {
    Stock();
    // Stock runs once, so each seed starts from the state the previous seed left behind. Rand_Seed
    // fixes the game's own random draws along with the moves.
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        Rand_Seed(seed);
        OpenFleet();
        for (int step = 0; step < 120; ++step) {
            Move(random);
            ExpectInvariants(step);
            // Stopping at the first failure keeps a broken invariant from repeating over the
            // remaining steps.
            if (HasFailure()) return;
        }
        // Closing with a random slot as the new flagship checks the invariants across the flagship
        // change. Step -1 marks that check in failure messages.
        gFleetPanel.newFlagship = static_cast<int32_t>(random() % ships.size());
        Ui_SendEvent(Panel(), nullptr, UIEV_CLOSE_REQUEST);
        ExpectInvariants(-1);
    }
}

// A hostile save: classes beyond the table, a thirteenth ship, odd person kinds, holds beyond
// their capacity or without one, counts below 0 and tonnages that are no numbers.
TEST_F(FleetRandomTest, HostileRecordsGoThroughEveryMoveWithoutAFault) {
    // Ten more sloops make thirteen ships, so the panel shows twelve. Their classes run from 6 in
    // steps of 25, and the remaining lines add NaN, huge, infinite and negative amounts, a zero
    // hold capacity and person kinds with odd roles.
    Stock();
    for (int n = 0; n < 10; ++n) {
        ships.push_back(AddShip(CLASS_SLOOP));
        ships.back()->shipClass = static_cast<uint8_t>(6 + n * 25);
    }
    ships[1]->cargo[kGoodSpices] = std::numeric_limits<float>::quiet_NaN();
    ships[1]->cargo[kGoodWood] = 1e30f;
    ships[3]->sailors = -40;
    ships[3]->pesos = INT32_MAX;
    ships[4]->boatCount = 7;
    ships[5]->load = INT32_MAX;
    gDockPool.goods[kGoodHides] = -5.0f;
    gDockPool.goods[kGoodCotton] = 3e38f;
    gDockPool.munitions = std::numeric_limits<float>::infinity();
    gDockPool.cannons = UINT32_MAX;
    gDockPool.boatCount = 900;
    QuayPerson(250, "Etrange", 99);
    QuayPerson(kRolePassenger, "", kRolePrisoner);
    gTuning.holdCapacity[CLASS_FLUYTE] = 0;
    std::mt19937 random(7);
    OpenFleet();
    ASSERT_EQ(gFleetPanel.ships.size(), 12u);
    const ClipRect rect = {0, 0, 9, 59};
    for (int step = 0; step < 150; ++step) {
        Move(random);
        // Every slot's gauge and the undermanned markers are drawn after each move, the same calls
        // the step routine makes.
        for (int32_t slot = 0; slot < kFleetSlots; ++slot)
            FleetMgr_DrawLoadGauge(Own(FleetMgr_SlotId(slot, FS_GAUGE)), &rect, &rect);
        FleetMgr_MarkUndermannedRows();
    }
    // Restoring the tuning defaults undoes the zeroed fluyte capacity before the panel closes.
    Tune_SetDefaults();
    Ui_SendEvent(Panel(), nullptr, UIEV_CLOSE_REQUEST);
    EXPECT_FALSE(IsOpen(PW_FLEET));
}
}  // namespace
