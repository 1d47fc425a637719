#include "engine/gfx/sprite_blit_core.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"

BlitState gBlitState;

namespace {
// Runs are short (a few pixels to a few dozen): a run of n > 0 bytes moves as two fixed-size words
// that may overlap in the middle (a loop of them for long runs), one branch on its size rather
// than a library call or a byte loop for the remainder.
inline void MoveRun(uint8_t* d, const uint8_t* s, int32_t n) {
    if (n >= 16) {
        for (int32_t k = 0; k < n - 16; k += 16) std::memcpy(d + k, s + k, 16);
        std::memcpy(d + n - 16, s + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(d, s, 8);
        std::memcpy(d + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(d, s, 4);
        std::memcpy(d + n - 4, s + n - 4, 4);
    } else if (n >= 2) {
        std::memcpy(d, s, 2);
        std::memcpy(d + n - 2, s + n - 2, 2);
    } else {
        *d = *s;
    }
}

struct CopyOp {
    void pixel(uint8_t& d, uint8_t s) const { d = s; }
    void run(uint8_t* d, const uint8_t* s, int32_t n) const { MoveRun(d, s, n); }
};

struct FillOp {
    uint8_t colour;
    void pixel(uint8_t& d, uint8_t) const { d = colour; }
    void run(uint8_t* d, const uint8_t*, int32_t n) const {
        uint64_t word = 0x0101010101010101ull * colour;
        for (; n >= 8; n -= 8, d += 8) std::memcpy(d, &word, 8);
        for (; n > 0; --n) *d++ = colour;
    }
};

template <bool kSpriteMajor>
struct BlendOp {
    const uint8_t* table;
    void pixel(uint8_t& d, uint8_t s) const { d = kSpriteMajor ? table[(s << 8) | d] : table[(d << 8) | s]; }
    void run(uint8_t* d, const uint8_t* s, int32_t n) const {
        for (int32_t k = 0; k < n; ++k) pixel(d[k], s[k]);
    }
};

struct ShadowOp {
    const uint8_t* row;  // the table row of the level
    void pixel(uint8_t& d, uint8_t) const { d = row[d]; }
    void run(uint8_t* d, const uint8_t*, int32_t n) const {
        for (int32_t k = 0; k < n; ++k) d[k] = row[d[k]];
    }
};

// Where a frame lands: the offset of stream pixel (0, 0) from bits, the step between stream rows,
// and the window of stream rows [i0, i1) and columns [j0, j1) that fall inside the clip.
struct Placement {
    ptrdiff_t origin;
    ptrdiff_t rowStep;
    int32_t i0, i1, j0, j1;
    bool whole;  // the entire frame lies inside the clip
};

// A mirrored copy moves byte-reversed words; as in MoveRun, the last word may overlap the one
// before it.
void CopyReversed(uint8_t* first, const uint8_t* src, int32_t n) {
    auto put8 = [&](int32_t k) {
        uint64_t word;
        std::memcpy(&word, src + k, 8);
        word = __builtin_bswap64(word);
        std::memcpy(first - k - 7, &word, 8);
    };
    auto put4 = [&](int32_t k) {
        uint32_t word;
        std::memcpy(&word, src + k, 4);
        word = __builtin_bswap32(word);
        std::memcpy(first - k - 3, &word, 4);
    };
    if (n >= 8) {
        for (int32_t k = 0; k < n - 8; k += 8) put8(k);
        put8(n - 8);
    } else if (n >= 4) {
        put4(0);
        put4(n - 4);
    } else {
        for (int32_t k = 0; k < n; ++k) first[-k] = src[k];
    }
}

// Pixel k of a run whose first stream pixel is at `first` goes to first + k, or first - k when
// the frame is mirrored left-right.
template <class Op, bool kFlipX>
void PutRun(uint8_t* first, const uint8_t* src, int32_t n, const Op& op) {
    if constexpr (kFlipX && std::is_same_v<Op, CopyOp>) {
        CopyReversed(first, src, n);
    } else if constexpr (kFlipX) {
        for (int32_t k = 0; k < n; ++k) op.pixel(first[-k], src[k]);
    } else {
        op.run(first, src, n);
    }
}

template <bool kFlipX>
ptrdiff_t Column(int32_t j) {
    return kFlipX ? -static_cast<ptrdiff_t>(j) : static_cast<ptrdiff_t>(j);
}

// Every pixel inside the clip: no per-run clipping.
template <class Op, bool kFlipX>
void DecodeWhole(const uint8_t* s, uint8_t* bits, const Placement& at, const Op& op) {
    ptrdiff_t row = at.origin;
    int32_t j = 0;
    for (;;) {
        uint8_t code = *s++;
        if (code == kRleEndOfFrame) return;
        if (code == kRleEndOfRow) {
            row += at.rowStep;
            j = 0;
        } else if (code < kRleEndOfRow) {
            PutRun<Op, kFlipX>(bits + row + Column<kFlipX>(j), s, code, op);
            s += code;
            j += code;
        } else {
            j += code - kRleEndOfRow;
        }
    }
}

template <class Op, bool kFlipX>
void DecodeClipped(const uint8_t* s, uint8_t* bits, const Placement& at, const Op& op) {
    s = Sprite_SkipRleRows(s, at.i0);
    if (!s) return;
    int32_t i = at.i0;
    ptrdiff_t row = at.origin + at.rowStep * i;
    int32_t j = 0;
    for (;;) {
        uint8_t code = *s++;
        if (code == kRleEndOfFrame) return;
        if (code == kRleEndOfRow) {
            if (++i >= at.i1) return;
            row += at.rowStep;
            j = 0;
        } else if (code < kRleEndOfRow) {
            if (j >= at.j0 && j + code <= at.j1) {
                PutRun<Op, kFlipX>(bits + row + Column<kFlipX>(j), s, code, op);
            } else {
                int32_t from = std::max(j, at.j0);
                int32_t to = std::min(j + code, at.j1);
                if (from < to) PutRun<Op, kFlipX>(bits + row + Column<kFlipX>(from), s + (from - j), to - from, op);
            }
            s += code;
            j += code;
        } else {
            j += code - kRleEndOfRow;
        }
    }
}

// With the frame's run index the visible rows and runs are reached directly: nothing above the
// clip or beside it is decoded. Everything is read into locals first, since the pixel stores may
// alias any memory and would otherwise make the compiler reload it for every run.
template <class Op, bool kFlipX>
void DecodeIndexed(const BlitState& state, const Placement& at, const Op& op) {
    const uint32_t* rowRuns = state.frameIndex->rowRuns.data();
    const RleRun* runs = state.frameIndex->runs.data();
    const uint8_t* stream = state.frameData;
    const int32_t j0 = at.j0, j1 = at.j1, i1 = at.i1;
    const ptrdiff_t rowStep = at.rowStep;
    uint8_t* row = state.bits + at.origin + rowStep * at.i0;
    for (int32_t i = at.i0; i < i1; ++i, row += rowStep) {
        for (uint32_t k = rowRuns[i], end = rowRuns[i + 1]; k < end; ++k) {
            const RleRun run = runs[k];
            int32_t from = std::max<int32_t>(run.column, j0);
            int32_t to = std::min<int32_t>(run.column + run.length, j1);
            if (from < to)
                PutRun<Op, kFlipX>(row + Column<kFlipX>(from), stream + run.offset + (from - run.column), to - from,
                                   op);
        }
    }
}

template <class Op>
void Decode(const BlitState& state, const Placement& at, bool flipX, const Op& op) {
    const uint8_t* s = state.frameData;
    bool indexed = state.frameIndex != nullptr;
    if (flipX) {
        if (indexed)
            DecodeIndexed<Op, true>(state, at, op);
        else if (at.whole)
            DecodeWhole<Op, true>(s, state.bits, at, op);
        else
            DecodeClipped<Op, true>(s, state.bits, at, op);
    } else {
        if (indexed)
            DecodeIndexed<Op, false>(state, at, op);
        else if (at.whole)
            DecodeWhole<Op, false>(s, state.bits, at, op);
        else
            DecodeClipped<Op, false>(s, state.bits, at, op);
    }
}

// Works in 64 bits: positions come from callers and may lie anywhere in the int32 range.
bool Place(const BlitState& state, SpriteFlip flip, Placement& at) {
    int64_t left = std::max<int64_t>(state.clip.left, 0);
    int64_t top = std::max<int64_t>(state.clip.top, 0);
    int64_t right = std::min<int64_t>(state.clip.right, int64_t{state.width} - 1);
    int64_t bottom = std::min<int64_t>(state.clip.bottom, int64_t{state.height} - 1);
    int64_t w = state.frameWidth, h = state.frameHeight, x = state.x, y = state.y;
    if (!state.bits || !state.frameData || w <= 0 || h <= 0 || left > right || top > bottom) return false;
    if (x > right || x + w - 1 < left || y > bottom || y + h - 1 < top) return false;

    bool flipX = flip == FLIP_X || flip == FLIP_XY;
    bool flipY = flip == FLIP_Y || flip == FLIP_XY;
    // Stream column j lands in column x + j, or x + w - 1 - j mirrored; likewise rows.
    int64_t j0 = flipX ? x + w - 1 - right : left - x;
    int64_t j1 = flipX ? x + w - left : right - x + 1;
    int64_t i0 = flipY ? y + h - 1 - bottom : top - y;
    int64_t i1 = flipY ? y + h - top : bottom - y + 1;
    at.whole = j0 <= 0 && j1 >= w && i0 <= 0 && i1 >= h;
    at.j0 = static_cast<int32_t>(std::max<int64_t>(j0, 0));
    at.j1 = static_cast<int32_t>(std::min(j1, w));
    at.i0 = static_cast<int32_t>(std::max<int64_t>(i0, 0));
    at.i1 = static_cast<int32_t>(std::min(i1, h));
    int64_t originRow = flipY ? y + h - 1 : y;
    int64_t originColumn = flipX ? x + w - 1 : x;
    at.origin = static_cast<ptrdiff_t>(originRow * state.pitch + originColumn);
    at.rowStep = flipY ? -static_cast<ptrdiff_t>(state.pitch) : state.pitch;
    return true;
}
}  // namespace

void Sprite_BlitRle(const BlitState& state, SpriteFlip flip, BlitOp op) {
    Placement at;
    if (!Place(state, flip, at)) return;
    bool flipX = flip == FLIP_X || flip == FLIP_XY;
    bool hasTable = state.table.size() >= kColourTableSize;
    switch (op) {
        case BlitOp::Copy: Decode(state, at, flipX, CopyOp{}); break;
        case BlitOp::Fill: Decode(state, at, flipX, FillOp{state.colour}); break;
        case BlitOp::Blend:
            if (!hasTable) return;
            if (flip == FLIP_NONE)
                Decode(state, at, flipX, BlendOp<true>{state.table.data()});
            else
                Decode(state, at, flipX, BlendOp<false>{state.table.data()});
            break;
        case BlitOp::Shadow:
            if (!hasTable) return;
            Decode(state, at, flipX, ShadowOp{state.table.data() + (size_t{state.colour} << 8)});
            break;
    }
}

const uint8_t* Sprite_SkipRleRows(const uint8_t* s, int32_t rows) {
    for (int32_t i = 0; i < rows;) {
        uint8_t code = *s++;
        if (code == kRleEndOfFrame) return nullptr;
        if (code == kRleEndOfRow)
            ++i;
        else if (code < kRleEndOfRow)
            s += code;
    }
    return s;
}

RleRunIndex Sprite_IndexRleRuns(const uint8_t* stream, int32_t height) {
    RleRunIndex index;
    index.rowRuns.reserve(static_cast<size_t>(std::max(height, 0)) + 1);
    const uint8_t* s = stream;
    for (int32_t row = 0; row < height; ++row) {
        index.rowRuns.push_back(static_cast<uint32_t>(index.runs.size()));
        uint32_t column = 0;
        for (uint8_t code = *s; code != kRleEndOfFrame; code = *s) {
            ++s;
            if (code == kRleEndOfRow) break;
            uint32_t n = code & 0x7Fu;
            if (code < kRleEndOfRow) {
                index.runs.push_back(
                    {static_cast<uint32_t>(s - stream), static_cast<uint16_t>(column), static_cast<uint16_t>(n)});
                s += n;
            }
            column += n;
        }
    }
    index.rowRuns.push_back(static_cast<uint32_t>(index.runs.size()));
    return index;
}

void Sprite_SetBlitTarget(BlitState& state, const SurfaceDesc& desc, const ClipRect* clip) {
    state.pitch = desc.pitch;
    state.bits = desc.pixels;
    state.width = desc.width;
    state.height = desc.height;
    state.clip = clip ? *clip : ClipRect{0, 0, desc.width - 1, desc.height - 1};
}

void Sprite_SetBlitFrame(BlitState& state, const SpriteFrame& frame, int32_t x, int32_t y) {
    state.frameData = frame.stream;
    state.frameWidth = frame.width;
    state.frameHeight = frame.height;
    state.frameIndex = frame.runIndex;
    state.x = x;
    state.y = y;
}

void Sprite_BlitCore() { Sprite_BlitRle(gBlitState, FLIP_NONE, BlitOp::Copy); }
void Sprite_BlitMirrorXCore() { Sprite_BlitRle(gBlitState, FLIP_X, BlitOp::Copy); }
void Sprite_BlitMirrorYCore() { Sprite_BlitRle(gBlitState, FLIP_Y, BlitOp::Copy); }
void Sprite_BlitMirrorXYCore() { Sprite_BlitRle(gBlitState, FLIP_XY, BlitOp::Copy); }
void Sprite_BlendCore() { Sprite_BlitRle(gBlitState, FLIP_NONE, BlitOp::Blend); }
void Sprite_FillCore() { Sprite_BlitRle(gBlitState, FLIP_NONE, BlitOp::Fill); }
