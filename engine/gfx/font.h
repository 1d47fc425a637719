#pragma once
// Bitmap fonts: each glyph is one frame of a sprite bank entry ("!" is frame 0). A ".fst" file
// names, for 32 fonts, the glyph entry, two colours and the default drawing flags. Text is
// Windows-1252 bytes, ended by a NUL or the end of the view; glyphs are looked up by unsigned byte.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/surface.h"

struct SpriteBank;
struct SpriteBankEntry;

constexpr size_t kFontEntrySize = 88;
constexpr size_t kFontCount = 32;
constexpr size_t kFontFileSize = kFontEntrySize * kFontCount;

// Text flags.
constexpr int32_t FONT_CENTRE_X = 0x2;         // x is the centre of the text
constexpr int32_t FONT_RIGHT = 0x4;            // x is the right end of the text
constexpr int32_t FONT_CENTRE_Y = 0x10;        // y is the middle of the line
constexpr int32_t FONT_BOTTOM = 0x20;          // y is the bottom of the line
constexpr int32_t FONT_SHADOW = 0x40;          // a shadow pass first, at the shadow offset
constexpr int32_t FONT_MAIN_COLOUR = 0x80;     // main pass in one colour (or level through the table)
constexpr int32_t FONT_SHADOW_COLOUR = 0x100;  // shadow pass in one colour (or level)
constexpr int32_t FONT_MAIN_TABLE = 0x200;     // main pass through the 64 KB table
constexpr int32_t FONT_SHADOW_TABLE = 0x400;   // shadow pass through the 64 KB table

// The four colour bytes of a font: the shadow offset and the palette indices of its two colours.
struct FontColours {
    int8_t shadowX = 0;
    int8_t shadowY = 0;
    uint8_t main = 0;
    uint8_t shadow = 0;
};

// Left and right margins of every glyph row, for closing up pairs of glyphs.
struct KerningProfile {
    int32_t glyphCount = 0;
    int32_t rows = 0;              // the line height when built (at most 1,024)
    std::vector<uint8_t> margins;  // [glyph][row] -> left, right
};

struct FontEntry {
    std::array<uint8_t, 60> header{};   // carried unchanged
    KerningProfile kerning;             // run time
    int32_t glyphIndex = 0;             // entry of the glyph bank
    SpriteBankEntry* glyphs = nullptr;  // run time
    std::array<uint8_t, 4> colour1{};   // red, green, blue, unused
    std::array<uint8_t, 4> colour2{};
    FontColours colours;
    int32_t defaultFlags = 0;
};

// A text box: width right - left, centred on (left + right) / 2.
struct TextBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct FontTable {
    std::array<FontEntry, kFontCount> entries;
};

// Reads, binds and colour-matches a font file; null when it cannot be read or is too short.
std::unique_ptr<FontTable> Font_Load(std::string_view path, SpriteBank* glyphs, const Palette* palette, bool kerning);
// The 32 entries of a font file's bytes; null when it holds fewer than 2,816 bytes.
std::unique_ptr<FontTable> Font_ReadTable(std::span<const uint8_t> file);
std::vector<uint8_t> Font_WriteTable(const FontTable& table);
void Font_Free(std::unique_ptr<FontTable>& table);
// Points each entry at its glyph entry (the bank's first when its index is out of range) and
// builds its profile when asked; false without a bank.
bool Font_BindBank(std::span<FontEntry> entries, SpriteBank* glyphs, bool kerning);
// The nearest palette indices of each entry's two colours.
void Font_MatchColours(std::span<FontEntry> entries, const Palette& palette);
KerningProfile Font_BuildKerning(const SpriteBankEntry* glyphs);

// Text measuring and wrapping.
int32_t Font_MeasureText(const SpriteBankEntry* glyphs, std::string_view text, const KerningProfile* kerning);
int32_t Font_TextHeight(int32_t boxWidth, const SpriteBankEntry* glyphs, int32_t flags, std::string_view text,
                        int32_t spacing, const KerningProfile* kerning);
// The height of frame 0, or 0 without glyphs.
int32_t Font_LineHeight(const SpriteBankEntry* glyphs);
// What a space (or any character without a glyph) advances: frame 64's width + 1, falling back to
// frame 0's width + 1 (or 1) when the entry has fewer glyphs.
int32_t Font_SpaceAdvance(const SpriteBankEntry* glyphs);

// Draws one line; the x at which the text ends.
int32_t Font_DrawText(Surface* surface, const ClipRect* clip, const SpriteBankEntry* glyphs, int32_t x, int32_t y,
                      int32_t flags, std::string_view text, const FontColours* colours, std::span<const uint8_t> table,
                      const KerningProfile* kerning);
int32_t Font_DrawWithFont(Surface* surface, const ClipRect* clip, const FontEntry& font, int32_t flags,
                          std::string_view text, int32_t x, int32_t y, std::span<const uint8_t> table);
// Word-wrapped text in a box; the height used (the line height for an empty text).
int32_t Font_DrawTextBox(Surface* surface, const ClipRect* clip, const TextBox& box, const SpriteBankEntry* glyphs,
                         int32_t flags, std::string_view text, const FontColours* colours,
                         std::span<const uint8_t> table, int32_t spacing, const KerningProfile* kerning);
