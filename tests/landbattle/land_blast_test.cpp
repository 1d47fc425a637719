// Area damage and powder blasts, the infamy of the harm done, the alarms noises raise and the
// blast's look.
#include <gtest/gtest.h>

#include "landbattle/markers.h"
#include "landbattle/projectile_objects.h"
#include "landbattle/unit_projectiles.h"
#include "runtime/campaign.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/building_fixture.h"
#include "tests/landbattle/projectile_fixture.h"

namespace {
// The blast centre; victims and buildings are placed by their offset from it.
constexpr int32_t kBlastX = 30000;
constexpr int32_t kBlastY = 30000;

class BlastTest : public ProjectileFixture {
protected:
    static constexpr uint32_t kChurch = 5;

    // Infamy is a campaign global, so each test starts from 0 and the saved value is restored
    // afterwards.
    BlastTest() : savedInfamy_(gCampaign.infamy) { gCampaign.infamy = 0; }
    ~BlastTest() override { gCampaign.infamy = savedInfamy_; }

    // Kind and weapon are set separately, so a case can pair a grenade kind with a different
    // weapon.
    static LandUnit* Projectile(uint8_t kind, uint8_t weapon) {
        LandUnit* projectile = Projectile_NewObject(kind, kBlastX, kBlastY, 0);
        projectile->weapon = weapon;
        projectile->active = 1;
        return projectile;
    }
    // Victims are placed on the blast's row, so the distance is along x only.
    LandUnit* Near(int32_t distance, int32_t hitPoints, uint8_t weapon = kWeaponCutlass) {
        return Victim(kBlastX + distance, kBlastY, hitPoints, weapon);
    }
    // A building already burning without fire points: each hit adds hits x 200 / strength to its
    // accumulator.
    static Building* BurningBuilding(uint32_t type) {
        Building* building = Test_MakeBuilding(type, kBlastX, kBlastY);
        building->damage = 1;
        building->firePointCount = 0;
        return building;
    }
    static float Accumulated(const Building* building, int32_t hits) {
        return static_cast<float>(hits) * 200.0f / static_cast<float>(building->strength);
    }

private:
    uint32_t savedInfamy_;
};

TEST_F(BlastTest, AreaDamageSparesWhatIsNoUnitOrNotOnTheField) {
    LandUnit* grenade = Projectile(kWeaponGrenade, kWeaponGrenade);
    LandUnit* still = Near(0, 100);
    still->active = 0;
    LandUnit* other = Projectile(kWeaponArrow, kWeaponArrow);
    other->hitPoints = 100;
    LandUnit* weak = Near(0, 3);
    Land_AreaDamage(grenade, kBlastX, kBlastY, 1280, 0);
    EXPECT_EQ(still->hitPoints, 100);
    EXPECT_EQ(other->hitPoints, 100);
    // The 11 damage is more than the 3 hit points, and the result is 0 rather than a negative
    // count.
    EXPECT_EQ(weak->hitPoints, 0);
    // An arrow spreads no damage.
    LandUnit* sturdy = Near(0, 100);
    Land_AreaDamage(other, kBlastX, kBlastY, 1280, 0);
    EXPECT_EQ(sturdy->hitPoints, 100);
}

TEST_F(BlastTest, APowderCarrierTakesTwiceTheDamageUntilHeIsDying) {
    LandUnit* grenade = Projectile(kWeaponGrenade, kWeaponGrenade);
    LandUnit* carrier = Near(0, 200, kWeaponPowder);
    LandUnit* dying = Near(0, 100, kWeaponPowder);
    dying->deadMark = 1;
    Land_AreaDamage(grenade, kBlastX, kBlastY, 1280, 0);
    EXPECT_EQ(carrier->hitPoints, 200 - 22);
    EXPECT_EQ(dying->hitPoints, 100 - 11);
    // Land_Blast's 45.5 truncates to 45 before doubling, so the carrier loses 90.
    Land_Blast(kBlastX, kBlastY, 2560, 1);
    EXPECT_EQ(carrier->hitPoints, 200 - 22 - 90);  // 160 / 562.5 x 160 = 45.5
}

TEST_F(BlastTest, OnlyTheBlastThatBringsATownUnitDownAddsItsInfamy) {
    LandUnit* grenade = Projectile(kWeaponGrenade, kWeaponGrenade);
    LandUnit* woman = TownUnit(kUnitCivilianWoman, kBlastX, kBlastY);
    woman->surrendered = 1;
    woman->hitPoints = 5;
    Land_AreaDamage(grenade, kBlastX, kBlastY, 1280, 0);
    EXPECT_EQ(woman->hitPoints, 0);
    EXPECT_EQ(gCampaign.infamy, 25u);
    // A unit already at 0 hit points adds no infamy when it is hit again.
    Land_AreaDamage(grenade, kBlastX, kBlastY, 1280, 0);
    EXPECT_EQ(gCampaign.infamy, 25u);
}

TEST_F(BlastTest, LandingBlastsHitBuildingsFourfoldButMortarBombsSpareThem) {
    struct Case {
        uint8_t kind;
        uint8_t weapon;
        int32_t radius;
        int32_t hits;
    };
    // R' = R / 16 + R / 32: a grenade's 120 x 120 / 562.5 = 25.6, a shell's 180 x 180 / 562.5 = 57.6,
    // a keg three times a grenade's (76.8).
    const Case cases[] = {{kWeaponGrenade, kWeaponGrenade, 1280, 100},
                          {kWeaponGrenade, 19, 1280, 0},
                          {kWeaponCannonBall, kWeaponCannonBall, 1920, 228},
                          {kUnitMissionItem, kWeaponPowder, 1280, 304}};
    for (const Case& c : cases) {
        Obj_DestroyAll();
        // Clearing all objects leaves only this case's building and projectile to be hit.
        Building* building = BurningBuilding(kChurch);
        LandUnit* projectile = Projectile(c.kind, c.weapon);
        Land_AreaDamage(projectile, kBlastX, kBlastY, c.radius, 0);
        EXPECT_FLOAT_EQ(building->damageAccumulator, Accumulated(building, c.hits)) << int(c.weapon);
        EXPECT_EQ(building->lastBlast[0], c.hits ? kBlastX : 0) << int(c.weapon);
    }
}

TEST_F(BlastTest, APowderBlastHurtsUnitsAndStandingBuildingsWithinItsRadius) {
    // r = 160, k = 160 / 562.5: at the centre 1137 with strength 25, 10 steps from the edge 71.
    LandUnit* centre = Near(0, 2000);
    LandUnit* near = Near(2400, 2000);
    LandUnit* beyond = Near(2561, 2000);
    Building* standing = BurningBuilding(kChurch);
    Building* down = BurningBuilding(kChurch);
    // Damage at half the strength already counts as fallen, so this building takes nothing from
    // the blast.
    down->damage = static_cast<uint16_t>(down->strength / 2);
    EXPECT_EQ(Land_Blast(kBlastX, kBlastY, 2560, 25), 0);
    EXPECT_EQ(centre->hitPoints, 2000 - 1137);
    EXPECT_EQ(near->hitPoints, 2000 - 71);
    EXPECT_EQ(beyond->hitPoints, 2000);
    EXPECT_FLOAT_EQ(standing->damageAccumulator, Accumulated(standing, 4 * 3413));
    EXPECT_FLOAT_EQ(down->damageAccumulator, 0.0f);
    // Strength 0 counts as 1.
    Land_Blast(kBlastX, kBlastY, 2560, 0);
    // The damage scales with the strength argument: the 71 that near took at strength 25 falls to
    // 2 at strength 1.
    EXPECT_EQ(near->hitPoints, 2000 - 71 - 2);
}

TEST_F(BlastTest, KillInfamyFollowsTheVictimsKindAndSurrender) {
    struct Case {
        uint8_t kind;
        uint8_t weapon;
        uint32_t surrendered;
        uint32_t free;
    };
    // Children cost the same whether they surrendered or not. Soldiers and natives add infamy only
    // when they surrendered, and pirates never add any.
    const Case cases[] = {
        {kUnitGovernor, kWeaponCutlass, 9, 1},         {kUnitCivilianWoman, kWeaponCutlass, 25, 5},
        {kUnitCivilianPeasant, kWeaponCutlass, 25, 5}, {kUnitCivilianPriest, kWeaponCutlass, 25, 5},
        {kUnitCivilianBoy, kWeaponCutlass, 30, 30},    {kUnitCivilianGirl, kWeaponCutlass, 30, 30},
        {kUnitSoldierRegular, kWeaponMusket, 3, 0},    {kUnitNativeRegular, kWeaponSpear, 3, 0},
        {kUnitPirateGreen, kWeaponCutlass, 0, 0},      {kUnitPirateCaptain, kWeaponCutlass, 0, 0},
    };
    for (const Case& c : cases) {
        LandUnit* victim = Unit_Create(c.kind, kBlastX, kBlastY, c.weapon, true, kTownSide, nullptr);
        ASSERT_NE(victim, nullptr) << int(c.kind);
        // The same victim is used for both states, and infamy is zeroed before each call so the
        // two results are read separately.
        for (const bool surrendered : {true, false}) {
            victim->surrendered = surrendered ? 1 : 0;
            gCampaign.infamy = 0;
            Unit_AddKillInfamy(ObjectOf(victim));
            EXPECT_EQ(gCampaign.infamy, surrendered ? c.surrendered : c.free) << int(c.kind) << surrendered;
        }
    }
}

TEST_F(BlastTest, AFallenChurchOrWorkplaceAddsInfamy) {
    struct Case {
        uint32_t type;
        uint8_t destroyed;
        uint32_t infamy;
    };
    // A church adds 500 only once it is destroyed. Types 0, 8, 17 and 26 add 100, and types 16, 27
    // and 9 add nothing.
    const Case cases[] = {{kChurch, 1, 500}, {kChurch, 0, 0}, {0, 1, 100}, {8, 1, 100}, {17, 1, 100},
                          {26, 1, 100},      {16, 1, 0},      {27, 1, 0},  {9, 1, 0}};
    for (const Case& c : cases) {
        Building* building = Test_MakeBuilding(c.type, kBlastX, kBlastY);
        building->destroyed = c.destroyed;
        gCampaign.infamy = 0;
        Unit_AddKillInfamy(&building->header);
        EXPECT_EQ(gCampaign.infamy, c.infamy) << c.type;
        // A collapsing building counts its own fall as harm done.
        gCampaign.infamy = 0;
        Unit_AddHarmInfamy(&building->header, nullptr);
        EXPECT_EQ(gCampaign.infamy, c.infamy) << c.type;
    }
}

TEST_F(BlastTest, OnlyTheLandingPartyEarnsInfamyForHarm) {
    LandUnit* woman = TownUnit(kUnitCivilianWoman, kBlastX, kBlastY);
    Building* church = Test_MakeBuilding(kChurch, kBlastX, kBlastY);
    church->destroyed = 1;
    struct Case {
        LandUnit* attacker;
        WorldObject* victim;
        uint32_t infamy;
    };
    // A pirate unit, including a cannon, adds the victim's infamy. A missing victim adds nothing,
    // and neither does a town soldier's harm.
    const Case cases[] = {
        {Pirate(kUnitPirateGreen, 0, 0), ObjectOf(woman), 5},
        {Pirate(kUnitCannon, 0, 0, kWeaponCannonBall), &church->header, 500},
        {Pirate(kUnitPirateOfficer, 0, 0), nullptr, 0},
        {TownUnit(kUnitSoldierRegular, 0, 0), ObjectOf(woman), 0},
    };
    for (const Case& c : cases) {
        gCampaign.infamy = 0;
        Unit_AddHarmInfamy(ObjectOf(c.attacker), c.victim);
        EXPECT_EQ(gCampaign.infamy, c.infamy) << int(c.attacker->kind);
    }
}

TEST_F(BlastTest, NoisesRaiseRalliesByWeaponAndBuildingsAlwaysWide) {
    struct Case {
        bool fromBuilding;
        uint8_t weapon;
        int32_t radius;  // 0: no rally
        int16_t close;
    };
    // The radius column is the noise's full reach, and the beacon's sightRadius is half of it.
    // Weapon 33 gets a closeRadius of 400 where every other case gets 50, and a building source
    // always gives 4000 whatever the weapon.
    const Case cases[] = {
        {false, kUnitMissionItem, 2400, 50},
        {false, kWeaponPowder, 2400, 50},
        {false, kWeaponGrenade, 1000, 50},
        {false, kWeaponCannonBall, 1800, 50},
        {false, kWeaponPistol, 1200, 50},
        {false, kWeaponMusket, 1200, 50},
        {false, 33, 1200, 400},
        {false, kWeaponCutlass, 0, 0},
        {true, kWeaponCutlass, 4000, 50},
        {true, 33, 4000, 50},
    };
    for (const Case& c : cases) {
        Obj_DestroyAll();
        Building* source = c.fromBuilding ? Test_MakeBuilding(kChurch, 0, 0) : nullptr;
        Unit_RaiseAlarm(source ? &source->header : nullptr, kBlastX, kBlastY, c.weapon);
        const WorldObject* first = gObjectTypes[OBJ_BEACON].first;
        ASSERT_EQ(first != nullptr, c.radius > 0) << int(c.weapon);
        if (!first) continue;
        const Beacon* rally = Land_AsBeacon(first);
        EXPECT_EQ(rally->kind, BEACON_RALLY);
        EXPECT_EQ(rally->sightRadius, c.radius / 2) << int(c.weapon);
        EXPECT_EQ(rally->closeRadius, c.close) << int(c.weapon);
        // A second noise within 3200 of the rally raises nothing more; one farther off does.
        Unit_RaiseAlarm(nullptr, kBlastX + 3200, kBlastY, kWeaponPowder);
        EXPECT_EQ(gObjectTypes[OBJ_BEACON].first, first);
        Unit_RaiseAlarm(nullptr, kBlastX + 3201, kBlastY, kWeaponPowder);
        EXPECT_NE(gObjectTypes[OBJ_BEACON].first, first);
    }
}

TEST_F(BlastTest, ABlastWithoutALookRaisesItsAlarmAndGoesAtItsFirstTick) {
    LandUnit* blast = Unit_SpawnBlast(kBlastX, kBlastY, 5, kWeaponPowder);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->kind, 30);
    EXPECT_EQ(blast->active, 1);
    EXPECT_EQ(ObjectOf(blast)->z, 5);
    ASSERT_NE(gObjectTypes[OBJ_BEACON].first, nullptr);
    // 1200 is half of the 2400 reach that a powder noise raises.
    EXPECT_EQ(Land_AsBeacon(gObjectTypes[OBJ_BEACON].first)->sightRadius, 1200);
    // Off the land-battle screen the tick returns true. On that screen the first tick returns
    // false and removes the blast unit.
    gScreenId = 2;
    EXPECT_TRUE(Unit_BlastTick(ObjectOf(blast)));
    gScreenId = kLandBattleScreen;
    EXPECT_FALSE(Unit_BlastTick(ObjectOf(blast)));
    EXPECT_EQ(gObjectTypes[OBJ_LAND_UNIT].first, nullptr);
}
}  // namespace
