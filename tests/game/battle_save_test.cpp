// A game saved on the battle screen itself, in the middle of a fight (attack orders, a ball in
// flight, a struck ship's pop-up and a landing stop's, the quay holding every kind of person, a
// dead one and boats, the radar zoomed in), reads back over the running battle and saves again to
// the same bytes but for the words the reader rebuilds. A landing ashore (the state block, the
// landing party's orders and purses, a looted building) comes back as it was saved, but for the
// town dialog that no restored battle has open.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/battle_groups.h"
#include "battle/battle_save_state.h"
#include "engine/core/wire.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_player.h"
#include "engine/shell/app_shell.h"
#include "game/game_keys.h"
#include "game/save_game.h"
#include "game/save_layouts.h"
#include "landbattle/buildings.h"
#include "runtime/building_types.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/radar_scale.h"
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/spoils_pool.h"
#include "ships/unit_create.h"
#include "ships/unit_popup.h"
#include "tests/game/battle_world_fixture.h"
#include "tests/support/diagnostic_capture.h"
#include "tests/support/fuzz_seed.h"
#include "tests/support/rebuilt_save_words.h"
#include "tests/support/save_world.h"
#include "tests/support/scratch_surface.h"
#include "tests/support/ship_contacts.h"

namespace {
constexpr uint8_t kLandingStopPopup = 10;
constexpr size_t kSceneTown = 3;

void FillQuay() {
    const auto person = [](uint8_t kind, uint8_t secondKind) {
        WorldObject* unit = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(unit)->kind = kind;
        Land_AsUnit(unit)->secondKind = secondKind;
        Spoils_AddPerson(gDockPool, unit);
        return unit;
    };
    for (uint8_t kind = 1; kind <= 20; ++kind) person(kind, 0);
    person(3, 11);
    person(4, 12);
    Obj_Destroy(person(11, 0));
    for (int boat = 0; boat < 2; ++boat) Spoils_AddBoat(gDockPool);
}

// The land units show the looks a load gives them again.
void RestoreUnitLooks() {
    for (WorldObject* unit = gObjectTypes[OBJ_LAND_UNIT].first; unit; unit = unit->nextOfType)
        Unit_RestoreAnimation(unit);
}

// A load gives every creature on the shore a new random animation from its first frame, so the
// saves are compared with the creatures' animations set aside; each must have been given one.
void SetCreatureLooksAside() {
    for (WorldObject* creature = gObjectTypes[OBJ_CREATURE].first; creature; creature = creature->nextOfType) {
        ASSERT_NE(creature->anim.anim, nullptr);
        EXPECT_EQ(creature->anim.frame, creature->anim.anim->firstChild);
        creature->anim = AnimPlayer{};
    }
}

class BattleSaveTest : public BattleWorldTest {
protected:
    ~BattleSaveTest() override {
        gBattleSaveState.nextUnitPicks.fill(ObjRef{});
        gBattleSaveState.boatDialogWord = 0;
        gLandBattle = LandBattleState{};
        Nav_LoadTownApproach(-1);
        gTownScene = TownSceneState{};
        gLoadedTown = -1;
    }

    // A town's scene stands in the battle; the load reads its way in again.
    void StandBeforeTown() {
        gDate.year = 1650;
        gLoadedTown = kSceneTown;
        std::vector<NavNode> approach(3);
        for (int32_t i = 0; i < 3; ++i) approach[static_cast<size_t>(i)].index = i;
        folder.write(std::string("data/nr/") + gTownFileNames[kSceneTown] + "_1624S.nf", Nav_EncodeNodeFile(approach));
    }

    ScopedScratchSurface groundMap;
};

TEST_F(BattleSaveTest, SaveLoadSaveOnTheBattleScreenGivesTheSameBytes) {
    const SaveWorld world = BuildSaveWorld();
    ShipObject* enemy = Ship_Create(CLASS_BRIG, 3);
    enemy->header.x = world.flagship->header.x + 3000;
    enemy->header.y = world.flagship->header.y;
    for (ShipObject* ship : {world.flagship, world.escort, enemy}) ship->header.flags |= OF_NEAR;
    FillQuay();
    EnterBattle();
    gRadarScale = 256;
    StandBeforeTown();
    Order_PushAttack(world.flagship, enemy, kFireAtWill, 0, 1, ORDER_ATTACK);
    Order_PushAttack(enemy, world.flagship, kFireAtWill, 0, 1, ORDER_ATTACK);
    Ship_OpenPopup(world.escort, POPUP_NO_SAILORS, 0);
    Ship_OpenPopup(world.flagship, kLandingStopPopup, 0);
    ASSERT_EQ(Battle_UnitPopupKind(&world.flagship->popup), kLandingStopPopup);
    RefreshShipContacts();
    // The three picks name pirates ashore, the boat dialog's word is carried as it stands.
    std::array<WorldObject*, 3> picked{};
    for (size_t i = 0; i < picked.size(); ++i) {
        picked[i] = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(picked[i])->kind = static_cast<uint8_t>(13 + i);
        gBattleSaveState.nextUnitPicks[i] = Obj_MakeRef(picked[i]);
    }
    gBattleSaveState.boatDialogWord = 0xA5C3E1F7;
    // A guard post linked from a hub that stands as its back link; the town's bell has rung.
    Beacon* post = Land_AsBeacon(Obj_Create(OBJ_BEACON));
    Beacon* hub = Land_AsBeacon(Obj_Create(OBJ_BEACON));
    post->kind = 1;
    post->demand = 10;
    hub->kind = 21;
    hub->links[2] = Obj_MakeRef(&post->header);
    post->backLinks[2] = Obj_MakeRef(&hub->header);
    gTownScene.alarmRaised = 1;
    gTownScene.bellDelay = 37;
    RestoreUnitLooks();

    ASSERT_EQ(Save_Write(Save_SlotPath(2), "Partie", "Combat"), 0);
    std::vector<uint8_t> first = folder.read("SavedGames/02.sav");
    ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0);
    ASSERT_EQ(gScreenId.load(), uint32_t{SCREEN_BATTLE});
    EXPECT_EQ(gRadarScale, 256) << "a restore keeps the saved scale";
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    ASSERT_NE(flagship, nullptr);
    EXPECT_EQ(Battle_UnitPopupKind(&flagship->popup), kLandingStopPopup);
    EXPECT_EQ(gLoadedTown, kSceneTown);
    EXPECT_EQ(gTownApproach.size(), 3u);
    for (size_t i = 0; i < picked.size(); ++i) {
        const WorldObject* pick = Obj_Resolve(gBattleSaveState.nextUnitPicks[i]);
        ASSERT_NE(pick, nullptr) << i;
        EXPECT_EQ(pick->type, uint32_t{OBJ_LAND_UNIT}) << i;
        EXPECT_EQ(Land_AsUnit(pick)->kind, 13 + i) << i;
    }
    EXPECT_EQ(&gWeaponGroupPick, &gBattleSaveState.nextUnitPicks[0]);
    EXPECT_EQ(&gOfficerPick, &gBattleSaveState.nextUnitPicks[2]);
    EXPECT_EQ(gBattleSaveState.boatDialogWord, 0xA5C3E1F7u);
    EXPECT_EQ(gTownScene.alarmRaised, 1);
    EXPECT_EQ(gTownScene.bellDelay, 37);
    std::array<Beacon*, 22> markers{};
    for (WorldObject* o = gObjectTypes[OBJ_BEACON].first; o; o = o->nextOfType) {
        markers[static_cast<size_t>(Land_AsBeacon(o)->kind)] = Land_AsBeacon(o);
    }
    ASSERT_NE(markers[1], nullptr);
    ASSERT_NE(markers[21], nullptr);
    EXPECT_EQ(markers[1]->demand, 10);
    EXPECT_EQ(Obj_Resolve(markers[21]->links[2]), &markers[1]->header);
    EXPECT_EQ(Obj_Resolve(markers[1]->backLinks[2]), &markers[21]->header);
    SetCreatureLooksAside();
    std::vector<uint8_t> second = Save_Encode("Partie", "Combat");
    MaskRebuiltWords(first);
    MaskRebuiltWords(second);
    // The quay's dead prisoner went into the first save as -1 and was dropped by the load: the
    // saves agree up to the quay's prisoner count, and the second is one id shorter.
    const size_t firstDifference = static_cast<size_t>(
        std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first - first.begin());
    ASSERT_LT(firstDifference, first.size());
    ASSERT_LE(firstDifference + 4, second.size());
    EXPECT_EQ(Wire_LoadU32(first.data() + firstDifference), 3u) << "at " << firstDifference;
    EXPECT_EQ(Wire_LoadU32(second.data() + firstDifference), 2u) << "at " << firstDifference;
    EXPECT_EQ(second.size() + 4, first.size());
    ASSERT_EQ(Save_Write(Save_SlotPath(3), "Partie", "Combat"), 0);
    SeedFuzzCorpus(folder.read("SavedGames/03.sav"), "battle_screen.sav");
    ASSERT_EQ(Save_Read(Save_SlotPath(3)), 0);
    SetCreatureLooksAside();
    std::vector<uint8_t> third = Save_Encode("Partie", "Combat");
    MaskRebuiltWords(third);
    ASSERT_EQ(second.size(), third.size());
    for (size_t i = 0; i < second.size(); ++i) ASSERT_EQ(second[i], third[i]) << "at " << i;
}

// A load brings the battle screen up with new radar pictures: they are drawn whole even when the
// view comes back to where the radar last stood, as it does when the same save is loaded again.
TEST_F(BattleSaveTest, ALoadedBattleDrawsItsRadarWhole) {
    BuildSaveWorld();
    EnterBattle();
    ASSERT_EQ(Save_Write(Save_SlotPath(2), "Partie", "Combat"), 0);
    for (int load = 0; load < 2; ++load) {
        ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0) << load;
        ASSERT_NE(gRadarLand, nullptr);
        ptrdiff_t blank = 0;
        for (int32_t y = 0; y < kRadarSide; ++y) {
            const auto row = gRadarLand->memory.begin() + static_cast<ptrdiff_t>(y) * gRadarLand->pitch;
            blank += std::count(row, row + kRadarSide, 0);
        }
        EXPECT_EQ(blank, 0) << "load " << load << " left the radar blank";
    }
}

// A pick is a land unit: a save whose landing-group pick names a ship is refused with one line,
// before the running battle changes.
TEST_F(BattleSaveTest, APickNamingAShipIsRefused) {
    const SaveWorld world = BuildSaveWorld();
    EnterBattle();
    // The writer checks what it wrote, so the hostile file is made from its bytes.
    gLandingGroupPick = Obj_MakeRef(&world.escort->header);
    folder.write("SavedGames/04.sav", Save_Encode("Partie", "Combat"));
    gLandingGroupPick = {};
    DiagnosticCapture capture;
    EXPECT_NE(Save_Read(Save_SlotPath(4)), 0);
    EXPECT_EQ(capture.Finish(), "Refused save file " + Save_SlotPath(4) +
                                    ": section 19, a next-unit pick names an object that is no land unit\n");
    EXPECT_EQ(Obj_Resolve(gLandingGroupPick), nullptr);
    EXPECT_EQ(gScreenId.load(), uint32_t{SCREEN_BATTLE});
}

// A landing ashore: boats at two places, a cannon with its crew, a pirate looting a house with a
// captive in tow, the town's counts and a town dialog open.
struct LandingAshore {
    LandUnit* cannon;
    LandUnit* gunner;
    LandUnit* looter;
    LandUnit* captive;
    Building* house;
};

// A house on fire by a wall: two doors, a blocked area, three fire points and a half-run collapse.
void BurningHouse(Building& house) {
    house.buildingType = 8;
    house.number = 14;
    house.layoutAngle = -1.25;
    house.doors = new DoorPoint[2]{{4300, 5100, 0}, {4350, 5160, 0}};
    house.doorExtra = new uint8_t[32]{};
    house.doorExtra[17] = 0x33;
    house.doorCount = 2;
    house.blockedPolygons = new DoorPoint[1]{{4250, 5050, 0}};
    house.blockedExtra = new uint8_t[16]{};
    house.blockedCount = 1;
    house.kPoint[0] = 4320;
    house.passagePoint[1] = 5190;
    house.firePoints = new FirePoint[4]{{3, 3.5f, 0, 4310, 5090, 0, 12}, {1, 1.25f, 7, 4330, 5110, 0, 40}, {}};
    house.firePoints[2].bearing = 255;
    house.firePointCount = 3;
    house.damage = 40;
    house.fireAlarm = 1;
    Building* wall = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    wall->buildingType = 45;
    wall->wallNeighbours[1] = Obj_MakeRef(&house.header);
    house.wallNeighbours[0] = Obj_MakeRef(&wall->header);
    // A scene's buildings carry the looks of their types, as the load gives them again.
    Scene_LoadObjectLook(&house.header);
    Scene_LoadObjectLook(&wall->header);
}

LandingAshore LandParty() {
    LandingAshore shore{};
    WorldObject* house = Obj_Create(OBJ_BUILDING);
    shore.house = Land_AsBuilding(house);
    shore.house->moneyLoot = 700;
    shore.house->jewelLoot = 300;
    shore.house->lootCountdown = 37;
    shore.house->piratesInside = 1;
    shore.house->townPeopleInside = 2;
    shore.house->strength = 125;
    BurningHouse(*shore.house);
    shore.cannon = Unit_Create(18, 4000, 5000, 24, true, 0, nullptr);
    shore.gunner = Unit_Create(13, 4100, 5000, 25, true, 0, nullptr);
    shore.looter = Unit_Create(13, 4200, 5100, 27, true, 0, nullptr);
    shore.captive = Unit_Create(4, 4200, 5200, 25, true, 1, nullptr);
    shore.cannon->crew[0] = Obj_MakeRef(&shore.gunner->carried.header);
    for (size_t place : {0, 1, 3}) shore.cannon->crewPlaces[place] = 1;
    shore.cannon->boatGroup = 3;
    shore.cannon->holdFire = 1;
    shore.gunner->crew[0] = Obj_MakeRef(&shore.cannon->carried.header);
    shore.gunner->boatGroup = 3;
    shore.gunner->holdPosition = 1;
    shore.gunner->maxStamina = 42.5f;
    shore.gunner->stamina = 17.75f;
    LandUnit& looter = *shore.looter;
    looter.boatGroup = 5;
    looter.target = Obj_MakeRef(house);
    looter.buildingIn = looter.buildingToEnter = Obj_MakeRef(&shore.house->header);
    looter.insideBuilding = looter.enteringBuilding = 1;
    looter.money = 1500;
    looter.jewels = 2500;
    looter.leadsPrisoners = looter.cutlassOnly = looter.charge = 1;
    looter.waitCountdown = 20;
    looter.flightLength = 31.25;  // a double in the record
    looter.sightRange = 4480;
    looter.fuseMark = 1;
    looter.route = new RoutePoint[3]{{4300, 5100, 0}, {4400, 5150, 8}, {4500, 5200, 16}};
    looter.routeSteps = 3;
    looter.routeStep = 1;
    gLandBattle.namedPersons = gLandBattle.lastNamedPerson = shore.gunner;
    gLandBattle.namedPersonCount = 1;
    gLandBattle.unitCapacity = 500;
    shore.captive->leader = Obj_MakeRef(&looter.carried.header);
    shore.captive->ledAsPrisoner = shore.captive->surrendered = 1;
    shore.captive->walking = 1;
    shore.captive->backToChest = 1;

    gLandBattle.landingTotals = {30, 10, 4, 6, 2, 9, 3};
    gLandBattle.fleetCounts = {40, 12, 5, 8, 4, 10, 3};
    gLandBattle.landingMunitions = 10000;
    gLandBattle.shoreCounts = {20, 5, 2, 3, 1, 4, 2};
    gLandBattle.landingGroupCounts = {2, 1, 0, 0, 1, 0, 0};
    gLandBattle.usablePlaces = {3,
                                5,
                                kNoLandingPlace,
                                kNoLandingPlace,
                                kNoLandingPlace,
                                kNoLandingPlace,
                                kNoLandingPlace,
                                kNoLandingPlace,
                                kNoLandingPlace,
                                kNoLandingPlace,
                                kNoLandingPlace,
                                kNoLandingPlace};
    for (size_t place : {3, 5}) {
        LandingBoatGroup& boat = gLandBattle.boats[place];
        boat.counts = {10, 3, 1, 2, 1, 2, 1};
        boat.x = 4000 + static_cast<int32_t>(place) * 100;
        boat.y = 5000;
        boat.z = 64;
        boat.shownItem = kLandMuskets;
        boat.landIt = 1;
        boat.men = 20;
    }
    gLandBattle.liveCounts[1] = 12;
    gLandBattle.startCounts[1] = 18;
    gLandBattle.lowestPlace = 3;
    gLandBattle.offerAnswer = 1;
    gLandBattle.carried875 = 0x5A;  // bytes nobody reads yet travel as they stand
    gLandBattle.frozen = 1;
    return shore;
}

const LandUnit* FindUnit(uint8_t kind, int32_t x) {
    for (WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first; object; object = object->nextOfType) {
        const LandUnit* unit = Land_AsUnit(object);
        if (unit->kind == kind && object->x == x) return unit;
    }
    return nullptr;
}

std::vector<size_t> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::vector<size_t> at;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) at.push_back(i);
    return at;
}

TEST_F(BattleSaveTest, ALandingAshoreComesBackAsSavedWithNoTownDialogOpen) {
    BuildSaveWorld();
    EnterBattle();
    StandBeforeTown();
    LandParty();
    RestoreUnitLooks();

    ASSERT_EQ(Save_Write(Save_SlotPath(2), "Partie", "Debarquement"), 0);
    std::vector<uint8_t> first = folder.read("SavedGames/02.sav");
    gTownScene.bombarded = 1;  // played on after the save
    ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0);
    EXPECT_EQ(gLandBattleFrozen, 0) << "the units ashore move again";
    EXPECT_EQ(gTownScene.bombarded, 0) << "the load does not depend on what was played before it";
    EXPECT_EQ(gLandBattle.landingMunitions, 10000);
    EXPECT_EQ(gLandBattle.boats[5].x, 4500);
    EXPECT_EQ(gLandBattle.boats[3].landIt, 1);
    EXPECT_EQ(gLandBattle.lowestPlace, 3);
    const LandUnit* cannon = FindUnit(18, 4000);
    const LandUnit* gunner = FindUnit(13, 4100);
    const LandUnit* looter = FindUnit(13, 4200);
    const LandUnit* captive = FindUnit(4, 4200);
    ASSERT_TRUE(cannon && gunner && looter && captive);
    EXPECT_EQ(Obj_Resolve(cannon->crew[0]), &gunner->carried.header);
    EXPECT_EQ(Obj_Resolve(gunner->crew[0]), &cannon->carried.header);
    EXPECT_EQ(gunner->stamina, 17.75f);
    EXPECT_EQ(Obj_Resolve(captive->leader), &looter->carried.header);
    Building* house = Land_AsBuilding(Obj_Resolve(looter->buildingIn));
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(Obj_Resolve(looter->buildingToEnter), &house->header);
    EXPECT_EQ(Obj_Resolve(looter->target), &house->header);
    EXPECT_EQ(house->moneyLoot, 700);
    EXPECT_EQ(house->lootCountdown, 37);
    ASSERT_EQ(house->doorCount, 2);
    EXPECT_EQ(house->doors[1].y, 5160);
    EXPECT_EQ(house->doorExtra[17], 0x33);
    ASSERT_EQ(house->blockedCount, 1);
    EXPECT_EQ(house->blockedPolygons[0].x, 4250);
    ASSERT_EQ(house->firePointCount, 3);
    EXPECT_EQ(house->firePoints[1].progress, 1.25f);
    EXPECT_EQ(house->firePoints[1].ignitionDelay, 7);
    EXPECT_EQ(house->firePoints[2].bearing, 255);
    EXPECT_EQ(house->layoutAngle, -1.25);
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_TRUE(Bldg_GetEntryPoint(house, &x, &y));
    EXPECT_EQ(x, 4320);
    const WorldObject* wall = Obj_Resolve(house->wallNeighbours[0]);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(Obj_Resolve(Land_AsBuilding(wall)->wallNeighbours[1]), &house->header);
    EXPECT_EQ(looter->money + looter->jewels, 4000);
    EXPECT_EQ(looter->boatGroup, 5);
    EXPECT_EQ(looter->flightLength, 31.25);
    ASSERT_EQ(looter->routeSteps, 3);
    ASSERT_NE(looter->route, nullptr);
    EXPECT_EQ(looter->routeStep, 1);
    EXPECT_EQ(looter->route[2].x, 4500);
    EXPECT_EQ(looter->route[1].z, 8);
    EXPECT_EQ(gLandBattle.namedPersons, gunner);
    EXPECT_EQ(gLandBattle.lastNamedPerson, gunner);
    EXPECT_EQ(gLandBattle.namedPersonCount, 1);
    EXPECT_EQ(gLandBattle.unitCapacity, 500);
    EXPECT_EQ(gUnitKindCount[kUnitCannon], 1) << "the loaded units are counted by kind";

    SetCreatureLooksAside();
    std::vector<uint8_t> second = Save_Encode("Partie", "Debarquement");
    MaskRebuiltWords(first);
    MaskRebuiltWords(second);
    ASSERT_EQ(first.size(), second.size());
    // The one byte apart is the frozen byte of the state block, found by its saved image.
    const std::vector<size_t> apart = Differences(first, second);
    ASSERT_EQ(apart.size(), 1u);
    Writer block;
    Layout_Encode(kSavedLandBattleLayout, &gLandBattle, block, {});
    const auto found = std::search(second.begin(), second.end(), block.data().begin(), block.data().end());
    ASSERT_NE(found, second.end());
    EXPECT_EQ(apart[0], static_cast<size_t>(found - second.begin()) + 874);
    EXPECT_EQ(first[apart[0]], 1);

    ASSERT_EQ(Save_Write(Save_SlotPath(3), "Partie", "Debarquement"), 0);
    SeedFuzzCorpus(folder.read("SavedGames/03.sav"), "landing_ashore.sav");
    ASSERT_EQ(Save_Read(Save_SlotPath(3)), 0);
    SetCreatureLooksAside();
    std::vector<uint8_t> third = Save_Encode("Partie", "Debarquement");
    MaskRebuiltWords(third);
    EXPECT_TRUE(Differences(second, third).empty());
    EXPECT_EQ(second.size(), third.size());
}

// The town's set-up that a load runs ends any fight ashore: a battle saved with men ashore fights
// on (the battle step weighs the town's morale again), one without stays a battle at sea. The
// bombarded town, which no save keeps, is not carried over from the game the load replaces.
TEST_F(BattleSaveTest, ALoadedBattleFightsAshoreOnlyWithMenAshoreAndItsTownUnbombarded) {
    BuildSaveWorld();
    EnterBattle();
    StandBeforeTown();
    struct Case {
        std::array<int16_t, 7> groups;
        uint8_t fightActive;
    };
    for (const Case& c : {Case{{0, 2, 0, 0, 0, 0, 0}, 1}, Case{{}, 0}}) {
        SCOPED_TRACE(c.fightActive ? "men ashore" : "nobody ashore");
        gLandBattle.landingGroupCounts = c.groups;
        gLandFightActive = 1;
        ASSERT_EQ(Save_Write(Save_SlotPath(2), "Partie", "Debarquement"), 0);
        gTownScene.bombarded = 1;
        ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0);
        ASSERT_EQ(gScreenId.load(), uint32_t{SCREEN_BATTLE});
        EXPECT_EQ(Land_HasLandingParty(), c.fightActive == 1);
        EXPECT_EQ(gLandFightActive, c.fightActive);
        EXPECT_EQ(gTownScene.bombarded, 0);
    }
}

// The save does not carry the town's destruction total: the load weighs it again from the
// buildings fallen since the town was loaded, not from what the game it replaces had weighed.
TEST_F(BattleSaveTest, ALoadedTownWeighsItsDestructionByTheBuildingsFallenThisVisit) {
    BuildSaveWorld();
    EnterBattle();
    StandBeforeTown();
    constexpr uint32_t kHouseType = 12;
    const auto house = [](uint8_t destroyed, uint8_t loadedDamaged) {
        Building* building = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        building->buildingType = kHouseType;
        building->destroyed = destroyed;
        building->loadedDamaged = loadedDamaged;
    };
    house(1, 0);  // fell in this battle
    house(1, 1);  // a ruin already when the town was loaded
    house(0, 0);
    gLandBattle.destructibleCount = 4;
    const int32_t oneFallen = Land_BuildingTypeRow(kHouseType).weight * 25;
    ASSERT_GT(oneFallen, 0);
    gTownDestruction.total = static_cast<int16_t>(oneFallen);
    ASSERT_EQ(Save_Write(Save_SlotPath(2), "Partie", "Debarquement"), 0);
    gTownDestruction.total = 1234;
    ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0);
    EXPECT_EQ(gTownDestruction.total, oneFallen);
}

// Landing places, the lowest place, a boat's shown item and a man's boat group that no landing
// has are kept as saved: the landing code bounds them when it reads them.
TEST_F(BattleSaveTest, LandingNumbersOutOfRangeLoadAsSaved) {
    BuildSaveWorld();
    EnterBattle();
    LandingAshore shore = LandParty();
    gLandBattle.usablePlaces[0] = 200;
    gLandBattle.usablePlaces[11] = 77;
    gLandBattle.lowestPlace = 77;
    gLandBattle.boats[3].shownItem = 200;
    gLandBattle.boats[11].shownItem = 77;
    shore.looter->boatGroup = 200;

    ASSERT_EQ(Save_Write(Save_SlotPath(2), "Partie", "Debarquement"), 0);
    ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0);
    ASSERT_EQ(gScreenId.load(), uint32_t{SCREEN_BATTLE});
    EXPECT_EQ(gLandBattle.usablePlaces[0], 200);
    EXPECT_EQ(gLandBattle.usablePlaces[11], 77);
    EXPECT_EQ(gLandBattle.lowestPlace, 77);
    EXPECT_EQ(gLandBattle.boats[3].shownItem, 200);
    EXPECT_EQ(gLandBattle.boats[11].shownItem, 77);
    const LandUnit* looter = FindUnit(13, 4200);
    ASSERT_NE(looter, nullptr);
    EXPECT_EQ(looter->boatGroup, 200);
}

// A land unit's links name the type the land battle reads them as: a save naming another type
// there is refused with one line, before the running battle changes.
TEST_F(BattleSaveTest, ALandUnitLinkNamingAnotherTypeIsRefused) {
    const SaveWorld world = BuildSaveWorld();
    EnterBattle();
    LandingAshore shore = LandParty();
    WorldObject* ship = &world.escort->header;
    WorldObject* unit = &shore.gunner->carried.header;
    struct Case {
        const char* what;
        WorldObject* named;
        void (*link)(LandingAshore&, WorldObject*);
    };
    const Case cases[] = {
        {"a leader names a building", &shore.house->header,
         [](LandingAshore& at, WorldObject* named) { at.captive->leader = Obj_MakeRef(named); }},
        {"a crewman names a ship", ship,
         [](LandingAshore& at, WorldObject* named) { at.cannon->crew[2] = Obj_MakeRef(named); }},
        {"the building it is in names a unit", unit,
         [](LandingAshore& at, WorldObject* named) { at.looter->buildingIn = Obj_MakeRef(named); }},
        {"the building to enter names a ship", ship,
         [](LandingAshore& at, WorldObject* named) { at.looter->buildingToEnter = Obj_MakeRef(named); }},
        {"the target names a ship", ship,
         [](LandingAshore& at, WorldObject* named) { at.looter->target = Obj_MakeRef(named); }},
        {"a near building names a unit", unit,
         [](LandingAshore& at, WorldObject* named) { at.looter->nearBuildings[3] = Obj_MakeRef(named); }},
        {"the home beacon names a building", &shore.house->header,
         [](LandingAshore& at, WorldObject* named) { at.looter->homeBeacon = Obj_MakeRef(named); }},
        {"the next named person names a ship", ship,
         [](LandingAshore& at, WorldObject* named) { at.looter->nextNamed = reinterpret_cast<LandUnit*>(named); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The writer checks what it wrote, so the hostile file is made from its bytes.
        test.link(shore, test.named);
        folder.write("SavedGames/04.sav", Save_Encode("Partie", "Debarquement"));
        test.link(shore, nullptr);
        DiagnosticCapture capture;
        EXPECT_NE(Save_Read(Save_SlotPath(4)), 0);
        EXPECT_EQ(capture.Finish(),
                  "Refused save file " + Save_SlotPath(4) +
                      ": section 8, a land unit's link names an object of another type or its ship is not its "
                      "carrier\n");
        EXPECT_EQ(gLandBattleFrozen, 1) << "the running battle is untouched";
    }
}

// A wall's neighbour is a building: a file naming a unit there is refused with one line.
TEST_F(BattleSaveTest, AWallNeighbourNamingAUnitIsRefused) {
    BuildSaveWorld();
    EnterBattle();
    LandingAshore shore = LandParty();
    shore.house->wallNeighbours[1] = Obj_MakeRef(&shore.gunner->carried.header);
    folder.write("SavedGames/04.sav", Save_Encode("Partie", "Debarquement"));
    DiagnosticCapture capture;
    EXPECT_NE(Save_Read(Save_SlotPath(4)), 0);
    EXPECT_EQ(capture.Finish(),
              "Refused save file " + Save_SlotPath(4) + ": section 8, a building's wall neighbour is no building\n");
    EXPECT_EQ(shore.house->doorCount, 2) << "the running battle is untouched";
}

// A unit's route step lies within its route; a file saying otherwise is refused with one line.
TEST_F(BattleSaveTest, ARouteStepPastTheRouteIsRefused) {
    BuildSaveWorld();
    EnterBattle();
    LandingAshore shore = LandParty();
    shore.looter->routeStep = 4;
    folder.write("SavedGames/04.sav", Save_Encode("Partie", "Debarquement"));
    shore.looter->routeStep = 1;
    DiagnosticCapture capture;
    EXPECT_NE(Save_Read(Save_SlotPath(4)), 0);
    EXPECT_EQ(capture.Finish(),
              "Refused save file " + Save_SlotPath(4) + ": section 8, a land unit's route step is outside its route\n");
}

// The battle section's landing-party block holds nothing: written as zeros, whatever an older
// file holds there is not read.
TEST_F(BattleSaveTest, TheLandingPartyBlockIsWrittenAsZerosAndNotRead) {
    BuildSaveWorld();
    EnterBattle();
    gBattleSaveState.boatDialogWord = 0xA5C3E1F7;
    std::vector<uint8_t> file = Save_Encode("Partie", "Combat");
    const uint8_t word[] = {0xF7, 0xE1, 0xC3, 0xA5};
    const auto at = std::search(file.begin(), file.end(), std::begin(word), std::end(word));
    ASSERT_NE(at, file.end());
    ASSERT_GE(at - file.begin(), static_cast<ptrdiff_t>(kLandingPartySize));
    const auto block = at - static_cast<ptrdiff_t>(kLandingPartySize);
    EXPECT_TRUE(std::all_of(block, at, [](uint8_t byte) { return byte == 0; }));
    std::fill(block, at, uint8_t{0xAB});
    folder.write("SavedGames/04.sav", file);
    ASSERT_EQ(Save_Read(Save_SlotPath(4)), 0);
    EXPECT_EQ(gBattleSaveState.boatDialogWord, 0xA5C3E1F7u);
    const std::vector<uint8_t> again = Save_Encode("Partie", "Combat");
    const auto againAt = std::search(again.begin(), again.end(), std::begin(word), std::end(word));
    ASSERT_NE(againAt, again.end());
    EXPECT_TRUE(std::all_of(againAt - static_cast<ptrdiff_t>(kLandingPartySize), againAt,
                            [](uint8_t byte) { return byte == 0; }));
}
}  // namespace
