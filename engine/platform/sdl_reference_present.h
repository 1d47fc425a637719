#pragma once
// SDL's own conversion of an 8-bit paletted picture to 32-bit pixels, kept beside ours so that a
// benchmark can compare the two on the same picture.
#include <memory>

#include "engine/platform/surface.h"

struct SdlPresentReferenceState;

class SdlPresentReference {
public:
    // Copies the picture and palette into an 8-bit SDL surface and makes a 32-bit target.
    SdlPresentReference(const Surface& picture, const Palette& palette);
    ~SdlPresentReference();
    // One SDL_BlitSurface of the whole picture; false when SDL refused.
    bool Blit();

private:
    std::unique_ptr<SdlPresentReferenceState> state_;
};
