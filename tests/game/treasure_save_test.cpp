#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/wire.h"
#include "game/save_layouts.h"
#include "runtime/treasure_list.h"

namespace {
// A linked record goes out with both links 0, the place and the four amounts after them; read
// back it has no links and the same amounts.
TEST(TreasureSave, LinksGoOutAsZeroAndTheAmountsFollow) {
    TreasureRecord linked{};
    linked.next = linked.prev = &linked;
    linked.place = 91;
    linked.pesosBuried = 0x01020304;
    linked.jewelsBuried = 7;
    linked.pesosLost = 0xFFFFFFFF;
    linked.jewelsLost = 2;
    Writer out;
    Layout_Encode(kSavedTreasureLayout, &linked, out, {});
    const std::vector<uint8_t> image = out.take();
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
    const std::vector<uint8_t> image(20, 0x5A);
    TreasureRecord read{};
    Reader in(image);
    Layout_Decode(kSavedTreasureLayout, in, &read, {});
    EXPECT_FALSE(in.ok());
}
}  // namespace
