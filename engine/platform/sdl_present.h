#pragma once
// The window's streaming texture as a copy of the last picture presented: a new picture converts
// and uploads only the rows that changed, or every row after a palette change.
#include <SDL.h>

#include <span>

#include "engine/platform/present.h"

class SdlPresentTexture {
public:
    // Brings the texture (the size of front) up to date with front: the rows of `changed` are the
    // only ones that differ from the picture given last. True when the texture changed; false
    // when nothing had to, or when SDL refused the upload (the next call then converts it all).
    bool Update(SDL_Texture* texture, const Surface& front, const Palette& palette, std::span<const RowSpan> changed);
    // The texture no longer holds the last picture (a new texture, a lost device).
    void Invalidate() { current_ = false; }

private:
    bool current_ = false;
    Palette palette_{};
    ArgbLookup lookup_{};
};
