// The purchase record: a 108-byte block at the end of a saved game, each word at its place.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/wire.h"
#include "game/save_game.h"
#include "game/save_layouts.h"
#include "runtime/campaign.h"
#include "runtime/port_save_state.h"
#include "tests/support/save_world.h"

namespace {
// Reads the word-th 32-bit word and reinterprets its bits as a float, so exact values are compared
// with no conversion.
float FloatAt(const std::vector<uint8_t>& image, size_t word) {
    return std::bit_cast<float>(Wire_LoadU32(image.data() + 4 * word));
}

std::vector<uint8_t> Encode(const PrizeCourtBlock& block) {
    Writer out;
    Layout_Encode(kSavedPrizeCourtLayout, &block, out, {});
    return out.take();
}

// Good g holds 1.5 + g, so good 13 is 14.5 as checked below; good 3 is a quiet NaN, and the
// integer fields take extremes, a negative and -1 to show their sign and width in the image.
PrizeCourtBlock Filled() {
    PrizeCourtBlock block;
    for (size_t g = 0; g < block.goods.size(); ++g) block.goods[g] = 1.5f + static_cast<float>(g);
    block.goods[3] = std::numeric_limits<float>::quiet_NaN();
    block.cannons = INT32_MAX;
    block.muskets = -7;
    block.pistols = 3;
    block.grenades = INT32_MIN;
    block.munitions = 6144.5f;
    block.boats = 0x0BADF00D;
    block.pesos = -1;
    return block;
}

TEST(PrizeCourtSave, EachWordSitsAtItsPlaceAndTheUnusedOnesAreZero) {
    EXPECT_TRUE(Layout_CoversRecord(kSavedPrizeCourtLayout));
    EXPECT_EQ(kSavedPrizeCourtLayout.size, 108u);
    const std::vector<uint8_t> image = Encode(Filled());
    ASSERT_EQ(image.size(), 108u);
    EXPECT_EQ(FloatAt(image, 13), 14.5f);
    // Words 14 to 19, bytes 56 to 79, carry nothing from the block and must be written as zero.
    for (size_t word = 14; word < 20; ++word) EXPECT_EQ(Wire_LoadU32(image.data() + 4 * word), 0u) << word;
    struct Word {
        size_t index;
        uint32_t bits;
    };
    // INT32_MAX is 0x7FFFFFFF, -7 is 0xFFFFFFF9, INT32_MIN is 0x80000000 and -1 is all ones; word
    // 24 is the float munitions, checked next.
    for (const Word& w : {Word{20, 0x7FFFFFFFu}, Word{21, 0xFFFFFFF9u}, Word{22, 3u}, Word{23, 0x80000000u},
                          Word{25, 0x0BADF00Du}, Word{26, 0xFFFFFFFFu}})
        EXPECT_EQ(Wire_LoadU32(image.data() + 4 * w.index), w.bits) << w.index;
    EXPECT_EQ(FloatAt(image, 24), 6144.5f);

    std::vector<uint8_t> dirty = image;
    // Filling the unused words with 0xEE must not change the image encoded again, so the reader
    // drops them and the writer zeroes them.
    for (size_t i = 56; i < 80; ++i) dirty[i] = 0xEE;
    PrizeCourtBlock read;
    Reader in(dirty);
    Layout_Decode(kSavedPrizeCourtLayout, in, &read, {});
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(std::isnan(read.goods[3]));
    EXPECT_EQ(Encode(read), image);
}

// A saved game carries a filled record and a NaN baseline through a load; the save seeds the
// saved games' fuzz corpus.
TEST_F(SaveTest, APurchaseRecordAndBaselineSurviveALoad) {
    BuildSaveWorld();
    gPrizeCourt = Filled();
    gCampaign.prizeBaselines[7] = std::numeric_limits<float>::quiet_NaN();
    gCampaign.prizeBaselines[99] = -2.5f;
    ASSERT_EQ(Save_Write(Save_SlotPath(5), "Cour", "Au port"), 0);
    const std::vector<uint8_t> saved = folder.read("SavedGames/05.sav");
    // Only when this environment variable is set is the written save copied into the fuzz corpus
    // as a seed; otherwise the test writes nothing outside its folder.
    if (std::getenv("BRINEMARK_WRITE_GOLDENS")) {
        const std::filesystem::path seed =
            std::filesystem::path(BRINEMARK_TEST_SOURCE_DIR) / "../../fuzz/corpus/save_game/purchase_record.sav";
        std::ofstream(seed, std::ios::binary)
            .write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));
    }
    // Both records are cleared before the load so the checks see only what the load restored.
    gPrizeCourt = PrizeCourtBlock{};
    gCampaign.prizeBaselines.fill(0);
    ASSERT_EQ(Save_Read(Save_SlotPath(5)), 0);
    EXPECT_EQ(Encode(gPrizeCourt), Encode(Filled()));
    EXPECT_TRUE(std::isnan(gCampaign.prizeBaselines[7]));
    EXPECT_EQ(gCampaign.prizeBaselines[99], -2.5f);
    // Cleared afterwards so the filled record does not reach later tests that share the global.
    gPrizeCourt = PrizeCourtBlock{};
}
}  // namespace
