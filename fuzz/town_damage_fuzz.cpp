// Town damage files: the records read are written back with a closing record, and that image must
// read as the same records and write as the same bytes.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "landbattle/town_damage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<TownDamageRecord> records = Bldg_DecodeDamage({data, size});
    const std::vector<uint8_t> written = Bldg_EncodeDamage(records);
    const std::vector<TownDamageRecord> again = Bldg_DecodeDamage(written);
    if (again != records) Fuzz_Mismatch("damage records");
    if (Bldg_EncodeDamage(again) != written) Fuzz_Mismatch("damage file bytes");
    return 0;
}
