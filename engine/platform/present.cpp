#include "engine/platform/present.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
// Eight pixels a step from one 64-bit load, stored two to a 64-bit word: the loop is bound by its
// stores, so halving them is what counts. The lookup, source and target are separate restrict
// pointers, so the compiler keeps the table and bounds in registers across the stores.
// One pixel at a time: the start and end of a row around the aligned part, or whole rows where
// there is no SSE2.
void ConvertPixels(const uint8_t* from, uint32_t* to, const uint32_t* lookup, int32_t count) {
    for (int32_t x = 0; x < count; ++x) to[x] = lookup[from[x]];
}

#if defined(__SSE2__)
// Eight pixels a step from one 64-bit load into two 16-byte streaming stores to 16-byte aligned
// memory. The window pixels are written once and not read back here, so the stores go around the
// cache instead of first reading in every line they fill, which is what bounds this loop.
// Returns how many pixels it converted (a multiple of 8).
int32_t ConvertAligned(const uint8_t* __restrict from, uint32_t* __restrict to,
                       const uint32_t* __restrict lookup, int32_t count) {
    int32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        uint64_t eight;
        std::memcpy(&eight, from + x, 8);
        auto at = [&](int k) { return static_cast<int>(lookup[(eight >> (8 * k)) & 0xFF]); };
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + x), _mm_setr_epi32(at(0), at(1), at(2), at(3)));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + x + 4), _mm_setr_epi32(at(4), at(5), at(6), at(7)));
    }
    return x;
}
#endif

void ConvertRow(const uint8_t* from, uint32_t* to, const uint32_t* lookup, int32_t width) {
    int32_t x = 0;
#if defined(__SSE2__)
    auto address = reinterpret_cast<uintptr_t>(to);
    if (address % 4 == 0) {
        int32_t head = std::min<int32_t>(width, static_cast<int32_t>((16 - address % 16) % 16 / 4));
        ConvertPixels(from, to, lookup, head);
        x = head + ConvertAligned(from + head, to + head, lookup, width - head);
    }
#endif
    ConvertPixels(from + x, to + x, lookup, width - x);
}

size_t RowOffset(const Surface& surface, int32_t y) {
    return static_cast<size_t>(y) * static_cast<size_t>(surface.pitch);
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
#if defined(__SSE2__)
    // Streaming stores are weakly ordered: make them visible before the renderer reads the pixels.
    _mm_sfence();
#endif
}
