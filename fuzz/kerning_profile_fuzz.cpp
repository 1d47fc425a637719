// The loading screen's raw kerning profile: taken only at exactly glyphs x line height x 2 bytes
// of its font, and then written back as the same bytes.
#include <cstdint>

#include "engine/gfx/sprite_bank.h"
#include "fuzz/fuzz_support.h"
#include "runtime/loading_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SpriteBankEntry glyphs;
    glyphs.frames.resize(3);
    glyphs.frames[0].height = 5;
    KerningProfile profile;
    bool used = Loading_ReadKerning({data, size}, &glyphs, &profile);
    if (used != (size == 30)) Fuzz_Mismatch("which sizes are taken");
    if (used && Loading_WriteKerning(profile) != std::vector<uint8_t>(data, data + size)) Fuzz_Mismatch("write back");
    if (!used && !profile.margins.empty()) Fuzz_Mismatch("a refused file left margins");
    return 0;
}
