// Sprite banks: the bank file and, for banks that keep each entry in a file of its own, one entry
// file. Every entry that loads has each of its frames drawn, clipped, onto a small surface, so the
// checks the loader makes are the ones the blitters rely on. A bank whose entries all load is
// written back as a single-file bank, which must load as the same pictures and frames.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/gfx/sprite_blit.h"
#include "fuzz/fuzz_support.h"

namespace {
constexpr int32_t kCanvasSide = 64;
// Larger frames are left out of the round trip only to keep it fast.
constexpr int64_t kMaxRoundTripArea = 1 << 16;

// The input is the bank file, optionally followed by the separator and the data of the entry
// file "fuzzentry" (the bank's name without its extension, then the entry name "entry").
constexpr uint8_t kSeparator[] = {'#', 'E', 'N', 'T', 'R', 'Y', '#'};

void WriteFiles(std::span<const uint8_t> input) {
    const uint8_t* end = input.data() + input.size();
    const uint8_t* at = std::search(input.data(), end, std::begin(kSeparator), std::end(kSeparator));
    size_t bankSize = static_cast<size_t>(at - input.data());
    Fuzz_WriteGameFile("fuzz.spb", input.first(bankSize));
    size_t rest = std::min(input.size(), bankSize + sizeof kSeparator);
    Fuzz_WriteGameFile("fuzzentry", input.subspan(rest));
}

void DrawEveryFrame(const SpriteBank& bank) {
    Surface* canvas = Surface_Create(kCanvasSide, kCanvasSide, 8);
    ClipRect clip{0, 0, kCanvasSide - 1, kCanvasSide - 1};
    for (const SpriteBankEntry& entry : bank.entries) {
        for (const SpriteFrame& frame : entry.frames) {
            Sprite_Draw(canvas, &clip, &frame, -3, 5);
            Sprite_DrawMirrorXY(canvas, &clip, &frame, kCanvasSide / 2, -7);
            Sprite_HitTest(&frame, 1, 1);
        }
    }
    Surface_Release(canvas);
}

// The frame drawn alone onto a zero-filled surface of its size, rows top first.
std::vector<uint8_t> Picture(const SpriteFrame& frame) {
    if (frame.width == 0 || frame.height == 0) return {};
    Surface* canvas = Surface_Create(frame.width, frame.height, 8);
    ClipRect clip{0, 0, frame.width - 1, frame.height - 1};
    Sprite_Draw(canvas, &clip, &frame, 0, 0);
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < frame.height; ++y) {
        auto row = canvas->memory.begin() + static_cast<std::ptrdiff_t>(y) * canvas->pitch;
        pixels.insert(pixels.end(), row, row + frame.width);
    }
    Surface_Release(canvas);
    return pixels;
}

bool FitsTheWriter(const SpriteBankEntry& entry) {
    for (const SpriteFrame& frame : entry.frames) {
        if (int64_t{frame.width} * frame.height > kMaxRoundTripArea) return false;
        // The writer takes surface frames as rectangles, from which it derives their sizes.
        if (!(entry.flags & SE_RLE) && (int64_t{frame.right} - frame.left + 1 != frame.width ||
                                        int64_t{frame.bottom} - frame.top + 1 != frame.height))
            return false;
    }
    return (entry.flags & SE_RLE) || int64_t{entry.width} * entry.height <= kMaxRoundTripArea;
}

SpriteEntryImage ImageOf(const SpriteBankEntry& entry) {
    SpriteEntryImage image;
    image.name = "entry";
    image.rle = entry.flags & SE_RLE;
    for (const SpriteFrame& frame : entry.frames) {
        if (image.rle)
            image.rleFrames.push_back(
                {frame.width, frame.height, Sprite_EncodeRle(Picture(frame), frame.width, frame.height, 0)});
        else
            image.surfaceFrames.push_back(
                {frame.left, frame.top, frame.right, frame.bottom, frame.width, frame.height});
    }
    if (image.rle) return image;
    image.width = entry.width;
    image.height = entry.height;
    for (int32_t y = 0; y < entry.height; ++y) {
        auto row = entry.surface->memory.begin() + static_cast<std::ptrdiff_t>(y) * entry.surface->pitch;
        image.pixels.insert(image.pixels.end(), row, row + entry.width);
    }
    return image;
}

bool SameFrame(const SpriteFrame& a, const SpriteFrame& b, bool rle) {
    if (a.width != b.width || a.height != b.height) return false;
    if (rle) return Picture(a) == Picture(b);
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameEntry(const SpriteBankEntry& a, const SpriteBankEntry& b) {
    bool rle = a.flags & SE_RLE;
    if ((b.flags & SE_RLE) != (a.flags & SE_RLE) || a.frames.size() != b.frames.size()) return false;
    for (size_t i = 0; i < a.frames.size(); ++i)
        if (!SameFrame(a.frames[i], b.frames[i], rle)) return false;
    return rle || ImageOf(a).pixels == ImageOf(b).pixels;
}

void RoundTrip(SpriteBank& bank) {
    std::vector<SpriteEntryImage> images;
    for (const SpriteBankEntry& entry : bank.entries) {
        if (!FitsTheWriter(entry)) return;
        images.push_back(ImageOf(entry));
    }
    Fuzz_WriteGameFile("again.spb", Sprite_WriteBank01(images));
    SpriteBank* again = Sprite_LoadBank("again.spb", true);
    if (!again || !Sprite_LoadAllEntries(again)) Fuzz_Mismatch("the written bank does not load");
    if (again->entries.size() != bank.entries.size()) Fuzz_Mismatch("entry count");
    for (size_t i = 0; i < bank.entries.size(); ++i)
        if (!SameEntry(bank.entries[i], again->entries[i])) Fuzz_Mismatch("entry");
    Sprite_FreeBank(again);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFiles({data, size});
    SpriteBank* bank = Sprite_LoadBank("fuzz.spb", true);
    if (!bank) return 0;
    bool loaded = Sprite_LoadAllEntries(bank);
    DrawEveryFrame(*bank);
    if (loaded) RoundTrip(*bank);
    Sprite_FreeBank(bank);
    return 0;
}
