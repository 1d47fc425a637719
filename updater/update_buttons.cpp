/*
 * Draws the installer's two push buttons into an 8-bit surface and maps points of the client area
 * to them. Labels use a built-in bitmap typeface seven pixels high. FindGlyph looks a character up
 * in kGlyphs, LabelWidth measures a label so Upd_DrawButton can centre it, and DrawLabel sets the
 * ink pixels one by one through PutPixel. The button colours are palette indices found by nearest
 * match, so the same drawing works with any palette.
 */
#include "updater/update_buttons.h"

#include <array>

#include "engine/gfx/palette.h"

namespace {
constexpr int32_t kGlyphHeight = 7;
constexpr int32_t kGlyphSpacing = 1;

struct Glyph {
    char ch;
    std::array<std::string_view, kGlyphHeight> rows;  // '#' is ink; all rows of one width
};

// Only the letters of the button labels in every language are needed.
constexpr std::array<Glyph, 16> kGlyphs{{
    {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'S', {".###", "#...", "#...", ".##.", "...#", "...#", "###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'a', {"....", "....", "###.", "...#", ".###", "#..#", ".###"}},
    {'c', {"....", "....", ".###", "#...", "#...", "#...", ".###"}},
    {'e', {"....", "....", ".##.", "#..#", "####", "#...", ".###"}},
    {'i', {"#", ".", "#", "#", "#", "#", "#"}},
    {'l', {"#", "#", "#", "#", "#", "#", "#"}},
    {'n', {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#"}},
    {'r', {"...", "...", "#.#", "##.", "#..", "#..", "#.."}},
    {'s', {"....", "....", ".###", "#...", ".##.", "...#", "###."}},
    {'t', {".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#"}},
    {'u', {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###"}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
}};

// Linear search over the glyph table. A character without a glyph yields null, which LabelWidth
// and DrawLabel skip and Upd_CanDrawLabel reports as false.
const Glyph* FindGlyph(char ch) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.ch == ch) return &glyph;
    return nullptr;
}

// Each glyph adds its width plus one spacing column, and the spacing after the last glyph is taken
// off. For "Exit" that is (4+1)+(5+1)+(1+1)+(3+1) = 17, minus 1 gives 16. An empty label, or one
// with no known characters, measures 0.
int32_t LabelWidth(std::string_view label) {
    int32_t width = 0;
    for (char ch : label)
        if (const Glyph* glyph = FindGlyph(ch)) width += static_cast<int32_t>(glyph->rows[0].size()) + kGlyphSpacing;
    return width > 0 ? width - kGlyphSpacing : 0;
}

// Right and bottom edges are exclusive, so the install button at left 22 and width 84 covers x
// from 22 to 105.
bool Inside(const UpdButtonRect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

void PutPixel(Surface& surface, int32_t x, int32_t y, uint8_t colour) {
    // Pixels off the surface are skipped, so a label wider than the surface is cut at its edge.
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    surface.memory[static_cast<size_t>(y) * static_cast<size_t>(surface.pitch) + static_cast<size_t>(x)] = colour;
}

void Fill(Surface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t colour) {
    Surface_ColourFill(&surface, left, top, right, bottom, colour);
}

void DrawLabel(Surface& surface, int32_t x, int32_t y, std::string_view label, uint8_t colour) {
    for (char ch : label) {
        const Glyph* glyph = FindGlyph(ch);
        if (!glyph) continue;
        int32_t width = static_cast<int32_t>(glyph->rows[0].size());
        for (int32_t row = 0; row < kGlyphHeight; ++row)
            for (int32_t col = 0; col < width; ++col)
                if (glyph->rows[static_cast<size_t>(row)][static_cast<size_t>(col)] == '#')
                    PutPixel(surface, x + col, y + row, colour);
        x += width + kGlyphSpacing;
    }
}
}  // namespace

UpdButton Upd_ButtonAt(int32_t x, int32_t y) {
    if (Inside(kUpdInstallButtonRect, x, y)) return UpdButton::Install;
    if (Inside(kUpdExitButtonRect, x, y)) return UpdButton::Exit;
    return UpdButton::None;
}

UpdButtonColours Upd_ButtonColours(const Palette& palette) {
    // The face is light grey and the highlight white. The shadow is mid grey, and both the dark
    // shadow and the text are black, each mapped to the nearest entry the palette holds.
    return {Pal_NearestIndex(palette, 192, 192, 192), Pal_NearestIndex(palette, 255, 255, 255),
            Pal_NearestIndex(palette, 128, 128, 128), Pal_NearestIndex(palette, 0, 0, 0),
            Pal_NearestIndex(palette, 0, 0, 0)};
}

bool Upd_CanDrawLabel(std::string_view label) {
    for (char ch : label)
        if (!FindGlyph(ch)) return false;
    return true;
}

void Upd_DrawButton(Surface& surface, const UpdButtonRect& rect, std::string_view label, bool pressed,
                    const UpdButtonColours& colours) {
    // r and b lie one past the last column and row, so each one-pixel line below is a fill from r
    // - 1 to r or from b - 1 to b.
    int32_t l = rect.left, t = rect.top, r = rect.left + rect.width, b = rect.top + rect.height;
    Fill(surface, l, t, r, b, colours.face);
    // A pressed button gets a dark frame on all four sides and an inner shadow along its top and
    // left, so it looks sunken.
    if (pressed) {
        Fill(surface, l, t, r, t + 1, colours.darkShadow);
        Fill(surface, l, b - 1, r, b, colours.darkShadow);
        Fill(surface, l, t, l + 1, b, colours.darkShadow);
        Fill(surface, r - 1, t, r, b, colours.darkShadow);
        Fill(surface, l + 1, t + 1, r - 1, t + 2, colours.shadow);
        Fill(surface, l + 1, t + 1, l + 2, b - 1, colours.shadow);
    } else {
        // A raised button is lit on its top and left outer edges, which stop one pixel short so
        // the dark bottom and right edges take those corners. An inner shadow runs just inside the
        // dark edges.
        Fill(surface, l, t, r - 1, t + 1, colours.highlight);
        Fill(surface, l, t, l + 1, b - 1, colours.highlight);
        Fill(surface, l, b - 1, r, b, colours.darkShadow);
        Fill(surface, r - 1, t, r, b, colours.darkShadow);
        Fill(surface, l + 1, b - 2, r - 1, b - 1, colours.shadow);
        Fill(surface, r - 2, t + 1, r - 1, b - 1, colours.shadow);
    }
    int32_t shift = pressed ? 1 : 0;
    // Centred by integer division. "Exit" in the exit button starts at x = 214 + (84 - 16) / 2 =
    // 248 and y = 195 + (24 - 7) / 2 = 203, one more on each axis when pressed.
    DrawLabel(surface, l + (rect.width - LabelWidth(label)) / 2 + shift, t + (rect.height - kGlyphHeight) / 2 + shift,
              label, colours.text);
}
