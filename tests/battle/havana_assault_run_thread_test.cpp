// The README's raid in the real main loop over the demo folder (threads, fake clock): the new
// game's flagship alone, with the men and guns it starts with, lies off demo Havana; its party of
// every man aboard with three guns lands through "Deploy1" and "Deploy2", walks round to the east
// of the barracks and its guns fire at them. The town weighs its morale as in play: the party
// landed after the town's set-up, so its loss term counts in full, and the buildings the shells
// bring down and the townsmen killed make the score, until the envoy comes; refused, he leaves the
// battle running.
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
constexpr int32_t kRaidFrames = 6'000;
constexpr int kOrderEvery = 50;
// East of the barracks, within the guns' reach of them and out of the guard post's way.
constexpr int32_t kBesideTheBarracksX = 7'500;
constexpr int32_t kBesideTheBarracksY = 3'000;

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

    // The guns fire at the barracks every 50 frames until the window opens.
    bool BombardUntil(const char* window) {
        for (int frame = 0; frame < kRaidFrames; frame += kOrderEvery) {
            GunsAtTheBarracks();
            Play(kOrderEvery);
            if (HasFatalFailure()) return false;
            if (Int([window] { return Test_FindOpenWindow(window) ? 1 : 0; })) return true;
        }
        return false;
    }

    static Building* Barracks() {
        for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = o->nextOfType) {
            Building* building = Land_AsBuilding(o);
            if (!(o->flags & OF_DESTROYED) && building->buildingType == kBarracksType) return building;
        }
        return nullptr;
    }

    static std::vector<WorldObject*> Guns() {
        std::vector<WorldObject*> guns;
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
            if (o->side == kSidePlayer && OnTheField(o) && Land_AsUnit(o)->kind == kUnitCannon) guns.push_back(o);
        return guns;
    }

    // The whole party selected and walked to the point by a click on the ground.
    void WalkThePartyTo(int32_t dx, int32_t dy) {
        LockGuard lock(gUiLock);
        std::vector<WorldObject*> party = PartyUnits();
        for (WorldObject* gun : Guns()) party.push_back(gun);
        Select(party);
        gPickedObject = nullptr;
        gMouseGroundX = HavanaX(dx);
        gMouseGroundY = HavanaY(dy);
        UiEvent event;
        event.code = UIEV_RELEASED;
        Battle_ViewLeftRelease(&event);
    }

    // The guns selected and the barracks pressed in the view: every manned gun fires at it.
    void GunsAtTheBarracks() {
        LockGuard lock(gUiLock);
        const std::vector<WorldObject*> guns = Guns();
        Select(guns);
        Building* barracks = Barracks();
        if (guns.empty() || !barracks) return;
        gPickedObject = &barracks->header;
        UiEvent event;
        event.code = UIEV_ACTIVATED;
        Battle_ViewLeftPress(&event);
        gPickedObject = nullptr;
    }
};

TEST_F(HavanaAssault, TheStartFleetsGunsAtTheBarracksBringTheEnvoy) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBattleOffHavana());
    const FleetStores start = Stores();
    EXPECT_EQ(start.troops, kPartyMen);
    EXPECT_GE(start.guns, kPartyCannons);
    ASSERT_NO_FATAL_FAILURE(LandTheStartFleetsParty(kRaidSeed));
    WalkThePartyTo(kBesideTheBarracksX, kBesideTheBarracksY);

    SCOPED_TRACE("the guns at the barracks: the town sends its envoy");
    ASSERT_TRUE(BombardUntil("Envoy"));
    EXPECT_EQ(Int([] { return gLandBattle.partyLossPercent; }), 100) << "the party landed after the town's set-up";
    EXPECT_GT(Int([] { return static_cast<int32_t>(gTownDestruction.total); }), 0);

    SCOPED_TRACE("the envoy refused: the battle runs on");
    ASSERT_NO_FATAL_FAILURE(ClickElement("Envoy", kEnvoyText));
    ASSERT_TRUE(WindowOpen("TermsGoods"));
    ASSERT_NO_FATAL_FAILURE(ClickElement("TermsGoods", kRefuse));
    EXPECT_EQ(Int([] { return gOfferAnswer; }), 0);
    EXPECT_EQ(Int([] { return gLandBattle.frozen; }), 0);
    EXPECT_EQ(gSceneMode, 3);
}
}  // namespace
