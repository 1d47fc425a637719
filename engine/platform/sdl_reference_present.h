#pragma once
// The present step into an SDL streaming texture two ways, so that a benchmark can set them side
// by side on the same pictures: what a port would do with SDL alone (SDL_BlitSurface of the 8-bit
// picture to a 32-bit surface, then SDL_UpdateTexture), and ours (the rows that changed since the
// last picture, converted straight into the texture). Both draw into a software renderer, which
// needs no window; and the whole step into a window drawn on the processor, through the texture
// or straight into the window's surface.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/surface.h"

struct SdlPresentReferenceState;

class SdlPresentReference {
public:
    // A texture of the picture's size. SDL's path gets its own 8-bit copy of the picture.
    SdlPresentReference(const Surface& picture, const Palette& palette);
    ~SdlPresentReference();
    // One SDL_BlitSurface and one SDL_UpdateTexture of the whole picture; false when SDL refused.
    bool SdlPresent();
    // Ours from the front buffer: the changed rows taken into the copy of the last picture, then
    // converted into the texture; false when SDL refused the texture.
    bool OurPresent(const Surface& front, const Palette& palette);
    // The whole step into a window drawn on the processor, two ways, onto a 32-bit surface in
    // place of the window's: ours into a texture, then the software renderer's copy of it; and
    // ours straight into the surface. False when SDL refused.
    bool TextureToWindowPresent(const Surface& front, const Palette& palette);
    bool SurfacePresent(const Surface& front, const Palette& palette);
    // The texture's pixels, 0xAARRGGBB, rows top first, for checking both paths agree.
    bool ReadTexture(std::vector<uint32_t>& out);

private:
    std::unique_ptr<SdlPresentReferenceState> state_;
};
