// The saved game of the fixture world, byte for byte, against tests/runtime/golden/fixture.sav.
// Run with BRINEMARK_WRITE_GOLDENS=1 to rewrite it (and the fuzz seed made from it) after a
// deliberate change of the format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/wire.h"
#include "game/save_game.h"
#include "tests/support/fuzz_seed.h"
#include "tests/support/save_world.h"

namespace {
// The header word of the behaviour-node pool's size depends on what ran before in the process.
constexpr size_t kNodeTotalWord = 200;

TEST_F(SaveTest, TheFixtureWorldSavesAsItsGolden) {
    folder.write("data/temp/5.nrh", {1, 2, 3});
    BuildSaveWorld();
    std::vector<uint8_t> bytes = Save_Encode("Golden", "Le monde d'essai");
    Wire_StoreU32(bytes.data() + kNodeTotalWord, 0);
    const std::filesystem::path path = std::filesystem::path(BRINEMARK_TEST_SOURCE_DIR) / "golden" / "fixture.sav";
    if (std::getenv("BRINEMARK_WRITE_GOLDENS")) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        SeedFuzzCorpus(bytes, "fixture.sav");
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const std::vector<uint8_t> golden{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_EQ(golden.size(), bytes.size());
    for (size_t i = 0; i < golden.size(); ++i) ASSERT_EQ(golden[i], bytes[i]) << "first difference at " << i;
}
}  // namespace
