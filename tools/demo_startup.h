#pragma once
// The demo folder's start-up pictures and banks: the eight loading pictures, the loading fonts and
// the small font's kerning profile, the sky sprites and the officer portraits.
#include <cstdint>
#include <vector>

#include "engine/platform/surface.h"
#include "tools/demo_pixel_font.h"

// The glyphs are the demo pixel font's in one colour: the small font at its own size, the big
// font twice as large.
constexpr int32_t kDemoBigGlyphScale = 2;
constexpr int32_t kDemoSmallGlyphWidth = kDemoFontWidth;
constexpr int32_t kDemoSmallGlyphHeight = kDemoFontHeight;
constexpr int32_t kDemoBigGlyphWidth = kDemoFontWidth * kDemoBigGlyphScale;
constexpr int32_t kDemoBigGlyphHeight = kDemoFontHeight * kDemoBigGlyphScale;
constexpr uint8_t kDemoGlyphColour = 250;
constexpr int32_t kDemoGlyphCount = kDemoFontGlyphs;
constexpr int32_t kDemoPortraitCount = 3;

// Loading picture `choice`: 800 x 600, pixel (x, y) = DemoStartup_LoadingPixel(choice, x, y).
uint8_t DemoStartup_LoadingPixel(int choice, int32_t x, int32_t y);
Palette DemoStartup_LoadingPalette(int choice);
std::vector<uint8_t> DemoStartup_LoadingPicture(int choice);
// "gfx/ld/fonts.spb": entry 0 the small font, entry 1 the big one.
std::vector<uint8_t> DemoStartup_FontBank();
// A screen's font table over that bank: every font draws its first or second glyph set, in white.
std::vector<uint8_t> DemoStartup_FontTable();
std::vector<uint8_t> DemoStartup_SmallKerning();

// Writes every file above into the current game folder.
bool DemoStartup_WriteFiles();
