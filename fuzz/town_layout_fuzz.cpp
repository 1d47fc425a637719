// Town layout files: the input is decoded as an "SF04" or "SF05" file. One that decodes is
// written back in the newer layout, and that image must decode and write as the same bytes.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "landbattle/town_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<TownLayoutRecord> records;
    if (!Scene_DecodeLayout({data, size}, "fuzz.sf5", records)) return 0;
    const std::vector<uint8_t> written = Scene_EncodeLayout(records);
    if (!Scene_DecodeLayout(written, "again.sf5", records)) Fuzz_Mismatch("the written layout does not decode");
    if (Scene_EncodeLayout(records) != written) Fuzz_Mismatch("town layout records");
    return 0;
}
