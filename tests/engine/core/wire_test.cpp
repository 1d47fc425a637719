/*
 * Checks Writer and Reader, which encode values little-endian. A read past the end fails the
 * reader and returns zero, and every later read fails as well. A seek may land exactly at the end,
 * and patchU32 overwrites only bytes already written.
 */
#include "engine/core/wire.h"

#include <gtest/gtest.h>

TEST(Wire, WriterAndReaderAgreeLittleEndian) {
    Writer w;
    w.u8(0x12);
    w.u16(0x3456);
    w.u32(0x789ABCDE);
    w.i16(-2);
    w.i32(-300000);
    w.f32(1.5f);
    w.fixedString("SB01", 6);
    // 0x3456 is stored as 56 34 and 0x789ABCDE in reverse byte order, and -2 as FE FF in two's
    // complement.
    const std::vector<uint8_t> expectedHead = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF};
    ASSERT_GE(w.size(), expectedHead.size());
    EXPECT_TRUE(std::equal(expectedHead.begin(), expectedHead.end(), w.data().begin()));

    Reader r(w.data());
    EXPECT_EQ(r.u8(), 0x12);
    EXPECT_EQ(r.u16(), 0x3456);
    EXPECT_EQ(r.u32(), 0x789ABCDEu);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), -300000);
    EXPECT_EQ(r.f32(), 1.5f);
    EXPECT_EQ(r.fixedString(6), "SB01");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(Wire, ReadPastTheEndFailsAndYieldsZeros) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    Reader r(bytes);
    // u16 uses two of the three bytes. The u32 then needs four with only one left, so it fails and
    // returns 0.
    EXPECT_EQ(r.u16(), 0x0201);
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.u8(), 0u) << "a failed reader stays failed";
    EXPECT_TRUE(r.take(1).empty());
}

TEST(Wire, SeekAndSkipAreBounded) {
    const std::vector<uint8_t> bytes(8, 0xAA);
    Reader r(bytes);
    // seek(8) on 8 bytes lands at the end, which is allowed; any step beyond it fails.
    r.seek(8);
    EXPECT_TRUE(r.ok());
    r.skip(1);
    EXPECT_FALSE(r.ok());
    Reader s(bytes);
    s.seek(9);
    EXPECT_FALSE(s.ok());
}

TEST(Wire, PatchU32OverwritesInPlaceOnly) {
    Writer w;
    w.u32(0);
    w.patchU32(0, 0x01020304);
    // Offset 2 plus 4 bytes reaches 6, past the 4 written, so the call leaves the buffer as it
    // was.
    w.patchU32(2, 7);  // would run past the end: ignored
    EXPECT_EQ(Wire_LoadU32(w.data().data()), 0x01020304u);
}
