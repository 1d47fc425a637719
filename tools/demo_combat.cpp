#include "tools/demo_combat.h"

#include <initializer_list>

namespace {
struct DemoStep {
    uint32_t type;
    int32_t distance;
    uint8_t angle;
};

void AddPath(AttackPathSet& set, uint8_t bearing, uint8_t attackMode, uint8_t guns,
             std::initializer_list<DemoStep> steps) {
    const auto first = static_cast<uint32_t>(set.steps.size());
    for (const DemoStep& step : steps) set.steps.push_back({step.type, step.distance, step.angle, {}});
    const auto number = static_cast<int32_t>(set.paths.size());
    set.paths.push_back({first, static_cast<uint32_t>(steps.size()), number, 0, bearing, attackMode, guns, 0});
}
}  // namespace

AttackPathSet DemoCombat_AttackPaths() {
    AttackPathSet set;
    // Default: close to broadside range on the target's starboard beam and hold its speed there.
    AddPath(set, 64, 12, 0, {{3, 4000, 64}, {7, 2400, 72}, {1, 1600, 64}, {6, 1200, 56}});
    // From astern: come up on the quarter, then run alongside.
    AddPath(set, 0, 12, 20, {{3, 3500, 160}, {2, 2200, 176}, {1, 1500, 192}, {9, 1200, 192}});
    // From ahead: cross the bow at speed, then turn down the port side.
    AddPath(set, 128, 13, 20, {{3, 3200, 0}, {5, 2400, 224}, {4, 1600, 192}, {8, 1400, 192}});
    // Abeam to port: hold off and fire, then close.
    AddPath(set, 192, 14, 40, {{2, 3000, 192}, {10, 2600, 200}, {1, 1800, 192}, {11, 1400, 184}});
    return set;
}

bool DemoCombat_WriteAttackPaths() { return Combat_WriteAttackPathsFile(DemoCombat_AttackPaths(), kAttackPathsPath); }
