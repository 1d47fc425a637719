#include "seamap/terrain_strip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "runtime/camera.h"

std::span<uint8_t> gBattleViewImage;

namespace {
constexpr int32_t kCellColumns = 64;
constexpr int32_t kSouthEdge = 8192;  // the south edge lies 32 rows below the north edge

// One image column of a cell: where its texels come from and where it lands in the view.
struct Column {
    size_t texelBase;  // index of texel 0 in gGroundBuffer
    int32_t viewX;
};

// The four projected corners in 1/256 view rows.
struct Corners {
    int32_t nw, ne, sw, se;
};

// The buffers a column reads and writes, taken once per span: every byte stored to the view may
// alias the buffers' own bookkeeping, which would otherwise be read again for each pixel.
struct ColumnPixels {
    explicit ColumnPixels(const Column& column)
        : texels(gGroundBuffer.data() + std::min(column.texelBase, gGroundBuffer.size())),
          texelCount(TexelsFrom(column.texelBase)),
          view(gBattleViewImage.data() + static_cast<size_t>(kViewGroundFirstRow) * kViewPitch + column.viewX) {}

    // How many texels of the column lie in the ground buffer: a span ends at the first one past them.
    static int32_t TexelsFrom(size_t texelBase) {
        const size_t size = gGroundBuffer.size();
        return texelBase >= size ? 0 : static_cast<int32_t>(std::min<size_t>(size - texelBase, INT32_MAX));
    }

    void Plot(int32_t row, uint8_t value) const { view[static_cast<ptrdiff_t>(row) * kViewPitch] = value; }

    const uint8_t* texels;
    int32_t texelCount;
    uint8_t* view;
};

// The running accumulator's high byte: below zero, the span moves on to the next texel.
bool TexelDue(int32_t accumulator) { return static_cast<int8_t>(static_cast<uint32_t>(accumulator) >> 8) < 0; }

// The accumulator row by row, for steps whose running value can leave the accumulator's low 16 bits.
void AccumulateRows(const ColumnPixels& pixels, int32_t firstRow, int32_t rows, int32_t texel, int32_t step) {
    int32_t accumulator = step;
    for (int32_t row = firstRow; row < firstRow + rows; ++row) {
        while (TexelDue(accumulator)) {
            ++texel;
            accumulator += step;
        }
        if (texel >= pixels.texelCount) return;
        if (row >= 0) pixels.Plot(row, pixels.texels[texel]);
        accumulator -= 256;
    }
}

// A span's step with the multiplier that stands for dividing by it: a triangle's columns share one
// step, so the division is made once for all of them.
struct Step {
    explicit Step(int32_t value)
        : value(value),
          reciprocal(value > 0 ? ((uint64_t{1} << 40) + static_cast<uint64_t>(value) - 1) / static_cast<uint64_t>(value)
                               : 0) {}

    // floor(x / value), exact for x below 2^25 when value is below 2^15.
    int64_t Divide(uint64_t x) const { return static_cast<int64_t>((x * reciprocal) >> 40); }

    int32_t value;
    uint64_t reciprocal;
};

// Below a step of 32768 the accumulator stays within -256..step, where its high byte is below zero
// exactly when it is: row i > 0 then shows the texel ceil(256 i / step) - 1 past the first. Each
// row's texel is found on its own, by a multiply exact over the view's rows, rather than through
// the accumulator that chains every row to the one before.
void DivideRows(const ColumnPixels& pixels, int32_t firstRow, int32_t rows, int32_t firstTexel, const Step& step) {
    int32_t i = std::max(0, -firstRow);
    if (i == 0) {
        if (firstTexel >= pixels.texelCount) return;
        pixels.Plot(firstRow, pixels.texels[firstTexel]);
        i = 1;
    }
    // floor((256 i - 1) / step) split into the quotient at the first row and a part below 2^18.
    const int64_t start = int64_t{256} * i - 1;
    const int64_t passed = firstTexel + start / step.value;
    const auto remainder = static_cast<uint64_t>(start % step.value);
    for (int32_t j = 0; i + j < rows; ++j) {
        const int64_t texel = passed + step.Divide(remainder + 256u * static_cast<uint64_t>(j));
        if (texel >= pixels.texelCount) return;
        pixels.Plot(firstRow + i + j, pixels.texels[texel]);
    }
}

// n rows from firstRow showing texels from firstTexel on, each repeated by the running accumulator.
void SpreadSpan(const Column& column, int32_t firstRow, int32_t n, int32_t firstTexel, const Step& step) {
    if (n <= 0 || step.value <= 0) return;
    const ColumnPixels pixels(column);
    // The span ends at the view's last row.
    const int32_t rows = std::min(n, kViewGroundRows - firstRow);
    if (rows <= 0) return;
    if (step.value < 32768) {
        DivideRows(pixels, firstRow, rows, firstTexel, step);
    } else {
        AccumulateRows(pixels, firstRow, rows, firstTexel, step.value);
    }
}

// Flat parts: texel t to row topRow + t, one texel per row, for the rows the view holds.
void CopyFlat(const Column& column, int32_t topRow, int32_t firstTexel, int32_t count) {
    const ColumnPixels pixels(column);
    const int32_t first = std::max(firstTexel, -topRow);
    const int32_t end = std::min({firstTexel + count, kViewGroundRows - topRow, pixels.texelCount});
    for (int32_t texel = first; texel < end; ++texel) pixels.Plot(topRow + texel, pixels.texels[texel]);
}

int32_t Rows(int32_t from, int32_t to) { return (to - from + 256) >> 8; }

int32_t Edge(int32_t start, int32_t end, int32_t c) { return start + c * ((end - start) >> 6); }

bool OffView(const Corners& y) {
    for (int32_t corner : {y.nw, y.ne, y.sw, y.se}) {
        if ((corner >> 8) < 0 || (corner >> 8) >= kViewGroundRows) return true;
    }
    return false;
}

void DrawWhole(const Column (&columns)[kCellColumns], const Corners& y) {
    if (y.ne == y.nw && y.se == y.sw && y.sw == y.nw + kSouthEdge) {
        for (const Column& column : columns) CopyFlat(column, y.nw >> 8, 0, 32);
        return;
    }
    const int32_t extra = OffView(y) ? 16 : 0;
    for (int32_t c = 0; c < kCellColumns; ++c) {
        const int32_t top = Edge(y.nw, y.ne, c);
        const int32_t n = Rows(top, Edge(y.sw, y.se, c));
        SpreadSpan(columns[c], top >> 8, n, 0, Step(8 * n + extra));
    }
}

void DrawSplitNwSe(const Column (&columns)[kCellColumns], const Corners& y) {
    if (y.se >= y.ne) {  // north-east triangle, full depth in column 63
        if (y.ne == y.nw && y.se == y.nw + kSouthEdge) {
            for (int32_t c = 0; c < kCellColumns; ++c) CopyFlat(columns[c], y.nw >> 8, 0, c >> 1);
        } else {
            const Step step(8 * Rows(Edge(y.nw, y.ne, 63), Edge(y.nw, y.se, 63)) + 16);
            for (int32_t c = 0; c < kCellColumns; ++c) {
                const int32_t top = Edge(y.nw, y.ne, c);
                SpreadSpan(columns[c], top >> 8, Rows(top, Edge(y.nw, y.se, c)), 0, step);
            }
        }
    }
    if (y.sw >= y.nw) {  // south-west triangle, full depth in column 0
        if (y.se == y.sw && y.sw == y.nw + kSouthEdge) {
            for (int32_t c = 0; c < kCellColumns; ++c) CopyFlat(columns[c], y.nw >> 8, c >> 1, (65 - c) >> 1);
        } else {
            const Step step(8 * Rows(y.nw, y.sw) + 16);
            for (int32_t c = 0; c < kCellColumns; ++c) {
                const int32_t diagonal = Edge(y.nw, y.se, c);
                SpreadSpan(columns[c], diagonal >> 8, Rows(diagonal, Edge(y.sw, y.se, c)), c >> 1, step);
            }
        }
    }
}

void DrawSplitNeSw(const Column (&columns)[kCellColumns], const Corners& y) {
    if (y.sw >= y.nw) {  // north-west triangle, full depth in column 0
        if (y.ne == y.nw && y.sw == y.nw + kSouthEdge) {
            for (int32_t c = 0; c < kCellColumns; ++c) CopyFlat(columns[c], y.nw >> 8, 0, (65 - c) >> 1);
        } else {
            const Step step(8 * Rows(y.nw, y.sw) + 16);
            for (int32_t c = 0; c < kCellColumns; ++c) {
                const int32_t top = Edge(y.nw, y.ne, c);
                SpreadSpan(columns[c], top >> 8, Rows(top, Edge(y.sw, y.ne, c)), 0, step);
            }
        }
    }
    if (y.se >= y.ne) {  // south-east triangle, full depth in column 63
        if (y.se == y.sw && y.sw == y.ne + kSouthEdge) {
            for (int32_t c = 0; c < kCellColumns; ++c) {
                CopyFlat(columns[c], y.ne >> 8, (64 - c) >> 1, std::max(1, (c + 1) >> 1));
            }
        } else {
            const Step step(8 * Rows(Edge(y.sw, y.ne, 63), Edge(y.sw, y.se, 63)) + 16);
            for (int32_t c = 0; c < kCellColumns; ++c) {
                const int32_t diagonal = Edge(y.sw, y.ne, c);
                SpreadSpan(columns[c], diagonal >> 8, Rows(diagonal, Edge(y.sw, y.se, c)), (64 - c) >> 1, step);
            }
        }
    }
}

// The cells write the view column by column, which misses the cache once a row for each first
// column when the frame finds the view cold; asked for row by row first, the rows stream in.
void FetchRowsAhead(int32_t top) {
    constexpr int32_t kLine = 64;
    constexpr int32_t kMargin = 8;
    const int32_t first = std::max(top - kMargin, 0) + kViewGroundFirstRow;
    const int32_t end = std::min(top + 32 + kMargin, kViewGroundRows) + kViewGroundFirstRow;
    for (int32_t row = first; row < end; ++row) {
        uint8_t* line = gBattleViewImage.data() + static_cast<ptrdiff_t>(row) * kViewPitch;
        for (int32_t x = 0; x < kViewPitch; x += kLine) __builtin_prefetch(line + x, 1);
    }
}

void DrawCell(const GroundCell& cell, int32_t cellIndex, int32_t viewColumn, int32_t top, int32_t bufferOffset) {
    Column columns[kCellColumns];
    for (int32_t c = 0; c < kCellColumns; ++c) {
        const int32_t imageColumn = kCellColumns * cellIndex + c;
        columns[c] = {static_cast<size_t>(imageColumn) * kGroundBufferRowBytes + static_cast<size_t>(bufferOffset),
                      viewColumn + imageColumn};
    }
    const int32_t north = top * 256;
    const Corners y{north + cell.heightNW, north + cell.heightNE, north + kSouthEdge + cell.heightSW,
                    north + kSouthEdge + cell.heightSE};
    if (cell.flags & CELL_SPLIT_NE_SW) {
        DrawSplitNeSw(columns, y);
    } else if (cell.flags & CELL_SPLIT_NW_SE) {
        DrawSplitNwSe(columns, y);
    } else {
        DrawWhole(columns, y);
    }
}
}  // namespace

void Terrain_DrawStrip(const GroundCell* first, int32_t viewColumn, int32_t top, int32_t bufferOffset) {
    if (gBattleViewImage.size() < static_cast<size_t>(kViewPitch) * kViewImageRows) return;
    if (gGroundBuffer.size() < static_cast<size_t>(kGroundBufferRows) * kGroundBufferRowBytes) return;
    if (viewColumn < -63 || viewColumn > 0 || bufferOffset < 0 || bufferOffset > kGroundBufferRowBytes - 32) return;
    FetchRowsAhead(top);
    // Enough cells to cover view columns 0..639 from the first cell's west edge.
    const int32_t cells = viewColumn == 0 ? 10 : 11;
    const GroundCell* cell = first;
    for (int32_t k = 0; k < cells && cell; ++k, cell = cell->east) DrawCell(*cell, k, viewColumn, top, bufferOffset);
}

namespace {
// The ground window starts 5 cells west and 4 north of the camera's cell: a strip's first cell is
// the camera's column, strip 0 the row above the camera's row.
const GroundCell* StripFirstCell(int32_t strip) {
    const GroundCell* first = gGroundOrigin;
    for (int32_t i = 0; i < 5; ++i) first = first->east;
    for (int32_t j = 0; j < 3 + strip; ++j) first = first->south;
    return first;
}

int32_t StripTop(int32_t strip) { return -(32 + ((gCameraY >> 5) & 31)) + 32 * strip; }

// The edge between two corners' raises (view rows x 256) at 64ths of the cell's width.
int32_t EdgeRow(int32_t west, int32_t east, int32_t sixtyFourths) {
    return (west >> 8) + ((east >> 8) - (west >> 8)) * sixtyFourths / 64;
}
}  // namespace

void Terrain_DrawGroundStrip(int32_t strip) {
    if (!gGroundOrigin || strip < 0 || strip >= 28) return;
    const int32_t viewColumn = -((gCameraX >> 4) & 63);
    Terrain_DrawStrip(StripFirstCell(strip), viewColumn, StripTop(strip), 32 * strip);
}

bool Terrain_GroundYInStrip(int32_t strip, int32_t viewX, int32_t viewY, int32_t* y) {
    const int32_t column = ((gCameraX >> 4) & 63) + viewX;
    if (!gGroundOrigin || strip < 0 || strip >= 28 || column < 0) return false;
    const GroundCell* cell = StripFirstCell(strip);
    for (int32_t i = 0; i < column / 64; ++i) cell = cell->east;
    const int32_t across = column % 64;
    const int32_t top = StripTop(strip);
    const int32_t topEdge = top + EdgeRow(cell->heightNW, cell->heightNE, across);
    const int32_t bottomEdge = top + 32 + EdgeRow(cell->heightSW, cell->heightSE, across);
    const int32_t rowY = gGroundWindowY + (3 + strip) * kCellSize;
    *y = bottomEdge == topEdge ? rowY : rowY + (viewY - topEdge) * 32 / (bottomEdge - topEdge) * 32;
    return true;
}
