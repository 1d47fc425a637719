// Groups of land units set down round their point, the guns' ring, the landing party dealt over
// its weapon groups and put ashore with its officers.
#include "landbattle/unit_spawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/flags.h"
#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/campaign_names.h"
#include "ships/land_landing.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "tests/landbattle/land_unit_fixture.h"

namespace {
using Items = std::array<int16_t, kLandingItemCount>;
constexpr int32_t kPointX = 40000;
constexpr int32_t kPointY = 40000;
constexpr uint8_t kBoat = 4;

class UnitSpawnTest : public LandUnitFixture {
protected:
    UnitSpawnTest() : savedForenames_(gOfficerFirstNames), savedSurnames_(gOfficerSurnames) {
        gCampaign.standing = 9;
        Flags_Clear(FLAG_REBUILD_BATTLE_PANEL);
    }
    ~UnitSpawnTest() override {
        gOfficerFirstNames = savedForenames_;
        gOfficerSurnames = savedSurnames_;
        gCampaign.standing = 0;
    }

    // The land units in the order they were made.
    static std::vector<LandUnit*> Units() {
        std::vector<LandUnit*> units;
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) units.push_back(Land_AsUnit(o));
        std::reverse(units.begin(), units.end());
        return units;
    }
    static std::vector<LandUnit*> UnitsOfKind(uint8_t kind) {
        std::vector<LandUnit*> units = Units();
        std::erase_if(units, [kind](const LandUnit* unit) { return unit->kind != kind; });
        return units;
    }
    static bool OnWater(const LandUnit* unit) { return Land_IsWaterAt(unit->carried.header.x, unit->carried.header.y); }
    static bool OnPoint(const LandUnit* unit) {
        return unit->carried.header.x == kPointX && unit->carried.header.y == kPointY;
    }

private:
    OfficerNameTable<kOfficerFirstNameRows> savedForenames_;
    OfficerNameTable<kOfficerSurnameRows> savedSurnames_;
};

// Each pass gives a musket, a grenade and a pistol to a man each, a gun to four men and a keg to one,
// while men remain; the men left over carry cutlasses, the arms left over stay aboard.
TEST_F(UnitSpawnTest, SplitDealsTheArmsPassByPass) {
    struct Case {
        const char* what;
        Items shore;
        Items groups;
    };
    const Case cases[] = {
        {"10 men, 3 muskets, 2 guns, a keg: one gun unserved", {10, 3, 0, 0, 2, 1, 0}, {2, 3, 0, 0, 1, 1, 0}},
        {"3 guns need 12 men: 11 serve 2", {11, 0, 0, 0, 3, 0, 0}, {3, 0, 0, 0, 2, 0, 0}},
        {"kegs every pass", {10, 3, 0, 0, 1, 2, 0}, {1, 3, 0, 0, 1, 2, 0}},
        {"3 men are too few for a gun", {3, 0, 0, 0, 1, 0, 0}, {3, 0, 0, 0, 0, 0, 0}},
        {"men run out mid-pass", {5, 2, 2, 2, 0, 0, 0}, {0, 2, 2, 1, 0, 0, 0}},
        {"arms without men", {0, 4, 0, 0, 2, 3, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"a hostile negative count", {-5, 2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        gLandBattle = LandBattleState{};
        gLandBattle.shoreCounts = c.shore;
        Land_SplitLandingParty(2);
        EXPECT_EQ(gLandingGroupCounts, c.groups) << c.what;
        Items words = c.groups;
        words[kLandOfficers] = 2;
        EXPECT_EQ(gLandBattle.shoreCounts, words) << c.what;
        const int16_t total = std::max<int16_t>(c.shore[kLandMen], 0);
        EXPECT_EQ(gLandBattle.menLeft, (std::array<int16_t, 2>{0, total})) << c.what;
    }
}

// The groups of a party already ashore grow by the new one, and the dialog's words show the sums.
TEST_F(UnitSpawnTest, SplitAddsToThePartyAshore) {
    gLandingGroupCounts = {4, 1, 0, 2, 1, 0, 0};
    gLandBattle.shoreCounts = {6, 2, 0, 0, 1, 0, 0};
    Land_SplitLandingParty(0);
    EXPECT_EQ(gLandingGroupCounts, (Items{4, 3, 0, 2, 2, 0, 0}));
    EXPECT_EQ(gLandBattle.shoreCounts, gLandingGroupCounts);
}

// A try of the search lies on the ellipse at its byte angle: the first, at angle 0, straight up by
// the second draw (the first draw is the spread across). Every unit's home is the group's point;
// inactive ones stand on it.
TEST_F(UnitSpawnTest, GroupUnitsStandRoundThePointTheirHome) {
    Rand_Seed(7);
    const int across = Rand_Next() % 896;
    const int upDown = Rand_Next() % 896;
    ASSERT_NE(across, upDown);
    Rand_Seed(7);
    ASSERT_EQ(
        Unit_SpawnGroup(kPointX, kPointY, 300, 1, kUnitPirateGreen, kWeaponMusket, true, kPlayerSide, nullptr, kBoat),
        1);
    ASSERT_EQ(Unit_SpawnGroup(kPointX, kPointY, 300, 2, kUnitSoldierRegular, kWeaponCutlass, false, kTownSide, "garde",
                              kNoBoatGroup),
              2);
    const std::vector<LandUnit*> units = Units();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0]->carried.header.x, kPointX);
    EXPECT_EQ(units[0]->carried.header.y, kPointY - static_cast<int32_t>((int64_t{upDown} * gSineTable[64]) >> 15));
    EXPECT_EQ(units[0]->boatGroup, kBoat);
    EXPECT_EQ(units[0]->baseCourage, 9) << "the player's level";
    EXPECT_EQ(units[0]->weapon, kWeaponMusket);
    for (const LandUnit* unit : {units[1], units[2]}) {
        EXPECT_TRUE(OnPoint(unit));
        EXPECT_EQ(unit->baseCourage, 18);
        EXPECT_STREQ(unit->name, "") << "only named persons take the name";
        EXPECT_EQ(unit->carried.header.side, kTownSide);
    }
    for (const LandUnit* unit : units) {
        EXPECT_EQ(unit->home[0], kPointX);
        EXPECT_EQ(unit->home[1], kPointY);
    }
}

// A governor, officer or captain is a named person: the given name, or a forename and a surname
// drawn in that order from the officer lists; the person bytes are the kind and skills 10, 6, 2,
// 1, 2.
TEST_F(UnitSpawnTest, NamedPersonsGetTheirRecord) {
    for (size_t row = 0; row < kOfficerFirstNameRows; ++row)
        std::snprintf(gOfficerFirstNames[row][0].data(), kOfficerNameBytes, "F%zu", row);
    for (size_t row = 0; row < kOfficerSurnameRows; ++row)
        std::snprintf(gOfficerSurnames[row][0].data(), kOfficerNameBytes, "S%zu", row);
    Rand_Seed(11);
    const int forename = Rand_Next() % kOfficerFirstNameRows;
    const int surname = Rand_Next() % kOfficerSurnameRows;
    Rand_Seed(11);
    ASSERT_EQ(
        Unit_SpawnGroup(kPointX, kPointY, 0, 1, kUnitPirateOfficer, kWeaponCutlass, false, kPlayerSide, nullptr, kBoat),
        1);
    ASSERT_EQ(Unit_SpawnGroup(kPointX, kPointY, 0, 1, kUnitGovernor, kWeaponCutlass, true, kTownSide, "Don Diego",
                              kNoBoatGroup),
              1);
    const std::vector<LandUnit*> units = Units();
    ASSERT_EQ(units.size(), 2u);
    const std::string drawn = "F" + std::to_string(forename) + " S" + std::to_string(surname);
    EXPECT_EQ(units[0]->name, drawn);
    EXPECT_STREQ(units[1]->name, "Don Diego");
    for (const LandUnit* unit : units) {
        EXPECT_EQ(unit->personByte0, unit->kind);
        EXPECT_EQ((std::array<uint8_t, 5>{unit->skills[0], unit->skills[1], unit->skills[2], unit->skills[3],
                                          unit->skills[4]}),
                  (std::array<uint8_t, 5>{10, 6, 2, 1, 2}));
        EXPECT_EQ(unit->portrait, 0);
        EXPECT_EQ(unit->personByte7, 0);
    }
    EXPECT_EQ(gLandBattle.namedPersons, nullptr) << "the group's recount rings the active landing party's only";
    EXPECT_EQ(gLandBattle.namedPersonCount, 0);
}

// Kinds no creation makes are neither placed nor made; a group whose first unit is refused its
// weapon ends there, after one search.
TEST_F(UnitSpawnTest, KindsNeverMadeMakeNothing) {
    Rand_Seed(3);
    const int next = Rand_Next();
    Rand_Seed(3);
    EXPECT_EQ(Unit_SpawnGroup(kPointX, kPointY, 0, 4, 31, kWeaponCutlass, true, kPlayerSide, nullptr, kBoat), 0);
    EXPECT_TRUE(Units().empty());
    EXPECT_EQ(Rand_Next(), next) << "no placement was searched";

    Rand_Seed(3);
    Rand_Next();
    Rand_Next();
    const int afterOneTry = Rand_Next();
    Rand_Seed(3);
    EXPECT_EQ(
        Unit_SpawnGroup(kPointX, kPointY, 0, 4, kUnitPirateGreen, kWeaponSpear, true, kPlayerSide, nullptr, kBoat), 0);
    EXPECT_TRUE(Units().empty());
    EXPECT_EQ(Rand_Next(), afterOneTry);
}

// A point in deep water: the search walks outward to dry ground and sets nobody on the water.
TEST_F(UnitSpawnTest, APointInDeepWaterPlacesNobodyOnTheWater) {
    PaintTerrain(kPointX - 3000, kPointY - 3000, kPointX + 3000, kPointY + 3000, kWaterTerrainCode);
    EXPECT_EQ(
        Unit_SpawnGroup(kPointX, kPointY, 0, 8, kUnitPirateGreen, kWeaponCutlass, true, kPlayerSide, nullptr, kBoat),
        8);
    EXPECT_EQ(
        Unit_SpawnGroup(kPointX, kPointY, 0, 3, kUnitCannon, kWeaponCannonBall, true, kPlayerSide, nullptr, kBoat), 3);
    EXPECT_EQ(Unit_SpawnGroup(kPointX, kPointY, 0, 4, kUnitCivilianWoman, kWeaponCutlass, true, kTownSide, nullptr,
                              kNoBoatGroup),
              4);
    const std::vector<LandUnit*> units = Units();
    ASSERT_EQ(units.size(), 15u);
    for (const LandUnit* unit : units)
        EXPECT_FALSE(OnWater(unit)) << unit->carried.header.x << ", " << unit->carried.header.y;
}

// Without dry ground anywhere the search gives up after its rounds: every unit is made and stands
// on the group's point. The officers' free spots find nothing and leave the point; the town
// people's scatter tests no ground.
TEST_F(UnitSpawnTest, WithoutDryGroundUnitsStandOnThePoint) {
    PaintTerrain(0, 0, 384 * 256, 384 * 256, kWaterTerrainCode);
    EXPECT_EQ(
        Unit_SpawnGroup(kPointX, kPointY, 0, 3, kUnitPirateGreen, kWeaponCutlass, true, kPlayerSide, nullptr, kBoat),
        3);
    EXPECT_EQ(
        Unit_SpawnGroup(kPointX, kPointY, 0, 2, kUnitCannon, kWeaponCannonBall, true, kPlayerSide, nullptr, kBoat), 2);
    const std::vector<LandUnit*> units = Units();
    ASSERT_EQ(units.size(), 5u);
    for (const LandUnit* unit : units) {
        EXPECT_TRUE(!OnWater(unit) || OnPoint(unit)) << unit->carried.header.x << ", " << unit->carried.header.y;
    }

    int32_t x = kPointX;
    int32_t y = kPointY;
    if (Unit_FindFreeSpotNear(&x, &y)) {
        EXPECT_FALSE(Land_IsWaterAt(x, y));
    } else {
        EXPECT_EQ(x, kPointX);
        EXPECT_EQ(y, kPointY);
    }
    x = kPointX;
    y = kPointY;
    EXPECT_TRUE(Unit_ScatterPoint(&x, &y));
    EXPECT_NE(std::make_pair(x, y), std::make_pair(kPointX, kPointY));
}

// The guns' ring: angle step 64 from angle 0 at radius 0; each try whose step would complete the
// turn widens the ring by 1,680 and halves the step (down to 8). Each gun takes the first try after
// the last gun's that is free; a try passed over was refused (water, or a unit standing there).
TEST_F(UnitSpawnTest, GunsTakeTheRingsTriesInOrder) {
    struct RingTry {
        uint8_t angle;
        int32_t radius;
    };
    std::vector<RingTry> ring{{0, 0}, {64, 0}, {128, 0}, {192, 1680}, {224, 3360}, {240, 5040}, {248, 6720}};
    for (int32_t angle = 0; angle < 256; angle += 8) ring.push_back({static_cast<uint8_t>(angle), 6720});
    const auto spotOf = [](const RingTry& t) {
        return std::make_pair(kPointX + static_cast<int32_t>((int64_t{t.radius} * gSineTable[t.angle]) >> 15),
                              kPointY - static_cast<int32_t>((int64_t{t.radius} * gSineTable[t.angle + 64u]) >> 15));
    };
    ASSERT_EQ(
        Unit_SpawnGroup(kPointX, kPointY, 70, 6, kUnitCannon, kWeaponCannonBall, true, kPlayerSide, nullptr, kBoat), 6);
    const std::vector<LandUnit*> guns = UnitsOfKind(kUnitCannon);
    ASSERT_EQ(guns.size(), 6u);
    size_t next = 0;
    for (const LandUnit* gun : guns) {
        const auto at = std::make_pair(gun->carried.header.x, gun->carried.header.y);
        size_t taken = next;
        while (taken < ring.size() && spotOf(ring[taken]) != at) ++taken;
        ASSERT_LT(taken, ring.size()) << at.first << ", " << at.second;
        for (size_t passed = next; passed < taken; ++passed) {
            const auto [x, y] = spotOf(ring[passed]);
            EXPECT_TRUE(Land_IsWaterAt(x, y) || Unit_FindAt(nullptr, x, y)) << passed;
        }
        next = taken + 1;
        EXPECT_EQ(gun->home[0], kPointX);
        EXPECT_EQ(gun->home[1], kPointY);
        EXPECT_EQ(gun->home[2], 70);
        EXPECT_EQ(gun->boatGroup, kBoat);
        EXPECT_EQ(gun->baseCourage, 14) << "the player's level + 5";
    }
}

// The landing: the pool goes to the first usable place's boat, whose men, gun and officer come
// ashore round its point; the officer leaves his ship for the field, halted, in the boat group.
TEST_F(UnitSpawnTest, TheBoatsLandTheirGroupsAndOfficers) {
    WorldObject* shipObject = Obj_Create(OBJ_SHIP);
    ShipObject* ship = Ship_From(shipObject);
    shipObject->side = kPlayerSide;
    PersonRecord record{};
    Person_SetName(record, "Jack Rackham");
    LandUnit* officer = Unit_CreatePerson(kUnitPirateOfficer, 0, 0, kWeaponCutlass, false, kPlayerSide, &record);
    ASSERT_NE(officer, nullptr);
    Ship_AddPerson(ship, &officer->carried.header);
    officer->backToChest = 1;
    officer->carried.header.z = 500;
    LandingOfficers chosen;
    chosen.refs[0] = Obj_MakeRef(&officer->carried.header);
    chosen.count = 1;

    LandingBoatGroup& boat = gLandBattle.boats[kBoat];
    boat.landIt = 1;
    boat.x = kPointX;
    boat.y = kPointY;
    gLandBattle.lowestPlace = kBoat;
    gLandBattle.shoreCounts = {2, 0, 0, 0, 1, 0, 1};
    Land_SpawnBoatGroups(chosen);

    EXPECT_EQ(gLandBattle.shoreCounts, Items{});
    EXPECT_EQ(boat.counts, (Items{2, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(boat.men, 7) << "four men to the gun";
    EXPECT_EQ(UnitsOfKind(kUnitPirateGreen).size(), 2u);
    EXPECT_EQ(UnitsOfKind(kUnitCannon).size(), 1u);
    for (const LandUnit* unit : Units()) {
        EXPECT_EQ(unit->boatGroup, kBoat);
        EXPECT_EQ(unit->active, 1);
        EXPECT_EQ(unit->carried.header.side, kPlayerSide);
    }

    const WorldObject& header = officer->carried.header;
    EXPECT_EQ(Ship_OfPerson(&officer->carried.header), nullptr);
    EXPECT_EQ(ship->officers, 0);
    EXPECT_EQ(officer->backToChest, 0);
    EXPECT_EQ(header.z, 0);
    EXPECT_LE(std::abs(header.x - kPointX), 1344);
    EXPECT_LE(std::abs(header.y - kPointY), 896);
    EXPECT_EQ(header.update, Unit_Tick);
    EXPECT_EQ(header.draw, Unit_Draw);
    EXPECT_TRUE(header.flags & 0x2000000u);
    EXPECT_EQ(header.screenMask, kLandBattleScreen);
    EXPECT_EQ(header.phaseMask, 15);
    EXPECT_EQ(header.speed, 0);
    EXPECT_EQ(header.heading % 16, 0);
    EXPECT_EQ(officer->facing, header.heading / 16);
    EXPECT_EQ(gLandBattle.namedPersons, officer);
    EXPECT_EQ(gLandBattle.namedPersonCount, 1);
    EXPECT_TRUE(Flags_Any(FLAG_REBUILD_BATTLE_PANEL));

    // The officer is ashore now: a second landing from the same list passes him over.
    gLandBattle.shoreCounts = {0, 0, 0, 0, 0, 0, 1};
    Land_SpawnBoatGroups(chosen);
    EXPECT_EQ(gLandBattle.namedPersonCount, 1);
}

// A stuck unit's free spot: dry, open ground with nobody there, found within 50 tries.
TEST_F(UnitSpawnTest, AFreeSpotIsDryOpenGround) {
    int32_t x = kPointX;
    int32_t y = kPointY;
    ASSERT_TRUE(Unit_FindFreeSpotNear(&x, &y));
    EXPECT_LE(std::abs(x - kPointX), 1344);
    EXPECT_LE(std::abs(y - kPointY), 896);

    PaintGround(kPointX - 4000, kPointY - 4000, kPointX + 4000, kPointY + 4000, 'W');
    x = kPointX;
    y = kPointY;
    if (Unit_FindFreeSpotNear(&x, &y)) {
        EXPECT_EQ(Land_GroundClassAt(x, y), kGroundOpen);
    } else {
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(kPointX, kPointY));
    }
}
}  // namespace
