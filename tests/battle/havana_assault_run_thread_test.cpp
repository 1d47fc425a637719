// The README's raid in the real main loop over the demo folder (threads, fake clock): the new
// game's flagship alone, with the men and guns it starts with, lies off demo Havana; its party of
// every man aboard with three guns lands through "Deploy1" and "Deploy2", and the guns, walked to
// one place above the beach, break the battery and then the barracks beside it. The town weighs its
// morale as in play: the party landed after the town's set-up, so its loss term counts in full; an
// envoy sent on the way is refused and leaves the battle running, and the two fallen buildings
// make the town surrender.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_view_input.h"
#include "landbattle/buildings.h"
#include "runtime/land_view.h"
#include "runtime/object_select.h"
#include "runtime/render_list.h"
#include "tests/battle/town_assault_fixture.h"

namespace {
using namespace town_assault;

constexpr int32_t kHavana = 31;
constexpr uint32_t kBarracksType = 1;
constexpr uint32_t kRaidSeed = 7;
// The fleet lies at the town's beach point, where an arrival by the sea map leaves it.
constexpr int32_t kOffTheBeachX = 40'000;
constexpr int32_t kOffTheBeachY = 30'000;
constexpr int32_t kPartyMen = 50;
constexpr int32_t kPartyCannons = 3;
constexpr uint32_t kFortTowerType = 48;
constexpr int kOrderEvery = 50;
constexpr int kOrdersPerBuilding = 60;
constexpr int kWalkFrames = 900;
constexpr int kSurrenderFrames = 3'000;
// Above the beach, within the guns' reach of both the battery and the barracks and beyond their
// own shells' blast.
constexpr int32_t kGunsPlaceX = 3'500;
constexpr int32_t kGunsPlaceY = 20'000;
// Both buildings stand above the beach, told apart from the rest by their type and place.
constexpr int32_t kBatteryY = 17'000;
constexpr int32_t kBarracksY = 17'500;
// Two fallen buildings of the town's fourteen, the barracks weighing 25 and the fort tower 10.
constexpr int32_t kBatteryAndBarracksDown = (25 + 10) * (100 / 14);

class HavanaAssault : public TownAssaultRun {
protected:
    static int32_t HavanaX(int32_t dx) { return gTowns[kHavana].x + dx; }
    static int32_t HavanaY(int32_t dy) { return gTowns[kHavana].y + dy; }

    void LieOffHavana() {
        WorldObject* flagshipObject = Camp_LiveFlagship();
        flagshipObject->x = HavanaX(kOffTheBeachX);
        flagshipObject->y = HavanaY(kOffTheBeachY);
        enemy->header.x = flagshipObject->x - 15'000;
        enemy->header.y = flagshipObject->y;
    }

    // The battle by Havana; the flagship stopped with the stores of the new game.
    void OpenTheBattleOffHavana() {
        ASSERT_NO_FATAL_FAILURE(StartOnTheSailingScreen());
        ASSERT_NO_FATAL_FAILURE(CloseInAHostileFleet([this] { LieOffHavana(); }));
        Disp_SuspendThread();
        {
            LockGuard lock(gUiLock);
            flagship = Ship_From(Camp_LiveFlagship());
            Obj_Destroy(&enemy->header);
            enemy = nullptr;
            flagship->header.flags = (flagship->header.flags | OF_ANCHORED) & ~OF_MOVING;
            flagship->header.speed = 0;
            Ship_OpenPopup(flagship, kPopupStopped, 0);
        }
        Disp_ResumeThread();
        ASSERT_EQ(Int([] { return gLoadedTown; }), kHavana);
    }

    // Every man aboard ashore, three guns among them; "Deploy2" lands them after the seed.
    void LandTheStartFleetsParty(uint32_t seed) {
        ASSERT_NO_FATAL_FAILURE(ClickPopupButton(flagship, kPopupLandButton));
        ASSERT_TRUE(WindowOpen("Deploy1"));
        ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandMen), kPartyMen));
        ASSERT_NO_FATAL_FAILURE(DragSlider("Deploy1", Deploy1Slider(kLandCannons), kPartyCannons));
        ASSERT_NO_FATAL_FAILURE(SendTheBoatsAfterTheSeed(seed));
    }

    static Building* StandingBuilding(uint32_t type, int32_t dy) {
        for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
            Building* building = Land_AsBuilding(o);
            const bool standing = building->damage < building->strength / 2;
            if (!(o->flags & OF_DESTROYED) && standing && building->buildingType == type && o->y == HavanaY(dy))
                return building;
        }
        return nullptr;
    }

    static std::vector<WorldObject*> Guns() {
        std::vector<WorldObject*> guns;
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
            if (o->side == kSidePlayer && OnTheField(o) && Land_AsUnit(o)->kind == kUnitCannon) guns.push_back(o);
        return guns;
    }

    // The guns selected and walked to the point by a click on the ground.
    void WalkTheGunsTo(int32_t dx, int32_t dy) {
        LockGuard lock(gUiLock);
        Select(Guns());
        gPickedObject = nullptr;
        gMouseGroundX = HavanaX(dx);
        gMouseGroundY = HavanaY(dy);
        UiEvent event;
        event.code = UIEV_RELEASED;
        Battle_ViewLeftRelease(&event);
    }

    // The guns selected and the building pressed in the view: every manned gun fires at it. False
    // once the building is down or no gun is left.
    bool GunsAt(uint32_t type, int32_t dy) {
        LockGuard lock(gUiLock);
        const std::vector<WorldObject*> guns = Guns();
        Building* building = StandingBuilding(type, dy);
        if (guns.empty() || !building) return false;
        Select(guns);
        gPickedObject = &building->header;
        UiEvent event;
        event.code = UIEV_ACTIVATED;
        Battle_ViewLeftPress(&event);
        gPickedObject = nullptr;
        return true;
    }

    // An envoy that comes is refused: the battle runs on.
    void RefuseAnEnvoy() {
        if (!Int([] { return Test_FindOpenWindow("Envoy") ? 1 : 0; })) return;
        ASSERT_NO_FATAL_FAILURE(ClickElement("Envoy", kEnvoyText));
        ASSERT_TRUE(WindowOpen("TermsGoods"));
        ASSERT_NO_FATAL_FAILURE(ClickElement("TermsGoods", kRefuse));
        EXPECT_EQ(Int([] { return gOfferAnswer; }), 0);
        EXPECT_EQ(Int([] { return gLandBattle.frozen; }), 0);
    }

    // Orders every 50 frames until the building is down; true when it stood and fell.
    bool BreakDown(uint32_t type, int32_t dy) {
        if (!Int([type, dy] { return StandingBuilding(type, dy) ? 1 : 0; })) return false;
        for (int order = 0; order < kOrdersPerBuilding && GunsAt(type, dy); ++order) {
            Play(kOrderEvery);
            if (HasFatalFailure()) return false;
            RefuseAnEnvoy();
            if (HasFatalFailure() || WindowOpen("SurrenderSummary")) break;
        }
        LockGuard lock(gUiLock);
        return StandingBuilding(type, dy) == nullptr;
    }
};

TEST_F(HavanaAssault, TheStartFleetsGunsBreakTheBatteryAndTheBarracksAndTheTownSurrenders) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBattleOffHavana());
    const FleetStores start = Stores();
    EXPECT_EQ(start.troops, kPartyMen);
    EXPECT_GE(start.guns, kPartyCannons);
    ASSERT_NO_FATAL_FAILURE(LandTheStartFleetsParty(kRaidSeed));
    WalkTheGunsTo(kGunsPlaceX, kGunsPlaceY);
    Play(kWalkFrames);

    SCOPED_TRACE("the guns break the battery, then the barracks, from one place");
    ASSERT_TRUE(BreakDown(kFortTowerType, kBatteryY));
    ASSERT_TRUE(BreakDown(kBarracksType, kBarracksY));
    EXPECT_GE(Int([] { return static_cast<int32_t>(gTownDestruction.total); }), kBatteryAndBarracksDown);

    SCOPED_TRACE("the town surrenders");
    ASSERT_TRUE(PlayUntil([] { return Test_FindOpenWindow("SurrenderSummary") != nullptr; }, kSurrenderFrames));
    EXPECT_EQ(Int([] { return gLandBattle.townSurrendered; }), 1);
    EXPECT_EQ(Int([] { return gLandBattle.partyLossPercent; }), 100) << "the party landed after the town's set-up";
}
}  // namespace
