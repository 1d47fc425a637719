/*
 * Decodes and encodes the fixed-size font table file and binds its entries to a glyph sprite bank
 * and a palette. Font_Load reads the whole file and decodes its 32 entries of 88 bytes with
 * Font_ReadTable. It then points each entry at its glyph bank entry, optionally building a kerning
 * profile, and matches the two RGB colours to palette indices. The glyph pointer and kerning
 * fields are never read from the file and are written as 0.
 */
#include "engine/gfx/font.h"

#include <cstring>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"

namespace {
// Byte offsets of the fields of a stored entry. The kerning profile (60) and the glyph entry
// (68) are run-time pointers, stored as 0.
constexpr size_t kFstKerning = 60;
// Byte offsets from the start of an 88-byte entry, after the 60-byte header that fills 0..59.
constexpr size_t kFstGlyphIndex = 64;
constexpr size_t kFstGlyphs = 68;
constexpr size_t kFstColour1 = 72;
constexpr size_t kFstColour2 = 76;
constexpr size_t kFstShadowX = 80;
constexpr size_t kFstShadowY = 81;
constexpr size_t kFstMainIndex = 82;
constexpr size_t kFstShadowIndex = 83;
constexpr size_t kFstFlags = 84;
// Ties the last field's end to the entry size, so a moved offset fails to compile.
static_assert(kFstFlags + 4 == kFontEntrySize);

// Copies the stored fields only, so kerning and glyphs keep their defaults until Font_BindBank
// runs.
void ReadEntry(const uint8_t* raw, FontEntry& entry) {
    std::memcpy(entry.header.data(), raw, entry.header.size());
    // A stored value above 2^31 - 1 comes out negative, which Font_BindBank treats as out of
    // range.
    entry.glyphIndex = static_cast<int32_t>(Wire_LoadU32(raw + kFstGlyphIndex));
    std::memcpy(entry.colour1.data(), raw + kFstColour1, 4);
    std::memcpy(entry.colour2.data(), raw + kFstColour2, 4);
    entry.colours.shadowX = static_cast<int8_t>(raw[kFstShadowX]);
    entry.colours.shadowY = static_cast<int8_t>(raw[kFstShadowY]);
    entry.colours.main = raw[kFstMainIndex];
    entry.colours.shadow = raw[kFstShadowIndex];
    entry.defaultFlags = static_cast<int32_t>(Wire_LoadU32(raw + kFstFlags));
}

void WriteEntry(const FontEntry& entry, uint8_t* raw) {
    std::memcpy(raw, entry.header.data(), entry.header.size());
    Wire_StoreU32(raw + kFstKerning, 0);
    Wire_StoreU32(raw + kFstGlyphIndex, static_cast<uint32_t>(entry.glyphIndex));
    Wire_StoreU32(raw + kFstGlyphs, 0);
    std::memcpy(raw + kFstColour1, entry.colour1.data(), 4);
    std::memcpy(raw + kFstColour2, entry.colour2.data(), 4);
    raw[kFstShadowX] = static_cast<uint8_t>(entry.colours.shadowX);
    raw[kFstShadowY] = static_cast<uint8_t>(entry.colours.shadowY);
    raw[kFstMainIndex] = entry.colours.main;
    raw[kFstShadowIndex] = entry.colours.shadow;
    Wire_StoreU32(raw + kFstFlags, static_cast<uint32_t>(entry.defaultFlags));
}
}  // namespace

std::unique_ptr<FontTable> Font_ReadTable(std::span<const uint8_t> file) {
    // Longer files are accepted, and their extra bytes are ignored.
    if (file.size() < kFontFileSize) return nullptr;
    auto table = std::make_unique<FontTable>();
    for (size_t i = 0; i < kFontCount; ++i) ReadEntry(file.data() + i * kFontEntrySize, table->entries[i]);
    return table;
}

std::vector<uint8_t> Font_WriteTable(const FontTable& table) {
    std::vector<uint8_t> file(kFontFileSize, 0);
    for (size_t i = 0; i < kFontCount; ++i) WriteEntry(table.entries[i], file.data() + i * kFontEntrySize);
    return file;
}

std::unique_ptr<FontTable> Font_Load(std::string_view path, SpriteBank* glyphs, const Palette* palette, bool kerning) {
    std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
    if (!file) return nullptr;
    std::unique_ptr<FontTable> table = Font_ReadTable(*file);
    if (!table) {
        Debug_Printf("Font file %.*s refused: %zu bytes, %zu expected\n", static_cast<int>(path.size()), path.data(),
                     file->size(), kFontFileSize);
        return nullptr;
    }
    // The result is ignored, so with a null bank the table is still returned, its glyph pointers
    // left null.
    Font_BindBank(table->entries, glyphs, kerning);
    // Without a palette, main and shadow keep the indices stored in the file.
    if (palette) Font_MatchColours(table->entries, *palette);
    return table;
}

void Font_Free(std::unique_ptr<FontTable>& table) { table.reset(); }

bool Font_BindBank(std::span<FontEntry> entries, SpriteBank* glyphs, bool kerning) {
    if (!glyphs) return false;
    for (FontEntry& entry : entries) {
        // Cleared first, so an entry bound again without kerning drops its old profile.
        entry.kerning = KerningProfile{};
        std::vector<SpriteBankEntry>& bankEntries = glyphs->entries;
        bool inRange = entry.glyphIndex >= 0 && static_cast<size_t>(entry.glyphIndex) < bankEntries.size();
        if (inRange) {
            // This points into the bank's vector, so it stays valid only while that vector is not
            // resized.
            entry.glyphs = &bankEntries[static_cast<size_t>(entry.glyphIndex)];
        } else {
            // Index 40 in a 10-entry bank uses entry 0, and an empty bank leaves the pointer null.
            entry.glyphs = bankEntries.empty() ? nullptr : &bankEntries[0];
        }
        // Font_BuildKerning may receive a null pointer here when the bank is empty.
        if (kerning) entry.kerning = Font_BuildKerning(entry.glyphs);
    }
    return true;
}

void Font_MatchColours(std::span<FontEntry> entries, const Palette& palette) {
    for (FontEntry& entry : entries) {
        // Bytes 0, 1 and 2 of each colour are red, green and blue, and the fourth byte is unused.
        entry.colours.main = Pal_NearestIndex(palette, entry.colour1[0], entry.colour1[1], entry.colour1[2]);
        entry.colours.shadow = Pal_NearestIndex(palette, entry.colour2[0], entry.colour2[1], entry.colour2[2]);
    }
}
