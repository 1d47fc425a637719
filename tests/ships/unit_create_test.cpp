// The land unit creators: which kind may carry which weapon, what a unit, a person and a mortar
// are made with, the order of their draws, the live counts per kind and the named persons ashore.
#include "ships/unit_create.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/wire.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "ships/land_objects.h"
#include "tests/ships/ship_fixture.h"

namespace {
// Records what the sense hooks were asked to do while units were made, so tests can check counts
// and order.
struct SenseLog {
    int threatScans = 0;
    int friendScans = 0;
    int feelerProbes = 0;
    int mapLocks = 0;
    std::vector<std::pair<UnitLook, uint8_t>> looks;  // look and facing sector at its start
};
SenseLog sSenseLog;

// Hooks that only record, so creation can be checked without the real scans.
UnitSenses RecordingSenses() {
    UnitSenses senses;
    senses.scanThreats = [](LandUnit*) { ++sSenseLog.threatScans; };
    senses.scanFriends = [](LandUnit*) { ++sSenseLog.friendScans; };
    senses.probeFeelers = [](LandUnit*) { ++sSenseLog.feelerProbes; };
    senses.lockGroundMap = [] { ++sSenseLog.mapLocks; };
    senses.startLook = [](LandUnit* unit, UnitLook look) { sSenseLog.looks.emplace_back(look, unit->facing); };
    return senses;
}

class UnitCreateTest : public ShipTest {
protected:
    // Every test starts with empty battle state and kind counts and with the recording hooks
    // installed. The destructor destroys all objects and puts back the default hooks and a fresh
    // campaign.
    UnitCreateTest() {
        Land_InstallObjectCleanups();
        gLandBattle = LandBattleState{};
        gUnitKindCount = {};
        sSenseLog = SenseLog{};
        gUnitSenses = RecordingSenses();
    }
    ~UnitCreateTest() override {
        Obj_DestroyAll();
        gUnitSenses = Unit_DefaultSenses();
        gLandBattle = LandBattleState{};
        gUnitKindCount = {};
        gCampaign = CampaignState{};
    }

    // These values reappear in the layout test: the name, byte 64, five skills counting up from
    // firstSkill, then portrait 70 and extra 71.
    static PersonRecord Record(const char* name, uint8_t firstSkill) {
        PersonRecord record{};
        Person_SetName(record, name);
        record.byte64 = 64;
        for (uint8_t s = 0; s < 5; ++s) record.skills[s] = static_cast<uint8_t>(firstSkill + s);
        record.portrait = 70;
        record.extra = 71;
        return record;
    }
    // Makes a person at (500, 600) with a cutlass on the player's side.
    static LandUnit* Person(uint8_t kind, bool active, const char* name = "Noble") {
        const PersonRecord record = Record(name, 1);
        LandUnit* unit = Unit_CreatePerson(kind, 500, 600, kWeaponCutlass, active, kSidePlayer, &record);
        EXPECT_NE(unit, nullptr);
        return unit;
    }
    // The walk ends at the unit that points to itself, the list's oldest. It stops at 16 entries
    // so a looped list cannot run forever.
    static std::vector<LandUnit*> NamedList() {
        std::vector<LandUnit*> list;
        for (LandUnit* p = gLandBattle.namedPersons; p && list.size() < 16;
             p = p->nextNamed == p ? nullptr : p->nextNamed) {
            list.push_back(p);
        }
        return list;
    }
};

TEST_F(UnitCreateTest, EachKindTakesOnlyItsWeapons) {
    // The weapon numbers each kind accepts; an empty set refuses every weapon.
    const std::vector<std::set<int>> allowed = {
        {},                // 0
        {21, 25, 26, 27},  // 1 soldier
        {25},
        {25},
        {25},
        {25},  // 2..5
        {20, 25},
        {20, 25},
        {20, 25},
        {20, 25},      // 6..9
        {20, 22, 29},  // 10 native
        {},
        {},                    // 11, 12
        {21, 25, 26, 27, 28},  // 13 landing-party man
        {},
        {},  // 14, 15
        {25},
        {25},  // 16, 17
        {24},
        {24},  // 18 cannon, 19 mortar
    };
    for (int kind = 0; kind < 24; ++kind) {
        for (int weapon = 0; weapon < 40; ++weapon) {
            // Kinds 20 to 23 are past the table and refuse all weapons.
            const bool expected = kind < 20 && allowed[static_cast<size_t>(kind)].count(weapon) == 1;
            const auto k = static_cast<uint8_t>(kind);
            const auto w = static_cast<uint8_t>(weapon);
            LandUnit* unit = Unit_Create(k, 0, 0, w, false, 0, nullptr);
            EXPECT_EQ(unit != nullptr, expected) << "kind " << kind << " weapon " << weapon;
            LandUnit* person = Unit_CreatePerson(k, 0, 0, w, false, 0, nullptr);
            EXPECT_EQ(person != nullptr, expected) << "person of kind " << kind << " weapon " << weapon;
            for (LandUnit* made : {unit, person}) {
                // Each unit is destroyed as soon as it is made, so the kind counts must end back
                // at zero.
                if (made) Obj_Destroy(&made->carried.header);
            }
        }
    }
    for (int32_t count : gUnitKindCount) EXPECT_EQ(count, 0) << "every unit made was destroyed";
}

TEST_F(UnitCreateTest, ASoldierWithAMusketIsMadeWithEveryWordOfItsKind) {
    gLandBattle.unitCapacity = 500;
    // These draws come first from the same seed: the unit's speed uses the first and its heading
    // the second.
    Rand_Seed(99);
    const int speedDraw = Rand_Next();
    const int headingDraw = Rand_Next();
    Rand_Seed(99);
    LandUnit* unit = Unit_Create(1, 7000, 8000, 27, true, 2, nullptr);
    ASSERT_NE(unit, nullptr);
    const WorldObject& header = unit->carried.header;
    // The heading draw is taken modulo 255 and cut to one of 16 sectors: a draw of 300 gives 45,
    // which is sector 2 and heading 32.
    const int sector = headingDraw % 255 / 16;

    EXPECT_EQ(unit->kind, 1);
    EXPECT_EQ(unit->secondKind, 11) << "a town unit taken aboard counts as a prisoner";
    EXPECT_EQ(unit->baseSpeed, static_cast<uint32_t>(80 + speedDraw % 14));
    EXPECT_EQ(header.heading, sector * 16);
    EXPECT_EQ(unit->facing, sector);
    EXPECT_EQ(std::make_tuple(header.x, header.y, header.z), std::make_tuple(7000, 8000, 0));
    EXPECT_EQ(std::make_tuple(unit->destination[0], unit->destination[1], unit->home[0], unit->home[1]),
              std::make_tuple(7000, 8000, 7000, 8000));
    EXPECT_EQ(unit->turnDelay, 2);
    EXPECT_EQ(unit->arrivalTolerance, 192u);
    EXPECT_EQ(unit->stance, 6);
    EXPECT_EQ(unit->courage, 50);
    EXPECT_EQ(unit->baseCourage, 8) << "the kind's courage comes with Unit_SetBaseCourage";
    EXPECT_EQ(unit->accuracy, 100u);
    EXPECT_EQ(unit->alarmCountdown, 300);
    EXPECT_EQ(unit->weapon, 27);
    EXPECT_EQ(unit->closeWeapon, 25);
    EXPECT_EQ(unit->lastWound, 32);
    EXPECT_EQ(unit->lootWait, 32768);
    EXPECT_EQ(unit->fuseMark, 1);
    EXPECT_EQ(unit->boatGroup, 255);
    // The capacity comes from the battle's unitCapacity set above.
    EXPECT_EQ(unit->capacity, 500);
    EXPECT_EQ(unit->carriedItem, -1);
    EXPECT_EQ(unit->engageRange, 3200u);
    EXPECT_EQ(unit->baseEngageRange, 3200u);
    EXPECT_EQ(unit->thirdRange, 160u);
    EXPECT_EQ(unit->shots, 1);
    EXPECT_EQ(unit->sightRange, 8000u);
    EXPECT_EQ(unit->classByte, 4);
    EXPECT_EQ(unit->secondClassByte, 2);
    EXPECT_EQ(unit->maxHitPoints, 10);
    EXPECT_EQ(unit->hitPoints, 10);
    EXPECT_FLOAT_EQ(unit->maxStamina, 45.0f);
    EXPECT_FLOAT_EQ(unit->stamina, 45.0f);
    EXPECT_EQ(unit->holdPosition, 0);
    EXPECT_EQ(unit->active, 1);
    EXPECT_EQ(unit->entranceSlot, -1);
    EXPECT_EQ(unit->route, nullptr);
    EXPECT_EQ(unit->name[0], '\0');
    EXPECT_EQ(header.update, &Unit_Tick);
    EXPECT_EQ(header.draw, &Unit_Draw);
    EXPECT_TRUE(header.flags & 0x2000000);
    EXPECT_EQ(header.speed, 0);
    EXPECT_EQ(header.screenMask, 4u);
    EXPECT_EQ(header.phaseMask, 15);
    EXPECT_EQ(header.side, 2);
    EXPECT_EQ(gUnitKindCount[1], 1);
    // An active unit scans threats, feelers and friends once each when made, and its last look is
    // Standing in its heading sector.
    EXPECT_EQ(std::make_tuple(sSenseLog.threatScans, sSenseLog.feelerProbes, sSenseLog.friendScans),
              std::make_tuple(1, 1, 1));
    EXPECT_EQ(sSenseLog.mapLocks, 0) << "only persons lock the ground map";
    ASSERT_FALSE(sSenseLog.looks.empty());
    EXPECT_EQ(sSenseLog.looks.back(), std::make_pair(UnitLook::Standing, static_cast<uint8_t>(sector)));
}

TEST_F(UnitCreateTest, AnActiveUnitTurnsToItsHeadingSectorByTheShorterWay) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Rand_Seed(seed);
        sSenseLog.looks.clear();
        LandUnit* unit = Unit_Create(13, 0, 0, 25, true, kSidePlayer, nullptr);
        ASSERT_NE(unit, nullptr);
        const int sector = unit->facing;
        // Creation makes one look per facing while turning from sector 0, so sector 10 takes 6
        // steps down through 15 and sector 3 takes 3.
        const size_t turns = sSenseLog.looks.size() - 1;  // the first look starts at sector 0
        EXPECT_EQ(turns, static_cast<size_t>(std::min(sector, 16 - sector))) << "seed " << seed;
        EXPECT_EQ(unit->carried.header.heading, sector * 16);
        EXPECT_EQ(unit->holdPosition, 1);
        Obj_Destroy(&unit->carried.header);

        Rand_Seed(seed);
        // The same seed gives the inactive unit the same draws, but it keeps facing 0 and makes no
        // look.
        LandUnit* idle = Unit_Create(13, 0, 0, 25, false, kSidePlayer, nullptr);
        ASSERT_NE(idle, nullptr);
        EXPECT_NE(idle->carried.header.heading, 255);
        EXPECT_EQ(idle->facing, 0) << "an inactive unit keeps its drawn heading and does not turn";
        Obj_Destroy(&idle->carried.header);
    }
    // Only the 300 active units scanned; the 300 idle ones added nothing.
    EXPECT_EQ(sSenseLog.threatScans, 300) << "only the active units look around";
}

TEST_F(UnitCreateTest, TurnStepTakesTheShorterWayRoundTheRing) {
    struct Case {
        int32_t target, current, n, expected;
    };
    // Each case is one step toward the target on a ring of n, the shorter way. From 1 toward 14 on
    // 16 is 3 steps down, so the result is 0. From 0 toward 5 on 8 is 3 steps down, so the result
    // is 7. An even split, such as 0 and 8 on 16, steps upward.
    for (const Case& c : {Case{5, 5, 16, 5}, Case{6, 5, 16, 6}, Case{4, 5, 16, 4}, Case{15, 0, 16, 15},
                          Case{0, 15, 16, 0}, Case{1, 14, 16, 15}, Case{14, 1, 16, 0}, Case{8, 0, 16, 1},
                          Case{0, 8, 16, 9}, Case{3, 0, 8, 1}, Case{5, 0, 8, 7}}) {
        EXPECT_EQ(Unit_TurnStep(c.target, c.current, c.n), c.expected)
            << c.current << " toward " << c.target << " on " << c.n;
    }
}

TEST_F(UnitCreateTest, AMortarFiresItsWayAndStaysOffTheField) {
    // A mortar has its own creator and tick, starts inactive, and is counted under kind 19 like
    // any unit.
    LandUnit* mortar = Unit_CreateMortar(nullptr, 3000, 4000, 3);
    ASSERT_NE(mortar, nullptr);
    EXPECT_EQ(mortar->kind, 19);
    EXPECT_EQ(mortar->weapon, 24);
    EXPECT_EQ(mortar->stuckCount, 96);
    EXPECT_EQ(mortar->active, 0);
    EXPECT_EQ(mortar->carried.header.update, &Unit_MortarTick);
    EXPECT_EQ(mortar->engageRange, 4000u);
    EXPECT_EQ(mortar->sightRange, 9600u);
    EXPECT_EQ(mortar->maxHitPoints, 50);
    EXPECT_EQ(gUnitKindCount[19], 1);
}

TEST_F(UnitCreateTest, ACannonHasItsFourCrewPlacesAndHoldsItsLook) {
    LandUnit* cannon = Unit_Create(18, 0, 0, 24, false, kSidePlayer, nullptr);
    ASSERT_NE(cannon, nullptr);
    // All four crew places start at 1, and this look bit stays clear for a cannon.
    for (uint8_t place : cannon->crewPlaces) EXPECT_EQ(place, 1);
    EXPECT_FALSE(cannon->carried.header.anim.flags & 0x40000);
    EXPECT_EQ(cannon->classByte, 4);
}

TEST_F(UnitCreateTest, APersonTakesItsRecordAndSeesAsAPerson) {
    PersonRecord record = Record("Capitaine Morgan", 3);
    // A person copies its record's name, byte 64, skills, portrait and extra.
    LandUnit* gunman = Unit_CreatePerson(1, 10, 20, 26, false, 2, &record);
    ASSERT_NE(gunman, nullptr);
    EXPECT_STREQ(gunman->name, "Capitaine Morgan");
    EXPECT_EQ(gunman->personByte0, 64);
    EXPECT_EQ(std::vector<uint8_t>(gunman->skills, gunman->skills + 5), (std::vector<uint8_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(gunman->portrait, 70);
    EXPECT_EQ(gunman->personByte7, 71);
    // With weapon 26 a person gets range 2880 and 2 shots; with a cutlass, 448 and 1 shot.
    EXPECT_EQ(gunman->engageRange, 2880u);
    EXPECT_EQ(gunman->baseEngageRange, 2880u);
    EXPECT_EQ(gunman->shots, 2);
    EXPECT_EQ(gunman->sightRange, 4480u) << "a person sees 4480 whatever its kind";
    EXPECT_EQ(gunman->secondKind, 0);
    // Every person locks the ground map once when made, active or not.
    EXPECT_EQ(sSenseLog.mapLocks, 1);
    EXPECT_EQ(sSenseLog.threatScans, 0) << "an inactive person does not look around";

    LandUnit* officer = Unit_CreatePerson(16, 0, 0, 25, false, kSidePlayer, &record);
    ASSERT_NE(officer, nullptr);
    EXPECT_EQ(officer->engageRange, 448u);
    EXPECT_EQ(officer->shots, 1);
    EXPECT_EQ(officer->classByte, 5);
    EXPECT_EQ(officer->holdPosition, 1);
    EXPECT_EQ(gLandBattle.namedPersonCount, 0) << "only active persons are ashore";
    EXPECT_EQ(gUnitKindCount[16], 1) << "persons aboard ships count too";

    LandUnit* green = Unit_CreatePerson(13, 0, 0, 27, false, kSidePlayer, &record);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->engageRange, 0u) << "a person's range comes only with a cutlass or a pistol";
    EXPECT_EQ(green->shots, 0);
    EXPECT_EQ(green->sightRange, 4480u);
}

TEST_F(UnitCreateTest, PersonLooksGoByKindWithTheCutlass) {
    struct Case {
        uint8_t kind;
        bool hasLook;
        UnitLook look;
    };
    // Made inactive with a cutlass, kinds 2 and 3 start a governor walk and kinds 16 and 17 an
    // officer walk. Kinds 4 and 13 start no look.
    for (const Case& c : {Case{2, true, UnitLook::GovernorWalk}, Case{3, true, UnitLook::GovernorWalk},
                          Case{16, true, UnitLook::OfficerWalk}, Case{17, true, UnitLook::OfficerWalk},
                          Case{4, false, UnitLook::Standing}, Case{13, false, UnitLook::Standing}}) {
        sSenseLog.looks.clear();
        Person(c.kind, false);
        ASSERT_EQ(sSenseLog.looks.size(), c.hasLook ? 1u : 0u) << int{c.kind};
        if (c.hasLook) {
            EXPECT_EQ(sSenseLog.looks[0].first, c.look) << int{c.kind};
        }
    }
}

TEST_F(UnitCreateTest, AGovernorPersonDrawsItsClassBetweenSpeedAndHeading) {
    // A governor draws in this order: speed, class, heading. The class is the low two bits of its
    // draw, and the heading is the draw modulo 255 with no sector rounding.
    Rand_Seed(4242);
    const int speedDraw = Rand_Next();
    const int classDraw = Rand_Next();
    const int headingDraw = Rand_Next();
    Rand_Seed(4242);
    LandUnit* governor = Person(3, false);
    EXPECT_EQ(governor->baseSpeed, static_cast<uint32_t>(80 + speedDraw % 14));
    EXPECT_EQ(governor->classByte, classDraw & 3);
    EXPECT_EQ(governor->secondClassByte, 1);
    EXPECT_EQ(governor->carried.header.heading, headingDraw % 255);
}

TEST_F(UnitCreateTest, NamesWithoutTheirEndAreCutTo63Bytes) {
    // The name buffer is full to its end with no terminator, and the unit keeps 63 characters of
    // it.
    char unterminated[kPersonNameBytes];
    std::memset(unterminated, 'A', sizeof unterminated);
    LandUnit* unit = Unit_Create(4, 0, 0, 25, false, 1, unterminated);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(std::strlen(unit->name), 63u);

    PersonRecord record{};
    std::memset(record.name, 'B', sizeof record.name);
    // The byte after the record's name is 'C', so a copy that ran past the name would show it; the
    // name stays 63 'B's.
    record.byte64 = 'C';
    LandUnit* person = Unit_CreatePerson(2, 0, 0, 25, false, 1, &record);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(std::string(person->name), std::string(63, 'B'));
}

TEST_F(UnitCreateTest, BaseCourageFollowsTheKindAndThePlayersLevel) {
    gCampaign.standing = 0x00030007;  // the level is the low half
    const std::vector<std::pair<uint8_t, int16_t>> cases = {
        {1, 18}, {2, 18}, {10, 18}, {3, 14}, {4, 16}, {5, 12}, {9, 12}, {13, 7}, {16, 7}, {17, 7}, {18, 12}, {19, 8},
    };
    for (const auto& [kind, courage] : cases) {
        // The mortar needs its own creator, the cannon needs weapon 24 and the native kind 10
        // needs weapon 29; the rest take a cutlass.
        LandUnit* unit = kind == 19   ? Unit_CreateMortar(nullptr, 0, 0, 0)
                         : kind == 18 ? Unit_Create(kind, 0, 0, 24, false, 0, nullptr)
                                      : Unit_Create(kind, 0, 0, kind == 10 ? 29 : 25, false, 0, nullptr);
        ASSERT_NE(unit, nullptr) << int{kind};
        Unit_SetBaseCourage(unit);
        EXPECT_EQ(unit->baseCourage, courage) << int{kind};
    }
    // The low half 0xFFFE read as signed is -2, and kind 13 takes it as it is, just as it took 7
    // above.
    gCampaign.standing = 0x0001FFFE;
    LandUnit* green = Unit_Create(13, 0, 0, 25, false, 0, nullptr);
    Unit_SetBaseCourage(green);
    EXPECT_EQ(green->baseCourage, -2) << "the level is a signed 16-bit word";
}

TEST_F(UnitCreateTest, KindCountsFollowCreationAndDestruction) {
    LandUnit* a = Unit_Create(1, 0, 0, 25, true, 1, nullptr);
    LandUnit* b = Unit_Create(1, 0, 0, 21, false, 1, nullptr);
    LandUnit* officer = Person(16, false);
    EXPECT_EQ(gUnitKindCount[1], 2);
    EXPECT_EQ(gUnitKindCount[16], 1) << "persons aboard ships count too";
    Obj_Destroy(&a->carried.header);
    Obj_Destroy(&officer->carried.header);
    EXPECT_EQ(gUnitKindCount[1], 1);
    EXPECT_EQ(gUnitKindCount[16], 0);
    Obj_Destroy(&b->carried.header);
    EXPECT_EQ(gUnitKindCount[1], 0);
    // A unit created directly as an object is never counted, and destroying it leaves its kind at
    // 0 rather than -1.
    LandUnit* loaded = Land_AsUnit(Obj_Create(OBJ_LAND_UNIT));  // as a saved game makes it, uncounted
    loaded->kind = 13;
    Obj_Destroy(&loaded->carried.header);
    EXPECT_EQ(gUnitKindCount[13], 0) << "a count never goes below zero";
}

TEST_F(UnitCreateTest, ActivePersonsJoinTheNamedListNewestFirstAndLeaveItWhenDestroyed) {
    LandUnit* first = Person(16, true, "Un");
    LandUnit* second = Person(17, true, "Deux");
    // An inactive person is not added to the list.
    Person(16, false, "Aboard");
    LandUnit* third = Person(3, true, "Trois");
    EXPECT_EQ(NamedList(), (std::vector<LandUnit*>{third, second, first}));
    EXPECT_EQ(first->nextNamed, first) << "the oldest points to itself";
    EXPECT_EQ(gLandBattle.namedPersonCount, 3);
    EXPECT_EQ(gLandBattle.lastNamedPerson, third);

    struct Step {
        LandUnit* destroyed;
        std::vector<LandUnit*> left;
    };
    // A fourth person joins at the head. The steps then remove units from the middle, the end, the
    // head and finally the last one. After each step the test checks the count, the newest pointer
    // and the oldest's self-link.
    LandUnit* fourth = Person(16, true, "Quatre");
    for (const Step& step :
         {Step{second, {fourth, third, first}}, Step{first, {fourth, third}}, Step{fourth, {third}}, Step{third, {}}}) {
        Obj_Destroy(&step.destroyed->carried.header);
        EXPECT_EQ(NamedList(), step.left);
        EXPECT_EQ(gLandBattle.namedPersonCount, static_cast<int16_t>(step.left.size()));
        EXPECT_EQ(gLandBattle.lastNamedPerson, step.left.empty() ? nullptr : step.left.front());
        if (!step.left.empty()) {
            EXPECT_EQ(step.left.back()->nextNamed, step.left.back()) << "the oldest points to itself";
        }
    }
}

TEST_F(UnitCreateTest, ABrokenNamedRingEndsTheWalk) {
    LandUnit* a = Person(16, true);
    LandUnit* b = Person(16, true);
    LandUnit* outsider = Person(16, false);
    // With a and b pointing at each other, the list never reaches a self-link.
    a->nextNamed = b;  // as a damaged saved game may link it: a loop without an end
    // Destroying a unit that is not on this looped list must still return, and it leaves the count
    // at 2.
    Obj_Destroy(&outsider->carried.header);
    EXPECT_EQ(gLandBattle.namedPersonCount, 2) << "a unit not on the list leaves it unchanged";
}

TEST_F(UnitCreateTest, PersonRecordLayoutCoversItsSeventyTwoBytes) {
    // The layout covers all 72 bytes: 64 of name, then byte64, five skills, portrait and extra, in
    // that order.
    EXPECT_TRUE(Layout_CoversRecord(kPersonRecordLayout));
    EXPECT_EQ(kPersonRecordLayout.size, 72u);
    PersonRecord record = Record("Ana", 10);
    Writer out;
    Layout_Encode(kPersonRecordLayout, &record, out, {});
    const std::vector<uint8_t> bytes = out.take();
    ASSERT_EQ(bytes.size(), 72u);
    // The name field reads back as a C string, with its terminator inside the first 64 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Ana");
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 64, bytes.end()),
              (std::vector<uint8_t>{64, 10, 11, 12, 13, 14, 70, 71}));
}
}  // namespace
