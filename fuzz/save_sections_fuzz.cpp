// Saved games without their towns: the input is a save whose towns and governor tables (nine
// tenths of a save, fuzzed by the save_game target) are left out, and the fuzz world's own towns go
// in where they were. The inputs are then tens of kilobytes, so that the fuzzer spends its
// mutations on the other sections and does not copy and hash a megabyte each time.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/wire.h"
#include "fuzz/save_round_trip.h"
#include "game/save_towns.h"

namespace {
std::vector<uint8_t> TownsOfTheWorld() {
    Writer out;
    Save_WriteTowns(out);
    return out.take();
}

// The spliced save, kept from one input to the next.
std::vector<uint8_t> gFile;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> towns = (Fuzz_PrepareSaveWorld(), TownsOfTheWorld());
    const std::span<const uint8_t> input(data, size);
    const size_t start = Fuzz_SaveTownsStart(input);
    gFile.assign(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(start));
    gFile.insert(gFile.end(), towns.begin(), towns.end());
    gFile.insert(gFile.end(), input.begin() + static_cast<std::ptrdiff_t>(start), input.end());
    Fuzz_SaveRoundTrip(gFile);
    return 0;
}
