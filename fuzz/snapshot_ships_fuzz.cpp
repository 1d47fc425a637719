// Ship snapshots: a file that is taken is written back, and that image must read and write as
// the same bytes.
#include <cstdint>
#include <optional>
#include <vector>

#include "economy/snapshot_ships.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<std::vector<SnapShip>> first = Snap_ParseShips({data, size}, "fuzz");
    if (!first) return 0;
    const std::vector<uint8_t> written = Snap_EncodeShips(*first);
    std::optional<std::vector<SnapShip>> second = Snap_ParseShips(written, "again");
    if (!second) Fuzz_Mismatch("the written ship snapshot is refused");
    if (Snap_EncodeShips(*second) != written) Fuzz_Mismatch("ship snapshot image");
    return 0;
}
