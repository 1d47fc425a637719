#pragma once
// The window's streaming texture, or the window's own surface, as a copy of the last picture
// presented: a new picture converts and uploads only the rows that changed, or every row after a
// palette change.
#include <SDL.h>

#include <span>
#include <vector>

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

// Where the picture is drawn on the processor anyway, the window's own surface takes it with no
// texture between: the rows that changed are converted straight into it, scaled to the window
// (nearest pixel, as the pointer's mapping), and only their rows need sending to the window system.
class SdlPresentSurface {
public:
    // Brings target, a 32-bit surface, up to date with front: the rows of `changed` are the only
    // ones that differ from the picture given last. Returns the rectangles of target that changed:
    // all of it for another surface or size, or after a palette change or Invalidate.
    std::vector<SDL_Rect> Update(SDL_Surface* target, const Surface& front, const Palette& palette,
                                 std::span<const RowSpan> changed);
    // The surface no longer holds the last picture (the window was exposed or resized).
    void Invalidate() { target_ = nullptr; }

private:
    std::vector<SDL_Rect> Redraw(SDL_Surface* target, const Surface& front);
    void ConvertRows(SDL_Surface* target, const Surface& front, RowSpan outputRows);

    SDL_Surface* target_ = nullptr;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    Palette palette_{};
    ArgbLookup lookup_{};
    PictureRect shown_{};
    std::vector<int32_t> columns_;
};
