// A raid ashore in the real main loop over the demo folder, with its threads (fake clock), played
// from the start-up menu by the clicks and keys a player gives, with no screen entered or state set
// by the run in between: a new game of the menu's year, a course to Havana clicked on the sea map,
// "DEBARQUER" at the arrival, a landing called off in "Deploy2" and asked again on the flagship's
// pop-up, the men and three guns landed through "Deploy1" and "Deploy2" at the place by the chest, the
// party selected by a drag on the ground and walked east of the barracks, found on the radar; the
// guns fire at them, and once no gun is manned the men storm them, until the town sends its envoy or
// surrenders; the envoy's goods are taken, or the surrendered town pillaged on the victory screen,
// and the fleet is back on the sea map; the program closes with code 0. The draws follow from a seed
// fixed before the new game starts, and the clicks land between frames, so that the frames they
// fall on do not hang on the threads' timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/battle_windows.h"
#include "engine/gfx/math.h"
#include "engine/platform/backend.h"
#include "frontend/menu_screen.h"
#include "landbattle/buildings.h"
#include "landbattle/land_recount.h"
#include "runtime/object_select.h"
#include "runtime/radar_scale.h"
#include "runtime/render_list.h"
#include "ships/unit_kinds.h"
#include "ships/unit_popup.h"
#include "tests/battle/landing_run_fixture.h"

namespace whole_loop_ashore {
// The menu's pages and their buttons.
// The raid's draws follow from this seed, fixed as "Commencer" is clicked.
constexpr uint32_t kRaidSeed = 5;
constexpr uint8_t kHavana = 31;
constexpr int32_t kArrivalLand = 1;
constexpr int32_t kDeploy2Cancel = 15;
// F8 doubles the steps a frame.
constexpr uint32_t kFasterKey = VKEY_F1 + 7;
constexpr int kVoyagePresses = 4;
constexpr int kBattlePresses = 2;
constexpr int32_t kPartyCannons = 3;
constexpr uint32_t kBarracksType = 1;
// East of the barracks, within the guns' reach of them, in pixels of the view.
constexpr int32_t kEastOfTheBarracks = 250;
constexpr int32_t kSouthOfTheBarracks = 90;
constexpr int32_t kAttackTheBuilding = 1;
constexpr size_t kRightButton = 1;
constexpr int32_t kEnvoyText = 1;
constexpr int32_t kTermsTakeFirstGood = 14;
constexpr int32_t kTermsAccept = 18;
constexpr int32_t kSummaryPillage = 3;
constexpr int32_t kLeaveForTheSeaMap = 26;
constexpr int32_t kConfirmYes = 3;
// Frames between two orders to the guns, and how many orders the town has to yield.
constexpr int kFramesAnOrder = 100;
constexpr int kOrders = 120;
// How far round a man the drag reaches, in pixels.
constexpr int32_t kDragMargin = 12;
// The pointer's climb up a building's picture, a few pixels a frame.
constexpr int32_t kClimbStep = 3;
constexpr int32_t kClimbLimit = 90;
// How far past a slider's track its thumb is dragged, in pixels.
constexpr int32_t kPastTheTrack = 20;
// The battle screen's radar.
constexpr int32_t kRadar = 50;

std::string CaptainName() { return "Anne Bonny"; }

bool OpenWindowNamed(const char* name) { return Test_FindOpenWindow(name) != nullptr; }

class WholeLoopAshore : public LandingRun {
protected:
    WholeLoopAshore() { gMenuLoginName = CaptainName; }
    ~WholeLoopAshore() override {
        gMenuLoginName = nullptr;
        Flags_Clear(FLAG_NO_SAVE);
    }

    // A button of an open window, its middle clicked between frames.
    void Press(const char* windowName, int32_t id) {
        ClipRect r{};
        ASSERT_TRUE(ElementRect(windowName, id, &r)) << windowName << " " << id;
        ASSERT_NO_FATAL_FAILURE(ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }

    // Havana clicked on the chart, "Appareiller", F8 to hasten the voyage; a sail sighted on the
    // way asks for the crow's nest, and Non sails on.
    void SailToHavana() {
        ASSERT_TRUE(Until([] { return gPanelWindow != nullptr; }));
        int32_t x = 0;
        int32_t y = 0;
        {
            LockGuard lock(gUiLock);
            Render_WorldToScreen(gTowns[kHavana].x, gTowns[kHavana].y, &x, &y);
        }
        ASSERT_NO_FATAL_FAILURE(ClickAt(x, y));
        ASSERT_EQ(Read<uint8_t>([] { return gCampaign.destinationTown; }), kHavana);
        ClipRect sail{};
        ASSERT_TRUE(Read<bool>([&sail] { return Ui_ElementRectById(gPanelWindow, PANEL_SET_SAIL, &sail); }));
        ASSERT_NO_FATAL_FAILURE(ClickAt((sail.left + sail.right) / 2, (sail.top + sail.bottom) / 2));
        for (int press = 0; press < kVoyagePresses; ++press) ASSERT_NO_FATAL_FAILURE(Key(kFasterKey));
        const auto arrived = [] { return gMapWindows.arrival && (gMapWindows.arrival->flags & WF_OPEN); };
        while (!Read<bool>(arrived)) {
            ASSERT_TRUE(Until([&arrived] { return arrived() || OpenWindowNamed("LeavingConfirm"); }));
            if (WindowOpen("LeavingConfirm")) {
                ASSERT_NO_FATAL_FAILURE(Click("LeavingConfirm", main_loop_run::kLeavingNo));
            }
        }
        ASSERT_EQ(Read<uint8_t>([] { return gCampaign.currentTown; }), kHavana);
    }

    // "DEBARQUER": the battle screen by the town, the flagship anchored with its landing pop-up.
    void LandAtTheArrival() {
        ASSERT_NO_FATAL_FAILURE(ClickIn(gMapWindows.arrival, kArrivalLand));
        ASSERT_TRUE(OnScreen(SCREEN_BATTLE));
        flagship = Read<ShipObject*>([] { return Ship_From(Camp_LiveFlagship()); });
        ASSERT_NE(flagship, nullptr);
        ASSERT_TRUE(Until([this] { return Battle_UnitPopupKind(&flagship->popup) == kPopupStopped; }));
    }

    void ClickPopup(int32_t id) {
        ClipRect r{};
        {
            LockGuard lock(gUiLock);
            ASSERT_TRUE(flagship->popup && flagship->popup->root);
            UiElement* root = flagship->popup->root;
            ASSERT_TRUE(Ui_ElementRect(Ui_FindElement(root->firstChild, root->childCount, id, true), &r)) << id;
        }
        ASSERT_NO_FATAL_FAILURE(ClickAt(r.left + 3, r.top + 3));
    }

    // A "Deploy1" slider's thumb dragged past the track's end and let go there, with no frame run
    // meanwhile: the battle's step count at the landing does not hang on how long the drag took.
    void SlideToTheEnd(int32_t id, int32_t most) {
        ClipRect track{};
        ClipRect thumb{};
        {
            LockGuard lock(gUiLock);
            UiElement* slider = Ui_FindWindowElement(Test_FindOpenWindow("Deploy1"), id);
            ASSERT_TRUE(slider && slider->childCount == 2) << id;
            ASSERT_TRUE(Ui_ElementRect(slider, &track));
            ASSERT_TRUE(Ui_ElementRect(slider->firstChild->next, &thumb));
        }
        const int32_t y = (thumb.top + thumb.bottom) / 2;
        ASSERT_NO_FATAL_FAILURE(PressAt(thumb.left + 1, y));
        Input_SetMousePos(track.right + kPastTheTrack, y);
        ASSERT_TRUE(WaitForInput([id, most] {
            LockGuard lock(gUiLock);
            return gLandBattle.shoreCounts[static_cast<size_t>(id - Deploy1Slider(0))] >= most;
        })) << id;
        ASSERT_NO_FATAL_FAILURE(Release());
    }

    // Every man aboard is picked with three guns: "Deploy1"'s men slider dragged to its end and its
    // guns' arrow clicked thrice, then its OK opens "Deploy2".
    void PickTheParty() {
        ASSERT_NO_FATAL_FAILURE(ClickPopup(kPopupLandButton));
        ASSERT_TRUE(WindowOpen("Deploy1"));
        const int32_t men = Read<int32_t>([] { return gLandBattle.landingTotals[kLandMen]; });
        ASSERT_GT(men, 0);
        ASSERT_NO_FATAL_FAILURE(SlideToTheEnd(Deploy1Slider(kLandMen), men));
        for (int32_t gun = 0; gun < kPartyCannons; ++gun)
            ASSERT_NO_FATAL_FAILURE(Press("Deploy1", Deploy1Ashore(kLandCannons)));
        ASSERT_EQ(Read<int16_t>([] { return gLandBattle.shoreCounts[kLandCannons]; }), kPartyCannons);
        ASSERT_NO_FATAL_FAILURE(Press("Deploy1", kDeploy1Ok));
        ASSERT_TRUE(WindowOpen("Deploy2"));
    }

    // The landing place nearest the treasure chest among those "Deploy2" offers.
    static uint8_t PlaceByTheChest() {
        const WorldObject* chest = gObjectTypes[OBJ_BEACON].first;
        while (chest && Land_AsBeacon(chest)->kind != kBeaconTreasureChest) chest = chest->nextOfType;
        uint8_t nearest = 0;
        int32_t best = INT32_MAX;
        for (uint8_t place = 0; chest && place < kLandingPlaceCount; ++place) {
            const LandingBoatGroup& boat = gLandBattle.boats[place];
            const int32_t d = Math_ApproxDistance(boat.x, boat.y, chest->x, chest->y);
            if (boat.landIt && d < best) std::tie(nearest, best) = std::make_tuple(place, d);
        }
        return nearest;
    }

    // The whole pool of an item into the boat of one place, a click on its row's "more" each.
    void LoadTheBoat(uint8_t place, size_t item) {
        ASSERT_NO_FATAL_FAILURE(Press("Deploy2", 2 * static_cast<int32_t>(item) + 1));
        const int16_t pool = Read<int16_t>([item] { return gLandBattle.shoreCounts[item]; });
        for (int16_t n = 0; n < pool; ++n) ASSERT_NO_FATAL_FAILURE(Press("Deploy2", Deploy2Row(place, kRowMore)));
        ASSERT_EQ(Read<int16_t>([place, item] { return gLandBattle.boats[place].counts[item]; }), pool);
    }

    // The landing is called off once: the flagship keeps its pop-up, which asks again. Then the
    // party goes ashore by the chest, whose boat takes the men and the guns.
    void LandTheParty() {
        ASSERT_NO_FATAL_FAILURE(PickTheParty());
        ASSERT_NO_FATAL_FAILURE(Press("Deploy2", kDeploy2Cancel));
        ASSERT_FALSE(WindowOpen("Deploy2"));
        ASSERT_TRUE(Until([] { return !Land_HasLandingParty(); })) << "nobody went ashore";
        ASSERT_EQ(Read<uint8_t>([this] { return Battle_UnitPopupKind(&flagship->popup); }), kPopupStopped);
        ASSERT_NO_FATAL_FAILURE(PickTheParty());
        const uint8_t place = Read<uint8_t>(PlaceByTheChest);
        ASSERT_NO_FATAL_FAILURE(LoadTheBoat(place, kLandMen));
        ASSERT_NO_FATAL_FAILURE(LoadTheBoat(place, kLandCannons));
        ASSERT_NO_FATAL_FAILURE(Press("Deploy2", kDeploy2Ok));
        ASSERT_FALSE(WindowOpen("Deploy2"));
        ASSERT_TRUE(Read<bool>([] { return Land_HasLandingParty(); }));
    }

    // Where the last frame drew each of the party's men and guns.
    static std::vector<std::pair<int32_t, int32_t>> DrawnParty() {
        std::vector<std::pair<int32_t, int32_t>> points;
        for (const RenderList* list : {&gRenderListA, &gRenderListB}) {
            for (int32_t i = 0; i < list->count; ++i) {
                const WorldObject* o = list->entries[i].object;
                if (o->type != OBJ_LAND_UNIT || o->side != kSidePlayer) continue;
                const uint8_t kind = Land_AsUnit(o)->kind;
                if (kind < kUnitPirateGreen || kind > kUnitCannon) continue;
                points.emplace_back(list->entries[i].screenX, list->entries[i].screenY);
            }
        }
        return points;
    }

    static int32_t SelectedUnits() {
        int32_t units = 0;
        for (const WorldObject* o = gSelectedObjects; o; o = o->nextSelected) units += o->type == OBJ_LAND_UNIT;
        return units;
    }

    // A drag over the ground round every man and gun drawn selects them.
    void SelectThePartyByADrag() {
        std::vector<std::pair<int32_t, int32_t>> drawn;
        ASSERT_TRUE(Until([&drawn] {
            drawn = DrawnParty();
            return !drawn.empty();
        }));
        int32_t left = main_loop_run::kScreenWidth, top = main_loop_run::kScreenHeight, right = 0, bottom = 0;
        for (const auto& [x, y] : drawn) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        const ClipRect view = Read<ClipRect>([] { return gViewRect; });
        left = std::max(left - kDragMargin, view.left + 1);
        top = std::max(top - 2 * kDragMargin, view.top + 1);
        right = std::min(right + kDragMargin, view.right - 1);
        bottom = std::min(bottom + kDragMargin, view.bottom - 1);
        ASSERT_NO_FATAL_FAILURE(PressAt(left, top));
        Input_SetMousePos(right, bottom);
        const uint64_t reads = driver.backend.MouseReads();
        ASSERT_TRUE(WaitForInput([this, reads] { return driver.backend.MouseReads() > reads + 2; }));
        ASSERT_NO_FATAL_FAILURE(Release());
        EXPECT_EQ(Read<int32_t>([] { return SelectedUnits(); }), static_cast<int32_t>(drawn.size()));
    }

    // Where the last frame drew the standing barracks; null when it drew none.
    static WorldObject* DrawnBarracks(int32_t* x, int32_t* y) {
        for (const RenderList* list : {&gRenderListA, &gRenderListB}) {
            for (int32_t i = 0; i < list->count; ++i) {
                WorldObject* o = list->entries[i].object;
                if (o->type != OBJ_BUILDING || (o->flags & OF_DESTROYED)) continue;
                if (Land_AsBuilding(o)->buildingType != kBarracksType) continue;
                *x = list->entries[i].screenX;
                *y = list->entries[i].screenY;
                return o;
            }
        }
        return nullptr;
    }

    // A press on the radar where it shows the barracks brings them to the view's middle.
    void LookAtTheBarracksOnTheRadar() {
        ClipRect radar{};
        int32_t x = 0;
        int32_t y = 0;
        {
            LockGuard lock(gUiLock);
            ASSERT_TRUE(Ui_ElementRect(Ui_FindWindowElement(Test_FindOpenWindow("BattleScreen"), kRadar), &radar));
            const WorldObject* barracks = nullptr;
            for (const WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o && !barracks; o = o->nextOfType)
                if (Land_AsBuilding(o)->buildingType == kBarracksType) barracks = o;
            ASSERT_NE(barracks, nullptr);
            ASSERT_GT(gRadarScale, 0);
            x = radar.left + (barracks->x - gRadarOriginX) / gRadarScale;
            y = radar.top + (barracks->y - gRadarOriginY) / gRadarScale;
        }
        ASSERT_TRUE(x >= radar.left && x <= radar.right && y >= radar.top && y <= radar.bottom) << x << "," << y;
        ASSERT_NO_FATAL_FAILURE(ClickAt(x, y));
        ASSERT_TRUE(Until([] {
            int32_t bx = 0;
            int32_t by = 0;
            return DrawnBarracks(&bx, &by) != nullptr;
        }));
    }

    // A click on the ground east of the barracks walks the selection there.
    void WalkEastOfTheBarracks() {
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_TRUE(Read<bool>([&x, &y] { return DrawnBarracks(&x, &y) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(ClickAt(x + kEastOfTheBarracks, y + kSouthOfTheBarracks));
    }

    // The pointer climbs the barracks' picture from its foot until the frame picks it; false when
    // no frame drew them under it.
    bool PointAtTheBarracks(int32_t* x, int32_t* y) {
        int32_t climb = 0;
        return Until(
            [x, y, &climb] {
                int32_t footX = 0;
                int32_t footY = 0;
                const WorldObject* barracks = DrawnBarracks(&footX, &footY);
                if (!barracks) return false;
                if (gPickedObject == barracks && gMouseX.load() == *x && gMouseY.load() == *y) return true;
                climb = (climb + kClimbStep) % kClimbLimit;
                *x = footX;
                *y = footY - climb;
                Input_SetMousePos(*x, *y);
                return false;
            },
            kClimbLimit);
    }

    static bool AGunIsManned() {
        for (const WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
            const LandUnit* unit = Land_AsUnit(o);
            if (!(o->flags & OF_DESTROYED) && unit->active && o->side == kSidePlayer && unit->kind == kUnitCannon &&
                Land_MannedPlaces(unit) > 0)
                return true;
        }
        return false;
    }

    // A press on the barracks: every selected gun fires at them; once no gun is manned any more,
    // a right press and "attack" send the men to storm them.
    void OrderAtTheBarracks() {
        int32_t x = 0;
        int32_t y = 0;
        if (!PointAtTheBarracks(&x, &y)) return;
        if (Read<bool>(AGunIsManned)) {
            ASSERT_NO_FATAL_FAILURE(ClickAt(x, y));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(ClickAt(x, y, kRightButton));
        if (WindowOpen("BuildingAttack")) {
            ASSERT_NO_FATAL_FAILURE(Press("BuildingAttack", kAttackTheBuilding));
        }
    }

    // The party's orders at the barracks until the town sends its envoy or gives in.
    void FightUntilTheTownYields() {
        for (int order = 0; order < kOrders; ++order) {
            if (Until([] { return OpenWindowNamed("Envoy") || OpenWindowNamed("SurrenderSummary"); }, kFramesAnOrder))
                return;
            ASSERT_TRUE(Read<bool>([] { return Land_HasLandingParty(); })) << "the party was lost";
            ASSERT_NO_FATAL_FAILURE(OrderAtTheBarracks());
        }
        FAIL() << "the town never yielded: morale " << Read<int32_t>([] { return int32_t{gLandBattle.townMorale}; })
               << " party " << Read<int32_t>([] { return gLandBattle.liveLandingParty; }) << " soldiers "
               << Read<int32_t>([] { return int32_t{gLandBattle.liveCounts[1]}; }) << "/"
               << Read<int32_t>([] { return int32_t{gLandBattle.startCounts[1]}; }) << " destruction "
               << Read<int32_t>([] { return gTownDestruction.total; });
    }

    // The envoy's goods: the first taken and the terms accepted, and the fleet is back on the sea map.
    void TakeTheEnvoysGoods() {
        ASSERT_NO_FATAL_FAILURE(Press("Envoy", kEnvoyText));
        ASSERT_TRUE(WindowOpen("TermsGoods"));
        ASSERT_NO_FATAL_FAILURE(Press("TermsGoods", kTermsTakeFirstGood));
        ASSERT_NO_FATAL_FAILURE(Press("TermsGoods", kTermsAccept));
        ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
    }

    // "Piller la ville": the victory screen, whose leave goes back to the sea map.
    void PillageTheTown() {
        ASSERT_NO_FATAL_FAILURE(Press("SurrenderSummary", kSummaryPillage));
        ASSERT_TRUE(OnScreen(SCREEN_PILLAGE));
        ASSERT_TRUE(Until([] { return OpenWindowNamed("RightSide"); }));
        ASSERT_NO_FATAL_FAILURE(Press("RightSide", kLeaveForTheSeaMap));
        ASSERT_NO_FATAL_FAILURE(Press("StdMessage", kConfirmYes));
        ASSERT_TRUE(OnScreen(SCREEN_SEA_MAP));
    }

    ShipObject* flagship = nullptr;
};

TEST_F(WholeLoopAshore, MenuCourseToHavanaLandingRaidAndBackToSea) {
    SCOPED_TRACE("the start-up menu and a new game of its year");
    ASSERT_NO_FATAL_FAILURE(StartANewGameFromTheMenu(kRaidSeed));

    SCOPED_TRACE("a course to Havana clicked on the sea map");
    ASSERT_NO_FATAL_FAILURE(SailToHavana());

    SCOPED_TRACE("DEBARQUER: the battle screen by the town");
    ASSERT_NO_FATAL_FAILURE(LandAtTheArrival());

    SCOPED_TRACE("a landing called off, then the men and three guns landed by the chest");
    ASSERT_NO_FATAL_FAILURE(LandTheParty());
    for (int press = 0; press < kBattlePresses; ++press) ASSERT_NO_FATAL_FAILURE(Key(kFasterKey));

    SCOPED_TRACE("the party selected by a drag and walked east of the barracks");
    ASSERT_NO_FATAL_FAILURE(SelectThePartyByADrag());
    ASSERT_NO_FATAL_FAILURE(LookAtTheBarracksOnTheRadar());
    ASSERT_NO_FATAL_FAILURE(WalkEastOfTheBarracks());

    SCOPED_TRACE("the guns, then the men, at the barracks until the town yields");
    ASSERT_NO_FATAL_FAILURE(FightUntilTheTownYields());
    if (WindowOpen("Envoy")) {
        SCOPED_TRACE("the envoy's goods taken, back to the sea map");
        ASSERT_NO_FATAL_FAILURE(TakeTheEnvoysGoods());
    } else {
        SCOPED_TRACE("the surrendered town pillaged, back to the sea map");
        ASSERT_NO_FATAL_FAILURE(PillageTheTown());
    }

    SCOPED_TRACE("the window's close ends the program with code 0");
    const std::optional<int> code = driver.Close();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
}
}  // namespace whole_loop_ashore
