// The land battle's head counts on a dry battlefield: the landing party by weapon group, its
// named persons, loot and prisoners; the town's fighters; both sides by kind; what is left.
#include "landbattle/land_recount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "ships/unit_kinds.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
using Groups = std::array<int16_t, kLandingItemCount>;

class LandRecountTest : public LandUnitFixture {
protected:
    LandUnit* Officer(uint8_t kind) {
        PersonRecord record{};
        return Unit_CreatePerson(kind, 1000, 1000, kWeaponCutlass, true, kPlayerSide, &record);
    }
};

// Grenadiers and pistol men count while they have shots left, guns while a place is manned;
// officers and the captain are the named persons.
TEST_F(LandRecountTest, TheLandingPartyCountsByWeaponGroup) {
    Pirate(kUnitPirateGreen, 0, 0, kWeaponCutlass);
    Pirate(kUnitPirateGreen, 0, 0, kWeaponCutlass)->money = 5;
    Pirate(kUnitPirateGreen, 0, 0, kWeaponMusket)->jewels = 7;
    Pirate(kUnitPirateGreen, 0, 0, kWeaponGrenade);
    Pirate(kUnitPirateGreen, 0, 0, kWeaponGrenade)->shots = 0;
    Pirate(kUnitPirateGreen, 0, 0, kWeaponPistol);
    Pirate(kUnitPirateGreen, 0, 0, kWeaponPistol)->shots = 0;
    Pirate(kUnitPirateGreen, 0, 0, kWeaponPowder);
    LandUnit* crewless = Pirate(kUnitCannon, 0, 0, kWeaponCannonBall);
    std::fill(std::begin(crewless->crewPlaces), std::end(crewless->crewPlaces), 0);
    LandUnit* oneMan = Pirate(kUnitCannon, 0, 0, kWeaponCannonBall);
    std::fill(std::begin(oneMan->crewPlaces), std::end(oneMan->crewPlaces) - 1, 0);
    Pirate(kUnitPirateGreen, 0, 0, kWeaponCutlass)->active = 0;
    TownUnit(kUnitSoldierRegular, 0, 0, kWeaponMusket);
    LandUnit* captain = Officer(kUnitPirateCaptain);
    LandUnit* officer = Officer(kUnitPirateOfficer);
    Officer(kUnitSoldierOfficer);
    gLandBattle.namedPersonCount = 9;

    Land_RecountLandingParty();
    EXPECT_EQ(gLandingGroupCounts, (Groups{2, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(gLandBattle.liveLandingParty, 12);
    EXPECT_EQ(gLandBattle.menWithLoot, 2);
    EXPECT_EQ(gLandBattle.menWithoutLoot, 10);
    EXPECT_EQ(gLandBattle.namedPersonCount, 2);
    // Each joins at the head in the chain's order (the newest unit first).
    EXPECT_EQ(gLandBattle.namedPersons, captain);
    EXPECT_EQ(captain->nextNamed, officer);
    EXPECT_EQ(officer->nextNamed, officer) << "the first to join points to itself";
    EXPECT_EQ(gLandBattle.lastNamedPerson, captain);

    Land_RecountLandingParty();
    EXPECT_EQ(gLandingGroupCounts, (Groups{2, 1, 1, 1, 1, 1, 0})) << "a second count changes nothing";
    EXPECT_EQ(gLandBattle.namedPersonCount, 2);
}

// The men leading a prisoner are counted from the marks the last count left; then each led
// prisoner marks its leader again, and one whose leader is gone is no longer led.
TEST_F(LandRecountTest, LedPrisonersMarkTheirLeaders) {
    LandUnit* leader = Pirate(kUnitPirateGreen, 0, 0);
    LandUnit* idle = Pirate(kUnitPirateGreen, 0, 0);
    idle->leadsPrisoners = 1;
    LandUnit* prisoner = TownUnit(kUnitCivilianWoman, 0, 0);
    prisoner->surrendered = prisoner->ledAsPrisoner = 1;
    prisoner->leader = Obj_MakeRef(ObjectOf(leader));
    LandUnit* lost = TownUnit(kUnitCivilianMan, 0, 0);
    lost->surrendered = lost->ledAsPrisoner = 1;

    Land_RecountLandingParty();
    EXPECT_EQ(gLandBattle.menWithPrisoner, 1);
    EXPECT_EQ(gLandBattle.menWithoutPrisoner, 1);
    EXPECT_EQ(leader->leadsPrisoners, 1);
    EXPECT_EQ(idle->leadsPrisoners, 0);
    EXPECT_EQ(prisoner->ledAsPrisoner, 1);
    EXPECT_EQ(lost->ledAsPrisoner, 0);

    Land_RecountLandingParty();
    EXPECT_EQ(gLandBattle.menWithPrisoner, 1) << "the leader this time";
    EXPECT_EQ(leader->leadsPrisoners, 1);
    EXPECT_EQ(idle->leadsPrisoners, 0);
}

TEST_F(LandRecountTest, TheTownsFightersCountByWeaponTheirGunsWithoutCrew) {
    TownUnit(kUnitSoldierRegular, 0, 0, kWeaponCutlass);
    TownUnit(kUnitSoldierRegular, 0, 0, kWeaponMusket);
    TownUnit(kUnitSoldierRegular, 0, 0, kWeaponMusket);
    TownUnit(kUnitSoldierRegular, 0, 0, kWeaponGrenade)->shots = 0;
    TownUnit(kUnitSoldierRegular, 0, 0, kWeaponPistol);
    TownUnit(kUnitCivilianWoman, 0, 0, kWeaponCutlass)->active = 0;
    LandUnit* gun = TownUnit(kUnitSoldierRegular, 0, 0, kWeaponCutlass);
    gun->weapon = kWeaponCannonBall;
    Pirate(kUnitPirateGreen, 0, 0, kWeaponMusket);
    gLandBattle.townFighterCounts.fill(9);
    Land_RecountTownFighters();
    EXPECT_EQ(gLandBattle.townFighterCounts, (Groups{1, 2, 0, 1, 1, 0, 0}));
}

// Town kinds 1..10 and landing kinds 13..17 are counted, afresh at every call.
TEST_F(LandRecountTest, BothSidesCountByKind) {
    for (const uint8_t kind : {1, 1, 4, 9}) TownUnit(kind, 0, 0);
    TownUnit(kUnitNativeRegular, 0, 0, kWeaponSpear);
    Pirate(kUnitPirateGreen, 0, 0);
    Pirate(kUnitPirateGreen, 0, 0);
    Pirate(kUnitCannon, 0, 0, kWeaponCannonBall);
    Officer(kUnitPirateCaptain);
    Officer(kUnitGovernor);
    for (int pass = 0; pass < 2; ++pass) {
        Land_RecountByKind();
        std::array<int16_t, kTownKindCount> town{};
        town[1] = 2;
        town[3] = town[4] = town[9] = town[10] = 1;
        EXPECT_EQ(gLandBattle.liveCounts, town) << "pass " << pass;
        EXPECT_EQ(gLandBattle.landingLiveCounts, (std::array<int16_t, kLandingKindCount>{2, 0, 0, 0, 1}))
            << "pass " << pass;
    }
}

// trunc(100 / start x live); a kind that started with nobody has 0 left, not a division by 0.
TEST_F(LandRecountTest, PercentRemainingWithAStartOfZeroIsZero) {
    struct Case {
        int16_t start;
        int16_t live;
        int16_t percent;
    };
    for (const Case& c : {Case{0, 5, 0}, Case{0, 0, 0}, Case{3, 3, 100}, Case{3, 1, 33}, Case{7, 5, 71},
                          Case{40, 39, 97}, Case{1, 400, 32767}}) {
        gLandBattle.startCounts[4] = c.start;
        gLandBattle.liveCounts[4] = c.live;
        gLandBattle.percentRemaining[4] = -1;
        EXPECT_EQ(Land_PercentRemaining(4), c.percent) << c.live << " of " << c.start;
        EXPECT_EQ(gLandBattle.percentRemaining[4], c.percent);
    }
    EXPECT_EQ(Land_PercentRemaining(13), 0) << "no town kind";
}
}  // namespace
