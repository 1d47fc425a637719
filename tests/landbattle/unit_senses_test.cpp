// What a land unit sees on its scan: threats and friends, the officers' heart, the nearest enemy
// and the distance at which it may be engaged, its nearest friend and its leader.
#include <climits>

#include "landbattle/unit_tick.h"
#include "runtime/campaign.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
// Tests the land units' scans through LandUnitFixture. Unit_ScanThreats looks over the unit chain
// to count threats and friends, find the nearest enemy and set engageDistance. Unit_ScanFriends
// picks the nearest friend and a leader from the unit's nearUnits list. Every unit stands on one
// east–west row through kSenseX, kSenseY, so distances equal the x offsets. Tests that set the
// mission target in gCampaign clear it before they end.
constexpr int32_t kSenseX = 20000;
constexpr int32_t kSenseY = 20000;

class UnitSensesTest : public LandUnitFixture {
protected:
    // A unit straight east of the scanning point, so that both distances are exact.
    LandUnit* TownAt(uint8_t kind, int32_t dx, uint8_t weapon = kWeaponCutlass) {
        return TownUnit(kind, kSenseX + dx, kSenseY, weapon);
    }
    LandUnit* PirateAt(uint8_t kind, int32_t dx, uint8_t weapon = kWeaponCutlass) {
        return Pirate(kind, kSenseX + dx, kSenseY, weapon);
    }
    // Resets the count, then lists each given unit in order, filling nearUnits as a scan would.
    static void SetNear(LandUnit* unit, std::initializer_list<LandUnit*> near) {
        unit->nearUnitCount = 0;
        for (LandUnit* other : near) unit->nearUnits[unit->nearUnitCount++] = Obj_MakeRef(ObjectOf(other));
    }
};

TEST_F(UnitSensesTest, TheTownFearsThePartyAGunAsFiveAndTakesHeartFromItsOwn) {
    LandUnit* soldier = TownAt(kUnitSoldierRegular, 0);
    PirateAt(kUnitPirateGreen, 1000);
    PirateAt(kUnitPirateOfficer, 2000);
    PirateAt(kUnitCannon, 3000, kWeaponCannonBall);
    TownAt(kUnitCivilianWoman, -1000);
    TownAt(kUnitCivilianBoy, -2000);
    TownAt(kUnitSoldierRegular, 9000);  // beyond the soldier's sight of 8000
    soldier->alarmCountdown = 0;

    Unit_ScanThreats(soldier);
    // The pirate and the officer count one each and the gun five; the woman and boy make two
    // friends, and the soldier beyond sight is left out.
    EXPECT_EQ(soldier->threatsSeen, 1 + 1 + 5);
    EXPECT_EQ(soldier->friendsSeen, 2);
    // alarmCountdown rises from 0 to 300 once threats are seen.
    EXPECT_EQ(soldier->alarmCountdown, 300);
}

TEST_F(UnitSensesTest, BoysAndGirlsNeverCountFriends) {
    for (uint8_t kind : {kUnitCivilianBoy, kUnitCivilianGirl}) {
        Obj_DestroyAll();
        LandUnit* child = TownAt(kind, 0);
        TownAt(kUnitSoldierRegular, 500);
        TownAt(kUnitCivilianWoman, 800);
        Unit_ScanThreats(child);
        EXPECT_EQ(child->friendsSeen, 0) << int(kind);
    }
}

TEST_F(UnitSensesTest, ThePartyFearsArmedTownsfolkAndCountsAGunAsSixFriends) {
    LandUnit* pirate = PirateAt(kUnitPirateGreen, 0);
    LandUnit* soldier = TownAt(kUnitSoldierRegular, 1000);
    TownAt(kUnitGovernor, 1200);
    TownAt(kUnitCivilianMan, 1400);
    TownAt(kUnitNativeRegular, 1600, kWeaponSpear);
    TownAt(kUnitCivilianWoman, 1800);  // no threat
    TownAt(kUnitSoldierRegular, 2000)->ledAsPrisoner = 1;
    PirateAt(kUnitPirateGreen, -1000);
    PirateAt(kUnitCannon, -2000, kWeaponCannonBall);
    soldier->alarmCountdown = 7;

    Unit_ScanThreats(pirate);
    // Soldier, governor, townsman and spear-armed native count; the woman and the led prisoner do
    // not. The fellow pirate counts as one friend and the gun as six.
    EXPECT_EQ(pirate->threatsSeen, 4);
    EXPECT_EQ(pirate->friendsSeen, 1 + 6);
    // The pirate's scan also raises the seen soldier's alarm from 7 to 300.
    EXPECT_EQ(soldier->alarmCountdown, 300);
}

TEST_F(UnitSensesTest, AGunCountsArmedTownsfolkWithin1792ThatHaveNotSurrendered) {
    LandUnit* gun = PirateAt(kUnitCannon, 0, kWeaponCannonBall);
    TownAt(kUnitSoldierRegular, 1792);
    TownAt(kUnitCivilianMan, -1000);
    TownAt(kUnitSoldierRegular, 1000)->surrendered = 1;
    TownAt(kUnitSoldierRegular, 1793);
    Unit_ScanThreats(gun);
    // townArmedNear takes the soldier at exactly 1792 and the townsman 1000 west, while the
    // surrendered one and the one at 1793 only add to threatsSeen.
    EXPECT_EQ(gun->townArmedNear, 2);
    EXPECT_EQ(gun->threatsSeen, 4);
}

TEST_F(UnitSensesTest, AnOfficerHeartensThePartyWithinHisReach) {
    LandUnit* pirate = PirateAt(kUnitPirateGreen, 0);
    LandUnit* officer = PirateAt(kUnitPirateOfficer, 3200);
    officer->skills[2] = 4;  // courage given
    officer->skills[4] = 2;  // reach: 2 x 1600
    // Reach of 2 × 1600 = 3200 takes in the officer at exactly 3200 and gives his courage of 4; a
    // reach of 1600 falls short.
    Unit_ScanThreats(pirate);
    EXPECT_EQ(pirate->officerBonus, 4);

    officer->skills[4] = 1;
    Unit_ScanThreats(pirate);
    EXPECT_EQ(pirate->officerBonus, 0);
}

TEST_F(UnitSensesTest, NothingIsCountedAcrossABuildingWall) {
    LandUnit* soldier = TownAt(kUnitSoldierRegular, 0);
    LandUnit* pirate = PirateAt(kUnitPirateGreen, 1000);
    // The pirate is indoors and the soldier is not, so the wall keeps it out of the counts and out
    // of engaging, though not out of nearestEnemy.
    pirate->insideBuilding = 1;
    Unit_ScanThreats(soldier);
    EXPECT_EQ(soldier->threatsSeen, 0);
    EXPECT_EQ(Obj_Resolve(soldier->nearestEnemy), ObjectOf(pirate));  // still the nearest enemy
    EXPECT_EQ(soldier->enemyInSight, 0);
    EXPECT_EQ(soldier->engageDistance, 0);
}

TEST_F(UnitSensesTest, APirateTakesTheNearestGrownTownsmanThatIsFreeAndAlive) {
    LandUnit* pirate = PirateAt(kUnitPirateGreen, 0);
    TownAt(kUnitCivilianBoy, 100);
    TownAt(kUnitCivilianGirl, 150);
    TownAt(kUnitSoldierRegular, 200)->surrendered = 1;
    TownAt(kUnitSoldierRegular, 250)->deadMark = 1;
    PirateAt(kUnitPirateGreen, 280);
    TownAt(kUnitSoldierRegular, -300);  // as near, but later in the chain (newest first)
    LandUnit* woman = TownAt(kUnitCivilianWoman, 300);

    // Children, the surrendered, the dead and a fellow pirate are passed over; of the two units at
    // 300, the woman, met first, wins.
    EXPECT_TRUE(Unit_ScanThreats(pirate));
    EXPECT_EQ(Obj_Resolve(pirate->nearestEnemy), ObjectOf(woman));
    EXPECT_EQ(pirate->engageDistance, 300);  // within the cutlass's 448
}

TEST_F(UnitSensesTest, ASurrenderedTownsmanIsTakenOnlyAsThePiratesOwnTarget) {
    LandUnit* pirate = PirateAt(kUnitPirateGreen, 0);
    LandUnit* prisoner = TownAt(kUnitSoldierRegular, 200);
    prisoner->surrendered = 1;
    TownAt(kUnitSoldierRegular, 2000);
    // As the pirate's own target, the surrendered soldier at 200 is taken ahead of the free one at
    // 2000.
    pirate->target = Obj_MakeRef(ObjectOf(prisoner));
    Unit_ScanThreats(pirate);
    EXPECT_EQ(Obj_Resolve(pirate->nearestEnemy), ObjectOf(prisoner));
    EXPECT_EQ(pirate->engageDistance, 200);
}

TEST_F(UnitSensesTest, TheMissionsPrisonerIsNoEnemy) {
    LandUnit* pirate = PirateAt(kUnitPirateGreen, 0);
    LandUnit* person = TownAt(kUnitGovernor, 200);
    LandUnit* soldier = TownAt(kUnitSoldierRegular, 900);
    // The governor at 200 is the mission target, so the soldier at 900 is taken instead; the
    // target is cleared afterwards.
    gCampaign.mission.target = Obj_MakeRef(ObjectOf(person));
    Unit_ScanThreats(pirate);
    EXPECT_EQ(Obj_Resolve(pirate->nearestEnemy), ObjectOf(soldier));
    gCampaign.mission.target = {};
}

TEST_F(UnitSensesTest, TheTownTakesThePlayersPeopleAndOnlyAMannedGun) {
    LandUnit* soldier = TownAt(kUnitSoldierRegular, 0, kWeaponMusket);
    LandUnit* gun = PirateAt(kUnitCannon, 500, kWeaponCannonBall);
    LandUnit* captain = PirateAt(kUnitPirateCaptain, 2000);
    Unit_ScanThreats(soldier);
    EXPECT_EQ(Obj_Resolve(soldier->nearestEnemy), ObjectOf(gun));

    // Emptying every crew place leaves the gun unmanned, so the captain at 2000 is taken.
    for (uint8_t& place : gun->crewPlaces) place = 0;
    Unit_ScanThreats(soldier);
    EXPECT_EQ(Obj_Resolve(soldier->nearestEnemy), ObjectOf(captain));
    EXPECT_EQ(soldier->engageDistance, 2000);  // within the musket's 3200
}

TEST_F(UnitSensesTest, EngageDistanceNeedsTheEnemyWithinRangeAThirdOfItIndoors) {
    struct Case {
        int32_t distance;
        uint8_t inside;
        int32_t engage;
    };
    // Outside, the musket reaches 3200; indoors it reaches a third of that, 3200 / 3 = 1066, so
    // 1066 engages and 1067 does not.
    for (const Case& c : {Case{3000, 0, 3000}, Case{3201, 0, 0}, Case{1066, 1, 1066}, Case{1067, 1, 0}}) {
        Obj_DestroyAll();
        LandUnit* soldier = TownAt(kUnitSoldierRegular, 0, kWeaponMusket);
        LandUnit* pirate = PirateAt(kUnitPirateGreen, c.distance);
        soldier->insideBuilding = pirate->insideBuilding = c.inside;
        // When nothing is engaged the scan clears attacking and the reload countdown; when
        // something is, both are left alone.
        soldier->attacking = 1;
        soldier->reloadCountdown = 9;
        EXPECT_TRUE(Unit_ScanThreats(soldier)) << c.distance;
        EXPECT_EQ(soldier->engageDistance, c.engage) << c.distance;
        EXPECT_EQ(soldier->attacking, c.engage ? 1 : 0) << c.distance;
        EXPECT_EQ(soldier->reloadCountdown, c.engage ? 9 : 0) << c.distance;
    }
}

TEST_F(UnitSensesTest, ATargetNearerThanTheEnemyIsJudgedInstead) {
    LandUnit* pirate = PirateAt(kUnitPirateGreen, 0, kWeaponMusket);
    TownAt(kUnitSoldierRegular, 3000);
    Building* house = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    house->header.x = kSenseX;
    house->header.y = kSenseY + 2500;
    // A building of strength 100 is the pirate's target, 2500 away against the soldier's 3000.
    house->strength = 100;
    pirate->target = Obj_MakeRef(&house->header);
    EXPECT_TRUE(Unit_ScanThreats(pirate));
    EXPECT_EQ(Obj_Resolve(pirate->nearestEnemy), &house->header);
    EXPECT_EQ(pirate->engageDistance, 2500);

    house->header.y = kSenseY + 3100;  // now farther than the soldier
    Unit_ScanThreats(pirate);
    EXPECT_NE(Obj_Resolve(pirate->nearestEnemy), &house->header);
}

TEST_F(UnitSensesTest, WithNoEnemyNothingIsInSight) {
    LandUnit* pirate = PirateAt(kUnitPirateGreen, 0);
    // Stale values that a scan finding no enemy must clear.
    pirate->nearestEnemy = Obj_MakeRef(ObjectOf(pirate));
    pirate->engageDistance = 300;
    EXPECT_FALSE(Unit_ScanThreats(pirate));
    EXPECT_EQ(Obj_Resolve(pirate->nearestEnemy), nullptr);
    EXPECT_EQ(pirate->engageDistance, 0);
}

TEST_F(UnitSensesTest, TheMissionsPersonSeeingAnEnemyIsMarked) {
    LandUnit* person = TownAt(kUnitSoldierRegular, 0);
    PirateAt(kUnitPirateGreen, 1000);
    gCampaign.mission.target = Obj_MakeRef(ObjectOf(person));
    // The mission target, on seeing an enemy, gets orderMark 1.
    Unit_ScanThreats(person);
    EXPECT_EQ(person->orderMark, 1);
    gCampaign.mission.target = {};
}

TEST_F(UnitSensesTest, TownsfolkFollowTheNearestOfficerWhileTheirHeartHolds) {
    LandUnit* townsman = TownAt(kUnitCivilianMan, 0);
    LandUnit* officer = TownAt(kUnitSoldierOfficer, 600);
    LandUnit* soldier = TownAt(kUnitSoldierRegular, 900);
    // The near list puts the soldier at 900 before the officer at 600, so distance, not list
    // order, picks the friend.
    SetNear(townsman, {soldier, officer});
    // With stance 6 the officer is taken as leader; at 5 no leader is taken.
    townsman->stance = 6;
    Unit_ScanFriends(townsman);
    EXPECT_EQ(Obj_Resolve(townsman->nearestFriend), ObjectOf(officer));
    EXPECT_EQ(townsman->friendDistance, 600);
    EXPECT_EQ(Obj_Resolve(townsman->leader), ObjectOf(officer));

    townsman->stance = 5;
    Unit_ScanFriends(townsman);
    EXPECT_EQ(Obj_Resolve(townsman->leader), nullptr);

    townsman->stance = 6;
    // With the officer dead the soldier becomes the nearest friend and no leader is left.
    officer->deadMark = 1;
    Unit_ScanFriends(townsman);
    EXPECT_EQ(Obj_Resolve(townsman->nearestFriend), ObjectOf(soldier));
    EXPECT_EQ(Obj_Resolve(townsman->leader), nullptr);
}

TEST_F(UnitSensesTest, ThePartyFollowsItsOfficersAndAPrisonerKeepsItsCaptor) {
    LandUnit* pirate = PirateAt(kUnitPirateGreen, 0);
    LandUnit* officer = PirateAt(kUnitPirateOfficer, 700);
    LandUnit* soldier = TownAt(kUnitSoldierRegular, 300);
    // The soldier in the pirate's near list is an enemy and is passed over; the officer at 700
    // leads.
    SetNear(pirate, {soldier, officer});
    Unit_ScanFriends(pirate);
    EXPECT_EQ(Obj_Resolve(pirate->leader), ObjectOf(officer));

    soldier->ledAsPrisoner = 1;
    soldier->leader = Obj_MakeRef(ObjectOf(pirate));
    // A led prisoner with an empty near list keeps its captor as leader, and with no friend found,
    // friendDistance stays at INT32_MAX.
    SetNear(soldier, {});
    Unit_ScanFriends(soldier);
    EXPECT_EQ(Obj_Resolve(soldier->leader), ObjectOf(pirate));
    EXPECT_EQ(Obj_Resolve(soldier->nearestFriend), nullptr);
    EXPECT_EQ(soldier->friendDistance, INT32_MAX);
}
}  // namespace
