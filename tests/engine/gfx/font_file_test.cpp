/*
 * Tests the font table file, written by Font_WriteTable and read back by Font_ReadTable, with 32
 * entries of 88 bytes, 2816 in all. It also tests Font_Load, which reads such a file, binds each
 * entry to a sprite bank entry and can match its colours against a palette. SampleEntry fills
 * every stored field with distinct values, so each can be found at its offset.
 */
#include <gtest/gtest.h>

#include "engine/core/wire.h"
#include "engine/gfx/font.h"
#include "engine/gfx/palette.h"
#include "tests/engine/gfx/sprite_art.h"

namespace {
FontEntry SampleEntry(int32_t glyphIndex) {
    FontEntry entry;
    // The header bytes are 1 to 60, so a field shifted by even one byte would show.
    for (size_t i = 0; i < entry.header.size(); ++i) entry.header[i] = static_cast<uint8_t>(i + 1);
    entry.glyphIndex = glyphIndex;
    entry.colour1 = {10, 20, 30, 0};
    entry.colour2 = {40, 50, 60, 9};
    entry.colours = {-2, 3, 0x81, 0x82};
    entry.defaultFlags = FONT_SHADOW | FONT_CENTRE_X;
    return entry;
}

using FontFile = SpriteArtTest;

TEST_F(FontFile, EntryFieldsSitAtTheirOffsets) {
    FontTable table;
    table.entries[1] = SampleEntry(0x01020304);
    table.entries[1].kerning.rows = 5;  // run-time state is never stored
    std::vector<uint8_t> file = Font_WriteTable(table);
    ASSERT_EQ(file.size(), 2816u);
    // Entry 1 starts at byte 88. Its header fills bytes 0 to 59, the glyph index sits at 64 and
    // the two colour records at 72 and 76. The four colour bytes follow at 80, with -2 stored as
    // 0xFE, and the default flags form a 32-bit word at 84.
    const uint8_t* raw = &file[88];
    for (size_t i = 0; i < 60; ++i) EXPECT_EQ(raw[i], i + 1);
    EXPECT_EQ(Wire_LoadU32(raw + 60), 0u);
    EXPECT_EQ(Wire_LoadU32(raw + 64), 0x01020304u);
    EXPECT_EQ(Wire_LoadU32(raw + 68), 0u);
    EXPECT_EQ(std::vector<uint8_t>(raw + 72, raw + 88),
              (std::vector<uint8_t>{10, 20, 30, 0, 40, 50, 60, 9, 0xFE, 3, 0x81, 0x82, 0x42, 0, 0, 0}));
    // Entry 0 is left at its defaults and writes as 88 zero bytes.
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 88), std::vector<uint8_t>(88, 0));

    std::unique_ptr<FontTable> read = Font_ReadTable(file);
    ASSERT_NE(read, nullptr);
    const FontEntry& entry = read->entries[1];
    EXPECT_EQ(entry.header, table.entries[1].header);
    EXPECT_EQ(entry.glyphIndex, 0x01020304);
    EXPECT_EQ(entry.colour2, table.entries[1].colour2);
    EXPECT_EQ(entry.colours.shadowX, -2);
    EXPECT_EQ(entry.colours.main, 0x81);
    EXPECT_EQ(entry.defaultFlags, FONT_SHADOW | FONT_CENTRE_X);
    // Reading leaves the glyphs unbound, and writing the read table again gives the same bytes.
    EXPECT_EQ(entry.glyphs, nullptr);
    EXPECT_EQ(Font_WriteTable(*read), file);
}

TEST_F(FontFile, ShortOrMissingFilesGiveNoTable) {
    FontTable table;
    std::vector<uint8_t> file = Font_WriteTable(table);
    // Being one byte short of 2816 is enough for both the read and a load of the file to fail; a
    // missing file fails the same way.
    file.pop_back();
    EXPECT_EQ(Font_ReadTable(file), nullptr);
    folder.write("short.fst", file);
    EXPECT_EQ(Font_Load("short.fst", nullptr, nullptr, false), nullptr);
    EXPECT_EQ(Font_Load("missing.fst", nullptr, nullptr, false), nullptr);
}

TEST_F(FontFile, LoadBindsGlyphEntriesAndMatchesColours) {
    SpriteBank* bank = LoadBank({
        {Art_Frame({"1"})},
        {Art_Frame({"1.", "1."}), Art_Frame({".1", "11"})},
    });
    ASSERT_NE(bank, nullptr);
    FontTable table;
    table.entries[0] = SampleEntry(1);
    // Glyph index 2 points past the two-entry bank and -1 before it, and both fall back to entry
    // 0.
    table.entries[1] = SampleEntry(2);  // past the bank: its first entry
    table.entries[2] = SampleEntry(-1);
    folder.write("fonts.fst", Font_WriteTable(table));
    Palette palette{};
    palette[17] = {10, 20, 30, 0};
    // The main and shadow colours become the palette indexes of colour1 and colour2, 17 and 200.
    // They match on the first three bytes even though colour2's fourth byte is 9.
    palette[200] = {40, 50, 60, 0};

    std::unique_ptr<FontTable> loaded = Font_Load("fonts.fst", bank, &palette, true);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->entries[0].glyphs, &bank->entries[1]);
    EXPECT_EQ(loaded->entries[1].glyphs, &bank->entries[0]);
    EXPECT_EQ(loaded->entries[2].glyphs, &bank->entries[0]);
    // Glyph entry 1 has two 2 x 2 frames, so the profile holds a left and then a right margin for
    // each row of each frame: (0, 1), (0, 1), (1, 0), (0, 0).
    EXPECT_EQ(loaded->entries[0].kerning.margins, (std::vector<uint8_t>{0, 1, 0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(loaded->entries[0].colours.main, 17);
    EXPECT_EQ(loaded->entries[0].colours.shadow, 200);
    EXPECT_EQ(loaded->entries[0].colours.shadowX, -2) << "the shadow offset is kept";

    // Binding again replaces the profiles; without a bank nothing is bound.
    EXPECT_TRUE(Font_BindBank(loaded->entries, bank, false));
    EXPECT_TRUE(loaded->entries[0].kerning.margins.empty());
    EXPECT_FALSE(Font_BindBank(loaded->entries, nullptr, true));
    // Font_Free also resets the owning pointer.
    Font_Free(loaded);
    EXPECT_EQ(loaded, nullptr);

    // Without a bank or palette the load still gives a table.
    std::unique_ptr<FontTable> unmatched = Font_Load("fonts.fst", nullptr, nullptr, true);
    ASSERT_NE(unmatched, nullptr);
    EXPECT_EQ(unmatched->entries[0].glyphs, nullptr);
    EXPECT_EQ(unmatched->entries[0].colours.main, 0x81) << "colour bytes as stored without a palette";
}
}  // namespace
