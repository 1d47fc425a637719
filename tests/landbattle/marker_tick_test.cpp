// The markers' rounds on a dry battlefield: each post's count of the units about it, the watch
// post's sector, guard posts calling defenders, the alarm post and its bell, the rally point.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/gfx/step_counter.h"
#include "landbattle/markers.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_hooks.h"
#include "ships/land_objects.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
constexpr int32_t kPostX = 30000;
constexpr int32_t kPostY = 30000;

class MarkerRoundTest : public LandUnitFixture {
protected:
    // A post of the kind at (kPostX, kPostY), seeing 100 pixels (1,600 units) all round, close
    // within 20 (320 units), recruiting soldiers and watching the landing party.
    static Beacon* Post(int32_t kind) {
        Beacon* post = Land_AsBeacon(Obj_Create(OBJ_BEACON));
        post->kind = kind;
        post->header.x = kPostX;
        post->header.y = kPostY;
        post->sightRadius = 100;
        post->closeRadius = 20;
        post->maxRecruitRadius = 400;
        post->priority = 2;
        post->recruitedKinds[0] = post->recruitedKinds[1] = kUnitSoldierRegular;
        post->watchedKinds[0] = kUnitPirateGreen;
        post->watchedKinds[1] = kUnitPirateCaptain;
        return post;
    }
    static void Round(Beacon* post) {
        gStepCounter = post->header.phase;
        EXPECT_TRUE(Marker_BeaconTick(&post->header));
    }
    LandUnit* Soldier(int32_t dx, int32_t dy) { return TownUnit(kUnitSoldierRegular, kPostX + dx, kPostY + dy); }
    static bool Holds(const LandUnit* unit, Beacon* post) { return Obj_Resolve(unit->postBeacon) == &post->header; }
};

TEST_F(MarkerRoundTest, APostCountsOnlyOnTheBattleScreenOnceInSixteenFrames) {
    Beacon* post = Post(BEACON_BALANCED);
    Pirate(kUnitPirateGreen, kPostX + 100, kPostY);
    gStepCounter = post->header.phase + 1;
    Marker_BeaconTick(&post->header);
    EXPECT_EQ(post->hostileInSight, 0) << "not its frame";
    gStepCounter = post->header.phase + 16;
    Marker_BeaconTick(&post->header);
    EXPECT_EQ(post->hostileInSight, 1);
    gScreenId = 2;
    post->hostileInSight = 7;
    gStepCounter = post->header.phase;
    Marker_BeaconTick(&post->header);
    EXPECT_EQ(post->hostileInSight, 7) << "not on the sailing screen";
}

// Friendly and hostile are the post's side: a town post here. Friendly units in sight count when
// they hold no post or this one (or hold it with an enemy in sight); close ones count whatever
// their post; holders of this post count as assigned wherever they are.
TEST_F(MarkerRoundTest, TheRecountSortsTheUnitsAboutThePost) {
    Beacon* post = Post(BEACON_BALANCED);
    Beacon* other = Post(BEACON_BALANCED);
    Soldier(200, 0);                                              // friendly, close
    Soldier(0, 1000);                                             // friendly
    Soldier(-250, 0)->postBeacon = Obj_MakeRef(&other->header);   // close only
    Soldier(0, -1000)->postBeacon = Obj_MakeRef(&other->header);  // nothing
    LandUnit* far = Soldier(9000, 0);
    far->postBeacon = Obj_MakeRef(&post->header);  // assigned
    LandUnit* fighting = Soldier(-9000, 0);
    fighting->postBeacon = Obj_MakeRef(&post->header);
    fighting->enemyInSight = 1;                       // assigned and friendly
    Pirate(kUnitPirateGreen, kPostX + 1500, kPostY);  // hostile
    Pirate(kUnitPirateGreen, kPostX + 3000, kPostY);  // out of sight
    Pirate(kUnitPirateGreen, kPostX, kPostY + 100)->deadMark = 1;
    Pirate(kUnitPirateGreen, kPostX, kPostY + 100)->active = 0;
    Round(post);
    EXPECT_EQ(post->friendlyInSight, 3);
    EXPECT_EQ(post->hostileInSight, 1);
    EXPECT_EQ(post->closeCount, 2);
    EXPECT_EQ(post->assigned, 2);

    // A spawn point only clears its counts.
    post->kind = BEACON_SPAWN;
    Round(post);
    EXPECT_EQ(post->friendlyInSight + post->hostileInSight + post->closeCount + post->assigned + post->wanted, 0);
}

// Two pirates in sight; the target is the demand until the hostiles reach it, then by kind the
// hostiles, the minimum or nothing; the wanted are what the close and assigned leave, at least
// the minimum.
TEST_F(MarkerRoundTest, TheWantedDefendersFollowTheKindDemandAndMinimum) {
    struct Case {
        int32_t kind;
        int32_t demand;
        uint8_t minimum;
        int32_t closeMen;
        int32_t wanted;
    };
    const Case cases[] = {
        {BEACON_WATCH, 0, 0, 0, 2},        {BEACON_GUARD, 5, 1, 0, 5},        {BEACON_GUARD, 0, 4, 0, 4},
        {BEACON_GUARD, 0, 4, 2, 0},        {BEACON_GUARD_STEADY, 0, 3, 0, 3}, {BEACON_GUARD_STEADY, 0, 3, 1, 3},
        {BEACON_GUARD_STEADY, 0, 3, 3, 0}, {BEACON_BALANCED, 0, 5, 0, 0},     {BEACON_BALANCED, 4, 0, 1, 3},
        {BEACON_RALLY, 0, 20, 0, 20},      {BEACON_ALARM, 3, 1, 0, 3},
    };
    for (const Case& c : cases) {
        Obj_DestroyAll();
        Beacon* post = Post(c.kind);
        post->demand = c.demand;
        post->minDefenders = c.minimum;
        post->lifetime = 2;
        Pirate(kUnitPirateGreen, kPostX + 1000, kPostY);
        Pirate(kUnitPirateGreen, kPostX - 1000, kPostY);
        for (int32_t i = 0; i < c.closeMen; ++i) Soldier(10 * i, 0)->alarmCountdown = 0;
        Round(post);
        EXPECT_EQ(post->hostileInSight, 2) << c.kind;
        EXPECT_EQ(post->wanted, c.wanted) << "kind " << c.kind << " demand " << c.demand << " close " << c.closeMen;
    }
}

// The watch post looks south over a quarter turn; its links are alarmed and asked for the party
// it sees (a post recruiting nobody is on the player's side: the party is friendly to it).
TEST_F(MarkerRoundTest, AWatchPostSeesInItsSectorAndAnArcOfZeroSeesAllRound) {
    struct Case {
        uint8_t arc;
        int32_t pirateDy;
        bool spotted;
    };
    const Case cases[] = {{64, -1200, false}, {64, 1200, true}, {0, -1200, true}, {255, -1200, true}};
    for (const Case& c : cases) {
        Obj_DestroyAll();
        Beacon* watch = Post(BEACON_WATCH);
        watch->recruitedKinds[0] = watch->recruitedKinds[1] = kNoUnitKind;
        watch->viewDirection = 128;
        watch->viewArc = c.arc;
        Beacon* guard = Post(BEACON_GUARD);
        guard->alarmed = 1;
        guard->demand = 9;
        watch->links[2] = Obj_MakeRef(&guard->header);
        Pirate(kUnitPirateGreen, kPostX, kPostY + c.pirateDy);
        Round(watch);
        EXPECT_EQ(guard->alarmed, c.spotted ? 1 : 0) << int{c.arc} << " " << c.pirateDy;
        EXPECT_EQ(guard->demand, c.spotted ? 1 : 0) << int{c.arc} << " " << c.pirateDy;
    }

    // A linked post whose own men already match what is seen is asked for none.
    Obj_DestroyAll();
    Beacon* watch = Post(BEACON_WATCH);
    watch->recruitedKinds[0] = watch->recruitedKinds[1] = kNoUnitKind;
    Beacon* guard = Post(BEACON_GUARD);
    guard->closeCount = 1;
    watch->links[0] = Obj_MakeRef(&guard->header);
    Pirate(kUnitPirateGreen, kPostX, kPostY + 500);
    Round(watch);
    EXPECT_EQ(guard->alarmed, 1);
    EXPECT_EQ(guard->demand, 0);
}

// A guard post with minimum 3 and no threat calls nobody until it is alarmed; then three of the
// five soldiers about answer, and once they hold it the post stops calling.
TEST_F(MarkerRoundTest, AGuardWithMinimumThreeRecruitsThreeOnlyWhileAlarmed) {
    Beacon* guard = Post(BEACON_GUARD);
    guard->minDefenders = 3;
    std::vector<LandUnit*> soldiers;
    for (int32_t i = 0; i < 5; ++i) soldiers.push_back(Soldier(2000 + 100 * i, 0));
    Round(guard);
    EXPECT_EQ(guard->wanted, 0);
    EXPECT_EQ(guard->recruitRadius, 0);
    for (const LandUnit* soldier : soldiers) EXPECT_FALSE(Holds(soldier, guard));

    guard->alarmed = 1;
    guard->demand = 1;  // as a watch post seeing one pirate asks
    Round(guard);
    EXPECT_EQ(guard->wanted, 3);
    EXPECT_EQ(guard->recruitRadius, 200);
    for (size_t i = 0; i < soldiers.size(); ++i) {
        const LandUnit* soldier = soldiers[i];
        const bool called = i >= 2;  // the newest units come first in the chain
        EXPECT_EQ(Holds(soldier, guard), called) << i;
        if (!called) continue;
        EXPECT_EQ(soldier->recruitMark, 4);
        EXPECT_EQ(soldier->postPriority, 2);
        EXPECT_EQ(soldier->planRoute, 1);
        EXPECT_EQ(soldier->home[0], kPostX);
        EXPECT_EQ(soldier->home[1], kPostY);
    }
    Round(guard);
    EXPECT_EQ(guard->assigned, 3);
    EXPECT_EQ(guard->wanted, 0);
    EXPECT_EQ(guard->recruitRadius, 0);
    EXPECT_FALSE(Holds(soldiers[1], guard));
}

// An alarmed post short of its demand of 10 wants its 50 % share less those already holding it,
// at least its minimum; with the share held, its minimum when short of it.
TEST_F(MarkerRoundTest, AnAlarmedGuardWantsItsShareOfTheDemand) {
    struct Case {
        int32_t holding;
        uint8_t minimum;
        int32_t wanted;
    };
    for (const Case& c : {Case{4, 0, 1}, Case{4, 3, 3}, Case{0, 6, 10}, Case{6, 0, 4}, Case{6, 7, 7}}) {
        Obj_DestroyAll();
        Beacon* guard = Post(BEACON_GUARD_STEADY);
        guard->alarmed = 1;
        guard->demand = 10;
        guard->sharePercent = 50;
        guard->minDefenders = c.minimum;
        for (int32_t i = 0; i < c.holding; ++i) Soldier(20000, 100 * i)->postBeacon = Obj_MakeRef(&guard->header);
        Round(guard);
        EXPECT_EQ(guard->wanted, c.wanted) << c.holding << " holding, minimum " << int{c.minimum};
    }
}

// Each round a post whose wanted men are still missing reaches 200 pixels further, up to its
// greatest radius; with none wanted it draws back 200 a round.
TEST_F(MarkerRoundTest, TheRecruitingRadiusGrowsAndShrinksByTwoHundred) {
    Beacon* guard = Post(BEACON_GUARD_STEADY);
    guard->minDefenders = 2;
    guard->maxRecruitRadius = 500;
    std::vector<int32_t> radii;
    for (int round = 0; round < 4; ++round) {
        Round(guard);
        radii.push_back(guard->recruitRadius);
    }
    EXPECT_EQ(radii, (std::vector<int32_t>{200, 400, 600, 600}));
    guard->minDefenders = 0;
    radii.clear();
    for (int round = 0; round < 4; ++round) {
        guard->alarmed = 1;  // keeps it from standing down at once
        Round(guard);
        radii.push_back(guard->recruitRadius);
    }
    EXPECT_EQ(radii, (std::vector<int32_t>{400, 200, 0, 0}));
}

std::vector<std::pair<int32_t, MathPoint>> gBells;
void RecordBell(int32_t group, int32_t x, int32_t y) { gBells.push_back({group, {x, y}}); }

// An alerted townsman within the alarm post's sight raises the town: every guard post and the
// links of every watch post are alarmed, the town's with a demand of 10; the bell rings, then
// waits fifty rounds before it may ring again.
TEST_F(MarkerRoundTest, TheAlarmPostRaisesTheTownAndRingsTheBellEveryFiftyRounds) {
    gBells.clear();
    gRuntimeHooks.playBattleSound = RecordBell;
    Beacon* bell = Post(BEACON_ALARM);
    bell->recruitedKinds[0] = kUnitCivilianWoman;
    bell->recruitedKinds[1] = kUnitCivilianGirl;
    LandUnit* woman = TownUnit(kUnitCivilianWoman, kPostX + 1000, kPostY);
    woman->alarmCountdown = 0;
    Beacon* watch = Post(BEACON_WATCH);
    Beacon* linked = Post(BEACON_GUARD_STEADY);
    watch->links[1] = Obj_MakeRef(&linked->header);
    Beacon* guard = Post(BEACON_GUARD);
    Beacon* partyGuard = Post(BEACON_GUARD);
    partyGuard->recruitedKinds[0] = partyGuard->recruitedKinds[1] = kUnitPirateGreen;
    Beacon* unlinked = Post(BEACON_GUARD_STEADY);

    Round(bell);
    EXPECT_EQ(gTownScene.alarmRaised, 0) << "the woman is not alerted";
    EXPECT_TRUE(gBells.empty());
    woman->alarmCountdown = 300;
    Round(bell);
    EXPECT_EQ(gTownScene.alarmRaised, 1);
    for (const Beacon* post : {linked, guard, partyGuard}) EXPECT_EQ(post->alarmed, 1);
    EXPECT_EQ(linked->demand, 10);
    EXPECT_EQ(guard->demand, 10);
    EXPECT_EQ(partyGuard->demand, 0) << "the player's post";
    EXPECT_EQ(unlinked->alarmed, 0);
    EXPECT_EQ(watch->alarmed, 0);

    woman->alarmCountdown = 0;  // the flag stays for the scene
    std::vector<int> pealRounds = {1};
    for (int round = 2; round <= 110; ++round) {
        const size_t before = gBells.size();
        Round(bell);
        if (gBells.size() > before) pealRounds.push_back(round);
    }
    EXPECT_EQ(pealRounds, (std::vector<int>{1, 52, 103}));
    ASSERT_FALSE(gBells.empty());
    EXPECT_EQ(gBells[0].first, 41);
    EXPECT_EQ(gBells[0].second.x, kPostX);
    EXPECT_EQ(gBells[0].second.y, kPostY);
}

// A rally point calls town people of kinds 1..10 within its radius for two rounds, as they are
// (their post priority and home stay), then goes. Units within its close radius only count.
TEST_F(MarkerRoundTest, ARallyPointRecruitsForTwoRoundsThenGoes) {
    Beacon* rally = Marker_CreateRally(kPostX, kPostY, 601, 0);
    ASSERT_NE(rally, nullptr);
    rally->minDefenders = 4;
    // Made last to first: the newest units come first in the chain.
    LandUnit* spare = Soldier(2400, 0);
    LandUnit* last = Soldier(2300, 0);
    LandUnit* tooFar = Soldier(6000, 0);
    LandUnit* prisoner = Soldier(2200, 0);
    prisoner->surrendered = 1;
    LandUnit* busy = Soldier(2100, 0);
    busy->attacking = 1;
    LandUnit* timid = Soldier(0, -2000);
    timid->stance = 2;
    LandUnit* proud = Soldier(0, 2000);
    proud->postPriority = 3;
    LandUnit* native = TownUnit(kUnitNativeRegular, kPostX - 2000, kPostY, kWeaponSpear);
    LandUnit* woman = TownUnit(kUnitCivilianWoman, kPostX + 2000, kPostY);
    LandUnit* close = Soldier(300, 0);
    Round(rally);
    EXPECT_EQ(rally->lifetime, 1);
    EXPECT_EQ(rally->recruitRadius, 300);
    for (const LandUnit* unit : {woman, native, last}) {
        EXPECT_TRUE(Holds(unit, rally)) << int{unit->kind};
        EXPECT_EQ(unit->postPriority, 0);
        EXPECT_EQ(unit->home[0], unit->carried.header.x) << "the home stays";
        EXPECT_EQ(unit->recruitMark, 4);
    }
    for (const LandUnit* unit : {close, proud, timid, busy, prisoner, tooFar, spare})
        EXPECT_FALSE(Holds(unit, rally)) << unit->carried.header.x - kPostX << " " << unit->carried.header.y - kPostY;

    Round(rally);
    EXPECT_EQ(rally->lifetime, 0);
    EXPECT_FALSE(rally->header.flags & OF_DESTROYED);
    Round(rally);
    EXPECT_TRUE(rally->header.flags & OF_DESTROYED);
}

// A unit inside a building is called out of it and made at home by the post; one whose building
// cannot be found is passed over.
TEST_F(MarkerRoundTest, AUnitInsideABuildingIsCalledOut) {
    Beacon* guard = Post(BEACON_GUARD_STEADY);
    guard->minDefenders = 2;
    guard->recruitRadius = 400;
    LandUnit* lost = Soldier(2000, 0);
    lost->insideBuilding = 1;
    LandUnit* inside = Soldier(2100, 0);
    inside->insideBuilding = 1;
    inside->buildingIn = Obj_MakeRef(Obj_Create(OBJ_BUILDING));
    Round(guard);
    EXPECT_FALSE(Holds(lost, guard));
    EXPECT_TRUE(Holds(inside, guard));
    EXPECT_EQ(inside->postPriority, 2);
    EXPECT_EQ(inside->recruitMark, 4);
    EXPECT_EQ(inside->planRoute, 1);
    EXPECT_EQ(inside->home[0], kPostX);
}
}  // namespace
