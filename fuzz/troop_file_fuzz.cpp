// Troop files: one that decodes is written back, and that image must decode and write as the same
// bytes (the decoder may mend a group name without its NUL).
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "landbattle/town_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<TroopRecord> records;
    if (!Scene_DecodeTroops({data, size}, "fuzz.TF3", records)) return 0;
    const std::vector<uint8_t> written = Scene_EncodeTroops(records);
    if (!Scene_DecodeTroops(written, "again.TF3", records)) Fuzz_Mismatch("the written troops do not decode");
    if (Scene_EncodeTroops(records) != written) Fuzz_Mismatch("troop records");
    return 0;
}
