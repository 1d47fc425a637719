/*
 * Exercises the new-game screen. Screen_NewGame takes gNewGameSettings, clears the old campaign
 * and world, and builds the flagship with three officers at the home town's dock. It then picks
 * the winds, receives the player in the start year's world and opens the sea map. The fixture
 * points the game folder at a temporary folder and installs a test world whose town 7 docks at
 * chart node 2. It fills officer name tables with names that tell their row, makes the wind picks
 * certain and seeds the generator with 1234 so a test can replay the draws. Start() copies
 * settings the way the menu does before running the screen. The teardown clears the battle,
 * shipyard, fire and screen globals a new game touches.
 */
#include "game/new_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_save_state.h"
#include "economy/player_fleet.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "engine/files/game_folder.h"
#include "engine/shell/app_shell.h"
#include "game/save_layouts.h"
#include "landbattle/scene_fire.h"
#include "portservices/shipyard_panels.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/campaign_names.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/record_layout.h"
#include "runtime/startup_tables.h"
#include "runtime/town_scene_state.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "seamap/map_screen.h"
#include "ships/docking_nodes.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"
#include "ships/town_scene.h"
#include "ships/wind_field.h"
#include "tests/engine/gfx/anim_fixture.h"
#include "tests/game/new_game_world.h"
#include "tests/support/chart_node.h"
#include "tests/support/temp_folder.h"

namespace {
// The home town the fixture's test world docks at node kDockNode. kDock stands at index 2 of
// gSeaChart, so node 2 resolves to it and placement offsets are measured from its coordinates.
constexpr uint8_t kHomeTown = 7;
constexpr int32_t kDockNode = 2;
const NavNode kDock = ChartNode(2, 500000, 700000);

// Names that tell their row: first names "F<row>", surnames "S<row>".
template <size_t Rows>
void FillNames(OfficerNameTable<Rows>& table, char letter) {
    // Only column 0 of each row is written; snprintf keeps the text within kOfficerNameBytes, so
    // row 12 of the surnames reads "S12".
    for (size_t row = 0; row < Rows; ++row) {
        std::snprintf(table[row][0].data(), kOfficerNameBytes, "%c%zu", letter, row);
    }
}

// Month 0 picks its third alternative and month 1 its fifth, without a draw (chance 100 is sure).
void SureWinds() {
    // Every other map keeps chance 0, so only the two marked alternatives can be taken. Strength
    // 33 in map 2's first cell lets a test recognise month 0's pick in gWindCurrent.
    gWindMaps.assign(kWindMapCount, WindMap{});
    gWindMaps[2].chance = 100;
    gWindMaps[2].cells[0].strength = 33;
    gWindMaps[kWindAlternatives + 4].chance = 100;
}

NewGameSettings Settings(uint16_t year, uint8_t shipClass) {
    NewGameSettings s{};
    s.startYear = year;
    s.homeTown = kHomeTown;
    std::strcpy(s.captainName, "Jean Ango");
    std::strcpy(s.flagshipName, "La Dauphine");
    s.flagshipClass = shipClass;
    return s;
}

// Null when the new game made no flagship, as after a refused ship class.
ShipObject* Flagship() { return gPlayerFlagship ? Ship_From(gPlayerFlagship) : nullptr; }

// Walks the carrier's chain through nextInCarrier; the cap of 16 stops the loop if a broken chain
// points back on itself.
std::vector<LandUnit*> PeopleAboard(ShipObject* ship) {
    std::vector<LandUnit*> people;
    for (WorldObject* p = ship->header.firstCarried; p && people.size() < 16;
         p = Land_AsUnit(p)->carried.nextInCarrier) {
        people.push_back(Land_AsUnit(p));
    }
    return people;
}

// The captain's precedence of skills: 1, 5, 2, 4, 3.
std::array<uint8_t, 5> Rank(const LandUnit* u) {
    // std::array compares lexicographically, so a tie on skill 1 falls through to skill 5 and so
    // on: {9,5,...} ranks above {8,9,...}.
    return {u->skills[0], u->skills[4], u->skills[1], u->skills[3], u->skills[2]};
}

// Sums the live count of every object type from 1 to kObjectTypeCount, the total a refused or
// fresh game is checked against.
int32_t CountObjects() {
    int32_t n = 0;
    // The sea map's markers belong to the screen the new game opens, not to the campaign.
    for (uint32_t type = 1; type <= kObjectTypeCount; ++type)
        if (type != OBJ_MAP_MARKER) n += gObjectTypes[type].liveCount;
    return n;
}

class NewGameTest : public ::testing::Test {
protected:
    // gDockingNodes is left empty so no berth is free and the placement draws its offsets, as the
    // draw test expects. A portrait count of 0 gives every officer portrait 0. Seeding comes last
    // so no set-up step takes a draw the replay would miss.
    NewGameTest() {
        File_SetGameFolder(folder.path());
        Obj_DestroyAll();
        Tune_SetDefaults();
        Ship_InstallCleanup();
        Land_InstallObjectCleanups();
        gCampaign = CampaignState{};
        Camp_ClearKeyedRecords();
        gFlags = 0;
        gScreenExit = nullptr;
        TestWorld_Clear();
        TestWorld_SetDockNode(kHomeTown, kDockNode);
        gSeaChart = {NavNode{}, NavNode{}, kDock};
        gDockingNodes = {};
        gOfficerPortraitCount = 0;
        FillNames(gOfficerFirstNames, 'F');
        FillNames(gOfficerSurnames, 'S');
        SureWinds();
        Rand_Seed(1234);
    }
    // Every global the new game fills is reset here so the next test's fixture starts from the
    // same empty state.
    ~NewGameTest() override {
        gLandBattle = LandBattleState{};
        gBattleSaveState = BattleSaveState{};
        gYardFleet.clear();
        Scene_ClearFirePlayers();
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        gSeaChart.clear();
        gWindMaps.clear();
        gWindTarget = nullptr;
        gOfficerPortraitCount = 0;
        Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
        gFlags = 0;
        gScreenId = 0;
    }

    // Runs the same screen routine the main loop would start, synchronously, after storing the
    // settings it reads.
    static void Start(const NewGameSettings& settings) {
        gNewGameSettings = settings;
        Screen_NewGame();
    }

    TempFolder folder;
};

// Year takes two bytes at 0 and the home town one at 2. The two 64-byte names run from 3 to 66 and
// 67 to 130, leaving the class at 131: 131 + 1 = 132 bytes in all.
TEST(NewGameSettingsLayout, FieldsSitAtTheirSavedOffsets) {
    EXPECT_TRUE(Layout_CoversRecord(kNewGameSettingsLayout));
    EXPECT_EQ(kNewGameSettingsLayout.size, 132u);
    const std::array<std::pair<const char*, uint32_t>, 5> offsets{
        {{"startYear", 0}, {"homeTown", 2}, {"captainName", 3}, {"flagshipName", 67}, {"flagshipClass", 131}}};
    ASSERT_EQ(kNewGameSettingsLayout.fields.size(), offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_STREQ(kNewGameSettingsLayout.fields[i].name, offsets[i].first);
        EXPECT_EQ(kNewGameSettingsLayout.fields[i].offset, offsets[i].second);
    }
}

TEST_F(NewGameTest, TheCampaignStartsOnDayOneOfTheStartYearOnTheSeaMap) {
    // A value the old campaign record held, which must read 0 after the start.
    gCampaign.fameAddition = 999;
    Start(Settings(1650, CLASS_BRIG));

    // The whole date struct, padding included, is compared bytewise against the start date, and so
    // is the campaign's saved start date.
    const CampaignDate start{1650, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&gDate, &start, sizeof(start)), 0);
    EXPECT_EQ(std::memcmp(&gCampaign.startDate, &start, sizeof(start)), 0);
    EXPECT_STREQ(gCampaign.captainName, "Jean Ango");
    EXPECT_EQ(gCampaign.homeTown, kHomeTown);
    EXPECT_EQ(gCampaign.currentTown, kHomeTown);
    EXPECT_EQ(gCampaign.bounty, -1);
    EXPECT_EQ(gCampaign.nation, kNoNation);
    EXPECT_EQ(gCampaign.morale, 100);
    EXPECT_EQ(gCampaign.fameAddition, 0) << "the old campaign record was cleared";
    EXPECT_EQ(gCampaign.infamy, static_cast<uint32_t>(gTuning.startInfamy));
    EXPECT_EQ(gCampaign.startGold, static_cast<float>(gTuning.startGold));
    // The arrest date is fixed at 1624/1/0 whatever the start year.
    EXPECT_EQ(gCampaign.arrestDate, (std::array<uint16_t, 3>{1624, 1, 0}));
    EXPECT_EQ(gCampaign.extraShares, 0);
    EXPECT_EQ(gCampaign.standingAdjustment, 15);

    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
    EXPECT_EQ(gSceneMode, 0);
    EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    EXPECT_FALSE(Flags_Any(FLAG_INPUT_SUSPENDED)) << "the sea map's entry ended the loading screen";
    EXPECT_EQ(gWindCurrent.cells[0].strength, 33) << "month 0's pick";
    EXPECT_EQ(gWindTarget, &gWindMaps[kWindAlternatives + 4]) << "month 1's pick";
}

TEST_F(NewGameTest, TheStandingIsTakenBeforeTheStartAdjustment) {
    Start(Settings(1650, CLASS_BRIG));
    // With the adjustment set to 0, recomputing must give the standing the new game stored, so
    // that stored value was taken without the adjustment of 15.
    const int32_t standing = gCampaign.standing;
    gCampaign.standingAdjustment = 0;
    Camp_UpdateLevel();
    EXPECT_EQ(gCampaign.standing, standing);
}

TEST_F(NewGameTest, TheWorldOfTheStartYearReceivesThePlayerAtOnce) {
    // Non-zero dock pool contents show the new game empties the pool.
    gDockPool.pesos = 5000;
    gDockPool.sailors = 12;
    Start(Settings(1650, CLASS_BRIG));

    const CampaignDate receive{1624, 1, 0, 1, 0, 0, 0};
    EXPECT_TRUE(TestWorld_GovernorsReceiveFrom(1650, receive));
    EXPECT_EQ(gDockPool.pesos, 0);
    EXPECT_EQ(gDockPool.sailors, 0);
    // Camera and camera goal are both set on the flagship, so the sea map opens centred with no
    // pan left to run.
    EXPECT_EQ(gCameraX, gPlayerFlagship->x);
    EXPECT_EQ(gCameraGoalX, gPlayerFlagship->x);
    EXPECT_EQ(gCameraY, gPlayerFlagship->y);
    EXPECT_EQ(gCameraGoalY, gPlayerFlagship->y);
}

TEST_F(NewGameTest, TheFlagshipStartsFittedOutInPortAtTheHomeTown) {
    Start(Settings(1650, CLASS_BRIG));
    ShipObject* ship = Flagship();
    ASSERT_NE(ship, nullptr);
    const TuningBlock& t = gTuning;

    EXPECT_EQ(ship->shipClass, CLASS_BRIG);
    EXPECT_STREQ(ship->name.data(), "La Dauphine");
    EXPECT_EQ(ship->header.side, kSidePlayer);
    EXPECT_EQ(ship->pesos, t.startGold);
    EXPECT_EQ(ship->cargo[0], 12.0f);
    EXPECT_EQ(ship->cargo[1], 1.0f);
    EXPECT_EQ(ship->munitions, t.startMunitions);
    // Provisions are derived by integer division of the starting munitions by 2048.
    EXPECT_EQ(ship->provisionWord, t.startMunitions / 2048);
    EXPECT_EQ(ship->guns, t.startGuns);
    EXPECT_EQ(ship->sailors, t.startSailors);
    EXPECT_EQ(ship->gunners, t.startGunners);
    EXPECT_EQ(ship->troops, t.startTroops);
    EXPECT_EQ(ship->lastTown, kHomeTown);
    EXPECT_EQ(ship->destinationTown, kHomeTown);
    EXPECT_TRUE(ship->header.flags & OF_NEAR);
    EXPECT_TRUE(ship->header.flags & OF_IN_PORT);
    EXPECT_TRUE(ship->header.screenMask & OBJ_SCREEN_MAP);

    // Recomputing the load must not change it, so the stored load already matches the fitted
    // stores, guns and crew.
    const int32_t load = ship->load;
    Ship_RecomputeLoad(ship);
    EXPECT_EQ(ship->load, load);

    const BehaviourNode* order = Behav_FindByCode(&ship->header.root, kOrderArrivalCode);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->routine, Behav_RoutineAt(kHoldInPortEntry));
    EXPECT_EQ(order->depth, 1u);
    EXPECT_EQ(Behav_CountNodes(&ship->header.root), 3u) << "the root, the port order and the sea map's hold";
}

TEST_F(NewGameTest, ThreeOfficersOfSkillsFiveToNineGoAboardAndTheBestCommands) {
    Start(Settings(1650, CLASS_FRIGATE));
    ShipObject* ship = Flagship();
    ASSERT_NE(ship, nullptr);
    const std::vector<LandUnit*> people = PeopleAboard(ship);
    ASSERT_EQ(people.size(), 3u);
    const LandUnit* best = people[0];
    for (const LandUnit* officer : people) {
        EXPECT_EQ(officer->kind, 16);
        EXPECT_EQ(officer->weapon, 25);
        EXPECT_EQ(officer->carried.header.side, kSidePlayer);
        EXPECT_EQ(officer->portrait, 0) << "no portraits loaded: the first";
        EXPECT_EQ(officer->name[0], 'F');
        EXPECT_NE(std::strstr(officer->name, " S"), nullptr) << officer->name;
        for (uint8_t skill : officer->skills) {
            EXPECT_GE(skill, 5);
            EXPECT_LE(skill, 9);
        }
        // The captain the ship reports must be the officer ranked best by the precedence in Rank.
        if (Rank(officer) > Rank(best)) best = officer;
    }
    EXPECT_EQ(ship->officers, 3);
    EXPECT_EQ(Ship_FindCaptain(ship), &best->carried.header);
}

// The officers' draws follow each other (first name, surname, five skills, portrait, then the
// creator's base speed and heading), then the placement's two offsets; the wind's picks and the
// ship's own draws come before.
TEST_F(NewGameTest, DrawsFollowTheStepsOfTheFleet) {
    // Six portraits make the portrait draw a real Rand_Next() % 6 that the replay can check.
    gOfficerPortraitCount = 6;
    Start(Settings(1650, CLASS_BRIG));
    ShipObject* ship = Flagship();
    ASSERT_NE(ship, nullptr);
    const std::vector<LandUnit*> people = PeopleAboard(ship);
    ASSERT_EQ(people.size(), 3u);

    // Each try reseeds with 1234, skips some draws and replays the officers from the first made.
    // That is first name % 84, surname % 224, five skills 5 + r % 5, portrait % 6, speed 80 + r %
    // 14 and heading % 255. Then come the two placement offsets (r % 8) * 1024, so a draw of 13
    // puts the ship 5 * 1024 = 5120 past kDock.x.
    auto matchesFrom = [&](int skipped) {
        Rand_Seed(1234);
        for (int i = 0; i < skipped; ++i) Rand_Next();
        // The chain is last-in first: the first officer made is the last in the chain.
        for (auto it = people.rbegin(); it != people.rend(); ++it) {
            char name[64];
            const int first = Rand_Next() % 84;
            const int last = Rand_Next() % 224;
            std::snprintf(name, sizeof(name), "F%d S%d", first, last);
            if (std::string(name) != (*it)->name) return false;
            for (uint8_t skill : (*it)->skills) {
                if (skill != 5 + Rand_Next() % 5) return false;
            }
            if ((*it)->portrait != Rand_Next() % 6) return false;
            if ((*it)->baseSpeed != static_cast<uint32_t>(80 + Rand_Next() % 14)) return false;
            if ((*it)->carried.header.heading != Rand_Next() % 255) return false;
        }
        const int32_t x = kDock.x + Rand_Next() % 8 * 1024;
        const int32_t y = kDock.y + Rand_Next() % 8 * 1024;
        return ship->header.x == x && ship->header.y == y;
    };
    // The number of skipped draws is searched from 0 upward and stopped at 64; the test fails if
    // no start in that range replays everything.
    int skipped = 0;
    while (skipped < 64 && !matchesFrom(skipped)) ++skipped;
    EXPECT_LT(skipped, 64) << "no run of draws gives the officers and the placement";
}

TEST_F(NewGameTest, AFreeBerthTakesTheFlagshipWithoutADraw) {
    // Node 3 is added at index 3 and made town 7's only docking node. A free berth then places the
    // ship exactly on it with the node's heading 64 and no random offset.
    gSeaChart.push_back(ChartNode(3, 123456, 654321));
    gDockingNodes[kHomeTown].nodes = {DockingNode{.node = 3, .heading = 64}};
    Start(Settings(1650, CLASS_SLOOP));
    ASSERT_NE(Flagship(), nullptr);
    EXPECT_EQ(gPlayerFlagship->x, 123456);
    EXPECT_EQ(gPlayerFlagship->y, 654321);
    EXPECT_EQ(gPlayerFlagship->heading, 64);
    EXPECT_EQ(Flagship()->berth, 0);
}

TEST_F(NewGameTest, ARefusedClassLeavesNoFlagshipAndNoWorld) {
    gCameraX = 77;
    // Class 7 is refused by ship creation. No objects or infamy are left and the camera is not
    // moved, yet the campaign flag, the sea map and the adjustment of 15 are still set.
    Start(Settings(1650, 7));

    EXPECT_EQ(gPlayerFlagship, nullptr);
    EXPECT_EQ(CountObjects(), 0);
    EXPECT_EQ(gCampaign.infamy, 0u);
    EXPECT_EQ(gCameraX, 77) << "the world was not built";
    EXPECT_TRUE(TestWorld_NoGovernorReceives(1650));
    EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
    EXPECT_EQ(gCampaign.standingAdjustment, 15);
}

TEST_F(NewGameTest, WithoutSettingsTheTuningBlockChoosesClassAndHomeTown) {
    gTuning.startClass = CLASS_PINNACE;
    gTuning.startHomeTown = 3;
    ShipObject* old = Ship_Create(CLASS_GALLEON, kSidePlayer);
    gPlayerFlagship = Ship_Object(old);
    const ObjRef oldRef = Obj_MakeRef(gPlayerFlagship);

    // A null settings pointer makes Screen_CreatePlayerFleet take the class and home town from the
    // tuning block. It destroys the old flagship, leaving exactly one live ship.
    EXPECT_TRUE(Screen_CreatePlayerFleet(nullptr));
    ShipObject* ship = Flagship();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->shipClass, CLASS_PINNACE);
    EXPECT_EQ(ship->lastTown, 3);
    EXPECT_EQ(ship->destinationTown, 3);
    EXPECT_EQ(Obj_Resolve(oldRef), nullptr) << "the old flagship is gone";
    EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, 1);
}

TEST_F(NewGameTest, AnOldCampaignLeavesNothingBehind) {
    Start(Settings(1650, CLASS_BRIG));
    ShipObject* other = Ship_Create(CLASS_SLOOP, 2);
    ASSERT_NE(other, nullptr);
    WorldObject* person = Obj_Create(OBJ_MISSION_PERSON);
    Obj_AttachToCarrier(person, gPlayerFlagship);
    gCampaign.mission.active = 1;
    gCampaign.mission.person = Obj_MakeRef(person);
    gCampaign.mission.texts[TEXT_BRIEF] = "Allez";
    LetterOfMarque letter{};
    letter.nation = 2;
    Camp_AddLetterOfMarque(&letter);
    Camp_AddKeyedRecord(4, 1, 2, 0);
    gCampaign.fameAddition = 500;
    // The flag is static so the captureless lambda can reach it and still convert to the plain
    // function pointer gScreenExit holds.
    static bool exitRan = false;
    gScreenExit = [] { exitRan = true; };

    Start(Settings(1660, CLASS_GALLEON));

    // The old screen's exit ran during the new game, then the sea map replaced it with Map_Leave.
    EXPECT_TRUE(exitRan);
    EXPECT_EQ(gScreenExit, Map_Leave) << "the sea map it opens installs its own exit";
    EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, 1);
    EXPECT_EQ(gObjectTypes[OBJ_LAND_UNIT].liveCount, 3);
    // One ship and its three officers make the four objects. The extra ship, the mission person,
    // the letter and the keyed record of the old campaign are all gone.
    EXPECT_EQ(CountObjects(), 4);
    EXPECT_EQ(Flagship()->shipClass, CLASS_GALLEON);
    EXPECT_EQ(gCampaign.mission.active, 0);
    EXPECT_TRUE(gCampaign.mission.texts[TEXT_BRIEF].empty());
    EXPECT_EQ(Obj_Resolve(gCampaign.mission.person), nullptr);
    EXPECT_EQ(gCampaign.letters, nullptr);
    EXPECT_EQ(gCampaign.letterCount, 0u);
    EXPECT_TRUE(gKeyedRecords.empty());
    EXPECT_EQ(gCampaign.fameAddition, 0);
    EXPECT_EQ(gDate.year, 1660);
}
}  // namespace

namespace {
// Settings come back from saved games: names that fill their field without a NUL are cut.
TEST_F(NewGameTest, NamesWithoutTheirNulAreCutToTheirFields) {
    NewGameSettings settings = Settings(1650, CLASS_BRIG);
    // Filling the whole field leaves no terminator; the start keeps the first 63 bytes, the field
    // size less one for the NUL.
    std::memset(settings.captainName, 'A', sizeof(settings.captainName));
    std::memset(settings.flagshipName, 'B', sizeof(settings.flagshipName));
    Start(settings);
    EXPECT_EQ(std::string(gCampaign.captainName), std::string(63, 'A'));
    ASSERT_NE(Flagship(), nullptr);
    EXPECT_EQ(std::string(Flagship()->name.data()), std::string(63, 'B'));
}
}  // namespace

namespace {
// The words of the land battle's saved block that name objects.
constexpr std::array<uint32_t, 5> kLandBattleObjectWords = {164, 892, 1020, 1036, 1040};

// The old world's objects are freed with their records; the new game's objects take records of
// the same sizes, often the same memory, so a reference kept across would name them.
TEST_F(NewGameTest, TheLandBattleAndTheBattleNameNothingOfTheOldWorld) {
    // The land battle and the battle save state are loaded with references to the first game's
    // unit and flagship. After the second start every object word of the saved land-battle image
    // must read 0xFFFFFFFF and every pick must resolve to nothing.
    Start(Settings(1650, CLASS_BRIG));
    WorldObject* unit = Obj_Create(OBJ_LAND_UNIT);
    gLandBattle.namedPersons = Land_AsUnit(unit);
    gLandBattle.shipsNear[0] = gLandBattle.chestShip = Obj_MakeRef(gPlayerFlagship);
    gLandBattle.treasury = gLandBattle.keyBuilding = Obj_MakeRef(unit);
    gBattleSaveState.nextUnitPicks = {Obj_MakeRef(unit), Obj_MakeRef(gPlayerFlagship), Obj_MakeRef(unit)};

    Start(Settings(1660, CLASS_BRIG));

    Writer out;
    Layout_Encode(kSavedLandBattleLayout, &gLandBattle, out, {});
    for (uint32_t offset : kLandBattleObjectWords)
        EXPECT_EQ(Layout_ImageWord(out.data(), offset), 0xFFFFFFFFu) << "the saved word at " << offset;
    for (const ObjRef& pick : gBattleSaveState.nextUnitPicks) EXPECT_EQ(Obj_Resolve(pick), nullptr);
}

// The boat made for the fleet list is destroyed when the list is cleared: after a new game its
// entry must not destroy the new flagship that took its memory.
TEST_F(NewGameTest, TheShipyardsFleetListDestroysNothingOfTheNewWorld) {
    Start(Settings(1650, CLASS_BRIG));
    // The sloop is a first-game object; its fleet-list entry survives into the second game only as
    // a reference.
    gYardFleet.push_back({Obj_MakeRef(&Ship_Create(CLASS_SLOOP, 0)->header), ObjRef{}, 0});

    Start(Settings(1660, CLASS_BRIG));
    const int32_t ships = gObjectTypes[OBJ_SHIP].liveCount;
    // Clearing the list after the second start must leave the live ship count and the flagship
    // untouched.
    Yard_ClearFleetList(false);

    EXPECT_TRUE(gYardFleet.empty());
    EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, ships);
    ASSERT_NE(Flagship(), nullptr);
    EXPECT_FALSE(gPlayerFlagship->flags & OF_DESTROYED);
}

// The town's fire runs on the flame bank of the screen the new game leaves, which frees it.
TEST_F(NewGameTest, TheTownsFireLetsGoOfTheOldScreensBanks) {
    Start(Settings(1650, CLASS_BRIG));
    {
        // The bank and the slot pointing at it live only in this block. The hooks are reset before
        // the block ends, so after it nothing may still point at them.
        AnimBank flames;
        AnimFixture_Strip(flames, 4, 1, 1, ANIM_LOOP);
        AnimBank* slot = &flames;
        gRuntimeHooks.flameAnims = &slot;
        gRuntimeHooks.buildingSmokeAnims = &slot;
        Scene_StartFirePlayers();
        ASSERT_NE(Scene_FirePlayer(0, 0).anim, nullptr);
        Start(Settings(1660, CLASS_BRIG));
        gRuntimeHooks = RuntimeHooks{};
    }
    // After the second start no fire player may keep an animation from the old bank, across every
    // group and phase.
    Scene_StepEffectPlayers();
    for (int32_t group = 0; group < static_cast<int32_t>(kFireGroupCount); ++group)
        for (int32_t phase = 0; phase < static_cast<int32_t>(kFirePhaseCount); ++phase)
            EXPECT_EQ(Scene_FirePlayer(group, phase).anim, nullptr) << group << "/" << phase;
}
}  // namespace
