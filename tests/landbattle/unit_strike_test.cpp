// The blow of an attack: what each weapon takes from the enemy, kegs and powder carriers blown up,
// the sounds of the later ticks, and blows at a building.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/random.h"
#include "landbattle/unit_actions.h"
#include "runtime/land_records.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/unit_action_fixture.h"

namespace strike_test {
// Every unit is placed by an offset from this point, so only the offsets matter: kX + 300 puts the
// enemy 300 to the right on the same row.
constexpr int32_t kX = 20000;
constexpr int32_t kY = 20000;
// Passed in place of a weapon, it leaves the choice of weapon to the striker: a pistol soldier
// striking with it wounds with kWeaponPistol, and a musket soldier at close quarters wounds with
// kWeaponCutlass.
constexpr uint8_t kOwn = 255;
constexpr uint32_t kSureAim = 101;  // rand % 101 is always below it
// A blow lands only on the call where the shown frame is 4 and lastAnimFrame is still below 4;
// each such call then sets lastAnimFrame to 4.
constexpr int32_t kBlowFrame = 4;

class UnitStrikeTest : public UnitActionFixture {
protected:
    // The striker faces the enemy with its look at the blow frame for the first time.
    void Face(LandUnit* striker, LandUnit* enemy) {
        // The enemy is given as nearestEnemy, so that is the unit Unit_Strike hits.
        striker->nearestEnemy = Obj_MakeRef(ObjectOf(enemy));
        ShowFrame(striker, kBlowFrame);
        // Frame 3 as the last one seen makes the next Unit_Strike see frame 4 as new, so it deals
        // its blow.
        striker->lastAnimFrame = kBlowFrame - 1;
    }
};

TEST_F(UnitStrikeTest, EachWeaponTakesItsPointsFromTheEnemy) {
    // loss is the hit points the soldier should lose from its 20, and wound is what lastWound
    // should read afterwards.
    struct Case {
        uint8_t kind;
        uint8_t weapon;
        uint32_t accuracy;
        bool surrendered;
        int32_t loss;
        uint8_t wound;
    };
    // With a sure aim, a green pirate's cutlass takes 1, an officer's cutlass 8, a pistol 4 and a
    // musket 2. Accuracy 0 misses, which leaves no loss and kWeaponNone.
    const Case cases[] = {
        {kUnitPirateGreen, kWeaponCutlass, kSureAim, false, 1, kWeaponCutlass},
        {kUnitPirateOfficer, kWeaponCutlass, kSureAim, false, 8, kWeaponCutlass},
        {kUnitPirateGreen, kWeaponPistol, kSureAim, false, 4, kWeaponPistol},
        {kUnitPirateGreen, kWeaponMusket, kSureAim, false, 2, kWeaponMusket},
        {kUnitPirateGreen, kWeaponCutlass, 0, false, 0, kWeaponNone},
        // A man who surrendered loses 8 per blow, hit or miss.
        {kUnitPirateGreen, kWeaponCutlass, 0, true, 8, kWeaponNone},
        {kUnitPirateGreen, kWeaponCutlass, kSureAim, true, 8, kWeaponNone},
    };
    // Each case makes a fresh pair and destroys it at the end, so no unit from an earlier case is
    // left as a target.
    for (const Case& c : cases) {
        LandUnit* striker = Pirate(c.kind, kX, kY);
        LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX + 300, kY);
        soldier->hitPoints = 20;
        soldier->surrendered = c.surrendered;
        // The stand is set so that the blow can be seen to clear it.
        soldier->holdPosition = 1;
        striker->accuracy = c.accuracy;
        Face(striker, soldier);
        Unit_Strike(striker, c.weapon);
        EXPECT_EQ(soldier->hitPoints, 20 - c.loss) << int{c.kind} << " " << int{c.weapon};
        EXPECT_EQ(soldier->lastWound, c.wound) << int{c.weapon};
        EXPECT_EQ(soldier->holdPosition, 0);
        EXPECT_EQ(striker->lastAnimFrame, kBlowFrame);
        Obj_Destroy(ObjectOf(striker));
        Obj_Destroy(ObjectOf(soldier));
    }
}

// The woman's 3 hit points show the rules: at frame 3 nothing happens, and the first frame-4 call
// takes 8 and stops at 0. A second call at the same frame takes nothing.
TEST_F(UnitStrikeTest, TheBlowFallsOnceAtFrameFourAndLeavesNoLessThanZero) {
    LandUnit* striker = Pirate(kUnitPirateOfficer, kX, kY);
    LandUnit* woman = TownUnit(kUnitCivilianWoman, kX + 300, kY);
    woman->surrendered = 1;
    ShowFrame(striker, kBlowFrame - 1);
    striker->nearestEnemy = Obj_MakeRef(ObjectOf(woman));
    Unit_Strike(striker, kWeaponCutlass);
    EXPECT_EQ(woman->hitPoints, 3) << "no blow before frame 4";

    ShowFrame(striker, kBlowFrame);
    Unit_Strike(striker, kWeaponCutlass);
    EXPECT_EQ(woman->hitPoints, 0) << "3 - 8 stops at 0";
    woman->hitPoints = 3;
    Unit_Strike(striker, kWeaponCutlass);
    EXPECT_EQ(woman->hitPoints, 3) << "a later tick of frame 4 deals no blow";
    // Only one sound is recorded over all three calls.
    ASSERT_EQ(Heard().size(), 1u) << "but is heard";
    EXPECT_LE(Heard()[0].group, 2);
}

TEST_F(UnitStrikeTest, AShotAtAKegBlowsItUpAndACutlassDoesNothing) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    LandUnit* keg = Keg(kX + 1000, kY + 500);
    Face(pirate, keg);
    // With a cutlass no random draw is taken, the keg keeps its 10 points and no sound is made.
    EXPECT_EQ(DrawsTaken(3, [&] { Unit_Strike(pirate, kWeaponCutlass); }), 0);
    EXPECT_EQ(keg->hitPoints, 10);
    EXPECT_TRUE(Heard().empty());

    Face(pirate, keg);
    Unit_Strike(pirate, kWeaponPistol);
    EXPECT_EQ(keg->hitPoints, 0);
    ASSERT_EQ(Heard().size(), 1u);
    // The blast is heard at the keg's position, not the shooter's.
    EXPECT_EQ(Heard()[0].group, 19);
    EXPECT_EQ(Heard()[0].x, kX + 1000);
    EXPECT_EQ(Heard()[0].y, kY + 500);
}

TEST_F(UnitStrikeTest, APowderCarrierIsBlownUpOnlyByALuckyShot) {
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY, kWeaponPistol);
    LandUnit* carrier = Pirate(kUnitPirateGreen, kX + 300, kY, kWeaponPowder);
    // The two seeds make the next Rand_Next() % 11 either zero (lucky) or not, so both outcomes
    // can be forced.
    const uint32_t lucky = SeedWhere([] { return Rand_Next() % 11 == 0; });
    const uint32_t unlucky = SeedWhere([] { return Rand_Next() % 11 != 0; });

    Face(soldier, carrier);
    Rand_Seed(unlucky);
    Unit_Strike(soldier, kOwn);
    // An unlucky shot leaves the carrier untouched and silent, not merely wounded.
    EXPECT_EQ(carrier->hitPoints, 10);
    EXPECT_TRUE(Heard().empty());

    Face(soldier, carrier);
    Rand_Seed(lucky);
    Unit_Strike(soldier, kOwn);
    EXPECT_EQ(carrier->hitPoints, 0);
    EXPECT_EQ(carrier->lastWound, kWeaponPistol);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].group, 19);
}

TEST_F(UnitStrikeTest, ShotsAreHeardOutsideBuildingsOnly) {
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY, kWeaponMusket);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX + 3000, kY);
    soldier->engageDistance = 3000;
    Face(soldier, pirate);
    // With lastAnimFrame already at 4 no blow falls, yet the shot is still heard, at the shooter's
    // x.
    soldier->lastAnimFrame = kBlowFrame;
    Unit_Strike(soldier, kOwn);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_GE(Heard()[0].group, 4);
    EXPECT_LE(Heard()[0].group, 6);
    EXPECT_EQ(Heard()[0].x, kX);

    soldier->insideBuilding = 1;
    Unit_Strike(soldier, kOwn);
    // The count stays at 1, so the second shot from inside the building made no sound.
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(UnitStrikeTest, TheSoldierStrikesWithHisCutlassAtCloseQuarters) {
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY, kWeaponMusket);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX + 500, kY);
    // An engage distance of 500 counts as close quarters: the musket soldier uses his cutlass, and
    // the green pirate goes from 10 to 9.
    soldier->engageDistance = 500;
    soldier->accuracy = kSureAim;
    Face(soldier, pirate);
    Unit_Strike(soldier, kOwn);
    EXPECT_EQ(pirate->hitPoints, 9);
    EXPECT_EQ(pirate->lastWound, kWeaponCutlass);
}

TEST_F(UnitStrikeTest, ABuildingIsHitUntilItIsDownAndThenGivenUp) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY, kWeaponMusket);
    Building* barn = House(0, kX + 2000, kY);
    pirate->target = Obj_MakeRef(&barn->header);
    pirate->accuracy = 20000;  // half of it beats any draw of 0..5000
    // Frame 1 with a fresh striker still makes two hits here, so blows at a building do not wait
    // for frame 4.
    ShowFrame(pirate, 1);
    Unit_Strike(pirate, kOwn);
    EXPECT_EQ(barn->damage, 1) << "the first hit sets it burning";
    Unit_Strike(pirate, kOwn);
    EXPECT_GT(barn->damage, 1);
    EXPECT_EQ(Obj_Resolve(pirate->target), &barn->header);

    // Half the strength is the point at which a building counts as down.
    barn->damage = static_cast<uint16_t>(barn->strength / 2);
    ShowFrame(pirate, kBlowFrame);
    pirate->lastAnimFrame = kBlowFrame;
    Unit_Strike(pirate, kOwn);
    EXPECT_EQ(barn->damage, barn->strength / 2) << "a building that is down takes no more";
    // The target is dropped once the building is down.
    EXPECT_EQ(Obj_Resolve(pirate->target), nullptr);
    ASSERT_EQ(Heard().size(), 1u) << "the musket is heard";
}

TEST_F(UnitStrikeTest, ACutlassThatHitsABuildingIsSilent) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    Building* barn = House(0, kX + 500, kY);
    pirate->target = Obj_MakeRef(&barn->header);
    pirate->accuracy = 20000;
    ShowFrame(pirate, kBlowFrame);
    pirate->lastAnimFrame = kBlowFrame;
    Unit_Strike(pirate, kOwn);
    EXPECT_EQ(barn->damage, 1);
    EXPECT_TRUE(Heard().empty());

    // Accuracy 0 makes the blow miss.
    pirate->accuracy = 0;
    Unit_Strike(pirate, kOwn);
    EXPECT_EQ(Heard().size(), 1u) << "a blow that misses is heard";
}
}  // namespace strike_test
