// A land unit's death: how long it lasts, its cry, the powder and the grenades it lets go of, and
// the counts it leaves behind.
#include <vector>

#include "engine/core/flags.h"
#include "landbattle/unit_tick.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
// The first death tick sets destination[0] to this x.
constexpr int32_t kDeathX = 50000;
constexpr int32_t kDeathY = 50000;

// Collects the sound group of every battle sound played through the hook. It is a function-local
// static so the hook lambda, which captures nothing, can reach it.
std::vector<int32_t>& HeardSounds() {
    static std::vector<int32_t> sounds;
    return sounds;
}

class UnitDeathTest : public LandUnitFixture {
protected:
    // Resets the death counts and the heard sounds, and installs the recording hook, which keeps
    // only the first argument. It also clears the panel flag so a test can see a death set it; the
    // destructor clears it again so it does not carry into the next test.
    UnitDeathTest() {
        gLandDeathCounts = {};
        HeardSounds().clear();
        gRuntimeHooks.playBattleSound = [](int32_t group, int32_t, int32_t) { HeardSounds().push_back(group); };
        Flags_Clear(FLAG_REBUILD_BATTLE_PANEL);
    }
    ~UnitDeathTest() override { Flags_Clear(FLAG_REBUILD_BATTLE_PANEL); }

    LandUnit* Fallen(uint8_t kind, uint8_t weapon, uint8_t wound) {
        LandUnit* unit =
            Unit_Create(kind, kDeathX, kDeathY, weapon, true, kind >= 13 ? kPlayerSide : kTownSide, nullptr);
        unit->hitPoints = 0;
        unit->deadMark = 1;
        unit->lastWound = wound;
        return unit;
    }
    // Runs the death to its end; the number of ticks it lasted.
    static int RunDeath(LandUnit* unit) {
        int ticks = 1;
        while (ticks < 500 && Unit_DeathTick(unit)) ++ticks;
        return ticks;
    }
    static bool Heard(int32_t group) {
        for (int32_t sound : HeardSounds()) {
            if (sound == group) return true;
        }
        return false;
    }
};

// A soldier's death lasts 61 to 76 ticks and a gun's 101 to 116, a spread of 15. Each death lowers
// gUnitKindCount for its kind and leaves no land unit alive.
TEST_F(UnitDeathTest, ADeathLastsItsCountdownAndLeavesNoRecord) {
    struct Case {
        uint8_t kind;
        uint8_t weapon;
        int least;
        int most;
    };
    const Case cases[] = {
        {kUnitSoldierRegular, kWeaponMusket, 61, 76},
        {kUnitCannon, kWeaponCannonBall, 101, 116},
        {kUnitSoldierOfficer, kWeaponCutlass, 1, 1},  // no death look: removed at once
    };
    for (const Case& c : cases) {
        LandUnit* unit = Fallen(c.kind, c.weapon, kWeaponMusket);
        const int32_t before = gUnitKindCount[c.kind];
        const int ticks = RunDeath(unit);
        EXPECT_GE(ticks, c.least) << int(c.kind);
        EXPECT_LE(ticks, c.most) << int(c.kind);
        EXPECT_EQ(gUnitKindCount[c.kind], before - 1) << int(c.kind);
        EXPECT_EQ(gObjectTypes[OBJ_LAND_UNIT].liveCount, 0) << int(c.kind);
    }
}

// With no wound, no cry is heard and no death is counted, yet liveCounts still falls from 3 to 2.
TEST_F(UnitDeathTest, WithNoWoundTheUnitIsRemovedAtOnceAndNotCountedDead) {
    gLandBattle.liveCounts[kUnitSoldierRegular] = 3;
    LandUnit* soldier = Fallen(kUnitSoldierRegular, kWeaponMusket, 0);
    EXPECT_EQ(RunDeath(soldier), 1);
    EXPECT_TRUE(HeardSounds().empty());
    EXPECT_EQ(gLandDeathCounts.soldiers, 0);
    EXPECT_EQ(gLandBattle.liveCounts[kUnitSoldierRegular], 2);
}

// Soldiers, officers and natives count as soldiers; the governor and the priest count as
// civilians. Pirates count one player man each, and a fallen gun counts 4.
TEST_F(UnitDeathTest, DeathCountsByKind) {
    struct Case {
        uint8_t kind;
        uint8_t weapon;
        int32_t soldiers;
        int32_t civilians;
        int32_t playerMen;
    };
    const Case cases[] = {
        {kUnitSoldierRegular, kWeaponGrenade, 1, 0, 0}, {kUnitSoldierOfficer, kWeaponCutlass, 1, 0, 0},
        {kUnitNativeRegular, kWeaponSpear, 1, 0, 0},    {kUnitGovernor, kWeaponCutlass, 0, 1, 0},
        {kUnitCivilianPriest, kWeaponCutlass, 0, 1, 0}, {kUnitPirateGreen, kWeaponPistol, 0, 0, 1},
        {kUnitPirateCaptain, kWeaponCutlass, 0, 0, 1},  {kUnitCannon, kWeaponCannonBall, 0, 0, 4},
    };
    for (const Case& c : cases) {
        gLandDeathCounts = {};
        RunDeath(Fallen(c.kind, c.weapon, kWeaponCutlass));
        EXPECT_EQ(gLandDeathCounts.soldiers, c.soldiers) << int(c.kind);
        EXPECT_EQ(gLandDeathCounts.civilians, c.civilians) << int(c.kind);
        EXPECT_EQ(gLandDeathCounts.playerMen, c.playerMen) << int(c.kind);
    }
}

// The death also sets evaluateNow and raises the panel flag.
TEST_F(UnitDeathTest, TheTownsLiveCountsFallForKindsOneToFourOnly) {
    gLandBattle.liveCounts[kUnitCivilianMan] = 2;
    gLandBattle.liveCounts[kUnitCivilianWoman] = 2;
    gLandBattle.capturedCounts = {};
    gLandBattle.landingStartCounts = {};
    RunDeath(Fallen(kUnitCivilianMan, kWeaponCutlass, kWeaponPistol));
    RunDeath(Fallen(kUnitCivilianWoman, kWeaponCutlass, kWeaponPistol));
    EXPECT_EQ(gLandBattle.liveCounts[kUnitCivilianMan], 1);
    EXPECT_EQ(gLandBattle.liveCounts[kUnitCivilianWoman], 2);
    EXPECT_EQ(gLandBattle.capturedCounts[kUnitCivilianMan], 0);
    EXPECT_EQ(gLandBattle.landingStartCounts[0], 0);
    EXPECT_EQ(gLandBattle.evaluateNow, 1);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));

    // A live count already at 0 stays 0.
    gLandBattle.liveCounts[kUnitCivilianMan] = 0;
    RunDeath(Fallen(kUnitCivilianMan, kWeaponCutlass, kWeaponPistol));
    EXPECT_EQ(gLandBattle.liveCounts[kUnitCivilianMan], 0);
}

// The musket pirate, the grenade pirate and the gun each take one from a different group, giving
// {3, 2, 2, 3, 2, 3, 3}. The two green pirates take 2 from landingLiveCounts[0] and the officer
// takes 1 from [3]. The gun changes none of the five entries.
TEST_F(UnitDeathTest, ThePartysCountsFallByKindAndWeaponGroup) {
    gLandingGroupCounts = {3, 3, 3, 3, 3, 3, 3};
    gLandBattle.landingLiveCounts = {5, 5, 5, 5, 5};
    RunDeath(Fallen(kUnitPirateGreen, kWeaponMusket, kWeaponMusket));
    RunDeath(Fallen(kUnitPirateGreen, kWeaponGrenade, kWeaponMusket));
    RunDeath(Fallen(kUnitCannon, kWeaponCannonBall, kWeaponMusket));
    RunDeath(Fallen(kUnitPirateOfficer, kWeaponCutlass, kWeaponMusket));  // no weapon group
    EXPECT_EQ(gLandingGroupCounts, (std::array<int16_t, 7>{3, 2, 2, 3, 2, 3, 3}));
    EXPECT_EQ(gLandBattle.landingLiveCounts, (std::array<int16_t, 5>{3, 5, 5, 4, 5}));

    gLandingGroupCounts = {};
    // A powder carrier's group count already at 0 stays 0.
    RunDeath(Fallen(kUnitPirateGreen, kWeaponPowder, kWeaponCutlass));
    EXPECT_EQ(gLandingGroupCounts[5], 0);
}

// Group 19 is heard for a musket, a pistol or no wound, and not for a cutlass, spear or arrow.
TEST_F(UnitDeathTest, APowderCarrierGoesUpUnlessKilledSilently) {
    struct Case {
        uint8_t wound;
        bool blast;
    };
    const Case cases[] = {
        {kWeaponCutlass, false}, {kWeaponSpear, false}, {kWeaponArrow, false},
        {kWeaponMusket, true},   {kWeaponPistol, true}, {kWeaponNone, true},  // a blast records no wound
    };
    for (const Case& c : cases) {
        HeardSounds().clear();
        RunDeath(Fallen(kUnitPirateGreen, kWeaponPowder, c.wound));
        EXPECT_EQ(Heard(19), c.blast) << int(c.wound);
    }
}

// Each death plays exactly one cry from its kind's range, and a gun always plays 19. Eight runs
// per kind cover the random pick.
TEST_F(UnitDeathTest, DeathCriesByKind) {
    struct Case {
        uint8_t kind;
        uint8_t weapon;
        int32_t lowest;
        int32_t highest;
    };
    const Case cases[] = {
        {kUnitSoldierRegular, kWeaponMusket, 11, 18}, {kUnitPirateOfficer, kWeaponCutlass, 11, 18},
        {kUnitCivilianMan, kWeaponCutlass, 26, 34},   {kUnitCivilianPriest, kWeaponCutlass, 26, 34},
        {kUnitCivilianGirl, kWeaponCutlass, 35, 40},  {kUnitCannon, kWeaponCannonBall, 19, 19},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 8; ++i) {
            HeardSounds().clear();
            RunDeath(Fallen(c.kind, c.weapon, kWeaponMusket));
            ASSERT_EQ(HeardSounds().size(), 1u) << int(c.kind);
            EXPECT_GE(HeardSounds()[0], c.lowest) << int(c.kind);
            EXPECT_LE(HeardSounds()[0], c.highest) << int(c.kind);
        }
    }
}

// On its first tick the death frees one place at the post, 2 to 1, and sets destination[0] to the
// unit's x. By the end, the town count in the house falls to 0 and the pirate count is untouched.
TEST_F(UnitDeathTest, TheFallenLeaveTheirPostAndTheirBuilding) {
    Beacon* post = Land_AsBeacon(Obj_Create(OBJ_BEACON));
    post->assigned = 2;
    Building* house = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    house->townPeopleInside = 1;
    house->piratesInside = 1;
    LandUnit* soldier = Fallen(kUnitSoldierRegular, kWeaponMusket, kWeaponMusket);
    soldier->postBeacon = Obj_MakeRef(&post->header);
    soldier->destination[0] = 0;
    soldier->insideBuilding = 1;
    soldier->buildingIn = Obj_MakeRef(&house->header);
    EXPECT_TRUE(Unit_DeathTick(soldier));
    EXPECT_EQ(post->assigned, 1);
    EXPECT_EQ(soldier->destination[0], kDeathX);
    RunDeath(soldier);
    EXPECT_EQ(house->townPeopleInside, 0);
    EXPECT_EQ(house->piratesInside, 1);
}

// The fallen man's slot stops resolving and crewIndex falls from 2 to 1, while crew[2] still holds
// the other man. When the gun falls, the other man's link back to it stops resolving.
TEST_F(UnitDeathTest, AFallenCrewmanLeavesHisGunOneShortAndAFallenGunLetsItsMenGo) {
    LandUnit* gun = Pirate(kUnitCannon, kDeathX, kDeathY, kWeaponCannonBall);
    LandUnit* man = Fallen(kUnitPirateGreen, kWeaponCutlass, kWeaponMusket);
    LandUnit* other = Pirate(kUnitPirateGreen, kDeathX, kDeathY);
    gun->crewIndex = 2;
    gun->crew[1] = Obj_MakeRef(ObjectOf(man));
    gun->crew[2] = Obj_MakeRef(ObjectOf(other));
    man->crew[0] = other->crew[0] = Obj_MakeRef(ObjectOf(gun));
    RunDeath(man);
    EXPECT_EQ(gun->crewIndex, 1);
    EXPECT_EQ(Obj_Resolve(gun->crew[1]), nullptr);
    EXPECT_EQ(Obj_Resolve(gun->crew[2]), ObjectOf(other));

    gun->hitPoints = 0;
    gun->deadMark = 1;
    gun->lastWound = kWeaponMusket;
    RunDeath(gun);
    EXPECT_EQ(Obj_Resolve(other->crew[0]), nullptr);
}

// A bank of three nodes: one anim whose two child frames are nodes 1 and 2. Playing goes on while
// node 1 is shown, and is cleared on node 2, so the last frame stays.
TEST_F(UnitDeathTest, TheDeathLookStaysOnItsLastFrame) {
    AnimBank bank;
    bank.nodes.resize(3);
    bank.animCount = 1;
    bank.nodes[0].firstChild = &bank.nodes[1];
    bank.nodes[0].childCount = 2;
    LandUnit* soldier = Fallen(kUnitSoldierRegular, kWeaponMusket, kWeaponMusket);
    ASSERT_TRUE(Unit_DeathTick(soldier));
    AnimPlayer& anim = ObjectOf(soldier)->anim;
    anim.anim = &bank.nodes[0];
    anim.frame = &bank.nodes[1];
    anim.flags = ANIM_PLAYER_PLAYING;
    Unit_DeathTick(soldier);
    EXPECT_EQ(anim.flags, ANIM_PLAYER_PLAYING);
    anim.frame = &bank.nodes[2];
    Unit_DeathTick(soldier);
    EXPECT_EQ(anim.flags, 0);
    // Clears the pointers into the local bank before it goes out of scope.
    anim = {};
}
}  // namespace
