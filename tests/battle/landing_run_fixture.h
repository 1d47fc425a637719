#pragma once
// The landing run: the battle screen as play opens it by a town, the flagship and a consort lying at
// two landing places, with what the run reads of the ships and the land battle. Header only: the
// threaded tests are built alone under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "battle/landing_deploy.h"
#include "battle/town_dialogs.h"
#include "economy/econ_tables.h"
#include "economy/year_records.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/goods.h"
#include "runtime/land_records.h"
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/fleet_ring.h"
#include "ships/land_landing.h"
#include "ships/land_objects.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/ship_stores.h"
#include "tests/battle/battle_run_fixture.h"
#include "tests/battle/land_state_reset.h"

constexpr int32_t kLandingTown = 9;
constexpr uint8_t kFirstLandingBeaconKind = 8;
constexpr uint8_t kFlagshipPlace = 2;
constexpr uint8_t kConsortPlace = 5;
constexpr int32_t kBeaconOffset = 3'000;
constexpr int32_t kPopupLandButton = 5001;
constexpr uint32_t kOfferSeed = 5;
constexpr uint32_t kSurrenderSeed = 6;

// "Deploy1": item i's arrows are i x 6 + 5 (to the fleet) and i x 6 + 6 (ashore), its slider 41 + i.
constexpr int32_t Deploy1ToFleet(size_t item) { return static_cast<int32_t>(item) * 6 + 5; }
constexpr int32_t Deploy1Ashore(size_t item) { return static_cast<int32_t>(item) * 6 + 6; }
constexpr int32_t Deploy1Slider(size_t item) { return 41 + static_cast<int32_t>(item); }
constexpr int32_t kDeploy1Officers = 51;
constexpr int32_t kDeploy1Ok = 40;
constexpr int32_t kSelectOfficerOk = 1;
// "Deploy2": the row of place p is 29 + 7p + part.
constexpr int32_t Deploy2Row(uint8_t place, int32_t part) { return 29 + 7 * place + part; }
constexpr int32_t kRowFewer = 1;
constexpr int32_t kRowMore = 2;
constexpr int32_t kRowNextItem = 6;
constexpr int32_t kDeploy2Ok = 16;
// The town's dialogs.
constexpr int32_t kEnvoyText = 1;
constexpr int32_t kTermsTakeFirstGood = 14;
constexpr int32_t kTermsAccept = 18;
constexpr int32_t kSummaryPrisoners = 2;
constexpr int32_t kSummaryPillage = 3;
constexpr int32_t kSummaryLeave = 4;
constexpr int32_t kPressOneMore = 4;
constexpr int32_t kPressOk = 6;
constexpr int32_t kQuestionYes = 3;
constexpr int32_t kQuestionNo = 4;

using ShoreItems = std::array<int32_t, kLandingItemCount>;

// What the two ships carry of the items a landing takes.
struct FleetStores {
    int32_t troops = 0;
    int32_t muskets = 0;
    int32_t grenades = 0;
    int32_t pistols = 0;
    int32_t guns = 0;
    int32_t munitions = 0;
    int32_t officers = 0;
};

class LandingRun : public BattleRun {
protected:
    LandingRun()
        : savedTown_(gTowns[kLandingTown]),
          savedIcon_(gTownIconPos[kLandingTown]),
          savedGovernors_(gGovernorYears[kLandingTown]) {}
    // The demo folder has no governor file of the town: a governor a run gave it would stay for the
    // next run's new game.
    ~LandingRun() override {
        gTowns[kLandingTown] = savedTown_;
        gTownIconPos[kLandingTown] = savedIcon_;
        gGovernorYears[kLandingTown] = savedGovernors_;
        ResetLandBattleState();
        gLandingOfficers = {};
    }

    // The flagship's consort, in its fleet, with three officers.
    void JoinAConsort() {
        ShipObject* flagship = Ship_From(Camp_LiveFlagship());
        ASSERT_NE(flagship, nullptr);
        consort = Ship_Create(CLASS_SLOOP, kSidePlayer);
        consort->header.x = flagship->header.x;
        consort->header.y = flagship->header.y + 2'000;
        consort->header.heading = flagship->header.heading;
        Fleet_Join(consort, flagship);
        for (uint8_t skill : {3, 5, 7}) {
            WorldObject* officer = Obj_Create(OBJ_LAND_UNIT);
            Land_AsUnit(officer)->kind = kUnitPirateOfficer;
            Land_AsUnit(officer)->skills[0] = skill;
            officer->side = kSidePlayer;
            Ship_AddPerson(consort, officer);
        }
    }

    // Anchored and stopped, with men, muskets and munitions for a landing.
    static void StopWithMenAndArms(ShipObject* ship, int32_t troops, int32_t muskets) {
        ship->header.flags = (ship->header.flags | OF_ANCHORED) & ~OF_MOVING;
        ship->header.speed = 0;
        Ship_AddTroops(ship, troops);
        Ship_AddMuskets(ship, muskets);
        Ship_AddMunitions(ship, 4'000);
        Ship_RecomputeLoad(ship);
    }

    // Both ships stopped at a landing place each, with men, arms and munitions for a landing; the
    // enemy gone, so that nothing but the landing changes what they carry; the battle by the town.
    void LieByTheTown() {
        flagship = Ship_From(Camp_LiveFlagship());
        ASSERT_NE(flagship, nullptr);
        Obj_Destroy(&enemy->header);
        enemy = nullptr;
        const std::array<std::pair<ShipObject*, uint8_t>, 2> places{
            {{flagship, kFlagshipPlace}, {consort, kConsortPlace}}};
        for (const auto& [ship, place] : places) {
            StopWithMenAndArms(ship, 25, 4);
            WorldObject* beacon = Obj_Create(OBJ_BEACON);
            reinterpret_cast<Beacon*>(beacon)->kind = static_cast<uint8_t>(kFirstLandingBeaconKind + place);
            beacon->x = ship->header.x + kBeaconOffset;
            beacon->y = ship->header.y;
        }
        gLoadedTown = kLandingTown;
        // The town stands ashore by its landing places: the ships lie near it.
        gTownIconPos[kLandingTown] = {static_cast<uint32_t>(flagship->header.x + kBeaconOffset),
                                      static_cast<uint32_t>(flagship->header.y), 0};
        TownRecord& town = gTowns[kLandingTown];
        town.wealth = 0.0f;
        town.stock.fill(0.0f);
        town.goodsOrder[0] = kGoodSugar;
        town.goodsOrder[1] = kGoodTobacco;
        town.goodsOrder[2] = kGoodRum;
        town.stock[kGoodSugar] = 60.0f;
    }

    void OpenTheBattleByTheTown() {
        ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
        ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet([this] { JoinAConsort(); }));
        Disp_SuspendThread();
        {
            LockGuard lock(gUiLock);
            LieByTheTown();
        }
        Disp_ResumeThread();
        ASSERT_NE(consort, nullptr);
        ASSERT_FALSE(driver.RunFrames(2));
    }

    int32_t OfficersAboard(const ShipObject* ship) {
        LockGuard lock(gUiLock);
        int32_t officers = 0;
        for (WorldObject* p = ship->header.firstCarried; p; p = Obj_CarriableLinks(p)->nextInCarrier)
            officers += p->type == OBJ_LAND_UNIT && Land_AsUnit(p)->kind == kUnitPirateOfficer;
        return officers;
    }

    FleetStores Stores() {
        LockGuard lock(gUiLock);
        FleetStores s;
        for (const ShipObject* ship : {flagship, consort}) {
            if (!ship) continue;
            s.troops += ship->troops;
            s.muskets += ship->muskets;
            s.grenades += ship->grenades;
            s.pistols += ship->pistols;
            s.guns += ship->guns;
            s.munitions += ship->munitions;
            s.officers += OfficersAboard(ship);
        }
        return s;
    }

    // Each ship's stored load is what a fresh count gives, and no count is negative: every ship of
    // the fleet, and only those, as the battle may sink the consort (the record of a sunk ship
    // lingers until a new ship takes it over).
    void CheckLoads() {
        LockGuard lock(gUiLock);
        for (ShipObject* ship : Land_FleetShips()) {
            const int32_t load = ship->load;
            Ship_RecomputeLoad(ship);
            EXPECT_EQ(ship->load, load) << ship->name.data();
            ship->load = load;
            for (int32_t count : {ship->sailors, ship->gunners, ship->troops, ship->muskets, ship->grenades,
                                  ship->pistols, ship->guns, ship->munitions, ship->pesos})
                EXPECT_GE(count, 0) << ship->name.data();
        }
    }

    int32_t Int(const std::function<int32_t()>& read) {
        LockGuard lock(gUiLock);
        return read();
    }

    void ClickPopupButton(ShipObject* ship, int32_t id) {
        ClipRect r{};
        {
            LockGuard lock(gUiLock);
            ASSERT_TRUE(ship->popup && ship->popup->root);
            UiElement* root = ship->popup->root;
            ASSERT_TRUE(Ui_ElementRect(Ui_FindElement(root->firstChild, root->childCount, id, true), &r)) << id;
        }
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(r.left + 3, r.top + 3));
    }

    // A button of the window's own, not a part of its list that happens to share the id.
    void ClickWindowButton(const char* windowName, int32_t id) {
        ClipRect r{};
        {
            LockGuard lock(gUiLock);
            UiWindow* window = Test_FindOpenWindow(windowName);
            ASSERT_NE(window, nullptr) << windowName;
            ASSERT_TRUE(Ui_ElementRect(Ui_FindLayoutElement(window, id), &r)) << id;
        }
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(r.left + 3, r.top + 3));
    }

    // The rows of "SelectOfficer" are picked by a click on their portrait.
    void PickOfficerRow(int32_t row) {
        ClipRect r{};
        {
            LockGuard lock(gUiLock);
            UiWindow* window = Test_FindOpenWindow("SelectOfficer");
            ASSERT_NE(window, nullptr);
            UiElement* list = Ui_FindWindowElement(window, 3);
            ASSERT_TRUE(list && list->firstChild);
            UiElement* e = list->firstChild->firstChild;
            for (int32_t i = 0; i < row && e; ++i) e = e->next;
            ASSERT_TRUE(e && e->firstChild);
            ASSERT_TRUE(Ui_ElementRect(e->firstChild, &r));
        }
        ASSERT_NO_FATAL_FAILURE(ClickAtWhileRunning(r.left + 5, r.top + 5));
    }

    // The active land units of each landing place.
    std::array<int32_t, kLandingPlaceCount> UnitsAtPlaces() {
        LockGuard lock(gUiLock);
        std::array<int32_t, kLandingPlaceCount> units{};
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
            const LandUnit* unit = Land_AsUnit(o);
            if ((o->flags & OF_DESTROYED) || !unit->active || unit->boatGroup >= kLandingPlaceCount) continue;
            ++units[unit->boatGroup];
        }
        return units;
    }

    float FleetCargo(uint8_t good) {
        LockGuard lock(gUiLock);
        return flagship->cargo[good] + consort->cargo[good];
    }

    int32_t FleetPesos() {
        return Int([this] { return flagship->pesos + consort->pesos; });
    }

    // Captured fighters and civilians, and the surrender report opened as the land battle opens it.
    void TheTownSurrenders(uint16_t fighters, uint16_t civilians) {
        {
            LockGuard lock(gUiLock);
            gTownSurrendered = 1;
            gCapturedFighters = fighters;
            gRansomHeads = civilians;
            // Seeded and opened in one hold of the lock: no battle step draws between them.
            Rand_Seed(kSurrenderSeed);
            Battle_OpenSurrenderSummary();
        }
        ASSERT_TRUE(RunUntil([this] { return WindowOpen("SurrenderSummary"); }));
        EXPECT_EQ(gSceneMode, 0);
        EXPECT_EQ(gLandBattleFrozen, 1);
    }

    ShipObject* flagship = nullptr;
    ShipObject* consort = nullptr;
    TownRecord savedTown_;
    std::array<uint32_t, 3> savedIcon_;
    GovernorYears savedGovernors_;
};
