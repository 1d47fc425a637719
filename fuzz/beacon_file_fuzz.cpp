// Town marker files: one that decodes is written back, and that image must decode and write as
// the same bytes (the decoder may mend a name without its NUL).
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "landbattle/town_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BeaconRecord> records;
    if (!Scene_DecodeBeacons({data, size}, "fuzz.BF", records)) return 0;
    const std::vector<uint8_t> written = Scene_EncodeBeacons(records);
    if (!Scene_DecodeBeacons(written, "again.BF", records)) Fuzz_Mismatch("the written markers do not decode");
    if (Scene_EncodeBeacons(records) != written) Fuzz_Mismatch("marker records");
    return 0;
}
