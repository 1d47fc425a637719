// Town snapshots: a file that is taken is written back, and that image must read and write as
// the same bytes.
#include <cstdint>
#include <optional>
#include <vector>

#include "economy/snapshot_towns.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<std::vector<TownRecord>> first = Snap_ParseTowns({data, size}, "fuzz");
    if (!first) return 0;
    const std::vector<uint8_t> written = Snap_EncodeTowns(*first);
    std::optional<std::vector<TownRecord>> second = Snap_ParseTowns(written, "again");
    if (!second) Fuzz_Mismatch("the written town snapshot is refused");
    if (Snap_EncodeTowns(*second) != written) Fuzz_Mismatch("town snapshot image");
    return 0;
}
