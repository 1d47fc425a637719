#pragma once
// Glyph lookup shared by the font measuring and drawing code.
#include <cstdint>
#include <string_view>

#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"

// Index of the glyph of a byte ("!" is 0), or -1 when the byte has none.
inline int32_t FontGlyph_Index(const SpriteBankEntry* glyphs, uint8_t c) {
    if (!glyphs || c < 33) return -1;
    int32_t index = c - 33;
    return static_cast<size_t>(index) < glyphs->frames.size() ? index : -1;
}

// The text up to its terminating NUL.
inline std::string_view FontGlyph_Terminated(std::string_view text) { return text.substr(0, text.find('\0')); }

// How far a glyph that follows another moves left: the smallest sum, over the rows, of the first
// glyph's right margin and the second's left margin.
int32_t FontGlyph_CloseUp(const KerningProfile* kerning, int32_t previous, int32_t glyph);
