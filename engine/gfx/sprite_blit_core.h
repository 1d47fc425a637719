#pragma once
// The run-length sprite decoders. A core draws one RLE frame into any 8-bit pixel memory (a locked
// surface or a plain buffer) and keeps no state of its own, so the same arguments always give the
// same pixels.
//
// RLE stream of a frame: its rows top to bottom, each a sequence of runs, each run led by a code:
// 0x01..0x7F literal run (that many pixel bytes follow), 0x81..0xFF skip run (code - 128
// transparent pixels), 0x80 end of row, 0x00 end of frame (right after the last row).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/surface.h"

struct SpriteFrame;

// The two control codes of a stream.
constexpr uint8_t kRleEndOfFrame = 0x00;
constexpr uint8_t kRleEndOfRow = 0x80;

// Mirror mode of a blit; also the index into four-entry routine tables.
enum SpriteFlip : int32_t {
    FLIP_NONE = 0,  // stream row i, column j at (x + j, y + i)
    FLIP_X = 1,     // at (x + width - 1 - j, y + i)
    FLIP_Y = 2,     // at (x + j, y + height - 1 - i)
    FLIP_XY = 3,    // at (x + width - 1 - j, y + height - 1 - i)
};

enum class BlitOp {
    Copy,    // d = s
    Blend,   // d = table[s * 256 + d] unmirrored, table[d * 256 + s] in the mirrored modes
    Shadow,  // d = table[colour * 256 + d]: the sprite's shape only, its colours unused
    Fill,    // d = colour
};

// One literal run of a frame: where its pixels lie in the stream and where they land in their row.
struct RleRun {
    uint32_t offset;  // of its first pixel from the start of the stream
    uint16_t column;  // stream column of its first pixel
    uint16_t length;
};

// Every row's literal runs, built once when a frame loads, so that a clipped draw goes straight
// to the rows and columns it shows instead of decoding the stream up to them.
struct RleRunIndex {
    std::vector<uint32_t> rowRuns;  // height + 1: the first run of each row, then the run count
    std::vector<RleRun> runs;
};

// The run index of a checked stream of `height` rows (rows the stream leaves out have no runs).
RleRunIndex Sprite_IndexRleRuns(const uint8_t* stream, int32_t height);

// Everything a core reads. A caller drawing many frames into one destination sets the
// destination, clip and operand once and then only the frame fields and the position.
struct BlitState {
    int32_t pitch = 0;        // bytes from one destination row to the next
    uint8_t* bits = nullptr;  // destination pixel (0, 0)
    int32_t width = 0;        // destination size; the clip is clamped to it
    int32_t height = 0;
    ClipRect clip;                       // inclusive
    const uint8_t* frameData = nullptr;  // the frame's RLE stream, trusted (checked at load)
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    // The stream's run index, or null to decode the stream itself; set together with frameData.
    const RleRunIndex* frameIndex = nullptr;
    int32_t x = 0;  // destination of the frame's top-left corner; may be negative
    int32_t y = 0;
    std::span<const uint8_t> table;  // 65,536 bytes for blend and shadow; nothing drawn otherwise
    uint8_t colour = 0;              // fill colour, or the shadow level
};

// Draws the frame in gBlitState-style arguments; frames outside the clip draw nothing.
void Sprite_BlitRle(const BlitState& state, SpriteFlip flip, BlitOp op);

// The start of stream row `rows` of a checked stream; null when the frame ends before it.
const uint8_t* Sprite_SkipRleRows(const uint8_t* stream, int32_t rows);

// Destination and clip from a locked description; a null clip stands for the whole description.
void Sprite_SetBlitTarget(BlitState& state, const SurfaceDesc& desc, const ClipRect* clip);
// Stream, run index, size and position of an RLE frame.
void Sprite_SetBlitFrame(BlitState& state, const SpriteFrame& frame, int32_t x, int32_t y);

// The shared record of the no-argument cores below. Callers hold gDisplayLock while they fill it
// and draw through it.
extern BlitState gBlitState;

void Sprite_BlitCore();
void Sprite_BlitMirrorXCore();
void Sprite_BlitMirrorYCore();
void Sprite_BlitMirrorXYCore();
void Sprite_BlendCore();
void Sprite_FillCore();
