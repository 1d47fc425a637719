// A land battle at its busiest: a demo town loaded from the demo folder as the battle screen loads
// it, 300 units in the fight (150 of the town: soldiers, officers, armed townsmen and archers among
// the natives; 150 of the landing party: muskets, pistols, grenades, cutlasses, kegs, guns and
// officers), ship shells over the town and a lit keg, while the sea world's fleets (the shared ships
// world, bench_ships_world.h) keep their captains and officers aboard as inactive persons in the
// same object chain. All of it is built from a fixed seed outside the timing and built again every
// round, so that the timed steps stay mid-fight. The step (every object's update, no drawing) is
// reported as a share of the 50 ms frame (the aim: at most 10 % on one core); beside it the share
// of the step the units' scans (threats and friends, once every sixteen steps each) take. A second
// run weighs the town's morale every frame (as after the first death) with 32 of the player's ships
// near and the mortars of both towers firing at them; the morale's own share stands beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_banks.h"
#include "battle/battle_ships.h"
#include "bench/bench_ships_world.h"
#include "economy/demo_world.h"
#include "economy/econ_tables.h"
#include "economy/ship_tables.h"
#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/display_device.h"
#include "engine/platform/surface.h"
#include "landbattle/town_damage.h"
#include "landbattle/unit_looks.h"
#include "landbattle/unit_projectiles.h"
#include "landbattle/unit_tick.h"
#include "runtime/building_outlines.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "runtime/screen_state.h"
#include "runtime/terrain_map.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "seamap/terrain.h"
#include "ships/land_landing.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/town_scene.h"
#include "ships/unit_kinds.h"
#include "ships/unit_shells.h"
#include "tools/demo_battle.h"
#include "tools/demo_economy.h"
#include "tools/demo_land.h"
#include "tools/demo_people_art.h"
#include "tools/demo_town_routes.h"
#include "tools/demo_town_scene.h"

namespace {
constexpr double kFrameSeconds = 0.050;
constexpr int32_t kTown = 75;  // Tortuga, one of the demo towns with a battlefield
constexpr uint32_t kSeed = 39;
constexpr int32_t kUnitsPerSide = 150;
constexpr int32_t kWarmUpSteps = 24;  // every unit has looked round once, most twice
constexpr int32_t kRoundSteps = 24;   // timed steps before the fight is built again
constexpr int32_t kScanEvery = 16;    // a unit looks round once every sixteen steps
constexpr int32_t kPartyDistance = 2'500;
constexpr int32_t kFleetOffshore = 9'000;
constexpr int32_t kShipShells = 2;
constexpr int32_t kShellsBehindTown = 5'000;  // the ships aim over the defenders' heads
constexpr int32_t kShellSpread = 1'000;
constexpr int32_t kKegOnTheFlank = 6'000;  // its blast reaches the nearest men only
constexpr int32_t kOfficersPerPlayerShip = 3;
constexpr uint8_t kFallbackTownSide = 2;
// With the town's morale: the player's ships near the town, in a row off the beach south of both
// mortar towers (their mortars face south-east, south and south-west), within a ball's reach.
constexpr size_t kShipsNear = 32;
constexpr int32_t kShipRowSouth = 26'000;
constexpr int32_t kShipRowWest = -9'000;
constexpr int32_t kShipSpacing = 600;
constexpr int32_t kTerrainSide = 640;   // the battle screen's terrain-code map
constexpr uint8_t kDryGround = 5 << 3;  // a terrain code of dry, flat, walkable ground

struct Group {
    uint8_t kind;
    uint8_t weapon;
    int32_t count;
};

// The town's defenders beside those its own troop and marker files bring; the last group takes
// what is left of the 150.
constexpr std::array<Group, 7> kTownGroups{{{kUnitSoldierOfficer, kWeaponCutlass, 6},
                                            {kUnitNativeRegular, kWeaponArrow, 30},
                                            {kUnitNativeRegular, kWeaponSpear, 10},
                                            {kUnitCivilianMan, kWeaponCutlass, 20},
                                            {kUnitSoldierRegular, kWeaponGrenade, 6},
                                            {kUnitSoldierRegular, kWeaponPistol, 10},
                                            {kUnitSoldierRegular, kWeaponMusket, 0}}};
// The landing party as the boats put it ashore; the cutlass men make up the 150.
constexpr std::array<Group, 8> kPartyGroups{{{kUnitCannon, kWeaponCannonBall, 3},
                                             {kUnitPirateGreen, kWeaponPowder, 4},
                                             {kUnitPirateGreen, kWeaponGrenade, 20},
                                             {kUnitPirateGreen, kWeaponPistol, 20},
                                             {kUnitPirateGreen, kWeaponMusket, 50},
                                             {kUnitPirateOfficer, kWeaponCutlass, 3},
                                             {kUnitPirateCaptain, kWeaponCutlass, 1},
                                             {kUnitPirateGreen, kWeaponCutlass, 0}}};

bool IsFighter(const LandUnit* unit) { return unit->active && !unit->deadMark && unit->kind <= kUnitCannon; }

struct SideCounts {
    int32_t town = 0;
    int32_t party = 0;
    int32_t projectiles = 0;  // grenades and arrows in hand or flying, shells, kegs, fuses, blasts
    int32_t inFlight = 0;     // of those, what flies or goes off
    int32_t persons = 0;      // inactive, aboard the ships
};

SideCounts CountUnits() {
    SideCounts counts;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
        const LandUnit* unit = Land_AsUnit(o);
        if (o->flags & OF_CARRIED) {
            counts.persons += !unit->active;
        } else if (unit->kind > kUnitCannon) {
            ++counts.projectiles;
            const bool lies = unit->kind == kUnitMissionItem || unit->kind == kWeaponPowder;
            counts.inFlight += unit->active && !lies;
        } else if (IsFighter(unit)) {
            ++(o->side == kSidePlayer ? counts.party : counts.town);
        }
    }
    return counts;
}

std::vector<LandUnit*> Fighters() {
    std::vector<LandUnit*> units;
    for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
        if (IsFighter(Land_AsUnit(o))) units.push_back(Land_AsUnit(o));
    return units;
}

// The demo folder's battlefield files: the demo world's town coordinates, the towns' layouts,
// markers, troops and street networks, their buildings' looks and outlines, the people and the
// battle screen's banks. Written once per run; the tables the world's writer fills are put back.
std::filesystem::path DemoFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brinemark_land_battle_bench_" + std::to_string(::getpid()));
    return folder;
}

bool WriteDemoFiles() {
    const ShipGenTables shipTables = gShipTables;
    const auto iconPositions = gTownIconPos;
    const auto orientations = gOrientationTable;
    const auto icons = gWhichIcon;
    const bool written = Econ_WriteDemoWorld() && DemoLand_WriteFiles() && DemoTownRoutes_WriteFiles() &&
                         DemoTownScene_WriteFiles() && DemoPeople_WriteFiles() && DemoBattle_WriteFiles();
    gShipTables = shipTables;
    gTownIconPos = iconPositions;
    gOrientationTable = orientations;
    gWhichIcon = icons;
    return written;
}

// The folder goes with the run.
struct DemoFiles {
    DemoFiles() {
        std::filesystem::remove_all(DemoFolder());
        std::filesystem::create_directories(DemoFolder());
        File_SetGameFolder(DemoFolder());
        written = WriteDemoFiles();
    }
    ~DemoFiles() { std::filesystem::remove_all(DemoFolder()); }
    DemoFiles(const DemoFiles&) = delete;
    DemoFiles& operator=(const DemoFiles&) = delete;
    bool written = false;
};

bool WriteDemoFolderOnce() {
    static const DemoFiles files;
    return files.written;
}

// The globals the battle changes, kept to be put back.
struct SavedGlobals {
    std::filesystem::path folder = File_GameFolder();
    std::array<TownRecord, kTownCount> towns = gTowns;
    std::array<TownYears, kTownCount> townYears = gTownYears;
    std::array<std::array<uint32_t, 3>, kTownCount> townIcons = gTownIconPos;
    CampaignState campaign = gCampaign;
    CampaignDate date = gDate;
    RuntimeHooks hooks = gRuntimeHooks;
    TownSceneState scene = gTownScene;
    LandBattleState landBattle = gLandBattle;
    SurfaceDesc terrain = gTerrainMapDesc;
    WorldRect terrainArea = gTerrainArea;
    Surface* groundMap = gScratchSurface;
    int32_t loadedTown = gLoadedTown;
    uint32_t screen = gScreenId.load();
    uint8_t sceneMode = gSceneMode;
    uint64_t stepCounter = gStepCounter.load();
    uint8_t fightActive = gLandFightActive;
    int32_t camera[4] = {gCameraX, gCameraY, gCameraGoalX, gCameraGoalY};

    void Restore() const {
        File_SetGameFolder(folder);
        gTowns = towns;
        gTownYears = townYears;
        gTownIconPos = townIcons;
        gCampaign = campaign;
        gDate = date;
        gRuntimeHooks = hooks;
        gTownScene = scene;
        gLandBattle = landBattle;
        gTerrainMapDesc = terrain;
        gTerrainArea = terrainArea;
        gScratchSurface = groundMap;
        gLoadedTown = loadedTown;
        gScreenId = screen;
        gSceneMode = sceneMode;
        gStepCounter = stepCounter;
        gLandFightActive = fightActive;
        gCameraX = camera[0];
        gCameraY = camera[1];
        gCameraGoalX = camera[2];
        gCameraGoalY = camera[3];
    }
};

class LandBattle {
public:
    LandBattle() : ships_(bench_world::Folder()) {
        ok = written_ && ships_.ok;
        if (!ok) return;
        File_SetGameFolder(DemoFolder());
        Land_InstallObjectCleanups();
        Unit_InstallSenses();
        Land_InstallKegPlacement();
        Terrain_InstallRuntimeHooks();
        Econ_ReadTownCoords(kTownCoordsPath);
        Econ_ReadTownIconPos(kTownIconPosPath);
        Outline_LoadAll();
        Battle_LoadBanks();
        // The scene stands where the sea map draws the town.
        town_ = {static_cast<int32_t>(gTownIconPos[kTown][0]), static_cast<int32_t>(gTownIconPos[kTown][1])};
        gDate.year = kDemoSnapshotYear;
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        LayDryGround();
        gScratchSurface = groundMap_;
        Render_CentreOnPoint(town_[0], town_[1]);
        gCameraX = gCameraGoalX;
        gCameraY = gCameraGoalY;
        PutPersonsAboard();
        BringTheFleetInshore();
        Battle_ResetShips();
        kept_ = {gTowns, gTownYears, gCampaign};
    }
    ~LandBattle() {
        if (gLoadedTown >= 0) Scene_UnloadTown();
        Battle_FreeBanks();
        Outline_FreeAll();
        Obj_DestroyAll();
        saved_.Restore();
        Surface_Release(groundMap_);
    }
    LandBattle(const LandBattle&) = delete;
    LandBattle& operator=(const LandBattle&) = delete;

    // The town weighs its morale every frame (as after the first death), 32 of the player's ships
    // lie near it and its mortars fire at them.
    void WeighTheMorale() {
        withMorale_ = true;
        size_t placed = 0;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o && placed < kShipsNear; o = o->nextOfType) {
            o->side = kSidePlayer;
            o->x = town_[0] + kShipRowWest + static_cast<int32_t>(placed) * kShipSpacing;
            o->y = town_[1] + kShipRowSouth;
            o->flags = (o->flags | OF_ANCHORED) & ~OF_MOVING;
            o->speed = 0;
            ++placed;
        }
    }

    // The town as it stood, a fresh fight over it from the seed, and the warm-up steps that put
    // shots, grenades and arrows in the air.
    void Arm() {
        if (gLoadedTown >= 0) Scene_UnloadTown();
        File_Delete(Bldg_DamageFilePath(kTown));
        gTowns = kept_.towns;
        gTownYears = kept_.townYears;
        gCampaign = kept_.campaign;
        Rand_Seed(kSeed);
        gStepCounter = 0;
        gLoadedTown = kTown;
        Scene_LoadTown();
        SpawnTown();
        SpawnParty();
        LightAKeg();
        FireShipShells();
        spawned = CountUnits();
        gLandFightActive = withMorale_ ? 1 : 0;
        gTownScene.bombarded = withMorale_ ? 1 : 0;
        for (int32_t step = 0; step < kWarmUpSteps; ++step) {
            Step();
            if (withMorale_) EvaluateMorale();
        }
        FireShipShells();
    }

    static void Step() {
        Render_ResetLists(false);
        Obj_UpdateAll();
        ++gStepCounter;
    }

    // The battle screen's evaluation after a death: every frame.
    static void EvaluateMorale() {
        gLandBattle.evaluateNow = 1;
        Land_EvaluateMorale();
    }

    bool WithMorale() const { return withMorale_; }

    bool ok = false;
    SideCounts spawned;

private:
    // The battle screen's terrain-code map around the town, all of it dry flat ground.
    void LayDryGround() {
        terrain_.assign(static_cast<size_t>(kTerrainSide) * kTerrainSide, kDryGround);
        gTerrainMapDesc = SurfaceDesc{kTerrainSide, kTerrainSide, kTerrainSide, 8, terrain_.data()};
        Terrain_PlaceArea(town_[0], town_[1]);
    }

    // A captain aboard every ship of the world, and officers aboard the player's.
    static void PutPersonsAboard() {
        std::vector<ShipObject*> fleet;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) fleet.push_back(Ship_From(o));
        for (ShipObject* ship : fleet) {
            const WorldObject& header = ship->header;
            const bool player = header.side == kSidePlayer;
            for (int32_t i = 0; i < (player ? 1 + kOfficersPerPlayerShip : 1); ++i) {
                const uint8_t kind = i == 0 ? kUnitPirateCaptain : kUnitPirateOfficer;
                PersonRecord record{};
                Person_SetName(record, "Bench Person");
                LandUnit* person =
                    Unit_CreatePerson(kind, header.x, header.y, kWeaponCutlass, false, header.side, &record);
                if (person) Ship_AddPerson(ship, &person->carried.header);
            }
        }
    }

    // The player's fleet lies at anchor off the town, as for a landing.
    void BringTheFleetInshore() {
        int32_t row = 0;
        for (ShipObject* ship = ships_.player; ship; ship = ship->nextInFleet) {
            WorldObject& header = ship->header;
            header.x = town_[0] - kFleetOffshore;
            header.y = town_[1] + row++ * 2'000;
            header.flags = (header.flags | OF_ANCHORED) & ~OF_MOVING;
            header.speed = 0;
            if (row >= bench_world::kShipsPerFleet) break;
        }
    }

    uint8_t TownSide() const {
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType)
            if (IsFighter(Land_AsUnit(o)) && o->side != kSidePlayer) return o->side;
        return kFallbackTownSide;
    }

    void SpawnTown() {
        const uint8_t side = TownSide();
        int32_t left = kUnitsPerSide - CountUnits().town;
        for (const Group& group : kTownGroups) {
            const int32_t count = group.count > 0 ? std::min(group.count, left) : left;
            left -= Unit_SpawnGroup(town_[0], town_[1], 0, count, group.kind, group.weapon, true, side, nullptr,
                                    kNoBoatGroup);
        }
    }

    void SpawnParty() {
        const int32_t x = town_[0] - kPartyDistance;
        const int32_t y = town_[1];
        int32_t left = kUnitsPerSide;
        uint8_t boat = 0;
        for (const Group& group : kPartyGroups) {
            const int32_t count = group.count > 0 ? std::min(group.count, left) : left;
            left -= Unit_SpawnGroup(x, y, 0, count, group.kind, group.weapon, true, kSidePlayer, nullptr, boat);
            boat = static_cast<uint8_t>((boat + 1) % kLandingPlaceCount);
        }
    }

    // A keg put down lit on the flank by the first powder carrier.
    void LightAKeg() {
        for (LandUnit* unit : Fighters()) {
            if (unit->weapon != kWeaponPowder) continue;
            LandUnit* keg =
                Unit_PlaceKeg(&unit->carried.header, town_[0] - kPartyDistance / 2, town_[1] + kKegOnTheFlank);
            Unit_LightFuse(keg, Land_FuseBank(), nullptr);
            return;
        }
    }

    // The flagship's guns fire into the town.
    void FireShipShells() {
        WorldObject* flagship = ships_.player ? &ships_.player->header : nullptr;
        if (!flagship) return;
        for (int32_t i = 0; i < kShipShells; ++i) {
            const int32_t toX =
                town_[0] + kShellsBehindTown + static_cast<int32_t>(Rand_Next() % (2 * kShellSpread)) - kShellSpread;
            const int32_t toY = town_[1] + static_cast<int32_t>(Rand_Next() % (2 * kShellSpread)) - kShellSpread;
            Unit_FireShell(flagship, flagship->x, flagship->y, toX, toY, 0);
        }
    }

    struct Kept {
        std::array<TownRecord, kTownCount> towns;
        std::array<TownYears, kTownCount> townYears;
        CampaignState campaign;
    };

    SavedGlobals saved_;
    bool written_ = WriteDemoFolderOnce();
    bench_world::ShipsWorld ships_;
    std::array<int32_t, 2> town_{};
    std::vector<uint8_t> terrain_;
    Surface* groundMap_ = Surface_Create(640, 640, 8);
    Kept kept_;
    bool withMorale_ = false;
};

// Seconds of one look round by every fighter, as the tick does it.
double ScanAll() {
    const std::vector<LandUnit*> units = Fighters();
    const auto start = std::chrono::steady_clock::now();
    for (LandUnit* unit : units) {
        Unit_ScanThreats(unit);
        Unit_ScanFriends(unit);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the timed steps saw, counted outside the timing.
struct FightTotals {
    double projectiles = 0;
    double inFlight = 0;
    double fewestTown = kUnitsPerSide;
    double fewestParty = kUnitsPerSide;
    double balls = 0;  // the mortars' cannonballs flying at the ships

    void Add(const SideCounts& counts) {
        projectiles += counts.projectiles;
        inFlight += counts.inFlight;
        fewestTown = std::min<double>(fewestTown, counts.town);
        fewestParty = std::min<double>(fewestParty, counts.party);
        balls += gObjectTypes[OBJ_CANNONBALL].liveCount;
    }
};

// Argument 1: with the town's morale weighed every frame, 32 ships near and the mortars firing.
void BM_LandBattleStep(benchmark::State& state) {
    LandBattle battle;
    if (!battle.ok) return state.SkipWithError("the world's or the demo folder's files could not be written");
    if (state.range(0) == 1) battle.WeighTheMorale();
    double stepSeconds = 0;
    double moraleSeconds = 0;
    double scanSeconds = 0;
    int64_t rounds = 0;
    int32_t stepInRound = kRoundSteps;
    FightTotals totals;
    for (auto _ : state) {
        state.PauseTiming();
        if (stepInRound == kRoundSteps) {
            battle.Arm();
            if (battle.spawned.town != kUnitsPerSide || battle.spawned.party != kUnitsPerSide)
                return state.SkipWithError("the fight did not start with 150 a side");
            scanSeconds += ScanAll();
            ++rounds;
            stepInRound = 0;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        LandBattle::Step();
        const auto stepped = std::chrono::steady_clock::now();
        if (battle.WithMorale()) LandBattle::EvaluateMorale();
        const auto end = std::chrono::steady_clock::now();
        stepSeconds += std::chrono::duration<double>(end - start).count();
        moraleSeconds += std::chrono::duration<double>(end - stepped).count();
        state.PauseTiming();
        ++stepInRound;
        totals.Add(CountUnits());
        state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations());
    const double stepMean = stepSeconds / steps;
    const double scansPerStep = scanSeconds / static_cast<double>(rounds) / kScanEvery;
    state.counters["frame_percent"] = 100.0 * stepMean / kFrameSeconds;
    state.counters["scans_percent_of_step"] = 100.0 * scansPerStep / stepMean;
    state.counters["scans_frame_percent"] = 100.0 * scansPerStep / kFrameSeconds;
    if (battle.WithMorale()) {
        state.counters["morale_frame_percent"] = 100.0 * moraleSeconds / steps / kFrameSeconds;
        state.counters["ships_near"] = gLandBattle.shipsNearCount;
        state.counters["balls_in_flight"] = totals.balls / steps;
    }
    state.counters["persons_aboard"] = battle.spawned.persons;
    state.counters["fewest_town"] = totals.fewestTown;
    state.counters["fewest_party"] = totals.fewestParty;
    state.counters["projectiles"] = totals.projectiles / steps;
    state.counters["in_flight"] = totals.inFlight / steps;
    if (totals.fewestTown < kUnitsPerSide / 2 || totals.fewestParty < kUnitsPerSide / 2)
        state.SkipWithError("a side lost half its men within a round: the steps were not mid-fight");
}

// One look round by every fighter of the same fight; a step's share is a sixteenth of it.
void BM_LandBattleScans(benchmark::State& state) {
    LandBattle battle;
    if (!battle.ok) return state.SkipWithError("the world's or the demo folder's files could not be written");
    battle.Arm();
    double seconds = 0;
    for (auto _ : state) seconds += ScanAll();
    const double passes = static_cast<double>(state.iterations());
    state.counters["units"] = static_cast<double>(Fighters().size());
    state.counters["frame_percent_per_step"] = 100.0 * seconds / passes / kScanEvery / kFrameSeconds;
}
}  // namespace

BENCHMARK(BM_LandBattleStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LandBattleScans)->Unit(benchmark::kMillisecond);
