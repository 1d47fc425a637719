// Sprite banks: the bank file and, for banks that keep each entry in a file of its own, one entry
// file. Every entry that loads has each of its frames drawn, clipped, onto a small surface, so the
// checks the loader makes are the ones the blitters rely on.
#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "fuzz/fuzz_support.h"

namespace {
constexpr int32_t kCanvasSide = 64;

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

void DrawEveryFrame(const SpriteBank& bank, Surface* canvas) {
    ClipRect clip{0, 0, kCanvasSide - 1, kCanvasSide - 1};
    for (const SpriteBankEntry& entry : bank.entries) {
        for (const SpriteFrame& frame : entry.frames) {
            Sprite_Draw(canvas, &clip, &frame, -3, 5);
            Sprite_DrawMirrorXY(canvas, &clip, &frame, kCanvasSide / 2, -7);
            Sprite_HitTest(&frame, 1, 1);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFiles({data, size});
    SpriteBank* bank = Sprite_LoadBank("fuzz.spb", true);
    if (!bank) return 0;
    Sprite_LoadAllEntries(bank);
    Surface* canvas = Surface_Create(kCanvasSide, kCanvasSide, 8);
    DrawEveryFrame(*bank, canvas);
    Surface_Release(canvas);
    Sprite_FreeBank(bank);
    return 0;
}
