#include "engine/platform/sdl_present.h"

namespace {
// Each span is locked on its own, so a renderer uploads only the rows it covers.
bool UploadRows(SDL_Texture* texture, const Surface& front, const ArgbLookup& lookup, std::span<const RowSpan> rows) {
    for (const RowSpan& span : rows) {
        SDL_Rect rect{0, span.first, front.width, span.count};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, &rect, &pixels, &pitch) != 0) return false;
        Present_ConvertRows(front, lookup, span, static_cast<uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(texture);
    }
    return true;
}
}  // namespace

bool SdlPresentTexture::Update(SDL_Texture* texture, const Surface& front, const Palette& palette,
                               std::span<const RowSpan> changed) {
    bool recolour = !current_ || !Present_SameColours(palette, palette_);
    if (recolour) {
        palette_ = palette;
        lookup_ = Present_Lookup(palette);
    }
    const RowSpan all{0, front.height};
    std::span<const RowSpan> rows = recolour ? std::span<const RowSpan>(&all, 1) : changed;
    if (rows.empty()) return false;
    current_ = UploadRows(texture, front, lookup_, rows);
    return current_;
}
