#pragma once
// A small readable pixel font of our own for the demo game folder: ASCII and every Windows-1252
// character (the accented letters, ç, œ, ’, « », •), one glyph bank entry, and a font table whose
// 32 fonts all draw it in one colour each.
#include <cstdint>
#include <vector>

constexpr int kDemoFontGlyphs = 223;  // bytes 33..255
constexpr int kDemoFontWidth = 5;
constexpr int kDemoFontHeight = 11;
// The colour index of a glyph's pixels in the bank (the fonts draw them in their own colour).
constexpr uint8_t kDemoFontInk = 255;

// Whether the glyph of a byte (33..255) sets the pixel at (x, y).
bool DemoFont_Pixel(uint8_t byte, int x, int y);
// The glyph bank ("fonts.spb") and the font table ("fonts.fst"): font 3 pale blue (selected), font
// 5 light grey, every other font white.
std::vector<uint8_t> DemoFont_GlyphBank();
std::vector<uint8_t> DemoFont_Table();
