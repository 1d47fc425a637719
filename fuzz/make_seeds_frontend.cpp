#include "fuzz/make_seeds_frontend.h"

#include <fstream>
#include <string>
#include <vector>

#include "frontend/hall_of_fame.h"
#include "runtime/save_game.h"

namespace {
void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

void FrontendSeeds(const std::filesystem::path& corpus) {
    const std::vector<uint8_t> table = Career_EncodeHallOfFame(Career_DefaultHallOfFame());
    Save(corpus / "hall_of_fame/defaults.bin", table);
    Save(corpus / "hall_of_fame/short.bin", std::vector<uint8_t>(table.begin(), table.begin() + 1000));
    const std::vector<uint8_t> head = Save_Encode("Port Royal", "Mars 1660, dans le port de Port Royal.");
    Save(corpus / "save_head/head.bin", std::vector<uint8_t>(head.begin(), head.begin() + 248));
    Save(corpus / "save_head/short.bin", std::vector<uint8_t>(head.begin(), head.begin() + 40));
}
