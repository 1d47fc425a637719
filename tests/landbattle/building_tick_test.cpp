// A building's tick: its loot pop-up, the town's surrender at its key building, its fire and its
// fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/gfx/step_counter.h"
#include "engine/video/advisor.h"
#include "landbattle/buildings.h"
#include "runtime/building_types.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_hooks.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"
#include "tests/landbattle/building_fixture.h"
#include "tests/runtime/world_fixture.h"
#include "tests/ships/popup_windows.h"

namespace {
constexpr uint32_t kTickBarn = 0;
constexpr uint32_t kTickChurch = 5;
constexpr uint32_t kTickGovernor = 9;
constexpr uint32_t kTickWindMill = 36;
constexpr uint32_t kTickTower = 48;
constexpr int32_t kTickX = 20000;
constexpr int32_t kTickY = 30000;

std::vector<std::string>& QueuedClips() {
    static std::vector<std::string> clips;
    return clips;
}

class BuildingTickTest : public WorldTest {
protected:
    BuildingTickTest() {
        gTownDestruction = {};
        gTownScene = TownSceneState{};
        gLandBattle = LandBattleState{};
        QueuedClips().clear();
        Advisor_ResetSlots(true);
        gAdvisorHooks.clipQueued = [](const char* path) { QueuedClips().emplace_back(path); };
        WorldFixture_Bank(blast_, 1, 3, 1, false);
    }
    ~BuildingTickTest() override {
        Obj_DestroyAll();
        gAdvisorHooks = {};
        Advisor_ResetSlots(true);
        gTownDestruction = {};
        gTownScene = TownSceneState{};
        gLandBattle = LandBattleState{};
    }

    static Building* Make(uint32_t type, int32_t x = kTickX, int32_t y = kTickY) {
        return Test_MakeBuilding(type, x, y);
    }

    // Gives the building a frame whose parts are fire hotspots at these sprite-pixel offsets.
    void ShowHotspots(Building* building, const std::vector<std::pair<int32_t, int32_t>>& offsets) {
        parts_.clear();
        for (auto [x, y] : offsets) {
            AnimNode part;
            part.tag = 301;
            part.x = x;
            part.y = y;
            parts_.push_back(part);
        }
        frame_.firstChild = parts_.data();
        frame_.childCount = static_cast<int32_t>(parts_.size());
        building->header.anim.frame = &frame_;
    }

    void HandOverBlastBank() { gRuntimeHooks.buildingBlastAnims = &blastSlot_; }

    static int32_t Effects() { return gObjectTypes[OBJ_EFFECT].liveCount; }

    AnimBank blast_;
    AnimBank* blastSlot_ = &blast_;
    AnimNode frame_;
    std::vector<AnimNode> parts_;
};

// A building set burning by something other than a hit (a wall passing its fall on): its first
// tick builds the fire points, lights the one nearest the last blast and raises the alarm once.
TEST_F(BuildingTickTest, TheFirstBurningTickBuildsTheFirePointsAndRaisesTheAlarm) {
    Building* church = Make(kTickChurch);
    church->damage = 3;
    ShowHotspots(church, {{-10, 0}, {10, 0}});
    church->lastBlast[0] = kTickX + 200;
    church->lastBlast[1] = kTickY;
    Bldg_Tick(&church->header);
    ASSERT_NE(church->firePoints, nullptr);
    ASSERT_EQ(church->firePointCount, 3);
    EXPECT_EQ(church->fireAlarm, 1);
    EXPECT_EQ(church->firePoints[0].stage, 0);
    EXPECT_EQ(church->firePoints[1].stage, 1) << "nearest the blast; it catches at the next tick";
    Bldg_Tick(&church->header);
    EXPECT_EQ(church->firePoints[1].stage, 2);
    EXPECT_FLOAT_EQ(church->firePoints[1].progress, 2.0f + 2.5f / 400);
}

TEST_F(BuildingTickTest, FirePointsCatchBurnOutAndFinish) {
    Building* church = Make(kTickChurch);
    church->damage = 3;
    ShowHotspots(church, {{-10, 0}, {10, 0}, {0, 10}});
    Bldg_BuildFirePoints(church);
    FirePoint* points = church->firePoints;
    points[0] = {1, 1.5f, 2, kTickX, kTickY, 0, 0};
    points[1] = {18, 18.0f, 0, kTickX, kTickY, 0, 0};
    points[2] = {17, 17.9f, 0, kTickX, kTickY, 0, 0};
    Bldg_Tick(&church->header);
    EXPECT_EQ(points[0].stage, 1);
    EXPECT_EQ(points[0].ignitionDelay, 1) << "smouldering: counting its delay down";
    EXPECT_EQ(points[1].stage, -1) << "burnt out";
    EXPECT_EQ(points[2].stage, 17);
    for (int tick = 0; tick < 20; ++tick) Bldg_Tick(&church->header);
    EXPECT_EQ(points[0].stage, 2);
    EXPECT_EQ(points[1].stage, -1) << "a finished point stays finished";
    EXPECT_EQ(points[2].stage, -1) << "heated past 18, then finished";
}

// Each burning point heats the cold point nearest the last hit by 0.005; every point not burnt
// out heats by 2.5 / strength, and the stages add up to the damage.
TEST_F(BuildingTickTest, TheFireSpreadsTowardTheLastHitAndGrowsIntoDamage) {
    Building* church = Make(kTickChurch);
    church->damage = 1;
    ShowHotspots(church, {{0, 0}, {10, 0}, {40, 0}});
    Bldg_BuildFirePoints(church);
    FirePoint* points = church->firePoints;
    church->lastBlast[0] = kTickX + 160;
    church->lastBlast[1] = kTickY;
    points[0].stage = 5;
    points[0].progress = 5.0f;
    points[1].stage = 2;
    points[1].progress = 2.0f;
    points[2].stage = 0;
    points[2].progress = 0.0f;
    points[3].progress = 0.0f;
    Rand_Seed(3);
    Bldg_Tick(&church->header);
    constexpr float kGrowth = 2.5f / 400;
    EXPECT_FLOAT_EQ(points[2].progress, 2 * 0.005f + kGrowth) << "two burning points, the nearest cold one";
    EXPECT_FLOAT_EQ(points[3].progress, kGrowth) << "the empty entry only grows";
    EXPECT_FLOAT_EQ(points[0].progress, 5.0f + kGrowth);
    // Stages 5 and 2 of four points of a strength of 400: (5 + 2) x trunc(400 / 4) / 18 = 38.9.
    EXPECT_EQ(church->damage, 38);
}

// At half its strength less one the building falls: blast, loot and people gone, the town's
// destruction counted, a mill's sails stopped; the collapse then plays to its last frame.
TEST_F(BuildingTickTest, TheCollapseClearsTheLootCountsTheLossAndEndsDestroyed) {
    HandOverBlastBank();
    gLandBattle.destructibleCount = 4;
    Building* mill = Make(kTickWindMill);
    mill->damage = 49;  // strength 100
    mill->moneyLoot = 500;
    mill->jewelLoot = 70;
    mill->piratesInside = 2;
    mill->townPeopleInside = 1;
    mill->header.anim.flags = ANIM_PLAYER_PLAYING;
    mill->firePointCount = -1;
    Bldg_Tick(&mill->header);
    EXPECT_EQ(mill->collapse.anim, &blast_.nodes[0]);
    EXPECT_TRUE(mill->collapse.flags & ANIM_PLAYER_PLAYING);
    EXPECT_EQ(mill->moneyLoot, 0);
    EXPECT_EQ(mill->jewelLoot, 0);
    EXPECT_EQ(mill->piratesInside, 0);
    EXPECT_EQ(mill->townPeopleInside, 0);
    EXPECT_EQ(gTownDestruction.total, 2 * 25) << "weight 2 times trunc(100 / 4)";
    EXPECT_FALSE(mill->header.anim.flags & ANIM_PLAYER_PLAYING);
    EXPECT_EQ(mill->destroyed, 0);

    Bldg_Tick(&mill->header);
    EXPECT_EQ(mill->destroyed, 0) << "on the second of three frames";
    EXPECT_EQ(Effects(), 5);
    Bldg_Tick(&mill->header);
    EXPECT_EQ(mill->destroyed, 1) << "its last frame";
    EXPECT_FALSE(mill->collapse.flags & ANIM_PLAYER_PLAYING);
    EXPECT_EQ(Effects(), 10) << "five smoke puffs each collapsing frame";
    Bldg_Tick(&mill->header);
    EXPECT_EQ(Effects(), 10);
    EXPECT_EQ(gTownDestruction.total, 50) << "counted once";
}

TEST_F(BuildingTickTest, WithoutTheCollapseAnimationTheBuildingFallsAtOnce) {
    Building* barn = Make(kTickBarn);
    barn->damage = 61;
    Bldg_Tick(&barn->header);
    EXPECT_EQ(barn->destroyed, 1);
    EXPECT_EQ(barn->collapse.anim, nullptr);
}

// A blow of the whole strength at once (the accumulator of a building without hotspots caps
// there) must not leave the building standing: the fire stops at the strength, the fall does not.
TEST_F(BuildingTickTest, AHitOfTheWholeStrengthStillBringsTheBuildingDown) {
    HandOverBlastBank();
    gLandBattle.destructibleCount = 1;
    Building* barn = Make(kTickBarn);
    Bldg_Damage(barn, 10);
    Bldg_Damage(barn, 30'000);
    ASSERT_EQ(barn->damage, 125);
    for (int tick = 0; tick < 3; ++tick) Bldg_Tick(&barn->header);
    EXPECT_EQ(barn->destroyed, 1);
    EXPECT_EQ(gTownDestruction.total, 2 * 100);
}

TEST_F(BuildingTickTest, AFallingFortTowerTakesItsMortarsWithIt) {
    HandOverBlastBank();
    Building* tower = Make(kTickTower);
    tower->damage = 249;  // strength 500
    // As blows without fire points leave it: the collapse's own blast then adds to it.
    tower->damageAccumulator = 249.0f;
    tower->firePointCount = -1;
    LandUnit* near = Unit_CreateMortar(tower, kTickX + 1'599, kTickY, 0);
    LandUnit* far = Unit_CreateMortar(tower, kTickX, kTickY - 1'600, 1);
    LandUnit* soldier = Unit_Create(kUnitSoldierRegular, kTickX, kTickY, kWeaponMusket, false, 0, nullptr);
    ASSERT_TRUE(near && far && soldier);
    const ObjRef nearRef = Obj_MakeRef(&near->carried.header);
    const int32_t mortars = gUnitKindCount[kUnitMortar];
    Bldg_Tick(&tower->header);
    EXPECT_NE(Obj_Resolve(nearRef), nullptr) << "not while the fall only begins";
    Bldg_Tick(&tower->header);
    EXPECT_EQ(Obj_Resolve(nearRef), nullptr);
    std::vector<uint8_t> kinds;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
        kinds.push_back(Land_AsUnit(o)->kind);
    EXPECT_EQ(kinds.size(), 2u) << "the mortar 1,600 away and the soldier stay";
    EXPECT_EQ(gUnitKindCount[kUnitMortar], mortars - 1);
}

// The key building's capture and fall each roll for the town's surrender once (30 and 60 in 101)
// and each tell the player by their clip.
TEST_F(BuildingTickTest, TheKeyBuildingRollsForSurrenderOncePerClip) {
    struct Case {
        bool fallen;
        int odds;
        const char* clip;
    };
    for (const Case& c : {Case{false, 30, "gfx/ad/cm/mcapt2.smk"}, Case{true, 60, "gfx/ad/cm/mdest1.smk"}}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            Obj_DestroyAll();
            QueuedClips().clear();
            Advisor_ResetSlots(true);
            gTownSurrendered = 0;
            Building* governor = Make(kTickGovernor);
            gLandBattle.keyBuilding = Obj_MakeRef(&governor->header);
            governor->piratesInside = c.fallen ? 0 : 10;
            governor->damage = c.fallen ? 150 : 0;
            governor->destroyed = c.fallen ? 1 : 0;
            governor->header.phase = 0;
            Rand_Seed(seed);
            const bool surrenders = Rand_Next() % 101 < c.odds;
            Rand_Seed(seed);
            Bldg_Tick(&governor->header);
            EXPECT_EQ(gTownSurrendered, surrenders ? 1 : 0) << c.clip << " seed " << seed;
            EXPECT_EQ(QueuedClips(), std::vector<std::string>{c.clip});
            gTownSurrendered = 0;
            Bldg_Tick(&governor->header);
            EXPECT_EQ(gTownSurrendered, 0) << "no second roll";
            EXPECT_EQ(QueuedClips().size(), 1u);
        }
    }
    Building* short_ = Make(kTickGovernor);
    gLandBattle.keyBuilding = Obj_MakeRef(&short_->header);
    short_->piratesInside = 9;
    short_->header.phase = 0;
    Bldg_Tick(&short_->header);
    EXPECT_EQ(short_->captureClipPlayed, 0) << "ten pirates take a governor's house";
}

// The loot pop-up follows who is inside, every other group of four frames, and lingers after the
// last pirate left for its countdown.
TEST_F(BuildingTickTest, TheLootPopupFollowsWhoIsInsideAndLingers) {
    PopupWindows_Create();
    Building* tavern = Make(15);
    struct Step {
        uint64_t frame;
        uint8_t pirates;
        uint8_t townPeople;
        uint8_t kind;  // afterwards
        int32_t countdown;
    };
    tavern->lootCountdown = 2;
    const Step steps[] = {
        {0, 3, 2, 0, 2},  {1, 3, 0, 1, 2}, {4, 0, 0, 1, 2} /* off its frames */,
        {8, 0, 0, 1, 1},  {9, 0, 0, 1, 0}, {10, 0, 0, kNoPopup, 0},
        {11, 1, 1, 0, 0},
    };
    for (const Step& s : steps) {
        gStepCounter = s.frame;
        tavern->piratesInside = s.pirates;
        tavern->townPeopleInside = s.townPeople;
        Bldg_Tick(&tavern->header);
        EXPECT_EQ(Battle_UnitPopupKind(&tavern->lootPopup), s.kind) << "frame " << s.frame;
        EXPECT_EQ(tavern->lootCountdown, s.countdown) << "frame " << s.frame;
    }
    Obj_DestroyAll();
    EXPECT_EQ(PopupWindows_View()->childCount, 0) << "a destroyed building takes its pop-up along";
    PopupWindows_Destroy();
}

TEST_F(BuildingTickTest, TheAmbientLoopIsTendedEvery32Frames) {
    Building* barn = Make(kTickBarn);
    gStepCounter = 31;
    Bldg_Tick(&barn->header);
    EXPECT_EQ(barn->ambientDelay, 0);
    gStepCounter = 32;
    Bldg_Tick(&barn->header);
    EXPECT_GE(barn->ambientDelay, 5) << "a barn waits 5 or 6 rounds";
    EXPECT_LE(barn->ambientDelay, 6);
}
}  // namespace
