/*
 * Writes attack path seeds with the engine's own writer: a set of five steps and two paths, an
 * empty set, and the first 40 bytes of the two-path image as a cut file.
 */
#include "fuzz/make_seeds_combat.h"

#include <vector>

#include "fuzz/seed_file.h"
#include "ships/attack_paths.h"

namespace {

AttackPathSet TwoPaths() {
    AttackPathSet set;
    set.steps = {{3, 4000, 64, {}}, {1, 1600, 64, {}}, {2, 3500, 160, {}}, {7, 2000, 176, {}}, {6, 1200, 192, {}}};
    set.paths = {AttackPath{0, 2, 0, 0, 64, 12, 0, 0}, AttackPath{2, 3, 1, 32, 0, 13, 20, 0}};
    return set;
}
}  // namespace

void CombatSeeds(const std::filesystem::path& corpus) {
    const std::vector<uint8_t> paths = Combat_WriteAttackPaths(TwoPaths());
    Seed_Save(corpus / "attack_path/two_paths.path", paths);
    Seed_Save(corpus / "attack_path/no_paths.path", Combat_WriteAttackPaths({}));
    Seed_Save(corpus / "attack_path/cut.path", {paths.begin(), paths.begin() + 40});
}
