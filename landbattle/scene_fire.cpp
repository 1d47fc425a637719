/*
 * Keeps one animation player per fire group and phase in a flat array, group by group. Starting
 * fills each one from its group's bank at a staggered frame, the step call advances all of them
 * together, and clearing resets them to empty.
 */
#include "landbattle/scene_fire.h"

#include <array>
#include <cmath>

#include "runtime/world_hooks.h"
#include "ships/town_scene.h"

namespace {
// The index is group * kFirePhaseCount + phase, so group 2 phase 3 sits at 11.
std::array<AnimPlayer, kFireGroupCount * kFirePhaseCount> sFirePlayers;

// Groups 0, 2, 4 and 6 burn with flames, 3 and 7 smoulder, 1 and 5 take the flames again.
AnimBank* FireBankOfGroup(size_t group) {
    if (group % 2 == 0) return Hook_FlameAnims();
    return group % 4 == 3 ? Hook_BuildingSmokeAnims() : Hook_FlameAnims();
}

// The phase's frame: a quarter of the animation's frames per phase.
int32_t PhaseStartFrame(const AnimBank* bank, size_t phase) {
    // Without a bank or any animation, every phase starts at frame 0.
    if (!bank || bank->animCount < 1) return 0;
    const double frames = bank->nodes[0].childCount;
    // 0.01 * 25 is a quarter, so 40 frames in phase 2 gives trunc(20) = 20.
    return static_cast<int32_t>(std::trunc(frames * 0.01 * 25.0 * static_cast<double>(phase)));
}
}  // namespace

const AnimPlayer& Scene_FirePlayer(int32_t group, int32_t phase) {
    // A negative group wraps through the size_t cast: -1 gives group 7.
    const auto g = static_cast<size_t>(group) % kFireGroupCount;
    const auto p = static_cast<size_t>(phase) % kFirePhaseCount;
    return sFirePlayers[g * kFirePhaseCount + p];
}

void Scene_StartFirePlayers() {
    for (size_t group = 0; group < kFireGroupCount; ++group) {
        AnimBank* bank = FireBankOfGroup(group);
        for (size_t phase = 0; phase < kFirePhaseCount; ++phase) {
            AnimPlayer& player = sFirePlayers[group * kFirePhaseCount + phase];
            player = {};
            Anim_StartAtFrame(player, bank, 0, PhaseStartFrame(bank, phase));
        }
    }
}

void Scene_ClearFirePlayers() { sFirePlayers.fill({}); }

void Scene_StepEffectPlayers() {
    for (AnimPlayer& player : sFirePlayers) Anim_Step(player);
}
