/*
 * Draws the GUI windows and their element trees into the back buffer, and finds the element under
 * a point. Ui_DrawAllWindows paints the open windows in ring order. Ui_DrawWindow tiles a window's
 * background and hands each element to Ui_DrawElement, which draws the element's current image,
 * then its text, then its children clipped to the element's visible part. Children are placed
 * relative to Ui_ChildParentRect, which shifts a client area by the window's scroll and a list by
 * its scroll bar. Hit tests use the same rectangles and walk siblings from last to first, so the
 * element painted last is found first.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "engine/core/locks.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/anim_player.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/mouse_state.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/gfx/step_counter.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_windows.h"

namespace {
// One entry for each pair of 8-bit values: 256 x 256.
constexpr size_t kBlendTableSize = 65536;
// Bit 3 of the step counter: the caret shows for 8 steps and hides for the next 8.
constexpr uint32_t kCaretBlinkBit = 0x8;
constexpr int32_t kAnimHidden = 0x10000;

// Empty when there is no display or no table; callers then fall back to plain drawing.
std::span<const uint8_t> BlendTable() {
    if (!gDisplay || !gDisplay->blendTable) return {};
    return {gDisplay->blendTable, kBlendTableSize};
}

// All edges are inclusive, as everywhere in these rectangles.
bool Contains(const ClipRect& r, int32_t x, int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Inclusive size: left 10 and right 19 give a width of 10.
int32_t Width(const ClipRect& r) { return r.right - r.left + 1; }
int32_t Height(const ClipRect& r) { return r.bottom - r.top + 1; }

// Where an image of w x h goes in R by the alignment flags.
void Align(const UiElement* e, const ClipRect& r, int32_t w, int32_t h, int32_t* x, int32_t* y) {
    *x = (e->flags & EF_CENTRE_X) ? r.left + (Width(r) - w) / 2 : (e->flags & EF_RIGHT) ? r.right - w + 1 : r.left;
    *y = (e->flags & EF_CENTRE_Y) ? r.top + (Height(r) - h) / 2 : (e->flags & EF_BOTTOM) ? r.bottom - h + 1 : r.top;
}

// Copies at every step from (x, y) moved back over R's top-left, up to R's far edges.
void Tile(const ClipRect& r, int32_t x, int32_t y, int32_t w, int32_t h,
          const std::function<void(int32_t, int32_t)>& draw) {
    // With a zero size the loops below would never advance.
    if (w <= 0 || h <= 0) return;
    while (x > r.left) x -= w;
    while (y > r.top) y -= h;
    // Example: left 10, x 25, w 8 moves x back to 17 and then 9, so copies start at 9, 17, 25, …
    // up to the right edge. The draw's clip trims the partial ones.
    for (int32_t row = y; row <= r.bottom; row += h)
        for (int32_t column = x; column <= r.right; column += w) draw(column, row);
}

// A keyed or plain copy of a whole picture surface at (x, y), cut to the clip.
void BlitPicture(Surface* dst, const Surface* src, int32_t x, int32_t y, const ClipRect& clip, bool keyed) {
    // The source offset is the cut's distance from (x, y). A picture at x = -5 with the clip
    // starting at 0 is copied from source column 5.
    ClipRect target{x, y, x + src->width - 1, y + src->height - 1};
    ClipRect cut;
    if (!Ui_Intersect(target, clip, &cut)) return;
    LockGuard display(gDisplayLock);
    Surface_BltFast(dst, cut.left, cut.top, src, cut.left - x, cut.top - y, cut.right - x + 1, cut.bottom - y + 1,
                    keyed);
}

// The video surface's picture (the clip's size, within the surface) at R's top-left, cut to the
// clip; index 0 stays transparent with EF_REMAP.
void DrawVideo(Surface* surface, const UiElement* e, const ClipRect& r, const ClipRect& clip) {
    const UiVideo& video = e->video;
    if (!video.surface) return;
    // Limited to the video surface so the copy never reads beyond it.
    int32_t width = std::min(video.width, video.surface->width);
    int32_t height = std::min(video.height, video.surface->height);
    if (width <= 0 || height <= 0) return;
    ClipRect target{r.left, r.top, r.left + width - 1, r.top + height - 1};
    ClipRect cut;
    if (!Ui_Intersect(target, clip, &cut)) return;
    LockGuard display(gDisplayLock);
    Surface_BltFast(surface, cut.left, cut.top, video.surface, cut.left - r.left, cut.top - r.top,
                    cut.right - r.left + 1, cut.bottom - r.top + 1, (e->flags & EF_REMAP) != 0);
}

void DrawPicture(Surface* surface, UiElement* e, const UiImage& image, const ClipRect& r, const ClipRect& clip) {
    SpriteBankEntry* entry = Ui_ResolvePicture(image.sprite);
    if (!entry) return;
    int32_t x;
    int32_t y;
    Align(e, r, entry->width, entry->height, &x, &y);
    // Without EF_TILE, one keyed copy at the aligned spot, cut to the whole clip.
    if (!(e->flags & EF_TILE)) {
        BlitPicture(surface, entry->surface, x, y, clip, true);
        return;
    }
    // Tiles stay one pixel inside R on every side. They start before R's top-left and are placed
    // while they begin short of the far edges.
    ClipRect interior{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    ClipRect cut;
    if (!Ui_Intersect(interior, clip, &cut)) return;
    int32_t w = entry->width;
    int32_t h = entry->height;
    if (w <= 0 || h <= 0) return;
    while (x > r.left) x -= w;
    while (y > r.top) y -= h;
    for (int32_t row = y; row < r.bottom; row += h)
        for (int32_t column = x; column < r.right; column += w)
            BlitPicture(surface, entry->surface, column, row, cut, true);
}

void DrawSprite(Surface* surface, UiElement* e, uint8_t kind, const UiImage& image, const ClipRect& r,
                const ClipRect& c) {
    const SpriteFrame* frame = Ui_ResolveSprite(image.sprite);
    if (!frame) return;
    int32_t x;
    int32_t y;
    Align(e, r, frame->width, frame->height, &x, &y);
    // Takes the byte of value that belongs to the current slot: value 0x00AA3311 in slot 1 gives
    // 0x33.
    uint8_t tint = static_cast<uint8_t>(static_cast<uint32_t>(e->value) >> (8 * Ui_CurrentSlot(e)));
    auto draw = [&](int32_t px, int32_t py) {
        // Blending applies only with EF_REMAP, no tiling and a blend table; otherwise the sprite
        // is copied plainly.
        if (kind == IMG_TINTED_SPRITE)
            Sprite_DrawSilhouette(surface, &c, frame, px, py, tint);
        else if ((e->flags & EF_REMAP) && !(e->flags & EF_TILE) && !BlendTable().empty())
            Sprite_DrawBlended(surface, &c, frame, px, py, BlendTable());
        else
            Sprite_Draw(surface, &c, frame, px, py);
    };
    if (e->flags & EF_TILE)
        Tile(r, x, y, frame->width, frame->height, draw);
    else
        draw(x, y);
}

void DrawAnim(Surface* surface, UiElement* e, const UiImage& image, const ClipRect& r, const ClipRect& c) {
    const AnimPlayer* player = image.anim;
    if (!player || !player->frame || (player->flags & kAnimHidden)) return;
    int32_t w = 0;
    int32_t h = 0;
    if (!Anim_NodeSize(player->frame, &w, &h)) return;
    int32_t mx = INT_MAX;
    int32_t my = INT_MAX;
    Anim_GetMinOffsets(player->frame, &mx, &my);
    // Centred and right placements subtract the frame's minimum offsets so the composite's drawn
    // edge lands on the aligned spot. Left and top placement uses R's edge as is.
    int32_t x = (e->flags & EF_CENTRE_X) ? r.left + (Width(r) - w) / 2 - mx
                : (e->flags & EF_RIGHT)  ? r.right - w - mx
                                         : r.left;
    int32_t y = (e->flags & EF_CENTRE_Y) ? r.top + (Height(r) - h) / 2 - my
                : (e->flags & EF_BOTTOM) ? r.bottom - h - my
                                         : r.top;
    auto draw = [&](int32_t px, int32_t py) { Anim_DrawComposite(surface, &c, player->frame, px, py, BlendTable()); };
    if (e->flags & EF_TILE)
        Tile(r, x, y, w, h, draw);
    else
        draw(x, y);
}

void DrawFill(Surface* surface, UiElement* e, uint8_t kind, const UiImage& image, const ClipRect& r,
              const ClipRect& clip) {
    // IMG_RECT keeps only the low byte of the colour; IMG_COLOUR passes the whole value.
    uint32_t colour = kind == IMG_RECT ? (image.colour & 0xFF) : image.colour;
    // With EF_REMAP and a table, the area is shaded through the blend table by the colour's low
    // byte instead of being filled.
    if ((e->flags & EF_REMAP) && !BlendTable().empty())
        Gfx_ShadeRect(surface, &clip, r.left, r.top, r.right, r.bottom, static_cast<int>(colour & 0xFF), BlendTable());
    else
        Gfx_FillRect(surface, &clip, r.left, r.top, r.right, r.bottom, colour);
}

// Sprites and animations are clipped to C, the visible part of the element. Pictures, fills and
// video receive the full clip and do their own cutting.
void DrawImage(Surface* surface, UiElement* e, const ClipRect& r, const ClipRect& clip, const ClipRect& c) {
    uint8_t kind = Ui_CurrentImageKind(e);
    const UiImage& image = *Ui_CurrentImage(e);
    switch (kind) {
        case IMG_SPRITE:
        case IMG_TINTED_SPRITE: DrawSprite(surface, e, kind, image, r, c); break;
        case IMG_PICTURE: DrawPicture(surface, e, image, r, clip); break;
        case IMG_ANIM: DrawAnim(surface, e, image, r, c); break;
        case IMG_COLOUR:
        case IMG_RECT: DrawFill(surface, e, kind, image, r, clip); break;
        case IMG_DRAW_FN:
            // A draw function gets both the visible part and the element's whole rectangle.
            if (image.draw) image.draw(e, &c, &r);
            break;
        case IMG_VIDEO: DrawVideo(surface, e, r, clip); break;
        default: break;
    }
}

// Picks the text's anchor line and the matching font flag: the middle plus one for centred text, 2
// pixels above the bottom, or 2 below the top.
int32_t VerticalFlags(const UiElement* e, const ClipRect& r, int32_t* y) {
    if (e->flags & EF_CENTRE_Y) {
        *y = r.top + Height(r) / 2 + 1;
        return FONT_CENTRE_Y;
    }
    if (e->flags & EF_BOTTOM) {
        *y = r.bottom - 2;
        return FONT_BOTTOM;
    }
    *y = r.top + 2;
    return 0;
}

// Where an edited text starts so that its caret stays in view.
int32_t EditTextX(const UiElement* e, const ClipRect& r, int32_t textWidth, int32_t caretWidth) {
    int32_t width = Width(r);
    if (textWidth > width) {
        if (caretWidth < width / 2) return r.left + 1;
        if (width / 2 < textWidth - caretWidth) return r.left + width / 2 - caretWidth;
        return r.right - textWidth - 2;
    }
    if (e->flags & EF_CENTRE_X) return r.left + width / 2 - textWidth / 2;
    if (e->flags & EF_RIGHT) return r.right - textWidth - 2;
    return r.left + 1;
}

void DrawText(Surface* surface, const UiElement* e, const ClipRect& r, const ClipRect& c) {
    if (!gDisplay || !gDisplay->fontTable) return;
    // The font is chosen by the element's EF_FONT bits.
    const FontEntry& font = gDisplay->fontTable[(e->flags & EF_FONT) >> kElementFontShift];
    if (!font.glyphs) return;
    std::span<const uint8_t> table = BlendTable();
    int32_t y = 0;
    int32_t flags = VerticalFlags(e, r, &y);
    // Disabled elements draw through the blend table when there is one.
    if ((e->flags & EF_DISABLED) && !table.empty()) flags |= FONT_MAIN_TABLE;
    const TextEditState& edit = gDisplay->textEdit;
    bool edited = edit.element == e && edit.buffer;
    std::string_view text =
        edited ? std::string_view(edit.buffer, strnlen(edit.buffer, edit.capacity)) : Ui_ElementText(e);
    // An empty edited text still goes on, so the caret shows.
    if (text.empty() && !edited) return;
    // Wrapped text is drawn inside a margin box, and it gets no caret even while being edited.
    if (e->flags & EF_WRAP_TEXT) {
        TextBox box{r.left + kUiTextMargin, r.top + kUiTextMargin, r.right - kUiTextMargin, r.bottom - kUiTextMargin};
        Font_DrawTextBox(surface, &c, box, font.glyphs, flags | font.defaultFlags, text, &font.colours, table, 0,
                         &font.kerning);
        return;
    }
    int32_t x = r.left + 2;
    if (edited) {
        // The caret's pixel offset is the width of the text before it; the caret index is clamped
        // to the text's length.
        int32_t caret =
            Font_MeasureText(font.glyphs, text.substr(0, std::min<size_t>(edit.caret, text.size())), &font.kerning);
        x = EditTextX(e, r, Font_MeasureText(font.glyphs, text, &font.kerning), caret);
        Font_DrawText(surface, &c, font.glyphs, x, y, flags | font.defaultFlags, text, &font.colours, table,
                      &font.kerning);
        if (gStepCounter.load() & kCaretBlinkBit)
            Font_DrawText(surface, &c, font.glyphs, x + caret - 1, y, flags | font.defaultFlags, "|", &font.colours,
                          table, &font.kerning);
        return;
    }
    // Plain text passes the anchor point, and the font flag aligns the text around it.
    if (e->flags & EF_CENTRE_X) {
        x = r.left + Width(r) / 2 + 1;
        flags |= FONT_CENTRE_X;
    } else if (e->flags & EF_RIGHT) {
        x = r.right - 2;
        flags |= FONT_RIGHT;
    }
    Font_DrawText(surface, &c, font.glyphs, x, y, flags | font.defaultFlags, text, &font.colours, table, &font.kerning);
}

// Where an element's text may fall: C, but a list row's text keeps to the row's own band, since
// stacked rows share their boundary line and a row's rectangle spans its nested rows too. False
// when nothing of the band shows.
bool TextClip(const UiElement* e, const ClipRect& r, const ClipRect& c, ClipRect* out) {
    // Elements that are not list rows, and the list itself, use C unchanged.
    if (!(e->flags & EF_LIST_ROW) || e->id == UIID_LIST) {
        *out = c;
        return true;
    }
    // The band is value pixels tall from the row's top: top 40 with value 12 gives rows 40 to 51.
    return Ui_Intersect({r.left, r.top, r.right, r.top + e->value - 1}, c, out);
}

// A frame whose entry is loaded now; hit tests never load anything.
const SpriteFrame* LoadedFrame(const SpriteRef& ref) {
    // An unknown entry or frame gives null, never a load.
    if (!ref.bank || ref.entry >= ref.bank->entries.size()) return nullptr;
    const SpriteBankEntry& entry = ref.bank->entries[ref.entry];
    return ref.frame < entry.frames.size() ? &entry.frames[ref.frame] : nullptr;
}
}  // namespace

bool Ui_Intersect(const ClipRect& a, const ClipRect& b, ClipRect* out) {
    *out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return out->left <= out->right && out->top <= out->bottom;
}

ClipRect Ui_ChildParentRect(const UiElement* element, const ClipRect& rect, bool forHitTest) {
    // Hit tests get a rectangle one pixel larger: content width 200 at left 0 gives right 199 for
    // drawing, 200 for hits.
    int32_t inclusive = forHitTest ? 0 : 1;
    if (element->id == UIID_CLIENT && element->window) {
        const UiWindow* w = element->window;
        int32_t left = rect.left - w->visible.left;
        // The client area moves by the window's scroll offset, so its content is placed in content
        // coordinates.
        int32_t top = rect.top - w->visible.top;
        return {left, top, left + w->contentWidth - inclusive, top + w->contentHeight - inclusive};
    }
    if (element->id == UIID_LIST) {
        if (const UiElement* bar = Ui_ListBar(element)) {
            // A list with a bar moves up by the first visible position and spans the bar's total.
            int32_t top = rect.top - bar->control[SCROLL_FIRST];
            return {rect.left, top, rect.right, top + bar->control[SCROLL_TOTAL]};
        }
    }
    return rect;
}

bool Ui_DrawElement(Surface* surface, UiElement* element, const ClipRect* parent, const ClipRect* clip) {
    ClipRect r = Ui_ResolveRect(element->rect, *parent);
    ClipRect c;
    // An element entirely outside the clip counts as drawn.
    if (!Ui_Intersect(r, *clip, &c)) return true;
    {
        // Held while the image and text are drawn, since both read from the sprite banks.
        LockGuard banks(gSpriteBanks.lock);
        DrawImage(surface, element, r, *clip, c);
        ClipRect text;
        // Video elements get no text.
        if (Ui_CurrentImageKind(element) != IMG_VIDEO && TextClip(element, r, c, &text))
            DrawText(surface, element, r, text);
    }
    ClipRect childParent = Ui_ChildParentRect(element, r, false);
    // False once the surface is lost. The child's draw comes before && ok, so each child is still
    // drawn after a failure.
    bool ok = !surface->lost;
    UiElement* child = element->firstChild;
    // The walk is bounded by childCount and also stops at a null link.
    for (int32_t i = 0; i < element->childCount && child; ++i, child = child->next)
        if (!(child->flags & EF_HIDDEN)) ok = Ui_DrawElement(surface, child, &childParent, &c) && ok;
    return ok;
}

namespace {
// The hit walk; with `hover` a disabled element without children is found as itself.
UiElement* HitTest(UiElement* last, int32_t count, const ClipRect* parent, int32_t x, int32_t y, bool exact,
                   bool hover) {
    UiElement* e = last;
    // Siblings go from last to first through prev, so the one drawn on top is tested first.
    for (int32_t i = 0; i < count && e; ++i, e = e->prev) {
        if (e->flags & EF_HIDDEN) continue;
        ClipRect r = Ui_ResolveRect(e->rect, *parent);
        if (!Contains(r, x, y)) continue;
        if (e->childCount > 0 && e->firstChild) {
            // A disabled element with children stops the whole search at the point, including the
            // siblings beneath it.
            if (e->flags & EF_DISABLED) return nullptr;
            ClipRect childParent = Ui_ChildParentRect(e, r, true);
            // Starts from firstChild->prev and walks the children backward, the same way as this
            // level.
            UiElement* found = HitTest(e->firstChild->prev, e->childCount, &childParent, x, y, exact, hover);
            // A child with EF_HIT_PARENT is passed over unless exact is set, and the search falls
            // through to this element.
            if (found && (exact || !(found->flags & EF_HIT_PARENT))) return found;
        }
        // A pixel-hit element whose pixel is empty lets the search go on to the siblings beneath
        // it.
        if ((e->flags & EF_PIXEL_HIT) && !Ui_HitImagePixel(e, &r, gMouseX, gMouseY)) continue;
        // A disabled element is a miss for clicks but is found for hover.
        return (e->flags & EF_DISABLED) && !hover ? nullptr : e;
    }
    return nullptr;
}
}  // namespace

UiElement* Ui_HitTestElements(UiElement* last, int32_t count, const ClipRect* parent, int32_t x, int32_t y,
                              bool exact) {
    return HitTest(last, count, parent, x, y, exact, false);
}

UiElement* Ui_HoverTestElements(UiElement* last, int32_t count, const ClipRect* parent, int32_t x, int32_t y) {
    return HitTest(last, count, parent, x, y, false, true);
}

bool Ui_HitImagePixel(UiElement* element, const ClipRect* rect, int32_t x, int32_t y) {
    // The point is taken relative to the rectangle's top-left; points left of or above it miss.
    int32_t dx = x - rect->left;
    int32_t dy = y - rect->top;
    if (dx < 0 || dy < 0) return false;
    uint8_t kind = Ui_CurrentImageKind(element);
    const UiImage& image = *Ui_CurrentImage(element);
    LockGuard banks(gSpriteBanks.lock);
    if (kind == IMG_SPRITE || kind == IMG_TINTED_SPRITE) {
        const SpriteFrame* frame = LoadedFrame(image.sprite);
        return frame && Sprite_HitTest(frame, dx, dy);
    }
    if (kind == IMG_PICTURE) {
        const SpriteRef& ref = image.sprite;
        if (!ref.bank || ref.entry >= ref.bank->entries.size()) return false;
        Surface* picture = ref.bank->entries[ref.entry].surface;
        if (!picture) return false;
        uint8_t pixel = Gfx_ReadPixel(picture, dx, dy);
        // Pixel values 0 and 255 both count as empty.
        return pixel != 0 && pixel != 255;
    }
    return false;
}

bool Ui_DrawWindow(Surface* surface, UiWindow* window, const ClipRect* clip, const ClipRect*) {
    ClipRect c;
    // A missing surface or window, or one outside the clip, counts as drawn.
    if (!surface || !window || !Ui_Intersect(window->rect, *clip, &c)) return true;
    // Backdrop windows draw only their client element, with no background.
    if (window->flags & WF_BACKDROP) {
        UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
        return !client || Ui_DrawElement(surface, client, &window->rect, &c);
    }
    SpriteBankEntry* background = nullptr;
    {
        LockGuard banks(gSpriteBanks.lock);
        if (gDisplay && gDisplay->guiBank) background = Ui_ResolvePicture({gDisplay->guiBank, 1, 0});
        // The background keeps 3 pixels inside the window on each side.
        ClipRect inset{window->rect.left + 3, window->rect.top + 3, window->rect.right - 3, window->rect.bottom - 3};
        ClipRect cut;
        if (background && background->surface && Ui_Intersect(inset, c, &cut)) {
            // The background scrolls with the content.
            int32_t x = window->rect.left - window->visible.left;
            int32_t y = window->rect.top - window->visible.top;
            LockGuard display(gDisplayLock);
            Surface_Tile(surface, std::max(cut.left, x), std::max(cut.top, y), cut.right + 1, cut.bottom + 1,
                         background->surface, x, y);
        }
    }
    bool ok = !surface->lost;
    UiElement* element = window->firstElement;
    for (int32_t i = 0; i < window->elementCount && element; ++i, element = element->next)
        if (!(element->flags & EF_HIDDEN)) ok = Ui_DrawElement(surface, element, &window->rect, &c) && ok;
    return ok;
}

bool Ui_DrawAllWindows() {
    LockGuard lock(gUiLock);
    if (!gDisplay || !gBackBuffer || !gUiWindowRing) return true;
    UiWindow* back = nullptr;
    int32_t open = 0;
    // Walks backward from the ring's prev while windows are open, up to gUiWindowCount. Drawing
    // then goes forward through next from the farthest one reached, so the ring's prev is painted
    // last.
    for (UiWindow* w = gUiWindowRing->prev; open < gUiWindowCount && (w->flags & WF_OPEN); w = w->prev) {
        back = w;
        ++open;
    }
    bool ok = true;
    // The screen serves as both the parent and the clip for every window.
    ClipRect screen = gDisplay->screenRect;
    UiWindow* window = back;
    for (int32_t i = 0; i < open; ++i, window = window->next)
        ok = Ui_DrawWindow(gBackBuffer, window, &screen, &screen) && ok;
    return ok;
}
