// A campaign started from the menu in the real main loop (display and input threads running,
// fake clock): the new game's world, a second new game over a running campaign, then a month.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "economy/npc_spawn.h"
#include "economy/player_fleet.h"
#include "economy/year_records.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/wire.h"
#include "engine/shell/app_shell.h"
#include "frontend/hall_of_fame.h"
#include "frontend/menu_screen.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "game/startup.h"
#include "landbattle/town_damage.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/career_state.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/mission.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"
#include "tests/support/headless_driver.h"

namespace {
// The start year and home town every scenario here uses; the menu receives them through Settings.
constexpr uint16_t kStartYear = 1680;
constexpr uint8_t kHome = 10;

// Day and month steps counted on their way to the real routines.
int sDays = 0;
// sDays counts calls of the captain-rating routine and sMonths those of the month's wind pick;
// sReal keeps the default routines the counting lambdas forward to. The lambdas capture nothing,
// so they reach these through the globals.
int sMonths = 0;
ClockRoutines sReal;

// Only two routines are wrapped, and each still calls the real one, so the clock behaves as in the
// game while the counts grow.
void CountingRoutines() {
    sReal = Clock_DefaultRoutines();
    gClockRoutines = sReal;
    gClockRoutines.shipUpdateCaptainRating = [](WorldObject* ship) {
        ++sDays;
        sReal.shipUpdateCaptainRating(ship);
    };
    gClockRoutines.windPickMonthMap = [](int32_t month) {
        ++sMonths;
        sReal.windPickMonthMap(month);
    };
}

NewGameSettings Settings(uint8_t shipClass, const char* name) {
    NewGameSettings s{};
    s.startYear = kStartYear;
    s.homeTown = kHome;
    std::strcpy(s.captainName, "Anne Bonny");
    std::strcpy(s.flagshipName, name);
    s.flagshipClass = shipClass;
    return s;
}

// Counts the same way as in the other new-game tests; a fresh campaign must give 4, the flagship
// and its officers.
int32_t LiveObjects() {
    int32_t n = 0;
    // The sea map's markers belong to the screen the new game opens, not to the campaign.
    for (uint32_t type = 1; type <= kObjectTypeCount; ++type)
        if (type != OBJ_MAP_MARKER) n += gObjectTypes[type].liveCount;
    return n;
}

// Capped at 16 so a chain that loops cannot hang the test.
std::vector<LandUnit*> StartPeopleAboard(ShipObject* ship) {
    std::vector<LandUnit*> people;
    for (WorldObject* p = ship->header.firstCarried; p && people.size() < 16;
         p = Land_AsUnit(p)->carried.nextInCarrier) {
        people.push_back(Land_AsUnit(p));
    }
    return people;
}

// Skill order 1, 5, 2, 4, 3, compared lexicographically, picks which officer must command.
std::array<uint8_t, 5> StartRank(const LandUnit* u) {
    return {u->skills[0], u->skills[4], u->skills[1], u->skills[3], u->skills[2]};
}

// Compares the whole date bytewise, padding included, as the fresh-campaign checks need.
bool SameDate(const CampaignDate& a, const CampaignDate& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

class NewGameScenario : public ::testing::Test {
protected:
    NewGameScenario() {
        // The game's hooks are installed before the counting routines, so the wrapped clock
        // routines are the ones in force when the driver runs.
        Game_InstallHooks();
        CountingRoutines();
        // The empty folder has no yearly town records: none may be left by a program that an
        // earlier test ran over the demo folder, or the new world draws ships for its towns.
        gTownYears = {};
    }
    // Routines, objects, campaign, keyed records and scene mode are all restored, since the
    // driver's threads and later tests share these globals.
    ~NewGameScenario() override {
        gClockRoutines = Clock_DefaultRoutines();
        Obj_DestroyAll();
        gCampaign = CampaignState{};
        Camp_ClearKeyedRecords();
        gSceneMode = 0;
        // The menu's new game set the career running: the next run's menu would open on the hall of fame.
        gCareerEndCode = CAREER_NONE;
    }

    // Lets the menu's choice run through the main loop's screen switch.
    void StartFromMenu(const NewGameSettings& settings) {
        // The menu only queues Screen_NewGame as the next screen. Three frames let the main loop
        // run the switch, after which the queue must be empty again.
        Menu_StartNewGame(settings);
        EXPECT_EQ(gNextScreenInit.load(), Screen_NewGame);
        ASSERT_FALSE(driver.RunFrames(3));
        ASSERT_EQ(gNextScreenInit.load(), nullptr);
    }

    void ExpectFreshCampaign(uint8_t shipClass, const char* name) {
        // The checks cover the screen and flags, then the dates, the campaign record, the flagship
        // with its orders and load, the officers and captain, and finally that nothing else lives.
        EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);
        EXPECT_TRUE(Flags_Any(FLAG_CAMPAIGN_RUNNING));
        EXPECT_FALSE(Flags_Any(FLAG_INPUT_SUSPENDED));
        EXPECT_EQ(gSceneMode, 0);
        EXPECT_TRUE(SameDate(gDate, CampaignDate{kStartYear, 0, 0, 1, 0, 0, 0}));
        EXPECT_TRUE(SameDate(gCampaign.startDate, gDate));
        EXPECT_STREQ(gCampaign.captainName, "Anne Bonny");
        EXPECT_EQ(gCampaign.homeTown, kHome);
        EXPECT_EQ(gCampaign.currentTown, kHome);
        EXPECT_EQ(gCampaign.bounty, -1);
        EXPECT_EQ(gCampaign.nation, 7);
        EXPECT_EQ(gCampaign.morale, 100);
        EXPECT_EQ(gCampaign.infamy, static_cast<uint32_t>(gTuning.startInfamy));
        EXPECT_EQ(gCampaign.startGold, static_cast<float>(gTuning.startGold));
        EXPECT_EQ(gCampaign.arrestDate, (std::array<uint16_t, 3>{1624, 1, 0}));
        EXPECT_EQ(gCampaign.extraShares, 0);
        EXPECT_EQ(gCampaign.standingAdjustment, 15);

        ShipObject* ship = Camp_LiveFlagship() ? Ship_From(Camp_LiveFlagship()) : nullptr;
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->shipClass, shipClass);
        EXPECT_STREQ(ship->name.data(), name);
        EXPECT_EQ(ship->header.side, kSidePlayer);
        // The flagship must show on screen mask 7, not only on the map bit the single-thread tests
        // check.
        EXPECT_EQ(ship->header.screenMask, 7u);
        EXPECT_TRUE(ship->header.flags & OF_NEAR);
        EXPECT_TRUE(ship->header.flags & OF_IN_PORT);
        EXPECT_EQ(ship->lastTown, kHome);
        EXPECT_EQ(ship->destinationTown, kHome);
        const BehaviourNode* order = Behav_FindByCode(&ship->header.root, kOrderArrivalCode);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->routine, Behav_RoutineAt(kHoldInPortEntry));
        EXPECT_EQ(order->depth, 1u);
        // The port order, with the sea map's hold on top of it.
        EXPECT_EQ(ship->header.root.current->orderCode, ORDER_HALT);
        // The hold's parent must be the port order, so the sea map stacked its hold above the
        // arrival order rather than replacing it.
        EXPECT_EQ(ship->header.root.current->parent, order);
        EXPECT_EQ(Behav_CountNodes(&ship->header.root), 3u);
        const int32_t load = ship->load;
        Ship_RecomputeLoad(ship);
        EXPECT_EQ(ship->load, load);

        const std::vector<LandUnit*> people = StartPeopleAboard(ship);
        ASSERT_EQ(people.size(), 3u);
        const LandUnit* best = people[0];
        for (const LandUnit* officer : people) {
            if (StartRank(officer) > StartRank(best)) best = officer;
        }
        EXPECT_EQ(Ship_FindCaptain(ship), &best->carried.header);

        // The flagship and its officers, and nothing else.
        EXPECT_EQ(LiveObjects(), 4);
        EXPECT_TRUE(gKeyedRecords.empty());
        EXPECT_EQ(gCampaign.letters, nullptr);
        EXPECT_EQ(gCampaign.mission.active, 0);
    }

    HeadlessDriver driver;
};

TEST_F(NewGameScenario, AMenuChoiceStartsACampaignThatRunsToFebruary) {
    ASSERT_TRUE(driver.Start());
    // Two frames bring the running program to the start-up screen before the menu's choice is
    // made.
    ASSERT_FALSE(driver.RunFrames(2));
    ASSERT_EQ(gScreenId.load(), SCREEN_STARTUP);

    StartFromMenu(Settings(CLASS_FRIGATE, "Revenge"));
    ExpectFreshCampaign(CLASS_FRIGATE, "Revenge");
    ASSERT_FALSE(driver.RunFrames(20));
    // Twenty frames in scene mode 0 must leave the date at day one.
    EXPECT_TRUE(SameDate(gDate, CampaignDate{kStartYear, 0, 0, 1, 0, 0, 0})) << "time stands while gSceneMode is 0";

    // A running campaign: a mission with its person aboard, another ship, a letter, keyed records.
    WorldObject* person = Obj_Create(OBJ_MISSION_PERSON);
    // The old campaign is given a mission person aboard, another ship, a letter and two keyed
    // records. The second new game must clear them all and leave only the fresh flagship and its
    // officers.
    Obj_AttachToCarrier(person, gPlayerFlagship);
    gCampaign.mission.active = 1;
    gCampaign.mission.person = Obj_MakeRef(person);
    gCampaign.mission.texts[TEXT_BRIEF] = "Prenez la ville";
    ASSERT_NE(Ship_Create(CLASS_SLOOP, 3), nullptr);
    LetterOfMarque letter{};
    letter.nation = 1;
    Camp_AddLetterOfMarque(&letter);
    Camp_AddKeyedRecord(10, 2, 1, 0);
    Camp_AddKeyedRecord(11, 2, 3, 1);

    StartFromMenu(Settings(CLASS_BRIG, "Ranger"));
    ExpectFreshCampaign(CLASS_BRIG, "Ranger");
    EXPECT_EQ(Obj_Resolve(gCampaign.mission.person), nullptr);
    EXPECT_TRUE(gCampaign.mission.texts[TEXT_BRIEF].empty());

    sDays = 0;
    sMonths = 0;
    // Scene mode 1 lets the clock run; frames run until the month turns, stopping after 2000.
    gSceneMode = 1;
    const uint64_t firstStep = gStepCounter.load();
    for (int frame = 0; frame < 2000 && gDate.month == 0; ++frame) ASSERT_FALSE(driver.RunFrames(1));
    // January's 31 days at 24 steps a day give 744 steps, 31 day callbacks and one month's wind
    // pick.
    EXPECT_EQ(gStepCounter.load() - firstStep, 31u * 24u) << "one hour a step on the sea map";
    EXPECT_EQ(sDays, 31);
    EXPECT_EQ(sMonths, 1);
    EXPECT_TRUE(SameDate(gDate, CampaignDate{kStartYear, 1, 3, 1, 0, 0, 0}));
    // The date text is formatted in French, with the month's byte in Latin-1.
    EXPECT_EQ(Clock_FormatDate(gDate), "1 f\xe9vrier 1680");

    ASSERT_TRUE(driver.Close());
}

// A battle's damage outlives the town's scene: the clock mends it month by month in the running
// loop until the file goes, the town's count and shipyard flag following; a save taken between
// carries the file and its load brings it back for the next scene.
TEST_F(NewGameScenario, ATownsDamageIsMendedByTheMonthsAndTravelsWithTheSave) {
    // Town 7 gets two damaged buildings written to its damage file: a type-20 shipyard at (900,
    // 310) with damage 150 and a type-0 barn with damage 60. The buildings are then destroyed so
    // only the file and the town's counts remain.
    constexpr int kTown = 7;
    constexpr int32_t kYardX = 900;
    constexpr int32_t kYardY = 310;
    ASSERT_TRUE(driver.Start());
    ASSERT_FALSE(driver.RunFrames(2));
    StartFromMenu(Settings(CLASS_FRIGATE, "Revenge"));
    TownRecord& town = gTowns[kTown];
    const std::string path = Bldg_DamageFilePath(kTown);
    {
        // The display and input threads are running, so the test holds gUiLock whenever it touches
        // the world from its own thread.
        LockGuard ui(gUiLock);
        town.size = 3000;  // 101 points a record in the first month, 201 in the second
        // Moving the town's next yearly update five years ahead keeps it out of the two months
        // this test runs.
        town.nextUpdate.year = kStartYear + 5;
        gLoadedTown = kTown;
        const struct {
            int32_t type;
            int32_t x;
            uint16_t damage;
            int16_t strength;
        } built[] = {{20, kYardX, 150, 200}, {0, 640, 60, 125}};
        std::vector<WorldObject*> buildings;
        for (const auto& b : built) {
            Building* building = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
            building->buildingType = static_cast<uint32_t>(b.type);
            building->layoutX = b.x;
            building->layoutY = kYardY;
            building->damage = b.damage;
            building->strength = b.strength;
            buildings.push_back(&building->header);
        }
        ASSERT_TRUE(Bldg_WriteDamageFile());
        for (WorldObject* building : buildings) Obj_Destroy(building);
        gLoadedTown = -1;
    }
    EXPECT_EQ(town.damagedBuildings, 2);
    EXPECT_EQ(town.blocked, 1);

    gSceneMode = 1;
    // Runs frames until the given month is reached, for at most 2000 frames, and fails if it was
    // not reached.
    const auto runMonth = [this](uint8_t month) {
        for (int frame = 0; frame < 2000 && gDate.month < month; ++frame) ASSERT_FALSE(driver.RunFrames(1));
        ASSERT_EQ(gDate.month, month);
    };
    runMonth(1);
    // First month: 60 is within the 101 points and the barn is mended. The yard keeps 150 - 101 =
    // 49, so it stays blocked and the file remains.
    EXPECT_EQ(town.damagedBuildings, 1) << "the barn is mended";
    EXPECT_EQ(town.blocked, 1) << "the shipyard is not";
    ASSERT_TRUE(driver.folder.exists(path));
    {
        LockGuard ui(gUiLock);
        ASSERT_EQ(Save_Write(Save_SlotPath(1), "Partie", "Reparations"), 0);
    }

    // Second month: the yard's 49 is within 201 points, so the file is removed and both counts
    // fall to zero.
    runMonth(2);
    EXPECT_FALSE(driver.folder.exists(path));
    EXPECT_EQ(town.damagedBuildings, 0);
    EXPECT_EQ(town.blocked, 0);

    {
        LockGuard ui(gUiLock);
        // Loading the save taken after month one brings back counts of 1 and 1 and the file. The
        // yard's remaining 49 reads with kHalfDestroyedMark added.
        ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
        EXPECT_EQ(town.damagedBuildings, 1);
        EXPECT_EQ(town.blocked, 1);
        gLoadedTown = kTown;
        EXPECT_TRUE(Bldg_LoadDamageFile());
        EXPECT_EQ(Bldg_ReadDamage(kYardX, kYardY, 20), 49 + kHalfDestroyedMark);
        EXPECT_EQ(Bldg_ReadDamage(640, kYardY, 0), 0);
        // With no town loaded, loading the damage file again leaves no town's damage in memory for
        // later tests.
        gLoadedTown = -1;
        Bldg_LoadDamageFile();
    }
    ASSERT_TRUE(driver.Close());
}

// Every person's name and bytes, sorted: a load may rebuild the type chain in another order.
std::vector<std::vector<uint8_t>> PersonImages() {
    // Each image is the name's full bytes, then kind, weapon, active, two person bytes, portrait,
    // a third person byte, side and the five skills. Sorting makes the list independent of chain
    // order.
    std::vector<std::vector<uint8_t>> images;
    for (WorldObject* u = gObjectTypes[OBJ_LAND_UNIT].first; u; u = u->nextOfType) {
        const LandUnit* unit = Land_AsUnit(u);
        std::vector<uint8_t> image(unit->name, unit->name + sizeof unit->name);
        image.insert(image.end(), {unit->kind, unit->weapon, unit->active, unit->personByte0, unit->portrait,
                                   unit->personByte7, unit->carried.header.side});
        image.insert(image.end(), unit->skills, unit->skills + 5);
        images.push_back(std::move(image));
    }
    std::sort(images.begin(), images.end());
    return images;
}

void MaskNewGameUnreadWords(std::vector<uint8_t>& bytes) {
    // Zeroes the 32-bit words at byte offsets 200, 232, 240 and 244 in an image, so a written save
    // and its re-encoding are compared without them.
    for (size_t offset : {200, 232, 240, 244}) Wire_StoreU32(bytes.data() + offset, 0);
}

TEST_F(NewGameScenario, OfficersAndComputerCaptainsAreRealPersonsThatASavedGameKeeps) {
    ASSERT_TRUE(driver.Start());
    ASSERT_FALSE(driver.RunFrames(2));
    StartFromMenu(Settings(CLASS_FRIGATE, "Revenge"));
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    ShipObject* spaniard = Ship_Create(CLASS_SLOOP, 3);
    ASSERT_NE(spaniard, nullptr);
    // The computer sloop gets one captain, kind 2 on side 3, counted in gUnitKindCount beside the
    // three kind-16 officers.
    Npc_AddOfficer(spaniard);

    const std::vector<LandUnit*> officers = StartPeopleAboard(flagship);
    ASSERT_EQ(officers.size(), 3u);
    for (const LandUnit* officer : officers) {
        EXPECT_EQ(officer->kind, 16);
        EXPECT_EQ(officer->weapon, 25);
        EXPECT_EQ(officer->active, 0);
        // Officers are made with sight range 4480 and engage range 448, ten times the other.
        EXPECT_EQ(officer->sightRange, 4480u);
        EXPECT_EQ(officer->engageRange, 448u);
        EXPECT_EQ(officer->classByte, 5);
        EXPECT_EQ(officer->carried.header.side, kSidePlayer);
        EXPECT_NE(std::string(officer->name).find(' '), std::string::npos) << "first name and surname";
        for (uint8_t skill : officer->skills) {
            EXPECT_GE(skill, 5);
            EXPECT_LE(skill, 9);
        }
    }
    const std::vector<LandUnit*> captains = StartPeopleAboard(spaniard);
    ASSERT_EQ(captains.size(), 1u);
    EXPECT_EQ(captains[0]->kind, 2);
    EXPECT_EQ(captains[0]->carried.header.side, 3);
    EXPECT_EQ(captains[0]->secondKind, 0);
    EXPECT_NE(captains[0]->name[0], '\0');
    EXPECT_EQ(gUnitKindCount[16], 3);
    EXPECT_EQ(gUnitKindCount[2], 1);
    // A computer ship made outside the world's set-up does not come back from a load: only the
    // player's fleet travels through the saved game here.
    Obj_Destroy(&captains[0]->carried.header);
    Obj_Destroy(&spaniard->header);
    // Destroying the captain must also drop the kind-2 count back to zero.
    EXPECT_EQ(gUnitKindCount[2], 0);

    const std::vector<std::vector<uint8_t>> people = PersonImages();
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    {
        LockGuard ui(gUiLock);
        // Slot 6 is written as SavedGames/06.sav in the game folder. Its bytes are read straight
        // from the file, before loading it back and re-encoding the loaded game.
        ASSERT_EQ(Save_Write(Save_SlotPath(6), "Partie", "Au port"), 0);
        first = driver.folder.read("SavedGames/06.sav");
        ASSERT_EQ(Save_Read(Save_SlotPath(6)), 0);
        // The loaded people must match the images taken before saving, every name, byte and skill.
        EXPECT_EQ(PersonImages(), people) << "every person keeps its name and bytes";
        second = Save_Encode("Partie", "Au port");
    }
    // Written file and re-encoding must have the same size, then match byte for byte once the four
    // masked words are cleared.
    ASSERT_EQ(first.size(), second.size());
    MaskNewGameUnreadWords(first);
    MaskNewGameUnreadWords(second);
    EXPECT_EQ(first, second);
    ASSERT_TRUE(driver.Close());
}
}  // namespace
