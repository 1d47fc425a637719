// How a land unit feels: courage and stance, the reach and aim of its weapon by stance, stamina
// and healing, and its speed.
#include "landbattle/unit_tick.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
constexpr int32_t kFeelX = 30000;
constexpr int32_t kFeelY = 30000;

using UnitCourageTest = LandUnitFixture;

// Each case resets baseCourage to 10 and sets only the two counts, so courage is 10 plus the
// threat term. The comments trace that term's truncations. For example, 2 threats and 9 friends
// give 7.28, cut to 7, then 10.000000000000002, cut to 10, so courage is 20. The expected values 0
// and 24 show the clamp at each end.
TEST_F(UnitCourageTest, ThreatTermsByThreatsAndFriends) {
    struct Case {
        int32_t threats;
        int32_t friends;
        int16_t courage;  // base 10 + the threat term
    };
    const Case cases[] = {
        {0, 0, 11},  {0, 9, 11},  // no threat: exactly 1 whatever the friends
        {1, 2, 11},               // 1.04 -> 1 -> 1
        {2, 9, 20},               // 7.28 -> 7 -> 10.000000000000002 -> 10
        {1, 26, 24},              // 26 -> 37, clamped
        {3, 3, 10},               // -0 -> 0
        {2, 1, 9},                // -1.04 -> -1 -> -1
        {5, 1, 5},                // -4.16 -> -4 -> -5.71 -> -5
        {20, 0, 0},               // clamped
    };
    // One soldier serves every case. Only courage carries over between cases, and courage is the
    // output that each call recomputes.
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kFeelX, kFeelY);
    for (const Case& c : cases) {
        soldier->baseCourage = 10;
        soldier->threatsSeen = c.threats;
        soldier->friendsSeen = c.friends;
        Unit_UpdateCourage(soldier);
        EXPECT_EQ(soldier->courage, c.courage) << c.threats << " threats, " << c.friends << " friends";
    }
}

// Taken alone, five threats with one friend give a term of -5 (see the table above). Six friends
// turn the same five threats into +1, so courage is 11.
TEST_F(UnitCourageTest, AGunFacingFiveThreatsWithSixFriendsTakesHeart) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kFeelX, kFeelY);
    pirate->baseCourage = 10;
    pirate->threatsSeen = 5;  // a gun seen by the town
    pirate->friendsSeen = 6;  // a gun seen by the party
    Unit_UpdateCourage(pirate);
    EXPECT_EQ(pirate->courage, 11);
}

// The expected sums give the terms one at a time: base, +1 for no threat, a loot term, then
// officerBonus. Money 45 with jewels 30 gives a loot term of 7, and money 500 gives 10.
TEST_F(UnitCourageTest, LootOfficersAndAStandingPostAddHeart) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kFeelX, kFeelY);
    pirate->baseCourage = 5;
    pirate->money = 45;
    pirate->jewels = 30;
    pirate->officerBonus = 3;
    Unit_UpdateCourage(pirate);
    EXPECT_EQ(pirate->courage, 5 + 1 + 7 + 3);
    pirate->money = 500;
    Unit_UpdateCourage(pirate);
    EXPECT_EQ(pirate->courage, 5 + 1 + 10 + 3);

    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kFeelX, kFeelY);
    // The building is linked in by hand, and nearBuildingCount of 1 makes it the only building
    // Unit_UpdateCourage looks at.
    Building* barracks = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    barracks->buildingType = 1;
    barracks->strength = 100;
    barracks->damage = 49;
    soldier->nearBuildings[0] = Obj_MakeRef(&barracks->header);
    soldier->nearBuildingCount = 1;
    soldier->baseCourage = 10;
    Unit_UpdateCourage(soldier);
    // A type-1 building at damage 49 of strength 100 adds 3.
    EXPECT_EQ(soldier->courage, 10 + 1 + 3);

    barracks->damage = 50;  // down at half its strength
    Unit_UpdateCourage(soldier);
    EXPECT_EQ(soldier->courage, 10 + 1);
    barracks->damage = 0;
    barracks->buildingType = 5;  // the townsfolk's post, not the soldiers'
    Unit_UpdateCourage(soldier);
    EXPECT_EQ(soldier->courage, 10 + 1);
}

// With base 0 and 20 threats a green pirate falls to 0. Officer, captain and cannon all stop at 8.
TEST_F(UnitCourageTest, OfficersCaptainsAndGunsKeepAtLeastEight) {
    for (uint8_t kind : {kUnitPirateOfficer, kUnitPirateCaptain, kUnitCannon, kUnitPirateGreen}) {
        // The cannon is made with the cannon ball so its creation matches a real gun; the others
        // get the cutlass.
        LandUnit* unit = Pirate(kind, kFeelX, kFeelY, kind == kUnitCannon ? kWeaponCannonBall : kWeaponCutlass);
        unit->baseCourage = 0;
        unit->threatsSeen = 20;
        Unit_UpdateCourage(unit);
        EXPECT_EQ(unit->courage, kind == kUnitPirateGreen ? 0 : 8) << int(kind);
    }
}

// Stance is read from courage, and courage here is base + 1. At courage 0 a soldier or woman
// stands at 0 while a green pirate stands at 2. At 8 a priest gets 6 where a man or pirate officer
// gets 5. At 3 a soldier officer and a green pirate get 3 while a boy gets 0.
TEST_F(UnitCourageTest, StanceTablesPerGroup) {
    struct Case {
        uint8_t kind;
        int16_t base;
        int16_t stance;
    };
    const Case cases[] = {
        {kUnitSoldierRegular, -1, 0},  {kUnitCivilianWoman, -1, 0}, {kUnitPirateGreen, -1, 2},
        {kUnitSoldierOfficer, 23, 10}, {kUnitGovernor, 23, 10},     {kUnitPirateCaptain, 23, 10},
        {kUnitCivilianMan, 7, 5},      {kUnitCivilianPriest, 7, 6}, {kUnitPirateOfficer, 7, 5},
        {kUnitSoldierOfficer, 2, 3},   {kUnitCivilianBoy, 2, 0},    {kUnitPirateGreen, 2, 3},
        {kUnitCannon, 23, 6},  // no table: the gun keeps its stance
    };
    for (const Case& c : cases) {
        const uint8_t weapon = c.kind == kUnitCannon ? kWeaponCannonBall : kWeaponCutlass;
        // Units are made directly on the town side so any kind can be built. The ASSERT stops the
        // test before a null unit is used.
        LandUnit* unit = Unit_Create(c.kind, kFeelX, kFeelY, weapon, true, kTownSide, nullptr);
        ASSERT_NE(unit, nullptr) << int(c.kind);
        unit->baseCourage = c.base;  // + 1 with no threat
        Unit_UpdateCourage(unit);
        EXPECT_EQ(unit->stance, c.stance) << int(c.kind) << " at courage " << unit->courage;
    }
}

// townCourage keeps, for each kind, the sum of the current courage of its units. Each update takes
// away the unit's previous courage and adds its new one. Traced: 10 + 15 = 25, then the first
// soldier falls from 10 to 4, giving 19.
TEST_F(UnitCourageTest, CourageTotalsPerKindTradeTheOldCourageForTheNew) {
    LandUnit* first = TownUnit(kUnitSoldierRegular, kFeelX, kFeelY);
    LandUnit* second = TownUnit(kUnitSoldierRegular, kFeelX, kFeelY);
    // Zeroing the stored courage makes the first update remove nothing from the total.
    first->courage = second->courage = 0;  // as counted at 0 before
    first->baseCourage = 9;
    second->baseCourage = 14;
    Unit_UpdateCourage(first);
    Unit_UpdateCourage(second);
    EXPECT_EQ(gLandBattle.townCourage[kUnitSoldierRegular], 10 + 15);
    first->baseCourage = 3;
    Unit_UpdateCourage(first);
    EXPECT_EQ(gLandBattle.townCourage[kUnitSoldierRegular], 4 + 15);

    // A new man's creation courage of 50 takes the total down to 0 at most, before his own counts.
    LandUnit* recruit = TownUnit(kUnitSoldierRegular, kFeelX, kFeelY);
    // 19 minus the recruit's 50 stops at 0, and his own 1 then makes the total 1.
    recruit->baseCourage = 0;
    Unit_UpdateCourage(recruit);
    EXPECT_EQ(gLandBattle.townCourage[kUnitSoldierRegular], 1);

    // Pirate kinds are totalled in landingCourage, indexed from kUnitPirateGreen.
    LandUnit* captain = Pirate(kUnitPirateCaptain, kFeelX, kFeelY);
    captain->baseCourage = 19;
    Unit_UpdateCourage(captain);
    EXPECT_EQ(gLandBattle.landingCourage[kUnitPirateCaptain - kUnitPirateGreen], 20);
}

class UnitReachTest : public LandUnitFixture {
protected:
    // holdPosition is cleared so the standing bonus to range applies only where a case sets it.
    // Stance is set directly, bypassing courage.
    LandUnit* ArmedPirate(uint8_t weapon, int16_t stance) {
        LandUnit* pirate = Pirate(kUnitPirateGreen, kFeelX, kFeelY, weapon);
        pirate->holdPosition = 0;
        pirate->stance = stance;
        return pirate;
    }
};

// For the musket, stances up to 2 aim at 100 with range 3200. Stances 3 to 6 reach 4266 (3200 +
// 1066) with aim 45 to 60. From stance 7 the range falls by 1066 a stance, down to 1068 at 9 and
// 10.
TEST_F(UnitReachTest, AccuracyAndRangeOfAMusketByStance) {
    struct Case {
        int16_t stance;
        uint8_t stand;
        uint32_t accuracy;
        uint32_t range;
    };
    const Case cases[] = {
        {0, 0, 100, 3200},
        {2, 0, 100, 3200},
        {3, 0, 45, 4266},
        {6, 0, 60, 4266},
        {7, 0, 70, 3200},
        {8, 0, 80, 2134},
        {9, 0, 90, 1068},
        {10, 0, 100, 1068},
        {3, 1, 45, 4798},  // standing: a sixth and a half
                           // again (533 + 266)
        {10, 1, 100, 4},
    };
    for (const Case& c : cases) {
        LandUnit* pirate = ArmedPirate(kWeaponMusket, c.stance);
        pirate->holdPosition = c.stand;
        // Each call recomputes accuracy and engageRange from the weapon and stance, so nothing
        // from the previous case survives.
        Unit_ChooseWeapon(pirate);
        EXPECT_EQ(pirate->accuracy, c.accuracy) << "stance " << c.stance << " stand " << int(c.stand);
        EXPECT_EQ(pirate->engageRange, c.range) << "stance " << c.stance << " stand " << int(c.stand);
    }
}

// The cutlass keeps reach 448 at every stance and only its aim changes: 65, 85, 100. The pistol
// reaches 3840. The grenade gives 100 and 3360 even at stance 3. Powder takes the cutlass reach
// with aim 70 at stance 4.
TEST_F(UnitReachTest, CloseWeaponsChangeOnlyTheirAimAndGrenadesNeither) {
    struct Case {
        uint8_t weapon;
        int16_t stance;
        uint32_t accuracy;
        uint32_t range;
    };
    const Case cases[] = {
        {kWeaponCutlass, 3, 65, 448},       {kWeaponCutlass, 7, 85, 448},   {kWeaponCutlass, 10, 100, 448},
        {kWeaponPistol, 5, 55, 2880 + 960}, {kWeaponGrenade, 3, 100, 3360}, {kWeaponPowder, 4, 70, 448},
    };
    for (const Case& c : cases) {
        LandUnit* pirate = ArmedPirate(c.weapon, c.stance);
        Unit_ChooseWeapon(pirate);
        EXPECT_EQ(pirate->accuracy, c.accuracy) << int(c.weapon);
        EXPECT_EQ(pirate->engageRange, c.range) << int(c.weapon);
    }
}

// Unit_CurrentWeapon switches a musketeer to the cutlass at engageDistance 896 or less, which is
// twice the cutlass reach of 448; at 897 he keeps the musket. Unit_ChooseWeapon then uses the
// weapon in use, so the close case gets 448 and aim 85 at stance 7.
TEST_F(UnitReachTest, TheWeaponInUseFollowsDistanceAndOrders) {
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kFeelX, kFeelY, kWeaponMusket);
    soldier->stance = 7;
    soldier->engageDistance = 896;  // close enough for the cutlass
    EXPECT_EQ(Unit_CurrentWeapon(soldier), kWeaponCutlass);
    Unit_ChooseWeapon(soldier);
    EXPECT_EQ(soldier->engageRange, 448u);
    EXPECT_EQ(soldier->accuracy, 85u);

    soldier->engageDistance = 897;
    EXPECT_EQ(Unit_CurrentWeapon(soldier), kWeaponMusket);
    // holdFire, or a beacon as target, also forces the cutlass at musket distance.
    soldier->holdFire = 1;
    EXPECT_EQ(Unit_CurrentWeapon(soldier), kWeaponCutlass);
    soldier->holdFire = 0;
    Beacon* post = Land_AsBeacon(Obj_Create(OBJ_BEACON));
    soldier->target = Obj_MakeRef(&post->header);
    EXPECT_EQ(Unit_CurrentWeapon(soldier), kWeaponCutlass);

    // A native archer's switch point is 1344/1345. Beyond it, stance 3 gives the same 4266 range
    // and aim 45 as the musket.
    LandUnit* native = TownUnit(kUnitNativeRegular, kFeelX, kFeelY, kWeaponArrow);
    native->stance = 3;
    native->engageDistance = 1344;
    EXPECT_EQ(Unit_CurrentWeapon(native), kWeaponCutlass);
    native->engageDistance = 1345;
    Unit_ChooseWeapon(native);
    EXPECT_EQ(native->engageRange, 3200u + 1066u);
    EXPECT_EQ(native->accuracy, 45u);
}

// A civilian girl's accuracy becomes 100 and her range 16, whatever her accuracy was before.
TEST_F(UnitReachTest, WomenAndChildrenAndGuns) {
    LandUnit* girl = TownUnit(kUnitCivilianGirl, kFeelX, kFeelY);
    girl->accuracy = 40;
    Unit_ChooseWeapon(girl);
    EXPECT_EQ(girl->accuracy, 100u);
    EXPECT_EQ(girl->engageRange, 16u);

    // The gun's range is set to 4000 however small it was before.
    LandUnit* gun = Pirate(kUnitCannon, kFeelX, kFeelY, kWeaponCannonBall);
    gun->engageRange = 1;
    Unit_ChooseWeapon(gun);
    EXPECT_EQ(gun->engageRange, 4000u);
    EXPECT_EQ(gun->accuracy, 80u);  // stance 6 from creation
}

using UnitStaminaTest = LandUnitFixture;

// Two hundred frames of running on terrain code 10, starting just above 10. The ASSERT stops at
// the first frame that goes under the floor.
TEST_F(UnitStaminaTest, StaminaNeverFallsBelowTen) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kFeelX, kFeelY);
    pirate->action = 2;
    pirate->stamina = 10.5f;
    ObjectOf(pirate)->terrainCode = 10;  // heavy going
    for (int frame = 0; frame < 200; ++frame) {
        Unit_UpdateStamina(pirate);
        ASSERT_GE(pirate->stamina, 10.0f) << frame;
    }
}

TEST_F(UnitStaminaTest, RunningTiresAndRestingRecovers) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kFeelX, kFeelY);
    pirate->stamina = 40.0f;
    pirate->action = 2;
    Unit_UpdateStamina(pirate);
    EXPECT_LT(pirate->stamina, 40.0f);
    const float tired = pirate->stamina;
    pirate->action = 0;
    Unit_UpdateStamina(pirate);
    EXPECT_GT(pirate->stamina, tired);

    // Traced: a dying unit at 20 gains 0.1625 in one frame despite action 2.
    pirate->deadMark = 1;  // the dying spend nothing and still recover
    pirate->action = 2;
    pirate->stamina = 20.0f;
    Unit_UpdateStamina(pirate);
    EXPECT_FLOAT_EQ(pirate->stamina, 20.1625f);
}

// Resting, running or dying, a unit just below its maximum ends the frame at it, never above.
TEST_F(UnitStaminaTest, TheRecoveryStopsAtTheMaximum) {
    struct Case {
        uint8_t action;
        uint8_t dying;
        float below;
    };
    // Each gap is checked over three frames. The gaps lie on both sides of one frame's gain, such
    // as the 0.1625 above, so the clamp must hold whether the gain overshoots or not.
    for (const Case& c : {Case{0, 0, 0.05f}, Case{0, 0, 0.15f}, Case{2, 0, 0.01f}, Case{2, 1, 0.1f}}) {
        LandUnit* pirate = Pirate(kUnitPirateGreen, kFeelX, kFeelY);
        pirate->action = c.action;
        pirate->deadMark = c.dying;
        pirate->stamina = pirate->maxStamina - c.below;
        for (int frame = 0; frame < 3; ++frame) {
            Unit_UpdateStamina(pirate);
            EXPECT_LE(pirate->stamina, pirate->maxStamina) << int{c.action} << " " << c.below << " frame " << frame;
        }
    }
}

// Healing builds up each frame: after 99 frames hitPoints is still 4, and on the 100th it becomes
// 5 and healing goes back to 0.
TEST_F(UnitStaminaTest, WoundsHealOnePointPerHundredFramesOnlyWhenRested) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kFeelX, kFeelY);
    pirate->hitPoints = 4;
    for (int frame = 0; frame < 99; ++frame) Unit_UpdateStamina(pirate);
    EXPECT_EQ(pirate->hitPoints, 4);
    Unit_UpdateStamina(pirate);
    EXPECT_EQ(pirate->hitPoints, 5);
    EXPECT_EQ(pirate->healing, 0.0f);

    pirate->healing = 0.99f;
    // One point under half maxStamina, healing does not grow at all. At exactly half, 0.99 reaches
    // a full point.
    pirate->stamina = pirate->maxStamina / 2 - 1.0f;
    Unit_UpdateStamina(pirate);
    EXPECT_EQ(pirate->hitPoints, 5);
    EXPECT_FLOAT_EQ(pirate->healing, 0.99f);
    pirate->stamina = pirate->maxStamina / 2;
    Unit_UpdateStamina(pirate);
    EXPECT_EQ(pirate->hitPoints, 6);

    // At full hitPoints, healing is left as it was.
    pirate->hitPoints = pirate->maxHitPoints;
    pirate->healing = 0.5f;
    Unit_UpdateStamina(pirate);
    EXPECT_EQ(pirate->hitPoints, pirate->maxHitPoints);
    EXPECT_EQ(pirate->healing, 0.5f);
}

class UnitSpeedTest : public LandUnitFixture {
protected:
    // A townsman of base speed 90 and stamina 42.5 on flat dry ground, in the action given.
    LandUnit* Walker(uint8_t action) {
        LandUnit* unit = TownUnit(kUnitCivilianMan, kFeelX, kFeelY);
        unit->baseSpeed = 90;
        unit->stamina = 42.5f;
        unit->action = action;
        unit->stance = 6;
        return unit;
    }
    // Runs one speed update and reads the resulting speed from the unit's world object.
    static int32_t SpeedOf(LandUnit* unit) {
        Unit_UpdateSpeed(unit);
        return ObjectOf(unit)->speed;
    }
};

// A stance of 2 moves a walker at the running pace of 57.
TEST_F(UnitSpeedTest, PaceByActionStanceAndGround) {
    EXPECT_EQ(SpeedOf(Walker(0)), 15);  // idle: the least outside, base / 6
    EXPECT_EQ(SpeedOf(Walker(1)), 38);  // 90 / 100 x 42.5
    EXPECT_EQ(SpeedOf(Walker(2)), 57);  // x 1.5
    EXPECT_EQ(SpeedOf(Walker(3)), 19);  // 45 / 100 x 42.5
    LandUnit* frightened = Walker(1);
    frightened->stance = 2;
    EXPECT_EQ(SpeedOf(frightened), 57);

    LandUnit* rough = Walker(1);
    ObjectOf(rough)->terrainCode = 6;  // factor 4
    EXPECT_EQ(SpeedOf(rough), 36);
    LandUnit* uphill = Walker(1);
    ObjectOf(uphill)->flags |= OF_ON_SLOPE;
    // Heading picks the row and slopeDirection the column of the slope factors. Only the column
    // changes between the two uphill checks.
    ObjectOf(uphill)->heading = 64;          // row 2
    ObjectOf(uphill)->slopeDirection = 96;   // column 3: factor 1
    EXPECT_EQ(SpeedOf(uphill), 27);          // 90 / 140 x 42.5
    ObjectOf(uphill)->slopeDirection = 192;  // column 6: factor 4, slower than the least
    EXPECT_EQ(SpeedOf(uphill), 15);
    LandUnit* wading = Walker(2);
    // Layer 1 drops even a running unit to the least speed, 15.
    wading->layer = 1;
    EXPECT_EQ(SpeedOf(wading), 15);
}

// A held unit does not move unless exitChosen is set, in which case it walks at the normal 38.
TEST_F(UnitSpeedTest, StandingBlockedAndIndoors) {
    LandUnit* standing = Walker(1);
    standing->holdPosition = 1;
    EXPECT_EQ(SpeedOf(standing), 0);
    standing->exitChosen = 1;
    EXPECT_EQ(SpeedOf(standing), 38);

    LandUnit* blocked = Walker(1);
    // Blocked feelers slow the unit: feeler 0 takes 38 down to 25, and feeler 8 as well takes it
    // to 17.
    blocked->feelerBlocked[0] = 1;
    EXPECT_EQ(SpeedOf(blocked), 25);
    blocked->feelerBlocked[8] = 1;
    EXPECT_EQ(SpeedOf(blocked), 17);

    LandUnit* inside = Walker(1);
    inside->insideBuilding = 1;
    // Indoors the idle pace is 10, under the outdoor least of 15.
    EXPECT_EQ(SpeedOf(inside), 12);  // a third
    inside->action = 0;
    EXPECT_EQ(SpeedOf(inside), 10);

    // A held unit whose target building has any damage is sent out: action 1, walking, no longer
    // held, at the indoor walking pace.
    Building* house = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    house->damage = 1;
    inside->target = Obj_MakeRef(&house->header);
    inside->holdPosition = 1;
    EXPECT_EQ(SpeedOf(inside), 12);  // sets out of a damaged target
    EXPECT_EQ(inside->action, 1);
    EXPECT_EQ(inside->walking, 1);
    EXPECT_EQ(inside->holdPosition, 0);

    LandUnit* dying = Walker(2);
    dying->deadMark = 1;
    EXPECT_EQ(SpeedOf(dying), 0);
}

// A surrendered unit is set idle and moves at 15. When led, it takes its captor's pace instead:
// base 100 with stamina 40 counted twice gives 80.
TEST_F(UnitSpeedTest, PrisonersWalkAtTheirCaptorsPace) {
    LandUnit* prisoner = Walker(1);
    prisoner->surrendered = 1;
    EXPECT_EQ(SpeedOf(prisoner), 15);
    EXPECT_EQ(prisoner->action, 0);

    LandUnit* captor = Pirate(kUnitPirateGreen, kFeelX, kFeelY);
    captor->baseSpeed = 100;
    captor->stamina = 40.0f;
    prisoner->action = 1;
    prisoner->ledAsPrisoner = 1;
    prisoner->leader = Obj_MakeRef(ObjectOf(captor));
    EXPECT_EQ(SpeedOf(prisoner), 80);  // 100 / 100 x twice 40
}

// An idle gun gets 0, because guns have no least speed. Moving at 90 / 100 x 37, it gets 33.
TEST_F(UnitSpeedTest, AGunShortOfCrewDrags) {
    LandUnit* gun = Pirate(kUnitCannon, kFeelX, kFeelY, kWeaponCannonBall);
    gun->baseSpeed = 90;
    gun->stamina = 37.0f;
    gun->holdPosition = 0;
    gun->action = 0;
    EXPECT_EQ(SpeedOf(gun), 0);  // no least speed for a gun
    gun->action = 1;
    EXPECT_EQ(SpeedOf(gun), 33);
    // With place 3 empty and crewIndex 1 the factor is 0.875, giving 29. crewIndex 255, meaning no
    // place is manned, stops the gun.
    gun->crewPlaces[3] = 0;
    gun->crewIndex = 1;
    EXPECT_EQ(SpeedOf(gun), 29);  // 0.9 x 0.875 x 37
    gun->crewIndex = 255;
    EXPECT_EQ(SpeedOf(gun), 0);
}
}  // namespace
