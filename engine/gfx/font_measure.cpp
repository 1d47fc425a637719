/*
 * Measures bitmap-font text and builds the kerning profile that closes up adjacent glyphs.
 * Font_BuildKerning uses GlyphMargins to scan each run-length glyph stream and record the blank
 * width at the left and right of each row. FontGlyph_CloseUp takes the smallest summed gap between
 * one glyph's right margins and the next glyph's left margins. Font_MeasureText uses the same
 * advances as the draw loop, and Font_TextHeight estimates the height of wrapped text from the
 * same word widths.
 */
#include <algorithm>

#include "engine/gfx/font.h"
#include "engine/gfx/font_glyphs.h"
#include "engine/gfx/sprite_bank.h"

namespace {
// Bytes 33..255 reach glyphs 0..222; a profile holds no more, nor more rows than any text line
// needs, so that a hostile glyph bank cannot make it huge.
constexpr size_t kKernedGlyphs = 256 - 33;
constexpr int32_t kKernedRows = 1024;

// Each margin is stored in one byte, so gaps wider than 255 saturate and negative values become 0.
uint8_t Margin(int32_t pixels) { return static_cast<uint8_t>(std::clamp(pixels, 0, 255)); }

// Left and right margins of each of `rows` rows of one run-length glyph. The end-of-sprite code
// ends its row as an opaque run of no pixels; the rows after it are empty.
void GlyphMargins(const SpriteFrame& frame, int32_t rows, uint8_t* out) {
    // A null stream counts as already ended. Every row then gets left = width and right = width,
    // the margins of an empty row.
    const uint8_t* p = frame.stream;
    bool ended = !p;
    for (int32_t row = 0; row < rows; ++row, out += 2) {
        int32_t left = 0;
        int32_t covered = 0;
        bool opaque = false;
        while (!ended) {
            // Codes below 0x80 are opaque runs followed by that many pixel bytes, which are
            // skipped. Codes above 0x80 are transparent runs of code - 0x80 pixels. 0x80 ends the
            // row.
            uint8_t code = *p++;
            if (code == 0x80) break;
            if (code == 0x00) {
                ended = true;
                opaque = true;
                break;
            }
            int32_t run = code < 0x80 ? code : code - 0x80;
            if (code < 0x80) {
                opaque = true;
                p += run;
            } else if (!opaque) {
                // Only transparent runs before the first opaque run count toward the left margin.
                left += run;
            }
            covered += run;
        }
        // For example, width 10 with a row of 3 transparent pixels, 4 opaque pixels, then end of
        // row gives left = 3, covered = 7, and right = 3.
        out[0] = Margin(opaque ? left : frame.width);
        out[1] = Margin(frame.width - covered);
    }
}
}  // namespace

// The first frame's height stands for the line height of the whole font. A missing or empty bank
// gives 0.
int32_t Font_LineHeight(const SpriteBankEntry* glyphs) {
    if (!glyphs || glyphs->frames.empty()) return 0;
    return glyphs->frames[0].height;
}

int32_t Font_SpaceAdvance(const SpriteBankEntry* glyphs) {
    if (!glyphs || glyphs->frames.empty()) return 1;
    // Frame 64 is the glyph of byte 97 (64 + 33); banks with 64 or fewer frames use frame 0
    // instead. The + 1 matches the one-pixel gap after each glyph.
    size_t frame = glyphs->frames.size() > 64 ? 64 : 0;
    return glyphs->frames[frame].width + 1;
}

KerningProfile Font_BuildKerning(const SpriteBankEntry* glyphs) {
    KerningProfile profile;
    if (!glyphs) return profile;
    // The glyph and row counts are capped. A font of zero height gives a profile with no rows, for
    // which FontGlyph_CloseUp returns 0.
    size_t count = std::min(glyphs->frames.size(), kKernedGlyphs);
    profile.glyphCount = static_cast<int32_t>(count);
    profile.rows = std::clamp(Font_LineHeight(glyphs), 0, kKernedRows);
    size_t rowBytes = static_cast<size_t>(profile.rows) * 2;
    profile.margins.assign(count * rowBytes, 0);
    // A non-RLE bank keeps all-zero margins, so every close-up comes out as 0.
    if (!(glyphs->flags & SE_RLE)) return profile;
    for (size_t i = 0; i < count; ++i)
        GlyphMargins(glyphs->frames[i], profile.rows, profile.margins.data() + i * rowBytes);
    return profile;
}

int32_t FontGlyph_CloseUp(const KerningProfile* kerning, int32_t previous, int32_t glyph) {
    // A glyph beyond the profile's glyph count is not kerned.
    if (!kerning || kerning->rows <= 0 || previous >= kerning->glyphCount || glyph >= kerning->glyphCount) return 0;
    const uint8_t* a = kerning->margins.data() + static_cast<size_t>(previous) * kerning->rows * 2;
    const uint8_t* b = kerning->margins.data() + static_cast<size_t>(glyph) * kerning->rows * 2;
    int32_t closeUp = 255 * 2;
    // For example, over two rows where the first glyph's right margins are 2 and 5 and the second
    // glyph's left margins are 3 and 0, the close-up is min(5, 5) = 5.
    for (int32_t row = 0; row < kerning->rows; ++row) closeUp = std::min(closeUp, a[row * 2 + 1] + b[row * 2]);
    return closeUp;
}

int32_t Font_MeasureText(const SpriteBankEntry* glyphs, std::string_view text, const KerningProfile* kerning) {
    int32_t width = 0;
    int32_t previous = -1;
    for (char c : FontGlyph_Terminated(text)) {
        int32_t glyph = FontGlyph_Index(glyphs, static_cast<uint8_t>(c));
        if (glyph < 0) {
            width += Font_SpaceAdvance(glyphs);
        } else {
            if (previous >= 0) width -= FontGlyph_CloseUp(kerning, previous, glyph);
            width += glyphs->frames[static_cast<size_t>(glyph)].width + 1;
        }
        previous = glyph;
    }
    return width;
}

// Each word counts its width plus one space, except a word followed by a line feed. A new line
// starts when the running width would reach boxWidth, and after each line feed. flags is not read.
int32_t Font_TextHeight(int32_t boxWidth, const SpriteBankEntry* glyphs, int32_t /*flags*/, std::string_view text,
                        int32_t spacing, const KerningProfile* kerning) {
    text = FontGlyph_Terminated(text);
    int32_t lineHeight = Font_LineHeight(glyphs);
    int32_t step = lineHeight + spacing;
    int32_t height = lineHeight;
    int32_t running = 0;
    size_t pos = 0;
    while (true) {
        size_t end = pos;
        while (end < text.size() && static_cast<uint8_t>(text[end]) > ' ') ++end;
        bool lineFeed = end < text.size() && text[end] == '\n';
        int32_t width = Font_MeasureText(glyphs, text.substr(pos, end - pos), kerning);
        if (!lineFeed) width += Font_SpaceAdvance(glyphs);
        // For example, with boxWidth 100, running 80 and a word of 16 plus a space of 4, the total
        // reaches 100 and starts a new line.
        if (running + width >= boxWidth) {
            height += step;
            running = 0;
        }
        running += width;
        if (lineFeed) {
            height += step;
            running = 0;
        }
        // Stops when the separator is the text's last byte or past its end, so a trailing
        // separator adds no empty word.
        if (end + 1 >= text.size()) return height;
        pos = end + 1;
    }
}
