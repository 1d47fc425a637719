// Wave sounds: a file that parses is written back from its format and samples, and that file
// must parse as the same format and samples.
#include <algorithm>
#include <cstdint>

#include "engine/platform/wave_player.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<WaveSound> first = Wave_Parse({data, size});
    if (!first) return 0;
    std::vector<uint8_t> written = Wave_Write(first->format, first->samples);
    std::optional<WaveSound> second = Wave_Parse(written);
    if (!second) Fuzz_Mismatch("the written sound does not parse");
    const WaveFormat &a = first->format, &b = second->format;
    if (a.channels != b.channels || a.sampleRate != b.sampleRate || a.bitsPerSample != b.bitsPerSample)
        Fuzz_Mismatch("format");
    if (!std::equal(first->samples.begin(), first->samples.end(), second->samples.begin(), second->samples.end()))
        Fuzz_Mismatch("samples");
    return 0;
}
