#include "fuzz/make_seeds_seamap.h"

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "seamap/beaches.h"
#include "seamap/scenery.h"

namespace {
void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

void SeamapSeeds(const std::filesystem::path& corpus) {
    const std::vector<SceneryRecord> records = {{1000, 2000, 3, 4, 16}, {-1, 5, 90, 1, 4}, {7, 8, 0, 2, 3}};
    Save(corpus / "scenery" / "list.dat", Scenery_WriteList(records));
    const std::array<std::array<int32_t, 3>, 2> rows = {{{0, 100, 200}, {3, 300, 400}}};
    const std::string text = Beach_FormatLandingText(rows) + "x y z\n";
    Save(corpus / "scenery" / "landing.txt", {text.begin(), text.end()});
}
