// Colour table files (blend and shade tables): only a whole table is taken, and a taken table
// written back reads as the same bytes.
#include <cstdint>

#include "engine/gfx/palette.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_WriteGameFile("data/trans.dat", {data, size});
    std::optional<std::vector<uint8_t>> first = Pal_ReadColourTable("data/trans.dat");
    if (!first) return 0;
    if (first->size() != kColourTableSize) Fuzz_Mismatch("a table of the wrong size was taken");
    if (!Pal_WriteColourTable("data/again.dat", *first)) Fuzz_Mismatch("the table cannot be written");
    std::optional<std::vector<uint8_t>> second = Pal_ReadColourTable("data/again.dat");
    if (!second || *second != *first) Fuzz_Mismatch("table bytes");
    return 0;
}
