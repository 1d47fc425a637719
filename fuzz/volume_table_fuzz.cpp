// The volume table file: the entries it holds are taken as they stand (the rest keep their
// values), so the table encoded again starts with the file's whole entries; every lookup stays
// within the table.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/volumes.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gVolumeTable = {};
    Fuzz_WriteGameFile(kVolumeTablePath, {data, size});
    Snd_LoadVolumeTable(kVolumeTablePath);
    std::vector<uint8_t> encoded = VolumeTable_Encode(gVolumeTable);
    const size_t whole = std::min(size / 2 * 2, encoded.size());
    if (!std::equal(data, data + whole, encoded.begin())) Fuzz_Mismatch("table entries");
    if (!std::all_of(encoded.begin() + static_cast<std::ptrdiff_t>(whole), encoded.end(),
                     [](uint8_t byte) { return byte == 0; }))
        Fuzz_Mismatch("entries the file lacks");
    for (int64_t volume : {int64_t{-1}, int64_t{0}, int64_t{kMaxVolume}, int64_t{1} << 40})
        Snd_VolumeAttenuation(volume);
    return 0;
}
