#pragma once
// A small readable pixel font of our own for the demo game folder: ASCII and every Windows-1252
// character (the accented letters, ç, œ, ’, « », •), one glyph bank entry, and a font table whose
// 32 fonts all draw it in one colour each.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

constexpr int kDemoFontGlyphs = 223;  // bytes 33..255
constexpr int kDemoFontWidth = 5;
constexpr int kDemoFontHeight = 11;
// The font that draws in a dark ink, for texts on pale grounds.
constexpr int kDemoInkFont = 6;
// The colour index of a glyph's pixels in the bank (the fonts draw them in their own colour).
constexpr uint8_t kDemoFontInk = 255;

// Whether the glyph of a byte (33..255) sets the pixel at (x, y).
bool DemoFont_Pixel(uint8_t byte, int x, int y);
// The run-length stream of a glyph picture (0 transparent). Every row is coded out to the glyph's
// rightmost inked column, so that the kerning built from the glyphs sees the glyph's own sides in
// every row: a pair closes up to one pixel between the two glyphs' inked columns, and a mark (an
// apostrophe, a hyphen, an accent) never slides under its neighbour.
// Writes a line of text in the glyphs' ink into a picture of width x height pixels, from (left,
// top), one pixel between letters; what falls outside the picture is cut.
void DemoFont_Write(std::vector<uint8_t>& pixels, int32_t width, int32_t height, int32_t left, int32_t top,
                    std::string_view text);
std::vector<uint8_t> DemoFont_EncodeGlyph(std::span<const uint8_t> pixels, int32_t width, int32_t height);
// The glyph bank ("fonts.spb") and the font table ("fonts.fst"): font 3 pale blue (selected), font
// 5 light grey, the ink font dark, every other font white.
std::vector<uint8_t> DemoFont_GlyphBank();
std::vector<uint8_t> DemoFont_Table();
