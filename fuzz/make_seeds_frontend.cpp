/*
 * Writes seeds for the hall-of-fame and save-head readers. The default hall of fame goes in whole
 * and cut to its first 1000 bytes, and a save encoded for one port goes in cut to its first 248
 * and first 40 bytes.
 */
#include "fuzz/make_seeds_frontend.h"

#include <string>
#include <vector>

#include "frontend/hall_of_fame.h"
#include "fuzz/seed_file.h"
#include "game/save_game.h"

void FrontendSeeds(const std::filesystem::path& corpus) {
    const std::vector<uint8_t> table = Career_EncodeHallOfFame(Career_DefaultHallOfFame());
    Seed_Save(corpus / "hall_of_fame/defaults.bin", table);
    Seed_Save(corpus / "hall_of_fame/short.bin", std::vector<uint8_t>(table.begin(), table.begin() + 1000));
    const std::vector<uint8_t> head = Save_Encode("Port Royal", "Mars 1660, dans le port de Port Royal.");
    Seed_Save(corpus / "save_head/head.bin", std::vector<uint8_t>(head.begin(), head.begin() + 248));
    Seed_Save(corpus / "save_head/short.bin", std::vector<uint8_t>(head.begin(), head.begin() + 40));
}
