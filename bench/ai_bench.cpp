// The fleet AI in the full world on the sea map (bench_ships_world.h): the player's fleet among a
// dozen guard fleets within 10 miles, a third of them provoked and attacking in groups, no screen
// switch taken. Timed: the mean sea-map step with the AI in it (the guards' ships run the AI step
// from their update), and beside it, in the same run, the AI's share: the same number of steps of
// the guards' AI alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/bench_ships_world.h"
#include "engine/gfx/math.h"
#include "runtime/object_update.h"
#include "runtime/render_list.h"
#include "ships/ai_codes.h"
#include "ships/ai_groups.h"
#include "ships/ai_states.h"

namespace {
using bench_world::ShipsWorld;

constexpr int kGuardFleets = 12;
constexpr int32_t kGuardRadius = 400'000;
constexpr int32_t kGuardSpread = 30'000;  // the farthest at 730,000, inside 10 miles
constexpr uint8_t kPeaceful = 3;

void SetFleet(ShipObject* leader, uint8_t homeTown) {
    ShipObject* ship = leader;
    for (int32_t i = Ai_FleetWalkCount(leader); i > 0 && ship; --i, ship = ship->nextInFleet) {
        ship->fleetType = FLEET_GUARD;
        ship->homeTown = homeTown;
        ship->npcRole = ship == leader ? 1 : 2;
        ship->gunners = 20;
        ship->guns = 12;
        ship->munitions = 400;
        ship->troops = 15;
        ship->riggingCondition = 255;
        ship->hullEfficiency = 100;
        ship->condition = 255;
    }
}

std::vector<ShipObject*> AddGuards(ShipsWorld& world) {
    std::vector<ShipObject*> guards;
    for (int k = 0; k < kGuardFleets; ++k) {
        int32_t x = 0;
        int32_t y = 0;
        Math_PolarOffset(world.player->header.x, world.player->header.y, static_cast<uint8_t>(k * 256 / kGuardFleets),
                         kGuardRadius + k * kGuardSpread, &x, &y);
        ShipObject* leader = bench_world::MakeFleet(static_cast<uint8_t>(k % 5), x, y);
        SetFleet(leader, static_cast<uint8_t>(k));
        // A provoked guard attacks whatever its attitude; the others are at peace with the player.
        if (k % 3 == 0) {
            leader->aiFlags |= AIF_PROVOKED;
        } else {
            leader->attitude = leader->homeAttitude = kPeaceful;
        }
        guards.push_back(leader);
    }
    return guards;
}

// What the sea map's update runs of the AI in one step: every guard ship's AI step.
void GuardsAiStep(const std::vector<ShipObject*>& guards) {
    for (ShipObject* leader : guards) {
        ShipObject* ship = leader;
        for (int32_t i = Ai_FleetWalkCount(leader); i > 0 && ship; --i, ship = ship->nextInFleet) Ai_UpdateFleet(ship);
    }
}

int CountInState(const std::vector<ShipObject*>& guards, uint8_t aiState) {
    int count = 0;
    for (const ShipObject* leader : guards) count += leader->aiBytes[kAiByteState] == aiState;
    return count;
}

void BM_SeaMapStepWithAi(benchmark::State& state) {
    ShipsWorld world(bench_world::Folder());
    if (!world.ok) {
        state.SkipWithError("the world's files could not be written or read");
        return;
    }
    const std::vector<ShipObject*> guards = AddGuards(world);
    int64_t steps = 0;
    for (auto _ : state) {
        // As in the main loop: every step starts with emptied lists, ordered only when drawn.
        Render_ResetLists(false);
        Obj_UpdateAll();
        ++gStepCounter;
        ++steps;
    }
    state.counters["attacking"] = CountInState(guards, AI_ATTACK);
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < steps; ++i) {
        GuardsAiStep(guards);
        ++gStepCounter;
    }
    const double aiMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["ai_ms_per_step"] = steps ? aiMs / static_cast<double>(steps) : 0.0;
    state.counters["ships"] = static_cast<double>(gObjectTypes[OBJ_SHIP].liveCount);
}
BENCHMARK(BM_SeaMapStepWithAi)->Unit(benchmark::kMillisecond);
}  // namespace
