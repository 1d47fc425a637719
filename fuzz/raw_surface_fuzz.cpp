// Raw surface files: a file that loads is saved again and must load as the same surface.
#include <cstdint>
#include <cstring>

#include "engine/files/surface_files.h"
#include "fuzz/fuzz_support.h"

namespace {
// Only the first width bytes of each row are compared, so bytes past the width within a row's
// pitch may differ between the two surfaces.
bool SameRows(const Surface& a, const Surface& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int32_t y = 0; y < a.height; ++y) {
        const uint8_t* rowA = a.memory.data() + static_cast<size_t>(y) * a.pitch;
        const uint8_t* rowB = b.memory.data() + static_cast<size_t>(y) * b.pitch;
        if (std::memcmp(rowA, rowB, static_cast<size_t>(a.width)) != 0) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is written to a game file because the loader reads from a path.
    Fuzz_WriteGameFile("fuzz.raw", {data, size});
    Surface* first = nullptr;
    // An input that the loader refuses ends the run without any check.
    if (!File_LoadRawSurface(&first, "fuzz.raw")) return 0;
    if (!File_SaveSurfaceRaw(first, "again.raw")) Fuzz_Mismatch("the surface cannot be saved");
    Surface* second = nullptr;
    if (!File_LoadRawSurface(&second, "again.raw")) Fuzz_Mismatch("the saved surface is refused");
    // The saved copy must match the first load in width, height and every row's visible bytes.
    if (!SameRows(*first, *second)) Fuzz_Mismatch("size or rows");
    Surface_Release(first);
    Surface_Release(second);
    return 0;
}
