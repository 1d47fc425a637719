/*
 * Checks the 56-byte saved layout of the port state. The layout table must cover the whole record,
 * each field must encode at a fixed offset and width, and the reserved bytes must pass through
 * unchanged in both directions. A block shorter than the record must leave the reader failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/wire.h"
#include "game/save_layouts.h"
#include "runtime/port_save_state.h"

namespace {
// Runs the state through kSavedPortStateLayout into a fresh Writer and returns the bytes it
// produced.
std::vector<uint8_t> Encode(const PortState& state) {
    Writer out;
    Layout_Encode(kSavedPortStateLayout, &state, out, {});
    return out.take();
}

TEST(PortStateSave, TableCoversTheFiftySixBytes) {
    EXPECT_TRUE(Layout_CoversRecord(kSavedPortStateLayout));
    EXPECT_EQ(kSavedPortStateLayout.size, 56u);
}

// Each field at its offset and width: the wait days one byte at 23, the repair days two at 40,
// the rumour words from 44; the reserved bytes go out as they came in.
TEST(PortStateSave, FieldsSitAtTheirOffsetsAndReservedBytesAreCarried) {
    // Each field gets a distinct pattern, so a field at a wrong offset shows as a wrong byte; the
    // negative values check widths: repairDays -1 must be 0xFFFF in two bytes and rumourIndexB -2
    // must be 0xFFFFFFFE in four.
    PortState state;
    state.plunderLock = 0x11223344;
    state.activity = PORT_ACT_LEAVE_SAILING;
    state.reserved8.fill(0xA8);
    state.waitDays = 7;
    state.reserved24.fill(0xB8);
    state.arrivalTown = 12;
    state.advisorSteps = 1999;
    state.flags = 1;
    state.reserved34.fill(0xC4);
    state.repairDays = -1;
    state.reserved42 = {0xD1, 0xD2};
    state.rumourKind = 3;
    state.rumourIndexA = 0x01020304;
    state.rumourIndexB = -2;
    const std::vector<uint8_t> image = Encode(state);
    ASSERT_EQ(image.size(), 56u);
    EXPECT_EQ(Wire_LoadU32(image.data()), 0x11223344u);
    EXPECT_EQ(Wire_LoadU32(image.data() + 4), 402u);
    EXPECT_EQ(image[8], 0xA8);
    // Bytes 8 and 22 are the two ends of reserved8, so its whole run sits before waitDays at 23.
    EXPECT_EQ(image[22], 0xA8);
    EXPECT_EQ(image[23], 7);
    EXPECT_EQ(image[24], 0xB8);
    EXPECT_EQ(Wire_LoadU16(image.data() + 28), 12);
    EXPECT_EQ(Wire_LoadU16(image.data() + 30), 1999);
    EXPECT_EQ(Wire_LoadU16(image.data() + 32), 1);
    EXPECT_EQ(image[39], 0xC4);
    EXPECT_EQ(Wire_LoadU16(image.data() + 40), 0xFFFF);
    EXPECT_EQ(image[42], 0xD1);
    EXPECT_EQ(image[43], 0xD2);
    EXPECT_EQ(Wire_LoadU32(image.data() + 44), 3u);
    EXPECT_EQ(Wire_LoadU32(image.data() + 48), 0x01020304u);
    EXPECT_EQ(Wire_LoadU32(image.data() + 52), 0xFFFFFFFEu);

    // Decoding and encoding again must give back the same image, which also shows that the reader
    // keeps the reserved bytes.
    PortState read;
    Reader in(image);
    Layout_Decode(kSavedPortStateLayout, in, &read, {});
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(Encode(read), image);
}

TEST(PortStateSave, AShortBlockFailsTheReader) {
    // Forty bytes are fewer than the 56 the layout needs, so the reader must report failure.
    const std::vector<uint8_t> image(40, 0x5A);
    PortState read;
    Reader in(image);
    Layout_Decode(kSavedPortStateLayout, in, &read, {});
    EXPECT_FALSE(in.ok());
}
}  // namespace
