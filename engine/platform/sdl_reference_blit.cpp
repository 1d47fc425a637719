/*
 * Builds an SDL colour-keyed blit between two 8-bit indexed surfaces and lets the caller read back
 * what it drew. SdlRef_CreateKeyBlit makes the sprite and destination surfaces, gives both one
 * grey palette, copies the caller's rows in, zeroes the destination and sets the key.
 * SdlRef_SetClip and SdlRef_Blit then work on that pair, and SdlRef_Destination exposes the
 * destination's memory. The deleter frees both surfaces with the struct, so a half-built blit that
 * returns null is still released.
 */
#include "engine/platform/sdl_reference_blit.h"

#include <SDL.h>

#include <cstring>

struct SdlKeyBlit {
    SDL_Surface* sprite = nullptr;
    SDL_Surface* dest = nullptr;
};

// Runs for the null returns inside SdlRef_CreateKeyBlit too, so either surface may still be null
// here when creation failed partway.
void SdlKeyBlitDeleter::operator()(SdlKeyBlit* blit) const {
    SDL_FreeSurface(blit->sprite);
    SDL_FreeSurface(blit->dest);
    delete blit;
}

namespace {
// Both surfaces share one grey palette, so SDL copies indices without remapping them.
bool ShareGreyPalette(SDL_Surface* a, SDL_Surface* b) {
    // This handle is freed below once both surfaces have taken it. If any step fails, ok ends up
    // false and the caller drops the whole blit.
    SDL_Palette* palette = SDL_AllocPalette(256);
    if (!palette) return false;
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {static_cast<Uint8>(i), static_cast<Uint8>(i), static_cast<Uint8>(i), 255};
    bool ok = SDL_SetPaletteColors(palette, colours, 0, 256) == 0 && SDL_SetSurfacePalette(a, palette) == 0 &&
              SDL_SetSurfacePalette(b, palette) == 0;
    SDL_FreePalette(palette);
    return ok;
}
}  // namespace

SdlKeyBlitPtr SdlRef_CreateKeyBlit(std::span<const uint8_t> sprite, int32_t width, int32_t height, uint8_t key,
                                   int32_t destWidth, int32_t destHeight) {
    // The span must hold at least width*height tightly packed bytes. For example, a 3x2 sprite
    // needs 6 bytes, and any extra bytes are ignored.
    if (width < 1 || height < 1 || sprite.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return nullptr;
    SdlKeyBlitPtr blit(new SdlKeyBlit);
    blit->sprite = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    blit->dest = SDL_CreateRGBSurfaceWithFormat(0, destWidth, destHeight, 8, SDL_PIXELFORMAT_INDEX8);
    if (!blit->sprite || !blit->dest || !ShareGreyPalette(blit->sprite, blit->dest)) return nullptr;
    auto* pixels = static_cast<uint8_t*>(blit->sprite->pixels);
    // SDL rows are pitch bytes apart and may be padded, so each packed source row is copied on its
    // own. Row 1 of a 3-wide sprite comes from bytes 3..5.
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(pixels + row * blit->sprite->pitch, sprite.data() + static_cast<size_t>(row) * width,
                    static_cast<size_t>(width));
    // The destination starts from a known all-zero picture, so results can be compared pixel for
    // pixel with other blitters.
    std::memset(blit->dest->pixels, 0, static_cast<size_t>(blit->dest->pitch) * static_cast<size_t>(destHeight));
    // Sprite pixels equal to key become transparent, and the flag asks for SDL's run-length
    // accelerated keyed path.
    if (SDL_SetColorKey(blit->sprite, SDL_TRUE | SDL_RLEACCEL, key) != 0) return nullptr;
    return blit;
}

void SdlRef_SetClip(SdlKeyBlit& blit, const ClipRect& clip) {
    // ClipRect is inclusive while SDL_Rect takes a size, hence the +1. For example, left 2 and
    // right 5 give width 4, and the default ClipRect (right -1) gives width 0.
    SDL_Rect rect{clip.left, clip.top, clip.right - clip.left + 1, clip.bottom - clip.top + 1};
    SDL_SetClipRect(blit.dest, &rect);
}

void SdlRef_Blit(SdlKeyBlit& blit, int32_t x, int32_t y) {
    // SDL uses only x and y of the rectangle as the placement and clips against the destination's
    // clip rectangle.
    SDL_Rect at{x, y, 0, 0};
    SDL_BlitSurface(blit.sprite, nullptr, blit.dest, &at);
}

SurfaceDesc SdlRef_Destination(SdlKeyBlit& blit) {
    SurfaceDesc desc;
    desc.width = blit.dest->w;
    desc.height = blit.dest->h;
    desc.pitch = blit.dest->pitch;
    // This points into SDL's surface memory and is valid only while the blit lives. bitCount keeps
    // its default of 8, which matches the INDEX8 destination.
    desc.pixels = static_cast<uint8_t*>(blit.dest->pixels);
    return desc;
}
