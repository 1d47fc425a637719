/*
 * Sets up the SDL objects for two ways of presenting an 8-bit picture into a streaming texture,
 * and into a 32-bit surface standing for a window. The constructor builds an 8-bit copy of the
 * picture with the palette, a 32-bit conversion target, a screen surface with a software renderer
 * and texture on it, and the window surface. If any step fails, everything is freed and the
 * presents return false. SdlPresent converts the whole copy through SDL. OurPresent and
 * SurfacePresent pass only rows changed since their own last picture to the SdlPresentTexture and
 * SdlPresentSurface helpers. ReadTexture reads the texture back for comparison.
 */
#include "engine/platform/sdl_reference_present.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/platform/present.h"
#include "engine/platform/sdl_present.h"

// shown and windowShown keep separate records of the last picture each path took, so running one
// path does not hide changes from the other.
struct SdlPresentReferenceState {
    SDL_Surface* source = nullptr;
    SDL_Surface* converted = nullptr;
    SDL_Surface* screen = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Surface shown;
    SdlPresentTexture picture;
    SDL_Surface* window = nullptr;  // stands in for the window's surface
    Surface windowShown;
    SdlPresentSurface windowPicture;
};

namespace {
void FreeAll(SdlPresentReferenceState& s) {
    // The texture goes before the renderer it was created on. The reset to {} leaves every handle
    // null, so later calls see null and return false instead of reaching freed objects.
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    SDL_FreeSurface(s.source);
    SDL_FreeSurface(s.converted);
    SDL_FreeSurface(s.screen);
    SDL_FreeSurface(s.window);
    s = {};
}

bool MakeSdlSurfaces(SdlPresentReferenceState& s, const Surface& picture, const Palette& palette) {
    s.source = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 8, SDL_PIXELFORMAT_INDEX8);
    // converted is the target of SDL's own format conversion in SdlPresent, and screen is what the
    // software renderer draws into.
    s.converted = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888);
    s.screen = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888);
    s.window = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGB888);
    if (!s.source || !s.converted || !s.screen || !s.window) return false;
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {palette[i].red, palette[i].green, palette[i].blue, 255};
    // The INDEX8 surface's palette takes the game palette's colours with full alpha, so SDL's
    // conversion maps each index to that colour.
    SDL_SetPaletteColors(s.source->format->palette, colours, 0, 256);
    // The copy is made once here, so SdlPresent always converts this snapshot and never the front
    // buffer given to the other paths.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s.source->pixels) + y * s.source->pitch,
                    picture.memory.data() + y * picture.pitch, picture.width);
    // A software renderer drawing into screen needs no window.
    s.renderer = SDL_CreateSoftwareRenderer(s.screen);
    if (!s.renderer) return false;
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture.width,
                                  picture.height);
    return s.texture != nullptr;
}
}  // namespace

SdlPresentReference::SdlPresentReference(const Surface& picture, const Palette& palette)
    : state_(std::make_unique<SdlPresentReferenceState>()) {
    // On failure the state is cleared, and every present checks texture or window for null to
    // report it.
    if (!MakeSdlSurfaces(*state_, picture, palette)) FreeAll(*state_);
}

SdlPresentReference::~SdlPresentReference() { FreeAll(*state_); }

bool SdlPresentReference::SdlPresent() {
    SdlPresentReferenceState& s = *state_;
    // Each call converts the whole picture: SDL turns the indices into ARGB in converted, then the
    // texture is uploaded. The && chain stops at the first refusal.
    return s.texture && SDL_BlitSurface(s.source, nullptr, s.converted, nullptr) == 0 &&
           SDL_UpdateTexture(s.texture, nullptr, s.converted->pixels, s.converted->pitch) == 0;
}

bool SdlPresentReference::OurPresent(const Surface& front, const Palette& palette) {
    SdlPresentReferenceState& s = *state_;
    if (!s.texture) return false;
    // The changed rows of front are found against s.shown, and Update is given s.shown rather than
    // front, so the rows it converts come from the copy kept in state.
    std::vector<RowSpan> changed = Present_TakeChangedRows(s.shown, front);
    s.picture.Update(s.texture, s.shown, palette, changed);
    return true;
}

bool SdlPresentReference::TextureToWindowPresent(const Surface& front, const Palette& palette) {
    SdlPresentReferenceState& s = *state_;
    if (!OurPresent(front, palette)) return false;
    // The copy's result is kept, but the renderer is presented regardless, so a refused copy still
    // finishes the frame before false is returned.
    const bool copied = SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr) == 0;
    SDL_RenderPresent(s.renderer);
    return copied;
}

bool SdlPresentReference::SurfacePresent(const Surface& front, const Palette& palette) {
    SdlPresentReferenceState& s = *state_;
    // Unlike OurPresent, this checks window, not texture. It tracks changes in windowShown,
    // independently of OurPresent.
    if (!s.window) return false;
    std::vector<RowSpan> changed = Present_TakeChangedRows(s.windowShown, front);
    s.windowPicture.Update(s.window, s.windowShown, palette, changed);
    return true;
}

bool SdlPresentReference::ReadTexture(std::vector<uint32_t>& out) {
    SdlPresentReferenceState& s = *state_;
    void* pixels = nullptr;
    int pitch = 0;
    if (!s.texture || SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0) return false;
    // The size comes from screen, which was created at the picture's size just like the texture.
    out.resize(static_cast<size_t>(s.screen->w) * static_cast<size_t>(s.screen->h));
    // The lock's rows are pitch bytes apart, while out's rows are packed w pixels apart at 4 bytes
    // each, so a 320-wide row copies 1280 bytes.
    for (int y = 0; y < s.screen->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * s.screen->w, static_cast<uint8_t*>(pixels) + y * pitch,
                    static_cast<size_t>(s.screen->w) * 4);
    SDL_UnlockTexture(s.texture);
    return true;
}
