// The landing party's guns sending out and taking back their crew, and the powder kegs picked up
// and put down.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank.h"
#include "landbattle/unit_actions.h"
#include "runtime/land_records.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/unit_action_fixture.h"

namespace crew_test {
// The guns and their men are placed relative to this point, and the crew positions are checked as
// offsets from it.
constexpr int32_t kX = 30000;
constexpr int32_t kY = 30000;

class UnitCrewTest : public UnitActionFixture {
protected:
    LandUnit* Gun() { return Pirate(kUnitCannon, kX, kY, kWeaponCannonBall); }

    // The gun's current frame holds the four crew figures, tagged 1..4, each a 10 x 20 sprite at
    // an offset of (place x 5, -place).
    void ShowCrew(LandUnit* gun) {
        sprite_.width = 10;
        sprite_.height = 20;
        parts_.assign(4, AnimNode{});
        for (int32_t place = 0; place < 4; ++place) {
            parts_[static_cast<size_t>(place)].tag = place + 1;
            parts_[static_cast<size_t>(place)].x = place * 5;
            parts_[static_cast<size_t>(place)].y = -place;
            parts_[static_cast<size_t>(place)].sprite = &sprite_;
        }
        // The gun's anim keeps raw pointers to frame_, parts_ and sprite_, so they must stay alive
        // and unmoved while the gun is ticked.
        frame_.firstChild = parts_.data();
        frame_.childCount = 4;
        ObjectOf(gun)->anim.frame = &frame_;
    }

    // Returns null when the crew slot is empty or its object no longer resolves.
    static LandUnit* ManOf(LandUnit* gun, int32_t place) {
        WorldObject* man = Obj_Resolve(gun->crew[place]);
        return man ? Land_AsUnit(man) : nullptr;
    }

    // A crew man of the gun at the point.
    LandUnit* CrewMan(LandUnit* gun, int32_t x, int32_t y) {
        LandUnit* man = Pirate(kUnitPirateGreen, x, y);
        // A crew man finds his gun through his own crew[0].
        man->crew[0] = Obj_MakeRef(ObjectOf(gun));
        return man;
    }

    SpriteFrame sprite_;
    AnimNode frame_;
    std::vector<AnimNode> parts_;
};

// The man sent is the one at crewIndex 1. His sprite offset (5, -1) fixes where he appears.
// Sending him empties place 1, sets charge to 1 and moves crewIndex on to 2.
TEST_F(UnitCrewTest, AGunSendsTheManOfItsCrewIndexAgainstArmedTownsfolk) {
    LandUnit* gun = Gun();
    ShowCrew(gun);
    gun->townArmedNear = 2;
    gun->crewIndex = 1;
    Unit_CannonCrewTick(gun);
    LandUnit* man = ManOf(gun, 1);
    ASSERT_NE(man, nullptr);
    // (10 / 2 + 5 + 2) x 16 and (20 / 2 - 1 + 12) x 16 from the gun.
    EXPECT_EQ(ObjectOf(man)->x, kX + 192);
    EXPECT_EQ(ObjectOf(man)->y, kY + 336);
    EXPECT_EQ(man->kind, kUnitPirateGreen);
    EXPECT_EQ(man->weapon, kWeaponCutlass);
    EXPECT_EQ(man->holdPosition, 0);
    EXPECT_EQ(Obj_Resolve(man->crew[0]), ObjectOf(gun));
    EXPECT_EQ(gun->crewPlaces[1], 0);
    EXPECT_EQ(gun->charge, 1);
    EXPECT_EQ(gun->crewIndex, 2) << "three places manned with no man out";
}

// Without a crew frame no man leaves, even with armed townsfolk near. With the frame but no
// threat, none leaves and crewIndex stays at 3.
TEST_F(UnitCrewTest, NoManLeavesAGunWithoutALookOrWithoutThreat) {
    LandUnit* gun = Gun();
    gun->townArmedNear = 2;
    gun->crewIndex = 3;
    Unit_CannonCrewTick(gun);
    EXPECT_EQ(ManOf(gun, 3), nullptr);
    EXPECT_EQ(gun->crewPlaces[3], 1);

    ShowCrew(gun);
    gun->townArmedNear = 0;
    Unit_CannonCrewTick(gun);
    EXPECT_EQ(ManOf(gun, 3), nullptr);
    EXPECT_EQ(gun->crewIndex, 3);
}

// The dying man's crew slot is cleared. crewIndex moves to 1, the first place still manned,
// because places 0 and 2 are empty.
TEST_F(UnitCrewTest, DyingMenLeaveTheCrewAndTheIndexFollowsTheFreePlaces) {
    LandUnit* gun = Gun();
    gun->crewPlaces[0] = 0;
    gun->crewPlaces[2] = 0;
    LandUnit* man = CrewMan(gun, kX + 3000, kY);
    gun->crew[2] = Obj_MakeRef(ObjectOf(man));
    man->deadMark = 1;
    Unit_CannonCrewTick(gun);
    EXPECT_EQ(gun->crew[2].object, nullptr);
    EXPECT_EQ(gun->crewIndex, 1);
    gun->crewPlaces[1] = gun->crewPlaces[3] = 0;
    Unit_CannonCrewTick(gun);
    EXPECT_EQ(gun->crewIndex, 255) << "no manned place left";
}

// Places 1 and 3 are empty. The returning man fills place 1, the lower of the two, and his unit
// object is removed.
TEST_F(UnitCrewTest, ACrewManBackAtHisGunTakesTheFirstEmptyPlace) {
    LandUnit* gun = Gun();
    gun->crewPlaces[1] = 0;
    gun->crewPlaces[3] = 0;
    LandUnit* man = CrewMan(gun, kX + 600, kY);
    gun->crew[1] = Obj_MakeRef(ObjectOf(man));
    const ObjRef manRef = gun->crew[1];
    Unit_CrewManTick(man);
    EXPECT_EQ(gun->crewPlaces[1], 1);
    EXPECT_EQ(gun->crewPlaces[3], 0);
    EXPECT_EQ(gun->crew[1].object, nullptr);
    EXPECT_EQ(Obj_Resolve(manRef), nullptr) << "the man is gone into the gun's crew";
}

// With all four places manned there is nowhere to go, so he stays a unit and the count stays 4.
TEST_F(UnitCrewTest, ACrewManAtAFullyMannedGunStaysBesideIt) {
    LandUnit* gun = Gun();
    LandUnit* man = CrewMan(gun, kX + 600, kY);
    const ObjRef manRef = Obj_MakeRef(ObjectOf(man));
    Unit_CrewManTick(man);
    EXPECT_EQ(Obj_Resolve(manRef), ObjectOf(man));
    EXPECT_EQ(gun->crewPlaces[0] + gun->crewPlaces[1] + gun->crewPlaces[2] + gun->crewPlaces[3], 4);
}

// While an enemy is in sight the man stays out. A dying man does not rejoin either.
TEST_F(UnitCrewTest, ACrewManFightsOnWhileTheEnemyIsInSightNearTheGun) {
    LandUnit* gun = Gun();
    gun->crewPlaces[0] = 0;
    LandUnit* man = CrewMan(gun, kX + 600, kY);
    man->enemyInSight = 1;
    Unit_CrewManTick(man);
    EXPECT_EQ(gun->crewPlaces[0], 0);
    man->enemyInSight = 0;
    man->deadMark = 1;
    Unit_CrewManTick(man);
    EXPECT_EQ(gun->crewPlaces[0], 0) << "a dying man does not come back";
}

// Picking up takes action 15 and a keg as target. It arms the man with powder, leaves fuseMark at
// 0, ends the action, marks the keg dead and clears the target. Action 16 puts the keg down and
// gives back the cutlass.
TEST_F(UnitCrewTest, ALandingManPicksUpAKegAndPutsItDownAgain) {
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY);
    LandUnit* keg = Keg(kX + 100, kY);
    pirate->target = Obj_MakeRef(ObjectOf(keg));
    pirate->action = 15;
    Unit_PickUpAction(pirate);
    EXPECT_EQ(pirate->weapon, kWeaponPowder);
    EXPECT_EQ(pirate->fuseMark, 0);
    EXPECT_EQ(pirate->action, 0);
    EXPECT_EQ(keg->deadMark, 1) << "the keg on the ground goes";
    EXPECT_EQ(pirate->target.object, nullptr);

    pirate->action = 16;
    Unit_DropKegAction(pirate);
    EXPECT_EQ(pirate->weapon, kWeaponCutlass);
    EXPECT_EQ(pirate->action, 0);
}

// A soldier's pick-up changes nothing but the action, and a musket pirate's drop leaves his
// musket. Both actions end at 0.
TEST_F(UnitCrewTest, OnlyALandingManHandlesKegs) {
    LandUnit* soldier = TownUnit(kUnitSoldierRegular, kX, kY);
    soldier->action = 15;
    Unit_PickUpAction(soldier);
    EXPECT_EQ(soldier->weapon, kWeaponCutlass);
    EXPECT_EQ(soldier->action, 0);
    LandUnit* pirate = Pirate(kUnitPirateGreen, kX, kY, kWeaponMusket);
    pirate->action = 16;
    Unit_DropKegAction(pirate);
    EXPECT_EQ(pirate->weapon, kWeaponMusket);
    EXPECT_EQ(pirate->action, 0);
}
}  // namespace crew_test
