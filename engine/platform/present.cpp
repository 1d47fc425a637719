#include "engine/platform/present.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace {
// One pixel at a time: the ends of a row around the streamed part, or whole rows elsewhere.
void ConvertPixels(const uint8_t* from, uint32_t* to, const uint32_t* lookup, int32_t count) {
    for (int32_t x = 0; x < count; ++x) to[x] = lookup[from[x]];
}

#if defined(__x86_64__)
// Eight pixels a step, stored two to a 64-bit streaming store. The window pixels are written once
// and not read back here, so the stores go around the cache instead of first reading in every
// line they fill, and pairing them halves the stores that bound this loop. Returns how many
// pixels it converted (a multiple of 8). Separate restrict pointers let the compiler keep the
// table and bounds in registers across the stores.
int32_t ConvertStreaming(const uint8_t* __restrict from, uint32_t* __restrict to, const uint32_t* __restrict lookup,
                         int32_t count) {
    static_assert(std::endian::native == std::endian::little, "a pixel pair is stored as one word");
    int32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        const uint8_t* eight = from + x;
        auto pair = [&](int k) {
            return static_cast<long long>(lookup[eight[k]] | (uint64_t{lookup[eight[k + 1]]} << 32));
        };
        auto* out = reinterpret_cast<long long*>(to + x);
        _mm_stream_si64(out, pair(0));
        _mm_stream_si64(out + 1, pair(2));
        _mm_stream_si64(out + 2, pair(4));
        _mm_stream_si64(out + 3, pair(6));
    }
    return x;
}
#endif

void ConvertRow(const uint8_t* from, uint32_t* to, const uint32_t* lookup, int32_t width) {
    int32_t x = 0;
#if defined(__x86_64__)
    // The pairs go to 8-byte aligned words.
    if (width > 0 && reinterpret_cast<uintptr_t>(to) % 8 != 0) {
        to[0] = lookup[from[0]];
        x = 1;
    }
    x += ConvertStreaming(from + x, to + x, lookup, width - x);
#endif
    ConvertPixels(from + x, to + x, lookup, width - x);
}

size_t RowOffset(const Surface& surface, int32_t y) {
    return static_cast<size_t>(y) * static_cast<size_t>(surface.pitch);
}

// One axis of an output point: the picture pixel under it, cut to the picture's edge.
bool OutputToPictureAxis(int32_t point, int32_t shownStart, int32_t shownSize, int32_t pictureSize, int32_t* out) {
    int64_t offset = int64_t{point} - shownStart;
    bool inside = shownSize > 0 && offset >= 0 && offset < shownSize;
    int64_t pixel = shownSize > 0 ? offset * pictureSize / shownSize : 0;
    *out = static_cast<int32_t>(std::clamp<int64_t>(pixel, 0, std::max(pictureSize - 1, 0)));
    return inside;
}

void AddRow(std::vector<RowSpan>& spans, int32_t y) {
    if (!spans.empty() && spans.back().first + spans.back().count == y)
        ++spans.back().count;
    else
        spans.push_back({y, 1});
}
}  // namespace

ArgbLookup Present_Lookup(const Palette& palette) {
    ArgbLookup lookup;
    for (size_t i = 0; i < lookup.size(); ++i) {
        const PaletteEntry& e = palette[i];
        lookup[i] = 0xFF000000u | (uint32_t{e.red} << 16) | (uint32_t{e.green} << 8) | e.blue;
    }
    return lookup;
}

bool Present_SameColours(const Palette& a, const Palette& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue) return false;
    return true;
}

std::vector<RowSpan> Present_TakeChangedRows(Surface& shown, const Surface& front) {
    std::vector<RowSpan> spans;
    if (shown.width != front.width || shown.height != front.height || shown.pitch != front.pitch ||
        shown.bitCount != front.bitCount || shown.memory.size() != front.memory.size()) {
        shown.width = front.width;
        shown.height = front.height;
        shown.pitch = front.pitch;
        shown.bitCount = front.bitCount;
        shown.memory = front.memory;
        if (front.height > 0) spans.push_back({0, front.height});
        return spans;
    }
    size_t rowBytes = static_cast<size_t>(front.width) * (front.bitCount / 8);
    for (int32_t y = 0; y < front.height; ++y) {
        const uint8_t* from = front.memory.data() + RowOffset(front, y);
        uint8_t* to = shown.memory.data() + RowOffset(shown, y);
        if (std::memcmp(to, from, rowBytes) == 0) continue;
        std::memcpy(to, from, rowBytes);
        AddRow(spans, y);
    }
    return spans;
}

void Present_ConvertRows(const Surface& front, const ArgbLookup& lookup, RowSpan rows, uint32_t* out,
                         int32_t outPitch) {
    auto* target = reinterpret_cast<uint8_t*>(out);
    for (int32_t k = 0; k < rows.count; ++k) {
        auto* to = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(k) * outPitch);
        ConvertRow(front.memory.data() + RowOffset(front, rows.first + k), to, lookup.data(), front.width);
    }
#if defined(__x86_64__)
    // Streaming stores are weakly ordered: make them visible before the renderer reads the pixels.
    _mm_sfence();
#endif
}

PictureRect Present_FitPicture(int32_t outputWidth, int32_t outputHeight, int32_t pictureWidth, int32_t pictureHeight) {
    if (outputWidth <= 0 || outputHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    int64_t width = outputWidth;
    int64_t height = outputHeight;
    // The side that runs out first sets the scale; the other gets the bars.
    if (width * pictureHeight <= height * pictureWidth)
        height = width * pictureHeight / pictureWidth;
    else
        width = height * pictureWidth / pictureHeight;
    PictureRect shown;
    shown.width = static_cast<int32_t>(width);
    shown.height = static_cast<int32_t>(height);
    shown.x = (outputWidth - shown.width) / 2;
    shown.y = (outputHeight - shown.height) / 2;
    return shown;
}

std::vector<int32_t> Present_ScaleColumns(const PictureRect& shown, int32_t pictureWidth) {
    std::vector<int32_t> columns(static_cast<size_t>(std::max(shown.width, 0)));
    for (int32_t x = 0; x < shown.width; ++x)
        OutputToPictureAxis(shown.x + x, shown.x, shown.width, pictureWidth, &columns[static_cast<size_t>(x)]);
    return columns;
}

RowSpan Present_OutputRows(const PictureRect& shown, int32_t pictureHeight, RowSpan rows) {
    if (shown.height <= 0 || pictureHeight <= 0 || rows.count <= 0) return {};
    // The first output row o with o x pictureHeight / shown.height at or past a picture row.
    auto firstShowing = [&](int64_t pictureRow) {
        return static_cast<int32_t>(
            std::clamp<int64_t>((pictureRow * shown.height + pictureHeight - 1) / pictureHeight, 0, shown.height));
    };
    const int32_t first = firstShowing(rows.first);
    return {first, firstShowing(int64_t{rows.first} + rows.count) - first};
}

void Present_ConvertScaledRows(const Surface& front, const ArgbLookup& lookup, const PictureRect& shown,
                               std::span<const int32_t> columns, RowSpan outputRows, uint32_t* out, int32_t outPitch) {
    auto* target = reinterpret_cast<uint8_t*>(out);
    const uint32_t* previous = nullptr;
    int32_t previousRow = -1;
    for (int32_t k = 0; k < outputRows.count; ++k) {
        auto* to = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(k) * outPitch);
        int32_t row = 0;
        OutputToPictureAxis(shown.y + outputRows.first + k, shown.y, shown.height, front.height, &row);
        // Enlarged, one picture row makes several output rows: the first is copied.
        if (row == previousRow) {
            std::memcpy(to, previous, columns.size() * sizeof(uint32_t));
            continue;
        }
        const uint8_t* from = front.memory.data() + RowOffset(front, row);
        for (size_t x = 0; x < columns.size(); ++x) to[x] = lookup[from[columns[x]]];
        previous = to;
        previousRow = row;
    }
}

bool Present_OutputToPicture(const PictureRect& shown, int32_t pictureWidth, int32_t pictureHeight, int32_t x,
                             int32_t y, int32_t* pictureX, int32_t* pictureY) {
    bool insideX = OutputToPictureAxis(x, shown.x, shown.width, pictureWidth, pictureX);
    bool insideY = OutputToPictureAxis(y, shown.y, shown.height, pictureHeight, pictureY);
    return insideX && insideY;
}

bool Present_RasterisesOnProcessor(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}
