/*
 * Implements software surfaces as a vector of pixel bytes with a pitch rounded up to 4 bytes,
 * storing each pixel of 8 to 32 bits low byte first. Fill, blit and tile clip their rectangles
 * before touching memory. They return SURFACE_LOST for a lost surface until Surface_Restore clears
 * the flag. Blits choose per row between a plain memmove, a 16-pixel-wide key test for 8-bit
 * pixels, and a pixel loop for other depths and keys. Locking counts nesting depth and hands out
 * the memory.
 */
#include "engine/platform/surface.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace {
bool ValidDepth(uint32_t bitCount) { return bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32; }

// Stores the least significant byte first. For example, 0x00FF8040 at 2 bytes stores 0x40 then
// 0x80, and the higher bytes of value are dropped.
void StorePixel(uint8_t* p, uint32_t bytes, uint32_t value) {
    for (uint32_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Reverses StorePixel, so the bytes 0x40 and 0x80 read back as 0x8040.
uint32_t LoadPixel(const uint8_t* p, uint32_t bytes) {
    uint32_t v = 0;
    for (uint32_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

// One row of 8-bit pixels, those of the key range left as they were. The compiler leaves the
// plain loop a byte at a time, and whole pictures (the port's harbour) are copied this way every
// frame, so sixteen pixels go at once where the processor has the wide registers.
void CopyKeyedRow8(uint8_t* __restrict to, const uint8_t* __restrict from, int32_t count, uint32_t low, uint32_t high) {
    // The key test is one unsigned compare: v is keyed when v - low, wrapped to a byte, is at most
    // high - low. With low 10 and high 12, v 11 gives 1 (keyed) and v 9 gives 255 (kept).
    const auto first = static_cast<uint8_t>(low);
    const auto span = static_cast<uint8_t>(high - low);
    int32_t j = 0;
#if defined(__x86_64__)
    const __m128i firstWide = _mm_set1_epi8(static_cast<char>(first));
    const __m128i spanWide = _mm_set1_epi8(static_cast<char>(span));
    for (; j + 16 <= count; j += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + j));
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + j));
        // v - first <= span, unsigned: min(d, span) == d.
        const __m128i d = _mm_sub_epi8(v, firstWide);
        const __m128i keyed = _mm_cmpeq_epi8(_mm_min_epu8(d, spanWide), d);
        // A per-byte select: keyed lanes keep the destination's old byte, and the others take the
        // source byte.
        const __m128i kept = _mm_or_si128(_mm_and_si128(keyed, old), _mm_andnot_si128(keyed, v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + j), kept);
    }
#endif
    // Covers the tail of fewer than 16 pixels, and the whole row where SSE2 is not compiled in.
    for (; j < count; ++j) {
        const uint8_t v = from[j];
        to[j] = static_cast<uint8_t>(v - first) <= span ? to[j] : v;
    }
}

// Whether a keyed copy of 8-bit pixels can take the row loop: a key range within the byte values,
// and rows that cannot overlap.
bool KeyedRowsFit(const Surface* dst, const Surface* src) {
    // The wrapped span test only matches the inclusive range when low <= high <= 255. dst != src
    // keeps the __restrict pointers apart. Any other case goes to the pixel loop, which compares
    // full values.
    return src->bitCount == 8 && dst != src && src->colourKeyLow <= src->colourKeyHigh && src->colourKeyHigh <= 255;
}

int32_t Wrap(int32_t value, int32_t period) {
    // C++ % keeps the dividend's sign, so -3 % 8 is -3, which this moves to 5. The result lies in
    // 0..period-1.
    const int32_t r = value % period;
    return r < 0 ? r + period : r;
}
}  // namespace

Surface* Surface_Create(int32_t width, int32_t height, uint32_t bitCount) {
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide || !ValidDepth(bitCount))
        return nullptr;
    auto* surface = new Surface;
    surface->width = width;
    surface->height = height;
    surface->bitCount = bitCount;
    // Rows are padded to 4 bytes, as display memory is.
    surface->pitch = (width * static_cast<int32_t>(bitCount / 8) + 3) & ~3;
    surface->memory.assign(static_cast<size_t>(surface->pitch) * static_cast<size_t>(height), 0);
    return surface;
}

void Surface_Release(Surface* surface) { delete surface; }

SurfaceDesc Surface_Describe(const Surface* surface) {
    SurfaceDesc desc;
    desc.width = surface->width;
    desc.height = surface->height;
    desc.pitch = surface->pitch;
    desc.bitCount = surface->bitCount;
    desc.pixels = const_cast<uint8_t*>(surface->memory.data());
    return desc;
}

SurfaceResult Surface_Lock(Surface* surface, SurfaceDesc* desc) {
    if (!surface) return SURFACE_FAILED;
    if (surface->lost) return SURFACE_LOST;
    // Nested locks count up, a lost surface is refused before the count moves, and Unlock never
    // takes it below zero.
    ++surface->lockDepth;
    *desc = Surface_Describe(surface);
    return SURFACE_OK;
}

void Surface_Unlock(Surface* surface) {
    if (surface && surface->lockDepth > 0) --surface->lockDepth;
}

SurfaceResult Surface_ColourFill(Surface* surface, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 uint32_t colour) {
    if (!surface) return SURFACE_FAILED;
    if (surface->lost) return SURFACE_LOST;
    // The rectangle is clamped, not rejected, so an empty or inverted one leaves the loops with
    // nothing to do.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, surface->width);
    bottom = std::min(bottom, surface->height);
    uint32_t bytes = surface->bitCount / 8;
    for (int32_t y = top; y < bottom; ++y) {
        uint8_t* row = surface->memory.data() + static_cast<size_t>(y) * surface->pitch;
        // An 8-bit row is one memset. Other depths store each pixel's low bytes in turn.
        if (bytes == 1) {
            if (right > left) std::memset(row + left, static_cast<uint8_t>(colour), right - left);
            continue;
        }
        for (int32_t x = left; x < right; ++x) StorePixel(row + x * bytes, bytes, colour);
    }
    return SURFACE_OK;
}

SurfaceResult Surface_BltFast(Surface* dst, int32_t x, int32_t y, const Surface* src, int32_t left, int32_t top,
                              int32_t right, int32_t bottom, bool useColourKey) {
    if (!dst || !src || dst->bitCount != src->bitCount) return SURFACE_FAILED;
    if (dst->lost || src->lost) return SURFACE_LOST;
    // Clip the source rectangle to the source, then the placed rectangle to the destination.
    if (left < 0) {
        x -= left;
        left = 0;
    }
    if (top < 0) {
        y -= top;
        top = 0;
    }
    right = std::min(right, src->width);
    bottom = std::min(bottom, src->height);
    // On the destination side, x -4 with left 0 becomes left 4 with x 0, which skips the source
    // columns that would land off the left edge.
    if (x < 0) {
        left -= x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    // The width is limited to the room from x to dst's right edge. For example, dst 100 wide with
    // x 90 and left 0 gives right at most 10.
    right = std::min(right, left + (dst->width - x));
    bottom = std::min(bottom, top + (dst->height - y));
    // A fully clipped or empty rectangle still returns SURFACE_OK, with nothing drawn.
    if (right <= left || bottom <= top) return SURFACE_OK;

    uint32_t bytes = src->bitCount / 8;
    size_t rowBytes = static_cast<size_t>(right - left) * bytes;
    int32_t rows = bottom - top;
    // A copy within one surface (the sailing view scrolls onto itself) runs in the order overlap
    // needs, as memmove does: rows from the bottom when moving down, pixels from the right when
    // moving right.
    bool upward = dst == src && y > top;
    // leftward orders only the pixel loop. memmove handles overlap within a row by itself, and the
    // 8-bit keyed path is never taken for one surface.
    bool leftward = dst == src && x > left;
    for (int32_t i = 0; i < rows; ++i) {
        int32_t row = upward ? rows - 1 - i : i;
        const uint8_t* from = src->memory.data() + static_cast<size_t>(top + row) * src->pitch + left * bytes;
        uint8_t* to = dst->memory.data() + static_cast<size_t>(y + row) * dst->pitch + x * bytes;
        if (!useColourKey || !src->hasColourKey) {
            std::memmove(to, from, rowBytes);
            continue;
        }
        if (KeyedRowsFit(dst, src)) {
            CopyKeyedRow8(to, from, right - left, src->colourKeyLow, src->colourKeyHigh);
            continue;
        }
        // This loop handles any depth. Pixels inside [low, high] inclusive are skipped and the
        // others stored, and leftward order reads each source pixel before a rightward copy writes
        // over it.
        for (int32_t j = 0; j < right - left; ++j) {
            int32_t k = leftward ? right - left - 1 - j : j;
            uint32_t v = LoadPixel(from + k * bytes, bytes);
            if (v < src->colourKeyLow || v > src->colourKeyHigh) StorePixel(to + k * bytes, bytes, v);
        }
    }
    return SURFACE_OK;
}

SurfaceResult Surface_Tile(Surface* dst, int32_t left, int32_t top, int32_t right, int32_t bottom, const Surface* src,
                           int32_t originX, int32_t originY) {
    if (!dst || !src || dst->bitCount != src->bitCount) return SURFACE_FAILED;
    if (dst->lost || src->lost) return SURFACE_LOST;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, dst->width);
    bottom = std::min(bottom, dst->height);
    // A source with no pixels would make Wrap divide by zero, so it draws nothing.
    if (right <= left || bottom <= top || src->width <= 0 || src->height <= 0) return SURFACE_OK;
    const size_t bytes = src->bitCount / 8;
    const size_t period = static_cast<size_t>(src->width) * bytes;
    const size_t width = static_cast<size_t>(right - left) * bytes;
    // This is the column where every row starts in the pattern. For example, left 10, originX 3
    // and a source 8 wide give 7 mod 8 = 7.
    const size_t start = static_cast<size_t>(Wrap(left - originX, src->width)) * bytes;
    for (int32_t y = top; y < bottom; ++y) {
        // The pattern row for this y, wrapped the same way from originY.
        const uint8_t* pattern = src->memory.data() + static_cast<size_t>(Wrap(y - originY, src->height)) * src->pitch;
        uint8_t* row = dst->memory.data() + static_cast<size_t>(y) * dst->pitch + static_cast<size_t>(left) * bytes;
        // One period from the place the row starts in the pattern, then the row doubles itself.
        const size_t head = std::min(period - start, width);
        // Copies the pattern from the start column to its end, then from its beginning up to the
        // start column, completing the first period. For example, start 7 of 8 copies 1 pixel,
        // then 7.
        std::memcpy(row, pattern + start, head);
        std::memcpy(row + head, pattern, std::min(start, width - head));
        // Each memcpy copies the part already written onto the rest, doubling it (8, 16, 32 bytes)
        // until width. more <= done keeps the two ranges apart.
        for (size_t done = std::min(period, width); done < width;) {
            const size_t more = std::min(done, width - done);
            std::memcpy(row + done, row, more);
            done += more;
        }
    }
    return SURFACE_OK;
}

// The key range is inclusive, so a single key colour is low == high.
void Surface_SetColourKey(Surface* surface, uint32_t low, uint32_t high) {
    surface->hasColourKey = true;
    surface->colourKeyLow = low;
    surface->colourKeyHigh = high;
}

void Surface_MarkLost(Surface* surface) { surface->lost = true; }

SurfaceResult Surface_Restore(Surface* surface) {
    if (!surface) return SURFACE_FAILED;
    // Only the flag is cleared, and the pixel memory stays as it was when the surface was marked
    // lost.
    surface->lost = false;
    return SURFACE_OK;
}
