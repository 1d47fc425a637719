/*
 * Keeps a streaming texture, or a 32-bit window surface, in step with the 8-bit front picture by
 * converting rows through a palette lookup that is rebuilt only when the colours or the target
 * change. SdlPresentTexture uploads changed rows at picture size and leaves scaling to the
 * renderer. SdlPresentSurface scales rows itself into the fitted rectangle and returns the
 * rectangles the window system must refresh. A failed upload, a new surface or a new size makes
 * the next update convert every row.
 */
#include "engine/platform/sdl_present.h"

namespace {
// Each span is locked on its own, so a renderer uploads only the rows it covers.
bool UploadRows(SDL_Texture* texture, const Surface& front, const ArgbLookup& lookup, std::span<const RowSpan> rows) {
    for (const RowSpan& span : rows) {
        SDL_Rect rect{0, span.first, front.width, span.count};
        void* pixels = nullptr;
        int pitch = 0;
        // A failed lock returns at once and leaves the later spans unconverted; Update then marks
        // the texture not current.
        if (SDL_LockTexture(texture, &rect, &pixels, &pitch) != 0) return false;
        Present_ConvertRows(front, lookup, span, static_cast<uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(texture);
    }
    return true;
}
}  // namespace

bool SdlPresentTexture::Update(SDL_Texture* texture, const Surface& front, const Palette& palette,
                               std::span<const RowSpan> changed) {
    // A texture that is not current (first call, Invalidate, failed upload) is handled like a
    // palette change, so every row is converted.
    bool recolour = !current_ || !Present_SameColours(palette, palette_);
    if (recolour) {
        palette_ = palette;
        lookup_ = Present_Lookup(palette);
    }
    const RowSpan all{0, front.height};
    std::span<const RowSpan> rows = recolour ? std::span<const RowSpan>(&all, 1) : changed;
    // With unchanged colours and no changed rows, nothing is uploaded and false lets
    // PresentChanged skip the redraw.
    if (rows.empty()) return false;
    current_ = UploadRows(texture, front, lookup_, rows);
    return current_;
}

namespace {
// The surface's pixel of each palette index, in the surface's own 32-bit layout.
ArgbLookup SurfaceLookup(const SDL_PixelFormat* format, const Palette& palette) {
    ArgbLookup lookup;
    for (size_t i = 0; i < lookup.size(); ++i)
        lookup[i] = SDL_MapRGB(format, palette[i].red, palette[i].green, palette[i].blue);
    return lookup;
}

bool SameSize(const PictureRect& shown, const Surface& front) {
    return shown.width == front.width && shown.height == front.height;
}
}  // namespace

void SdlPresentSurface::ConvertRows(SDL_Surface* target, const Surface& front, RowSpan outputRows) {
    if (outputRows.count <= 0) return;
    // Points at the left edge of shown_ on that output row; Update has already checked for 4 bytes
    // per pixel. For example, shown_.x 80 and row 10 with pitch 4096 give offset 10*4096 + 320.
    auto* first = static_cast<uint8_t*>(target->pixels) +
                  static_cast<ptrdiff_t>(shown_.y + outputRows.first) * target->pitch +
                  static_cast<ptrdiff_t>(shown_.x) * 4;
    auto* out = reinterpret_cast<uint32_t*>(first);
    // An unscaled fit maps rows one to one; otherwise columns_ picks the source pixel of each
    // output column.
    if (SameSize(shown_, front)) {
        Present_ConvertRows(front, lookup_, outputRows, out, target->pitch);
    } else {
        Present_ConvertScaledRows(front, lookup_, shown_, columns_, outputRows, out, target->pitch);
    }
}

std::vector<SDL_Rect> SdlPresentSurface::Redraw(SDL_Surface* target, const Surface& front) {
    target_ = target;
    targetWidth_ = target->w;
    targetHeight_ = target->h;
    // The fit and the column table are cached here for later partial updates, which reuse them
    // until the size changes.
    shown_ = Present_FitPicture(target->w, target->h, front.width, front.height);
    columns_ = Present_ScaleColumns(shown_, front.width);
    // Only the bars need the clear.
    if (shown_.width < target->w || shown_.height < target->h)
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    ConvertRows(target, front, {0, shown_.height});
    return {SDL_Rect{0, 0, target->w, target->h}};
}

std::vector<SDL_Rect> SdlPresentSurface::Update(SDL_Surface* target, const Surface& front, const Palette& palette,
                                                std::span<const RowSpan> changed) {
    if (!target || target->format->BytesPerPixel != 4 || front.bitCount != 8) return {};
    // Returning before any state is touched keeps the cached state as it was, so a later call can
    // still redraw correctly.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return {};
    const bool recolour = target != target_ || !Present_SameColours(palette, palette_);
    if (recolour) {
        palette_ = palette;
        // The lookup is built in the target's own pixel format, so a different surface rebuilds it
        // too.
        lookup_ = SurfaceLookup(target->format, palette);
    }
    std::vector<SDL_Rect> rects;
    if (recolour || target->w != targetWidth_ || target->h != targetHeight_) {
        rects = Redraw(target, front);
    } else {
        for (const RowSpan& span : changed) {
            const RowSpan rows = Present_OutputRows(shown_, front.height, span);
            ConvertRows(target, front, rows);
            // A span that maps to no output rows converts nothing and adds no rectangle.
            if (rows.count > 0) rects.push_back({shown_.x, shown_.y + rows.first, shown_.width, rows.count});
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return rects;
}
