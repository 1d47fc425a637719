// The fleet AI in the full world on the sea map (bench_ships_world.h): the player's fleet among a
// dozen guard fleets within 10 miles, a third of them hostile and attacking in groups, no screen
// switch taken. Timed: the mean sea-map step with the AI in it, and beside it, in the same run,
// the AI's share of a step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/bench_ships_world.h"
#include "engine/gfx/math.h"
#include "runtime/object_update.h"
#include "ships/ai_groups.h"

namespace {
using bench_world::ShipsWorld;
using bench_world::World;

constexpr int kGuardFleets = 12;
constexpr int32_t kGuardRadius = 400'000;
constexpr int32_t kGuardSpread = 30'000;  // the farthest at 730,000, inside 10 miles
constexpr uint8_t kAttackState = 6;
constexpr uint32_t kDecideMask = 15;

struct GuardFleet {
    ShipObject* leader;
    bool hostile;
};

void SetFleet(ShipObject* leader, uint8_t fleetType, uint8_t state) {
    ShipObject* ship = leader;
    for (int32_t i = Ai_FleetWalkCount(leader); i > 0 && ship; --i, ship = ship->nextInFleet) {
        ship->fleetType = fleetType;
        ship->aiBytes[3] = state;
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

std::vector<GuardFleet> AddGuards(ShipsWorld& world) {
    std::vector<GuardFleet> guards;
    for (int k = 0; k < kGuardFleets; ++k) {
        int32_t x = 0;
        int32_t y = 0;
        Math_PolarOffset(world.player->header.x, world.player->header.y, static_cast<uint8_t>(k * 256 / kGuardFleets),
                         kGuardRadius + k * kGuardSpread, &x, &y);
        ShipObject* leader = bench_world::MakeFleet(static_cast<uint8_t>(k % 5), x, y);
        const bool hostile = k % 3 == 0;
        SetFleet(leader, FLEET_GUARD, hostile ? kAttackState : 0);
        if (hostile) Ai_FormGroups(leader);
        guards.push_back({leader, hostile});
    }
    return guards;
}

// The groups of the hostile fleets decide on their leader's turn, once in 16 steps.
void DecideGroups(const std::vector<GuardFleet>& guards, ShipObject* player) {
    const uint32_t step = gStepCounter.load();
    for (const GuardFleet& guard : guards) {
        if (!guard.hostile || ((guard.leader->header.phase ^ step) & kDecideMask) != 0) continue;
        ShipObject* ship = guard.leader;
        for (int32_t i = Ai_FleetWalkCount(guard.leader); i > 0 && ship; --i, ship = ship->nextInFleet) {
            if (!(ship->header.flags & OF_GROUP_LEADER)) continue;
            Ai_DecideShip(ship, Fleet_PickNearestMember(player, ship->header.x, ship->header.y, nullptr));
        }
    }
}

void BM_SeaMapStepWithAi(benchmark::State& state) {
    ShipsWorld& world = World();
    if (!world.ok) {
        state.SkipWithError("the world's files could not be written or read");
        return;
    }
    // The benchmark function runs several times; the guards join the shared world once.
    static const std::vector<GuardFleet> guards = AddGuards(world);
    std::chrono::steady_clock::duration aiTime{};
    int64_t steps = 0;
    for (auto _ : state) {
        Obj_UpdateAll();
        const auto start = std::chrono::steady_clock::now();
        DecideGroups(guards, world.player);
        aiTime += std::chrono::steady_clock::now() - start;
        ++gStepCounter;
        ++steps;
    }
    const double aiMs = std::chrono::duration<double, std::milli>(aiTime).count();
    state.counters["ai_ms_per_step"] = steps ? aiMs / static_cast<double>(steps) : 0.0;
    state.counters["ships"] = static_cast<double>(gActiveCount);
}
BENCHMARK(BM_SeaMapStepWithAi)->Unit(benchmark::kMillisecond);
}  // namespace
