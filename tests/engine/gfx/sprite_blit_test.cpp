// The RLE cores on plain 8-bit buffers: exact bytes for every operation, mirror mode and clip.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/gfx/sprite_blit_core.h"

namespace {
// Canvas bytes start as this value, including the padding past each row's width.
constexpr uint8_t kBackground = 0xEE;

// A destination whose rows are padded past its width, so writes beyond the width show.
struct Canvas {
    int32_t width, height, pitch;
    std::vector<uint8_t> bytes;
    Canvas(int32_t w, int32_t h)
        : width(w), height(h), pitch(w + 3), bytes(static_cast<size_t>(pitch * h), kBackground) {}
    uint8_t& at(int32_t x, int32_t y) { return bytes[static_cast<size_t>(y * pitch + x)]; }
    // Describes the canvas as an 8-bit target: width, height, pitch, bits per pixel, then the
    // first byte.
    SurfaceDesc desc() { return {width, height, pitch, 8, bytes.data()}; }
};

// 6 x 4: literal 3, skip 2, literal 1 / skip 1, literal 5 / empty row / literal 2.
// Palette indices 0 and 255 are ordinary opaque colours.
const std::vector<uint8_t> kSample = {0x03, 1, 2, 3, 0x82, 0x01, 0,    0x80, 0x81, 0x05, 255,
                                      4,    5, 6, 7, 0x80, 0x80, 0x02, 8,    9,    0x00};
constexpr int32_t kSampleW = 6, kSampleH = 4;

// Sets only the stream, width and height; every other frame field keeps its default.
SpriteFrame Frame(const std::vector<uint8_t>& stream, int32_t w, int32_t h) {
    SpriteFrame frame;
    frame.stream = stream.data();
    frame.width = w;
    frame.height = h;
    return frame;
}

// Sets the target and its clip before the frame position, the same order the shared-state test
// below uses.
BlitState State(Canvas& canvas, const SpriteFrame& frame, int32_t x, int32_t y, ClipRect clip) {
    BlitState state;
    SurfaceDesc desc = canvas.desc();
    Sprite_SetBlitTarget(state, desc, &clip);
    Sprite_SetBlitFrame(state, frame, x, y);
    return state;
}

// The frame decoded into a picture: nullopt where transparent.
std::vector<std::optional<uint8_t>> Decode(const std::vector<uint8_t>& s, int32_t w, int32_t h) {
    std::vector<std::optional<uint8_t>> picture(static_cast<size_t>(w * h));
    size_t p = 0;
    int32_t row = 0, column = 0;
    // Codes work as follows: 0 ends the stream, and 0x80 starts the next row at column 0. Codes
    // 0x81 to 0xFF skip code - 0x80 transparent columns, and 1 to 0x7F copy that many following
    // bytes as pixels. In kSample, the 0x82 after the first run moves from column 3 to column 5.
    for (uint8_t code = s[p++]; code != 0; code = s[p++]) {
        if (code == 0x80) {
            ++row;
            column = 0;
        } else if (code > 0x80) {
            column += code - 0x80;
        } else {
            for (int k = 0; k < code; ++k) picture[static_cast<size_t>(row * w + column++)] = s[p++];
        }
    }
    return picture;
}

// Gives the result for one pixel from source s over destination d. Shadow reads the table row
// chosen by st.colour at column d and ignores s. Blend swaps its two indices for every mirrored
// mode.
uint8_t Apply(BlitOp op, SpriteFlip flip, const BlitState& st, uint8_t s, uint8_t d) {
    switch (op) {
        case BlitOp::Copy: return s;
        case BlitOp::Fill: return st.colour;
        case BlitOp::Shadow: return st.table[st.colour * 256 + d];
        case BlitOp::Blend: return flip == FLIP_NONE ? st.table[s * 256 + d] : st.table[d * 256 + s];
    }
    return d;
}

// Pixel by pixel: where each stream pixel lands, kept when inside both clip and canvas.
void Reference(Canvas& canvas, const std::vector<uint8_t>& stream, int32_t w, int32_t h, const BlitState& st,
               SpriteFlip flip, BlitOp op) {
    auto picture = Decode(stream, w, h);
    bool fx = flip == FLIP_X || flip == FLIP_XY, fy = flip == FLIP_Y || flip == FLIP_XY;
    for (int32_t i = 0; i < h; ++i) {
        for (int32_t j = 0; j < w; ++j) {
            auto pixel = picture[static_cast<size_t>(i * w + j)];
            // Mirroring maps stream column j to w - 1 - j and row i to h - 1 - i before adding the
            // position. For example, kSample's first pixel drawn at (3, 2) with FLIP_X lands at x
            // 3 + 5 = 8.
            int32_t x = st.x + (fx ? w - 1 - j : j), y = st.y + (fy ? h - 1 - i : i);
            // Reads the clip back from the state, so the drawing is checked against whatever clip
            // Sprite_SetBlitTarget kept, inclusive on all four edges, and then against the canvas
            // itself.
            if (!pixel || x < st.clip.left || x > st.clip.right || y < st.clip.top || y > st.clip.bottom) continue;
            if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) continue;
            canvas.at(x, y) = Apply(op, flip, st, *pixel, canvas.at(x, y));
        }
    }
}

// A table that differs in every entry and is not symmetric, so a wrong index shows.
std::vector<uint8_t> AsymmetricTable() {
    std::vector<uint8_t> table(65536);
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) table[static_cast<size_t>(s * 256 + d)] = static_cast<uint8_t>(s * 7 + d * 3 + 1);
    return table;
}

TEST(SpriteBlitCore, CopiesTheSampleExactly) {
    Canvas canvas(8, 6);
    SpriteFrame frame = Frame(kSample, kSampleW, kSampleH);
    // At (1, 1) the sample's rows land on canvas rows 1 to 4. Its second row starts with a
    // one-column skip, so 255 lands at x 2, and its empty third row leaves canvas row 3 untouched.
    Sprite_BlitRle(State(canvas, frame, 1, 1, {0, 0, 7, 5}), FLIP_NONE, BlitOp::Copy);
    const uint8_t E = kBackground;
    std::array<std::array<uint8_t, 8>, 6> expected = {{
        {E, E, E, E, E, E, E, E},
        {E, 1, 2, 3, E, E, 0, E},
        {E, E, 255, 4, 5, 6, 7, E},
        {E, E, E, E, E, E, E, E},
        {E, 8, 9, E, E, E, E, E},
        {E, E, E, E, E, E, E, E},
    }};
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(canvas.at(x, y), expected[y][x]) << x << "," << y;
    // The padding bytes between the width and the pitch must still hold the background.
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 8; x < canvas.pitch; ++x) EXPECT_EQ(canvas.at(x, y), E);
}

TEST(SpriteBlitCore, LeftClipDropsTheStartOfALiteralRun) {
    std::vector<uint8_t> stream = {0x05, 10, 11, 12, 13, 14, 0x00};
    Canvas canvas(10, 1);
    SpriteFrame frame = Frame(stream, 5, 1);
    // At x -1 the five pixels cover columns -1 to 3. The clip's left edge at 2 drops 10, 11 and
    // 12, leaving 13 and 14 in columns 2 and 3.
    Sprite_BlitRle(State(canvas, frame, 2 - 3, 0, {2, 0, 9, 0}), FLIP_NONE, BlitOp::Copy);
    std::vector<uint8_t> row(canvas.bytes.begin(), canvas.bytes.begin() + 10);
    EXPECT_EQ(row, (std::vector<uint8_t>{kBackground, kBackground, 13, 14, kBackground, kBackground, kBackground,
                                         kBackground, kBackground, kBackground}));
}

TEST(SpriteBlitCore, RightClipCutsALiteralRunCrossingIt) {
    std::vector<uint8_t> stream = {0x82, 0x04, 1, 2, 3, 4, 0x00};
    Canvas canvas(10, 1);
    SpriteFrame frame = Frame(stream, 6, 1);
    // The skip of 2 puts the run at columns 5 to 8. The inclusive right edge at 6 keeps 1 and 2
    // and cuts 3 and 4, even though the canvas is wider.
    Sprite_BlitRle(State(canvas, frame, 3, 0, {0, 0, 6, 0}), FLIP_NONE, BlitOp::Copy);
    EXPECT_EQ(canvas.at(5, 0), 1);
    EXPECT_EQ(canvas.at(6, 0), 2);
    EXPECT_EQ(canvas.at(7, 0), kBackground);
    EXPECT_EQ(canvas.at(8, 0), kBackground);
}

TEST(SpriteBlitCore, MirrorXPutsTheFirstStreamPixelInTheLastColumn) {
    std::vector<uint8_t> stream = {0x01, 7, 0x00};
    Canvas canvas(12, 1);
    SpriteFrame frame = Frame(stream, 10, 1);
    // The mirror reflects across the frame's width of 10, not the stream's single pixel: column 0
    // maps to 0 + 10 - 1 = 9.
    Sprite_BlitRle(State(canvas, frame, 0, 0, {0, 0, 11, 0}), FLIP_X, BlitOp::Copy);
    for (int32_t x = 0; x < 12; ++x) EXPECT_EQ(canvas.at(x, 0), x == 9 ? 7 : kBackground) << x;
}

TEST(SpriteBlitCore, MirrorYDrawsStreamRowZeroAtTheBottomAndClipsThere) {
    std::vector<uint8_t> stream = {0x01, 10, 0x80, 0x01, 11, 0x80, 0x01, 12, 0x80, 0x01, 13, 0x00};
    SpriteFrame frame = Frame(stream, 1, 4);
    Canvas whole(1, 6);
    // Flipped at y 1, stream row i lands at 1 + 3 - i, so 10 goes to row 4 and 13 to row 1.
    Sprite_BlitRle(State(whole, frame, 0, 1, {0, 0, 0, 5}), FLIP_Y, BlitOp::Copy);
    EXPECT_EQ(whole.at(0, 4), 10);
    EXPECT_EQ(whole.at(0, 1), 13);

    Canvas clipped(1, 6);
    // With the bottom edge at 2 only rows 1 and 2 survive, so the clip drops stream rows 0 and 1,
    // which come first in the stream.
    Sprite_BlitRle(State(clipped, frame, 0, 1, {0, 0, 0, 2}), FLIP_Y, BlitOp::Copy);
    std::vector<uint8_t> column;
    for (int32_t y = 0; y < 6; ++y) column.push_back(clipped.at(0, y));
    EXPECT_EQ(column, (std::vector<uint8_t>{kBackground, 13, 12, kBackground, kBackground, kBackground}));
}

// Every mode and operation against the pixel-by-pixel placement, at each position under each clip,
// decoding the stream alone and through its run index.
void ExpectSameAsPlacement(const std::vector<uint8_t>& stream, int32_t w, int32_t h, int32_t canvasW, int32_t canvasH,
                           const std::vector<ClipRect>& clips,
                           const std::vector<std::pair<int32_t, int32_t>>& positions) {
    std::vector<uint8_t> table = AsymmetricTable();
    // Built once from the stream for the frame height h, and attached to the frame only on the
    // indexed pass.
    RleRunIndex index = Sprite_IndexRleRuns(stream.data(), h);
    for (bool indexed : {false, true}) {
        for (SpriteFlip flip : {FLIP_NONE, FLIP_X, FLIP_Y, FLIP_XY}) {
            for (BlitOp op : {BlitOp::Copy, BlitOp::Blend, BlitOp::Shadow, BlitOp::Fill}) {
                for (const ClipRect& clip : clips) {
                    for (auto [x, y] : positions) {
                        Canvas got(canvasW, canvasH), want(canvasW, canvasH);
                        // Both canvases get the same varied bytes, k * 13, so Blend and Shadow
                        // read differing destination values across the canvas.
                        for (size_t k = 0; k < got.bytes.size(); ++k)
                            got.bytes[k] = want.bytes[k] = static_cast<uint8_t>(k * 13);
                        SpriteFrame frame = Frame(stream, w, h);
                        frame.runIndex = indexed ? &index : nullptr;
                        BlitState state = State(got, frame, x, y, clip);
                        // The table and colour are set on the state after it is built. Colour 0x42
                        // is the fill colour for Fill and picks the table row for Shadow.
                        state.table = table;
                        state.colour = 0x42;
                        Sprite_BlitRle(state, flip, op);
                        // The reference reads the same state, so it uses the position and clip
                        // exactly as the state holds them.
                        Reference(want, stream, w, h, state, flip, op);
                        // ASSERT_EQ returns from this helper at the first mismatch, and the
                        // message names the failing case.
                        ASSERT_EQ(got.bytes, want.bytes)
                            << (indexed ? "indexed" : "stream") << " flip " << flip << " op " << static_cast<int>(op)
                            << " clip " << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom
                            << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}
}  // namespace

TEST(SpriteBlitCore, MatchesPixelPlacementForEveryModeOperationAndClip) {
    // The positions put the 6 x 4 sample inside the 12 x 10 canvas, past its top-left corner, past
    // its bottom-right corner and past its top edge.
    ExpectSameAsPlacement(kSample, kSampleW, kSampleH, 12, 10,
                          {
                              {0, 0, 11, 9},       // whole canvas
                              {4, 0, 11, 9},       // left edge through the frame
                              {0, 0, 5, 9},        // right edge
                              {0, 4, 11, 9},       // top edge
                              {0, 0, 11, 4},       // bottom edge
                              {4, 4, 5, 4},        // a small window
                              {-50, -50, 99, 99},  // beyond the canvas: clamped
                              {9, 0, 11, 9},       // wholly right of the frame
                          },
                          {{3, 2}, {-2, -1}, {8, 7}, {3, -3}});
}

TEST(SpriteBlitCore, MatchesPixelPlacementWithLongRuns) {
    // Runs of 1 to 19 pixels, so word-sized moves and their remainders all occur.
    const int32_t w = 23, h = 3;
    std::vector<uint8_t> picture(w * h, 0);
    const int32_t cuts[h][4] = {{0, 19, 21, 23}, {2, 10, 11, 20}, {1, 9, 17, 22}};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Each row has two opaque spans, [cuts[0], cuts[1]) and [cuts[2], cuts[3]). Row 0
            // gives runs of 19 and 2, row 1 runs of 8 and 9, and row 2 runs of 8 and 5. The opaque
            // values 1 + x + 30y are never 0, so none becomes transparent under key 0.
            bool opaque = (x >= cuts[y][0] && x < cuts[y][1]) || (x >= cuts[y][2] && x < cuts[y][3]);
            picture[y * w + x] = opaque ? static_cast<uint8_t>(1 + x + 30 * y) : 0;
        }
    // The last argument is the transparent value: pixels equal to it are coded as skips.
    std::vector<uint8_t> stream = Sprite_EncodeRle(picture, w, h, 0);
    ExpectSameAsPlacement(stream, w, h, 40, 6, {{0, 0, 39, 5}, {5, 1, 30, 5}, {0, 0, 12, 5}, {13, 0, 39, 1}},
                          {{2, 1}, {-4, 0}, {20, 2}});
}

TEST(SpriteBlitCore, RunIndexListsEachRowsLiteralRuns) {
    RleRunIndex index = Sprite_IndexRleRuns(kSample.data(), kSampleH);
    // rowRuns holds h + 1 prefix counts: row r owns runs[rowRuns[r]] up to runs[rowRuns[r + 1]].
    // So row 0 has two runs, row 1 one, row 2 none and row 3 one.
    EXPECT_EQ(index.rowRuns, (std::vector<uint32_t>{0, 2, 3, 3, 4}));
    std::vector<std::array<uint32_t, 3>> runs;
    for (const RleRun& run : index.runs) runs.push_back({run.offset, run.column, run.length});
    // Offset is the stream index of a run's first pixel, just after its count byte. 0x03 sits at
    // 0, so the first run starts at 1; the 255 run's count 0x05 sits at 9, so that run starts at
    // 10.
    EXPECT_EQ(runs, (std::vector<std::array<uint32_t, 3>>{{1, 0, 3}, {6, 5, 1}, {10, 1, 5}, {18, 0, 2}}));

    // A stream that ends before its frame's last row leaves the remaining rows without runs.
    std::vector<uint8_t> shortStream = {0x01, 5, 0x00};
    // Row 0 gets one run, and rows 1 and 2 get none because the stream ends first.
    EXPECT_EQ(Sprite_IndexRleRuns(shortStream.data(), 3).rowRuns, (std::vector<uint32_t>{0, 1, 1, 1}));
}

TEST(SpriteBlitCore, RunIndexDrawsTheRowsOfTallFramesUnderEveryClip) {
    // Rows of different shapes, an empty row, and a stream that stops two rows short of the frame.
    const int32_t w = 9, h = 9;
    std::vector<uint8_t> picture(w * h, 0);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (y != 3 && (x + 2 * y) % 5 != 0) picture[y * w + x] = static_cast<uint8_t>(1 + x + 10 * y);
    // Encoded as 7 rows but drawn below as 9, so rows 7 and 8 have no stream data.
    std::vector<uint8_t> stream = Sprite_EncodeRle(picture, w, 7, 0);
    ExpectSameAsPlacement(stream, w, h, 16, 16,
                          {
                              {0, 4, 15, 15},  // cuts the rows above
                              {0, 0, 15, 6},   // cuts the rows below
                              {0, 5, 15, 7},   // a band through the middle
                              {5, 5, 8, 7},    // a band through the middle, cut at both sides
                              {0, 0, 15, 0},   // one row
                          },
                          {{3, 2}, {1, -2}, {-3, 4}});
}

TEST(SpriteBlitCore, BlendOrderDependsOnTheMirrorMode) {
    std::vector<uint8_t> table(65536, 0);
    uint8_t s = 30, d = kBackground;
    // The two orders of s and d hold different results, and the canvas starts as d = kBackground.
    table[s * 256 + d] = 1;
    table[d * 256 + s] = 2;
    std::vector<uint8_t> stream = {0x01, s, 0x00};
    SpriteFrame frame = Frame(stream, 1, 1);
    Canvas plain(2, 1), mirrored(2, 1);
    SurfaceDesc plainDesc = plain.desc(), mirroredDesc = mirrored.desc();
    Sprite_DrawBlendedLocked(plainDesc, nullptr, &frame, 0, 0, table);
    Sprite_DrawBlendedMirrorXLocked(mirroredDesc, nullptr, &frame, 0, 0, table);
    // Unmirrored blending reads table[s * 256 + d], while the X mirror reads table[d * 256 + s].
    EXPECT_EQ(plain.at(0, 0), 1);
    EXPECT_EQ(mirrored.at(0, 0), 2);
}

TEST(SpriteBlitCore, ShadowUsesOnlyTheLevelRowAndSparesSkippedPixels) {
    std::vector<uint8_t> table(65536, 0xAA);
    const uint8_t level = 5;
    // Only row 5 maps d to d + 1. Every other entry is 0xAA, so a read from a wrong row would show
    // as 0xAA.
    for (int d = 0; d < 256; ++d) table[level * 256 + d] = static_cast<uint8_t>(d + 1);
    std::vector<uint8_t> stream = {0x02, 200, 201, 0x81, 0x01, 202, 0x00};
    SpriteFrame frame = Frame(stream, 4, 1);
    Canvas canvas(4, 1);
    for (int32_t x = 0; x < 4; ++x) canvas.at(x, 0) = static_cast<uint8_t>(10 * x);
    SurfaceDesc desc = canvas.desc();
    Sprite_DrawShadowLocked(desc, nullptr, &frame, 0, 0, level, table);
    // The stream's own values 200 to 202 play no part: each drawn pixel becomes its old value plus
    // one, so 0 becomes 1 and 30 becomes 31, while the skipped column 2 keeps 20.
    EXPECT_EQ(canvas.at(0, 0), 1);
    EXPECT_EQ(canvas.at(1, 0), 11);
    EXPECT_EQ(canvas.at(2, 0), 20);
    EXPECT_EQ(canvas.at(3, 0), 31);
}

TEST(SpriteBlitCore, FillWithColourZeroCoversEveryOpaquePixel) {
    SpriteFrame frame = Frame(kSample, kSampleW, kSampleH);
    Canvas canvas(6, 4);
    SurfaceDesc desc = canvas.desc();
    // Colour 0 is a real fill colour: every opaque sample pixel becomes 0, and transparent ones
    // keep the background.
    Sprite_DrawSilhouetteLocked(desc, nullptr, &frame, 0, 0, 0);
    auto picture = Decode(kSample, kSampleW, kSampleH);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(canvas.at(x, y), picture[static_cast<size_t>(y * 6 + x)] ? 0 : kBackground) << x << "," << y;
}

TEST(SpriteBlitCore, DrawsNothingWithoutTableFrameOrVisiblePart) {
    std::vector<uint8_t> shortTable(100, 0);
    SpriteFrame frame = Frame(kSample, kSampleW, kSampleH);
    Canvas canvas(8, 8);
    std::vector<uint8_t> before = canvas.bytes;
    SurfaceDesc desc = canvas.desc();
    // With a table shorter than 65536 entries, or an empty one, no blend or shadow is drawn.
    Sprite_DrawBlendedLocked(desc, nullptr, &frame, 0, 0, shortTable);
    Sprite_DrawShadowLocked(desc, nullptr, &frame, 0, 0, 1, {});
    Sprite_DrawLocked(desc, nullptr, nullptr, 0, 0);
    // At x 8 on an 8-wide canvas the frame lies wholly to the right; at x -6 its 6 columns end at
    // -1; at y -4 its 4 rows end at -1. The INT32_MIN, INT32_MAX position lies far off the canvas.
    Sprite_DrawLocked(desc, nullptr, &frame, 8, 0);
    Sprite_DrawLocked(desc, nullptr, &frame, -6, 0);
    Sprite_DrawLocked(desc, nullptr, &frame, 0, -4);
    Sprite_DrawLocked(desc, nullptr, &frame, INT32_MIN, INT32_MAX);
    // Left 5 past right 4, and top 5 past bottom 4, make an empty clip.
    ClipRect empty{5, 5, 4, 4};
    Sprite_DrawLocked(desc, &empty, &frame, 0, 0);
    EXPECT_EQ(canvas.bytes, before);
}

TEST(SpriteBlitCore, SharedStateDrawsFrameAfterFrame) {
    Canvas canvas(6, 1);
    std::vector<uint8_t> stream = {0x01, 9, 0x00};
    SpriteFrame frame = Frame(stream, 1, 1);
    SurfaceDesc desc = canvas.desc();
    // The global state keeps the target and colour across frames, and a null clip covers the whole
    // canvas. Only the frame position changes between draws.
    Sprite_SetBlitTarget(gBlitState, desc, nullptr);
    gBlitState.colour = 4;
    for (int32_t x : {0, 2}) {
        Sprite_SetBlitFrame(gBlitState, frame, x, 0);
        Sprite_BlitCore();
    }
    Sprite_SetBlitFrame(gBlitState, frame, 4, 0);
    // FillCore paints the frame's opaque pixel with the colour 4 set once above, while BlitCore
    // copied the stream's own 9.
    Sprite_FillCore();
    EXPECT_EQ(canvas.at(0, 0), 9);
    EXPECT_EQ(canvas.at(2, 0), 9);
    EXPECT_EQ(canvas.at(4, 0), 4);
    EXPECT_EQ(canvas.at(1, 0), kBackground);
}

TEST(SpriteRleEncoder, EncodesRunsAsStoredStreamsDo) {
    std::vector<uint8_t> picture = {
        9, 9,   1, 2, 9, 3, 9, 9,  // skip 2, literal 2, skip 1, literal 1, trailing skip not coded
        9, 9,   9, 9, 9, 9, 9, 9,  // empty row
        0, 255, 9, 9, 9, 9, 9, 4,
    };
    // Row 0 codes skip 2, literal 1 and 2, skip 1 and literal 3; 0x80 then ends the row without
    // coding the last two 9s. Row 1 is a bare 0x80. Row 2 codes 0 and 255 as pixels, skips five
    // 9s, and ends with 0x00 in place of 0x80.
    EXPECT_EQ(Sprite_EncodeRle(picture, 8, 3, 9),
              (std::vector<uint8_t>{0x82, 0x02, 1, 2, 0x81, 0x01, 3, 0x80, 0x80, 0x02, 0, 255, 0x85, 0x01, 4, 0x00}));

    std::vector<uint8_t> wide(300, 7);
    wide.resize(600, 9);
    std::vector<uint8_t> stream = Sprite_EncodeRle(wide, 600, 1, 9);
    // The 300 opaque pixels split into runs of 127, 127 and 46, each with one count byte, plus the
    // terminator. The 300 trailing key pixels are not coded.
    ASSERT_EQ(stream.size(), 3 + 300 + 1u);
    EXPECT_EQ(stream[0], 127);
    // Count bytes sit at 0, at 1 + 127 = 128, and at 128 + 1 + 127 = 256.
    EXPECT_EQ(stream[128], 127);
    EXPECT_EQ(stream[256], 46);
}
