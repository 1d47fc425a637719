/*
 * These tests check that the saved treasure layout writes a record as seven 32-bit words and reads
 * it back, and that the reader fails on a short image. They also check that a full save and load
 * merges a duplicated place by summing its amounts, and refuses places off the world with one
 * diagnostic line each.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/wire.h"
#include "game/save_game.h"
#include "game/save_layouts.h"
#include "runtime/campaign.h"
#include "runtime/treasure_list.h"
#include "tests/support/diagnostic_capture.h"
#include "tests/support/fuzz_seed.h"
#include "tests/support/save_world.h"

namespace {
// A linked record goes out with both links 0, the place and the four amounts after them; read
// back it has no links and the same amounts.
TEST(TreasureSave, LinksGoOutAsZeroAndTheAmountsFollow) {
    TreasureRecord linked{};
    // The record links to itself, so any link that leaked into the image would be nonzero.
    linked.next = linked.prev = &linked;
    linked.place = 91;
    linked.pesosBuried = 0x01020304;
    linked.jewelsBuried = 7;
    linked.pesosLost = 0xFFFFFFFF;
    linked.jewelsLost = 2;
    Writer out;
    Layout_Encode(kSavedTreasureLayout, &linked, out, {});
    const std::vector<uint8_t> image = out.take();
    // The 28 bytes are seven 4-byte words: two links, the place, then the four amounts in order.
    ASSERT_EQ(image.size(), 28u);
    const uint32_t words[] = {0, 0, 91, 0x01020304, 7, 0xFFFFFFFF, 2};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Wire_LoadU32(image.data() + 4 * i), words[i]) << "word " << i;

    TreasureRecord read{};
    Reader in(image);
    Layout_Decode(kSavedTreasureLayout, in, &read, {});
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(read.next, nullptr);
    EXPECT_EQ(read.place, 91);
    EXPECT_EQ(read.pesosBuried, 0x01020304u);
    EXPECT_EQ(read.jewelsBuried, 7u);
    EXPECT_EQ(read.pesosLost, 0xFFFFFFFFu);
    EXPECT_EQ(read.jewelsLost, 2u);
}

TEST(TreasureSave, AShortRecordFailsTheReader) {
    // The image is 20 bytes, eight short of the 28 the layout needs.
    const std::vector<uint8_t> image(20, 0x5A);
    TreasureRecord read{};
    Reader in(image);
    Layout_Decode(kSavedTreasureLayout, in, &read, {});
    EXPECT_FALSE(in.ok());
}

// A saved list holding a place twice and places off the world: loading merges the first and
// refuses the others, one line each.
TEST_F(SaveTest, LoadingMergesAPlaceAndRefusesPlacesOffTheWorld) {
    BuildSaveWorld();
    ASSERT_EQ(gCampaign.treasureCount, 1u);
    TreasureRecord* saved = gCampaign.treasureHead;
    // The first record repeats the saved place with amounts 10, 1, 2 and 3, while places -4 and
    // 0x7FFFFFFF name nothing on the world.
    std::vector<TreasureRecord> hostile = {{nullptr, nullptr, saved->place, 10, 1, 2, 3},
                                           {nullptr, nullptr, -4, 50, 0, 0, 0},
                                           {nullptr, nullptr, 0x7FFFFFFF, 60, 0, 0, 0}};
    // Each record is spliced in before the head, which is the tail of the circular list, and is
    // counted.
    for (TreasureRecord& record : hostile) {
        record.next = saved;
        record.prev = saved->prev;
        saved->prev->next = &record;
        saved->prev = &record;
        ++gCampaign.treasureCount;
    }
    // A copy is taken because the load rebuilds the list.
    const TreasureRecord before = *saved;
    ASSERT_EQ(Save_Write(Save_SlotPath(2), "", ""), 0);
    SeedFuzzCorpus(folder.read("SavedGames/02.sav"), "treasure_places_off_world.sav");
    ResetSaveGlobals();
    DiagnosticCapture capture;
    ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0);
    const std::string lines = capture.Finish();
    ASSERT_EQ(gCampaign.treasureCount, 1u);
    const TreasureRecord& loaded = *gCampaign.treasureHead;
    // Only the merged record is left, and it links to itself.
    EXPECT_EQ(loaded.next, &loaded);
    EXPECT_EQ(loaded.place, before.place);
    // The merge adds the amounts, so pesosBuried ends 10 above the saved value.
    EXPECT_EQ(loaded.pesosBuried, before.pesosBuried + 10);
    EXPECT_EQ(loaded.jewelsBuried, before.jewelsBuried + 1);
    EXPECT_EQ(loaded.pesosLost, before.pesosLost + 2);
    EXPECT_EQ(loaded.jewelsLost, before.jewelsLost + 3);
    EXPECT_NE(lines.find("place -4 names no town or beach"), std::string::npos) << lines;
    EXPECT_NE(lines.find("place 2147483647 names no town or beach"), std::string::npos) << lines;
}
}  // namespace
