// The sine table file: a file of the right size replaces the table, anything else leaves the
// computed table in place.
#include <cstdint>

#include "engine/core/wire.h"
#include "engine/gfx/math.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_WriteGameFile("data/sine.dat", {data, size});
    bool used = Math_LoadSineTable("data/sine.dat");
    if (used != (size == kSineTableSize * 4)) Fuzz_Mismatch("which files are used");
    std::vector<int32_t> expected = Math_ComputeSineTable(256);
    if (used) {
        Reader in({data, size});
        expected.clear();
        for (size_t i = 0; i < kSineTableSize; ++i) expected.push_back(in.i32());
    }
    for (size_t i = 0; i < kSineTableSize; ++i)
        if (gSineTable[i] != expected[i]) Fuzz_Mismatch("table entries");
    return 0;
}
