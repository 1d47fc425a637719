/*
 * Draws one line of bitmap-font text, or word-wrapped text inside a box, onto a surface.
 * Font_DrawText measures the text and shifts its start by the alignment flags. It then runs an
 * optional shadow pass followed by the main pass. Each pass picks a per-glyph drawing call from
 * the bank's SE_RLE flag and the colour and table flags, and walks the glyphs with ForEachGlyph.
 * Passes that go through the shared gBlitState fill it once per line, while holding gDisplayLock
 * and the surface lock. Font_DrawTextBox packs words into lines that fit the box width and calls
 * Font_DrawText once per line, moving down by line height plus spacing each time.
 */
#include <string>

#include "engine/core/locks.h"
#include "engine/gfx/font.h"
#include "engine/gfx/font_glyphs.h"
#include "engine/gfx/sprite_blit.h"

namespace {
// Calls draw(frame, x) for each glyph of the line. The pen moves by width + 1 for a glyph and by
// the space advance for a character without one, and with a profile each glyph that follows a
// glyph moves left by the pair's close-up. Stops at a character without a glyph that lies beyond
// the right edge: nothing after it can be seen.
template <typename Draw>
void ForEachGlyph(const SpriteBankEntry* glyphs, std::string_view text, int32_t x, int32_t right,
                  const KerningProfile* kerning, Draw draw) {
    // The space advance is read once per line. Characters without a glyph (space, control bytes,
    // bytes past the bank) move the pen by this advance and draw nothing.
    int32_t space = Font_SpaceAdvance(glyphs);
    int32_t previous = -1;
    for (char c : text) {
        int32_t glyph = FontGlyph_Index(glyphs, static_cast<uint8_t>(c));
        if (glyph < 0) {
            // The right-edge check runs only at glyphless characters, so every glyph of a word
            // that crosses the edge is still passed to draw.
            if (x > right) return;
            x += space;
        } else {
            // Kerning applies only between two adjacent glyphs. previous becomes -1 at each
            // glyphless character, so the first glyph after a space is never pulled left. With a
            // null profile, FontGlyph_CloseUp gives 0.
            if (previous >= 0) x -= FontGlyph_CloseUp(kerning, previous, glyph);
            const SpriteFrame& frame = glyphs->frames[static_cast<size_t>(glyph)];
            draw(frame, x);
            // For example, a 5-pixel frame drawn at x = 10 moves the pen to 16, leaving one blank
            // column before the next glyph.
            x += frame.width + 1;
        }
        previous = glyph;
    }
}

// Runs draw(desc) with the surface locked under gDisplayLock; nothing when the lock fails.
template <typename Draw>
void WithLockedTextSurface(Surface* surface, Draw draw) {
    // The display lock is taken before the surface lock and is held until after Surface_Unlock. If
    // Surface_Lock fails, the guard still releases the display lock on return.
    LockGuard guard(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(surface, &desc) != SURFACE_OK) return;
    draw(desc);
    Surface_Unlock(surface);
}

// Per-line arguments shared by the shadow and main passes. text is a view, so the string it refers
// to must outlive both passes.
struct Line {
    Surface* surface;
    const ClipRect* clip;
    const SpriteBankEntry* glyphs;
    std::string_view text;
    int32_t right;  // clip's right edge
};

// Every glyph through one core, with the shared blit state filled once for the line.
void CorePass(const Line& line, int32_t x, int32_t y, const KerningProfile* kerning, std::span<const uint8_t> table,
              uint8_t colour, void (*core)()) {
    WithLockedTextSurface(line.surface, [&](const SurfaceDesc& desc) {
        // The target and clip are set once per line; inside the loop only the frame and the
        // position change.
        Sprite_SetBlitTarget(gBlitState, desc, line.clip);
        gBlitState.table = table;
        gBlitState.colour = colour;
        // This is the only path that forwards kerning to ForEachGlyph. The per-sprite paths in
        // ShadowPass and MainPass pass a null profile instead.
        ForEachGlyph(line.glyphs, line.text, x, line.right, kerning, [&](const SpriteFrame& frame, int32_t gx) {
            Sprite_SetBlitFrame(gBlitState, frame, gx, y);
            // core takes no arguments and reads everything from gBlitState, which is why table and
            // colour are stored before the loop starts.
            core();
        });
    });
}

// Banks without SE_RLE are drawn as ordinary sprites. The colour, table and core paths are used
// only for SE_RLE banks.
bool SurfaceGlyphs(const SpriteBankEntry* glyphs) { return !(glyphs->flags & SE_RLE); }

// Draws the shadow copy offset by shadowX and shadowY, always unkerned. The drawing method depends
// on the bank format and on the FONT_SHADOW_COLOUR and FONT_SHADOW_TABLE flags.
void ShadowPass(const Line& line, int32_t x, int32_t y, int32_t flags, const FontColours& colours,
                std::span<const uint8_t> table) {
    x += colours.shadowX;
    y += colours.shadowY;
    bool oneColour = flags & FONT_SHADOW_COLOUR;
    auto each = [&](auto draw) { ForEachGlyph(line.glyphs, line.text, x, line.right, nullptr, draw); };
    if (SurfaceGlyphs(line.glyphs)) {
        // For a non-RLE bank, a colour or table shadow is skipped entirely; only a plain sprite
        // shadow is drawn.
        if (flags & (FONT_SHADOW_COLOUR | FONT_SHADOW_TABLE)) return;
        each([&](const SpriteFrame& f, int32_t gx) { Sprite_Draw(line.surface, line.clip, &f, gx, y); });
        return;
    }
    if (flags & FONT_SHADOW_TABLE) {
        // When a table mode is asked for but the table is empty, no shadow is drawn at all.
        if (table.empty()) return;
        each([&](const SpriteFrame& f, int32_t gx) {
            if (oneColour) {
                Sprite_DrawShadow(line.surface, line.clip, &f, gx, y, colours.shadow, table);
            } else {
                Sprite_DrawBlended(line.surface, line.clip, &f, gx, y, table);
            }
        });
        return;
    }
    // Without a table, glyphs are written straight into the locked surface, either as a silhouette
    // in colours.shadow or with their own pixels.
    WithLockedTextSurface(line.surface, [&](const SurfaceDesc& desc) {
        each([&](const SpriteFrame& f, int32_t gx) {
            if (oneColour) {
                Sprite_DrawSilhouetteLocked(desc, line.clip, &f, gx, y, colours.shadow);
            } else {
                Sprite_DrawLocked(desc, line.clip, &f, gx, y);
            }
        });
    });
}

// colours may be null here, unlike in ShadowPass. In that case the one-colour table mode draws
// nothing, and the one-colour fill falls back to the plain blit core.
void MainPass(const Line& line, int32_t x, int32_t y, int32_t flags, const FontColours* colours,
              std::span<const uint8_t> table, const KerningProfile* kerning) {
    bool oneColour = flags & FONT_MAIN_COLOUR;
    if (SurfaceGlyphs(line.glyphs)) {
        if (flags & (FONT_MAIN_COLOUR | FONT_MAIN_TABLE)) return;
        ForEachGlyph(line.glyphs, line.text, x, line.right, nullptr,
                     [&](const SpriteFrame& f, int32_t gx) { Sprite_Draw(line.surface, line.clip, &f, gx, y); });
        return;
    }
    if (flags & FONT_MAIN_TABLE) {
        if (table.empty()) return;
        // Table mode without one colour blends each kerned glyph through the table, with colour 0.
        if (!oneColour) return CorePass(line, x, y, kerning, table, 0, Sprite_BlendCore);
        if (!colours) return;
        ForEachGlyph(line.glyphs, line.text, x, line.right, nullptr, [&](const SpriteFrame& f, int32_t gx) {
            Sprite_DrawShadow(line.surface, line.clip, &f, gx, y, colours->main, table);
        });
        return;
    }
    // Without FONT_MAIN_TABLE, the table is still stored in gBlitState. The fill core paints each
    // glyph in colours->main, and the blit core copies the glyph's own pixels.
    if (oneColour && colours) return CorePass(line, x, y, kerning, table, colours->main, Sprite_FillCore);
    CorePass(line, x, y, kerning, table, 0, Sprite_BlitCore);
}

// Gives the box's horizontal reference point for the alignment flags; Font_DrawText then shifts
// each line from it by the same flags. For example, a box from 100 to 300 with FONT_CENTRE_X gives
// 200, so a 60-pixel line starts at 170.
int32_t AnchorX(const TextBox& box, int32_t flags) {
    if (flags & FONT_CENTRE_X) return (box.left + box.right) / 2;
    if (flags & FONT_RIGHT) return box.right;
    return box.left;
}
}  // namespace

int32_t Font_DrawText(Surface* surface, const ClipRect* clip, const SpriteBankEntry* glyphs, int32_t x, int32_t y,
                      int32_t flags, std::string_view text, const FontColours* colours, std::span<const uint8_t> table,
                      const KerningProfile* kerning) {
    // Cutting the text at its first NUL keeps the width that is measured equal to the text that is
    // drawn.
    text = FontGlyph_Terminated(text);
    // The text is measured even when surface or glyphs is null, so the return value is still the
    // end x.
    int32_t width = Font_MeasureText(glyphs, text, kerning);
    if (flags & FONT_CENTRE_X) {
        // For example, a width of 61 with FONT_CENTRE_X moves x left by 30. Centring wins over
        // FONT_RIGHT when both flags are set.
        x -= width / 2;
    } else if (flags & FONT_RIGHT) {
        x -= width;
    }
    int32_t lineHeight = Font_LineHeight(glyphs);
    // The vertical flags work the same way against the first frame's height, and FONT_CENTRE_Y
    // wins over FONT_BOTTOM.
    if (flags & FONT_CENTRE_Y) {
        y -= lineHeight / 2;
    } else if (flags & FONT_BOTTOM) {
        y -= lineHeight;
    }
    if (surface && glyphs) {
        // Without a clip, the right edge is the surface's last column.
        Line line{surface, clip, glyphs, text, clip ? clip->right : surface->width - 1};
        // The shadow is drawn first so the main pass covers it. It also needs colours, because
        // colours holds the shadow offset.
        if ((flags & FONT_SHADOW) && colours) ShadowPass(line, x, y, flags, *colours, table);
        MainPass(line, x, y, flags, colours, table, kerning);
    }
    // Returns the aligned start plus the width. For example, right-aligned at 200 with a width of
    // 50 gives 150 + 50 = 200.
    return x + width;
}

// The font's defaultFlags are ORed in, so a caller cannot clear a flag the font sets. Text drawn
// this way is never kerned.
int32_t Font_DrawWithFont(Surface* surface, const ClipRect* clip, const FontEntry& font, int32_t flags,
                          std::string_view text, int32_t x, int32_t y, std::span<const uint8_t> table) {
    return Font_DrawText(surface, clip, font.glyphs, x, y, flags | font.defaultFlags, text, &font.colours, table,
                         nullptr);
}

// Returns lineHeight plus one step for each call to drawLine; for empty text it returns lineHeight
// alone.
int32_t Font_DrawTextBox(Surface* surface, const ClipRect* clip, const TextBox& box, const SpriteBankEntry* glyphs,
                         int32_t flags, std::string_view text, const FontColours* colours,
                         std::span<const uint8_t> table, int32_t spacing, const KerningProfile* kerning) {
    text = FontGlyph_Terminated(text);
    int32_t lineHeight = Font_LineHeight(glyphs);
    if (text.empty()) return lineHeight;
    int32_t space = Font_SpaceAdvance(glyphs);
    int32_t boxWidth = box.right - box.left;
    int32_t step = lineHeight + spacing;
    int32_t top = box.top;
    // For example, a box with top 0 and bottom 200 and a block height of 60 gives top (0 + 200 -
    // 60) / 2 = 70 when centred, or 140 when bottom-aligned.
    if (flags & (FONT_CENTRE_Y | FONT_BOTTOM)) {
        int32_t height = Font_TextHeight(boxWidth, glyphs, flags, text, spacing, kerning);
        top = (flags & FONT_CENTRE_Y) ? (box.top + box.bottom - height) / 2 : box.bottom - height;
    }
    int32_t anchor = AnchorX(box, flags);
    // The vertical flags are removed here because they have already been used; passing them on
    // would shift every line a second time.
    int32_t lineFlags = flags & ~(FONT_CENTRE_Y | FONT_BOTTOM);

    int32_t height = lineHeight;
    std::string line;
    int32_t lineWidth = 0;
    auto drawLine = [&] {
        Font_DrawText(surface, clip, glyphs, anchor, top, lineFlags, line, colours, table, kerning);
        top += step;
        height += step;
    };
    size_t pos = 0;
    while (true) {
        // A word ends at the next byte at or below space, so tabs and other control bytes also
        // split words. Separators next to each other give empty words, which still add a space to
        // a line that is not empty.
        size_t end = pos;
        while (end < text.size() && static_cast<uint8_t>(text[end]) > ' ') ++end;
        std::string_view word = text.substr(pos, end - pos);
        bool ends = end >= text.size();
        bool lineBreak = !ends && (text[end] == '\n' || text[end] == '\r');
        size_t next = end + 1;
        // A \n followed by \r is consumed as one break.
        if (!ends && text[end] == '\n' && next < text.size() && text[next] == '\r') ++next;

        int32_t wordWidth = Font_MeasureText(glyphs, word, kerning);
        // The test always counts one space before the word, even on an empty line. For example,
        // with boxWidth 100, space 4 and lineWidth 60, a 35-pixel word needs 99 < 100 and joins
        // the line, while a 36-pixel word wraps.
        if (wordWidth + space + lineWidth < boxWidth) {
            if (!line.empty()) line += ' ';
            line += word;
            lineWidth += space + wordWidth;
            if (lineBreak || ends) {
                drawLine();
                line.clear();
                lineWidth = 0;
            }
        } else {
            // A break asked for after a word that did not fit is dropped: the word opens the line.
            // It counts a space before it, as every word that joins a line does.
            drawLine();
            // A word wider than the box is never split; it stays whole on its own line.
            line = word;
            lineWidth = space + wordWidth;
        }
        if (ends) break;
        pos = next;
    }
    // Flushes the last line when the text ended on a word that wrapped; a line that was already
    // drawn in the loop was cleared, so it is not drawn twice.
    if (!line.empty()) drawLine();
    return height;
}
