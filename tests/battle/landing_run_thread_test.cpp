// The landing and the town's dialogs in the real main loop over the demo folder (threads, fake
// clock), on the battle screen as play opens it, by a town: the flagship and a consort lie at two
// landing places. The stopped ship's pop-up opens "Deploy1"; arrows, sliders and two officers
// chosen, "Deploy2" shares the party over the places and lands it. The town's envoy, its surrender
// and the men-ashore question are opened as the land battle opens them and answered by clicks.
// Frames of the dialogs match goldens our own code wrote (BRINEMARK_WRITE_GOLDENS=1 rewrites them).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "battle/landing_deploy.h"
#include "battle/town_dialogs.h"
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

namespace {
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
    LandingRun() : savedTown_(gTowns[kLandingTown]) {}
    ~LandingRun() override {
        gTowns[kLandingTown] = savedTown_;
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
            ship->header.flags = (ship->header.flags | OF_ANCHORED) & ~OF_MOVING;
            ship->header.speed = 0;
            Ship_AddTroops(ship, 25);
            Ship_AddMuskets(ship, 4);
            Ship_AddMunitions(ship, 4'000);
            Ship_RecomputeLoad(ship);
            WorldObject* beacon = Obj_Create(OBJ_BEACON);
            reinterpret_cast<Beacon*>(beacon)->kind = static_cast<uint8_t>(kFirstLandingBeaconKind + place);
            beacon->x = ship->header.x + kBeaconOffset;
            beacon->y = ship->header.y;
        }
        gTownScene.loadedTown = kLandingTown;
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

    // Each ship's stored load is what a fresh count gives, and no count is negative.
    void CheckLoads() {
        LockGuard lock(gUiLock);
        for (ShipObject* ship : {flagship, consort}) {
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
        ASSERT_NO_FATAL_FAILURE(ClickAt(r.left + 3, r.top + 3));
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
        ASSERT_NO_FATAL_FAILURE(ClickAt(r.left + 3, r.top + 3));
    }

    // Drags the slider's thumb to the point that gives the value, and lets go there.
    void DragSlider(const char* windowName, int32_t id, int32_t value) {
        ClipRect slider{};
        ClipRect thumb{};
        int32_t positions = 0;
        {
            LockGuard lock(gUiLock);
            UiWindow* window = Test_FindOpenWindow(windowName);
            ASSERT_NE(window, nullptr) << windowName;
            UiElement* element = Ui_FindWindowElement(window, id);
            ASSERT_TRUE(element && element->childCount == 2) << id;
            ASSERT_TRUE(Ui_ElementRect(element, &slider));
            ASSERT_TRUE(Ui_ElementRect(element->firstChild->next, &thumb));
            positions = element->control[2];
        }
        const int32_t travel = (slider.right - slider.left + 1) - (thumb.right - thumb.left + 1) + 1;
        ASSERT_GE(travel, positions) << id;
        const int32_t y = (thumb.top + thumb.bottom) / 2;
        Input_SetMousePos(thumb.left, y);
        MouseState pressed{};
        pressed.buttons[0] = 0x80;
        driver.backend.ScriptMouse(pressed);
        ASSERT_TRUE(RunUntil([] {
            LockGuard lock(gUiLock);
            return gUiInputState == UIST_DRAG_SLIDER;
        }));
        Input_SetMousePos(slider.left + (value * travel + positions - 1) / positions, y);
        ASSERT_TRUE(RunUntil([windowName, id, value] {
            LockGuard lock(gUiLock);
            UiWindow* window = Test_FindOpenWindow(windowName);
            return window && Ui_FindWindowElement(window, id)->value == value;
        }));
        driver.backend.ScriptMouse({0, 0, 0, {}});
        ASSERT_TRUE(RunUntil([] { return gMouseButtons.load() == 0; }));
        ASSERT_FALSE(driver.RunFrames(2));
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
        ASSERT_NO_FATAL_FAILURE(ClickAt(r.left + 5, r.top + 5));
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

    void WaitForScreen(uint32_t screen) {
        ASSERT_TRUE(RunUntil([screen] { return gScreenId.load() == screen && !gNextScreenInit.load(); }));
    }

    // Captured fighters and civilians, and the surrender report opened as the land battle opens it.
    void TheTownSurrenders(uint16_t fighters, uint16_t civilians) {
        {
            LockGuard lock(gUiLock);
            gTownSurrendered = 1;
            gCapturedFighters = fighters;
            gRansomHeads = civilians;
            Rand_Seed(kSurrenderSeed);
        }
        Battle_OpenSurrenderSummary();
        ASSERT_TRUE(RunUntil([this] { return WindowOpen("SurrenderSummary"); }));
        EXPECT_EQ(gSceneMode, 0);
        EXPECT_EQ(gLandBattleFrozen, 1);
    }

    ShipObject* flagship = nullptr;
    ShipObject* consort = nullptr;
    TownRecord savedTown_;
};
}  // namespace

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
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(Int([] { return gLandBattle.usablePlaces[0]; }), kFlagshipPlace);
    EXPECT_EQ(Int([] { return gLandBattle.usablePlaces[1]; }), kConsortPlace);
    // The consort spares two of its three, the flagship all but one of its own.
    EXPECT_EQ(Int([] { return Land_AvailableOfficers(); }), 2 + std::max(OfficersAboard(flagship) - 1, 0));

    SCOPED_TRACE("sliders and arrows choose the party, within the munitions");
    ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandMen), 20));
    for (int32_t id : {Deploy1Ashore(kLandMuskets), Deploy1Ashore(kLandMuskets), Deploy1Ashore(kLandMuskets),
                       Deploy1ToFleet(kLandMuskets)})
        ASSERT_NO_FATAL_FAILURE(Click("Deploy1", id));
    ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandCannons), 1));
    ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandPowderKegs), 2));
    EXPECT_EQ(Int([] { return gLandBattle.shoreCounts[kLandMen]; }), 20);
    EXPECT_EQ(Int([] { return gLandBattle.shoreCounts[kLandMuskets]; }), 2);
    EXPECT_EQ(Int([] { return gLandBattle.shoreCounts[kLandCannons]; }), 1);
    EXPECT_EQ(Int([] { return gLandBattle.shoreCounts[kLandPowderKegs]; }), 2);
    const int32_t kegsAllowed =
        Int([] { return (gLandBattle.landingMunitions - Battle_LandingArmsWeight()) / kLandKegWeight; });
    EXPECT_EQ(Int([] { return gLandBattle.landingTotals[kLandPowderKegs]; }), kegsAllowed);

    SCOPED_TRACE("two officers chosen in SelectOfficer");
    ASSERT_NO_FATAL_FAILURE(Click("Deploy1", kDeploy1Officers));
    ASSERT_TRUE(WindowOpen("SelectOfficer"));
    ASSERT_NO_FATAL_FAILURE(PickOfficerRow(0));
    ASSERT_NO_FATAL_FAILURE(PickOfficerRow(1));
    ASSERT_NO_FATAL_FAILURE(ClickWindowButton("SelectOfficer", kSelectOfficerOk));
    EXPECT_FALSE(WindowOpen("SelectOfficer"));
    EXPECT_EQ(Int([] { return gLandingOfficers.count; }), 2);
    ASSERT_NO_FATAL_FAILURE(RestMouse());
    ASSERT_FALSE(driver.RunFrames(2));
    ExpectWindow("Deploy1", "landing_deploy1.bmp");

    SCOPED_TRACE("Deploy1's OK splits the party and opens Deploy2");
    ASSERT_NO_FATAL_FAILURE(Click("Deploy1", kDeploy1Ok));
    EXPECT_FALSE(WindowOpen("Deploy1"));
    ASSERT_TRUE(WindowOpen("Deploy2"));
    EXPECT_EQ(gSceneMode, 0);
    for (int32_t part : {kRowMore, kRowMore, kRowNextItem, kRowMore, kRowMore, kRowFewer})
        ASSERT_NO_FATAL_FAILURE(Click("Deploy2", Deploy2Row(kConsortPlace, part)));
    ASSERT_NO_FATAL_FAILURE(RestMouse());
    ASSERT_FALSE(driver.RunFrames(2));
    ExpectWindow("Deploy2", "landing_deploy2.bmp");

    SCOPED_TRACE("Deploy2's OK lands the party: the pool at the lowest place, each boat at its own");
    std::array<ShoreItems, kLandingPlaceCount> boats{};
    ShoreItems pool{};
    {
        LockGuard lock(gUiLock);
        for (size_t item = 0; item < kLandingItemCount; ++item) {
            pool[item] = gLandBattle.shoreCounts[item];
            for (size_t place = 0; place < kLandingPlaceCount; ++place)
                boats[place][item] = gLandBattle.boats[place].counts[item];
        }
    }
    EXPECT_EQ(boats[kConsortPlace][kLandMen], 2);
    EXPECT_EQ(boats[kConsortPlace][kLandMuskets], 1);
    for (size_t item = 0; item < kLandingItemCount; ++item) boats[kFlagshipPlace][item] += pool[item];
    const FleetStores before = Stores();
    const std::array<int32_t, kLandingPlaceCount> unitsBefore = UnitsAtPlaces();
    ASSERT_NO_FATAL_FAILURE(Click("Deploy2", kDeploy2Ok));
    EXPECT_FALSE(WindowOpen("Deploy2"));
    EXPECT_EQ(gSceneMode, 3);
    EXPECT_TRUE(Int([] { return Land_HasLandingParty() ? 1 : 0; }));

    const std::array<int32_t, kLandingPlaceCount> unitsAfter = UnitsAtPlaces();
    ShoreItems landed{};
    for (size_t place = 0; place < kLandingPlaceCount; ++place) {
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
    const int32_t menForItems = landed[kLandMen] + landed[kLandMuskets] + landed[kLandGrenades] + landed[kLandPistols] +
                                4 * landed[kLandCannons] + landed[kLandPowderKegs];
    EXPECT_EQ(before.troops - after.troops, menForItems);
    EXPECT_EQ(before.muskets - after.muskets, landed[kLandMuskets]);
    EXPECT_EQ(before.grenades - after.grenades, landed[kLandGrenades]);
    EXPECT_EQ(before.pistols - after.pistols, landed[kLandPistols]);
    EXPECT_EQ(before.guns - after.guns, landed[kLandCannons]);
    EXPECT_EQ(before.munitions - after.munitions, kLandKegWeight * landed[kLandPowderKegs]);
    EXPECT_EQ(before.officers - after.officers, landed[kLandOfficers]);
    EXPECT_EQ(landed[kLandOfficers], 2);
    ASSERT_NO_FATAL_FAILURE(CheckLoads());

    SCOPED_TRACE("the men-ashore question: Non closes it, the battle runs and asks again a minute later");
    Battle_OpenMenAshoreQuestion();
    ASSERT_TRUE(RunUntil([this] { return WindowOpen("LeavingConfirm"); }));
    EXPECT_EQ(gSceneMode, 0);
    {
        LockGuard lock(gUiLock);
        gMenAshoreCountdown = 0;
    }
    ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", kQuestionNo));
    EXPECT_FALSE(WindowOpen("LeavingConfirm"));
    EXPECT_EQ(gSceneMode, 3);
    EXPECT_EQ(Int([] { return gMenAshoreCountdown; }), static_cast<int32_t>(gFrameRate.load() * 60 / 32));
    EXPECT_TRUE(Int([] { return Land_HasLandingParty() ? 1 : 0; }));

    SCOPED_TRACE("the envoy's offer: tons taken, Accepter fills the holds by them and leaves for the sea map");
    {
        LockGuard lock(gUiLock);
        Rand_Seed(kOfferSeed);
    }
    ASSERT_TRUE(Battle_OpenEnvoy());
    ASSERT_TRUE(RunUntil([this] { return WindowOpen("Envoy"); }));
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_EQ(gLandBattleFrozen, 1);
    ASSERT_NO_FATAL_FAILURE(Click("Envoy", kEnvoyText));
    EXPECT_FALSE(WindowOpen("Envoy"));
    ASSERT_TRUE(WindowOpen("TermsGoods"));
    EXPECT_EQ(Int([] { return gOfferGoods[0]; }), kGoodSugar);
    for (int press = 0; press < 2; ++press) ASSERT_NO_FATAL_FAILURE(Click("TermsGoods", kTermsTakeFirstGood));
    ASSERT_NO_FATAL_FAILURE(RestMouse());
    ASSERT_FALSE(driver.RunFrames(2));
    ExpectWindow("TermsGoods", "landing_terms_goods.bmp");
    float taken = 0.0f;
    {
        LockGuard lock(gUiLock);
        taken = gOfferGoodsTaken[0];
    }
    EXPECT_FLOAT_EQ(taken, 2.0f);
    const float sugar = FleetCargo(kGoodSugar);
    ASSERT_NO_FATAL_FAILURE(Click("TermsGoods", kTermsAccept));
    EXPECT_FALSE(WindowOpen("TermsGoods"));
    EXPECT_EQ(Int([] { return gOfferAnswer; }), 1);
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SEA_MAP));
    EXPECT_FLOAT_EQ(FleetCargo(kGoodSugar), sugar + taken);
}

TEST_F(LandingRun, TheSurrenderedTownsFightersArePressedAndTheTownPillaged) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBattleByTheTown());
    const int32_t flagshipTroops = Int([this] { return flagship->troops; });
    const int32_t consortTroops = Int([this] { return consort->troops; });
    ASSERT_NO_FATAL_FAILURE(TheTownSurrenders(5, 4));

    SCOPED_TRACE("Prisonniers: five fighters pressed over the two ships, three and two");
    ASSERT_NO_FATAL_FAILURE(Click("SurrenderSummary", kSummaryPrisoners));
    ASSERT_TRUE(WindowOpen("PressMen"));
    for (int press = 0; press < 5; ++press) ASSERT_NO_FATAL_FAILURE(Click("PressMen", kPressOneMore));
    ASSERT_NO_FATAL_FAILURE(Click("PressMen", kPressOk));
    EXPECT_FALSE(WindowOpen("PressMen"));
    EXPECT_EQ(Int([this] { return flagship->troops; }) - flagshipTroops, 3);
    EXPECT_EQ(Int([this] { return consort->troops; }) - consortTroops, 2);
    EXPECT_EQ(Int([] { return gCapturedFighters; }), 0);
    ASSERT_NO_FATAL_FAILURE(CheckLoads());

    SCOPED_TRACE("back to the surrender: Piller la ville goes to the victory screen");
    ASSERT_TRUE(WindowOpen("SurrenderSummary"));
    EXPECT_EQ(gSceneMode, 0);
    ASSERT_NO_FATAL_FAILURE(Click("SurrenderSummary", kSummaryPillage));
    EXPECT_FALSE(WindowOpen("SurrenderSummary"));
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_PILLAGE));
}

TEST_F(LandingRun, ReleasingThePrisonersPaysTheRansomAndLeaves) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBattleByTheTown());
    ASSERT_NO_FATAL_FAILURE(TheTownSurrenders(0, 6));
    const int32_t ransom = Int([] { return gRansomTotal; });
    EXPECT_EQ(ransom, 6 * Int([] { return gRansomPerCivilian; }));
    EXPECT_GT(ransom, 0);
    const int32_t pesos = FleetPesos();

    SCOPED_TRACE("Quitter la ville, Oui: the town pays the ransom and the sea map follows the fade");
    ASSERT_NO_FATAL_FAILURE(Click("SurrenderSummary", kSummaryLeave));
    ASSERT_TRUE(WindowOpen("LeavingConfirm"));
    ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", kQuestionYes));
    EXPECT_FALSE(WindowOpen("LeavingConfirm"));
    ASSERT_NO_FATAL_FAILURE(WaitForScreen(SCREEN_SEA_MAP));
    EXPECT_EQ(FleetPesos(), pesos + ransom);
}
