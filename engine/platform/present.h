#pragma once
// Turning the 8-bit front buffer into the window's 32-bit pixels through the current palette, and
// finding which rows of it changed since the last frame shown, so that only those are converted
// and uploaded again.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/platform/surface.h"

// Rows [first, first + count) of a picture.
struct RowSpan {
    int32_t first = 0;
    int32_t count = 0;
    bool operator==(const RowSpan&) const = default;
};

// The 0xAARRGGBB word of every palette index, alpha opaque.
using ArgbLookup = std::array<uint32_t, 256>;
ArgbLookup Present_Lookup(const Palette& palette);

// True when both palettes give every index the same colour.
bool Present_SameColours(const Palette& a, const Palette& b);

// Brings `shown` (the copy of the last frame presented) up to date with `front`, copying only the
// rows that differ, and returns the spans of those rows, adjacent rows joined. A copy of another
// size or depth is replaced whole and the whole picture is one span.
std::vector<RowSpan> Present_TakeChangedRows(Surface& shown, const Surface& front);

// Converts the rows of `rows` of the 8-bit surface into out, which receives the span's first row;
// out's rows are outPitch bytes apart.
void Present_ConvertRows(const Surface& front, const ArgbLookup& lookup, RowSpan rows, uint32_t* out, int32_t outPitch);

// Where a picture is shown in an output (a window or a screen): as large as fits with its aspect
// kept, centred, with bars on the two sides or above and below.
struct PictureRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PictureRect&) const = default;
};
PictureRect Present_FitPicture(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth, int32_t pictureHeight);

// The picture column shown at each output column of `shown`, as the pointer's mapping names it.
std::vector<int32_t> Present_ScaleColumns(const PictureRect& shown, int32_t pictureWidth);

// The rows of `shown`, counted from its top, that show the picture rows `rows`.
RowSpan Present_OutputRows(const PictureRect& shown, int32_t pictureHeight, RowSpan rows);

// Converts the rows `outputRows` of `shown` (counted from its top), each output pixel the picture
// pixel under it, into out, which receives the first of them at the left edge of `shown`; out's
// rows are outPitch bytes apart. `columns` is Present_ScaleColumns of `shown`.
void Present_ConvertScaledRows(const Surface& front, const ArgbLookup& lookup, const PictureRect& shown,
                               std::span<const int32_t> columns, RowSpan outputRows, uint32_t* out, int32_t outPitch);

// The picture pixel shown at a point of the output. False when the point lies on a bar or off the
// output; the pixel given is then the nearest one of the picture's edge.
bool Present_OutputToPicture(const PictureRect& shown, int32_t pictureWidth, int32_t pictureHeight, int32_t x,
                             int32_t y, int32_t* pictureX, int32_t* pictureY);

// Whether a GL driver, by the name it gives its renderer, draws on the processor (llvmpipe,
// softpipe, the classic software rasteriser): on such a machine copying the picture through GL
// costs far more than a plain software copy.
bool Present_RasterisesOnProcessor(std::string_view glRenderer);
