/*
 * Drives the land-battle marker code through its public calls and checks the objects it leaves in
 * the world lists. Each test starts from a fixture that empties the object lists and resets the
 * shared battle, scene and hook state. The fixture also fixes the year at 1680 and the loaded town
 * at 7, and seeds the random generator, so creation filters and spawn draws repeat from run to
 * run. Markers are built from records by Marker_Create or by Marker_CreateRally, joined by name
 * through Marker_LinkAll and populated by Marker_SpawnTownsfolk. The chest marker is drawn through
 * a small sprite and animation bank installed as the chest hook.
 */
#include "landbattle/markers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/gfx/anim_player.h"
#include "runtime/clock.h"
#include "runtime/draw_target.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_hooks.h"
#include "ships/land_objects.h"
#include "ships/unit_create.h"
#include "tests/engine/gfx/anim_fixture.h"
#include "tests/engine/gfx/sprite_art.h"

namespace {
// Bit whose recruited range is 5..8 and whose watched range is 5..9 in the kind table below.
constexpr uint32_t kMarkerBit5To8 = 0x20;
// Bit whose recruited range is the single kind 13 and whose watched range is 13..17.
constexpr uint32_t kMarkerBitPirates = 0x100;

// Builds a minimal record. strncpy copies at most one byte fewer than the field holds, so the
// value-initialised name keeps a zero terminator. Years 1600..1800 enclose the fixture's 1680, so
// the marker passes the year filter.
BeaconRecord MarkerRecord(int16_t kind, const char* name, int32_t x = 0, int32_t y = 0) {
    BeaconRecord record{};
    std::strncpy(record.name, name, sizeof record.name - 1);
    record.kind = kind;
    record.firstYear = 1600;
    record.lastYear = 1800;
    record.x = x;
    record.y = y;
    return record;
}

// Collects every land unit in list order, so tests can count and inspect what spawning made.
std::vector<LandUnit*> MarkerUnits() {
    std::vector<LandUnit*> units;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) units.push_back(Land_AsUnit(o));
    return units;
}

class MarkersTest : public ::testing::Test {
protected:
    // Year 1680 is the year the year-window cases below are measured against. Town 7 is the loaded
    // town whose civiliansKilled drives thinning. Seed 1 makes spawn kinds and scatter repeatable.
    MarkersTest() {
        Obj_DestroyAll();
        gRuntimeHooks = RuntimeHooks{};
        gDate.year = 1680;
        gTownScene = TownSceneState{};
        gLoadedTown = 7;
        gLandBattle = LandBattleState{};
        gTowns[7].civiliansKilled = 0;
        Rand_Seed(1);
    }
    // Puts the globals back and sets gLoadedTown to -1, so no later test inherits a loaded town or
    // a battle state.
    ~MarkersTest() override {
        Obj_DestroyAll();
        gRuntimeHooks = RuntimeHooks{};
        gTownScene = TownSceneState{};
        gLoadedTown = -1;
        gLandBattle = LandBattleState{};
    }
};

TEST_F(MarkersTest, KindBitsGiveRangesTheLaterBitWinning) {
    struct Case {
        uint32_t bits;
        UnitKindRange recruited;
        UnitKindRange watched;
    };
    // {32, 32} is the answer for every combination that selects nothing. Combined bits show a
    // precedence: with 0x20 and 0x02 the recruited range comes from 0x02 while the watched range
    // stays 5..9 from 0x20. 0x400 with 0x200 gives 10..10, but 0x800 with 0x400 selects nothing.
    const Case cases[] = {
        {0, {32, 32}, {32, 32}},
        {0x20, {5, 8}, {5, 9}},
        {0x02, {6, 6}, {32, 32}},
        {0x20 | 0x02, {6, 6}, {5, 9}},  // the spare bit leaves the watched range as it was
        {0x20 | 0x04, {7, 8}, {7, 8}},
        {0x100, {13, 13}, {13, 17}},
        {0x200, {1, 1}, {1, 2}},
        {0x400 | 0x200, {10, 10}, {10, 10}},
        {0x800 | 0x400, {32, 32}, {32, 32}},
        {0x80 | 0x40, {32, 32}, {32, 32}},
        {0x1000, {32, 32}, {32, 32}},
    };
    for (const Case& c : cases) {
        const UnitKindRange recruited = Marker_RecruitedRange(c.bits);
        const UnitKindRange watched = Marker_WatchedRange(c.bits);
        EXPECT_EQ(recruited.lowest, c.recruited.lowest) << std::hex << c.bits;
        EXPECT_EQ(recruited.highest, c.recruited.highest) << std::hex << c.bits;
        EXPECT_EQ(watched.lowest, c.watched.lowest) << std::hex << c.bits;
        EXPECT_EQ(watched.highest, c.watched.highest) << std::hex << c.bits;
    }
    // These kinds pass through unchanged. 7, 22, 300 and -1 all fall back to BEACON_WATCH.
    for (int16_t kind : {0, 5, 8, 19, 20, 21}) EXPECT_EQ(Marker_KindOf(kind), kind);
    for (int16_t kind : {7, 22, 300, -1}) EXPECT_EQ(Marker_KindOf(kind), BEACON_WATCH) << kind;
}

TEST_F(MarkersTest, CreateTakesTheRecordsFieldsInTheMarkersUnits) {
    // One record fills every field, so each copy or conversion into the marker can be checked.
    BeaconRecord record = MarkerRecord(BEACON_GUARD, "porte", 5000, -700);
    record.weaponGroup = 3;
    record.lifetime = 4;
    record.defenderShare = 40;
    record.copied37 = 0x9A;
    record.priority = 2;
    record.sightDiameter = 301;
    record.closeDiameter = -75;
    record.recruitDiameter = 800;
    record.viewDirection = 90;
    record.viewArc = -45;
    record.minDefenders = 3;
    record.linkGroup = 6;
    record.copied192 = 0x1234;
    record.copied204 = -2;
    record.recruitedKinds = {kMarkerBit5To8, 0xFFFFFFFF};  // the high word selects nothing
    record.watchedKinds = {kMarkerBitPirates, 0};
    std::strcpy(record.links[2], "fort");
    // Marker_Create returns null only when the record is refused; the year cases below show one
    // refusal.
    Beacon* beacon = Marker_Create(record);
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(beacon->kind, BEACON_GUARD);
    // Weapon group 3 gives weapon 23. The hub case below shows a link hub gets weapon 0 whatever
    // its group.
    EXPECT_EQ(beacon->weapon, 23);
    EXPECT_EQ(beacon->lifetime, 60);
    // Diameters are halved toward zero: 301 becomes 150 and -75 becomes -37. The recruit diameter
    // sets only the maximum recruit radius; the current one starts at 0. Angles 90 and -45 come
    // out as 64 and 224, consistent with a 360-to-256 scale wrapped into 0..255.
    EXPECT_EQ(beacon->sightRadius, 150);
    EXPECT_EQ(beacon->closeRadius, -37) << "halved toward zero";
    EXPECT_EQ(beacon->maxRecruitRadius, 400);
    EXPECT_EQ(beacon->recruitRadius, 0);
    EXPECT_EQ(beacon->viewDirection, 64);
    EXPECT_EQ(beacon->viewArc, 224);
    EXPECT_EQ(beacon->priority, 2);
    EXPECT_EQ(beacon->minDefenders, 3);
    EXPECT_EQ(beacon->sharePercent, 40);
    EXPECT_EQ(beacon->linkGroup, 6);
    EXPECT_EQ(beacon->firstYear, 1600);
    EXPECT_EQ(beacon->lastYear, 1800);
    // The copied fields cross over: record copied192 lands in copied200, copied37 in copied204,
    // and copied204 in copied212.
    EXPECT_EQ(beacon->copied200, 0x1234);
    EXPECT_EQ(beacon->copied204, 0x9A);
    EXPECT_EQ(beacon->copied212, -2);
    EXPECT_EQ(beacon->recruitedKinds[0], 5);
    EXPECT_EQ(beacon->recruitedKinds[1], 8);
    EXPECT_EQ(beacon->watchedKinds[0], 13);
    EXPECT_EQ(beacon->watchedKinds[1], 17);
    EXPECT_STREQ(beacon->name, "porte");
    EXPECT_STREQ(beacon->linkNames[2], "fort");
    const WorldObject& header = beacon->header;
    EXPECT_EQ(header.x, 5000);
    EXPECT_EQ(header.y, -700);
    EXPECT_EQ(header.z, 0);
    // Markers made from records carry this flag; rally points made by Marker_CreateRally do not.
    EXPECT_TRUE(header.flags & 0x2000000);
    EXPECT_EQ(header.screenMask, OBJ_SCREEN_BATTLE);
    EXPECT_EQ(header.phaseMask, 15);
    EXPECT_EQ(header.update, Marker_BeaconTick);
    EXPECT_EQ(header.draw, nullptr);
    // Only a chest marker sets the battle's chest state, so a guard leaves it at 0.
    EXPECT_EQ(gLandBattle.hasChest, 0);

    // Reusing the record with kind BEACON_LINK_HUB shows that kind zeroes both the weapon and
    // copied200, even though the record holds values for them.
    record.weaponGroup = 9;
    record.kind = BEACON_LINK_HUB;
    Beacon* hub = Marker_Create(record);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->weapon, 0);
    EXPECT_EQ(hub->copied200, 0) << "a link hub's copy is cleared";
}

TEST_F(MarkersTest, CreateHoldsToTheYearsAndSetsTheTownsAlarmAndChest) {
    struct Case {
        int16_t first;
        int16_t last;
        bool made;
    };
    // With the year at 1680, a marker is made only when firstYear <= 1680 < lastYear. 1680..1681
    // passes. 1600..1680 fails because the last year is exclusive. 1650..1650 and 1681..1700 lie
    // outside.
    for (const Case& c :
         {Case{1650, 1650, false}, Case{1680, 1681, true}, Case{1600, 1680, false}, Case{1681, 1700, false}}) {
        BeaconRecord record = MarkerRecord(BEACON_WATCH, "veille");
        record.firstYear = c.first;
        record.lastYear = c.last;
        EXPECT_EQ(Marker_Create(record) != nullptr, c.made) << c.first << ".." << c.last;
    }
    // Creating an alarm marker clears a raised town alarm.
    gTownScene.alarmRaised = 1;
    ASSERT_NE(Marker_Create(MarkerRecord(BEACON_ALARM, "cloche")), nullptr);
    EXPECT_EQ(gTownScene.alarmRaised, 0);

    // A chest records its position in the shared battle state, with z 0, and is the only kind here
    // given a draw function.
    Beacon* chest = Marker_Create(MarkerRecord(BEACON_CHEST, "coffre", 1200, 3400));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(gLandBattle.hasChest, 1);
    EXPECT_EQ(gLandBattle.chestPosition, (std::array<int32_t, 3>{1200, 3400, 0}));
    EXPECT_EQ(chest->header.draw, Marker_DrawChest);
}

TEST_F(MarkersTest, RallyPointsRecruitTheTownForTwoRounds) {
    // A radius argument of 601 is halved to 300 for both sight and maximum recruit radius. A close
    // radius of 0 selects the default 50, while a nonzero one such as 12 is kept as given.
    Beacon* rally = Marker_CreateRally(900, 1100, 601, 0);
    ASSERT_NE(rally, nullptr);
    EXPECT_EQ(rally->kind, BEACON_RALLY);
    EXPECT_EQ(rally->sightRadius, 300);
    EXPECT_EQ(rally->maxRecruitRadius, 300);
    EXPECT_EQ(rally->closeRadius, 50);
    EXPECT_EQ(rally->priority, 3);
    EXPECT_EQ(rally->minDefenders, 20);
    EXPECT_EQ(rally->sharePercent, 0);
    EXPECT_EQ(rally->lifetime, 2);
    // Rally points recruit kinds 1..12 and watch the 0..0 range, unlike record markers, whose
    // ranges come from bit sets.
    EXPECT_EQ(rally->recruitedKinds[0], 1);
    EXPECT_EQ(rally->recruitedKinds[1], 12);
    EXPECT_EQ(rally->watchedKinds[0], 0);
    EXPECT_EQ(rally->watchedKinds[1], 0);
    EXPECT_FALSE(rally->header.flags & 0x2000000);
    EXPECT_EQ(rally->header.update, Marker_BeaconTick);
    EXPECT_EQ(rally->header.screenMask, OBJ_SCREEN_BATTLE);
    EXPECT_EQ(Marker_CreateRally(0, 0, 100, 12)->closeRadius, 12);
}

TEST_F(MarkersTest, LinksResolveByNameWithinTheirGroup) {
    // Creates a marker in a group, with up to four link names copied into consecutive slots.
    auto make = [](int16_t kind, const char* name, int16_t group, std::vector<const char*> links) {
        BeaconRecord record = MarkerRecord(kind, name);
        record.linkGroup = group;
        for (size_t j = 0; j < links.size(); ++j) std::strcpy(record.links[j], links[j]);
        return Marker_Create(record);
    };
    // Two markers named fort in different groups show that a lookup never crosses groups.
    Beacon* otherFort = make(BEACON_GUARD, "fort", 2, {});
    Beacon* fort = make(BEACON_GUARD, "fort", 1, {});
    Beacon* quay = make(BEACON_GUARD, "quai", 1, {});
    Beacon* watch = make(BEACON_WATCH, "veille", 1, {"fort", "", "quai", "nulle part"});
    Beacon* hub = make(BEACON_LINK_HUB, "centre", 1, {"", "quai"});
    // Links resolve by name within the group. An empty name, or a name no marker carries, leaves a
    // null reference. The hub links to quai from its slot 1 and lands in quai's backLinks[1], so
    // back-link slots follow the hub's link slot.
    Marker_LinkAll();
    EXPECT_EQ(Obj_Resolve(watch->links[0]), &fort->header) << "not the fort of group 2";
    EXPECT_EQ(Obj_Resolve(watch->links[1]), nullptr);
    EXPECT_EQ(Obj_Resolve(watch->links[2]), &quay->header);
    EXPECT_EQ(Obj_Resolve(watch->links[3]), nullptr) << "a name without its marker";
    EXPECT_EQ(Obj_Resolve(quay->backLinks[1]), &hub->header) << "the hub's slot";
    EXPECT_EQ(Obj_Resolve(quay->backLinks[2]), nullptr);
    EXPECT_EQ(Obj_Resolve(otherFort->backLinks[1]), nullptr);
    // Linking clears every name and link name, so a name can be matched only by the linking pass
    // that first sees it.
    for (const Beacon* marker : {otherFort, fort, quay, watch, hub}) {
        EXPECT_EQ(marker->name[0], '\0');
        for (const auto& name : marker->linkNames) EXPECT_EQ(name[0], '\0');
    }

    // A second file's markers link among themselves; the first file's links stay.
    Beacon* gate = make(BEACON_GUARD, "porte", 1, {});
    Beacon* twin = make(BEACON_GUARD, "porte", 1, {});
    Beacon* post = make(BEACON_WATCH, "poste", 1, {"porte", "fort"});
    Marker_LinkAll();
    EXPECT_EQ(Obj_Resolve(watch->links[0]), &fort->header);
    EXPECT_EQ(Obj_Resolve(post->links[1]), nullptr) << "the first file's names are spent";
    // Of two markers with the name, the last in the list of markers wins.
    WorldObject* last = nullptr;
    // The expected winner is found by walking the marker list, because list order, not creation
    // order, decides which duplicate a link takes.
    for (WorldObject* o = gObjectTypes[OBJ_BEACON].first; o; o = o->nextOfType) {
        if (o == &gate->header || o == &twin->header) last = o;
    }
    EXPECT_EQ(Obj_Resolve(post->links[0]), last);
}

TEST_F(MarkersTest, NamesWithoutTheirEndAreCutAndStillLink) {
    // Fills the name with 'a' and no terminator; the stored name is cut to 31 characters. The link
    // name is filled the same way and cut alike, so the two still match.
    BeaconRecord record = MarkerRecord(BEACON_GUARD, "");
    std::memset(record.name, 'a', sizeof record.name);
    Beacon* target = Marker_Create(record);
    BeaconRecord linking = MarkerRecord(BEACON_WATCH, "veille");
    std::memset(linking.links[0], 'a', sizeof linking.links[0]);
    Beacon* watch = Marker_Create(linking);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(std::string(target->name), std::string(31, 'a'));
    Marker_LinkAll();
    EXPECT_EQ(Obj_Resolve(watch->links[0]), &target->header);
}

class MarkersSpawnTest : public MarkersTest {
protected:
    // Spawn markers take the bit set as their recruited range and minDefenders as the number of
    // people to make. Their priority of 4 is copied into each spawned unit's postPriority.
    Beacon* Spawn(uint32_t bits, uint8_t count, uint8_t weaponGroup = 0) {
        BeaconRecord record = MarkerRecord(BEACON_SPAWN, "maisons", 2000, 3000);
        record.recruitedKinds = {bits, 0};
        record.minDefenders = count;
        record.weaponGroup = weaponGroup;
        record.priority = 4;
        return Marker_Create(record);
    }
};

TEST_F(MarkersSpawnTest, SpawnPointsMakeTheirPeopleAtHome) {
    Beacon* spawn = Spawn(kMarkerBit5To8, 6);
    ASSERT_NE(spawn, nullptr);
    // At seed 1, the 5..8 bit makes six units drawn across kinds 5 to 8. Each is on side 2, holds
    // a cutlass for weapon group 0, stands within 1344 in x and 896 in y of the point, and refers
    // back to the spawn marker.
    Marker_SpawnTownsfolk();
    const std::vector<LandUnit*> units = MarkerUnits();
    ASSERT_EQ(units.size(), 6u);
    bool mixed = false;
    for (const LandUnit* unit : units) {
        EXPECT_GE(unit->kind, 5);
        EXPECT_LE(unit->kind, 8);
        mixed |= unit->kind != units[0]->kind;
        EXPECT_EQ(unit->weapon, kWeaponCutlass);
        EXPECT_EQ(unit->carried.header.side, 2);
        EXPECT_LE(std::abs(unit->carried.header.x - 2000), 1344) << "scattered round the spawn point";
        EXPECT_LE(std::abs(unit->carried.header.y - 3000), 896);
        EXPECT_EQ(Obj_Resolve(unit->homeBeacon), &spawn->header);
        EXPECT_EQ(unit->postPriority, 4);
        EXPECT_LE(unit->fuseMark, 1);
    }
    EXPECT_TRUE(mixed) << "kinds drawn over the range";

    Obj_DestroyAll();
    // The pirate bit gives kind 13 on the player's side, and weapon group 2 gives weapon 22.
    Spawn(kMarkerBitPirates, 3, 2);
    Marker_SpawnTownsfolk();
    for (const LandUnit* unit : MarkerUnits()) {
        EXPECT_EQ(unit->kind, 13);
        EXPECT_EQ(unit->weapon, 22);
        EXPECT_EQ(unit->carried.header.side, kSidePlayer);
    }
}

TEST_F(MarkersSpawnTest, NamedKindsAreNoblesAndOfficersSoldiers) {
    struct Case {
        int32_t kind;
        uint8_t madeKind;
        uint8_t side;
        const char* name;
    };
    // 3, 16 and 17 make units named Noble with skills 10, 6, 2, 1, 2. Kind 3 goes on side 2, and
    // 16 and 17 on the player's side. Kind 2 instead makes a nameless kind 1 on side 2.
    for (const Case& c : {Case{3, 3, 2, "Noble"}, Case{16, 16, kSidePlayer, "Noble"},
                          Case{17, 17, kSidePlayer, "Noble"}, Case{2, 1, 2, ""}}) {
        Obj_DestroyAll();
        Beacon* spawn = Spawn(0, 1);
        // Both ends are set directly, bypassing the bit table, to pin the range to one kind.
        spawn->recruitedKinds[0] = spawn->recruitedKinds[1] = c.kind;
        Marker_SpawnTownsfolk();
        const std::vector<LandUnit*> units = MarkerUnits();
        ASSERT_EQ(units.size(), 1u) << c.kind;
        EXPECT_EQ(units[0]->kind, c.madeKind);
        EXPECT_EQ(units[0]->carried.header.side, c.side);
        EXPECT_STREQ(units[0]->name, c.name);
        if (c.kind != 2) {
            EXPECT_EQ(std::vector<uint8_t>(units[0]->skills, units[0]->skills + 5),
                      (std::vector<uint8_t>{10, 6, 2, 1, 2}));
        }
    }
}

TEST_F(MarkersSpawnTest, AFallenKeyBuildingOrARecentFightThinsTheTown) {
    // With the key building destroyed, the 200 townsfolk of the 5..8 bit are not made, while the
    // two pirates still are.
    Spawn(kMarkerBit5To8, 200);
    Spawn(kMarkerBitPirates, 2);
    WorldObject* key = Obj_Create(OBJ_BUILDING);
    Land_AsBuilding(key)->destroyed = 1;
    gLandBattle.keyBuilding = Obj_MakeRef(key);
    Marker_SpawnTownsfolk();
    EXPECT_EQ(MarkerUnits().size(), 2u) << "only the pirates";
    gLandBattle.keyBuilding = {};

    Obj_DestroyAll();
    // A nonzero civiliansKilled in loaded town 7 makes only a fraction of the 240. About one in
    // six is 40, and the bounds of 20..60 leave room for the seeded draws.
    gTowns[7].civiliansKilled = 1;
    Spawn(kMarkerBit5To8, 240);
    Marker_SpawnTownsfolk();
    const size_t made = MarkerUnits().size();
    EXPECT_GT(made, 20u);
    EXPECT_LT(made, 60u) << "about one in six";
    gTowns[7].civiliansKilled = 0;
}

TEST_F(MarkersSpawnTest, EmptyOrBrokenRangesMakeNobody) {
    Spawn(0, 5);  // no bit: the empty range
    Beacon* broken = Spawn(kMarkerBit5To8, 5);
    // Lowest above highest is a broken range and makes nobody.
    broken->recruitedKinds[0] = 9;
    broken->recruitedKinds[1] = -2147483647;
    Beacon* wide = Spawn(kMarkerBit5To8, 5);
    // A range from -2147483647 to 2147483647 holds 4294967295 kinds, more than an int32 can count,
    // and it too must make nobody.
    wide->recruitedKinds[0] = -2147483647;
    wide->recruitedKinds[1] = 2147483647;
    Marker_SpawnTownsfolk();
    EXPECT_TRUE(MarkerUnits().empty());
}

// The chest: one frame of three parts, the second mirrored in x, the third naming no sprite.
class MarkersChestTest : public SpriteArtTest {
protected:
    // Builds a one-sprite bank of two pixel rows and an animation bank of five nodes. Node 0 is
    // the animation, with node 1 as its single frame, and node 1 holds leaves 2, 3 and 4. Leaf 3
    // is mirrored and shifted to x 3, and leaf 4 points at entry 5. The written bank is read back
    // against the sprite bank and installed as the chest hook.
    void SetUp() override {
        SpriteArtTest::SetUp();
        Obj_DestroyAll();
        gDate.year = 1680;
        SpriteBank* sprites = LoadBank({{Art_Frame({"12", ".3"})}});
        ASSERT_NE(sprites, nullptr);
        AnimBank source;
        AnimFixture_Nodes(source, 5);
        source.animCount = 1;
        AnimFixture_Children(source, 0, 1, 1);
        AnimFixture_Children(source, 1, 2, 3);
        const uint16_t leaf = ANIM_KIND_LEAF | ANIM_UNRESOLVED;
        source.nodes[2].flags = leaf;
        source.nodes[3].flags = static_cast<uint16_t>(leaf | (1 << kAnimFlipShift));
        source.nodes[3].x = 3;
        source.nodes[4].flags = leaf;
        source.nodes[4].entryIndex = 5;
        source.nodes[1].ticks = source.nodes[0].ticks = 1;
        bank = Anim_ReadBank(Anim_WriteBank(source, ANIM_MAGIC_AB01), sprites);
        ASSERT_NE(bank, nullptr);
        gRuntimeHooks.chestAnims = &bank;
        // A 6 by 3 byte surface over pixels, clipped to {0, 0, 5, 2}.
        gWorldDrawTarget.desc = {6, 3, 6, 8, pixels.data()};
        gWorldDrawTarget.clip = {0, 0, 5, 2};
    }
    void TearDown() override {
        Obj_DestroyAll();
        gWorldDrawTarget = {};
        gRuntimeHooks = RuntimeHooks{};
        gLandBattle = LandBattleState{};
        Anim_FreeAllBanks();
        SpriteArtTest::TearDown();
    }
    // Renders the surface as three text rows, with a digit for each pixel value and '.' for 0.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (size_t y = 0; y < 3; ++y) {
            std::string row;
            for (size_t x = 0; x < 6; ++x) {
                const uint8_t v = pixels[y * 6 + x];
                row += v == 0 ? '.' : static_cast<char>('0' + v);
            }
            rows.push_back(row);
        }
        return rows;
    }
    AnimBank* bank = nullptr;
    // 18 bytes, the 6 by 3 surface.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(18, 0);
};

TEST_F(MarkersChestTest, TheChestHoldsItsFirstFrameAndShowsOnceRevealed) {
    Beacon* chest = Marker_Create(MarkerRecord(BEACON_CHEST, "coffre"));
    ASSERT_NE(chest, nullptr);
    WorldObject* object = &chest->header;
    // Creation loads the chest's first frame as a still picture.
    EXPECT_EQ(object->anim.anim, &bank->nodes[0]);
    EXPECT_EQ(object->anim.frame, &bank->nodes[1]);
    EXPECT_FALSE(object->anim.flags & ANIM_PLAYER_PLAYING) << "a still frame";
    // Until chestRevealed is set, the draw leaves the surface untouched.
    Marker_DrawChest(object, 0, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"......", "......", "......"})) << "hidden";
    chest->chestRevealed = 1;
    Marker_DrawChest(object, 0, 1);
    // Drawn at (0, 1): the first part puts 12 over .3 at column 0, and the mirrored part at x 3
    // puts 21 over 3. at column 3. The third part adds nothing.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"......", "12.21.", ".3.3.."}));

    // A restored marker starts its look afresh whatever the save held.
    object->anim.flags |= ANIM_PLAYER_PLAYING;
    // Restart rewinds to frame node 1 and stops playback, whatever flags were restored. A
    // non-chest marker gets no animation at all.
    Marker_RestartAnimation(object, 7, 3);
    EXPECT_EQ(object->anim.frame, &bank->nodes[1]);
    EXPECT_FALSE(object->anim.flags & ANIM_PLAYER_PLAYING);
    Beacon* post = Marker_Create(MarkerRecord(BEACON_GUARD, "poste"));
    post->header.anim.anim = &bank->nodes[0];
    Marker_RestartAnimation(&post->header, 0, 0);
    EXPECT_EQ(post->header.anim.anim, nullptr);

    // With the hook cleared, the restart leaves no animation, so the draw paints nothing even
    // though the chest is revealed.
    gRuntimeHooks.chestAnims = nullptr;
    Marker_RestartAnimation(object, 0, 0);
    std::fill(pixels.begin(), pixels.end(), 0);
    Marker_DrawChest(object, 0, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"......", "......", "......"})) << "no bank, no look";
}
}  // namespace
