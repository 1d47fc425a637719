#include "fuzz/make_seeds_combat.h"

#include <fstream>
#include <vector>

#include "ships/attack_paths.h"

namespace {
void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

AttackPathSet TwoPaths() {
    AttackPathSet set;
    set.steps = {{3, 4000, 64, {}}, {1, 1600, 64, {}}, {2, 3500, 160, {}}, {7, 2000, 176, {}}, {6, 1200, 192, {}}};
    set.paths = {AttackPath{0, 2, 0, 0, 64, 12, 0, 0}, AttackPath{2, 3, 1, 32, 0, 13, 20, 0}};
    return set;
}
}  // namespace

void CombatSeeds(const std::filesystem::path& corpus) {
    const std::vector<uint8_t> paths = Combat_WriteAttackPaths(TwoPaths());
    Save(corpus / "attack_path/two_paths.path", paths);
    Save(corpus / "attack_path/no_paths.path", Combat_WriteAttackPaths({}));
    Save(corpus / "attack_path/cut.path", {paths.begin(), paths.begin() + 40});
}
