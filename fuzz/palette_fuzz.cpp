// The game palette file: whatever it holds loads (a short file leaves zeros), and the loaded
// palette written back loads as the same palette.
#include <cstdint>

#include "engine/gfx/palette.h"
#include "fuzz/fuzz_support.h"

namespace {
bool Same(const Palette& a, const Palette& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue || a[i].flags != b[i].flags)
            return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_WriteGameFile("data/palette.dat", {data, size});
    if (!Pal_LoadGamePalette("data/palette.dat")) Fuzz_Mismatch("an existing palette file is not opened");
    Palette first = gScreenPalette;
    if (!Pal_WritePalette("data/again.dat", first)) Fuzz_Mismatch("the palette cannot be written");
    if (!Pal_LoadGamePalette("data/again.dat")) Fuzz_Mismatch("the written palette is not opened");
    if (!Same(first, gScreenPalette)) Fuzz_Mismatch("palette entries");
    return 0;
}
