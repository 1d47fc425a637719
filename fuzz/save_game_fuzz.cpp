// Saved games, whole: a file is refused with nothing changed, or it loads; a loaded game written
// back must load again and write the same bytes. The save_sections target fuzzes the same reader
// faster, on inputs without the towns.
#include <cstdint>

#include "fuzz/save_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = (Fuzz_PrepareSaveWorld(), true);
    (void)prepared;
    Fuzz_SaveRoundTrip({data, size});
    return 0;
}
