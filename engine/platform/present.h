#pragma once
// Turning the 8-bit front buffer into the window's 32-bit pixels through the current palette, and
// finding which rows of it changed since the last frame shown, so that only those are converted
// and uploaded again.
#include <array>
#include <cstdint>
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
void Present_ConvertRows(const Surface& front, const ArgbLookup& lookup, RowSpan rows, uint32_t* out,
                         int32_t outPitch);
