// A sea battle at its busiest: 24 ships, 12 a side, close together, each under an attack order on
// the nearest enemy with the demo attack paths loaded, balls in flight and a quarter of the ships
// burning, built from a fixed seed outside the timing. The battle step (every object's update and
// the overlay tick, no drawing) is reported as a share of the 50 ms frame; beside it the same
// battle with guns held and no fire. The same battle on the battle screen over the demo coast,
// camera on the flagship, times the screen's step and the drawing of every window apart, with two
// boarding pop-ups and a friendly transfer pop-up open and filled at every step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "battle/battle_screen.h"
#include "bench/bench_screen.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/files/game_folder.h"
#include "engine/platform/surface.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_windows.h"
#include "game/startup.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/object_update.h"
#include "runtime/overlay_anim.h"
#include "runtime/render_list.h"
#include "runtime/tuning.h"
#include "seamap/terrain_refresh.h"
#include "ships/attack_paths.h"
#include "ships/cannonballs.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/ship_stores.h"
#include "tools/demo_battle.h"
#include "tools/demo_combat.h"
#include "tools/demo_data.h"
#include "tools/demo_terrain.h"

namespace {
constexpr int32_t kShipsPerSide = 12;
constexpr double kFrameSeconds = 0.050;
constexpr uint32_t kFireAtWill = 127;

struct BattleOptions {
    bool gunsFree;
    bool fire;
};

ShipObject* MakeWarship(uint8_t side, int32_t x, int32_t y, uint8_t heading) {
    ShipObject* ship = Ship_Create(CLASS_FRIGATE, side);
    WorldObject* object = Ship_Object(ship);
    object->x = x;
    object->y = y;
    object->heading = heading;
    object->flags |= OF_NEAR;
    object->phase = static_cast<uint8_t>(Rand_Next());
    Ship_AddGuns(ship, 36);
    Ship_AddGunners(ship, 120);
    Ship_AddSailors(ship, 80);
    Ship_AddTroops(ship, 40);
    Ship_AddMuskets(ship, 40);
    Ship_AddMunitions(ship, 100000);
    return ship;
}

ShipObject* Nearest(ShipObject* ship, const std::vector<ShipObject*>& enemies) {
    ShipObject* best = enemies.front();
    int64_t bestDistance = INT64_MAX;
    for (ShipObject* enemy : enemies) {
        const int64_t dx = enemy->header.x - ship->header.x;
        const int64_t dy = enemy->header.y - ship->header.y;
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = enemy;
        }
    }
    return best;
}

void BuildBattle(const BattleOptions& options, int32_t x = 40000, int32_t y = 40000) {
    Obj_DestroyAll();
    Fx_ClearOverlays();
    Tune_SetDefaults();
    Ship_InstallCleanup();
    Rand_Seed(20);
    gScreenId = SCREEN_BATTLE;
    gSceneMode = 3;
    gStepCounter = 0;
    gAttackPaths = DemoCombat_AttackPaths();
    std::vector<ShipObject*> sides[2];
    for (int32_t i = 0; i < 2 * kShipsPerSide; ++i) {
        const int32_t side = i % 2;
        const int32_t row = i / 2;
        // Both lines head north: the player's starboard and the enemy's port broadsides face.
        ShipObject* ship = MakeWarship(side == 0 ? kSidePlayer : 3, x + side * 3000, y + row * 1400, 0);
        if (!options.gunsFree) ship->header.flags &= ~OF_GUNS_FREE;
        if (options.fire && row % 4 == 0) ship->fireState = 0x1 | 0x40;
        sides[side].push_back(ship);
    }
    gPlayerFlagship = Ship_Object(sides[0].front());
    for (int32_t side = 0; side < 2; ++side) {
        for (ShipObject* ship : sides[side]) {
            Order_PushAttack(ship, Nearest(ship, sides[1 - side]), kFireAtWill, 0, 1, ORDER_ATTACK);
        }
    }
    // Let the first broadsides go so that balls are in flight when the timing starts.
    for (int32_t step = 0; step < 40; ++step) {
        Obj_UpdateAll();
        Fx_TickOverlays();
        ++gStepCounter;
    }
}

void RunBattle(benchmark::State& state, const BattleOptions& options) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brinemark_battle_bench";
    std::filesystem::create_directories(folder);
    File_SetGameFolder(folder);
    BuildBattle(options);
    double seconds = 0;
    double balls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Obj_UpdateAll();
        Fx_TickOverlays();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        balls += gObjectTypes[OBJ_CANNONBALL].liveCount;
        ++gStepCounter;
    }
    state.counters["frame_share_pct"] =
        benchmark::Counter(100.0 * seconds / kFrameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["balls_in_flight"] = benchmark::Counter(balls, benchmark::Counter::kAvgIterations);
    Obj_DestroyAll();
    Fx_ClearOverlays();
    Combat_FreeAttackPaths();
    gPlayerFlagship = nullptr;
}

bool WriteScreenFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brinemark_battle_screen_bench";
    std::filesystem::create_directories(folder);
    File_SetGameFolder(folder);
    return DemoData_WritePalette() && DemoData_WriteColourTables() && Demo_WriteTerrain() && DemoBattle_WriteFiles();
}

// The fight off the demo island's west shore; ships that stand on land are moved off by the screen.
constexpr int32_t kCoastX = kDemoIslandX - 120'000;
constexpr int32_t kCoastY = kDemoIslandY - 8'000;

int32_t CountPopups() {
    int32_t count = 0;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) count += Ship_From(o)->popup != nullptr;
    return count;
}

void Lash(ShipObject* a, ShipObject* b) {
    a->partner = b;
    b->partner = a;
}

// The first rows of the line, in view of the flagship: two of the player's ships fight alongside
// their opposite numbers and the next two share men, pesos and jewels through the sliders.
bool OpenPopups() {
    std::vector<ShipObject*> sides[2];
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
        sides[o->side == kSidePlayer ? 0 : 1].push_back(Ship_From(o));
    if (sides[0].size() < 4 || sides[1].size() < 2) return false;
    // The type chain holds the newest first.
    for (std::vector<ShipObject*>& side : sides) std::reverse(side.begin(), side.end());
    for (size_t i = 0; i < 2; ++i) {
        Lash(sides[0][i], sides[1][i]);
        Ship_OpenPopup(sides[0][i], POPUP_BOARDING, 0);
    }
    sides[0][2]->pesos = 2'000;
    sides[0][2]->cargo[kGoodJewels] = 3.5f;
    Lash(sides[0][2], sides[0][3]);
    Ship_OpenPopup(sides[0][2], POPUP_FRIENDLY_TRANSFER_SLIDERS, 0);
    return CountPopups() == 3;
}

void BM_BattleScreenFrame(benchmark::State& state) {
    if (!WriteScreenFolder()) {
        state.SkipWithError("the demo battle files could not be written");
        return;
    }
    // The screens' drawing reaches the ground and the ships through the game's hooks.
    Game_InstallHooks();
    // The program starts at the higher detail, where the sea's waves move at every step.
    Flags_Set(FLAG_DETAIL_A);
    BuildBattle({true, true}, kCoastX, kCoastY);
    bench_screen::Display display;
    bench_screen::EnterEndingFadesAtOnce(Battle_ScreenInit);
    if (!gScreenRootWindow) state.SkipWithError("the battle screen made no window");
    if (!OpenPopups()) state.SkipWithError("the pop-ups did not open");
    double stepMs = 0;
    double drawMs = 0;
    double popups = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Render_ResetLists(true);
        gScreenStep();
        ++gStepCounter;
        const auto stepped = std::chrono::steady_clock::now();
        Terrain_Refresh(false);
        Ui_DrawAllWindows();
        const auto drawn = std::chrono::steady_clock::now();
        stepMs += std::chrono::duration<double, std::milli>(stepped - start).count();
        drawMs += std::chrono::duration<double, std::milli>(drawn - stepped).count();
        popups += CountPopups();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["step_ms"] = stepMs / frames;
    state.counters["draw_ms"] = drawMs / frames;
    state.counters["popups_open"] = popups / frames;
    state.counters["share_of_50ms_%"] = 100.0 * (stepMs + drawMs) / frames / (kFrameSeconds * 1000.0);
    gScreenExit();
    Flags_Clear(FLAG_DETAIL_A);
    Obj_DestroyAll();
    Combat_FreeAttackPaths();
    gPlayerFlagship = nullptr;
}

void BM_BattleStep(benchmark::State& state) { RunBattle(state, {true, true}); }
void BM_BattleStepGunsHeldNoFire(benchmark::State& state) { RunBattle(state, {false, false}); }
}  // namespace

BENCHMARK(BM_BattleStep)->Iterations(2000);
BENCHMARK(BM_BattleStepGunsHeldNoFire)->Iterations(2000);
BENCHMARK(BM_BattleScreenFrame)->Unit(benchmark::kMillisecond);
